#include "profiles/channelswnd.h"

#include <QLabel>
#include <QVBoxLayout>

CChannelsWnd::CChannelsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("Channels"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(label);
}
