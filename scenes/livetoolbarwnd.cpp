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
} // namespace

CLiveToolBarWnd::CLiveToolBarWnd(QWidget* parent) : CLivePaneWnd(parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const auto make = [this, row](const char* icon, void (CLiveToolBarWnd::*slot)())
    {
        auto* button = new QPushButton(this);
        button->setIcon(LiveIcon(icon));
        button->setIconSize(QSize(48, 48));
        button->setFixedSize(80, 70);
        connect(button, &QPushButton::pressed, this, slot);
        row->addWidget(button);
        return button;
    };
    pBlackOutButton = make(GTPictures::LiveBlackOut, &CLiveToolBarWnd::OnBlackOut);
    pBeamOnButton = make(GTPictures::LiveBeamOn, &CLiveToolBarWnd::OnBeamOn);
    pNextButton = make(GTPictures::LiveNext, &CLiveToolBarWnd::OnNext);
    pPauseButton = make(GTPictures::LivePause, &CLiveToolBarWnd::OnPause);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addLayout(row);
    setFixedHeight(90);
}

void CLiveToolBarWnd::OnBlackOut()
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    if (live.bBeamOn)
    {
        live.bBeamOn = false;
        pBeamOnButton->setIcon(LiveIcon(GTPictures::LiveBeamOn));
    }
    live.bBlackOut = !live.bBlackOut;
    pBlackOutButton->setIcon(
        LiveIcon(live.bBlackOut ? GTPictures::LiveBlackOutSel : GTPictures::LiveBlackOut));
}

void CLiveToolBarWnd::OnBeamOn()
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    if (live.bBlackOut)
    {
        live.bBlackOut = false;
        pBlackOutButton->setIcon(LiveIcon(GTPictures::LiveBlackOut));
    }
    live.bBeamOn = !live.bBeamOn;
    pBeamOnButton->setIcon(LiveIcon(live.bBeamOn ? GTPictures::LiveBeamOnSel : GTPictures::LiveBeamOn));
}

void CLiveToolBarWnd::OnNext()
{
    if (pShow && pShow->pPlayScene)
        pShow->NextScene(pShow->pPlayScene->pScene, false, true);
}

void CLiveToolBarWnd::OnPause()
{
    if (!pShow)
        return;
    pShow->bPause = !pShow->bPause;
    pPauseButton->setIcon(LiveIcon(pShow->bPause ? GTPictures::LivePauseSel : GTPictures::LivePause));
}
