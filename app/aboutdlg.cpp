/*
 * Builds the About dialog as a tool window. It shows the program icon beside the product name and
 * version, a flat button that opens the web address in the desktop browser, the interface list
 * from DeviceText between two rules, and a notice beside Close. The device list is read once, at
 * construction, and does not follow later changes.
 */
#include "app/aboutdlg.h"

#include "base/picturenames.h"
#include "app/gtproject.h"
#include "app/version.h"
#include "files/gttranslate.h"
#include "interfaces/gtdevice.h"

#include <QCommandLinkButton>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(tr("%1 %2").arg(CGTTranslate::GetGTWord(TxtAbout), GTProductName()));
    setAutoFillBackground(true);
    // Without a main window the dialog keeps the default palette, and the device list below falls
    // back to empty, which shows the no-device text.
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);

    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(QPixmap(QLatin1String(GTPictures::ProgramIcon)));
    auto* titleLabel = new QLabel(tr("<b>%1</b><br>").arg(GTProductName()) + GTVersionText(), this);
    titleLabel->setTextFormat(Qt::RichText);
    titleLabel->setAlignment(Qt::AlignCenter);

    auto* webButton = new QCommandLinkButton(tr("%1").arg(WebAddress()), this);
    webButton->setFlat(true);
    // Both buttons act on press, not on release.
    connect(webButton, &QCommandLinkButton::pressed, this, &CAboutDlg::OnWebSite);

    auto* line1 = new QFrame(this);
    line1->setFrameStyle(QFrame::HLine);
    auto* line2 = new QFrame(this);
    line2->setFrameStyle(QFrame::HLine);

    auto* deviceLabel = new QLabel(
        DeviceText(GetMainWnd() ? GetMainWnd()->usbManager.listDevices : QList<CGTDevice*>()), this);
    deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    deviceLabel->setAlignment(Qt::AlignCenter);

    pNoticeLabel = new QLabel(tr("Glow Tamer lighting controller. Our own work."), this);
    pNoticeLabel->setFont(QFont(QStringLiteral("Arial"), 8));

    auto* closeButton = new QPushButton(CGTTranslate::GetGTWord(TxtClose), this);
    connect(closeButton, &QPushButton::pressed, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(iconLabel);
    top->addWidget(titleLabel);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(pNoticeLabel);
    bottom->addSpacing(20);
    bottom->addStretch();
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addWidget(webButton);
    layout->addWidget(line1);
    layout->addWidget(deviceLabel);
    layout->addWidget(line2);
    layout->addLayout(bottom);
}

// Each device keeps its place number even when it gets no line. A first device with nErrorCount 0
// is listed as #1 with its display name, a second with -1 and bNotResponding set appears as #2 not
// responding, and a third with -1 and no flag adds nothing. Two blank lines pad both ends.
QString CAboutDlg::DeviceText(const QList<CGTDevice*>& devices)
{
    QString text = QStringLiteral("\n\n");
    if (devices.isEmpty())
        text += CGTTranslate::GetGTWord(TxtNoConnectedDevice);
    for (int i = 0; i < devices.size(); ++i)
    {
        const CGTDevice* device = devices[i];
        if (device->nErrorCount >= 0)
            text += tr("- Device #%1 : %2\n").arg(i + 1).arg(device->strDisplayName);
        else if (device->bNotResponding)
            text += tr("- Device #%1 : %2\n").arg(i + 1).arg(CGTTranslate::GetGTWord(TxtNotResponding));
    }
    return text + QStringLiteral("\n\n");
}

QString CAboutDlg::WebAddress()
{
    return QStringLiteral("www.glowtamer.example");
}

void CAboutDlg::OnWebSite()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + WebAddress()));
}
