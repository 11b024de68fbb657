// The udev rule that lets a normal user open the interfaces, and its installation by scripts/setup.
#include "interfaces/usbmanager.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace
{
QString SourceRoot()
{
    return QDir::cleanPath(qEnvironmentVariable("GT_TEST_DATA"));
}

QString RuleFile()
{
    return SourceRoot() + "/scripts/udev/60-glowtamer.rules";
}

struct SetupRun
{
    int exitCode = -1;
    QString output;
};

// Runs scripts/setup with the rules folder and udevadm pointed into dir, behind `prefix` (a
// command that drops root) when one is given.
SetupRun RunSetup(const QTemporaryDir& dir, const QStringList& prefix = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GT_UDEV_RULES_DIR", dir.filePath("rules.d"));
    env.insert("GT_UDEVADM", dir.filePath("udevadm"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = prefix;
    command << SourceRoot() + "/scripts/setup";
    process.start(command.takeFirst(), command);
    SetupRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// A stand-in for udevadm that appends its arguments to a log beside it.
void WriteFakeUdevadm(const QTemporaryDir& dir)
{
    QFile script(dir.filePath("udevadm"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/udevadm.log\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}
} // namespace

class TestUdevRule : public QObject
{
    Q_OBJECT

private slots:
    // Every line of the rule opens one product of the vendor to the plugdev group and the seat's
    // user; together they name exactly the products the interface manager enumerates.
    void ruleNamesTheDriversProducts()
    {
        const QStringList lines = QString::fromUtf8(ReadFileBytes(RuleFile())).split('\n');
        const QRegularExpression attr(R"re(ATTR\{(idVendor|idProduct)\}=="([0-9a-f]{4})")re");
        QSet<ulong> products;
        int rules = 0;
        for (const QString& line : lines)
        {
            if (line.trimmed().isEmpty() || line.startsWith('#'))
                continue;
            ++rules;
            QVERIFY2(line.contains(R"(MODE="0660")"), qPrintable(line));
            QVERIFY2(line.contains(R"(GROUP="plugdev")"), qPrintable(line));
            QVERIFY2(line.contains(R"(TAG+="uaccess")"), qPrintable(line));
            ulong vendor = 0;
            ulong product = 0;
            for (auto it = attr.globalMatch(line); it.hasNext();)
            {
                const auto match = it.next();
                (match.captured(1) == "idVendor" ? vendor : product) = match.captured(2).toULong(nullptr, 16);
            }
            QCOMPARE(vendor, CUSBManager::kVendorId);
            products.insert(product);
        }
        QCOMPARE(rules, 2);
        QCOMPARE(products, (QSet<ulong>{CUSBManager::kPidDmx, CUSBManager::kPidStandAlone}));
    }

    // As root: the rule is copied and udev reloaded once; a second run finds it in place; an older
    // rule is replaced.
    void setupAsRootInstallsOnce()
    {
        if (geteuid() != 0)
            QSKIP("needs root");
        QTemporaryDir dir;
        WriteFakeUdevadm(dir);
        SetupRun run = RunSetup(dir);
        QCOMPARE(run.exitCode, 0);
        const QString installed = dir.filePath("rules.d/60-glowtamer.rules");
        QCOMPARE(ReadFileBytes(installed), ReadFileBytes(RuleFile()));
        QCOMPARE(QFile(installed).permissions() & (QFileDevice::WriteOther | QFileDevice::ReadOther),
                 QFileDevice::ReadOther);
        const QByteArray reload =
            "control --reload-rules\ntrigger --subsystem-match=usb --attr-match=idVendor=0403\n";
        QCOMPARE(ReadFileBytes(dir.filePath("udevadm.log")), reload);

        run = RunSetup(dir);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.output.contains("udev"), qPrintable(run.output));
        QCOMPARE(ReadFileBytes(dir.filePath("udevadm.log")), reload);

        {
            QFile old(installed);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("# an older rule\n");
        }
        run = RunSetup(dir);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadFileBytes(installed), ReadFileBytes(RuleFile()));
        QCOMPARE(ReadFileBytes(dir.filePath("udevadm.log")), reload + reload);
    }

    // As a normal user nothing is written: the command to run is printed.
    void setupAsUserPrintsTheCommand()
    {
        QStringList prefix;
        if (geteuid() == 0)
        {
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty())
                QSKIP("setpriv is needed to drop root");
            prefix << setpriv << "--reuid=65534"
                   << "--regid=65534"
                   << "--clear-groups";
        }
        QTemporaryDir dir;
        WriteFakeUdevadm(dir);
        QVERIFY(QDir(dir.path()).mkdir("rules.d"));
        const SetupRun run = RunSetup(dir, prefix);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("sudo " + SourceRoot() + "/scripts/setup"), qPrintable(run.output));
        QVERIFY(QDir(dir.filePath("rules.d")).isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("udevadm.log")));
    }
};

QTEST_MAIN(TestUdevRule)
#include "tst_udevrule.moc"
