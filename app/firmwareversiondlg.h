#pragma once

#include <QDialog>

class QRadioButton;

// Asks which kind of interface a device that does not answer is, before its firmware is updated:
// its family cannot be learnt from it. nFirmwareVersion is the kind chosen
// (CUSBManager::eFirmwareVersion).
class CFirmwareVersionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFirmwareVersionDlg(QWidget* parent = nullptr);

    int nFirmwareVersion = 1;
    QRadioButton* pRadio[3];

public slots:
    void OnRadio01();
    void OnRadio02();
    void OnRadio03();
};
