#include "scenes/livetoolbarwnd.h"

#include "model/playscene.h"
#include "model/show.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QIcon LiveIcon(const char* name)
{
    return QIcon(QStringLiteral(":/GTProject/Images/Live/") + QLatin1String(name));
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
        // Space and the other keys belong to the board's shortcuts, not to a focused button.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::pressed, this, slot);
        row->addWidget(button);
        return button;
    };
    pBlackOutButton = make("BlackOut.png", &CLiveToolBarWnd::OnBlackOut);
    pBeamOnButton = make("BeamOn.png", &CLiveToolBarWnd::OnBeamOn);
    pNextButton = make("Next.png", &CLiveToolBarWnd::OnNext);
    pPauseButton = make("Pause.png", &CLiveToolBarWnd::OnPause);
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
        pBeamOnButton->setIcon(LiveIcon("BeamOn.png"));
    }
    live.bBlackOut = !live.bBlackOut;
    pBlackOutButton->setIcon(LiveIcon(live.bBlackOut ? "BlackOutSel.png" : "BlackOut.png"));
}

void CLiveToolBarWnd::OnBeamOn()
{
    if (!pShow)
        return;
    liveOptions& live = pShow->liveOpt;
    if (live.bBlackOut)
    {
        live.bBlackOut = false;
        pBlackOutButton->setIcon(LiveIcon("BlackOut.png"));
    }
    live.bBeamOn = !live.bBeamOn;
    pBeamOnButton->setIcon(LiveIcon(live.bBeamOn ? "BeamOnSel.png" : "BeamOn.png"));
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
    pPauseButton->setIcon(LiveIcon(pShow->bPause ? "PauseSel.png" : "Pause.png"));
}
