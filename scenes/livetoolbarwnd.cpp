/*
 * Builds a row of four fixed-size icon buttons and keeps the show's live blackout, beam-on and
 * pause flags in step with how those buttons look. Each button calls its slot when pressed. The
 * slot reads and changes the state held by pShow, then sets the button's checked state and icon
 * through ShowState, so the look follows the show's state rather than the clicks. Blackout and
 * beam-on each switch the other off before toggling, and every slot does nothing while there is no
 * show.
 */
#include "scenes/livetoolbarwnd.h"

#include "base/picturenames.h"
#include "model/playscene.h"
#include "model/show.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QIcon LiveIcon(const char* path)
{
    return QIcon(QLatin1String(path));
}

// A toggle of the bar: it stays pressed while its state is on. The state is the show's, set by the
// slots whatever called them (the button's press, a key, a remote input), so the button's own
// click does not flip it again on release.
class CLiveToggleButton : public QPushButton
{
public:
    explicit CLiveToggleButton(QWidget* parent) : QPushButton(parent) { setCheckable(true); }

protected:
    void nextCheckState() override {}
};

// Sets the pressed look and the icon from one flag, so the two never disagree; for example, on =
// true shows onIcon, the selected picture.
void ShowState(QPushButton* button, bool on, const char* offIcon, const char* onIcon)
{
    button->setChecked(on);
    button->setIcon(LiveIcon(on ? onIcon : offIcon));
}
} // namespace

CLiveToolBarWnd::CLiveToolBarWnd(QWidget* parent) : CLivePaneWnd(parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The toggle flag defaults to true; next passes false, so it gets a plain button that never
    // stays down.
    const auto make = [this, row](const char* icon, void (CLiveToolBarWnd::*slot)(), bool toggle = true)
    {
        QPushButton* button = toggle ? new CLiveToggleButton(this) : new QPushButton(this);
        button->setIcon(LiveIcon(icon));
        button->setIconSize(QSize(48, 48));
        button->setFixedSize(80, 70);
        // Tied to pressed rather than clicked, so the action fires on the way down and not at
        // release.
        connect(button, &QPushButton::pressed, this, slot);
        row->addWidget(button);
        return button;
    };
    pBlackOutButton = make(GTPictures::LiveBlackOut, &CLiveToolBarWnd::OnBlackOut);
    pBeamOnButton = make(GTPictures::LiveBeamOn, &CLiveToolBarWnd::OnBeamOn);
    pNextButton = make(GTPictures::LiveNext, &CLiveToolBarWnd::OnNext, false);
    pPauseButton = make(GTPictures::LivePause, &CLiveToolBarWnd::OnPause);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addLayout(row);
    // 90 is the 70-pixel button height plus the 10-pixel margins above and below.
    setFixedHeight(90);
}

void CLiveToolBarWnd::OnBlackOut()
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    // Beam-on is switched off first, so the two are never on together: with beam-on lit, pressing
    // blackout turns beam-on off and blackout on.
    if (live.bBeamOn)
    {
        live.bBeamOn = false;
        ShowState(pBeamOnButton, false, GTPictures::LiveBeamOn, GTPictures::LiveBeamOnSel);
    }
    live.bBlackOut = !live.bBlackOut;
    ShowState(pBlackOutButton, live.bBlackOut, GTPictures::LiveBlackOut, GTPictures::LiveBlackOutSel);
}

void CLiveToolBarWnd::OnBeamOn()
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    if (live.bBlackOut)
    {
        live.bBlackOut = false;
        ShowState(pBlackOutButton, false, GTPictures::LiveBlackOut, GTPictures::LiveBlackOutSel);
    }
    live.bBeamOn = !live.bBeamOn;
    ShowState(pBeamOnButton, live.bBeamOn, GTPictures::LiveBeamOn, GTPictures::LiveBeamOnSel);
}

void CLiveToolBarWnd::OnNext()
{
    // Nothing is done until a scene is playing; the show is asked for the scene after the one
    // playing now.
    if (pShow && pShow->pPlayScene)
        pShow->NextScene(pShow->pPlayScene->pScene, false, true);
}

void CLiveToolBarWnd::OnPause()
{
    if (!pShow)
        return;
    // The pause flag lives on the show itself, not in its live options, and is toggled there.
    pShow->bPause = !pShow->bPause;
    ShowState(pPauseButton, pShow->bPause, GTPictures::LivePause, GTPictures::LivePauseSel);
}
