// The stand-alone page's trigger editor: what starts the current scene in an interface that plays on
// its own. Each button, remote code, contact and DMX-in channel-and-level pair belongs to one scene
// at most; a schedule ends after it starts.

#include "base/gtclock.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "interfaces/samemorywriter.h"
#include "interfaces/standalone/sabuttons.h"
#include "interfaces/standalone/standalonewnd.h"
#include "interfaces/standalone/summerdatesdlg.h"
#include "interfaces/usbmanager.h"
#include "model/flagguard.h"
#include "model/scene.h"
#include "model/show.h"
#include "widgets/gthouredit.h"
#include "widgets/panelhost.h"
#include "widgets/titlewnd.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

namespace
{
// Added after every label and check-box text on this page, translated or not.
const QString kSuffix = QStringLiteral(" :");
// Shown in the time editors when the trigger has no repeat, start or end; a repeat interval equal
// to it counts as unset, and an invalid start time is read as it.
const QTime kMidnight(0, 0);

// The interfaces count the years of a date from 2010.
const QDate kFirstScheduleDate(2010, 1, 1);

// The minimum date stops the user from picking any day before the first year the interfaces can
// count.
QCalendarWidget* MakeCalendar(QWidget* parent)
{
    auto* calendar = new QCalendarWidget(parent);
    calendar->setFixedSize(265, 170);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumDate(kFirstScheduleDate);
    return calendar;
}

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

// An invalid trigger date leaves the calendar on its current selection instead of clearing what is
// shown.
void SetDate(QCalendarWidget* calendar, const QDate& date)
{
    if (date.isValid())
        calendar->setSelectedDate(date);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Layout

void CStandAloneWnd::CreateTriggerGroup()
{
    // The buttons and the remote, contact, DMX-in and repeat rows fill columns 0 to 2, and the
    // start and end schedule fill columns 3 to 6. The stretch on column 7 keeps them all packed to
    // the left.
    pTriggerGroup = new QGroupBox(this);
    pTriggerGroup->setFixedHeight(290);
    auto* grid = new QGridLayout(pTriggerGroup);
    grid->setSpacing(6);
    grid->setContentsMargins(4, 4, 4, 4);

    pSaButtons = new CSaButtons(this);
    pSaButtons->setFixedSize(305, 120);
    grid->addWidget(pSaButtons, 0, 0, 5, 3);

    pRemoteCombo = new QComboBox(this);
    // Item 0 is blank and means no remote code, so the combo index equals the stored code: index 3
    // is code 03 and index 0 is none.
    pRemoteCombo->addItem(QString());
    for (int code = 1; code <= 10; ++code)
        pRemoteCombo->addItem(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    pContactCombo = new QComboBox(this);
    // Blank first, then contacts 01 to 15, so the index is the stored contact plus one: contact 01
    // is stored as 0 and the blank as -1.
    pContactCombo->addItem(QString());
    for (int contact = 1; contact <= 15; ++contact)
        pContactCombo->addItem(QStringLiteral("%1").arg(contact, 2, 10, QLatin1Char('0')));
    pDmxInChanCombo = new QComboBox(this);
    // Blank first, then channels 1 to 255, so the index equals the stored channel and 0 means no
    // DMX-in trigger.
    pDmxInChanCombo->addItem(QString());
    // The level combo has no blank item: index 0 is level 1 and index 254 is level 255. A level is
    // therefore the index plus one, and a stored level of 0 shows no selection.
    pDmxInLevelCombo = new QComboBox(this);
    for (int value = 1; value <= 255; ++value)
    {
        pDmxInChanCombo->addItem(QString::number(value));
        pDmxInLevelCombo->addItem(QString::number(value));
    }
    pRepeatCheck = new QCheckBox(this);
    pRepeatEdit = new CGTHourEdit(this);
    grid->addWidget(AddLabel(TxtRemote, kSuffix), 5, 0);
    grid->addWidget(pRemoteCombo, 5, 1, 1, 2);
    grid->addWidget(AddLabel(TxtExternalContacts, kSuffix), 6, 0);
    grid->addWidget(pContactCombo, 6, 1, 1, 2);
    grid->addWidget(AddLabel(TxtDmxIn, kSuffix), 7, 0);
    grid->addWidget(pDmxInChanCombo, 7, 1);
    grid->addWidget(pDmxInLevelCombo, 7, 2);
    grid->addWidget(pRepeatCheck, 8, 0);
    grid->addWidget(pRepeatEdit, 8, 1, 1, 2, Qt::AlignLeft);

    pStartCheck = new QCheckBox(this);
    pStartEdit = new CGTHourEdit(this);
    pEndCheck = new QCheckBox(this);
    pEndEdit = new CGTHourEdit(this);
    pStartCalendar = MakeCalendar(this);
    pEndCalendar = MakeCalendar(this);
    grid->addWidget(pStartCheck, 0, 3);
    grid->addWidget(pStartEdit, 0, 4, Qt::AlignLeft);
    grid->addWidget(pEndCheck, 0, 5);
    grid->addWidget(pEndEdit, 0, 6, Qt::AlignLeft);
    grid->addWidget(pStartCalendar, 1, 3, 6, 2);
    grid->addWidget(pEndCalendar, 1, 5, 6, 2);
    auto* days = new QHBoxLayout;
    days->setSpacing(2);
    // Filled Sunday first; ConnectTriggers, UpdateSceneLanguage and SetWeekDay all treat index 0
    // as Sunday and 6 as Saturday.
    for (QCheckBox*& day : pWeekDayChecks)
    {
        day = new QCheckBox(this);
        days->addWidget(day);
    }
    days->addStretch();
    grid->addLayout(days, 7, 3, 1, 4);
    grid->setColumnStretch(7, 1);

    // The editors and calendars stay disabled until their check box is ticked.
    SetEnabled({pRepeatEdit, pStartEdit, pEndEdit, pStartCalendar, pEndCalendar}, false);
}

void CStandAloneWnd::ConnectTriggers()
{
    connect(pRemoteCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnRemoteChanged);
    connect(pContactCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnContactsChanged);
    connect(pDmxInChanCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnDmxInChanChanged);
    connect(pDmxInLevelCombo, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnDmxInLevelChanged);
    connect(pRepeatCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckRepeat);
    connect(pRepeatEdit, &CGTHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeRepeatChanged);
    connect(pStartCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckStartTime);
    connect(pStartEdit, &CGTHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeStartChanged);
    connect(pStartCalendar, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateStartChanged);
    connect(pStartCalendar, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageStartChanged);
    connect(pEndCheck, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckEndTime);
    connect(pEndEdit, &CGTHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeEndChanged);
    connect(pEndCalendar, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateEndChanged);
    connect(pEndCalendar, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageEndChanged);
    // Indexed like pWeekDayChecks, Sunday first, so each check box reaches the slot that sets its
    // own bWeekDays entry.
    void (CStandAloneWnd::*days[7])(int) = {
        &CStandAloneWnd::OnCheckSunday,    &CStandAloneWnd::OnCheckMonday,   &CStandAloneWnd::OnCheckTuesday,
        &CStandAloneWnd::OnCheckWednesday, &CStandAloneWnd::OnCheckThursday, &CStandAloneWnd::OnCheckFriday,
        &CStandAloneWnd::OnCheckSaturday};
    for (int day = 0; day < 7; ++day)
        connect(pWeekDayChecks[size_t(day)], &QCheckBox::stateChanged, this, days[day]);
}

void CStandAloneWnd::UpdateSceneLanguage()
{
    pScenesTitle->strTitle = CGTTranslate::GetGTWord(TxtAvailableScenes);
    pScenesTitle->update();
    pMemoryTitle->strTitle = CGTTranslate::GetGTWord(TxtScenesToLoad);
    pMemoryTitle->update();
    const QStringList headers = {CGTTranslate::GetGTWord(TxtName), CGTTranslate::GetGTWord(TxtDuration),
                                 CGTTranslate::GetGTWord(TxtProperties)};
    pSceneTable->setHorizontalHeaderLabels(headers);
    pMemoryTable->setHorizontalHeaderLabels(headers);
    pTriggerGroup->setTitle(CGTTranslate::GetGTWord(TxtTriggers));
    pRepeatCheck->setText(CGTTranslate::GetGTWord(TxtRepeatEvery) + kSuffix);
    pStartCheck->setText(CGTTranslate::GetGTWord(TxtStartSchedule) + kSuffix);
    pEndCheck->setText(CGTTranslate::GetGTWord(TxtEndSchedule) + kSuffix);
    // The day words are taken as following TxtSunday in week order, matching pWeekDayChecks.
    for (int day = 0; day < 7; ++day)
        pWeekDayChecks[size_t(day)]->setText(CGTTranslate::GetGTWord(TxtSunday + day));
}

// ---------------------------------------------------------------------------------------------
// Showing the current scene's trigger

void CStandAloneWnd::UpdateCurrentScene()
{
    // Held for the whole method. Every trigger handler returns while bUpdating is set, so the
    // setters below fill the widgets without writing back into the trigger.
    const CFlagGuard updating(bUpdating);
    CScene* scene = pCurSaScene;
    QList<QWidget*> days(pWeekDayChecks.begin(), pWeekDayChecks.end());
    // With no scene, or on a one-universe interface, every field is cleared with index -1 (no
    // selection, not the blank item) and disabled. The remote combo stays enabled only when there
    // is a scene.
    if (!scene || bSa1Device)
    {
        // A one-universe interface knows remote codes only.
        for (QComboBox* combo : {pRemoteCombo, pContactCombo, pDmxInChanCombo, pDmxInLevelCombo})
            combo->setCurrentIndex(-1);
        for (CGTHourEdit* edit : {pRepeatEdit, pStartEdit, pEndEdit})
            edit->setTime(kMidnight);
        pSaButtons->SetEnabled(false);
        SetEnabled({pContactCombo, pDmxInChanCombo, pDmxInLevelCombo, pRepeatCheck, pRepeatEdit, pStartCheck,
                    pStartEdit, pEndCheck, pEndEdit, pStartCalendar, pEndCalendar},
                   false);
        for (QWidget* day : days)
            day->setEnabled(false);
        pRemoteCombo->setEnabled(scene);
        // ucRemote is the combo index directly because of the blank item 0.
        if (scene)
            pRemoteCombo->setCurrentIndex(scene->saTrigger.ucRemote);
        UpdateMemoryButtons();
        return;
    }
    const CTrigger& trigger = scene->saTrigger;

    // DMX-in fields follow bDmxInTrigger, and the level is editable only once a channel is set,
    // since channel 0 means no DMX-in trigger.
    pDmxInChanCombo->setEnabled(bDmxInTrigger);
    if (bDmxInTrigger)
    {
        pDmxInChanCombo->setCurrentIndex(trigger.ucInChan);
        // Level 1 is index 0, so a stored level of 0 gives index -1, no selection.
        pDmxInLevelCombo->setCurrentIndex(int(trigger.ucInLevel) - 1);
        pDmxInLevelCombo->setEnabled(trigger.ucInChan != 0);
    }
    else
    {
        pDmxInChanCombo->setCurrentIndex(-1);
        pDmxInLevelCombo->setCurrentIndex(-1);
        pDmxInLevelCombo->setEnabled(false);
    }

    pSaButtons->SetEnabled(true);
    SetEnabled({pRemoteCombo, pContactCombo, pRepeatCheck, pStartCheck}, true);
    pRemoteCombo->setCurrentIndex(trigger.ucRemote);
    // nContact -1 (none) becomes index 0, the blank item.
    pContactCombo->setCurrentIndex(trigger.nContact + 1);

    pRepeatCheck->setChecked(trigger.bRepeat);
    pRepeatEdit->setEnabled(trigger.bRepeat);
    // Whenever repeat is off the editor shows midnight, whatever interval is stored.
    pRepeatEdit->setTime(trigger.bRepeat ? trigger.timeRepeat : kMidnight);

    // The start editor, its calendar, the end check and the weekdays only apply to a start, so
    // they follow bStart.
    SetEnabled({pStartEdit, pStartCalendar, pEndCheck}, trigger.bStart);
    for (QWidget* day : days)
        day->setEnabled(trigger.bStart);
    pStartCheck->setChecked(trigger.bStart);
    // End and weekday ticks show only under a ticked start, even when the trigger still stores
    // them.
    pEndCheck->setChecked(trigger.bStart && trigger.bEnd);
    for (int day = 0; day < 7; ++day)
        pWeekDayChecks[size_t(day)]->setChecked(trigger.bStart && trigger.bWeekDays[day]);
    if (trigger.bStart)
    {
        pStartEdit->setTime(trigger.timeStart);
        SetDate(pStartCalendar, trigger.dateStart);
    }
    else
        pStartEdit->setTime(kMidnight);
    // An end needs both flags: a stored bEnd without bStart is shown as off and disabled.
    const bool end = trigger.bStart && trigger.bEnd;
    SetEnabled({pEndEdit, pEndCalendar}, end);
    pEndEdit->setTime(end ? trigger.timeEnd : kMidnight);
    if (end)
        SetDate(pEndCalendar, trigger.dateEnd);
    UpdateMemoryButtons();
}

// ---------------------------------------------------------------------------------------------
// Uniqueness: the current scene is left alone, it takes the value right after.

void CStandAloneWnd::ResetSaButton(int button)
{
    // Takes the button from every other scene that uses it, marks it -1 (no button) and calls
    // UpdateScenesProperties on that scene. The current scene is skipped, so it can then store the
    // value itself.
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (scene != pCurSaScene && scene->saTrigger.nButton == button)
            {
                scene->saTrigger.nButton = -1;
                UpdateScenesProperties(scene);
            }
}

void CStandAloneWnd::ResetSaRemote(uchar remote)
{
    // Same rule for remote codes, where 0 means none.
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (scene != pCurSaScene && scene->saTrigger.ucRemote == remote)
            {
                scene->saTrigger.ucRemote = 0;
                UpdateScenesProperties(scene);
            }
}

void CStandAloneWnd::ResetSaContact(int contact)
{
    // Same rule for contacts, where -1 means none.
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (scene != pCurSaScene && scene->saTrigger.nContact == contact)
            {
                scene->saTrigger.nContact = -1;
                UpdateScenesProperties(scene);
            }
}

void CStandAloneWnd::ResetSaDmxIn(uchar channel, uchar level)
{
    // DMX-in clashes only on the same channel and level together; the other scene loses its
    // channel (set to 0) and keeps its level.
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (scene != pCurSaScene && scene->saTrigger.ucInChan == channel &&
                scene->saTrigger.ucInLevel == level)
            {
                scene->saTrigger.ucInChan = 0;
                UpdateScenesProperties(scene);
            }
}

void CStandAloneWnd::ResetSceneButton(CScene* scene)
{
    // A null scene is ignored.
    if (!scene)
        return;
    scene->saTrigger.nButton = -1;
    UpdateScenesProperties(scene);
}

// ---------------------------------------------------------------------------------------------
// Buttons, remote codes, contacts, DMX in

void CStandAloneWnd::TriggerValueChosen(bool had)
{
    // pCurSaScene must be non-null, which every caller checks first. A scene not yet in memory
    // goes through EnsureCurSceneMemory; one already there gets UpdateScenesProperties only when
    // its trigger gains a value it did not have before, as had tells.
    if (!pCurSaScene->bMemory)
        EnsureCurSceneMemory();
    else if (!had)
        UpdateScenesProperties(pCurSaScene);
    // pMainWnd may be null; the show is marked modified only when it exists.
    if (pMainWnd)
        pMainWnd->SetModified();
}

void CStandAloneWnd::SetCurSceneButton(int button)
{
    // Only buttons 0 to 9 are accepted; any other value, or a call while bUpdating is set, is
    // ignored.
    if (bUpdating || !pCurSaScene || button < 0 || button > 9)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    // had records whether the scene owned a button before this one replaces it.
    const bool had = trigger.nButton >= 0;
    ResetSaButton(button);
    trigger.nButton = button;
    TriggerValueChosen(had);
}

void CStandAloneWnd::OnRemoteChanged(int index)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const bool had = trigger.ucRemote != 0;
    // Index 0 is the blank item and -1 is no selection; both clear the code without touching
    // memory. The properties row is updated only if a code was there.
    if (index <= 0)
    {
        trigger.ucRemote = 0;
        if (had)
            UpdateScenesProperties(pCurSaScene);
        if (pMainWnd)
            pMainWnd->SetModified();
        return;
    }
    // The code is taken from every other scene before the current one stores it, so each remote
    // code stays on one scene at most.
    ResetSaRemote(uchar(index));
    trigger.ucRemote = uchar(index);
    TriggerValueChosen(had);
}

void CStandAloneWnd::OnContactsChanged(int index)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const bool had = trigger.nContact >= 0;
    // index - 1 is the contact number: the blank (index 0) and no selection (-1) both give a
    // negative value and clear the contact.
    if (index - 1 < 0)
    {
        trigger.nContact = -1;
        if (had)
            UpdateScenesProperties(pCurSaScene);
        if (pMainWnd)
            pMainWnd->SetModified();
        return;
    }
    ResetSaContact(index - 1);
    trigger.nContact = index - 1;
    TriggerValueChosen(had);
}

void CStandAloneWnd::OnDmxInChanChanged(int index)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const bool had = trigger.ucInChan != 0;
    // The level combo is usable only while a channel is chosen.
    pDmxInLevelCombo->setEnabled(index >= 1);
    if (index < 1)
    {
        trigger.ucInChan = 0;
        if (had)
            UpdateScenesProperties(pCurSaScene);
        if (pMainWnd)
            pMainWnd->SetModified();
        return;
    }
    // The new channel is checked against the level already stored, a level of 0 included.
    ResetSaDmxIn(uchar(index), trigger.ucInLevel);
    trigger.ucInChan = uchar(index);
    TriggerValueChosen(had);
}

void CStandAloneWnd::OnDmxInLevelChanged(int index)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    // No selection stores level 0. Otherwise the pair is first taken from any other scene, then
    // index 127, for example, stores level 128. Memory and the properties row are left as they
    // are; only the modified mark is set.
    if (index < 0)
        trigger.ucInLevel = 0;
    else
    {
        ResetSaDmxIn(trigger.ucInChan, uchar(index + 1));
        trigger.ucInLevel = uchar(index + 1);
    }
    if (pMainWnd)
        pMainWnd->SetModified();
}

// ---------------------------------------------------------------------------------------------
// Repeat and schedule

void CStandAloneWnd::OnCheckRepeat(int state)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    // Widget changes inside the block below run under the guard, so setTime does not reach
    // OnTimeRepeatChanged.
    const bool ticked = state == Qt::Checked;
    {
        const CFlagGuard updating(bUpdating);
        pRepeatEdit->setEnabled(ticked);
        trigger.bRepeat = ticked;
        if (ticked)
        {
            // A newly ticked repeat never starts with a zero or invalid interval; such an interval
            // becomes one hour.
            if (!trigger.timeRepeat.isValid() || trigger.timeRepeat == kMidnight)
                trigger.timeRepeat = QTime(1, 0);
            pRepeatEdit->setTime(trigger.timeRepeat);
        }
    }
    // Ticking on a scene not in memory goes through EnsureCurSceneMemory. Otherwise, including
    // every untick, the properties row and the page are refreshed.
    if (ticked && !pCurSaScene->bMemory)
        EnsureCurSceneMemory();
    else
    {
        UpdateScenesProperties(pCurSaScene);
        Refresh();
    }
}

void CStandAloneWnd::OnTimeRepeatChanged(QTime time)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    // The edited interval is stored first, then replaced if it is zero or invalid.
    trigger.timeRepeat = time;
    // An interval of nothing would start the scene without end.
    if (!time.isValid() || time == kMidnight)
    {
        // The replacement is one minute. It is written back under the guard so this handler is not
        // re-entered.
        trigger.timeRepeat = QTime(0, 1);
        const CFlagGuard updating(bUpdating);
        pRepeatEdit->setTime(trigger.timeRepeat);
    }
    Refresh();
}

void CStandAloneWnd::OnCheckStartTime(int state)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const bool ticked = state == Qt::Checked;
    {
        const CFlagGuard updating(bUpdating);
        // The start editor, its calendar, the end check and the weekdays all follow the start
        // tick.
        SetEnabled({pStartEdit, pStartCalendar, pEndCheck}, ticked);
        for (QCheckBox* day : pWeekDayChecks)
            day->setEnabled(ticked);
        trigger.bStart = ticked;
        if (ticked)
        {
            // To the minute: the interface keeps no seconds.
            const QDateTime now = CGTClock::Current()->CurrentDateTime();
            // Seconds are dropped: a clock reading of 14:37:52 becomes a start of 14:37 on today's
            // date.
            trigger.timeStart = QTime(now.time().hour(), now.time().minute());
            trigger.dateStart = now.date();
            // Checks the end against the new start without a warning. The loop that follows calls
            // CUSBManager::AddHour while IsTriggerAvailable is false, at most sceneArray.size() +
            // 1 times, and never without a show, where nothing clashes.
            CheckValidDateTime(false);
            // Each step frees at least one other scene's start; the list bounds the walk.
            for (qsizetype tries = pShow ? pShow->sceneArray.size() : 0; tries >= 0 && !IsTriggerAvailable();
                 --tries)
                CUSBManager::AddHour(trigger.dateStart, trigger.timeStart);
            // The editors are set after the loop, so they show the final start.
            pStartEdit->setTime(trigger.timeStart);
            SetDate(pStartCalendar, trigger.dateStart);
            // The weekday ticks come back from bWeekDays, which unticking the start leaves
            // untouched.
            for (int day = 0; day < 7; ++day)
                pWeekDayChecks[size_t(day)]->setChecked(trigger.bWeekDays[day]);
        }
        else
        {
            // Unticking the start also drops the end, since an end needs a start.
            trigger.bEnd = false;
            pEndCheck->setChecked(false);
            SetEnabled({pEndEdit, pEndCalendar}, false);
            // Rechecks the wrap warning now that the schedule has changed.
            NoteWrappedSchedule();
        }
    }
    if (ticked && !pCurSaScene->bMemory)
        EnsureCurSceneMemory();
    else
    {
        UpdateScenesProperties(pCurSaScene);
        Refresh();
    }
}

void CStandAloneWnd::OnCheckEndTime(int state)
{
    if (bUpdating || !pCurSaScene)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const bool ticked = state == Qt::Checked;
    {
        const CFlagGuard updating(bUpdating);
        SetEnabled({pEndEdit, pEndCalendar}, ticked);
        trigger.bEnd = ticked;
        if (ticked)
        {
            // The end is taken from whatever the end editor and calendar show; CheckValidDateTime
            // then moves it after the start when needed.
            trigger.timeEnd = pEndEdit->time();
            trigger.dateEnd = pEndCalendar->selectedDate();
            CheckValidDateTime(false);
        }
        else
            NoteWrappedSchedule();
    }
    Refresh();
}

void CStandAloneWnd::OnTimeStartChanged(QTime time)
{
    if (bUpdating || !pCurSaScene)
        return;
    const CFlagGuard updating(bUpdating);
    pCurSaScene->saTrigger.timeStart = time;
    // Start edits pass true to warn on a clash, since a clash depends on the start.
    CheckValidDateTime(true);
    Refresh();
}

void CStandAloneWnd::OnDateStartChanged()
{
    if (bUpdating || !pCurSaScene)
        return;
    const CFlagGuard updating(bUpdating);
    pCurSaScene->saTrigger.dateStart = pStartCalendar->selectedDate();
    CheckValidDateTime(true);
    Refresh();
}

void CStandAloneWnd::OnTimeEndChanged(QTime time)
{
    if (bUpdating || !pCurSaScene)
        return;
    const CFlagGuard updating(bUpdating);
    pCurSaScene->saTrigger.timeEnd = time;
    // No warning here: IsTriggerAvailable compares starts only, so the end plays no part in a
    // clash.
    CheckValidDateTime(false);
    Refresh();
}

void CStandAloneWnd::OnDateEndChanged()
{
    if (bUpdating || !pCurSaScene)
        return;
    const CFlagGuard updating(bUpdating);
    pCurSaScene->saTrigger.dateEnd = pEndCalendar->selectedDate();
    CheckValidDateTime(false);
    Refresh();
}

void CStandAloneWnd::OnPageStartChanged(int year, int month)
{
    // Paging keeps the selected day, and the selection change this causes reaches
    // OnDateStartChanged.
    SelectSameDayOnPage(pStartCalendar, year, month);
}

void CStandAloneWnd::OnPageEndChanged(int year, int month)
{
    SelectSameDayOnPage(pEndCalendar, year, month);
}

void CStandAloneWnd::SetWeekDay(int day, int state)
{
    if (bUpdating || !pCurSaScene)
        return;
    // day runs from 0 (Sunday) to 6 (Saturday). Only the trigger and the page are updated here.
    pCurSaScene->saTrigger.bWeekDays[day] = state == Qt::Checked;
    Refresh();
}

void CStandAloneWnd::OnCheckSunday(int state)
{
    SetWeekDay(0, state);
}
void CStandAloneWnd::OnCheckMonday(int state)
{
    SetWeekDay(1, state);
}
void CStandAloneWnd::OnCheckTuesday(int state)
{
    SetWeekDay(2, state);
}
void CStandAloneWnd::OnCheckWednesday(int state)
{
    SetWeekDay(3, state);
}
void CStandAloneWnd::OnCheckThursday(int state)
{
    SetWeekDay(4, state);
}
void CStandAloneWnd::OnCheckFriday(int state)
{
    SetWeekDay(5, state);
}
void CStandAloneWnd::OnCheckSaturday(int state)
{
    SetWeekDay(6, state);
}

// ---------------------------------------------------------------------------------------------
// Schedule rules

bool CStandAloneWnd::IsTriggerAvailable() const
{
    // Returns false when another scene with a start, loaded to memory and holding at least one
    // step, starts on the same date at the same hour and minute. Seconds, weekdays and ends are
    // not compared. With no current scene or show there is nothing to clash with, so it returns
    // true.
    if (!pCurSaScene || !pShow)
        return true;
    const CTrigger& current = pCurSaScene->saTrigger;
    for (const CScene* scene : pShow->sceneArray)
    {
        // Scenes outside memory or without steps never clash.
        if (scene == pCurSaScene || !scene->bMemory || scene->stepArray.isEmpty())
            continue;
        const CTrigger& other = scene->saTrigger;
        if (other.bStart && other.dateStart == current.dateStart &&
            other.timeStart.hour() == current.timeStart.hour() &&
            other.timeStart.minute() == current.timeStart.minute())
            return false;
    }
    return true;
}

void CStandAloneWnd::CheckValidDateTime(bool warn)
{
    // Acts only when the current scene has a start. It then pulls an end that falls before the
    // start to just after it, warns on a clash if warn is set, and rechecks the wrap warning.
    if (!pCurSaScene || !pCurSaScene->saTrigger.bStart)
        return;
    CTrigger& trigger = pCurSaScene->saTrigger;
    const CFlagGuard updating(bUpdating);
    if (trigger.bEnd)
    {
        // An unset end date, or one before the start date, becomes the start date.
        if (!trigger.dateEnd.isValid() || trigger.dateEnd < trigger.dateStart)
        {
            trigger.dateEnd = trigger.dateStart;
            SetDate(pEndCalendar, trigger.dateEnd);
        }
        const QTime start = trigger.timeStart.isValid() ? trigger.timeStart : kMidnight;
        // An unset end counts as earlier than any start.
        if (trigger.dateEnd == trigger.dateStart && (!trigger.timeEnd.isValid() || trigger.timeEnd <= start))
        {
            // A start of 10:30 with an end of 10:00 on the same day gives an end of 10:31. A start
            // of 23:59 gives 00:00, which moves the end to the next day below.
            trigger.timeEnd = start.addSecs(60);
            pEndEdit->setTime(trigger.timeEnd);
            if (trigger.timeEnd == kMidnight)
            {
                trigger.dateEnd = trigger.dateEnd.addDays(1);
                SetDate(pEndCalendar, trigger.dateEnd);
            }
        }
    }
    // Only the start handlers pass warn as true.
    if (warn && !IsTriggerAvailable())
        Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning), CGTTranslate::GetGTWord(TxtSameTriggerTwice));
    NoteWrappedSchedule();
}

void CStandAloneWnd::NoteWrappedSchedule()
{
    const CScene* scene = pCurSaScene;
    if (!scene)
        return;
    // m_wrapTold holds the scenes already warned. A scene is warned once while its schedule wraps
    // and is dropped from the set when it stops, so wrapping again warns again.
    if (!CSaMemoryWriter::IsWrappedSchedule(scene->saTrigger))
    {
        m_wrapTold.remove(scene);
        return;
    }
    if (m_wrapTold.contains(scene))
        return;
    m_wrapTold.insert(scene);
    Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                      tr("The interfaces count the years in cycles of 16, from 2010 to 2025, then again from "
                         "2026. This schedule starts before the turn of a cycle and ends after it: the "
                         "interfaces will see its end before its start."));
}

// ---------------------------------------------------------------------------------------------
// Patching

void CStandAloneWnd::OnPatchAllButtons()
{
    // Each patch slot passes exactly one of the three flags, in the order buttons, remotes,
    // contacts.
    SetAllScenesMemory(true, false, false);
}

void CStandAloneWnd::OnPatchAllRemotes()
{
    SetAllScenesMemory(false, true, false);
}

void CStandAloneWnd::OnPatchAllContacts()
{
    SetAllScenesMemory(false, false, true);
}
