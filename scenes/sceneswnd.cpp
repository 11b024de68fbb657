#include "scenes/sceneswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CScenesWnd::CScenesWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Scenes"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
