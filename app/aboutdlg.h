#pragma once

#include <QDialog>
#include <QList>

class CGTDevice;
class QLabel;

// The About box: product, version, web address and the interfaces as they are now.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The centred interface text: "NO CONNECTED DEVICE", or one line per open interface and per one
    // that does not answer, numbered by its place in the list.
    static QString DeviceText(const QList<CGTDevice*>& devices);
    // The maker's web address, without scheme.
    static QString WebAddress();

    QLabel* pNoticeLabel;

public slots:
    void OnWebSite();
};
