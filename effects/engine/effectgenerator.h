#pragma once

#include "effects/engine/curvegenerator.h"
#include "effects/engine/effect.h"
#include "effects/engine/matrixgenerator.h"
#include "effects/engine/pantiltgenerator.h"
#include "effects/engine/trichrogenerator.h"
#include "model/gtcolor.h"

#include <QByteArray>
#include <QList>
#include <QVector>

class CFixture;

// The one effect generator, shared by the effect editors, their previews and the rendering into
// steps. It owns the current effect and, per entry (a fixture, a beam or a matrix cell), a work
// record holding one byte per frame and output value; the pattern generators it holds compute the
// patterns, and it spreads them over the entries.
class CEffectGenerator
{
public:
    CEffectGenerator() = default;
    ~CEffectGenerator();
    CEffectGenerator(const CEffectGenerator&) = delete;
    CEffectGenerator& operator=(const CEffectGenerator&) = delete;

    // Takes ownership of a new effect and makes one work record of the given kind per entry. A null
    // effect, or one built for another entry count, is refused (false): nothing changes and the
    // effect stays with its creator.
    bool SetEffect(CEffect* effect, eEffectType type, eWChanMode mode);
    // Recomputes every frame of the current effect.
    void ComputeEffect();
    // Recomputes only the colours after intensity and saturation.
    void UpdateEffectIntensity();
    // Deletes the current effect and its work records.
    void Release();

    QByteArray levelArray;
    QByteArray fineLevelArray;
    QByteArray panArray;
    QByteArray panFineArray;
    QByteArray tiltArray;
    QByteArray tiltFineArray;
    int nSteps = 0;
    int nEntries = 0;
    int nRows = 0;
    int nCols = 0;
    eEffectType nEffectType = eEffectTypeChannel;
    bool bHasWhite = false;
    eWChanMode nWChanMode = eWChanLinear;
    CEffect* pEffect = nullptr; // owned
    bool bComputing = false;
    CTrichroGenerator trichroGenerator;
    CCurveGenerator curveGenerator;
    CPanTiltGenerator panTiltGenerator;
    CMatrixGenerator matrixGenerator;
    QList<CEffectFixture*> curveFixtArray;          // owned
    QList<CColorEffectFixture*> colorFixtArray;     // owned
    QList<CPanTiltEffectFixture*> panTiltFixtArray; // owned
    QVector<CFixture*> fixtArray;                   // not owned
    QVector<int> beamArray;

private:
    void AllocateEffectMemory(int n);
    void ComputeGradientEffect(CGradientEffect* effect);
    void ComputeTrichroEffect(CTrichroEffect* effect);
    void ComputeMatrixAnimEffect(CMatrixAnimEffect* effect);
    void ComputeMatrixTextEffect(CMatrixTextEffect* effect);
    void CopyMatrixFrames(int frames);
    void ReleaseFrames();
    bool AllocateImageFrames(int frames);
    void ComputeGifFrames(const QString& path);
    void ComputeMediaEffect(CMatrixMediaEffect* effect);
    void ComputeCurveEffect(CCurveEffect* effect);
    void ComputePanTiltEffect(CPanTiltEffect* effect);
    void SpreadCurve(int phasing, bool fine);
    void SpreadCurveOnMatrix(int phasing, eFullDirection dir, bool fine);
    void SpreadPanTilt(int phasing, bool fine);
    void SetColor(CColorEffectFixture* record, int frame, const CGTColor& color);
};
