/*
 * Edits the summer and winter dates of sixteen years, 2010 to 2025, in two tables copied from the
 * interface manager when the dialog is built. The year combo picks the index shown: OnYearChanged
 * limits both calendars to that year and shows its two dates. Each calendar's selection is written
 * back into the table at nYear unless bUpdating is set. The apply and save buttons copy between
 * the tables and pIniFile. SelectSameDayOnPage is also used by the stand-alone page's calendars.
 */
#include "interfaces/standalone/summerdatesdlg.h"

#include "base/gtclock.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/usbmanager.h"
#include "widgets/panelhost.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void SelectSameDayOnPage(QCalendarWidget* calendar, int year, int month)
{
    // From 31 March, paging to April selects 30 April. With no selection, day 1 is taken, and an
    // invalid year or month is ignored.
    const QDate selected = calendar->selectedDate();
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const int day = qMin(selected.isValid() ? selected.day() : 1, first.daysInMonth());
    calendar->setSelectedDate(QDate(year, month, day));
}

namespace
{
QLabel* Label(int text, QWidget* parent)
{
    // Labels end in " :" and are right-aligned, like the stand-alone page's.
    auto* label = new QLabel(CGTTranslate::GetGTWord(text) + QStringLiteral(" :"), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// No minimum date here, unlike the stand-alone calendars; OnYearChanged sets each year's range
// instead.
QCalendarWidget* Calendar(QWidget* parent)
{
    auto* calendar = new QCalendarWidget(parent);
    calendar->setFixedSize(265, 170);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    return calendar;
}
} // namespace

CSummerDatesDlg::CSummerDatesDlg(CUSBManager* manager, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Sheet)
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtSummerWinterTime));
    if (pMainWnd)
    {
        setPalette(pMainWnd->themePalette);
        setAutoFillBackground(true);
    }
    for (int i = 0; i < 16; ++i)
    {
        // Without a manager, every date starts null.
        summerDateArray[i] = manager ? manager->summerDateArray[i] : QDate();
        winterDateArray[i] = manager ? manager->winterDateArray[i] : QDate();
    }

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(6);
    top->addWidget(Label(TxtYear, this));
    pYearCombo = new QComboBox(this);
    for (int i = 0; i < 16; ++i)
        pYearCombo->addItem(QString::number(2010 + i));
    top->addWidget(pYearCombo);
    top->addStretch();
    auto* apply = new QPushButton(CGTTranslate::GetGTWord(TxtApplyDefaultDates), this);
    auto* save = new QPushButton(CGTTranslate::GetGTWord(TxtSaveAsDefaultDates), this);
    top->addWidget(apply);
    top->addWidget(save);

    auto* group = new QGroupBox(this);
    group->setFlat(true);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    pSummerCalendar = Calendar(group);
    pWinterCalendar = Calendar(group);
    grid->addWidget(Label(TxtSummerDate, group), 0, 0, Qt::AlignLeft);
    grid->addWidget(Label(TxtWinterDate, group), 0, 1, Qt::AlignLeft);
    grid->addWidget(pSummerCalendar, 1, 0);
    grid->addWidget(pWinterCalendar, 1, 1);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addWidget(buttons);

    connect(pYearCombo, &QComboBox::currentIndexChanged, this, &CSummerDatesDlg::OnYearChanged);
    connect(apply, &QPushButton::pressed, this, &CSummerDatesDlg::OnApplyDates);
    connect(save, &QPushButton::pressed, this, &CSummerDatesDlg::OnSaveDates);
    connect(pSummerCalendar, &QCalendarWidget::selectionChanged, this, &CSummerDatesDlg::OnDateSummerChanged);
    connect(pSummerCalendar, &QCalendarWidget::currentPageChanged, this,
            &CSummerDatesDlg::OnPageSummerChanged);
    connect(pWinterCalendar, &QCalendarWidget::selectionChanged, this, &CSummerDatesDlg::OnDateWinterChanged);
    connect(pWinterCalendar, &QCalendarWidget::currentPageChanged, this,
            &CSummerDatesDlg::OnPageWinterChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The current year as an index: 2031 gives 21, clamped to 15, and any year before 2010 gives
    // 0.
    nYear = qBound(0, CGTClock::Current()->CurrentDateTime().date().year() - 2010, 15);
    // The combo starts on 2010: choosing that year selects nothing, so its dates are shown here.
    if (nYear == 0)
        OnYearChanged(0);
    else
        pYearCombo->setCurrentIndex(nYear);
    // bUpdating starts true, so the selections made while building do not reach the tables;
    // calendar clicks write only from here on.
    bUpdating = false;
}

void CSummerDatesDlg::OnYearChanged(int index)
{
    // Indexes outside the sixteen years, including -1 from a combo with no selection, are ignored.
    if (index < 0 || index > 15)
        return;
    // The previous flag is restored rather than cleared, so a call from the constructor leaves
    // bUpdating true.
    const bool updating = bUpdating;
    bUpdating = true;
    nYear = index;
    for (QCalendarWidget* calendar : {pSummerCalendar, pWinterCalendar})
        calendar->setDateRange(QDate(2010 + index, 1, 1), QDate(2010 + index, 12, 31));
    pSummerCalendar->setSelectedDate(summerDateArray[index]);
    pWinterCalendar->setSelectedDate(winterDateArray[index]);
    bUpdating = updating;
}

void CSummerDatesDlg::OnDateSummerChanged()
{
    if (!bUpdating)
        summerDateArray[nYear] = pSummerCalendar->selectedDate();
}

void CSummerDatesDlg::OnPageSummerChanged(int year, int month)
{
    SelectSameDayOnPage(pSummerCalendar, year, month);
}

void CSummerDatesDlg::OnDateWinterChanged()
{
    if (!bUpdating)
        winterDateArray[nYear] = pWinterCalendar->selectedDate();
}

void CSummerDatesDlg::OnPageWinterChanged(int year, int month)
{
    SelectSameDayOnPage(pWinterCalendar, year, month);
}

void CSummerDatesDlg::OnApplyDates()
{
    if (!pIniFile)
        return;
    // A null date in the settings (one that did not read) keeps the date shown: a calendar cannot
    // show "no date", and the table must hold what it shows.
    for (int i = 0; i < 16; ++i)
    {
        if (pIniFile->summerStart[i].isValid())
            summerDateArray[i] = pIniFile->summerStart[i];
        if (pIniFile->summerEnd[i].isValid())
            winterDateArray[i] = pIniFile->summerEnd[i];
    }
    // Reshows the current year so the calendars match the updated tables.
    OnYearChanged(nYear);
}

void CSummerDatesDlg::OnSaveDates()
{
    if (!pIniFile)
        return;
    for (int i = 0; i < 16; ++i)
    {
        // Copies all sixteen pairs as they stand, null dates included.
        pIniFile->summerStart[i] = summerDateArray[i];
        pIniFile->summerEnd[i] = winterDateArray[i];
    }
}
