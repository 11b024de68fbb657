#pragma once

#include <QWidget>

class CTimeLineCtrl;
class CTimeScaleCtrl;
class QLabel;
class QPushButton;
class QSpinBox;

// The calendar strip at the bottom of the stand-alone page: zoom buttons and the current-date
// fields on the left, the time scale over the trigger time line on the right.
class CSaTimeLine : public QWidget
{
    Q_OBJECT

public:
    explicit CSaTimeLine(QWidget* parent = nullptr);

    // Enables the zoom buttons and the date fields for the scale's mode.
    void UpdateZoom();

    CTimeScaleCtrl* pTimeScale;
    CTimeLineCtrl* pTimeLine;
    QPushButton* pZoomIn;
    QPushButton* pZoomOut;
    QSpinBox* pEditDay;
    QSpinBox* pEditMonth;
    QSpinBox* pEditYear;
    QLabel* pDateLabel;
    // Set while the strip writes its own fields.
    bool bUpdating = false;

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnEditDayChanged(int day);
    void OnEditMonthChanged(int month);
    void OnEditYearChanged(int year);
    void OnDateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DateEdited();
};
