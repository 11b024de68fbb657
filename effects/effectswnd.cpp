#include "effects/effectswnd.h"

#include "files/gttranslate.h"

#include <QLabel>
#include <QVBoxLayout>

CEffectsWnd::CEffectsWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    m_pLabel = new QLabel(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(m_pLabel);
    UpdateLanguage();
}

void CEffectsWnd::UpdateLanguage()
{
    m_pLabel->setText(CGTTranslate::GetGTWord(32));
}
