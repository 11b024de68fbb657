#include "app/firmwarewnd.h"

#include "app/version.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CFirmwareWnd::CFirmwareWnd(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(GTProductName());
    setFixedSize(300, 100);
    pLabel = new QLabel(QStringLiteral("..."));
    pLabel->setAlignment(Qt::AlignCenter);
    pProgressBar = new QProgressBar;
    pProgressBar->setRange(0, 1);
    pProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pLabel);
    layout->addWidget(pProgressBar);
}

void CFirmwareWnd::Message(const QString& text)
{
    pLabel->setText(text);
    Idle();
}

void CFirmwareWnd::Progress(int sent, int total)
{
    pProgressBar->setRange(0, qMax(1, total));
    pProgressBar->setValue(qBound(0, sent, qMax(1, total)));
    Idle();
}

void CFirmwareWnd::Idle()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CFirmwareWnd::closeEvent(QCloseEvent* event)
{
    // Only the page that shows it closes it, when the update is over.
    event->ignore();
}

void CFirmwareWnd::keyPressEvent(QKeyEvent*)
{
    // Escape would reject the dialog: the update decides when it ends.
}
