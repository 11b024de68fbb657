#include "profiles/presetswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CPresetsWnd::CPresetsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Presets"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
