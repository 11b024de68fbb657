#include "profiles/dmxlevelsdlg.h"
#include "scenes/colorwnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/speedwnd.h"
#include "tests/scenes/livefixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/showwatch.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gtslider.h"
#include "widgets/sliderctrl.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// The live board under a real window manager on X11 (scripts/test runs these on an Xvfb display
// with openbox): where its frame lands, a minimize, and the levels window kept over it. What the
// window manager did is read from the X server itself, not from Qt's idea of the windows.
namespace
{
// The window manager answers at its own pace; on a loaded machine, under a sanitizer, slowly.
constexpr int kWait = 30000;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* c = Connection();
    const auto reply =
        Owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The first 32-bit value of a window's property, or -1 without it.
qint64 Property(xcb_window_t window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* c = Connection();
    const auto reply =
        Owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(name), type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

bool HasWindowManager()
{
    return Property(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) > 0;
}

// The top-level window on the root that holds a widget's window: the window manager's frame, or
// the window itself when nothing framed it.
xcb_window_t FrameWindow(const QWidget* widget)
{
    xcb_connection_t* c = Connection();
    xcb_window_t window = xcb_window_t(widget->winId());
    for (;;)
    {
        const auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

// A top-level window's place on the screen, border included (what xwininfo -frame says).
QRect OnScreen(xcb_window_t window)
{
    xcb_connection_t* c = Connection();
    const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto at = Owned(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(), 0, 0), nullptr));
    if (!geometry || !at)
        return QRect();
    const int border = geometry->border_width;
    return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

QRect Frame(const QWidget* widget)
{
    return OnScreen(FrameWindow(widget));
}

QRect Client(const QWidget* widget)
{
    return OnScreen(xcb_window_t(widget->winId()));
}

// The ICCCM state the window manager gives a window it manages.
enum eWmState
{
    eWithdrawn = 0, // also a window it has not managed yet
    eNormal = 1,
    eIconic = 3
};

int WmState(const QWidget* widget)
{
    const qint64 state = Property(xcb_window_t(widget->winId()), "WM_STATE", Atom("WM_STATE"));
    return state < 0 ? eWithdrawn : int(state);
}

// Whether the window manager stacks a window's frame over another's.
bool Above(const QWidget* upper, const QWidget* lower)
{
    xcb_connection_t* c = Connection();
    const auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, Root()), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_window_t up = FrameWindow(upper), down = FrameWindow(lower);
    int upAt = -1, downAt = -1; // bottom to top
    for (int i = 0; i < count; ++i)
    {
        if (children[i] == up)
            upAt = i;
        if (children[i] == down)
            downAt = i;
    }
    return upAt > downAt && downAt >= 0;
}

QString Describe(const QRect& r)
{
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What a task bar does for a click on a window's entry: asks the window manager to activate it,
// which restores it when minimized.
void ActivateFromTaskBar(const QWidget* window)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = Atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // from a pager or task bar
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_connection_t* c = Connection();
    xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, kWait);
}
} // namespace

class TestLiveWm : public QObject
{
    Q_OBJECT

    // The board shown in its mode, the frame the window manager gave it within the available area:
    // windowed with its title bar, or full screen without a frame.
    static bool Placed(CLiveWnd* board, const QRect& area)
    {
        const QRect screen = board->screen()->availableGeometry();
        QString last;
        const auto placed = [&]
        {
            const QRect frame = Frame(board), client = Client(board);
            last = QString("frame %1, client %2, area %3")
                       .arg(Describe(frame), Describe(client), Describe(area));
            if (WmState(board) != eNormal)
                return false;
            // Full screen over the area; the window manager may take its own available area for
            // a maximized window's (a test's shorter one aside, the same).
            if (board->bMaximized)
                return frame == client && frame.contains(area) && screen.contains(frame);
            return frame.top() < client.top() && area.contains(frame);
        };
        if (QTest::qWaitFor(placed, kWait))
            return true;
        qWarning("%s", qPrintable(last));
        return false;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display (DISPLAY unset or not reachable): scripts/test runs these tests on an "
                  "Xvfb display with openbox, when scripts/setup could install them");
        if (!HasWindowManager())
            QSKIP("No window manager runs on this X display: scripts/test runs these tests under "
                  "openbox");
    }

    void framedBoardStaysOnTheScreen_data()
    {
        QTest::addColumn<bool>("shortArea");
        QTest::newRow("the screen") << false;
        QTest::newRow("an area shorter than the board") << true;
    }

    // Opened four times, switched each time to the other mode: the board's frame, title bar and
    // all, lies within the available area at every opening and after every switch; windowed, its
    // faders keep their travel where the screen is high enough for them.
    void framedBoardStaysOnTheScreen()
    {
        QFETCH(bool, shortArea);
        CLiveFixture fx;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        fx.host.availableGeometry =
            shortArea ? QRect(screen.left(), screen.top() + 100, screen.width(), 480) : screen;
        const QRect area = fx.host.availableGeometry;
        fx.test.Patch(fx.test.Own(MakeTestProfile("R G B W")), 1);
        fx.Add("S0");
        fx.Add("P0", true);
        for (int opening = 0; opening < 4; ++opening)
        {
            CLiveWnd* board = fx.Open();
            QCOMPARE(board->bMaximized, opening % 2 == 0);
            QVERIFY2(Placed(board, area), qPrintable(QString("opening %1").arg(opening)));
            QTest::mouseClick(board->pMaximizeButton, Qt::LeftButton);
            QCOMPARE(board->bMaximized, opening % 2 != 0);
            QVERIFY2(Placed(board, area), qPrintable(QString("opening %1, switched").arg(opening)));
            if (!board->bMaximized && !shortArea)
                for (CLiveFaderWnd* pane : {static_cast<CLiveFaderWnd*>(board->pDimmerWnd),
                                            static_cast<CLiveFaderWnd*>(board->pSpeedWnd)})
                    QTRY_VERIFY_WITH_TIMEOUT(pane->pSliderCtrl->pSlider->height() - 16 >= 150, kWait);
            QTest::mouseClick(board->pExitButton, Qt::LeftButton);
            QVERIFY(!board->isVisible());
            fx.Tick();
        }
    }

    void minimizeLastsOneShowing_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("full screen, by its own button") << true;
        QTest::newRow("windowed, by the window manager") << false;
    }

    // Minimized, restored, left and opened again: the board shows in its mode, not iconic, active
    // and with its keys. X11 keeps a minimize in the window's hints, whatever restored it since.
    void minimizeLastsOneShowing()
    {
        QFETCH(bool, maximized);
        CLiveFixture fx;
        fx.host.availableGeometry = QGuiApplication::primaryScreen()->availableGeometry();
        fx.Add("S0")->SetShortCut("1");
        CLiveWnd* board = fx.Open();
        if (!maximized)
            QTest::mouseClick(board->pMaximizeButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(WmState(board), int(eNormal), kWait);
        QVERIFY(Activate(board));
        // Windowed, the title bar's button: the window manager is asked as a task bar asks it.
        if (maximized)
            QTest::mouseClick(board->pMinimizeButton, Qt::LeftButton);
        else
            board->showMinimized();
        QTRY_COMPARE_WITH_TIMEOUT(WmState(board), int(eIconic), kWait);
        ActivateFromTaskBar(board);
        QTRY_COMPARE_WITH_TIMEOUT(WmState(board), int(eNormal), kWait);
        QVERIFY(Activate(board));
        PressKey(Qt::Key_Escape);
        QVERIFY(!board->isVisible());
        fx.Tick();

        fx.Open();
        QTRY_VERIFY_WITH_TIMEOUT(WmState(board) != eWithdrawn, kWait);
        QCOMPARE(WmState(board), int(eNormal));
        QVERIFY(QTest::qWaitForWindowExposed(board, kWait));
        QVERIFY(!board->isMinimized());
        QCOMPARE(board->bMaximized, maximized);
        QVERIFY(Placed(board, fx.host.availableGeometry));
        QVERIFY(QTest::qWaitForWindowActive(board, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), board, kWait);
        PressKey(Qt::Key_1);
        QCOMPARE(fx.scenes()->playArray, QList<int>{0});
    }

    // The levels window moves onto the board at its opening and back at its closing, and stays
    // over the board in both window modes while the board keeps the keys.
    void levelsWindowMovesOntoTheBoardAndBack()
    {
        CLiveFixture fx;
        fx.host.availableGeometry = QGuiApplication::primaryScreen()->availableGeometry();
        auto* levels = new CDMXLevelsDlg;
        levels->setGeometry(40, 50, 460, 310);
        levels->show();
        QVERIFY(QTest::qWaitForWindowExposed(levels, kWait));
        QPointer<CDMXLevelsDlg> first = levels;
        fx.host.pDmxLevelsDlg = levels;
        fx.host.bDmxLevelsShown = true;
        CLiveWnd* board = fx.Open();
        QVERIFY(!first); // replaced, never used again
        QPointer<CDMXLevelsDlg> onBoard = fx.host.pDmxLevelsDlg;
        QVERIFY(onBoard && onBoard->parentWidget() == board);
        QCOMPARE(onBoard->geometry(), QRect(40, 50, 460, 310));
        QVERIFY(fx.host.bDmxLevelsShown && onBoard->isVisible());
        const auto inFront = [&]
        {
            // The board is the active window with the keys, the levels window shown over it.
            QVERIFY(QTest::qWaitForWindowExposed(onBoard, kWait));
            QTRY_VERIFY_WITH_TIMEOUT(Above(onBoard, board), kWait);
            QVERIFY(QTest::qWaitForWindowActive(board, kWait));
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), board, kWait);
        };
        inFront();
        if (QTest::currentTestFailed())
            return;

        // A change of window mode makes the board's window anew: the levels window shows again
        // after it, to stay in front, and the board keeps the keys.
        for (int i = 0; i < 2; ++i)
        {
            int levelsShown = 0;
            bool boardShownFirst = false;
            const CShowWatch watchLevels(onBoard,
                                         [&]
                                         {
                                             ++levelsShown;
                                             boardShownFirst = board->isVisible();
                                         });
            QTest::mouseClick(board->pMaximizeButton, Qt::LeftButton);
            QCOMPARE(board->bMaximized, i == 1);
            QCOMPARE(levelsShown, 1);
            QVERIFY(boardShownFirst);
            QVERIFY(onBoard->isVisible() && onBoard->parentWidget() == board);
            inFront();
            if (QTest::currentTestFailed())
                return;
        }

        QTest::mouseClick(board->pExitButton, Qt::LeftButton);
        QVERIFY(!onBoard);
        QVERIFY(fx.host.pDmxLevelsDlg && fx.host.pDmxLevelsDlg->parentWidget() != board);
        QVERIFY(fx.host.bDmxLevelsShown);
        QVERIFY(QTest::qWaitForWindowExposed(fx.host.pDmxLevelsDlg, kWait));
        delete fx.host.pDmxLevelsDlg.data();
    }
};

QTEST_MAIN(TestLiveWm)
#include "tst_livewm.moc"
