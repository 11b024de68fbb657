/*
 * The curve effect editor: a table of channel rows taken from the selected profile, a CCurveEffect
 * handed to the generator, and faders, a curve drawing and a duration that edit the current row's
 * parameters. The constructor saves the show's working DMX levels, fills the table, creates the
 * effect with one row per table row, then builds, lays out and connects the controls. A fader
 * change writes one field of the current row's parameters and recomputes it: the generator
 * computes the row named by pEffect->nCurChannel, and its levels are copied into that row's
 * fixture records. OnTimer advances a frame position shared by all rows and writes every checked
 * row to the show; unchecking a row puts the saved levels back. bUpdating holds the fader handlers
 * back while the editor itself moves the controls.
 */
#include "effects/curveeffectwnd.h"

#include "effects/directionctrl.h"
#include "effects/drawcurvectrl.h"
#include "effects/editorparts.h"
#include "effects/engine/effectgenerator.h"
#include "effects/engine/effectwriters.h"
#include "files/gttranslate.h"
#include "model/dmxbuffer.h"
#include "model/flagguard.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/gttimeedit.h"
#include "widgets/sliderctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// Property set on each row's check box to the row's index, read back in OnCheckCurve to know which
// row was clicked.
const char* const kCurveIndex = "curveindex";

// The number of steps a precision gives.
int StepsOf(int precision)
{
    // Precision comes from the 1 to 4 fader: 1 gives 25 steps, 2 gives 50, 3 gives 100, and 4 or
    // any other value 200.
    switch (precision)
    {
    case 1:
        return 25;
    case 2:
        return 50;
    case 3:
        return 100;
    default:
        return 200;
    }
}

// True when some fixture of the records has, among the channels the row drives on it, the coarse
// byte of a 16-bit pair: the row then needs fine levels, whatever the first fixture's profile.
bool RowNeedsFineLevels(const QList<CEffectFixture*>& records, const CGTChannel* channel)
{
    if (!channel)
        return false;
    // The row's own channel being the coarse byte settles it without looking at the fixtures.
    if (channel->bMSB)
        return true;
    for (const CEffectFixture* record : records)
    {
        // Records without a fixture or profile cannot need anything and are skipped.
        const CFixtureProfile* profile = record->pFixture ? record->pFixture->pProfile : nullptr;
        if (!profile)
            continue;
        // The channels of this fixture's own profile that the row's channel drives; any coarse
        // byte among them asks for fine levels.
        const CCurveTargets targets = CurveTargets(*profile, *channel);
        for (int i = 0; i < targets.nCount; ++i)
        {
            const CGTChannel* target = targets.At(i);
            if (target && target->bMSB)
                return true;
        }
    }
    return false;
}
} // namespace

CCurveEffectWnd::CCurveEffectWnd(CEffectGenerator* generator, CMatrix* matrix, QWidget* parent)
    : CEffectWnd(generator, parent)
{
    // Saved before anything plays, so that unchecking a row can restore what the show had when the
    // editor opened.
    SaveWorkLevels();
    // The table first: the effect takes one parameter record per row.
    CreateTable();
    // The row count is fixed here, from the table just filled; CreateEffect adds one effect row
    // per table row.
    nNbChannels = int(channelArray.size());
    CreateEffect(matrix);
    // The controls read the first row's parameters, so the effect must exist before they are
    // built.
    const CCtrlGroups groups = BuildCtrls(matrix != nullptr);
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole: the first row computed and shown (without rows the editor
    // stays idle), then play.
    if (nNbChannels > 0)
        pTable->setCurrentCell(pEffect->nCurChannel, 0);
    else
        pDrawCtrl->UpdateBackground();
    // Playing starts only once the editor is complete, since OnTimer reads the effect and the
    // drawing.
    if (pShow)
        pShow->StartEffectPlaying();
}

void CCurveEffectWnd::SaveWorkLevels()
{
    // One copy per universe, DMX_UNIVERSE_SIZE bytes each, zeros where the show has no working
    // buffer, so savedDmxArray always has nNbUniverses entries.
    if (pShow)
        for (int u = 0; u < pShow->nNbUniverses; ++u)
            savedDmxArray.append(
                pShow->workDmxArray && pShow->workDmxArray[u]
                    ? QByteArray(reinterpret_cast<const char*>(pShow->workDmxArray[u]), DMX_UNIVERSE_SIZE)
                    : QByteArray(DMX_UNIVERSE_SIZE, '\0'));
}

void CCurveEffectWnd::CreateEffect(CMatrix* matrix)
{
    pEffect = new CCurveEffect;
    // The effect takes the generator's entry count before SetEffect sees it.
    pEffect->nNbEntries = pGenerator->nEntries;
    if (!pGenerator->SetEffect(pEffect, eEffectTypeChannel, eWChanLinear))
    {
        // Cannot happen with the entries the effects window just set; keep a usable editor anyway.
        delete pEffect;
        pEffect = new CCurveEffect;
        pGenerator->nEntries = 0;
        // With no entries, the effect is set again on an empty generator.
        pGenerator->SetEffect(pEffect, eEffectTypeChannel, eWChanLinear);
    }
    if (matrix)
    {
        pEffect->bMatrix = true;
        // Rows follow the matrix height and columns its width.
        pGenerator->nRows = matrix->nSizeY;
        pGenerator->nCols = matrix->nSizeX;
    }
    for (int i = 0; i < nNbChannels; ++i)
        AddEffectFixture(i, channelArray[i]);
}

CCurveEffectWnd::CCtrlGroups CCurveEffectWnd::BuildCtrls(bool matrix)
{
    CCtrlGroups groups;

    // The curve types, in the order of their values.
    pCurveCombo = new QComboBox(this);
    // The combo index is used as nCurveType, so this order must match those values.
    for (int text : {TxtSinus, TxtSquare, TxtTriangle, TxtPulse})
        pCurveCombo->addItem(CGTTranslate::GetGTWord(text));
    // value() yields a default parameter set when the effect has no rows, so the controls still
    // get values.
    const curveEffectParam first = pEffect->paramArray.value(pEffect->nCurChannel);
    pCurveCombo->setCurrentIndex(first.nCurveType);

    // The drawing.
    pDrawCtrl = new CDrawCurveCtrl(this);
    // With no rows there are no samples; the drawing keeps its pointer unset.
    if (pEffect->nCurChannel < pEffect->sampleArray.size())
        pDrawCtrl->pSamples = pEffect->sampleArray[pEffect->nCurChannel].constData();
    pDrawCtrl->nNbPoints = pEffect->nNbSteps;

    // The faders; their captions are the same in every language.
    const auto fader = [this](const char* caption, int low, int high, int value)
    {
        auto* f = new CSliderCtrl(QString::fromLatin1(caption), false, this);
        SetupEffectFader(f, low, high, value);
        return f;
    };
    pPhiSlider = fader("Phi", 0, 100, first.nPhasing);
    // The precision fader spans 1 to 4, the range StepsOf maps to step counts.
    pPrecSlider = fader("Prec.", 1, 4, pEffect->nPrecision);
    pAmpliSlider = fader("Ampli", 0, 510, first.nAmplitude);
    pPhaseSlider = fader("Phase", 0, 100, first.nPhase);
    // The ratio is stored as a float but shown as whole numbers.
    pRatioSlider = fader("Ratio", 1, 100, int(first.fRatio));
    pOffsetSlider = fader("Offset", 0, 255, first.nOffset);

    // The Curve group.
    groups.pCurve = new QGroupBox(CGTTranslate::GetGTWord(TxtCurve), this);
    auto* curveLayout = new QVBoxLayout(groups.pCurve);
    curveLayout->addWidget(pCurveCombo);
    curveLayout->addWidget(pDrawCtrl, 0, Qt::AlignHCenter);
    auto* faders = new QHBoxLayout;
    faders->setSpacing(0);
    faders->addSpacing(2);
    for (CSliderCtrl* f : {pAmpliSlider, pPhaseSlider, pRatioSlider, pOffsetSlider})
        faders->addWidget(f);
    faders->addStretch();
    curveLayout->addLayout(faders);

    // The duration, in the short minutes range.
    pTotalTimeEdit = new CGTTimeEdit(this, false);
    // The total time, in milliseconds, is shown as a time of day from midnight.
    pTotalTimeEdit->setTime(QTime(0, 0).addMSecs(pEffect->nTotalTime));
    groups.pDuration = MakeGroupBox(TxtDuration, pTotalTimeEdit, this);

    // Phasing and precision; on a matrix, the direction below Phi.
    pTable->setColumnWidth(0, 130);
    // Only the matrix layout sets groups.pPrecision; LayOutCtrls picks its layout from whether it
    // is set.
    if (matrix)
    {
        pDirCtrl = new CFullDirectionCtrl(first.eDir, this);
        groups.pPhasing = new QGroupBox(CGTTranslate::GetGTWord(TxtPhasing), this);
        auto* phasingLayout = new QVBoxLayout(groups.pPhasing);
        // Only the top margin is tightened to 4; the other three keep their defaults.
        phasingLayout->setContentsMargins(phasingLayout->contentsMargins().left(), 4,
                                          phasingLayout->contentsMargins().right(),
                                          phasingLayout->contentsMargins().bottom());
        phasingLayout->setSpacing(0);
        phasingLayout->addWidget(pPhiSlider, 0, Qt::AlignHCenter);
        phasingLayout->addWidget(pDirCtrl, 0, Qt::AlignHCenter);
        groups.pPrecision = MakeGroupBox(TxtPrecision, pPrecSlider, this);
    }
    else
    {
        groups.pPhasing = new QGroupBox(
            CGTTranslate::GetGTWord(TxtPhasing) + tr(" / ") + CGTTranslate::GetGTWord(TxtPrecision), this);
        auto* boxLayout = new QHBoxLayout(groups.pPhasing);
        boxLayout->addWidget(pPhiSlider);
        boxLayout->addWidget(pPrecSlider);
        boxLayout->addStretch();
    }
    return groups;
}

void CCurveEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    // The duration over phasing and precision, which on a matrix stand side by side: stacked, the
    // two groups are taller than the panel.
    auto* right = new QVBoxLayout;
    right->addWidget(groups.pDuration);
    if (groups.pPrecision)
    {
        auto* side = new QHBoxLayout;
        side->addWidget(groups.pPhasing, 0, Qt::AlignTop);
        side->addWidget(groups.pPrecision, 0, Qt::AlignTop);
        right->addLayout(side);
    }
    else
        right->addWidget(groups.pPhasing);
    right->addStretch();

    // The table over the Curve group, beside the right column.
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(pTable, 1);
    left->addWidget(groups.pCurve);
    auto* main = new QHBoxLayout(this);
    main->setSpacing(6);
    main->addLayout(left, 1);
    main->addLayout(right);
}

void CCurveEffectWnd::ConnectCtrls()
{
    // The check box of each row is connected as the row is added.
    connect(pTable, &QTableWidget::itemSelectionChanged, this, &CCurveEffectWnd::OnSelChanged);
    connect(pCurveCombo, &QComboBox::currentIndexChanged, this, &CCurveEffectWnd::OnCurveChanged);
    connect(pPhiSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhiChanged);
    connect(pPrecSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPrecChanged);
    connect(pAmpliSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnAmpliChanged);
    connect(pPhaseSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnPhaseChanged);
    connect(pRatioSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnRatioChanged);
    connect(pOffsetSlider, &CSliderCtrl::valueChanged, this, &CCurveEffectWnd::OnOffsetChanged);
    connect(pTotalTimeEdit, &CGTTimeEdit::timeChanged, this, &CCurveEffectWnd::OnTimeChanged);
    // The direction control exists only on a matrix.
    if (pDirCtrl)
        connect(pDirCtrl, &CFullDirectionCtrl::dirChanged, this, &CCurveEffectWnd::OnDirectionChanged);
}

CCurveEffectWnd::~CCurveEffectWnd() = default;

// Table rows come from the show's selected profile: the first red, green, blue and, when present,
// white channel if colour is selected, then the first pan and tilt channel, then the other
// channels except fine bytes. An RGB profile with only colour selected gives three rows, 0 to 2.
// Without a profile the table stays empty and the editor idles.
void CCurveEffectWnd::CreateTable()
{
    pTable = new QTableWidget(0, 2, this);
    pTable->horizontalHeader()->hide();
    pTable->verticalHeader()->hide();
    pTable->setAlternatingRowColors(true);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->verticalHeader()->setDefaultSectionSize(20);
    pTable->verticalHeader()->setMinimumSectionSize(20);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setMinimumSectionSize(16);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const CFixtureProfile* profile = pShow ? pShow->pSelProfile : nullptr;
    if (!profile)
        return;
    int row = 0;
    // Only the first channel of each list becomes a row; empty lists and null first entries add
    // none.
    const auto add = [&](const QList<CGTChannel*>& list)
    {
        if (!list.isEmpty() && list.first())
            AddChannel(row++, list.first());
    };
    if (pShow->bSelColor)
    {
        add(profile->redArray);
        add(profile->greenArray);
        add(profile->blueArray);
        if (profile->bWhite)
            add(profile->whiteArray);
    }
    if (pShow->bSelPanTilt)
    {
        add(profile->panArray);
        add(profile->tiltArray);
    }
    if (pShow->bSelSameProfile)
        for (CGTChannel* channel : profile->otherArray)
            if (channel && !channel->bLSB)
                AddChannel(row++, channel);
}

void CCurveEffectWnd::AddChannel(int row, CGTChannel* channel)
{
    pTable->insertRow(row);
    pTable->setItem(row, 0, new QTableWidgetItem(channel->strName));
    auto* check = new QCheckBox(pTable);
    // The check box carries its row, so one slot serves every row.
    check->setProperty(kCurveIndex, row);
    connect(check, &QCheckBox::stateChanged, this, &CCurveEffectWnd::OnCheckCurve);
    pTable->setCellWidget(row, 1, check);
    // Rows are only appended in order, so channelArray's index equals the table row.
    channelArray.append(channel);
}

void CCurveEffectWnd::AddEffectFixture(int row, CGTChannel* channel)
{
    // The effect builds this row's fixture records from the generator's fixtures and beams.
    pEffect->AddChannel(channel, pGenerator->fixtArray, pGenerator->beamArray);
    // A mixed selection may pair an 8-bit first profile with 16-bit fixtures: those still need the
    // fine levels, so the row computes them.
    if (row < pEffect->paramArray.size() && RowNeedsFineLevels(pEffect->fixtArray.value(row), channel))
        pEffect->paramArray[row].b16Bits = true;
}

// Column 1 holds each row's check box.
QCheckBox* CCurveEffectWnd::CheckBox(int row) const
{
    return qobject_cast<QCheckBox*>(pTable->cellWidget(row, 1));
}

curveEffectParam* CCurveEffectWnd::CurParam()
{
    const int cur = pEffect->nCurChannel;
    // Null when no valid current row exists; the handlers use this as their guard before writing a
    // parameter.
    return cur >= 0 && cur < nNbChannels && cur < pEffect->paramArray.size() ? &pEffect->paramArray[cur]
                                                                             : nullptr;
}

void CCurveEffectWnd::InitPlayPos()
{
    // The next frame starts at 1, so the first blend runs from frame 0 to frame 1.
    nCurFrame = 0;
    nNextFrame = 1;
    fPos = 0.0f;
    fElapsed = 0.0f;
}

void CCurveEffectWnd::UpdateEffect(bool redraw, bool restart)
{
    // Computes the current row and copies its levels into that row's records; redraw false lets
    // UpdateAllEffect compute many rows and draw once.
    const int cur = pEffect->nCurChannel;
    if (!CurParam() || cur >= pEffect->fixtArray.size())
        return;
    pGenerator->ComputeEffect();
    const bool fine = pEffect->paramArray[cur].b16Bits;
    QList<CEffectFixture*>& records = pEffect->fixtArray[cur];
    // Only as many records as both lists hold are copied, should the generator return a different
    // count.
    const int entries = int(qMin(records.size(), pGenerator->curveFixtArray.size()));
    for (int i = 0; i < entries; ++i)
    {
        const CEffectFixture* computed = pGenerator->curveFixtArray[i];
        records[i]->levelArray = computed->levelArray;
        // Fine levels are copied only for rows marked 16-bit when they were added.
        if (fine)
            records[i]->fineLevelArray = computed->fineLevelArray;
    }
    if (!redraw)
        return;
    pDrawCtrl->UpdateBackground();
    // The play position restarts on request, or when the generator's step count has fallen to or
    // below a stored frame, for instance after a lower precision.
    if (restart || nNextFrame >= pGenerator->nSteps || nCurFrame >= pGenerator->nSteps)
        InitPlayPos();
}

void CCurveEffectWnd::UpdateAllEffect(bool restart)
{
    const int current = pEffect->nCurChannel;
    // Only checked rows are recomputed, each by making it current for the time of its computation,
    // then the current row is put back.
    for (int row = 0; row < nNbChannels && row < pEffect->checkArray.size(); ++row)
        if (pEffect->checkArray[row])
        {
            pEffect->nCurChannel = row;
            UpdateEffect(false, false);
        }
    pEffect->nCurChannel = current;
    pDrawCtrl->UpdateBackground();
    if (restart || nNextFrame >= pGenerator->nSteps || nCurFrame >= pGenerator->nSteps)
        InitPlayPos();
}

void CCurveEffectWnd::ShowParams()
{
    // The controls are moved under bUpdating (see OnSelChanged), so their handlers do not write
    // the values back.
    const curveEffectParam* param = CurParam();
    if (!param)
        return;
    if (pCurveCombo->currentIndex() != param->nCurveType)
        pCurveCombo->setCurrentIndex(param->nCurveType);
    SetFaderValue(pPhiSlider, param->nPhasing);
    SetFaderValue(pAmpliSlider, param->nAmplitude);
    SetFaderValue(pPhaseSlider, param->nPhase);
    SetFaderValue(pRatioSlider, int(param->fRatio));
    SetFaderValue(pOffsetSlider, param->nOffset);
    // The direction is set on the control directly, which does not go through its dirChanged
    // handler.
    if (pDirCtrl && pDirCtrl->eDir != param->eDir)
    {
        pDirCtrl->eDir = param->eDir;
        pDirCtrl->update();
    }
}

void CCurveEffectWnd::OnSelChanged()
{
    // The selection changes before the current cell follows it: take the selected row.
    const QModelIndexList selected = pTable->selectionModel()->selectedRows();
    // Falls back to the current row when nothing is selected.
    const int row = selected.isEmpty() ? pTable->currentRow() : selected.first().row();
    if (row < 0 || row >= nNbChannels)
        return;
    {
        // Held for the whole block, so the controls moved by ShowParams do not recompute the row.
        const CFlagGuard updating(bUpdating);
        pEffect->nCurChannel = row;
        ShowParams();
        pDrawCtrl->StopPlaying();
        pDrawCtrl->pSamples = pEffect->sampleArray[row].constData();
        const QList<CEffectFixture*>& records = pEffect->fixtArray[row];
        // A row already computed is only redrawn; a row without levels is computed and its playing
        // restarted.
        if (!records.isEmpty() && !records.first()->levelArray.isEmpty())
            pDrawCtrl->UpdateBackground();
        else
            UpdateEffect(true, true);
        // Only a checked row plays in the drawing.
        if (pEffect->checkArray.value(row))
            pDrawCtrl->StartPlaying();
    }
    // The editor opens with its controls held: the first row shown lets them go.
    bUpdating = false;
}

// Writes one integer field of the current row, chosen by member pointer, and recomputes that row;
// shared by the curve, phi, amplitude, phase and offset handlers.
void CCurveEffectWnd::SetParam(int curveEffectParam::*field, int value)
{
    curveEffectParam* param = CurParam();
    if (bUpdating || !param)
        return;
    param->*field = value;
    UpdateEffect(true, false);
}

void CCurveEffectWnd::OnCurveChanged(int index)
{
    SetParam(&curveEffectParam::nCurveType, index);
}

void CCurveEffectWnd::OnPhiChanged(int value)
{
    SetParam(&curveEffectParam::nPhasing, value);
}

void CCurveEffectWnd::OnAmpliChanged(int value)
{
    SetParam(&curveEffectParam::nAmplitude, value);
}

void CCurveEffectWnd::OnPhaseChanged(int value)
{
    SetParam(&curveEffectParam::nPhase, value);
}

void CCurveEffectWnd::OnOffsetChanged(int value)
{
    SetParam(&curveEffectParam::nOffset, value);
}

void CCurveEffectWnd::OnRatioChanged(int value)
{
    if (bUpdating || !CurParam())
        return;
    // The generator may adjust the stored ratio; the fader keeps what the user set until the row
    // is selected again.
    CurParam()->fRatio = float(value);
    UpdateEffect(true, false);
}

void CCurveEffectWnd::OnDirectionChanged(eFullDirection eDir)
{
    curveEffectParam* param = CurParam();
    if (bUpdating || !param)
        return;
    // The direction is stored even when the phasing must be raised below.
    param->eDir = eDir;
    // A direction without phasing would move nothing across the matrix.
    if (eDir != eFullDirCenter && param->nPhasing <= 19)
    {
        // A phasing of 19 or less is raised to 20 when a direction other than the centre is
        // chosen.
        param->nPhasing = 20;
        // The Phi fader is moved under the guard, so OnPhiChanged does not run for it.
        const CFlagGuard updating(bUpdating);
        SetFaderValue(pPhiSlider, 20);
    }
    UpdateEffect(true, false);
}

void CCurveEffectWnd::OnPrecChanged(int value)
{
    if (bUpdating || !CurParam())
        return;
    // Precision belongs to the whole effect, not to one row, so every checked row is recomputed.
    // Precision 2 gives 50 steps: with a 2000 ms total time each step lasts 40 ms.
    pEffect->nPrecision = value;
    pEffect->nNbSteps = StepsOf(value);
    pEffect->fStepTime = float(pEffect->nTotalTime) / float(pEffect->nNbSteps);
    pDrawCtrl->nNbPoints = pEffect->nNbSteps;
    UpdateAllEffect(false);
}

void CCurveEffectWnd::OnTimeChanged(QTime time)
{
    if (bUpdating || !CurParam())
        return;
    const int ms = time.msecsSinceStartOfDay();
    // At least 40 ms: a zero time would make the step time zero, and OnTimer would then do
    // nothing. Nothing is recomputed; only the step time, and so the speed of play, changes.
    pEffect->nTotalTime = ms > 40 ? ms : 40;
    pEffect->fStepTime = float(pEffect->nTotalTime) / float(pEffect->nNbSteps);
}

void CCurveEffectWnd::OnCheckCurve(int state)
{
    const QObject* from = sender();
    if (!from)
        return;
    bool ok = false;
    // The row comes from the sender's property; a missing or out-of-range value is ignored.
    const int row = from->property(kCurveIndex).toInt(&ok);
    if (!ok || row < 0 || row >= nNbChannels || row >= pEffect->checkArray.size())
        return;
    const bool checked = state == Qt::Checked;
    const bool moved = row != pEffect->nCurChannel;
    // The clicked row becomes current first, so that UpdateEffect computes it and not the row that
    // was shown.
    if (moved)
        pEffect->nCurChannel = row;
    if (checked)
        UpdateEffect(true, false);
    else
        RestoreLevels(row);
    // Set after the levels are computed or restored, and before the current cell moves, because
    // OnSelChanged reads it to start or stop playing.
    pEffect->checkArray[row] = checked;
    // A different row is shown through the current cell, whose selection change starts its playing
    // if checked; the shown row is started or stopped here.
    if (moved)
        pTable->setCurrentCell(row, 0);
    else if (checked)
        pDrawCtrl->StartPlaying();
    else
        pDrawCtrl->StopPlaying();
}

// Writes the saved byte back for one channel of a fixture and, for a coarse byte, for its fine
// partner too. A fixture at address 10 with a channel of index 2 restores address 12 of its
// universe.
void CCurveEffectWnd::SetDefaultLevels(const CFixture* fixture, const CGTChannel* channel)
{
    if (!channel || !pShow)
        return;
    const int saved = int(savedDmxArray.size());
    const auto restore = [&](const CGTChannel* c)
    {
        const int u = fixture->nUniverse;
        const int a = fixture->nAddress + c->nIndex;
        // Checked against the universe count saved at opening, which may differ from the show's
        // current count.
        if (GTDmxInRange(saved, u, a))
            GTDmxWrite(pShow->workDmxArray, pShow->nNbUniverses, u, a, uchar(savedDmxArray[u].at(a)));
    };
    restore(channel);
    if (channel->bMSB && channel->p16BitsChannel)
        restore(channel->p16BitsChannel);
}

void CCurveEffectWnd::RestoreLevels(int row)
{
    const CGTChannel* channel = channelArray.value(row);
    if (!channel || row >= pEffect->fixtArray.size())
        return;
    // Every fixture of the row is restored on the channels its own profile has for the row's
    // channel.
    for (const CEffectFixture* record : pEffect->fixtArray[row])
    {
        const CFixture* fixture = record->pFixture;
        if (!fixture || !fixture->pProfile)
            continue;
        const CCurveTargets targets = CurveTargets(*fixture->pProfile, *channel);
        for (int i = 0; i < targets.nCount; ++i)
            SetDefaultLevels(fixture, targets.At(i));
    }
}

void CCurveEffectWnd::WriteDmxLevels(float t, int row)
{
    // Unchecked rows and rows without records write nothing.
    if (!pShow || !pEffect->checkArray.value(row) || row >= pEffect->fixtArray.size())
        return;
    CEffectBlend blend;
    blend.nCur = nCurFrame;
    blend.nNext = nNextFrame;
    blend.fT = t;
    // The written-fixture set is passed only on a row's first write, so each row's fixtures are
    // noted there once.
    const bool noted = m_notedRows.contains(row);
    WriteEffectChannel(*pShow, pEffect->fixtArray[row], channelArray.value(row), blend,
                       noted ? nullptr : &writtenFixtSet);
    if (!noted)
        m_notedRows.insert(row);
}

void CCurveEffectWnd::OnTimer(int elapsedMs)
{
    const int frames = pGenerator->nSteps;
    // No steps, or a step time that is not positive, leaves nothing to play.
    if (bUpdating || frames < 1 || pEffect->nNbSteps < 1 || !(pEffect->fStepTime > 0.0f))
        return;
    // Both frames back in the loop before anything is read.
    if (nCurFrame >= frames || nNextFrame >= frames || nCurFrame < 0 || nNextFrame < 0)
        InitPlayPos();
    const float stepTime = pEffect->fStepTime;
    fElapsed += float(elapsedMs);
    if (fElapsed >= stepTime)
    {
        // Whole steps elapsed in this tick, the remainder carried over: with 40 ms steps and 100
        // ms accumulated, k is 2 and 20 ms remain.
        const float k = std::trunc(fElapsed / stepTime);
        fElapsed -= stepTime * k;
        // Each step moves CURVE_SAMPLES / nNbSteps samples, an integer division, times the steps
        // elapsed.
        const float advance = float(CURVE_SAMPLES / pEffect->nNbSteps) * k;
        fPos += advance;
        // At or past the end (a long tick may jump several loops): back into the loop.
        if (fPos >= float(frames))
            fPos = std::fmod(fPos, float(frames));
        nCurFrame = qBound(0, int(fPos), frames - 1);
        const float next = fPos + advance;
        // The next frame wraps to 0 when it would pass the end.
        nNextFrame = next >= float(frames) ? 0 : int(next);
    }
    // The share of the current step already elapsed, from 0 to 1, used to blend the two frames.
    const float t = qBound(0.0f, fElapsed / stepTime, 1.0f);
    for (int row = 0; row < nNbChannels; ++row)
        WriteDmxLevels(t, row);
    // A next frame of 0 means the loop wraps, so the cursor moves towards the end of the curve
    // rather than back to its start.
    const int to = nNextFrame == 0 ? CURVE_SAMPLES : nNextFrame;
    pDrawCtrl->SetCurPos(int(float(nCurFrame) + t * float(to - nCurFrame)));
}
