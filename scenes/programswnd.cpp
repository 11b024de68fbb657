#include "scenes/programswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CProgramsWnd::CProgramsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Programs"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
