#include "files/inifile.h"
#include "interfaces/standalone/satimeline.h"
#include "interfaces/standalone/standalonewnd.h"
#include "interfaces/standalone/timelinectrl.h"
#include "interfaces/standalone/timescalectrl.h"
#include "model/dmxbuffer.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"

#include <QSplitter>
#include <QtTest>

#include <memory>

namespace
{
// Counts the paints a widget receives.
class CPaintCounter : public QObject
{
public:
    int nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};

// The demo show of the calendar: one fixture and two memory scenes that play for ever, a day wash
// from the 5th of the clock's month at 9:00 until the night show takes over on the 12th at 20:00.
void AddDemoScenes(CTestShow& t)
{
    CFixture* fixture = t.Patch(t.Own(MakeTestProfile("R G B")), 0);
    t.show.selFixtArray = {fixture};
    const QDate today = CGTClock::Current()->CurrentDateTime().date();
    const struct
    {
        const char* name;
        int day;
        QTime time;
        uchar levels[3];
    } scenes[] = {{"Day wash", 5, QTime(9, 0), {255, 200, 120}},
                  {"Night show", 12, QTime(20, 0), {20, 0, 200}}};
    for (const auto& s : scenes)
    {
        CScene* scene = t.show.AddScene(int(t.show.sceneArray.size()), s.name);
        for (int c = 0; c < 3; ++c)
            GTDmxWrite(t.show.workDmxArray, t.show.nNbUniverses, 0, c, s.levels[c]);
        scene->AddStep(0, nullptr);
        scene->stepArray[0]->nWait = 5000;
        scene->UpdateLen();
        scene->nLoops = 0;
        scene->bMemory = true;
        scene->saTrigger.bStart = true;
        scene->saTrigger.dateStart = QDate(today.year(), today.month(), s.day);
        scene->saTrigger.timeStart = s.time;
    }
}
} // namespace

// The calendar on the stand-alone page: across the bottom, drawn again after a trigger edit, and
// showing the memory scenes' schedules.
class TestSaCalendarPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CUsbFixture> m_usb;
    std::unique_ptr<CTestShow> m_show;
    std::unique_ptr<CIniFile> m_ini;
    std::unique_ptr<CFakePanelHost> m_host;
    std::unique_ptr<CScriptedPrompt> m_prompt;
    CIniFile* m_previousIni = nullptr;

    std::unique_ptr<CStandAloneWnd> ShownPage()
    {
        auto page = std::make_unique<CStandAloneWnd>(&m_usb->manager);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1500, 950);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

private slots:
    void init()
    {
        m_usb = std::make_unique<CUsbFixture>();
        // The demo show kept for the screenshot is dated in the month it is made.
        if (!qEnvironmentVariableIsEmpty("GT_DEMO_SHOW"))
            m_usb->clock.SetDateTime(QDateTime::currentDateTime());
        m_show = std::make_unique<CTestShow>(2);
        m_ini = std::make_unique<CIniFile>();
        m_previousIni = pIniFile;
        pIniFile = m_ini.get();
        m_host = std::make_unique<CFakePanelHost>();
        m_prompt = std::make_unique<CScriptedPrompt>();
    }

    void cleanup()
    {
        m_prompt.reset();
        m_host.reset();
        pIniFile = m_previousIni;
        m_ini.reset();
        m_show.reset();
        m_usb.reset();
    }

    void calendarAcrossTheBottom()
    {
        const std::unique_ptr<CStandAloneWnd> page = ShownPage();
        CSaTimeLine* strip = page->pSaTimeLine;
        QVERIFY(strip);
        QCOMPARE(strip->x(), 4);
        QCOMPARE(strip->width(), page->width() - 8);
        QCOMPARE(strip->geometry().bottom(), page->height() - 5);
        QVERIFY(strip->y() > page->pSplitter->geometry().bottom());
        QVERIFY(strip->pTimeScale->HasSteps());
    }

    void refreshDrawsTheCalendarAgain()
    {
        const std::unique_ptr<CStandAloneWnd> page = ShownPage();
        // Counted from here: filling the page's start-scene choice may mark the show already.
        const int modified = m_host->Count("SetModified");
        CPaintCounter counter;
        page->pSaTimeLine->pTimeLine->installEventFilter(&counter);
        page->Refresh();
        QTRY_VERIFY(counter.nPaints > 0);
        QCOMPARE(m_host->Count("SetModified"), modified + 1);

        // A one-universe interface has no clock: nothing to draw again.
        page->bSa1Device = true;
        QCoreApplication::processEvents();
        counter.nPaints = 0;
        page->Refresh();
        QCoreApplication::processEvents();
        QCOMPARE(counter.nPaints, 0);
        QCOMPARE(m_host->Count("SetModified"), modified + 2);
    }

    void demoShowOneSceneEndsWhereTheOtherStarts()
    {
        // Set GT_DEMO_SHOW to keep the demo show (it is what the screenshot shows).
        AddDemoScenes(*m_show);
        const QString demo = qEnvironmentVariable("GT_DEMO_SHOW");
        if (!demo.isEmpty())
            QVERIFY(m_show->show.Save(demo));
        const std::unique_ptr<CStandAloneWnd> page = ShownPage();
        page->pSaTimeLine->OnZoomIn();
        CTimeScaleCtrl* scale = page->pSaTimeLine->pTimeScale;
        QCOMPARE(scale->nTimeMode, eTimeWeeks);
        const std::vector<CSceneTriggerData> entries = page->pSaTimeLine->pTimeLine->GetEntries();
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].pScene->strName, QString("Day wash"));
        QCOMPARE(entries[0].rectScene.left(), scale->GetTimeAbscisse(4 * 86400 + 9 * 3600));
        QCOMPARE(entries[1].rectScene.left(), scale->GetTimeAbscisse(11 * 86400 + 20 * 3600));
        QCOMPARE(entries[0].rectScene.right(), entries[1].rectScene.left() - 1);
        QVERIFY(entries[1].rectScene.right() >= page->pSaTimeLine->pTimeLine->width());
        // Both wide enough for their names.
        QVERIFY(entries[0].rectScene.width() > 30);
    }
};

QTEST_MAIN(TestSaCalendarPage)
#include "tst_sacalendarpage.moc"
