#pragma once

#include <QFont>
#include <QPen>
#include <QWidget>

// A clock showing a time in milliseconds as minutes, seconds and hundredths. The owner writes
// nTime (and may change font) and calls update().
class CTimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTimeWidget(QWidget* parent = nullptr);

    // "mm:ss:hh" for a time in milliseconds; minutes are not bounded.
    static QString FormatTime(int ms);

    int nTime = 0;
    QFont font{QStringLiteral("Arial"), 26};
    QPen pen{QColor(160, 160, 160)};

protected:
    void paintEvent(QPaintEvent* event) override;
};
