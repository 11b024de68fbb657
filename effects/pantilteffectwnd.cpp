/*
 * Builds the pan/tilt editor in three steps: CreateEffect first, then BuildCtrls and LayOutCtrls,
 * then ConnectCtrls, so every widget starts from the effect's values before any slot can fire. The
 * toolbar, the pad, the step time, the shape buttons and the two faders all write into pEffect and
 * then go through UpdateEffect. While playing, UpdateEffect recomputes at once; while stopped, it
 * only sets bModified, and Play or PrepareRendering computes once. When the generator refuses the
 * effect, m_pRefused keeps it, ComputeEffect does nothing and the pad gets no generator.
 */
#include "effects/pantilteffectwnd.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "files/gttranslate.h"
#include "model/flagguard.h"
#include "model/show.h"
#include "model/timetext.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// Turns a Latin-1 picture path from the picture names into an icon.
QIcon Icon(const char* path)
{
    return QIcon(QString::fromLatin1(path));
}

// A translated word followed by " :", left-aligned; the parent passed in owns the label.
QLabel* Caption(int text, QWidget* parent)
{
    auto* label = new QLabel(CGTTranslate::GetGTWord(text) + QStringLiteral(" :"), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The shortest step the tick can play.
constexpr int MinStepMs = 40;
} // namespace

// CreateEffect must come first, because BuildCtrls reads pEffect and m_pRefused. Connecting last
// means the values set while building reach no slot.
CPanTiltEffectWnd::CPanTiltEffectWnd(CEffectGenerator* generator, QWidget* parent)
    : CEffectWnd(generator, parent)
{
    CreateEffect();
    const CCtrlGroups groups = BuildCtrls();
    LayOutCtrls(groups);
    ConnectCtrls();
    // Nothing is computed or played until Play: the total time alone.
    UpdateTimeTotal();
}

void CPanTiltEffectWnd::CreateEffect()
{
    auto* effect = new CPanTiltEffect;
    // Without a generator the effect has no entries.
    effect->nNbEntries = pGenerator ? pGenerator->nEntries : 0;
    effect->nPhasing = 0;
    // 16-bit output follows the show's pan/tilt selection and is false without a show.
    effect->b16Bits = pShow && pShow->bSelPanTilt16;
    // pEffect is set before SetEffect, so it points at the effect whether the generator accepts it
    // or not. On refusal, or with no generator, m_pRefused takes it and it is deleted with the
    // editor.
    pEffect = effect;
    // The generator's path generator builds the four points of the lines shape and its path.
    if (!pGenerator || !pGenerator->SetEffect(effect, eEffectTypePanTilt, eWChanLinear))
        m_pRefused.reset(effect);
}

CPanTiltEffectWnd::CCtrlGroups CPanTiltEffectWnd::BuildCtrls()
{
    CCtrlGroups groups;

    pToolBar = new QToolBar(this);
    pToolBar->setIconSize(QSize(24, 24));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Every action shows only its icon, with the translated word as its text. Only the five mode
    // actions are checkable.
    const auto addAction = [this](const char* icon, int text, bool checkable)
    {
        QAction* action = pToolBar->addAction(Icon(icon), CGTTranslate::GetGTWord(text));
        action->setCheckable(checkable);
        return action;
    };
    pPlayAction = addAction(GTPictures::Play, TxtPlay, false);
    // The icon shows the direction: DirRight when bReverse is set, DirLeft otherwise.
    // SwitchDirection keeps it in step.
    pDirAction =
        addAction(pEffect->bReverse ? GTPictures::DirRight : GTPictures::DirLeft, TxtSwitchDirection, false);
    pToolBar->addSeparator();
    pDefaultAction = addAction(GTPictures::DefaultMode, TxtDefault, true);
    pStartAction = addAction(GTPictures::StartMode, TxtSelectStartingPoint, true);
    pMoveAction = addAction(GTPictures::MoveMode, TxtMove, true);
    pAddAction = addAction(GTPictures::AddMode, TxtAdd, true);
    pRemoveAction = addAction(GTPictures::RemoveMode, TxtRemove, true);
    // Default mode is on at the start. From then on CheckMode keeps exactly one mode action
    // checked.
    pDefaultAction->setChecked(true);

    // A refused effect gives the pad no generator, so the pad never reaches a generator that does
    // not hold this effect.
    pPanTiltWnd = new CPanTiltWnd(pEffect->b16Bits, m_pRefused ? nullptr : pGenerator, this);
    pPanTiltWnd->pShow = pShow;
    // The pad keeps its own copy of the step time. OnTimeChanged updates this copy together with
    // pEffect->nStepTime.
    pPanTiltWnd->nStepTime = pEffect->nStepTime;

    pStepTimeEdit = new CGTTimeEdit(this, true);
    // The step time in ms is shown as a time of day counted from midnight; for example, 500 ms
    // reads as 00:00:00.500.
    pStepTimeEdit->setTime(QTime(0, 0).addMSecs(pEffect->nStepTime));
    pTotalTimeEdit = new QLineEdit(this);
    pTotalTimeEdit->setReadOnly(true);
    // Read-only and disabled: only UpdateTimeTotal writes the total.
    pTotalTimeEdit->setEnabled(false);
    pTotalTimeEdit->setAlignment(Qt::AlignRight);
    groups.pDuration = new QGroupBox(CGTTranslate::GetGTWord(TxtDuration), this);
    groups.pDuration->setFixedHeight(120);
    auto* duration = new QVBoxLayout(groups.pDuration);
    duration->setContentsMargins(4, 4, 4, 4);
    duration->setSpacing(2);
    duration->addWidget(Caption(TxtStep, groups.pDuration));
    duration->addWidget(pStepTimeEdit);
    duration->addSpacing(4);
    duration->addWidget(Caption(TxtTotal, groups.pDuration));
    duration->addWidget(pTotalTimeEdit);

    pLinesButton = new QRadioButton(CGTTranslate::GetGTWord(TxtLines), this);
    pCurvesButton = new QRadioButton(CGTTranslate::GetGTWord(TxtCurves), this);
    // Just below, the button of nShape is checked: 1 checks lines, 2 checks curves and any other
    // value checks random. These are the values the three click slots write.
    pRandomButton = new QRadioButton(CGTTranslate::GetGTWord(TxtRandom), this);
    (pEffect->nShape == 1   ? pLinesButton
     : pEffect->nShape == 2 ? pCurvesButton
                            : pRandomButton)
        ->setChecked(true);
    // The captions "Phi" and "Prec." have no text index: they stay as they are in every language.
    pPhiSlider = new CSliderCtrl(QStringLiteral("Phi"), false, this);
    // Range 0 to 100, the same bounds OnPhiSliderMoved clamps to.
    SetupEffectFader(pPhiSlider, 0, 100, pEffect->nPhasing);
    pPrecSlider = new CSliderCtrl(QStringLiteral("Prec."), false, this);
    // Range 1 to 10, the same bounds OnPrecValueChanged clamps to.
    SetupEffectFader(pPrecSlider, 1, 10, pEffect->nPrecision);
    groups.pType = new QGroupBox(CGTTranslate::GetGTWord(TxtType) + QStringLiteral(" / ") +
                                     CGTTranslate::GetGTWord(TxtPhasing) + QStringLiteral(" / ") +
                                     CGTTranslate::GetGTWord(TxtPrecision),
                                 this);
    auto* type = new QHBoxLayout(groups.pType);
    type->setContentsMargins(4, 4, 4, 4);
    type->setSpacing(2);
    auto* radios = new QVBoxLayout;
    radios->addWidget(pLinesButton);
    radios->addWidget(pCurvesButton);
    radios->addWidget(pRandomButton);
    // The stretch keeps the radio buttons at the top. The stretch after the column pushes the two
    // faders to the right.
    radios->addStretch();
    type->addLayout(radios);
    type->addStretch();
    type->addWidget(pPhiSlider);
    type->addWidget(pPrecSlider);
    return groups;
}

void CPanTiltEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(groups.pDuration);
    left->addWidget(groups.pType);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(pToolBar);
    right->addWidget(pPanTiltWnd);
    // Built on this, the horizontal layout becomes the window's layout and takes over the two
    // columns added to it.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(6);
    main->addLayout(left);
    main->addLayout(right);
}

void CPanTiltEffectWnd::ConnectCtrls()
{
    connect(pPlayAction, &QAction::triggered, this, &CPanTiltEffectWnd::Play);
    connect(pDirAction, &QAction::triggered, this, &CPanTiltEffectWnd::SwitchDirection);
    connect(pDefaultAction, &QAction::triggered, this, &CPanTiltEffectWnd::DefaultMode);
    connect(pStartAction, &QAction::triggered, this, &CPanTiltEffectWnd::StartMode);
    connect(pMoveAction, &QAction::triggered, this, &CPanTiltEffectWnd::MoveMode);
    connect(pAddAction, &QAction::triggered, this, &CPanTiltEffectWnd::AddMode);
    connect(pRemoveAction, &QAction::triggered, this, &CPanTiltEffectWnd::RemoveMode);
    // Every position report from the pad arrives here. OnPanTiltChanged drops the ones that come
    // while bUpdating is set.
    connect(pPanTiltWnd, &CPanTiltWnd::posChanged, this, &CPanTiltEffectWnd::OnPanTiltChanged);
    connect(pStepTimeEdit, &CGTTimeEdit::timeChanged, this, &CPanTiltEffectWnd::OnTimeChanged);
    connect(pLinesButton, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedLines);
    connect(pCurvesButton, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedCurves);
    connect(pRandomButton, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedRandom);
    connect(pPhiSlider, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPhiSliderMoved);
    connect(pPrecSlider, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPrecValueChanged);
}

CPanTiltEffectWnd::~CPanTiltEffectWnd() = default;

void CPanTiltEffectWnd::ComputeEffect()
{
    // m_pRefused is empty only when a generator exists and accepted the effect, so pGenerator is
    // never null past this return.
    if (m_pRefused)
        return;
    pGenerator->ComputeEffect();
    ++nComputed;
}

void CPanTiltEffectWnd::OnTimer(int elapsedMs)
{
    // Timer ticks reach the pad only while playing.
    if (bPlaying)
        pPanTiltWnd->OnTimer(elapsedMs);
}

void CPanTiltEffectWnd::PrepareRendering()
{
    // Changes made while stopped are computed only now, so the steps hold what the pad shows.
    if (bModified && !bPlaying)
    {
        ComputeEffect();
        // Cleared, so the next Play does not compute the same changes again.
        bModified = false;
    }
}

void CPanTiltEffectWnd::Play()
{
    // The same action toggles playing: a second press stops the pad and puts the Play icon back.
    if (bPlaying)
    {
        bPlaying = false;
        pPanTiltWnd->StopPlaying();
        pPlayAction->setIcon(Icon(GTPictures::Play));
        return;
    }
    // bModified starts true, so the first Play always computes. After that, Play computes only if
    // something changed while stopped.
    if (bModified)
    {
        ComputeEffect();
        bModified = false;
    }
    pPanTiltWnd->StartPlaying(true);
    bPlaying = true;
    pPlayAction->setIcon(Icon(GTPictures::Stop));
}

void CPanTiltEffectWnd::UpdateEffect()
{
    // While playing, bModified is left untouched and the effect is recomputed at once. bPlaying
    // reads false only for the length of that computation.
    if (bPlaying)
    {
        bPlaying = false;
        ComputeEffect();
        bPlaying = true;
    }
    else
        bModified = true;
    // The total is refreshed on every call, playing or not, since step time and path points can
    // both change.
    UpdateTimeTotal();
}

void CPanTiltEffectWnd::UpdateTimeTotal()
{
    // Total = path points × step time, multiplied in qint64; for example, 40 points × 500 ms gives
    // 20000 ms.
    pTotalTimeEdit->setText(GTFormatTime(qint64(pEffect->nNbPathPoints) * pEffect->nStepTime));
}

void CPanTiltEffectWnd::CheckMode(QAction* mode)
{
    // Unchecks the other four actions and checks the given one. This also re-checks a mode action
    // that a second click had just toggled off.
    for (QAction* action : {pDefaultAction, pStartAction, pMoveAction, pAddAction, pRemoveAction})
        action->setChecked(action == mode);
}

void CPanTiltEffectWnd::DefaultMode()
{
    // The grid's mode decides what clicks on the pad do. OnPanTiltChanged reads it back through
    // nEditMode.
    pPanTiltWnd->pGrid->SetDefaultMode();
    CheckMode(pDefaultAction);
}

void CPanTiltEffectWnd::StartMode()
{
    pPanTiltWnd->pGrid->SetStartMode();
    CheckMode(pStartAction);
}

void CPanTiltEffectWnd::MoveMode()
{
    pPanTiltWnd->pGrid->SetMoveMode();
    CheckMode(pMoveAction);
}

void CPanTiltEffectWnd::AddMode()
{
    pPanTiltWnd->pGrid->SetAddMode();
    CheckMode(pAddAction);
}

void CPanTiltEffectWnd::RemoveMode()
{
    pPanTiltWnd->pGrid->SetRemoveMode();
    CheckMode(pRemoveAction);
}

void CPanTiltEffectWnd::OnClickedLines(bool)
{
    pEffect->nShape = 1;
    InitShape();
}

void CPanTiltEffectWnd::OnClickedCurves(bool)
{
    pEffect->nShape = 2;
    InitShape();
}

void CPanTiltEffectWnd::OnClickedRandom(bool)
{
    // Random is 0, the value that BuildCtrls' ternary falls back to.
    pEffect->nShape = 0;
    InitShape();
}

void CPanTiltEffectWnd::InitShape()
{
    const int title = pEffect->nShape == 1 ? TxtLines : pEffect->nShape == 2 ? TxtCurves : TxtRandom;
    bool ok = false;
    // Whatever the prompt returns, the check below accepts only 2 to 10 points.
    const int points = Prompt()->GetInt(CGTTranslate::GetGTWord(title), tr("Nb pts :"), 4, 2, 10, 1, &ok);
    // Cancel keeps the new shape kind; its points come with the next change that recomputes the path.
    if (!ok || points < 2 || points > 10)
        return;
    pEffect->nNbCtrlPoints = points;
    {
        // The guard covers only the pad call, so the pad's position report during the rebuild is
        // ignored. UpdateEffect then runs with bUpdating cleared.
        const CFlagGuard updating(bUpdating);
        pPanTiltWnd->InitShape();
    }
    UpdateEffect();
}

void CPanTiltEffectWnd::UpdateShape(bool restart)
{
    {
        const CFlagGuard updating(bUpdating);
        // Same guard as in InitShape; restart is passed on to the pad unchanged.
        pPanTiltWnd->UpdateShape(restart);
    }
    UpdateEffect();
}

void CPanTiltEffectWnd::OnPrecValueChanged(int value)
{
    // Clamped to the fader's 1 to 10. The pad's shape is then updated without a restart.
    pEffect->nPrecision = qBound(1, value, 10);
    UpdateShape(false);
}

void CPanTiltEffectWnd::OnPhiSliderMoved(int value)
{
    // Clamped to the fader's 0 to 100. Phasing changes only the effect, not the pad's shape.
    pEffect->nPhasing = qBound(0, value, 100);
    UpdateEffect();
}

void CPanTiltEffectWnd::OnTimeChanged(QTime time)
{
    // The time of day in ms is the step time; for example, 00:00:01.000 gives 1000.
    int ms = time.msecsSinceStartOfDay();
    if (ms <= 0)
    {
        // A step of no time would never move on: the shortest step the tick plays instead.
        ms = MinStepMs;
        // The blocker stops the corrected setTime from calling this slot again.
        const QSignalBlocker quiet(pStepTimeEdit);
        pStepTimeEdit->setTime(QTime(0, 0).addMSecs(ms));
    }
    pEffect->nStepTime = ms;
    // The pad's copy must match the effect's, or the pad would step at a different pace from the
    // computed steps.
    pPanTiltWnd->nStepTime = ms;
    UpdateEffect();
}

void CPanTiltEffectWnd::SwitchDirection()
{
    pEffect->bReverse = !pEffect->bReverse;
    pDirAction->setIcon(Icon(pEffect->bReverse ? GTPictures::DirRight : GTPictures::DirLeft));
    UpdateEffect();
}

void CPanTiltEffectWnd::OnPanTiltChanged(uchar, uchar, uchar, uchar)
{
    if (bUpdating)
        return;
    // In start mode the start index counts path points, precision per control point; for example,
    // precision 3 and control point 2 give index 6.
    if (pPanTiltWnd->pGrid->nEditMode == CPanTiltGrid::EditStart)
        pEffect->nStartIndex = pEffect->nPrecision * pPanTiltWnd->pGrid->nStartPoint;
    UpdateEffect();
}
