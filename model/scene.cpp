/*
 * Keeps a scene or program: the steps it owns, per-universe flags for the channels it drives and
 * sets directly, its live and MIDI triggers, its button picture and its play clock. StartPlaying
 * or Restart sets the clock. UpdateCurStep then reads nPassTime and walks the steps by their fade
 * plus wait, and UpdateStepTime rounds the pass time down to 40 ms. UpdateLen derives nFirstLen
 * and nLoopLen, which the length getters and texts read, so it must run after the steps change. In
 * a program the driven flags follow the steps' non-zero levels, and CheckActivFixture keeps the
 * steps' fixture entries aligned.
 */
#include "model/scene.h"

#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "files/keymap.h"
#include "files/picturefile.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/show.h"
#include "model/step.h"
#include "model/timetext.h"

#include <QBitmap>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace
{
constexpr qint64 DAY_MS = 24 * 3600 * 1000;

// A length in ms as a time of day; an invalid time when it does not fit in one day.
QTime MsToTime(qint64 ms)
{
    return ms >= 0 && ms < DAY_MS ? QTime::fromMSecsSinceStartOfDay(int(ms)) : QTime();
}

// The pictures of the live buttons without user picture, shared by every scene and kept for the
// life of the process (a pixmap must not outlive the application object).
struct LiveButtonPictures
{
    QPixmap scene[3];
    QPixmap program[3];
    QPixmap selected[3];
};

const LiveButtonPictures& ButtonPictures()
{
    // The lambda runs once, on the first call. Index 0 is the normal size, 1 small and 2 big, as
    // DrawButton picks them.
    static const LiveButtonPictures* pictures = []
    {
        auto* p = new LiveButtonPictures;
        for (int size = 0; size < 3; ++size)
        {
            p->scene[size].load(QLatin1String(GTPictures::LiveButtons[size][0]));
            p->program[size].load(QLatin1String(GTPictures::LiveButtons[size][1]));
            p->selected[size].load(QLatin1String(GTPictures::LiveButtons[size][2]));
        }
        return p;
    }();
    return *pictures;
}
} // namespace

// The universe count follows the show at creation, and is zero without a show.
CScene::CScene(const QString& name, bool program)
    : nFirstLen(0), nLoopLen(0), nCurStep(0), nCurStepEnd(0), pCurStep(nullptr),
      nNbUniverses(pShow ? qMax(0, pShow->nNbUniverses) : 0), nFade(0), nIndex(-1), nLoopCount(0), nLoops(0),
      bProgram(program), bLive(true), bDefaultButPic(true), bNoButPic(true), bPlaySound(false),
      nPassTime40(0), nPassTime(0), nStepStart(0), nStepTime(0), nFadeTime(0), strName(name), nPosition(-1),
      nShortCut(-1), ucMidiChannel(0), ucMidiNumber(0), ucMidiMin(0), ucMidiMax(0), nMidiType(eMidiNone),
      bAutoJump(false), nJump(-1), pJumpScene(nullptr), bMemory(false)
{
    AllocFlags();
}

// Copies settings, jump and pictures. The play state, shortcut and MIDI trigger start cleared, the
// direct flags start all off, and every step is copied into this scene.
CScene::CScene(const CScene& src, const QString& name)
    : nFirstLen(src.nFirstLen), nLoopLen(src.nLoopLen), nCurStep(0), nCurStepEnd(0), pCurStep(nullptr),
      nNbUniverses(src.nNbUniverses), nFade(src.nFade), nIndex(-1), nLoopCount(0), nLoops(src.nLoops),
      bProgram(src.bProgram), bLive(src.bLive), bDefaultButPic(src.bDefaultButPic), bNoButPic(src.bNoButPic),
      bPlaySound(src.bPlaySound), nPassTime40(0), nPassTime(0), nStepStart(0), nStepTime(0), nFadeTime(0),
      strName(name), strButPic(src.strButPic), strSound(src.strSound), nPosition(-1),
      pixButPic(src.pixButPic), pixSelButPic(src.pixSelButPic), nShortCut(-1), ucMidiChannel(0),
      ucMidiNumber(0), ucMidiMin(0), ucMidiMax(0), nMidiType(eMidiNone), bAutoJump(src.bAutoJump),
      nJump(src.nJump), pJumpScene(src.pJumpScene), bMemory(src.bMemory)
{
    AllocFlags();
    activChanArray = src.activChanArray;
    // Pads or cuts the copied flags to the copied universe count.
    activChanArray.resize(nNbUniverses, CChannelFlags{});
    for (CStep* step : src.stepArray)
        stepArray.append(new CStep(this, step));
}

CScene::~CScene()
{
    Release();
}

void CScene::AllocFlags()
{
    activChanArray.assign(nNbUniverses, CChannelFlags{});
    directChanArray.assign(nNbUniverses, CChannelFlags{});
}

void CScene::Release()
{
    // Steps are owned and deleted here. The flag lists become empty, so every channel then reads
    // as not driven.
    qDeleteAll(stepArray);
    stepArray.clear();
    selStepArray.clear();
    pCurStep = nullptr;
    activChanArray.clear();
    directChanArray.clear();
}

bool CScene::IsActivChannel(int universe, int address) const
{
    // Universes or addresses out of range read as off, and the setters ignore them.
    return universe >= 0 && universe < int(activChanArray.size()) && address >= 0 &&
           address < DMX_UNIVERSE_SIZE && activChanArray[universe][address];
}

void CScene::SetActivChannel(int universe, int address, bool on)
{
    if (universe >= 0 && universe < int(activChanArray.size()) && address >= 0 && address < DMX_UNIVERSE_SIZE)
        activChanArray[universe][address] = on;
}

bool CScene::IsDirectChannel(int universe, int address) const
{
    return universe >= 0 && universe < int(directChanArray.size()) && address >= 0 &&
           address < DMX_UNIVERSE_SIZE && directChanArray[universe][address];
}

void CScene::SetDirectChannel(int universe, int address, bool on)
{
    if (universe >= 0 && universe < int(directChanArray.size()) && address >= 0 &&
        address < DMX_UNIVERSE_SIZE)
        directChanArray[universe][address] = on;
}

void CScene::SwitchToProgram()
{
    // Jumps are dropped, and every channel that any step gives a non-zero level is marked as
    // driven. Flags already set stay set, and SetActivChannel skips addresses past 511.
    bProgram = true;
    bAutoJump = false;
    nJump = -1;
    pJumpScene = nullptr;
    for (const CStep* step : stepArray)
    {
        for (const CFixtureLevels* levels : step->fixtLevelsArray)
        {
            if (!levels->pFixture)
                continue;
            for (int k = 0; k < levels->nNbChannels; ++k)
            {
                if (levels->GetLevel(k) != 0)
                    SetActivChannel(levels->pFixture->nUniverse, levels->pFixture->nAddress + k, true);
            }
        }
    }
}

void CScene::SwitchToScene()
{
    bProgram = false;
    // Only the driven flags are cleared; jumps and direct flags are kept.
    for (CChannelFlags& flags : activChanArray)
        flags.fill(false);
}

void CScene::AddStep(int index, CStep* src)
{
    // In a program that had steps, unless the source is one of this scene's own steps, every step
    // gets level entries for the fixtures of the new step and of the step that was first before
    // the insert.
    CStep* first = bProgram && !stepArray.isEmpty() ? stepArray.first() : nullptr;
    const bool ownStep = src && stepArray.contains(src);
    // A null source gives a fresh step. The new step becomes current, and an index outside the
    // list is clamped to its ends.
    CStep* step = src ? new CStep(this, src) : new CStep(this, true);
    pCurStep = step;
    stepArray.insert(std::clamp<qsizetype>(index, 0, stepArray.size()), step);
    if (first && !ownStep)
        CheckActivFixtures(step, first);
}

void CScene::RemoveSelectedSteps(QList<int>& indexes, bool del)
{
    for (CStep* step : selStepArray)
    {
        const int pos = stepArray.indexOf(step);
        if (pos < 0)
            continue;
        if (step == pCurStep)
            pCurStep = nullptr;
        stepArray.removeAt(pos);
        if (del)
            delete step;
        // The position is taken in the list as already shortened, and is merged into indexes in
        // ascending order after equal values. For example, removing selected steps 2 then 3 of
        // five records 2 and 2.
        int at = 0;
        while (at < indexes.size() && indexes[at] <= pos)
            ++at;
        indexes.insert(at, pos);
    }
    selStepArray.clear();
}

void CScene::AddSelectedStep(int n)
{
    // An index outside the list clears the current step but keeps the selection.
    if (n >= 0 && n < stepArray.size())
    {
        pCurStep = stepArray[n];
        selStepArray.append(pCurStep);
    }
    else
        pCurStep = nullptr;
}

void CScene::ResetSelectedSteps()
{
    selStepArray.clear();
    pCurStep = nullptr;
}

void CScene::CheckActivFixture(CFixture* fixture)
{
    // Only programs do this. A step lacking the fixture gets a new level entry for it, and a null
    // fixture is ignored.
    if (!bProgram || !fixture)
        return;
    for (CStep* step : stepArray)
    {
        if (!step->GetFixtureLevels(fixture))
            step->fixtLevelsArray.append(new CFixtureLevels(fixture, this, false));
    }
}

void CScene::CheckActivFixtures(CStep* a, CStep* b)
{
    if (!bProgram || !a || !b)
        return;
    // Fixtures that appear in both steps are listed twice. The second pass finds their entries
    // already present and adds nothing.
    QList<CFixture*> fixtures;
    for (const CFixtureLevels* levels : a->fixtLevelsArray)
        fixtures.append(levels->pFixture);
    for (const CFixtureLevels* levels : b->fixtLevelsArray)
        fixtures.append(levels->pFixture);
    for (CFixture* fixture : fixtures)
        CheckActivFixture(fixture);
}

void CScene::RemoveFixtures(QList<CFixture*>& fixtures)
{
    for (CStep* step : stepArray)
        step->RemoveFixtures(fixtures, this);
}

void CScene::PatchFixturesOnFreeSpaces(QList<CFixture*>& fixtures)
{
    for (CStep* step : stepArray)
    {
        for (CFixture* fixture : fixtures)
        {
            if (!fixture)
                continue;
            const int first = fixture->nAddress;
            const int count = fixture->GetNbChannels();
            // Walks backwards because matching raw entries are removed during the loop. Entries
            // appended for the fixture land after e and are not visited again.
            for (int e = step->fixtLevelsArray.size() - 1; e >= 0; --e)
            {
                CFixtureLevels* raw = step->fixtLevelsArray[e];
                const CFixture* rawFixture = raw->pFixture;
                // Only entries whose fixture has id -1, sits in the same universe and lies inside
                // the fixture's address span are folded in.
                if (!rawFixture || rawFixture->nId != -1 || rawFixture->nUniverse != fixture->nUniverse ||
                    rawFixture->nAddress < first || rawFixture->nAddress >= first + count)
                    continue;
                CFixtureLevels* levels = step->GetFixtureLevels(fixture);
                if (!levels)
                {
                    levels = new CFixtureLevels(fixture, this, false);
                    step->fixtLevelsArray.append(levels);
                }
                // Example: a fixture at address 10 with 4 channels takes a raw entry at 12 as its
                // channel 2. That channel gets the raw entry's first level, and the level array is
                // grown with zeros if it is shorter.
                const int channel = rawFixture->nAddress - first;
                if (levels->levelArray.size() <= channel)
                    levels->levelArray.resize(channel + 1, '\0');
                levels->levelArray[channel] = char(raw->GetLevel(0));
                step->fixtLevelsArray.removeOne(raw);
                delete raw;
            }
        }
    }
}

void CScene::UpdateActivChannels(QList<int>& oldUniverses, QList<int>& oldAddresses, QList<int>& newUniverses,
                                 QList<int>& newAddresses, QList<int>& counts)
{
    if (!bProgram)
        return;
    // Fixtures that did not move keep their driven channels: only the moved ranges change, and
    // every move reads the flags as they were before any of them.
    const std::vector<CChannelFlags> old = activChanArray;
    const qsizetype n = qMin(
        qMin(qMin(oldUniverses.size(), oldAddresses.size()), qMin(newUniverses.size(), newAddresses.size())),
        counts.size());
    const int universes = int(activChanArray.size());
    for (qsizetype i = 0; i < n; ++i)
    {
        // Counts are capped at one universe, and pairs that GTDmxInRange rejects are skipped.
        for (int k = 0; k < qMin(counts[i], DMX_UNIVERSE_SIZE); ++k)
        {
            if (GTDmxInRange(universes, oldUniverses[i], oldAddresses[i] + k))
                activChanArray[oldUniverses[i]][oldAddresses[i] + k] = false;
        }
    }
    // All old ranges are cleared before any new one is written, so a fixture moving into another's
    // old space is not wiped when that other fixture's range is cleared. Each new flag copies the
    // old flag at the matching old channel.
    for (qsizetype i = 0; i < n; ++i)
    {
        for (int k = 0; k < qMin(counts[i], DMX_UNIVERSE_SIZE); ++k)
        {
            const int ou = oldUniverses[i], oa = oldAddresses[i] + k;
            const int nu = newUniverses[i], na = newAddresses[i] + k;
            if (GTDmxInRange(universes, nu, na))
                activChanArray[nu][na] = GTDmxInRange(universes, ou, oa) && old[ou][oa];
        }
    }
}

int CScene::StepLen(const CStep* step)
{
    return GTClampToInt(qint64(step->nFade) + step->nWait);
}

void CScene::UpdateLen()
{
    if (stepArray.isEmpty())
    {
        nFirstLen = nLoopLen = 0;
        return;
    }
    // The first pass leaves out step 0's fade, and each loop adds it back. Steps (fade, wait) of
    // (1000, 2000) and (500, 1500) give nFirstLen 4000 and nLoopLen 5000.
    qint64 first = stepArray[0]->nWait;
    for (int i = 1; i < stepArray.size(); ++i)
        first += qint64(stepArray[i]->nFade) + stepArray[i]->nWait;
    nFirstLen = GTClampToInt(first);
    nLoopLen = GTClampToInt(first + stepArray[0]->nFade);
}

void CScene::StartPlaying(bool fromFirst)
{
    if (stepArray.isEmpty())
        return;
    // A current step that was removed from the list falls back to step 0.
    if (fromFirst || !pCurStep || !stepArray.contains(pCurStep))
    {
        pCurStep = stepArray[0];
        nCurStep = 0;
    }
    else
        nCurStep = stepArray.indexOf(pCurStep);
    // From the first step, the pass clock starts at the end of step 0's fade. Otherwise it starts
    // at the end of the current step's fade, taken from GetCurTime: with the steps above and step
    // 1 current, that is 3500, and the step ends at 5000.
    if (fromFirst)
    {
        nPassTime40 = pCurStep->nFade;
        nCurStepEnd = StepLen(pCurStep);
    }
    else
    {
        const int t = GetCurTime();
        nPassTime40 = t;
        nCurStepEnd = GTClampToInt(qint64(t) + pCurStep->nWait);
    }
    nStepTime = pCurStep->nFade;
    nPassTime = nPassTime40;
    nStepStart = 0;
    nFadeTime = 0;
    nLoopCount = 0;
}

void CScene::Restart()
{
    if (stepArray.isEmpty())
        return;
    // Unlike StartPlaying, the clock restarts at 0, so step 0's fade is played. The fade time and
    // loop count are left as they were.
    nPassTime40 = nPassTime = nStepStart = nStepTime = 0;
    nCurStep = 0;
    pCurStep = stepArray[0];
    nCurStepEnd = StepLen(pCurStep);
}

void CScene::UpdateStepTime()
{
    // Example: a pass time of 1234 ms gives 1200.
    nPassTime40 = (nPassTime / 40) * 40;
    nStepTime = GTClampToInt(qint64(nPassTime) - nStepStart);
}

int CScene::UpdateCurStep()
{
    // Crosses every step whose end the pass time has passed, stopping at the last step; each step
    // starts where the previous one ended. With ends of 3000 and 5000 and a pass time of 3200,
    // step 1 becomes current with a step time of 200.
    while (nPassTime > nCurStepEnd && nCurStep < stepArray.size() - 1)
    {
        ++nCurStep;
        nStepStart = nCurStepEnd;
        nCurStepEnd = GTClampToInt(qint64(nCurStepEnd) + StepLen(stepArray[nCurStep]));
    }
    if (nCurStep >= 0 && nCurStep < stepArray.size())
        pCurStep = stepArray[nCurStep];
    nStepTime = GTClampToInt(qint64(nPassTime) - nStepStart);
    return nStepTime;
}

int CScene::GetCurTime() const
{
    // Gives 0 when there is no current step or the current step has left the list.
    const int at = pCurStep ? int(stepArray.indexOf(pCurStep)) : -1;
    if (at < 0)
        return 0;
    qint64 time = pCurStep->nFade;
    for (int i = 0; i < at; ++i)
        time += StepLen(stepArray[i]);
    return GTClampToInt(time);
}

int CScene::GetStepTime(int n) const
{
    // The time at which step n's fade starts, counted like nFirstLen. With the steps above, n = 2
    // gives 2000 + 2000 = 4000. An n of 0 or less gives 0, and an n past the end is capped.
    const int m = qMin<qsizetype>(n, stepArray.size());
    if (m < 1)
        return 0;
    qint64 time = stepArray[0]->nWait;
    for (int i = 1; i < m; ++i)
        time += StepLen(stepArray[i]);
    return GTClampToInt(time);
}

QTime CScene::GetLoopsLen() const
{
    qint64 len = nFirstLen;
    // nLoops of 0 or 1 counts the first pass only. Three loops of the steps above give 4000 + 2 x
    // 5000 = 14000 ms.
    if (nLoops >= 2)
        len += qint64(nLoops - 1) * nLoopLen;
    return MsToTime(len);
}

QTime CScene::GetFullLen() const
{
    qint64 len = qint64(nFade) + nFirstLen;
    if (nLoops >= 2)
        len += qint64(nLoops - 1) * nLoopLen;
    return MsToTime(len);
}

QString CScene::GetStrJump() const
{
    if (bAutoJump)
        return CGTTranslate::GetGTWord(TxtNext);
    return pJumpScene ? pJumpScene->strName : QString();
}

QString CScene::GetStrLoop() const
{
    if (nLoops == 0)
        return CGTTranslate::GetGTWord(TxtAlwaysLoop);
    return QStringLiteral("%1 %2").arg(nLoops).arg(CGTTranslate::GetGTWord(TxtLoops));
}

QString CScene::GetStrFade() const
{
    return GTFormatTime(nFade);
}

QString CScene::GetStrFadeLive() const
{
    // A fade of an hour or more, or a negative one, makes the QTime invalid, and its text is then
    // empty.
    return QTime(0, nFade / 60000, (nFade % 60000) / 1000, nFade % 1000)
        .toString(QStringLiteral("mm':'ss':'zzz"));
}

QString CScene::GetStrLen() const
{
    // Counted in 64 bits: many loops of a long pass run past a day, which a clock time cannot show.
    qint64 len = nFirstLen;
    if (nLoops >= 2)
        len += qint64(nLoops - 1) * nLoopLen;
    return GTFormatTime(len);
}

QString CScene::GetStrTrigger() const
{
    const bool shortcut = nShortCut >= 0;
    const bool midi = nMidiType > 0;
    if (shortcut && midi)
        return QStringLiteral("[%1] [%2]").arg(strShortCut, strMidi);
    if (shortcut)
        return QStringLiteral("[%1]").arg(strShortCut);
    if (midi)
        return QStringLiteral("[%1]").arg(strMidi);
    return QStringLiteral("[...]");
}

void CScene::SetShortCut(const QString& name)
{
    const QMap<QString, int>& keys = GTKeyMap();
    const auto found = keys.constFind(name);
    // A name missing from the key map clears the shortcut.
    if (found != keys.constEnd())
    {
        nShortCut = found.value();
        strShortCut = name;
    }
    else
    {
        nShortCut = -1;
        strShortCut.clear();
    }
}

QString CScene::SaveMidiTrigger() const
{
    if (nMidiType <= 0)
        return QString();
    // The fields are kind, channel, number, minimum and maximum. A scene with no trigger saves an
    // empty string.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(nMidiType)
        .arg(ucMidiChannel)
        .arg(ucMidiNumber)
        .arg(ucMidiMin)
        .arg(ucMidiMax);
}

void CScene::SetMidiTrigger(const QString& text)
{
    // Five fields carry a channel; four fields have none and give channel 0. Fields that are not
    // numbers read as 0, and values above 255 wrap, so 300 is kept as 44.
    const QStringList fields = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    auto field = [&](int i) { return fields[i].toInt(); };
    int kind = eMidiNone;
    if (fields.size() == 5)
    {
        kind = field(0);
        ucMidiChannel = uchar(field(1));
        ucMidiNumber = uchar(field(2));
        ucMidiMin = uchar(field(3));
        ucMidiMax = uchar(field(4));
    }
    else if (fields.size() == 4)
    {
        kind = field(0);
        ucMidiChannel = 0;
        ucMidiNumber = uchar(field(1));
        ucMidiMin = uchar(field(2));
        ucMidiMax = uchar(field(3));
    }
    // A trigger kind the live board does not know is no trigger.
    if ((fields.size() != 5 && fields.size() != 4) || kind < eMidiNone || kind > eMidiProgramChange)
    {
        kind = eMidiNone;
        ucMidiChannel = ucMidiNumber = ucMidiMin = ucMidiMax = 0;
    }
    nMidiType = kind;
    // Keeps the trigger text in step with the new fields.
    UpdateStrMidiTrigger();
}

void CScene::UpdateStrMidiTrigger()
{
    switch (nMidiType)
    {
    case eMidiNote:
        // Example: control change number 7 reads C7.
        strMidi = QStringLiteral("N%1").arg(ucMidiNumber);
        break;
    case eMidiControlChange:
        strMidi = QStringLiteral("C%1").arg(ucMidiNumber);
        break;
    case eMidiProgramChange:
        strMidi = QStringLiteral("P%1").arg(ucMidiNumber);
        break;
    default:
        strMidi.clear();
        break;
    }
}

bool CScene::HasLiveTrigger() const
{
    return nShortCut >= 0 || nMidiType > 0;
}

bool CScene::HasSaTrigger() const
{
    // Only a memory scene with steps and a start set qualifies. With an end set, the end must be a
    // later date, or the same date with a later time, so equal times fail.
    if (!bMemory || stepArray.isEmpty() || !saTrigger.bStart)
        return false;
    if (!saTrigger.bEnd)
        return true;
    return saTrigger.dateEnd > saTrigger.dateStart ||
           (saTrigger.dateEnd == saTrigger.dateStart && saTrigger.timeStart < saTrigger.timeEnd);
}

void CScene::UpdateButtonPic()
{
    // bNoButPic makes DrawButton use the shared default pictures. Any earlier pixmaps are left in
    // place but unused.
    if (bDefaultButPic || strButPic.isEmpty())
    {
        bNoButPic = true;
        return;
    }
    const QPixmap picture = GTLoadPixmap(strButPic);
    // A file that does not decode, or is no picture file at all, is shown as the default picture,
    // like a missing one.
    if (picture.isNull())
    {
        bNoButPic = true;
        return;
    }
    pixButPic = picture;
    // The selected picture is the user picture under a half-opaque fill of QColor(255, 190, 80).
    // The fill covers the whole rectangle, so the original's mask is set afterwards to keep
    // transparent parts transparent.
    pixSelButPic = QPixmap(picture.size());
    pixSelButPic.fill(Qt::transparent);
    {
        QPainter painter(&pixSelButPic);
        painter.drawPixmap(0, 0, pixButPic);
        painter.setOpacity(0.5);
        painter.fillRect(pixSelButPic.rect(), QColor(255, 190, 80));
    }
    pixSelButPic.setMask(pixButPic.mask());
    bNoButPic = false;
}

void CScene::DrawButton(QPainter* painter, const QRect& rect, eLiveButtonSize size, bool selected)
{
    if (!painter)
        return;
    if (!bNoButPic)
    {
        // A user picture is stretched into rect, while a default picture is drawn at its own size
        // from rect's top-left.
        painter->drawPixmap(rect, selected ? pixSelButPic : pixButPic);
        return;
    }
    // The size index is 1 for small, 2 for big and 0 for any other size. The selected picture wins
    // over the program and scene pictures.
    const int s = size == eLiveButtonSmall ? 1 : size == eLiveButtonBig ? 2 : 0;
    const LiveButtonPictures& pictures = ButtonPictures();
    const QPixmap& picture = selected   ? pictures.selected[s]
                             : bProgram ? pictures.program[s]
                                        : pictures.scene[s];
    painter->drawPixmap(rect.topLeft(), picture);
}
