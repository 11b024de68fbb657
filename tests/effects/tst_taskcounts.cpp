// How the scheduler's counts of a process's threads tell a decoder that starts from one that is
// stuck: what a look tells against the one before it, each sign of progress on its own, and a look
// at this process read from procfs.
#include "effects/videoprotocol/taskcounts.h"

#include <QTest>

#include <atomic>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <unistd.h>

using TaskCounts::CCounts;
using TaskCounts::CSnapshot;

Q_DECLARE_METATYPE(TaskCounts::CSnapshot)

namespace
{
constexpr int64_t Ms = 1000000;

// A task's counts by the scheduler's ns, and by the clock's ticks.
CCounts Ns(int64_t runNs, int64_t waitNs, bool runnable = false)
{
    return CCounts{runNs, waitNs, runnable, true};
}
CCounts Ticks(int64_t runNs, bool runnable = false)
{
    return CCounts{runNs, 0, runnable, false};
}

CSnapshot Look(std::map<int64_t, CCounts> tasks, int64_t ticksCpuNs = 0)
{
    CSnapshot look;
    look.tasks = std::move(tasks);
    look.nTicksCpuNs = ticksCpuNs;
    return look;
}

int64_t ThreadCpuNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

class TestTaskCounts : public QObject
{
    Q_OBJECT

private slots:
    // Any one sign alone is progress; a look that shows none (a thread gone, a thread runnable
    // only at the last look) is not. Two threads, so that the one that moves is not the first.
    void progressSignBySign_data()
    {
        QTest::addColumn<CSnapshot>("last");
        QTest::addColumn<CSnapshot>("now");
        QTest::addColumn<bool>("progressed");
        const CSnapshot last = Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms)}});
        QTest::newRow("nothing moved") << last << last << false;
        QTest::newRow("time on a processor grew")
            << last << Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms + 1, 1 * Ms)}}) << true;
        QTest::newRow("waiting for a processor grew")
            << last << Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms + 1)}}) << true;
        QTest::newRow("runnable now")
            << last << Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms, true)}}) << true;
        QTest::newRow("runnable at the last look only")
            << Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms, true)}}) << last << false;
        QTest::newRow("a thread made")
            << last << Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms)}, {103, Ns(0, 0)}}) << true;
        QTest::newRow("a thread gone") << last << Look({{101, Ns(40 * Ms, 5 * Ms)}}) << false;
        QTest::newRow("a thread that ran and ended")
            << last << Look({{101, Ns(40 * Ms, 5 * Ms)}}, 10 * Ms) << true;
        const CSnapshot lastTicks = Look({{101, Ticks(40 * Ms)}, {102, Ticks(10 * Ms)}}, 50 * Ms);
        QTest::newRow("by ticks, nothing moved") << lastTicks << lastTicks << false;
        QTest::newRow("by ticks, a tick more")
            << lastTicks << Look({{101, Ticks(40 * Ms)}, {102, Ticks(20 * Ms)}}, 60 * Ms) << true;
    }

    void progressSignBySign()
    {
        QFETCH(CSnapshot, last);
        QFETCH(CSnapshot, now);
        QFETCH(bool, progressed);
        QCOMPARE(TaskCounts::Compare(last, now).bProgressed, progressed);
    }

    // The processor time used: its threads' together, or the process's by ticks where that holds
    // more (the time of threads that ended).
    void processorTimeUsed_data()
    {
        QTest::addColumn<int64_t>("ticksCpuNs");
        QTest::addColumn<int64_t>("cpuNs");
        QTest::newRow("its threads'") << 30 * Ms << 47 * Ms;
        QTest::newRow("with threads that ended") << 80 * Ms << 80 * Ms;
        QTest::newRow("no ticks to be had") << int64_t(-1) << 47 * Ms;
    }

    void processorTimeUsed()
    {
        QFETCH(int64_t, ticksCpuNs);
        QFETCH(int64_t, cpuNs);
        const CSnapshot now = Look({{101, Ns(40 * Ms, 5 * Ms)}, {102, Ns(7 * Ms, 1 * Ms)}}, ticksCpuNs);
        QCOMPARE(TaskCounts::Compare(now, now).nCpuNs, cpuNs);
    }

    // This process, with a thread whose name holds a parenthesis and a state (all that precedes
    // the fields in procfs): while it spins it is seen running, and once it ended its time still
    // counts in the process's.
    void aLookAtThisProcess()
    {
        const CSnapshot before = TaskCounts::Snapshot(0);
        QVERIFY(before.tasks.count(::gettid()) == 1);
        QVERIFY(before.nTicksCpuNs >= 0);
        std::atomic<pid_t> tid{0};
        std::atomic<bool> stop{false};
        std::atomic<int64_t> spentNs{0};
        std::thread spinner(
            [&]
            {
                ::pthread_setname_np(::pthread_self(), "x) S 1 2 (y");
                const int64_t start = ThreadCpuNs();
                tid = ::gettid();
                while (!stop || ThreadCpuNs() - start < 200 * Ms)
                {
                }
                spentNs = ThreadCpuNs() - start;
            });
        QTRY_VERIFY(tid != 0);
        const CSnapshot spinning = TaskCounts::Snapshot(0);
        stop = true;
        spinner.join();
        QVERIFY(spinning.tasks.count(tid) == 1);
        QVERIFY(spinning.tasks.at(tid).bRunnable);
        const CSnapshot after = TaskCounts::Snapshot(0);
        QVERIFY(after.tasks.count(tid) == 0);
        // The ticks lose less than one each of the user and the system time.
        const int64_t grown =
            TaskCounts::Compare(after, after).nCpuNs - TaskCounts::Compare(before, before).nCpuNs;
        QVERIFY2(grown >= spentNs - 20 * Ms,
                 qPrintable(QStringLiteral("%1 ns more, %2 ns spent").arg(grown).arg(spentNs.load())));
    }
};

QTEST_GUILESS_MAIN(TestTaskCounts)
#include "tst_taskcounts.moc"
