#include "app/optionsdlg.h"

#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "files/gttranslate.h"

#include <QDialogButtonBox>
#include <QStackedWidget>
#include <QVBoxLayout>

COptionsDlg::COptionsDlg(CUSBManager*, CMidiManager* midi, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(CGTTranslate::GetGTWord(145));
    pPagesWidget = new QStackedWidget(this);
    pGeneralPage = new CGeneralPage;
    pLivePage = new CLivePage;
    pDevicePage = new CDevicePage;
    pMidiPage = new CMidiPage(midi);
    pPagesWidget->addWidget(pGeneralPage);
    pPagesWidget->addWidget(pLivePage);
    pPagesWidget->addWidget(pDevicePage);
    pPagesWidget->addWidget(pMidiPage);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pPagesWidget);
    layout->addWidget(buttons);
}
