#include "effects/texteffectwnd.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/directionctrl.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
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
    // 1. The effect with the editor's defaults, handed to the generator and computed. The font
    // family is kept as given; the system substitutes a font where it has none of that name.
    pEffect = new CMatrixTextEffect;
    ShapeMatrixEffect(pEffect, matrix, dimmerMode);
    pEffect->strText = CGTTranslate::GetGTWord(TxtEnterYourText);
    if (!generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear))
    {
        // Entries that do not match the matrix: work on an effect of the generator's own.
        const QString text = pEffect->strText;
        delete pEffect;
        pEffect = new CMatrixTextEffect;
        pEffect->nNbEntries = generator->nEntries;
        pEffect->bDimmerMode = dimmerMode;
        pEffect->strText = text;
        generator->SetEffect(pEffect, eEffectTypeColor, eWChanLinear);
    }
    generator->ComputeEffect();

    // 2. The preview.
    pPreviewWnd = new CMatrixPreviewWnd(generator, dimmerMode, this);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    QGroupBox* previewBox = MakePreviewBox(pPreviewWnd, this);

    // 3. The picker starts on the text colour.
    if (pColorPicker)
    {
        pColorPicker->pCircle->SetGTColor(pEffect->textColor, true);
        connect(pColorPicker, &CColorPicker::colorChanged, this, &CTextEffectWnd::OnColorChanged);
    }

    // 4. The text and the font button.
    pTextEdit = new QLineEdit(pEffect->strText, this);
    pTextEdit->setAlignment(Qt::AlignCenter);
    connect(pTextEdit, &QLineEdit::textEdited, this, &CTextEffectWnd::OnTextEdited);
    pFontButton = new QPushButton(this);
    pFontButton->setIcon(QIcon(QString::fromLatin1(GTPictures::Font)));
    pFontButton->setFixedSize(32, 32);
    pFontButton->setIconSize(QSize(24, 24));
    connect(pFontButton, &QPushButton::pressed, this, &CTextEffectWnd::OnFont);
    auto* textBox = new QGroupBox(CGTTranslate::GetGTWord(TxtText), this);
    auto* textLayout = new QHBoxLayout(textBox);
    textLayout->setSpacing(20);
    textLayout->addWidget(pTextEdit, 1);
    textLayout->addWidget(pFontButton);

    // 5. Two cells: the text colour and the background colour.
    pColorChooser = new CColorChooser(2, 2, this);
    pColorChooser->colorArray[0] = pEffect->textColor;
    pColorChooser->colorArray[1] = pEffect->backColor;
    connect(pColorChooser, &CColorChooser::selChanged, this, &CTextEffectWnd::OnSelColorChanged);
    QGroupBox* colorsBox = MakeGroupBox(TxtColors, pColorChooser, this);

    // 6. The offsets, each within the matrix's size either way.
    const int cols = matrix ? matrix->nPixelsX : 0;
    const int rows = matrix ? matrix->nPixelsY : 0;
    pHorzOffsetSpin = new QSpinBox(this);
    pHorzOffsetSpin->setRange(-cols, cols);
    pHorzOffsetSpin->setValue(pEffect->nHorzOffset);
    connect(pHorzOffsetSpin, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnHorzOffsetChanged);
    pVertOffsetSpin = new QSpinBox(this);
    pVertOffsetSpin->setRange(-rows, rows);
    pVertOffsetSpin->setValue(pEffect->nVertOffset);
    connect(pVertOffsetSpin, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnVertOffsetChanged);
    auto* offsetBox = new QGroupBox(CGTTranslate::GetGTWord(TxtOffset), this);
    auto* offsetLayout = new QGridLayout(offsetBox);
    auto* horzLabel = new QLabel(CGTTranslate::GetGTWord(TxtHorizontal) + QStringLiteral(" :"), offsetBox);
    auto* vertLabel = new QLabel(CGTTranslate::GetGTWord(TxtVertical) + QStringLiteral(" :"), offsetBox);
    horzLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vertLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offsetLayout->addWidget(horzLabel, 0, 0);
    offsetLayout->addWidget(pHorzOffsetSpin, 0, 1);
    offsetLayout->addWidget(vertLabel, 1, 0);
    offsetLayout->addWidget(pVertOffsetSpin, 1, 1);

    // 7. Speed, intensity and direction.
    pSpeedCtrl = new CSliderCtrl(CGTTranslate::GetGTWord(TxtSpeed), false, this);
    SetupEffectFader(pSpeedCtrl, 1, 10, SpeedOfStepTime(pEffect->nStepTime, 10));
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnSpeedValueChanged);
    pIntensityCtrl = MakeIntensityFader(pEffect->nIntensity, this);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CTextEffectWnd::OnIntensityChanged);
    pDirectionCtrl = new CDirectionCtrl(pEffect->eDir, this);
    connect(pDirectionCtrl, &CDirectionCtrl::dirChanged, this, &CTextEffectWnd::OnDirectionChanged);
    const QString slash = QStringLiteral(" / ");
    auto* motionBox =
        new QGroupBox(CGTTranslate::GetGTWord(TxtSpeed) + slash + CGTTranslate::GetGTWord(TxtIntensity) +
                          slash + CGTTranslate::GetGTWord(TxtDirection),
                      this);
    auto* motionLayout = new QHBoxLayout(motionBox);
    motionLayout->addWidget(pSpeedCtrl);
    motionLayout->addWidget(pIntensityCtrl);
    motionLayout->addWidget(pDirectionCtrl, 0, Qt::AlignVCenter);
    motionLayout->addStretch();

    // 8. Two columns: the settings on the left, the preview on the right.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(textBox);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorsBox);
    colorRow->addWidget(offsetBox);
    left->addLayout(colorRow);
    left->addWidget(motionBox);
    left->addStretch();
    main->addLayout(left, 0);
    main->addWidget(previewBox, 1);

    // 9. Play.
    UpdateOffset();
    pPreviewWnd->StartPlaying(false);
    if (pShow)
        pShow->StartEffectPlaying();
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
    bUpdating = true;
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
    bUpdating = false;
}

void CTextEffectWnd::OnTextEdited(const QString& text)
{
    pEffect->strText = text;
    UpdateEffect(false);
}

void CTextEffectWnd::OnFont()
{
    QString font = pEffect->font.toString();
    if (!Prompt()->GetFont(font, QString()))
        return;
    // A description the font cannot read changes nothing; one that names a family only keeps the rest.
    QFont chosen = pEffect->font;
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
    pEffect->nStepTime = StepTimeOfSpeed(value, 10);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CTextEffectWnd::OnIntensityChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CTextEffectWnd::OnDirectionChanged(eDirection eDir)
{
    pEffect->eDir = eDir;
    UpdateOffset();
    UpdateEffect(true);
}

void CTextEffectWnd::OnColorChanged(uchar ucR, uchar ucG, uchar ucB, uchar ucW)
{
    if (bUpdating)
        return;
    const CGTColor color(ucR, ucG, ucB, ucW);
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
    ShowCellInPicker(pColorPicker, pColorChooser, iSel, bUpdating);
}
