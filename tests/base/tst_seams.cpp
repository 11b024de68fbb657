/*
 * Checks each swappable service on its own. A fake clock advances time instead of waiting, and the
 * real clock returns once the fake is destroyed. A scripted prompt hands out queued replies and
 * records what was asked. A silent prompt answers when no service is installed. Path overrides
 * drop back to their defaults on Reset, and environment-variable overrides are kept only when
 * their format or range is valid.
 */
#include "base/gtclock.h"
#include "base/gtkeys.h"
#include "base/gtpaths.h"
#include "base/prompt.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scriptedprompt.h"

#include <QTemporaryDir>
#include <QtTest>

// The replaceable services every later layer relies on: clock, prompts, paths and keys.
class TestSeams : public QObject
{
    Q_OBJECT

private slots:
    void fakeClockDoesNotWait()
    {
        CFakeClock clock;
        CGTElapsed timer;
        timer.start();
        // With the fake clock alive, the sleep returns at once, yet the timer, Slept and the fake
        // date each advance by exactly 4000 ms.
        GTSleep(4000);
        QCOMPARE(timer.elapsed(), qint64(4000));
        QCOMPARE(clock.Slept(), qint64(4000));
        QCOMPARE(clock.CurrentDateTime(), QDateTime(QDate(2026, 1, 15), QTime(12, 0, 4)));
    }

    void realClockIsBackAfterTheFake()
    {
        {
            CFakeClock clock;
        }
        CGTElapsed timer;
        timer.start();
        // The fake left scope above, so this sleep is real; the bound of 4 rather than 5 allows
        // for timer rounding.
        GTSleep(5);
        QVERIFY(timer.elapsed() >= 4);
    }

    void scriptedPromptAnswersInOrderAndRecords()
    {
        CScriptedPrompt prompt;
        prompt.Answer(CPromptService::Yes);
        prompt.Answer(QString("Scene 7"));
        // Replies are used in the order queued: Yes goes to Ask, and the text goes to GetText,
        // which also sets ok.
        QCOMPARE(Prompt()->Ask("Title", "Sure?"), int(CPromptService::Yes));
        bool ok = false;
        QCOMPARE(Prompt()->GetText("Name", "Scene name", "x", &ok), QString("Scene 7"));
        QVERIFY(ok);
        // Out of script: the cautious default.
        QCOMPARE(Prompt()->Ask("Title", "Again?", CPromptService::Yes | CPromptService::No),
                 int(CPromptService::No));
        Prompt()->Progress("Loading");
        // Both Asks and the GetText are recorded, so index 1 is the GetText label.
        QCOMPARE(prompt.questions().size(), 3);
        QCOMPARE(prompt.questions()[1].text, QString("Scene name"));
        QCOMPARE(prompt.progress(), QStringList{"Loading"});
    }

    void silentPromptWithoutService()
    {
        bool ok = true;
        // With no prompt service, Ask gives Cancel from Ok|Cancel, and GetText clears ok even
        // though it started true.
        QCOMPARE(Prompt()->Ask("t", "q", CPromptService::Ok | CPromptService::Cancel),
                 int(CPromptService::Cancel));
        Prompt()->GetText("t", "l", "d", &ok);
        QVERIFY(!ok);
    }

    void pathsCanBeOverridden()
    {
        QTemporaryDir dir;
        CGTPaths::SetWorkFolder(dir.path() + "/");
        QCOMPARE(CGTPaths::ProfilesFolder(), dir.path() + "/Profiles/");
        CGTPaths::SetSettingsFile(dir.path() + "/my.ini");
        QCOMPARE(CGTPaths::SettingsFile(), dir.path() + "/my.ini");
        CGTPaths::Reset();
        QVERIFY(CGTPaths::SettingsFile().endsWith("/GTP.ini"));
    }

    void keyOverridesAreChecked()
    {
        qputenv("GT_TEST_HEX", "00112233");
        QCOMPARE(GTKeys::HexOverride("GT_TEST_HEX", QByteArray(4, 'a')), QByteArray::fromHex("00112233"));
        qputenv("GT_TEST_HEX", "0011zz33");
        // One bad hex digit rejects the whole value, so the four 'a' bytes are kept.
        QCOMPARE(GTKeys::HexOverride("GT_TEST_HEX", QByteArray(4, 'a')), QByteArray(4, 'a'));
        qputenv("GT_TEST_INT", "300");
        // 300 is outside 0 to 255, so the default 7 stands; the 0x prefix is then read as hex,
        // giving 32.
        QCOMPARE(GTKeys::IntOverride("GT_TEST_INT", 7, 0, 255), qint64(7));
        qputenv("GT_TEST_INT", "0x20");
        QCOMPARE(GTKeys::IntOverride("GT_TEST_INT", 7, 0, 255), qint64(32));
        QCOMPARE(GTKeys::AesKey().size(), 16);
    }
};

QTEST_GUILESS_MAIN(TestSeams)
#include "tst_seams.moc"
