#include "scenes/sceneswnd.h"

#include "files/gttranslate.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

CScenesWnd::CScenesWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    for (QAction*& action : actionArray)
        action = new QAction(this);
    m_pLabel = new QLabel(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(m_pLabel);
    UpdateLanguage();
}

void CScenesWnd::UpdateLanguage()
{
    m_pLabel->setText(CGTTranslate::GetGTWord(26));
}
