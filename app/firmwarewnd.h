#pragma once

#include "interfaces/firmwareprogress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The small window that follows a firmware update: the step under way and a bar of the image bytes
// sent. It paints itself at each report without taking user input meanwhile, so nothing can close
// the options or start another update while the interface is in its boot loader.
class CFirmwareWnd : public QDialog, public CFirmwareProgress
{
    Q_OBJECT

public:
    explicit CFirmwareWnd(QWidget* parent = nullptr);

    void Message(const QString& text) override;
    void Progress(int sent, int total) override;
    void Idle() override;

    QLabel* pLabel;
    QProgressBar* pProgressBar;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
