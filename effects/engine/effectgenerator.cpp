/*
 * Owns one effect and its per-entry work records, and computes the effect into per-frame byte
 * buffers. SetEffect builds one record per entry of the requested record type. ComputeEffect
 * routes by effect kind to a routine that sizes the buffers through AllocateEffectMemory and then
 * fills them. Colour effects end with UpdateEffectIntensity, which derives the out arrays from the
 * raw ones. Curve and pan/tilt effects fill one master buffer, then copy it rotated into each
 * entry for phasing. Release deletes the effect and all records; SetEffect must precede any
 * computation.
 */
#include "effects/engine/effectgenerator.h"

#include "effects/engine/effectmath.h"
#include "effects/engine/gifloader.h"
#include "model/flagguard.h"

#include <cstring>
#include <vector>

namespace
{
constexpr double PI = 3.14159265358979323846;

// Resizes a frame buffer; new bytes are zero.
void SizeBuffer(QByteArray& array, int n)
{
    // Bytes already present keep their values; only the added tail is zeroed.
    array.resize(n, '\0');
}

// The non-const data() detaches a shared QByteArray, so writes stay private to this buffer.
uchar* Bytes(QByteArray& array)
{
    return reinterpret_cast<uchar*>(array.data());
}

const uchar* Bytes(const QByteArray& array)
{
    return reinterpret_cast<const uchar*>(array.constData());
}

// dest[i] = src[(i + lead) mod n] for the n frames of both buffers.
void Rotate(QByteArray& dest, const QByteArray& src, qint64 lead)
{
    // Only the frames both buffers hold are copied.
    const int n = int(qMin(dest.size(), src.size()));
    if (n < 1)
        return;
    // Lead 210 over 200 frames gives 10. dest[0..189] then takes src[10..199] and dest[190..199]
    // takes src[0..9].
    const int first = int(EffectMod(lead, n));
    uchar* d = Bytes(dest);
    const uchar* s = Bytes(src);
    std::memcpy(d, s + first, size_t(n - first));
    std::memcpy(d + (n - first), s, size_t(first));
}

// The raw colour buffers of the colour records, reached by index in the copy loops.
struct ColorBuffers
{
    // There is one pointer per record for each colour; w holds nulls when there is no white.
    std::vector<uchar*> r, g, b, w;

    // The pointers are taken now and a later resize would invalidate them. Every caller builds
    // this after AllocateEffectMemory.
    ColorBuffers(QList<CColorEffectFixture*>& records, bool white)
    {
        for (CColorEffectFixture* record : records)
        {
            r.push_back(Bytes(record->redArray));
            g.push_back(Bytes(record->greenArray));
            b.push_back(Bytes(record->blueArray));
            w.push_back(white ? Bytes(record->whiteArray) : nullptr);
        }
    }

    // There is no bounds check, so frame must be below the allocated frame count.
    void Set(size_t entry, int frame, const CGTColor& color)
    {
        r[entry][frame] = color.ucR;
        g[entry][frame] = color.ucG;
        b[entry][frame] = color.ucB;
        if (w[entry])
            w[entry][frame] = color.ucW;
    }

    // Frame i of entry j from pixel j of frame i, for the pixels there are entries for. A transpose:
    // done by blocks of entries so that both the frames read and the buffers written stay in cache.
    void CopyFrames(const std::vector<std::vector<CGTColor>>& frames, int count)
    {
        constexpr size_t BLOCK = 16;
        // Frames beyond those produced are never read.
        const int n = qMin(count, int(frames.size()));
        for (size_t first = 0; first < r.size(); first += BLOCK)
        {
            const size_t last = qMin(first + BLOCK, r.size());
            for (int i = 0; i < n; ++i)
            {
                const std::vector<CGTColor>& frame = frames[size_t(i)];
                // Entries past a frame's pixel count keep their previous bytes.
                const size_t end = qMin(last, frame.size());
                for (size_t j = first; j < end; ++j)
                    Set(j, i, frame[j]);
            }
        }
    }

    // Entry c + r x cols of the frame takes pixel (c, r). A half-transparent pixel plays its own
    // colour (read unpremultiplied, not darkened by its alpha); a fully transparent one is black. A
    // picture of another size leaves the frame as it was.
    void CopyImage(int frame, const QImage& picture, int rows, int cols)
    {
        // Callers scale to the grid first, so a mismatch means a broken picture.
        if (picture.width() != cols || picture.height() != rows)
            return;
        // Format_ARGB32 is not premultiplied, so qRed and the other channel reads give the plain
        // colour.
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y)
        {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < cols; ++x)
            {
                const size_t e = size_t(x) + size_t(y) * size_t(cols);
                // Pixels past the last entry are skipped.
                if (e >= r.size())
                    continue;
                const QRgb p = line[x];
                Set(e, frame,
                    qAlpha(p) == 0 ? CGTColor()
                                   : CGTColor(uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p))));
            }
        }
    }
};
} // namespace

CEffectGenerator::~CEffectGenerator()
{
    // Deletes the effect and every record.
    Release();
}

bool CEffectGenerator::SetEffect(CEffect* effect, eEffectType type, eWChanMode mode)
{
    // A rejected effect leaves the generator untouched; the entry counts must match exactly.
    if (!effect || effect->nNbEntries != nEntries)
        return false;
    // Taking the current effect again only rebuilds its records.
    if (effect != pEffect)
        Release();
    else
    {
        // Clearing pEffect first keeps Release from deleting the effect it is about to take back.
        pEffect = nullptr;
        Release();
    }
    pEffect = effect;
    nEffectType = type;
    nWChanMode = mode;
    bHasWhite = false;
    // New records have empty buffers. Zeroing nSteps makes the next AllocateEffectMemory size them
    // instead of returning early.
    nSteps = 0;
    // Other effects leave nRows and nCols as they were.
    if (auto* matrix = dynamic_cast<CMatrixColorEffect*>(effect))
    {
        nRows = matrix->nRows;
        nCols = matrix->nCols;
    }
    for (int i = 0; i < nEntries; ++i)
    {
        // When fixtArray or beamArray is short, the remaining entries get a null fixture and beam
        // -1.
        CFixture* fixture = i < fixtArray.size() ? fixtArray[i] : nullptr;
        const int beam = i < beamArray.size() ? beamArray[i] : -1;
        if (type == eEffectTypeColor)
        {
            CColorEffectFixture* record = new CColorEffectFixture;
            record->pFixture = fixture;
            record->nBeam = beam;
            colorFixtArray.append(record);
        }
        else if (type == eEffectTypePanTilt)
        {
            CPanTiltEffectFixture* record = new CPanTiltEffectFixture;
            record->pFixture = fixture;
            record->nBeam = beam;
            panTiltFixtArray.append(record);
        }
        else
        {
            CEffectFixture* record = new CEffectFixture;
            record->pFixture = fixture;
            record->nBeam = beam;
            curveFixtArray.append(record);
        }
    }
    if (type == eEffectTypeColor)
    {
        if (auto* color = dynamic_cast<CColorEffect*>(effect))
            bHasWhite = color->bHasWhite;
    }
    else if (type == eEffectTypePanTilt)
        panTiltGenerator.SetEffect(dynamic_cast<CPanTiltEffect*>(effect));
    return true;
}

void CEffectGenerator::Release()
{
    // The sub-generators point into the effect: they let go first.
    panTiltGenerator.pEffect = nullptr;
    curveGenerator.pSamples = nullptr;
    delete pEffect;
    pEffect = nullptr;
    for (QByteArray* buffer :
         {&levelArray, &fineLevelArray, &panArray, &panFineArray, &tiltArray, &tiltFineArray})
        buffer->clear();
    qDeleteAll(curveFixtArray);
    curveFixtArray.clear();
    qDeleteAll(colorFixtArray);
    colorFixtArray.clear();
    qDeleteAll(panTiltFixtArray);
    panTiltFixtArray.clear();
}

void CEffectGenerator::AllocateEffectMemory(int n)
{
    // An equal count returns without touching any buffer, and zero or negative counts are ignored.
    if (n == nSteps || n <= 0)
        return;
    nSteps = n;
    // Only the buffers of the current record type are sized. Colour has no master buffers, while
    // pan/tilt and channel types size masters as well.
    switch (nEffectType)
    {
    case eEffectTypeColor:
        for (CColorEffectFixture* r : colorFixtArray)
            for (QByteArray* a : {&r->redArray, &r->greenArray, &r->blueArray, &r->whiteArray,
                                  &r->outRedArray, &r->outGreenArray, &r->outBlueArray, &r->outWhiteArray})
                SizeBuffer(*a, n);
        break;
    case eEffectTypePanTilt:
        for (QByteArray* a : {&panArray, &panFineArray, &tiltArray, &tiltFineArray})
            SizeBuffer(*a, n);
        for (CPanTiltEffectFixture* r : panTiltFixtArray)
            for (QByteArray* a : {&r->panArray, &r->panFineArray, &r->tiltArray, &r->tiltFineArray})
                SizeBuffer(*a, n);
        break;
    default:
        SizeBuffer(levelArray, n);
        SizeBuffer(fineLevelArray, n);
        for (CEffectFixture* r : curveFixtArray)
        {
            SizeBuffer(r->levelArray, n);
            SizeBuffer(r->fineLevelArray, n);
        }
        break;
    }
}

void CEffectGenerator::ComputeEffect()
{
    // A call made while bComputing is set returns at once. The guard holds the flag for the length
    // of this call.
    if (!pEffect || bComputing)
        return;
    CFlagGuard computing(bComputing);
    // The dynamic_cast turns an nType that disagrees with the object's class into a no-op.
    switch (pEffect->nType)
    {
    case eEffectGradient:
        if (auto* e = dynamic_cast<CGradientEffect*>(pEffect))
            ComputeGradientEffect(e);
        break;
    case eEffectSequencer:
        if (auto* e = dynamic_cast<CTrichroEffect*>(pEffect))
            ComputeTrichroEffect(e);
        break;
    case eEffectCurve:
        if (auto* e = dynamic_cast<CCurveEffect*>(pEffect))
            ComputeCurveEffect(e);
        break;
    case eEffectPanTilt:
        if (auto* e = dynamic_cast<CPanTiltEffect*>(pEffect))
            ComputePanTiltEffect(e);
        break;
    case eEffectMatrixAnim:
        if (auto* e = dynamic_cast<CMatrixAnimEffect*>(pEffect))
            ComputeMatrixAnimEffect(e);
        break;
    case eEffectText:
        if (auto* e = dynamic_cast<CMatrixTextEffect*>(pEffect))
            ComputeMatrixTextEffect(e);
        break;
    case eEffectMatrixGif:
        if (auto* e = dynamic_cast<CMatrixGifEffect*>(pEffect))
        {
            ComputeGifFrames(e->strPath);
            UpdateEffectIntensity();
        }
        break;
    case eEffectMedia:
        if (auto* e = dynamic_cast<CMatrixMediaEffect*>(pEffect))
            ComputeMediaEffect(e);
        break;
    default:
        break;
    }
}

void CEffectGenerator::ReleaseFrames()
{
    // Only colour records are cleared; the zero count makes the next allocation resize them.
    nSteps = 0;
    for (CColorEffectFixture* r : colorFixtArray)
        for (QByteArray* a : {&r->redArray, &r->greenArray, &r->blueArray, &r->whiteArray, &r->outRedArray,
                              &r->outGreenArray, &r->outBlueArray, &r->outWhiteArray})
            a->clear();
}

bool CEffectGenerator::AllocateImageFrames(int frames)
{
    // Each record holds eight buffers. For example, 100 frames × 256 entries × 8 = 204800 bytes
    // must stay within EFFECT_MAX_FRAME_BYTES.
    if (nEffectType != eEffectTypeColor || nRows < 1 || nCols < 1 || frames < 1 ||
        qint64(frames) * qMax(nEntries, 1) * 8 > EFFECT_MAX_FRAME_BYTES)
        return false;
    AllocateEffectMemory(frames);
    return true;
}

// The frames of a GIF file but its last. A file that gives fewer than two leaves the effect without
// frames, so that the name chosen never shows another file's pictures.
void CEffectGenerator::ComputeGifFrames(const QString& path)
{
    const CGifFrames gif = CGifLoader::Load(path, QSize(nCols, nRows));
    // One loaded frame gives 0 and none gives -1; AllocateImageFrames refuses both.
    const int frames = int(gif.frameArray.size()) - 1;
    if (!AllocateImageFrames(frames))
    {
        ReleaseFrames();
        return;
    }
    ColorBuffers buffers(colorFixtArray, bHasWhite);
    for (int i = 0; i < frames; ++i)
        buffers.CopyImage(i, gif.frameArray[i], nRows, nCols);
}

void CEffectGenerator::ComputeMediaEffect(CMatrixMediaEffect* e)
{
    const QSize grid(nCols, nRows);
    // Kind 1 is a GIF and kind 2 recorded video; any other kind is a single picture.
    if (e->nMediaKind == 1)
        ComputeGifFrames(e->strPath);
    else if (e->nMediaKind == 2)
    {
        // The recorded video pictures; none recorded keeps the frames there are.
        const int frames = int(e->imageArray.size());
        if (AllocateImageFrames(frames))
        {
            ColorBuffers buffers(colorFixtArray, bHasWhite);
            for (int i = 0; i < frames; ++i)
                buffers.CopyImage(
                    i, e->imageArray[i].scaled(grid, Qt::IgnoreAspectRatio, Qt::FastTransformation), nRows,
                    nCols);
            // The pictures are dropped once copied. A second compute then finds none, fails to
            // allocate and keeps these frames.
            e->imageArray.clear();
        }
    }
    else
    {
        const QImage picture = LoadEffectPicture(e->strPath);
        // A missing picture or a refused allocation empties the frames.
        if (picture.isNull() || !AllocateImageFrames(1))
            ReleaseFrames();
        else
            ColorBuffers(colorFixtArray, bHasWhite)
                .CopyImage(0, picture.scaled(grid, Qt::IgnoreAspectRatio, Qt::FastTransformation), nRows,
                           nCols);
    }
    // This also runs after frames were released; empty buffers make it do nothing.
    UpdateEffectIntensity();
}

void CEffectGenerator::ComputeGradientEffect(CGradientEffect* effect)
{
    // The shorter of the colour and position lists sets the peg count. Fewer than two pegs leave
    // everything as it was.
    const int pegs = int(qMin(effect->colorArray.size(), effect->posArray.size()));
    if (nEffectType != eEffectTypeColor || pegs < 2)
        return;
    const QList<CGTColor>& colors = effect->colorArray;
    const QList<double>& pos = effect->posArray;
    if (effect->nMode == 0)
    {
        // Static: the gradient spread over the entries in one frame; the last entry sits at
        // (n - 1) / n, never on the last peg.
        AllocateEffectMemory(1);
        ColorBuffers buffers(colorFixtArray, bHasWhite);
        const int n = int(colorFixtArray.size());
        // Four entries over pegs 0, 0.5 and 1 blend as follows. x = 0 gives peg 0. x = 0.25 gives
        // half and half. x = 0.5 gives peg 1 at t = 1. x = 0.75 steps to pegs 1 and 2 at t = 0.5.
        int lo = 0;
        int hi = 1;
        for (int k = 0; k < n; ++k)
        {
            const float x = float(k) / float(n);
            // The pegs advance by at most one per entry. The bound keeps hi on a valid peg.
            if (x > pos[hi] && lo < pegs - 2)
            {
                ++lo;
                hi = lo + 1;
            }
            // A zero span gives weight 0; pegs closer than one entry keep the weight in 0..1.
            const float span = float(pos[hi] - pos[lo]);
            float t = span == 0.0f ? 0.0f : float((double(x) - pos[lo]) / double(span));
            // An x before pos[lo] gives a negative t, and the negated test also catches NaN.
            if (!(t > 0.0f))
                t = 0.0f;
            else if (t > 1.0f)
                t = 1.0f;
            // Weight t goes to the upper peg and 1 - t to the lower.
            buffers.Set(size_t(k), 0, EffectBlend(colors[hi], t, colors[lo], 1.0f - t));
        }
    }
    else
    {
        // Dynamic: one frame per peg; frame i lasts the share of the total time between pegs i - 1
        // and i, in whole multiples of 40 ms, the shortfall going to the last frame.
        AllocateEffectMemory(pegs);
        ColorBuffers buffers(colorFixtArray, bHasWhite);
        // Frame 0 always lasts 40 ms and is not counted in the sum. Total 10000 with pegs 0, 0.25
        // and 1 gives 2500 → 2480 and 7500 → 7480. Their sum is 9960, so the last becomes 7520.
        QList<int> times{40};
        qint64 sum = 0;
        for (int i = 1; i < pegs; ++i)
        {
            const int time = EffectTruncInt((pos[i] - pos[i - 1]) * effect->nTotalTime) / 40 * 40;
            times.append(time);
            sum += time;
        }
        if (sum < effect->nTotalTime)
            times.last() += int(effect->nTotalTime - sum);
        for (int i = 0; i < pegs; ++i)
        {
            // timeArray is overwritten in place and grown as needed. Entries past the peg count
            // stay.
            if (i < effect->timeArray.size())
                effect->timeArray[i] = times[i];
            else
                effect->timeArray.append(times[i]);
        }
        // In frame i every entry shows peg i's colour.
        for (int i = 0; i < pegs; ++i)
            for (size_t j = 0; j < buffers.r.size(); ++j)
                buffers.Set(j, i, colors[i]);
    }
    UpdateEffectIntensity();
}

void CEffectGenerator::ComputeTrichroEffect(CTrichroEffect* e)
{
    if (nEffectType != eEffectTypeColor || e->nSize < 1)
        return;
    const int n = nEntries;
    // The increment is entries / (entries × 10 / size). For 100 entries at size 50, a = 20 and inc
    // = 5; for 16 entries at size 2, a = 80 and inc = 1.
    qint64 a = qint64(n) * 10 / e->nSize;
    if (a < 2)
        a = 1;
    const int inc = int(qMax<qint64>(n, a) / a);
    int frames = 0;
    CTrichroGenerator& g = trichroGenerator;
    switch (e->nKind)
    {
    case 0:
        frames = g.Rainbow(n, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack, e->bContinue,
                           e->colorArray);
        break;
    case 1:
        frames = g.Wave(n, e->nSize, inc, e->bReverse, e->bFade, e->bComeBack, e->bContinue, e->colorArray);
        break;
    case 2:
        frames = g.HalfWave(n, qMax(1, e->nSize / 2), e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                            e->bContinue, e->colorArray);
        break;
    case 3:
        frames = g.Random(n, e->nSize, e->nCount, e->bReverse, e->bFade, e->bComeBack, e->bContinue,
                          e->colorArray);
        break;
    case 4:
        // A count below 1 yields no frames instead of dividing by zero.
        frames = e->nCount < 1 ? 0
                               : g.Wagons(n, e->nSize, qMax(1, n / (2 * e->nCount)), e->nCount, inc,
                                          e->bReverse, e->bFade, e->bComeBack, e->bContinue, e->colorArray);
        break;
    default:
        break;
    }
    // No frames keeps the buffers of the previous computation.
    if (frames <= 0)
        return;
    AllocateEffectMemory(frames);
    ColorBuffers(colorFixtArray, bHasWhite).CopyFrames(g.stepArray, frames);
    UpdateEffectIntensity();
}

void CEffectGenerator::ComputeMatrixAnimEffect(CMatrixAnimEffect* e)
{
    if (nEffectType != eEffectTypeColor || e->nSize < 1)
        return;
    const int n = nEntries;
    // This uses the sequencer's rule with factor 20 instead of 10.
    qint64 a = qint64(n) * 20 / e->nSize;
    if (a < 2)
        a = 1;
    const int inc = int(qMax<qint64>(n, a) / a);
    CMatrixGenerator& g = matrixGenerator;
    int frames = 0;
    switch (e->nKind)
    {
    case 0:
        frames = g.Circle(nRows, nCols, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                          e->bVertical, e->colorArray);
        break;
    case 1:
        frames = g.Square(nRows, nCols, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                          e->bVertical, e->colorArray);
        break;
    case 2:
    {
        // There is one drop per twenty count steps along the lines crossed, at least one. For 16
        // rows and count 8, 16 × 8 / 20 gives 6.
        const int drops = int(qMax<qint64>(1, qint64(e->bVertical ? nCols : nRows) * e->nCount / 20));
        frames = g.Rain(nRows, nCols, e->nSize, drops, inc, e->bReverse, e->bFade, e->bComeBack, e->bVertical,
                        e->colorArray);
        break;
    }
    case 3:
        // The Butterfly angle is size × π / (2 × the longer side). The guard keeps that divisor
        // above zero.
        if (qMax(nRows, nCols) > 0)
            frames = g.Butterfly(nRows, nCols, float(double(e->nSize) * PI) / float(2 * qMax(nRows, nCols)),
                                 e->bReverse, e->bFade, e->bComeBack, e->bVertical, e->colorArray);
        break;
    case 4:
        frames = g.Lines(nRows, nCols, e->nSize, e->nCount, e->bReverse, e->bFade, e->bComeBack, e->bVertical,
                         e->colorArray);
        break;
    case 5:
        frames = g.Rainbow(nRows, nCols, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                           e->bVertical, e->colorArray);
        break;
    case 6:
        frames = g.Wave(nRows, nCols, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                        e->bVertical, e->colorArray);
        break;
    case 7:
        frames = g.Wave2(nRows, nCols, e->nSize, e->nCount, inc, e->bReverse, e->bFade, e->bComeBack,
                         e->bVertical, e->colorArray);
        break;
    default:
        break;
    }
    if (frames <= 0)
        return;
    CopyMatrixFrames(frames);
    UpdateEffectIntensity();
}

void CEffectGenerator::ComputeMatrixTextEffect(CMatrixTextEffect* e)
{
    if (nEffectType != eEffectTypeColor)
        return;
    const int frames = matrixGenerator.Text(nRows, nCols, e->strText, e->font, e->nHorzOffset, e->nVertOffset,
                                            e->eDir, e->textColor, e->backColor);
    if (frames <= 0)
        return;
    CopyMatrixFrames(frames);
    UpdateEffectIntensity();
}

// Entry c + r x nCols takes pixel (r, c): the entries and the pixels share their row-major order.
void CEffectGenerator::CopyMatrixFrames(int frames)
{
    AllocateEffectMemory(frames);
    ColorBuffers(colorFixtArray, bHasWhite).CopyFrames(matrixGenerator.frameArray, frames);
}

void CEffectGenerator::ComputeCurveEffect(CCurveEffect* effect)
{
    const int cur = effect->nCurChannel;
    if (nEffectType != eEffectTypeChannel || cur < 0 || cur >= effect->paramArray.size() ||
        cur >= effect->sampleArray.size())
        return;
    // The samples live in the effect itself, so each channel keeps its own last pass.
    QVector<unsigned int>& samples = effect->sampleArray[cur];
    // Update writes 200 values through pSamples, so the vector must hold that many.
    if (samples.size() != CURVE_SAMPLES)
        samples.resize(CURVE_SAMPLES);
    curveEffectParam& param = effect->paramArray[cur];
    // Release clears this pointer before deleting the effect that owns the vector.
    curveGenerator.pSamples = samples.data();
    // Update may store an adjusted ratio back into the channel's parameters.
    curveGenerator.Update(param.nCurveType, param.nAmplitude, param.nPhase, param.nOffset, param.fRatio);

    AllocateEffectMemory(CURVE_SAMPLES);
    uchar* coarse = Bytes(levelArray);
    uchar* fine = Bytes(fineLevelArray);
    for (int i = 0; i < CURVE_SAMPLES; ++i)
    {
        // 0x1234 gives coarse 0x12 and fine 0x34. Without 16 bits the fine bytes keep what they
        // held.
        const unsigned int sample = qMin(samples[i], 65535u);
        coarse[i] = uchar(sample >> 8);
        if (param.b16Bits)
            fine[i] = uchar(sample & 255);
    }
    // Only the current channel is spread.
    if (effect->bMatrix)
        SpreadCurveOnMatrix(param.nPhasing, param.eDir, param.b16Bits);
    else
        SpreadCurve(param.nPhasing, param.b16Bits);
}

// Phasing: entry e lags e x shift frames behind entry 0.
void CEffectGenerator::SpreadCurve(int phasing, bool fine)
{
    // Phasing 10 over 200 steps gives a shift of 20. Entry 3 then reads src[(i − 60) mod 200],
    // which is 60 frames behind.
    const qint64 shift = qint64(phasing) * nSteps / 100;
    for (int e = 0; e < curveFixtArray.size(); ++e)
    {
        CEffectFixture* record = curveFixtArray[e];
        Rotate(record->levelArray, levelArray, -e * shift);
        if (fine)
            Rotate(record->fineLevelArray, fineLevelArray, -e * shift);
    }
}

// On a matrix the curve travels across the cells in the chosen direction.
void CEffectGenerator::SpreadCurveOnMatrix(int phasing, eFullDirection dir, bool fine)
{
    // b is frames per cell: phasing percent of the longer side. Phasing 50 on an 8 × 8 grid gives
    // 4.
    const qint64 b = qint64(phasing) * qMax(nRows, nCols) / 100;
    // Centre or any unknown direction spreads linearly and passes b as the phasing percent.
    if (dir < eFullDirLeft || dir > eFullDirLeftDown)
    {
        SpreadCurve(int(b), fine);
        return;
    }
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
        {
            const qint64 e = c + qint64(r) * nCols;
            // Cells past the last record are skipped.
            if (e >= curveFixtArray.size())
                continue;
            // A cell counted k reads k × b frames ahead of the master. The diagonal counts r - c
            // and c - r can be negative, which makes those cells lag.
            qint64 cells = 0;
            switch (dir)
            {
            case eFullDirLeft:
                cells = c;
                break;
            case eFullDirLeftUp:
                cells = r + c;
                break;
            case eFullDirUp:
                cells = r;
                break;
            case eFullDirRightUp:
                cells = r - c;
                break;
            case eFullDirRight:
                cells = nCols - 1 - c;
                break;
            case eFullDirRightDown:
                cells = qint64(nRows) + nCols - 2 - r - c;
                break;
            case eFullDirDown:
                cells = nRows - 1 - r;
                break;
            default:
                cells = c - r;
                break;
            }
            CEffectFixture* record = curveFixtArray[int(e)];
            Rotate(record->levelArray, levelArray, cells * b);
            if (fine)
                Rotate(record->fineLevelArray, fineLevelArray, cells * b);
        }
}

void CEffectGenerator::ComputePanTiltEffect(CPanTiltEffect* effect)
{
    const int n = effect->nNbPathPoints;
    // The path arrays must hold at least n points, or nothing is computed.
    if (nEffectType != eEffectTypePanTilt || n <= 0 || effect->pathPanArray.size() < n ||
        effect->pathTiltArray.size() < n)
        return;
    AllocateEffectMemory(n);
    // The start is taken modulo the path length: a start left from a longer path stays inside.
    const qint64 s = EffectMod(effect->nStartIndex, n);
    uchar* pan = Bytes(panArray);
    uchar* panFine = Bytes(panFineArray);
    uchar* tilt = Bytes(tiltArray);
    uchar* tiltFine = Bytes(tiltFineArray);
    for (int i = 0; i < n; ++i)
    {
        // For n = 8 and start 2, the forward walk is 2, 3, …, 7, 0, 1. The reverse walk is 2, 1,
        // 0, 7, 6, 5, 4, 3, starting at the same point and going backwards.
        const int index = int(effect->bReverse ? n - EffectMod(n - s - 1 + i, n) - 1 : EffectMod(s + i, n));
        // Path values outside 0..65535 are pinned to the bounds before splitting into bytes.
        const int p = qBound(0, effect->pathPanArray[index], 65535);
        const int t = qBound(0, effect->pathTiltArray[index], 65535);
        pan[i] = uchar(p >> 8);
        tilt[i] = uchar(t >> 8);
        if (effect->b16Bits)
        {
            panFine[i] = uchar(p & 255);
            tiltFine[i] = uchar(t & 255);
        }
    }
    SpreadPanTilt(effect->nPhasing, effect->b16Bits);
}

void CEffectGenerator::SpreadPanTilt(int phasing, bool fine)
{
    // The shift works as in SpreadCurve, with each entry lagging e × shift frames.
    const qint64 shift = qint64(phasing) * nSteps / 100;
    for (int e = 0; e < panTiltFixtArray.size(); ++e)
    {
        CPanTiltEffectFixture* record = panTiltFixtArray[e];
        Rotate(record->panArray, panArray, -e * shift);
        Rotate(record->tiltArray, tiltArray, -e * shift);
        if (fine)
        {
            Rotate(record->panFineArray, panFineArray, -e * shift);
            Rotate(record->tiltFineArray, tiltFineArray, -e * shift);
        }
    }
}

void CEffectGenerator::UpdateEffectIntensity()
{
    // Curve and pan/tilt records have no out arrays to fill.
    if (!pEffect || pEffect->nType == eEffectCurve || pEffect->nType == eEffectPanTilt)
        return;
    auto* effect = dynamic_cast<CColorEffect*>(pEffect);
    if (!effect)
        return;
    const int intensity = effect->nIntensity;
    const int saturation = effect->nSaturation;
    // Every output byte depends on its raw byte only: one table per call.
    uchar rgb[256];
    uchar white[256];
    const float c = float(intensity) / 100.0f;
    // Intensity 50 with saturation 0 gives c = d = 0.5. Raw 200 then becomes 100 × 0.5, about 50,
    // for R, G and B, and about 100 for white.
    const float d = float(saturation + 100) / 100.0f * c;
    for (int v = 0; v < 256; ++v)
    {
        // At the neutral settings the tables are identities, so out equals raw.
        if (intensity == 100 && saturation == 0)
        {
            rgb[v] = uchar(v);
            white[v] = uchar(v);
            continue;
        }
        // Intensity enters R, G and B twice, in the integer product and in d.
        rgb[v] = EffectByte(float(qint64(v) * intensity / 100) * d);
        white[v] = EffectByte(float(v) * c);
    }
    for (CColorEffectFixture* record : colorFixtArray)
    {
        const QByteArray* raws[4] = {&record->redArray, &record->greenArray, &record->blueArray,
                                     &record->whiteArray};
        QByteArray* outs[4] = {&record->outRedArray, &record->outGreenArray, &record->outBlueArray,
                               &record->outWhiteArray};
        // Without white, the white output buffers are left untouched.
        for (int k = 0; k < (bHasWhite ? 4 : 3); ++k)
        {
            // A raw buffer longer than its output, or the reverse, is copied only over the common
            // frames.
            const int n = int(qMin(raws[k]->size(), outs[k]->size()));
            const uchar* in = Bytes(*raws[k]);
            uchar* out = Bytes(*outs[k]);
            const uchar* table = k == 3 ? white : rgb;
            for (int i = 0; i < n; ++i)
                out[i] = table[in[i]];
        }
    }
}
