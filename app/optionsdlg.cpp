/*
 * Builds the options dialog from an icon list and a stack of four pages, and sends Apply and
 * closing through them. The list items and the stacked pages are added in the same order, so a row
 * number is also a page index. changePage records that index in nCurrentPage, which Apply uses to
 * apply only the page on show. Applying the General page can change the theme and the language, so
 * the dialog then refreshes its palette and every text. Closing through done is refused while the
 * Device page updates firmware.
 */
#include "app/optionsdlg.h"

#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "widgets/panelhost.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// Each value is both a list row and a stack index, because the pages and the icons are added in
// this order.
enum
{
    kGeneralPage = 0,
    kLivePage = 1,
    kDevicePage = 2,
    kMidiPage = 3,
};
} // namespace

COptionsDlg::COptionsDlg(CUSBManager* manager, CMidiManager* midi, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtOptions));
    setFixedSize(660, 620);
    setAutoFillBackground(true);
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);

    contentsWidget = new QListWidget(this);
    contentsWidget->setViewMode(QListView::IconMode);
    contentsWidget->setIconSize(QSize(64, 48));
    contentsWidget->setMovement(QListView::Static);
    contentsWidget->setFixedWidth(82);
    contentsWidget->setSpacing(4);

    pPagesWidget = new QStackedWidget(this);
    pGeneralPage = new CGeneralPage;
    // The pages are made without a parent; adding them to the stack gives it ownership of them.
    pLivePage = new CLivePage;
    pDevicePage = new CDevicePage(manager);
    pMidiPage = new CMidiPage(midi);
    pPagesWidget->addWidget(pGeneralPage);
    pPagesWidget->addWidget(pLivePage);
    pPagesWidget->addWidget(pDevicePage);
    pPagesWidget->addWidget(pMidiPage);

    pApplyButton = new QPushButton(CGTTranslate::GetGTWord(TxtApply), this);
    connect(pApplyButton, &QPushButton::pressed, this, &COptionsDlg::Apply);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    CreateIcons();
    // Row 0 matches the starting value of nCurrentPage, which is 0.
    contentsWidget->setCurrentRow(kGeneralPage);

    auto* pages = new QHBoxLayout;
    pages->addWidget(contentsWidget);
    pages->addWidget(pPagesWidget, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(pApplyButton);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages);
    layout->addLayout(bottom);
}

void COptionsDlg::CreateIcons()
{
    const auto item = [this](const char* picture, int text)
    {
        auto* entry = new QListWidgetItem(contentsWidget);
        entry->setIcon(QIcon(QString::fromLatin1(picture)));
        entry->setText(CGTTranslate::GetGTWord(text));
        entry->setTextAlignment(Qt::AlignHCenter);
        entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return entry;
    };
    pGeneralItem = item(GTPictures::OptionsGeneral, TxtGeneral);
    pLiveItem = item(GTPictures::OptionsLive, TxtLiveBoardTitle);
    pDeviceItem = item(GTPictures::OptionsDevice, TxtDevice);
    pMidiItem = item(GTPictures::OptionsMidi, TxtMidi);
    connect(contentsWidget, &QListWidget::currentItemChanged, this, &COptionsDlg::changePage);
}

void COptionsDlg::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // A null current item falls back to the previous one; with neither, the page stays as it is.
    QListWidgetItem* shown = current ? current : previous;
    if (!shown)
        return;
    // Choosing the Device icon gives row 2, shows stack page 2 and disables Apply.
    nCurrentPage = contentsWidget->row(shown);
    pPagesWidget->setCurrentIndex(nCurrentPage);
    // The Device page sends its changes with its own buttons; OK applies what remains of it.
    pApplyButton->setEnabled(nCurrentPage != kDevicePage);
}

void COptionsDlg::Apply()
{
    switch (nCurrentPage)
    {
    case kGeneralPage:
        pGeneralPage->Apply();
        // The theme and the language may have changed.
        if (pMainWnd)
            setPalette(pMainWnd->themePalette);
        // Retranslates the dialog and all four pages, not only the General one.
        UpdateLanguage();
        break;
    case kLivePage:
        pLivePage->Apply();
        break;
    case kMidiPage:
        pMidiPage->Apply();
        break;
    // The Device page falls here and applies nothing.
    default:
        break;
    }
}

void COptionsDlg::UpdateLanguage()
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtOptions));
    pApplyButton->setText(CGTTranslate::GetGTWord(TxtApply));
    pGeneralItem->setText(CGTTranslate::GetGTWord(TxtGeneral));
    pLiveItem->setText(CGTTranslate::GetGTWord(TxtLiveBoardTitle));
    pDeviceItem->setText(CGTTranslate::GetGTWord(TxtDevice));
    pMidiItem->setText(CGTTranslate::GetGTWord(TxtMidi));
    pGeneralPage->UpdateLanguage();
    pLivePage->UpdateLanguage();
    pDevicePage->UpdateLanguage();
    pMidiPage->UpdateLanguage();
}

void COptionsDlg::done(int result)
{
    // OK, Cancel and Escape all end in done, so none of them closes the dialog during an update.
    if (pDevicePage->IsUpdatingFirmware())
        return;
    QDialog::done(result);
}
