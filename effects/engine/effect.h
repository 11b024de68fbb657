#pragma once

#include "model/gtcolor.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QVector>

class CFixture;
class CGTChannel;

// The effect kinds.
enum eEffect
{
    eEffectGradient = 1,
    eEffectSequencer = 2,
    eEffectCurve = 3,
    eEffectPanTilt = 4,
    eEffectMatrixAnim = 10,
    eEffectMatrixGif = 11,
    eEffectMedia = 12,
    eEffectText = 13,
};

// The kind of per-entry work records an effect is computed into.
enum eEffectType
{
    eEffectTypeChannel = 0,
    eEffectTypeColor = 1,
    eEffectTypePanTilt = 2,
};

// Five-way direction (text effect).
enum eDirection
{
    eDirCenter = 0,
    eDirLeft = 1,
    eDirRight = 2,
    eDirUp = 3,
    eDirDown = 4,
};

// Nine-way direction (curve effect on a matrix).
enum eFullDirection
{
    eFullDirCenter = 0,
    eFullDirLeft = 1,
    eFullDirLeftUp = 2,
    eFullDirUp = 3,
    eFullDirRightUp = 4,
    eFullDirRight = 5,
    eFullDirRightDown = 6,
    eFullDirDown = 7,
    eFullDirLeftDown = 8,
};

// Per-entry work records: one byte per frame in every array.

// Channel records (curve effects).
struct CEffectFixture
{
    CFixture* pFixture = nullptr; // null for an empty matrix cell; not owned
    int nBeam = -1;
    QByteArray levelArray;
    QByteArray fineLevelArray;
};

// Colour records: the raw colour as computed, and the colour after intensity and saturation,
// which is what every reader for output takes.
struct CColorEffectFixture
{
    QByteArray redArray;
    QByteArray greenArray;
    QByteArray blueArray;
    QByteArray whiteArray;
    QByteArray outRedArray;
    QByteArray outGreenArray;
    QByteArray outBlueArray;
    QByteArray outWhiteArray;
    CFixture* pFixture = nullptr;
    int nBeam = -1;
};

// Pan/tilt records.
struct CPanTiltEffectFixture
{
    QByteArray panArray;
    QByteArray panFineArray;
    QByteArray tiltArray;
    QByteArray tiltFineArray;
    CFixture* pFixture = nullptr;
    int nBeam = -1;
};

// The parameters of one effect. The editor that opens creates the effect, sets its fields and hands
// it to the effect generator, which owns it from then on.
class CEffect
{
public:
    virtual ~CEffect() = default;

    int nNbEntries = 0;
    int nPhasing = 0;
    bool b16Bits = false;
    eEffect nType = eEffectGradient;
};

class CColorEffect : public CEffect
{
public:
    bool bAllCMY = false;
    bool bHasWhite = false;
    bool bDimmerMode = false;
    int nIntensity = 100;
    int nSaturation = 0;
};

// The ten colours the sequencer and the matrix animation start with.
QList<CGTColor> DefaultEffectColors();

// RGB sequence.
class CTrichroEffect : public CColorEffect
{
public:
    CTrichroEffect() { nType = eEffectSequencer; }

    int nKind = 0;
    int nCount = 8;
    int nSize = 2;
    int nStepTime = 120;
    bool bReverse = false;
    bool bFade = true;
    bool bComeBack = false;
    bool bContinue = false;
    QList<CGTColor> colorArray = DefaultEffectColors();
};

class CGradientEffect : public CColorEffect
{
public:
    CGradientEffect() { nType = eEffectGradient; }

    int nMode = 0; // 0 static, 1 dynamic
    int nTotalTime = 10000;
    QList<CGTColor> colorArray{CGTColor(0, 0, 0, 0), CGTColor(255, 255, 255, 0)};
    QList<double> posArray{0.0, 1.0};
    QList<int> timeArray;
};

class CMatrixColorEffect : public CColorEffect
{
public:
    int nRows = 0;
    int nCols = 0;
    int nStepTime = 120;
};

class CMatrixAnimEffect : public CMatrixColorEffect
{
public:
    CMatrixAnimEffect() { nType = eEffectMatrixAnim; }

    int nKind = 0;
    int nCount = 8;
    int nSize = 2;
    bool bReverse = false;
    bool bFade = true;
    bool bComeBack = false;
    bool bVertical = false;
    QList<CGTColor> colorArray = DefaultEffectColors();
};

class CMatrixTextEffect : public CMatrixColorEffect
{
public:
    CMatrixTextEffect();

    QString strText;
    QFont font;
    int nHorzOffset = 0;
    int nVertOffset = 0;
    eDirection eDir = eDirCenter;
    CGTColor textColor{255, 255, 255, 0};
    CGTColor backColor{0, 0, 0, 0};
};

class CMatrixGifEffect : public CMatrixColorEffect
{
public:
    CMatrixGifEffect() { nType = eEffectMatrixGif; }

    QString strPath;
};

class CMatrixMediaEffect : public CMatrixColorEffect
{
public:
    CMatrixMediaEffect() { nType = eEffectMedia; }

    int nMediaKind = 0; // 0 picture, 1 animated GIF, 2 video
    QString strPath;
    QList<QImage> imageArray;
};

class CPanTiltEffect : public CEffect
{
public:
    CPanTiltEffect() { nType = eEffectPanTilt; }

    int nShape = 1; // 0 random, 1 lines, 2 curves
    int nStartIndex = 0;
    int nNbCtrlPoints = 4;
    int nNbPathPoints = 8;
    int nPrecision = 2;
    int nStepTime = 1000;
    bool bReverse = false;
    QVector<int> ctrlPanArray;
    QVector<int> ctrlTiltArray;
    QVector<int> pathPanArray;
    QVector<int> pathTiltArray;
};

// The curve parameters of one channel.
struct curveEffectParam
{
    int nCurveType = 0; // 0 Sinus, 1 Square, 2 Triangle, 3 Pulse
    int nPhasing = 0;
    eFullDirection eDir = eFullDirCenter;
    int nAmplitude = 255;
    int nPhase = 0;
    int nOffset = 127;
    int nValue = 40; // kept with the parameters; nothing computes with it
    float fRatio = 5.0f;
    bool b16Bits = false;
};

// Samples of one curve pass.
constexpr int CURVE_SAMPLES = 200;

class CCurveEffect : public CEffect
{
public:
    CCurveEffect() { nType = eEffectCurve; }
    ~CCurveEffect() override;
    CCurveEffect(const CCurveEffect&) = delete;
    CCurveEffect& operator=(const CCurveEffect&) = delete;

    // Appends one channel with the default parameters, 200 samples at 0, unchecked, and one empty
    // work record per entry (fixtures and beams in entry order).
    void AddChannel(CGTChannel* channel, const QVector<CFixture*>& fixtures, const QVector<int>& beams);

    int nTotalTime = 10000;
    int nPrecision = 2;
    int nNbSteps = 50;
    int nCurChannel = 0;
    float fStepTime = 200.0f;
    bool bMatrix = false;
    // Per channel, parallel lists.
    QList<curveEffectParam> paramArray;
    QList<bool> checkArray;
    QList<QVector<unsigned int>> sampleArray;
    QList<CGTChannel*> channelArray;         // not owned
    QList<QList<CEffectFixture*>> fixtArray; // records owned
};
