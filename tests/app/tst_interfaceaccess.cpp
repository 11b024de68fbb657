// An interface on the bus that this user may not open is reported with the way to open it, at
// start-up and on the Device page, never as "no interface".
#include "app/devicepage.h"
#include "files/gttranslate.h"
#include "tests/support/mainwindowfixture.h"

#include <QLabel>
#include <QTimer>

#include <memory>

class TestInterfaceAccess : public QObject
{
    Q_OBJECT

private slots:
    void accessDeniedNamesTheRule()
    {
        CMainWindowFixture fx;
        CVirtualInterface::Config config;
        config.bAccessDenied = true;
        FtVirtualBackEnd().Add(config);
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(window->usbManager.listDevices.isEmpty());

        const QList<CScriptedPrompt::Asked> asked = fx.prompt.questions();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, CGTTranslate::GetGTWord(70));
        for (const char* part : {"scripts/udev/60-glowtamer.rules", "sudo scripts/setup",
                                 "Interfaces for a normal user", "1 Glow Tamer interface"})
            QVERIFY2(asked[0].text.contains(QLatin1String(part)), qPrintable(asked[0].text));

        CDevicePage page(&window->usbManager);
        QVERIFY(page.pNoDeviceLabel);
        QCOMPARE(page.pNoDeviceLabel->text(), asked[0].text);
        QVERIFY(!page.pNoDeviceLabel->text().contains(CGTTranslate::GetGTWord(184)));
    }

    // Without such an interface nothing is asked and the page says there is none.
    void noInterfaceStaysNoInterface()
    {
        CMainWindowFixture fx;
        std::unique_ptr<GTProject> window = CMainWindowFixture::OpenWindow();
        QVERIFY(fx.prompt.questions().isEmpty());
        CDevicePage page(&window->usbManager);
        QVERIFY(page.pNoDeviceLabel);
        QVERIFY(page.pNoDeviceLabel->text().contains(CGTTranslate::GetGTWord(184)));
    }
};

QTEST_MAIN(TestInterfaceAccess)
#include "tst_interfaceaccess.moc"
