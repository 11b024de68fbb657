#pragma once

#include <QTime>
#include <QWidget>

class QSpinBox;

// Edits a time of day as hours and minutes.
class CGTHourEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CGTHourEdit(QWidget* parent = nullptr);

    // Seconds are dropped. Announces the new time once when it differs from the shown one.
    void setTime(const QTime& time);
    QTime time() const;

    QSpinBox* pEditHour = nullptr;
    QSpinBox* pEditMin = nullptr;

signals:
    void timeChanged(QTime time);

public slots:
    void OnEditHourChanged(int);
    void OnEditMinChanged(int);
};
