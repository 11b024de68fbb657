#pragma once

#include <QTime>
#include <QWidget>

class QSpinBox;

// Edits a duration as minutes, seconds and milliseconds in steps of 40 ms, the program's timing
// grain. The full form counts minutes up to 23 h 59 min (shown as a number of minutes, so a time of an
// hour or more keeps its hours); the short form stops at 42 min 59.960 s, the longest time an
// interface's memory holds.
class CGTTimeEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CGTTimeEdit(QWidget* parent = nullptr, bool full = true);

    // Announces the new time once when it differs from the shown one. Milliseconds are kept as given
    // (not rounded to 40) up to the box's 960.
    void setTime(const QTime& time);
    QTime time() const;

    QSpinBox* pEditMin = nullptr;
    QSpinBox* pEditSec = nullptr;
    QSpinBox* pEditMs = nullptr;

signals:
    void timeChanged(QTime time);

public slots:
    void OnEditMinChanged(int);
    void OnEditSecChanged(int);
    void OnEditMsChanged(int v);
    void OnEditMsFinished();

private:
    QTime MakeTime(int minutes, int seconds, int ms) const;
};
