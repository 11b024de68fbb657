/*
 * Builds each shared widget from a factory lambda, shows it, waits until the window is exposed and
 * grabs it as an image. Any Qt warning fails the test except the offscreen plugin's note about
 * size hints. The other slots sample pixels at chosen points to check colours, or check a
 * selection outline and a tab count. init and cleanup wrap every test slot, so each one runs with
 * a fresh CIniFile that the global pIniFile points to. The colour test writes the theme colour
 * into that object, and the universe selector shows it.
 */
#include "files/inifile.h"
#include "widgets/colorchooser.h"
#include "widgets/gthouredit.h"
#include "widgets/gtlistitemdelegate.h"
#include "widgets/gtscrollarea.h"
#include "widgets/gttabwidget.h"
#include "widgets/gttimeedit.h"
#include "widgets/presetmodectrl.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/sliderctrl.h"
#include "widgets/slidermodectrl.h"
#include "widgets/timewidget.h"
#include "widgets/titlewnd.h"

#include <QListWidget>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

// Every shared widget paints offscreen, in each of its states, without a warning, and shows the
// colours it is meant to.
class TestWidgetPaint : public QObject
{
    Q_OBJECT

private:
    // Owns the settings object that pIniFile points to for the length of one test.
    std::unique_ptr<CIniFile> m_ini;

private slots:
    // Runs before each test slot and each data row.
    void init()
    {
        // The offscreen platform's note about fixed-size windows is no fault of ours.
        QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support propagateSizeHints).*"));
        // Made fresh each time, so a colour changed by one test does not leak into the next.
        m_ini = std::make_unique<CIniFile>();
        pIniFile = m_ini.get();
    }

    // Runs after each test slot.
    void cleanup()
    {
        // The global pointer is cleared before the object it names is destroyed, so it never
        // points to a freed object.
        pIniFile = nullptr;
        m_ini.reset();
    }

    // Each row holds a factory rather than a widget, so every row builds its own widget only when
    // that row runs.
    void everyWidgetPaints_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("make");
        using Make = std::function<QWidget*()>;
        QTest::newRow("fader") << Make([] { return new CSliderCtrl("Dim", false); });
        QTest::newRow("wide fader") << Make(
            []
            {
                // Empty title, the other flag set, and a fixed height of 200.
                auto* fader = new CSliderCtrl(QString(), true);
                fader->setFixedHeight(200);
                return fader;
            });
        QTest::newRow("title") << Make([] { return new CTitleWnd("Scenes"); });
        QTest::newRow("clock") << Make(
            []
            {
                auto* clock = new CTimeWidget;
                clock->nTime = 6000123;
                clock->resize(160, 40);
                return clock;
            });
        QTest::newRow("colour row") << Make(
            []
            {
                auto* chooser = new CColorChooser(10, 7);
                // The chooser's selection array is given three entries.
                chooser->selArray = {2, 2, 6};
                chooser->colorArray[2] = CGTColor(255, 0, 0, 0);
                return chooser;
            });
        // addRow formats the row name, so this gives "preset toggle 0" to "preset toggle 2".
        for (int state : {0, 1, 2})
            QTest::addRow("preset toggle %d", state) << Make(
                [state]
                {
                    auto* toggle = new CPresetModeCtrl;
                    toggle->nActiv = state;
                    toggle->resize(58, 22);
                    return toggle;
                });
        for (bool on : {false, true})
            QTest::addRow("fader toggle %d", int(on)) << Make(
                [on]
                {
                    auto* toggle = new CSliderModeCtrl;
                    toggle->bActiv = on;
                    toggle->resize(58, 22);
                    return toggle;
                });
        QTest::newRow("universes") << Make(
            []
            {
                auto* area = new CSelUnivScrollArea(8);
                // The current universe is set on the inner selector that the scroll area exposes.
                area->pSelUniverse->nCurUniverse = 3;
                area->resize(60, 100);
                return area;
            });
        QTest::newRow("scroll area") << Make(
            []
            {
                auto* area = new CGTScrollArea;
                area->setWidget(new CSliderCtrl("X", false));
                return area;
            });
        QTest::newRow("tabs") << Make(
            []
            {
                auto* tabs = new CGTTabWidget;
                tabs->addTab(new QWidget, "U1");
                tabs->addTab(new QWidget, "U2");
                return tabs;
            });
        QTest::newRow("list with delegate") << Make(
            []
            {
                auto* list = new QListWidget;
                // The delegate is parented to the list and goes when the list goes.
                list->setItemDelegate(new CGTListItemDelegate(list));
                list->addItems({"Par 64", "Scanner", "Laser"});
                list->setCurrentRow(1);
                return list;
            });
        QTest::newRow("hour editor") << Make([] { return new CGTHourEdit; });
        QTest::newRow("time editor") << Make([] { return new CGTTimeEdit(nullptr, false); });
    }

    void everyWidgetPaints()
    {
        QFETCH(std::function<QWidget*()>, make);
        // The unique_ptr deletes the top-level widget, with its children, at the end of the row.
        std::unique_ptr<QWidget> widget(make());
        widget->show();
        // Waits until the window system has exposed the window, so the first paint has run under
        // the warning check.
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        // grab() paints again into a pixmap; a null image means nothing could be rendered.
        const QImage image = widget->grab().toImage();
        QVERIFY(!image.isNull());
    }

    // Grabs without showing; grab() still renders the widget at the size given.
    void colours()
    {
        CTitleWnd title("Presets");
        title.resize(120, 20);
        QImage image = title.grab().toImage();
        // Top-left corner, and a point 3 px in at half the height of 20.
        QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(image.pixelColor(3, 10), QColor(219, 219, 232));

        // Set before the control is built, so it is already in place at paint time.
        pIniFile->themeColor = QColor(12, 34, 56);
        CSelUniverseCtrl universes(2);
        universes.nCurUniverse = 1;
        universes.setFixedSize(50, 60);
        image = universes.grab().toImage();
        // Near the bottom centre of the 50 x 60 control the theme colour shows.
        QCOMPARE(image.pixelColor(25, 55), QColor(12, 34, 56));
        // The same colour that marks the selected row in the list test below.
        QCOMPARE(image.pixelColor(0, 22), QColor(229, 121, 72));
        QCOMPARE(image.pixelColor(0, 5), QColor(160, 160, 160));

        CColorChooser chooser(3, 2);
        chooser.colorArray = {CGTColor(255, 0, 0), CGTColor(0, 255, 0), CGTColor(0, 0, 255)};
        image = chooser.grab().toImage();
        // Samples the chooser's own cell rectangles, so the test follows its layout rather than
        // fixed pixels.
        QCOMPARE(image.pixelColor(chooser.rectArray[0].center()), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(chooser.rectArray[1].center()), QColor(0, 255, 0));
        // The hidden third cell is not drawn.
        QVERIFY(image.pixelColor(chooser.rectArray[2].center()) != QColor(0, 0, 255));
    }

    // Samples one pixel below the top edge of each row, at its centre x: the selected row shows
    // the outline colour and the other row does not.
    void selectedItemIsOutlined()
    {
        QListWidget list;
        list.setItemDelegate(new CGTListItemDelegate(&list));
        list.addItems({"A", "B"});
        list.resize(200, 100);
        list.setCurrentRow(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QRect item = list.visualItemRect(list.item(1));
        // The viewport is grabbed because visualItemRect gives viewport coordinates.
        const QImage image = list.viewport()->grab().toImage();
        QCOMPARE(image.pixelColor(item.center().x(), item.top() + 1), QColor(229, 121, 72));
        const QRect other = list.visualItemRect(list.item(0));
        QVERIFY(image.pixelColor(other.center().x(), other.top() + 1) != QColor(229, 121, 72));
    }

    void tabBarIsReachable()
    {
        CGTTabWidget tabs;
        tabs.addTab(new QWidget, "A");
        tabs.addTab(new QWidget, "B");
        // Both added tabs show up on the tab bar.
        QCOMPARE(tabs.tabBar()->count(), 2);
    }
};

// Creates the application object and runs every private slot in turn.
QTEST_MAIN(TestWidgetPaint)
#include "tst_widgetpaint.moc"
