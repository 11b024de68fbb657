/*
 * Supplies the ten default colours and builds the text effect with its font. Also frees the curve
 * effect's work records and grows its per-channel parallel lists. AddChannel appends to all five
 * lists together so that one index names one channel in each.
 */
#include "effects/engine/effect.h"

#include "model/gtchannel.h"

QList<CGTColor> DefaultEffectColors()
{
    return {CGTColor(0, 57, 229, 0),    CGTColor(0, 229, 229, 0),  CGTColor(76, 254, 121, 0),
            CGTColor(191, 255, 127, 0), CGTColor(255, 197, 25, 0), CGTColor(255, 25, 25, 0),
            CGTColor(255, 0, 255, 0),   CGTColor(0, 128, 128, 0),  CGTColor(76, 254, 121, 0),
            CGTColor(76, 121, 254, 0)};
}

CMatrixTextEffect::CMatrixTextEffect() : font(QStringLiteral("Symbol"), 10)
{
    nType = eEffectText;
}

CCurveEffect::~CCurveEffect()
{
    sampleArray.clear();
    // Each channel's records are owned by the effect and deleted here.
    for (QList<CEffectFixture*>& records : fixtArray)
        qDeleteAll(records);
    fixtArray.clear();
}

void CCurveEffect::AddChannel(CGTChannel* channel, const QVector<CFixture*>& fixtures,
                              const QVector<int>& beams)
{
    curveEffectParam param;
    // 16-bit output follows the channel's bMSB flag; a null channel gives 8-bit.
    param.b16Bits = channel && channel->bMSB;
    paramArray.append(param);
    checkArray.append(false);
    sampleArray.append(QVector<unsigned int>(CURVE_SAMPLES, 0));
    channelArray.append(channel);
    QList<CEffectFixture*> records;
    // When fixtures or beams are shorter than nNbEntries, the remaining records get a null fixture
    // and beam -1.
    for (int i = 0; i < nNbEntries; ++i)
    {
        CEffectFixture* record = new CEffectFixture;
        record->pFixture = i < fixtures.size() ? fixtures[i] : nullptr;
        record->nBeam = i < beams.size() ? beams[i] : -1;
        records.append(record);
    }
    fixtArray.append(records);
}
