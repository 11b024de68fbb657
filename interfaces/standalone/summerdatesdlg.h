#pragma once

#include <QDate>
#include <QDialog>

class CUSBManager;
class QCalendarWidget;
class QComboBox;

// The summer-time dates the stand-alone interfaces receive, one pair per year from 2010 to 2025.
// It reads the interface manager's table and writes neither the table nor an interface: after OK
// the caller copies summerDateArray and winterDateArray into the manager. "Apply default dates"
// takes the dates kept in the settings, "Save as defaut dates" keeps the shown ones there.
class CSummerDatesDlg : public QDialog
{
    Q_OBJECT

public:
    CSummerDatesDlg(CUSBManager* manager, QWidget* parent = nullptr);

    int nYear = 0; // year shown, 0 to 15 (year - 2010)
    bool bUpdating = true;
    QDate summerDateArray[16];
    QDate winterDateArray[16];
    QComboBox* pYearCombo = nullptr;
    QCalendarWidget* pSummerCalendar = nullptr;
    QCalendarWidget* pWinterCalendar = nullptr;

public slots:
    void OnYearChanged(int index);
    void OnDateSummerChanged();
    void OnPageSummerChanged(int year, int month);
    void OnDateWinterChanged();
    void OnPageWinterChanged(int year, int month);
    void OnApplyDates();
    void OnSaveDates();
};

// Keeps the day of a calendar's selection when the user pages to another month (the month's last
// day when it has fewer); the new selection is announced like a click.
void SelectSameDayOnPage(QCalendarWidget* calendar, int year, int month);
