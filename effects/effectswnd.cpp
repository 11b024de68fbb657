#include "effects/effectswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CEffectsWnd::CEffectsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Effects"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
