#include "scenes/livewnd.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "model/flagguard.h"
#include "model/show.h"
#include "profiles/dmxlevelsdlg.h"
#include "scenes/colorwnd.h"
#include "scenes/dimmerwnd.h"
#include "scenes/livebuttonswnd.h"
#include "scenes/livetoolbarwnd.h"
#include "scenes/speedwnd.h"
#include "widgets/colorpicker.h"
#include "widgets/gtslider.h"
#include "widgets/panelhost.h"
#include "widgets/sliderctrl.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QChildEvent>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

namespace
{
QIcon WindowIcon(const char* path)
{
    return QIcon(QLatin1String(path));
}

QScrollArea* ButtonsArea(CLiveButtonsWnd* pane)
{
    auto* area = new QScrollArea;
    area->setWidget(pane);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignCenter);
    return area;
}
} // namespace

CLiveWnd::CLiveWnd(QWidget* parent) : QDialog(parent)
{
    pScenesWnd = new CLiveButtonsWnd(false, this);
    pScenesArea = ButtonsArea(pScenesWnd);
    pProgramsWnd = new CLiveButtonsWnd(true, this);
    pProgramsArea = ButtonsArea(pProgramsWnd);

    pColorWnd = new CColorWnd;
    pToolBarWnd = new CLiveToolBarWnd;
    pDimmerWnd = new CDimmerWnd;
    pSpeedWnd = new CSpeedWnd;

    const auto button = [this](const QIcon& icon, const QString& text, void (CLiveWnd::*slot)())
    {
        auto* b = new QPushButton(icon, text);
        connect(b, &QPushButton::pressed, this, slot);
        return b;
    };
    pMinimizeButton = button(WindowIcon(GTPictures::Minimize), QString(), &CLiveWnd::OnMinimize);
    pMaximizeButton = button(WindowIcon(GTPictures::Restore), QString(), &CLiveWnd::OnMaximize);
    pExitButton = button(QIcon(), CGTTranslate::GetGTWord(TxtExitLiveBoard), &CLiveWnd::OnQuit);
    pCloseButton = button(QIcon(), CGTTranslate::GetGTWord(TxtClose), &CLiveWnd::OnClose);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(pScenesArea);
    splitter->addWidget(pProgramsArea);
    auto* faders = new QHBoxLayout;
    faders->addWidget(pDimmerWnd);
    faders->addWidget(pSpeedWnd);
    auto* masters = new QVBoxLayout;
    masters->addWidget(pColorWnd, 0);
    masters->addWidget(pToolBarWnd, 0);
    masters->addLayout(faders, 1);
    auto* main = new QHBoxLayout;
    main->addWidget(splitter, 1);
    main->addLayout(masters, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(pMinimizeButton);
    bottom->addWidget(pMaximizeButton);
    bottom->addWidget(pExitButton);
    bottom->addWidget(pCloseButton);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    // The board's size is its own: full screen, or the windowed size it works out from the screen
    // and what its panes need (WindowedGeometry).
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->addLayout(main);
    outer->addLayout(bottom);
    setWindowTitle(QStringLiteral("Live Board"));
    KeepKeysForTheBoard(this);
}

namespace
{
// A number box, or the text field inside one.
bool IsNumberBox(const QObject* object)
{
    return qobject_cast<const QAbstractSpinBox*>(object) ||
           (object && qobject_cast<const QAbstractSpinBox*>(object->parent()));
}
} // namespace

void CLiveWnd::KeepKeysForTheBoard(QWidget* root)
{
    // The keys are the board's shortcuts. A key that the focused child does not use goes up to the
    // board, so only children that take no key of the board's may hold the focus: a slider (+ - and
    // the arrows), reached as ever; a number box once clicked into (never by Tab or on opening),
    // until its edit ends. Every other child, of whatever kind and whenever added, takes no focus,
    // and a click on it gives the focus to the board. Windows of the board's own (the levels
    // window, a prompt) keep theirs.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
    {
        if (widget->window() != this)
            continue;
        // Children added later are seen by the filter of their parent.
        widget->installEventFilter(this);
        if (widget == this)
            setFocusPolicy(Qt::ClickFocus);
        else if (IsNumberBox(widget))
            widget->setFocusPolicy(Qt::ClickFocus);
        else if (!qobject_cast<QAbstractSlider*>(widget))
            widget->setFocusPolicy(Qt::NoFocus);
    }
}

bool CLiveWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle())
    {
        // What a window manager does to the board's window once it has framed it.
        switch (event->type())
        {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowStateChange:
        case QEvent::FocusIn:
            PlaceInFrame();
            break;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type())
    {
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        // Added: a child moved onto the board. Polished: one just built, its own policy set.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            KeepKeysForTheBoard(child);
        break;
    case QEvent::KeyPress:
    {
        // Enter ends a number box's edit: its focus-out takes the value, and the board the keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && IsNumberBox(watched))
        {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // A number box left for another window: the keys are the board's when it comes back.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason && IsNumberBox(watched))
            setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void CLiveWnd::Update(bool full)
{
    if (full && pShow)
    {
        bScenes = pShow->GetNbLiveScenes() > 0;
        bPrograms = pShow->GetNbLivePrograms() > 0;
        if (!bScenes && !bPrograms)
            bScenes = true; // an empty scenes pane rather than an empty board
        pScenesArea->setVisible(bScenes);
        pProgramsArea->setVisible(bPrograms);
        const bool colour = !pIniFile || pIniFile->bLiveColor;
        pColorWnd->setVisible(colour);
        if (colour)
            pColorWnd->pColorPicker->ShowWChannel(pShow->HasWChannel());
        pToolBarWnd->setVisible(!pIniFile || pIniFile->bLiveBar);
        pDimmerWnd->setVisible(!pIniFile || pIniFile->bLiveDimmer);
        pSpeedWnd->setVisible(!pIniFile || pIniFile->bLiveSpeed);
        pCloseButton->setVisible(pIniFile && pIniFile->bLiveLock);
    }

    Qt::WindowFlags flags = Qt::Window;
    if (bMaximized)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if (pIniFile && pIniFile->bLiveOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Every opening and every change of mode shows the board in a new window, which the window
    // manager puts over the levels window. A window system keeps what it did to a window in it: a
    // minimize (X11 in the window's hints, whatever restored it since) would show the board
    // minimized at the next opening, and a maximize the windowed board maximized.
    const bool newWindow = windowFlags() != flags;
    if (windowHandle() && (newWindow || !isVisible()))
    {
        const CFlagGuard updating(bUpdating);
        hide();
        destroy();
    }
    if (newWindow)
        setWindowFlags(flags);

    const QRect area = pMainWnd ? pMainWnd->AvailableGeometry() : QRect();
    rcPlacedOn = area;
    pMinimizeButton->setVisible(bMaximized);
    if (bMaximized)
    {
        setGeometry(area);
        showMaximized();
    }
    else
    {
        // Placed before it shows, within the frame the window manager gave the board before (none
        // the first time), and again once it has framed this window.
        setGeometry(WindowedGeometry(area, mgFrame));
        showNormal();
        windowHandle()->installEventFilter(this);
        PlaceInFrame();
    }
    if (newWindow)
    {
        KeepDmxLevelsInFront();
        // The new window starts without a focus widget: the keys are the board's.
        setFocus(Qt::OtherFocusReason);
    }
}

void CLiveWnd::PlaceInFrame()
{
    // A window manager frames a new window only once it was asked to show it (on X11 the frame's
    // margins are 0 until then) and may give it another frame later: the board is placed again
    // at each new frame, so that all of the frame is on the screen, and never otherwise, so that
    // it stays where the user moves it. A window the window manager maximized or minimized is its
    // own to place.
    QWindow* window = windowHandle();
    if (bMaximized || !window ||
        (window->windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull() || frame == mgFrame)
        return;
    mgFrame = frame;
    const QRect placed = WindowedGeometry(rcPlacedOn, frame);
    if (geometry() != placed)
        setGeometry(placed);
}

QRect CLiveWnd::WindowedGeometry(const QRect& area, const QMargins& frame) const
{
    // Half the screen, a quarter of its width from its left and a sixth of its height down; but
    // never smaller than what the panes shown need to be whole (the faders' travel, the colour
    // wheel), as far as the screen goes. A larger window moves up and left just enough for its
    // frame to stay on the screen; on a screen too short for it, the title bar stays on it.
    const QSize content = minimumSizeHint();
    const int W = area.width(), H = area.height();
    const int w = qMin(qMax(W / 2, content.width()), W - frame.left() - frame.right());
    const int h = qMin(qMax(H / 2, content.height()), H - frame.top() - frame.bottom());
    const int x =
        qBound(area.left() + frame.left(), area.left() + W / 4, area.right() + 1 - frame.right() - w);
    const int y =
        qBound(area.top() + frame.top(), area.top() + H / 6, area.bottom() + 1 - frame.bottom() - h);
    return QRect(x, y, w, h);
}

void CLiveWnd::Start()
{
    ShowDmxLevels();
    // The keys work from the first one: the board is the active window, even when a levels window
    // just showed over it, and holds the focus itself, not a child that last had it or comes first
    // in the tab order.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    if (bScenes)
        pScenesWnd->Init();
    if (bPrograms)
        pProgramsWnd->Init();
    if (!bScenes || !pIniFile)
        return;
    if (pIniFile->nLiveStart == 1)
        pScenesWnd->StartPlayingScene(-1);
    else if (pIniFile->nLiveStart == 2 && pIniFile->nLiveStartScene >= 0)
        pScenesWnd->StartPlayingScene(pIniFile->nLiveStartScene);
}

void CLiveWnd::ShowDmxLevels()
{
    // On the board, the window stays in front of it.
    MoveDmxLevels(this);
}

void CLiveWnd::MoveDmxLevels(QWidget* parent)
{
    if (!pMainWnd || !pMainWnd->bDmxLevelsShown)
        return;
    QPointer<CDMXLevelsDlg> old = pMainWnd->pDmxLevelsDlg;
    const QRect geometry = old ? old->geometry() : QRect();
    if (old)
        old->Close();
    // The replaced window is never used again.
    delete old.data();
    auto* levels = new CDMXLevelsDlg(parent);
    levels->setPalette(pMainWnd->themePalette);
    pMainWnd->pDmxLevelsDlg = levels;
    if (geometry.isValid())
        levels->setGeometry(geometry);
    // Shown over a hidden main window, the window manager would not keep it in front once the main
    // window shows: the main window shows it then, after itself.
    if (!parent || parent->isVisible())
        levels->show();
    pMainWnd->bDmxLevelsShown = true;
}

void CLiveWnd::KeepDmxLevelsInFront()
{
    // Shown again after the board, as a window of the board's new window (which the window manager
    // keeps over it, also when the board is activated), so that it stacks over the board; the
    // board is made the active window again.
    if (!pMainWnd || !pMainWnd->bDmxLevelsShown || !pMainWnd->pDmxLevelsDlg ||
        pMainWnd->pDmxLevelsDlg->parentWidget() != this)
        return;
    CDMXLevelsDlg* levels = pMainWnd->pDmxLevelsDlg;
    levels->hide();
    if (levels->windowHandle())
        levels->windowHandle()->setTransientParent(windowHandle());
    levels->show();
    activateWindow();
}

void CLiveWnd::Close(bool ask)
{
    if (ask && pIniFile && pIniFile->bLiveLock && pIniFile->HasLivePassword())
    {
        bool ok = false;
        const QString answer =
            Prompt()->GetPassword(QStringLiteral("Live Board"), QStringLiteral("Password:"), &ok);
        if (!ok || !pIniFile->CheckPassword(answer))
            return;
    }
    pScenesWnd->StopSound();
    if (pShow && pShow->bPlaying)
    {
        if (pIniFile)
            pIniFile->nLiveStartScene = pScenesWnd->playArray.isEmpty() ? -1 : pScenesWnd->playArray.first();
        pShow->StopPlaying(nullptr, true);
        pShow->bPlaying = false;
        pShow->bLevelsBusy = false;
    }
    if (pShow)
    {
        if (pShow->bPause)
            pToolBarWnd->OnPause();
        if (pShow->liveOpt.bBeamOn)
            pToolBarWnd->OnBeamOn();
        if (pShow->liveOpt.bBlackOut)
            pToolBarWnd->OnBlackOut();
        if (pShow->liveOpt.bColorOverride || pColorWnd->pCheckBox->isChecked())
        {
            pColorWnd->pCheckBox->setChecked(false);
            pColorWnd->SetColorState(false);
        }
    }
    const CFlagGuard updating(bUpdating);
    // The main window is the panel host; a test's host is no window.
    MoveDmxLevels(dynamic_cast<QWidget*>(pMainWnd));
    pScenesWnd->bInit = false;
    pProgramsWnd->bInit = false;
    if (pMainWnd)
        pMainWnd->CloseLiveWnd();
    hide();
}

void CLiveWnd::UpdateLanguage()
{
    pColorWnd->UpdateLanguage();
    pDimmerWnd->UpdateLanguage();
    pSpeedWnd->UpdateLanguage();
    pExitButton->setText(CGTTranslate::GetGTWord(TxtExitLiveBoard));
    pCloseButton->setText(CGTTranslate::GetGTWord(TxtClose));
}

void CLiveWnd::OnMinimize()
{
    showMinimized();
}

void CLiveWnd::OnMaximize()
{
    bMaximized = !bMaximized;
    pMaximizeButton->setIcon(WindowIcon(bMaximized ? GTPictures::Restore : GTPictures::Maximize));
    Update(false);
}

void CLiveWnd::OnQuit()
{
    Close(true);
}

void CLiveWnd::OnClose()
{
    Close(false);
    if (pMainWnd)
        pMainWnd->CloseMainWnd();
}

void CLiveWnd::reject()
{
    Close(true);
}

void CLiveWnd::closeEvent(QCloseEvent* event)
{
    // The board hides only through Close, so that the main window always shows again.
    event->ignore();
    if (!bUpdating && isVisible())
        Close(true);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CLiveWnd::keyPressEvent(QKeyEvent* event)
{
    event->accept(); // nothing goes on to another window
    const int key = event->key();
    if (key == Qt::Key_Escape)
    {
        Close(true);
        return;
    }
    if (!pShow)
        return;
    bool matched = false;
    const auto toggle = [&](CScene* scene, int index)
    {
        if (scene->nShortCut != key)
            return false;
        (scene->bProgram ? pProgramsWnd : pScenesWnd)->ShortCut(index, true, true);
        matched = true;
        return true;
    };
    ForEachMatch(toggle, true, false);
    ForEachMatch(toggle, false, true);
    if (matched || !pIniFile)
        return;
    int which = 0;
    while (which < 6 &&
           (pIniFile->liveShortCuts[which].nKey < 0 || pIniFile->liveShortCuts[which].nKey != key))
        ++which;
    // The first equal shortcut decides, even when its control is hidden.
    const bool bar = pIniFile->bLiveBar;
    switch (which)
    {
    case 0:
        if (bar)
            pToolBarWnd->OnBlackOut();
        break;
    case 1:
        if (bar)
            pToolBarWnd->OnBeamOn();
        break;
    case 2:
        if (bar)
            pToolBarWnd->OnNext();
        break;
    case 3:
        if (bar)
            pToolBarWnd->OnPause();
        break;
    case 4:
        if (pIniFile->bLiveDimmer)
            pDimmerWnd->pSliderCtrl->pSlider->setFocus();
        break;
    case 5:
        if (pIniFile->bLiveSpeed)
            pSpeedWnd->pSliderCtrl->pSlider->setFocus();
        break;
    default:
        break;
    }
}
