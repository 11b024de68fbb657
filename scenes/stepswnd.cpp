#include "scenes/stepswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CStepsWnd::CStepsWnd(bool programs, QWidget* parent) : QFrame(parent), bPrograms(programs)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Steps"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
