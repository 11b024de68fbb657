/*
 * Shows a fixed-size tool dialog that explains why the interface type must be chosen, then offers
 * three interface kinds as radio buttons with OK and Cancel. Pressing a radio sets
 * nFirmwareVersion to 1, 2 or 3 through its own slot, and the caller reads that value after exec
 * returns Accepted.
 */
#include "app/firmwareversiondlg.h"

#include "files/gttranslate.h"
#include "widgets/panelhost.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CFirmwareVersionDlg::CFirmwareVersionDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtUpdateFirmware));
    setFixedSize(550, 240);
    setAutoFillBackground(true);
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);

    auto* label = new QLabel(tr("%1\n%2\n%3")
                                 .arg(CGTTranslate::GetGTWord(TxtDeviceNotCompatible),
                                      CGTTranslate::GetGTWord(TxtSelectInterfaceType),
                                      CGTTranslate::GetGTWord(TxtFirmwareUnplugWarning)));
    pRadio[0] = new QRadioButton(tr("Glow Tamer 512 / 1024"));
    pRadio[1] = new QRadioButton(tr("Glow Tamer 512 / 1024 SA"));
    pRadio[2] = new QRadioButton(tr("Glow Tamer Stand Alone"));
    // The first radio starts checked to match the initial nFirmwareVersion of 1, so OK without any
    // press picks that kind.
    pRadio[0]->setChecked(true);
    // Each radio's pressed signal drives one slot that stores its number; the value is never read
    // back from the checked state.
    connect(pRadio[0], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio01);
    connect(pRadio[1], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio02);
    connect(pRadio[2], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio03);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    for (QRadioButton* radio : pRadio)
        layout->addWidget(radio);
    layout->addWidget(buttons);
}

void CFirmwareVersionDlg::OnRadio01()
{
    nFirmwareVersion = 1;
}

void CFirmwareVersionDlg::OnRadio02()
{
    nFirmwareVersion = 2;
}

void CFirmwareVersionDlg::OnRadio03()
{
    nFirmwareVersion = 3;
}
