/*
 * Builds the text effect editor for a matrix: the effect, then its controls, layout and
 * connections, then the offsets are settled and the preview starts. Each control's slot writes
 * into pEffect and replays the preview through UpdateEffect; the speed fader instead changes only
 * the step times. bUpdating marks values the editor sets itself, so the offset and colour slots
 * ignore them. The colour picker is optional: without one it is neither set nor connected.
 */
#include "effects/texteffectwnd.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/directionctrl.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "model/flagguard.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CTextEffectWnd::CTextEffectWnd(CEffectGenerator* generator, CMatrix* matrix, CColorPicker* picker,
                               bool dimmerMode, QWidget* parent)
    : CEffectWnd(generator, parent), pMatrix(matrix), pColorPicker(picker)
{
    // CreateEffect runs first, because BuildCtrls reads pEffect. Connecting comes after the
    // controls hold their starting values.
    CreateEffect(dimmerMode);
    const CCtrlGroups groups = BuildCtrls(dimmerMode);
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole: play.
    UpdateOffset();
    // UpdateOffset runs before playing, so a scrolling direction has its offset zeroed and its
    // spin box disabled from the first frame.
    pPreviewWnd->StartPlaying(false);
    if (pShow)
        pShow->StartEffectPlaying();
}

void CTextEffectWnd::CreateEffect(bool dimmerMode)
{
    // The font family is kept as given; the system substitutes a font where it has none of that name.
    pEffect = new CMatrixTextEffect;
    ShapeMatrixEffect(pEffect, pMatrix, dimmerMode);
    pEffect->strText = CGTTranslate::GetGTWord(TxtEnterYourText);
    // The fallback effect keeps the text already set but takes its entry count from the generator.
    if (!pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // Entries that do not match the matrix: work on an effect of the generator's own.
        const QString text = pEffect->strText;
        delete pEffect;
        pEffect = new CMatrixTextEffect;
        pEffect->nNbEntries = pGenerator->nEntries;
        pEffect->bDimmerMode = dimmerMode;
        pEffect->strText = text;
        pGenerator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }
    // Computed once before the preview starts playing.
    pGenerator->ComputeEffect();
}

CTextEffectWnd::CCtrlGroups CTextEffectWnd::BuildCtrls(bool dimmerMode)
{
    CCtrlGroups groups;

    // The preview.
    pPreviewWnd = new CMatrixPreviewWnd(pGenerator, dimmerMode, this);
    // The preview keeps its own copy of the step time. OnSpeedValueChanged updates it together
    // with the effect's.
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    groups.pPreview = MakePreviewBox(pPreviewWnd, this);

    // The picker starts on the text colour.
    if (pColorPicker)
        pColorPicker->pCircle->SetGTColor(pEffect->textColor, true);

    // The text and the font button.
    pTextEdit = new QLineEdit(pEffect->strText, this);
    pTextEdit->setAlignment(Qt::AlignCenter);
    pFontButton = new QPushButton(this);
    pFontButton->setIcon(QIcon(QString::fromLatin1(GTPictures::Font)));
    pFontButton->setFixedSize(32, 32);
    pFontButton->setIconSize(QSize(24, 24));
    groups.pText = new QGroupBox(CGTTranslate::GetGTWord(TxtText), this);
    auto* textLayout = new QHBoxLayout(groups.pText);
    textLayout->setSpacing(20);
    textLayout->addWidget(pTextEdit, 1);
    textLayout->addWidget(pFontButton);

    // Two cells: the text colour and the background colour.
    pColorChooser = MakeColorChooser(2, 2, {pEffect->textColor, pEffect->backColor}, this);
    groups.pColors = MakeGroupBox(TxtColors, pColorChooser, this);

    // The offsets, each within the matrix's size either way.
    const int cols = pMatrix ? pMatrix->nPixelsX : 0;
    const int rows = pMatrix ? pMatrix->nPixelsY : 0;
    pHorzOffsetSpin = new QSpinBox(this);
    pHorzOffsetSpin->setRange(-cols, cols);
    pHorzOffsetSpin->setValue(pEffect->nHorzOffset);
    pVertOffsetSpin = new QSpinBox(this);
    pVertOffsetSpin->setRange(-rows, rows);
    pVertOffsetSpin->setValue(pEffect->nVertOffset);
    groups.pOffset = new QGroupBox(CGTTranslate::GetGTWord(TxtOffset), this);
    auto* offsetLayout = new QGridLayout(groups.pOffset);
    auto* horzLabel =
        new QLabel(CGTTranslate::GetGTWord(TxtHorizontal) + QStringLiteral(" :"), groups.pOffset);
    auto* vertLabel = new QLabel(CGTTranslate::GetGTWord(TxtVertical) + QStringLiteral(" :"), groups.pOffset);
    horzLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vertLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offsetLayout->addWidget(horzLabel, 0, 0);
    offsetLayout->addWidget(pHorzOffsetSpin, 0, 1);
    offsetLayout->addWidget(vertLabel, 1, 0);
    offsetLayout->addWidget(pVertOffsetSpin, 1, 1);

    // Speed, intensity and direction.
    pSpeedCtrl = new CSliderCtrl(CGTTranslate::GetGTWord(TxtSpeed), false, this);
    // The fader starts at the speed that matches the effect's step time, on a scale of 1 to 10.
    SetupEffectFader(pSpeedCtrl, 1, 10, SpeedOfStepTime(pEffect->nStepTime, 10));
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    pDirectionCtrl = new CDirectionCtrl(pEffect->eDir, this);
    const QString slash = QStringLiteral(" / ");
    groups.pMotion =
        new QGroupBox(CGTTranslate::GetGTWord(TxtSpeed) + slash + CGTTranslate::GetGTWord(TxtIntensity) +
                          slash + CGTTranslate::GetGTWord(TxtDirection),
                      this);
    auto* motionLayout = new QHBoxLayout(groups.pMotion);
    motionLayout->addWidget(pSpeedCtrl);
    motionLayout->addWidget(pIntensityCtrl);
    motionLayout->addWidget(pDirectionCtrl, 0, Qt::AlignVCenter);
    motionLayout->addStretch();
    return groups;
}

void CTextEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    // Two columns: the settings on the left, the preview on the right.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(groups.pText);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(groups.pColors);
    colorRow->addWidget(groups.pOffset);
    left->addLayout(colorRow);
    left->addWidget(groups.pMotion);
    left->addStretch();
    main->addLayout(left, 0);
    main->addWidget(groups.pPreview, 1);
}

void CTextEffectWnd::ConnectCtrls()
{
    if (pColorPicker)
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CTextEffectWnd::OnColorChanged);
    connect(pTextEdit, &QLineEdit::textEdited, this, &CTextEffectWnd::OnTextEdited);
    connect(pFontButton, &QPushButton::pressed, this, &CTextEffectWnd::OnFont);
    connect(pColorChooser, &CColorChooser::selChanged, this, &CTextEffectWnd::OnSelColorChanged);
    connect(pHorzOffsetSpin, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnHorzOffsetChanged);
    connect(pVertOffsetSpin, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnVertOffsetChanged);
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnIntensityChanged);
    connect(pDirectionCtrl, &CDirectionCtrl::dirChanged, this, &CTextEffectWnd::OnDirectionChanged);
}

CTextEffectWnd::~CTextEffectWnd() = default;

void CTextEffectWnd::OnTimer(int elapsedMs)
{
    pPreviewWnd->OnTimer(elapsedMs);
}

void CTextEffectWnd::UpdateEffect(bool restart)
{
    ReplayPreview(pGenerator, pPreviewWnd, restart);
}

void CTextEffectWnd::UpdateOffset()
{
    // While the guard holds, the setValue calls below reach the offset slots, which return at
    // once.
    const CFlagGuard updating(bUpdating);
    // A left or right scroll zeroes and disables the horizontal offset, and an up or down scroll
    // the vertical one. Any other direction leaves both enabled and unchanged.
    const bool horizontalScroll = pEffect->eDir == eDirLeft || pEffect->eDir == eDirRight;
    const bool verticalScroll = pEffect->eDir == eDirUp || pEffect->eDir == eDirDown;
    if (horizontalScroll)
    {
        pEffect->nHorzOffset = 0;
        pHorzOffsetSpin->setValue(0);
    }
    if (verticalScroll)
    {
        pEffect->nVertOffset = 0;
        pVertOffsetSpin->setValue(0);
    }
    pHorzOffsetSpin->setEnabled(!horizontalScroll);
    pVertOffsetSpin->setEnabled(!verticalScroll);
}

void CTextEffectWnd::OnTextEdited(const QString& text)
{
    pEffect->strText = text;
    UpdateEffect(false);
}

void CTextEffectWnd::OnFont()
{
    // The current font goes to the prompt as its description string, and the chosen one comes back
    // the same way.
    QString font = pEffect->font.toString();
    if (!Prompt()->GetFont(font, QString()))
        return;
    // A description the font cannot read changes nothing; one that names a family only keeps the rest.
    QFont chosen = pEffect->font;
    // Read into a copy, so a failed read leaves pEffect->font unchanged. An empty answer is
    // refused before any read.
    if (font.trimmed().isEmpty() || !chosen.fromString(font))
        return;
    pEffect->font = chosen;
    UpdateEffect(false);
}

void CTextEffectWnd::OnHorzOffsetChanged(int value)
{
    if (bUpdating)
        return;
    pEffect->nHorzOffset = value;
    UpdateEffect(false);
}

void CTextEffectWnd::OnVertOffsetChanged(int value)
{
    if (bUpdating)
        return;
    pEffect->nVertOffset = value;
    UpdateEffect(false);
}

void CTextEffectWnd::OnSpeedValueChanged(int value)
{
    // Only the step times change here: the preview plays the same frames at the new pace, so
    // nothing is replayed.
    pEffect->nStepTime = StepTimeOfSpeed(value, 10);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CTextEffectWnd::OnIntensityChanged(int value)
{
    // Saturation is passed unchanged, so only the intensity moves.
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CTextEffectWnd::OnDirectionChanged(eDirection eDir)
{
    pEffect->eDir = eDir;
    UpdateOffset();
    // A new direction replays from the start, unlike the other edits, which replay without
    // restarting.
    UpdateEffect(true);
}

void CTextEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    if (bUpdating)
        return;
    const CGTColor color(ucR, ucG, ucB, ucW);
    // Every selected cell takes the colour, and indices outside the array are skipped. Cell 0
    // writes the text colour and any other cell the background.
    for (int cell : pColorChooser->selArray)
    {
        if (cell < 0 || cell >= pColorChooser->colorArray.size())
            continue;
        pColorChooser->colorArray[cell] = color;
        (cell == 0 ? pEffect->textColor : pEffect->backColor) = color;
    }
    pColorChooser->update();
    UpdateEffect(false);
}

void CTextEffectWnd::OnSelColorChanged(int iSel)
{
    // bUpdating is passed on, so showing the cell's colour in the picker does not come back
    // through OnColorChanged as an edit.
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bUpdating);
}
