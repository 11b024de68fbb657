/*
 * Builds the calendar strip and keeps its date fields, its label and the time scale in step. The
 * zoom buttons change the scale's mode, then UpdateZoom enables the fields that mode allows and
 * copies the scale's date into them. Edits in the day, month and year fields go the other way:
 * each slot clamps the day to the month, passes the date to the scale with SetCurDate, then
 * DateEdited moves the cursor and repaints. bUpdating is held by a CFlagGuard whenever the strip
 * writes its own fields, so the valueChanged signals this causes return at once instead of feeding
 * the date back to the scale.
 */
#include "interfaces/standalone/satimeline.h"

#include "base/gtclock.h"
#include "base/picturenames.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/standalone/timescalectrl.h"
#include "model/flagguard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QPushButton* ZoomButton(const QString& icon, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(77, 34);
    return button;
}

// Built before the slots are connected, so setting the first value here reaches no slot.
QSpinBox* DateField(int from, int to, int value, bool enabled, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(from, to);
    spin->setSingleStep(1);
    spin->setValue(value);
    spin->setEnabled(enabled);
    return spin;
}
} // namespace

CSaTimeLine::CSaTimeLine(QWidget* parent) : QWidget(parent)
{
    pTimeScale = new CTimeScaleCtrl(this);
    // Wide enough for a step of every mode at any zoom: the scale works below that but shows nothing.
    pTimeScale->setMinimumWidth(200);
    pTimeLine = new CTimeLineCtrl(this, pTimeScale);
    pTimeLine->setMinimumHeight(40);
    connect(pTimeScale, &CTimeScaleCtrl::timeChanged, pTimeLine, &CTimeLineCtrl::OnTimeChanged);
    connect(pTimeScale, &CTimeScaleCtrl::dateChanged, this, &CSaTimeLine::OnDateChanged);

    pZoomIn = ZoomButton(GTPictures::ZoomIn, this);
    pZoomOut = ZoomButton(GTPictures::ZoomOut, this);
    // The starting states (zoom out, day and month fields off) are the ones UpdateZoom sets for
    // eTimeMonths.
    pZoomOut->setEnabled(false);
    connect(pZoomIn, &QPushButton::pressed, this, &CSaTimeLine::OnZoomIn);
    connect(pZoomOut, &QPushButton::pressed, this, &CSaTimeLine::OnZoomOut);

    // The fields start on today's date from the program clock, with the day range of today's
    // month.
    const QDate today = CGTClock::Current()->CurrentDateTime().date();
    pEditDay = DateField(1, today.daysInMonth(), today.day(), false, this);
    pEditMonth = DateField(1, 12, today.month(), false, this);
    pEditYear = DateField(2010, 3000, today.year(), true, this);
    connect(pEditDay, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditDayChanged);
    connect(pEditMonth, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditMonthChanged);
    connect(pEditYear, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditYearChanged);

    pDateLabel = new QLabel(pTimeScale->GetCurrentDate(), this);
    pDateLabel->setAlignment(Qt::AlignCenter);

    auto* group = new QGroupBox(QStringLiteral("Current date"), this);
    group->setFixedWidth(160);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(0);
    fields->addWidget(pEditDay);
    fields->addWidget(pEditMonth);
    fields->addWidget(pEditYear);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addLayout(fields);
    groupLayout->addWidget(pDateLabel);

    auto* zoom = new QHBoxLayout;
    zoom->setSpacing(6);
    zoom->addWidget(pZoomOut);
    zoom->addWidget(pZoomIn);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(4, 4, 4, 4);
    left->addLayout(zoom);
    left->addWidget(group);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(pTimeScale);
    right->addWidget(pTimeLine);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    setMaximumHeight(200);
}

void CSaTimeLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    // A frame round the whole strip and a second one round the left column, ending 2 pixels short
    // of the time scale.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(pTimeScale->x() - 2, height() - 1)));
}

void CSaTimeLine::OnZoomIn()
{
    pTimeScale->ZoomIn();
    UpdateZoom();
}

void CSaTimeLine::OnZoomOut()
{
    pTimeScale->ZoomOut();
    UpdateZoom();
}

void CSaTimeLine::UpdateZoom()
{
    // setRange and setValue below can emit valueChanged; with the flag set the edit slots ignore
    // it and the scale is not moved again.
    CFlagGuard guard(bUpdating);
    const int mode = pTimeScale->nTimeMode;
    pZoomIn->setEnabled(mode != eTimeHours);
    pZoomOut->setEnabled(mode != eTimeMonths);
    pEditDay->setEnabled(mode == eTimeHours);
    // Outside the hours view the day field is off but still gets the scale's day, so its range is
    // left at 31: a narrower range would clamp it, since a spin box clips values to its range (day
    // 31 would show as 28 with a February range).
    pEditDay->setRange(1, mode == eTimeHours ? QDate(pTimeScale->nYear, pTimeScale->nMonth, 1).daysInMonth()
                                             : 31);
    pEditMonth->setEnabled(mode != eTimeMonths);
    pDateLabel->setText(pTimeScale->GetCurrentDate());
    // A new mode keeps the date under the cursor, which the fields then show.
    pEditDay->setValue(pTimeScale->nDay);
    pEditMonth->setValue(pTimeScale->nMonth);
    pEditYear->setValue(pTimeScale->nYear);
}

void CSaTimeLine::OnEditDayChanged(int day)
{
    // Changes the strip made itself are not edits.
    if (bUpdating)
        return;
    pTimeScale->SetCurDate(day, pTimeScale->nMonth, pTimeScale->nYear);
    DateEdited();
}

void CSaTimeLine::OnEditMonthChanged(int month)
{
    if (bUpdating)
        return;
    // Days in the new month of the scale's year, e.g. February 2024 gives 29.
    const int days = QDate(pTimeScale->nYear, month, 1).daysInMonth();
    {
        // Narrowing the range can clip the day field and emit valueChanged; the guard keeps that
        // from reaching OnEditDayChanged.
        CFlagGuard guard(bUpdating);
        pEditDay->setRange(1, days);
    }
    // The day is clamped to the new month: day 31, then February 2023, gives 28.
    pTimeScale->SetCurDate(std::min(pTimeScale->nDay, days), month, pTimeScale->nYear);
    DateEdited();
}

void CSaTimeLine::OnEditYearChanged(int year)
{
    if (bUpdating)
        return;
    // Only February changes with the year: 29 February 2024, then 2023, gives 28.
    const int days = QDate(year, pTimeScale->nMonth, 1).daysInMonth();
    {
        CFlagGuard guard(bUpdating);
        pEditDay->setRange(1, days);
    }
    pTimeScale->SetCurDate(std::min(pTimeScale->nDay, days), pTimeScale->nMonth, year);
    DateEdited();
}

void CSaTimeLine::DateEdited()
{
    // In the month and year views the cursor marks the date typed; left where it was, it would point
    // into the next month after a shorter one is typed (31 January, then February: 3 March).
    if (pTimeScale->nTimeMode != eTimeHours)
        pTimeScale->UpdateCurrentPos();
    // The time line draws against the scale's date, so it is repainted after every edit.
    pTimeLine->update();
    pDateLabel->setText(pTimeScale->GetCurrentDate());
}

// Reacts to the scale changing its own date. The time line is always repainted; in the hours view
// the label and fields are left as they are.
void CSaTimeLine::OnDateChanged()
{
    pTimeLine->update();
    if (pTimeScale->nTimeMode == eTimeHours)
        return;
    // Writing the fields here must not come back through the edit slots as a new edit.
    CFlagGuard guard(bUpdating);
    pDateLabel->setText(pTimeScale->GetCurrentDate());
    pEditDay->setValue(pTimeScale->nDay);
    pEditMonth->setValue(pTimeScale->nMonth);
    pEditYear->setValue(pTimeScale->nYear);
}
