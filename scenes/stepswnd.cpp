#include "scenes/stepswnd.h"

#include "files/gttranslate.h"

#include <QLabel>
#include <QVBoxLayout>

CStepsWnd::CStepsWnd(bool programs, QWidget* parent) : QFrame(parent), bPrograms(programs)
{
    setFrameStyle(QFrame::StyledPanel);
    m_pLabel = new QLabel(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(m_pLabel);
    UpdateLanguage();
}

void CStepsWnd::UpdateLanguage()
{
    m_pLabel->setText(CGTTranslate::GetGTWord(28));
}
