#include "effects/editorparts.h"

#include "files/gttranslate.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

void SetupEffectFader(CSliderCtrl* fader, int low, int high, int value)
{
    fader->pSpinBox->setRange(low, high);
    fader->pSlider->setRange(low, high);
    if (fader->pSpinBox->value() != value)
        fader->pSpinBox->setValue(value);
}

QGroupBox* MakePreviewBox(QWidget* preview, QWidget* parent)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(preview);
    auto* box = new QGroupBox(CGTTranslate::GetGTWord(215), parent);
    (new QVBoxLayout(box))->addWidget(scroll);
    return box;
}
