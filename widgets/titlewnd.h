#pragma once

#include <QColor>
#include <QWidget>

// The caption bar of a panel: the title centred on a light band with a grey frame.
class CTitleWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CTitleWnd(const QString& title, QWidget* parent = nullptr);

    QColor clrBack{219, 219, 232};
    // Owners may set another title and call update().
    QString strTitle;

protected:
    void paintEvent(QPaintEvent* event) override;
};
