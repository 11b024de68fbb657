#include "interfaces/standalone/standalonewnd.h"

#include "files/gttranslate.h"

#include <QLabel>
#include <QVBoxLayout>

CStandAloneWnd::CStandAloneWnd(CUSBManager* manager, QWidget* parent) : QWidget(parent), pUSBManager(manager)
{
    m_pLabel = new QLabel(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(m_pLabel);
    UpdateLanguage();
}

void CStandAloneWnd::UpdateLanguage()
{
    m_pLabel->setText(CGTTranslate::GetGTWord(189));
}
