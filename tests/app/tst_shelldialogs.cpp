/*
 * Checks the shell's smaller windows, with each slot building its widget on the stack and reading
 * its public fields: the splash screen's layout, mask and messages, the About box's labels and
 * device list, the shortcuts table read from a temporary settings object, and the split bar's
 * arrow and press signal. The translation table is loaded once in initTestCase, before any slot
 * builds a widget, so that titles and texts compare as English strings.
 */
#include "app/aboutdlg.h"
#include "app/gtsplashscreen.h"
#include "app/gtsplitbar.h"
#include "app/shortcutsdlg.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/gtdevice.h"
#include "widgets/widgetprompt.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// The splash screen, the About box, the shortcuts list and the split bar of the main window.
class TestShellDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points the translator at the resources built into the test, then selects language 0,
        // whose words the expected titles below are written in.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    void splashGeometry()
    {
        const QPixmap picture(":/GTProject/Images/OEM/SplashBravelune.png");
        QCOMPARE(picture.size(), QSize(280, 330));
        CGTSplashScreen splash(picture, Qt::AlignRight, Qt::black, QRect(), QRect());
        QCOMPARE(splash.size(), QSize(280, 330));
        // With an empty rectangle given, the message area is the picture inset by 5 pixels on each
        // side: from 5 to 280 - 1 - 5 = 274 across and from 5 to 330 - 1 - 5 = 324 down.
        QCOMPARE(splash.rectMessage, QRect(QPoint(5, 5), QPoint(274, 324)));
        QCOMPARE(splash.rectVersion, QRect(QPoint(190, 235), QPoint(269, 274)));
        QCOMPARE(splash.strVersion, QString("Glow Tamer\nVersion 1.2.6"));
        QCOMPARE(splash.nAlign, int(Qt::AlignRight));
        // The rounded corners of the picture are cut out of the window.
        QVERIFY(!splash.mask().isEmpty());
        // The top-left pixel lies in a cut-out corner, while the centre (140, 165), half of 280 by
        // 330, stays inside the window.
        QVERIFY(!splash.mask().contains(QPoint(0, 0)));
        QVERIFY(splash.mask().contains(QPoint(140, 165)));

        // Rectangles given are kept.
        CGTSplashScreen placed(picture, Qt::AlignLeft, Qt::white, QRect(10, 10, 50, 20), QRect(0, 0, 30, 30));
        QCOMPARE(placed.rectMessage, QRect(10, 10, 50, 20));
        QCOMPARE(placed.rectVersion, QRect(0, 0, 30, 30));
    }

    void splashMessageAndProgress()
    {
        CWidgetPrompt prompt;
        // The splash must be built after the prompt is installed so that it can take the prompt's
        // progress messages.
        CPromptService::Install(&prompt);
        {
            CGTSplashScreen splash(QPixmap(280, 330), Qt::AlignRight, Qt::black, QRect(), QRect());
            splash.ShowMessage("Loading...");
            splash.ShowMessage("Opening Device(s)...");
            // Each message replaces the one before; only the last is kept.
            QCOMPARE(splash.strMessage, QString("Opening Device(s)..."));
            // While it is shown, progress messages of the prompt service land on it.
            Prompt()->Progress("Saving project 'a.vk2'...");
            QCOMPARE(splash.strMessage, QString("Saving project 'a.vk2'..."));
        }
        // Gone with the splash: no handler left pointing at it.
        Prompt()->Progress("after");
        // Uninstalls the prompt before it goes out of scope, so no later slot reaches it.
        CPromptService::Install(nullptr);
    }

    void aboutBox()
    {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QString("About Glow Tamer"));
        QVERIFY(about.windowFlags() & Qt::Tool);
        bool titleFound = false;
        for (const QLabel* label : about.findChildren<QLabel*>())
            if (label->text() == "<b>Glow Tamer</b><br>Version 1.2.6")
                titleFound = true;
        QVERIFY(titleFound);
        // With no device open the label still keeps its blank lines around the text.
        QCOMPARE(about.findChild<QLabel*>("deviceLabel")->text(), QString("\n\nNO CONNECTED DEVICE\n\n"));
        QCOMPARE(about.pNoticeLabel->font().pointSize(), 8);
    }

    void aboutDeviceText()
    {
        CGTDevice open1, closed, notResponding, open4;
        open1.strDisplayName = "Glow Tamer 1024";
        // An error count of -1 is what this test uses to mark an interface as closed.
        closed.nErrorCount = -1;
        notResponding.nErrorCount = -1;
        notResponding.bNotResponding = true;
        open4.strDisplayName = "Glow Tamer Stand Alone";
        // A closed interface gets no line but keeps its number.
        QCOMPARE(CAboutDlg::DeviceText({&open1, &closed}),
                 QString("\n\n- Device #1 : Glow Tamer 1024\n\n\n"));
        // Numbers are positions in the list starting at 1, so the closed second interface leaves a
        // gap between #1 and #3.
        QCOMPARE(CAboutDlg::DeviceText({&open1, &closed, &notResponding, &open4}),
                 QString("\n\n- Device #1 : Glow Tamer 1024\n- Device #3 : Not responding\n"
                         "- Device #4 : Glow Tamer Stand Alone\n\n\n"));
    }

    void shortcutsList()
    {
        CIniFile settings;
        settings.liveShortCuts[0].strName = "B";
        settings.liveShortCuts[5].strName = "F12";
        CIniFile* previous = pIniFile;
        // The dialog reads the shortcuts only while it is built, so the global settings pointer is
        // swapped for that span and restored at once, before any check can fail.
        pIniFile = &settings;
        CShortCutsDlg dialog;
        pIniFile = previous;

        QCOMPARE(dialog.size(), QSize(700, 400));
        QCOMPARE(dialog.windowTitle(), QString("Shortcuts"));
        QTableWidget* table = dialog.pTable;
        QCOMPARE(table->rowCount(), 32);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Shortcut"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Action"));

        const QList<int> titles = {0, 7, 13, 24};
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 2; ++column)
            {
                const QTableWidgetItem* item = table->item(row, column);
                QVERIFY(item);
                QCOMPARE(item->flags(), Qt::ItemIsEnabled);
                // Only the title rows 0, 7, 13 and 24 have a solid background; every other cell
                // must have none.
                QCOMPARE(item->background().style() == Qt::SolidPattern, titles.contains(row));
                if (titles.contains(row))
                    QCOMPARE(item->background().color(), QColor(210, 218, 238));
            }
        const QList<QStringList> expected = {
            {"General", ""},
            {"CTRL + N", "New"},
            {"F1-F12", "Select a group of fixtures"},
            {"Delete", "Remove the current step(s)"},
            {"Presets", "Use arrows (+/-1), +/- (+/-5) or PageUp/PageDown (+/-10) to change the value"},
            {"0", "Select zoom slider"},
            {"9", "Select Focus slider"},
            {"CTRL + Exit", "'CTRL + Exit' to force to quit"},
            {"B", "Blackout"},
            {"", "Full white"},
            {"F12", "Live speed"},
        };
        // Each row here pairs by index with the entry of the same position in the list above.
        const QList<int> rows = {0, 1, 6, 12, 13, 14, 23, 25, 26, 27, 31};
        for (int i = 0; i < rows.size(); ++i)
        {
            QCOMPARE(table->item(rows[i], 0)->text(), expected[i][0]);
            QCOMPARE(table->item(rows[i], 1)->text(), expected[i][1]);
        }
    }

    void splitBar()
    {
        CGTSplitBar bar;
        bar.resize(11, 101);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.width(), 11);
        // The arrow spans the full 11-pixel width and a band of 12 pixels near the middle of the
        // 101-pixel height.
        QCOMPARE(bar.rectArrow, QRect(QPoint(0, 45), QPoint(10, 56)));
        QSignalSpy pressed(&bar, &CGTSplitBar::gtSplitPressed);
        // The click at y = 5 lies above the arrow and still emits the signal, and each press flips
        // the arrow's direction.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pressed.count(), 1);
        QVERIFY(bar.bArrowRight);
        QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(5, 90));
        QCOMPARE(pressed.count(), 2);
        QVERIFY(!bar.bArrowRight);
    }
};

QTEST_MAIN(TestShellDialogs)
#include "tst_shelldialogs.moc"
