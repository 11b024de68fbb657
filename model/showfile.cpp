// Writing and reading show files: the show tree built and read through CGlowTamerFile.
#include "model/show.h"

#include "base/gtclock.h"
#include "base/gtsavefile.h"
#include "base/prompt.h"
#include "files/glowtamerfile.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "files/showtextwriter.h"
#include "files/keymap.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/showlistener.h"
#include "model/step.h"
#include "model/timetext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

// What the writer and the reader carry from element to element during one save or one open.
struct CShowFileState
{
    // Writer: the "SIds" list of the step written last in the current scene, and the lists of the
    // step being written.
    QList<int> lastIdArray;
    QList<int> idArray;
    QByteArray levelArray;

    // Reader: the entries of the last "SIds" read in the current scene, a fixture (null when it
    // names none) and its level count each.
    QList<CFixture*> fixtArray;
    QList<int> chanArray;
    // Patched fixtures by id (the first one of each id), for the steps and the groups.
    QHash<int, CFixture*> fixturesById;
    // The matrix id of the last library read (a library without id keeps the one before), the ids
    // of the matrices kept, and the largest universe of the fixtures read.
    int matrixId = -1;
    QSet<int> matrixIds;
    int largestUniverse = 0;
    // The entries of the step being read.
    std::vector<std::unique_ptr<CFixtureLevels>> entries;
    // "GTDefaultStartScene", -1 when absent.
    int defaultStartScene = -1;
    // Damage the reader worked around, reported once at the end.
    int skippedFixtures = 0;
    int damagedSteps = 0;
    int mergedSteps = 0;
};

// A run of a saved show's text (WriteShowZip).
struct CShowTextPart
{
    enum eKind
    {
        Head,
        Open,
        Scene,
        Close,
        Tail,
    } kind;
    bool programs;
    CScene* scene;
    qint64 stepsBefore; // steps of the scenes before it
};

namespace
{
const QString TagGTFixtures = QStringLiteral("GTFixtures");
const QString TagGTFixture = QStringLiteral("GTFixture");
const QString TagGTLibrary = QStringLiteral("GTLibrary");
const QString TagGTMatrix = QStringLiteral("GTMatrix");
const QString TagGTScene = QStringLiteral("GTScene");
const QString TagGTStep = QStringLiteral("GTStep");
const QString TagGTGroup = QStringLiteral("GTGroup");

constexpr int MaxUniverses = CIniFile::MAX_UNIVERSES;

// int(x) truncating toward zero, for values a damaged profile may push past the int range.
int TruncateToInt(float x)
{
    if (std::isnan(x))
        return 0;
    if (!(x > float(INT_MIN)))
        return INT_MIN;
    if (!(x < float(INT_MAX)))
        return INT_MAX;
    return int(x);
}

// A trigger time or date element: both (all three) values present and forming a valid time (date).
bool ReadTime(CXmlElement* parent, const QString& tag, CGlowTamerFile& doc, QTime& time)
{
    CXmlElement* element = parent->firstChild(tag);
    if (!element)
        return false;
    const CCursorKeeper keeper(doc.curElement, element);
    int hour = 0, minute = 0;
    const bool complete = doc.GetParam(QStringLiteral("GTTHour"), hour) &&
                          doc.GetParam(QStringLiteral("GTTMin"), minute) && QTime::isValid(hour, minute, 0);
    if (complete)
        time = QTime(hour, minute, 0);
    return complete;
}

bool ReadDate(CXmlElement* parent, const QString& tag, CGlowTamerFile& doc, QDate& date)
{
    CXmlElement* element = parent->firstChild(tag);
    if (!element)
        return false;
    const CCursorKeeper keeper(doc.curElement, element);
    int year = 0, month = 0, day = 0;
    const bool complete = doc.GetParam(QStringLiteral("GTTYear"), year) &&
                          doc.GetParam(QStringLiteral("GTTMonth"), month) &&
                          doc.GetParam(QStringLiteral("GTTDay"), day) && QDate::isValid(year, month, day);
    if (complete)
        date = QDate(year, month, day);
    return complete;
}

// Moves the entries read for one step into it, one per fixture. A damaged file may name a fixture
// twice in a step; its later levels are the ones the output showed, so the later entry stays, in its
// place, and the step counts as repaired.
void AppendStepEntries(CStep* step, std::vector<std::unique_ptr<CFixtureLevels>>& entries,
                       CShowFileState& state)
{
    QHash<const CFixture*, size_t> last;
    last.reserve(qsizetype(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        last.insert(entries[i]->pFixture, i);
    if (size_t(last.size()) != entries.size())
        ++state.mergedSteps;
    step->fixtLevelsArray.reserve(step->fixtLevelsArray.size() + last.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (last.value(entries[i]->pFixture) == i)
            step->fixtLevelsArray.append(entries[i].release());
    }
    entries.clear();
}

// What a library's "GTMatrix" element holds; zeros without one.
struct CMatrixRecord
{
    int sizeX = 0;
    int sizeY = 0;
    QPoint pos;
    bool drawPicture = false;
};

CMatrixRecord ReadMatrixRecord(CGlowTamerFile& doc, CXmlElement* element)
{
    CMatrixRecord record;
    if (!element)
        return record;
    const CCursorKeeper keeper(doc.curElement, element);
    int x = 0, y = 0;
    doc.GetParam(QStringLiteral("GTMatrixSizeX"), record.sizeX);
    doc.GetParam(QStringLiteral("GTMatrixSizeY"), record.sizeY);
    doc.GetParam(QStringLiteral("GTMatrixPosX"), x);
    doc.GetParam(QStringLiteral("GTMatrixPosY"), y);
    doc.GetParam(QStringLiteral("GTDrawPicture"), record.drawPicture);
    record.pos = QPoint(x, y);
    return record;
}

// From the top-left corner of a matrix cell on the plan to its bottom-right corner: 20 pixels a
// beam position, less one.
QPoint MatrixCellSpan(const CFixtureProfile& profile)
{
    if (profile.beamPosArray.isEmpty())
        return QPoint(19, 19);
    return QPoint(TruncateToInt((1.0f + profile.fBeamMaxX) * 20.0f) - 1,
                  TruncateToInt((1.0f + profile.fBeamMaxY) * 20.0f) - 1);
}

// A fixture read into a matrix becomes a member, its cell placed where the fixture stands.
void AddMatrixCell(CMatrix& matrix, CFixture* fixture, QPoint span)
{
    fixture->nMatrixId = matrix.nId;
    matrix.matrixFixtArray.append(fixture);
    const QPoint topLeft = fixture->ptPos;
    const QPoint bottomRight(GTClampToInt(qint64(topLeft.x()) + span.x()),
                             GTClampToInt(qint64(topLeft.y()) + span.y()));
    matrix.rectArray.append(QRect(topLeft, bottomRight));
}

qint64 CountChildren(const CXmlElement* parent, const QString& tag)
{
    qint64 n = 0;
    for (const CXmlElement* e = parent->firstChild(tag); e; e = e->nextSibling(tag))
        ++n;
    return n;
}

// Why a show file could not be decoded or parsed, in plain words; the codec's own text follows as
// the detail where it helps.
QString ReadProblemText(const CGlowTamerFile& doc, const QString& error)
{
    switch (doc.nReadProblem)
    {
    case CGTFile::ReadNotOurs:
        return QStringLiteral("This is not a show file.");
    case CGTFile::ReadCutOff:
        return QStringLiteral("The file is cut off: it ends before the show does.");
    case CGTFile::ReadDamaged:
        return (doc.nReadErrorLine > 0
                    ? QStringLiteral("The file is damaged at line %1.").arg(doc.nReadErrorLine)
                    : QStringLiteral("The file is damaged.")) +
               QStringLiteral("\n\nDetail: ") + error;
    case CGTFile::ReadTooLarge:
        return QStringLiteral("The file is larger than a show can be (%1 MB unpacked).")
            .arg(CGTFile::MaxDocumentBytes >> 20);
    case CGTFile::ReadBadVersion:
        return QStringLiteral("The file was written in another version of the show format; this program "
                              "reads version 1.0.");
    case CGTFile::ReadUnreadable:
        return QStringLiteral("The file cannot be read.\n\nDetail: ") + error;
    case CGTFile::ReadOk:
        break;
    }
    return error;
}

// The runs of a saved show's text, in file order, each written by one writer thread: the head
// (parameters and patch), the opening of the scene or program list, one scene, the closing of the
// list, and the tail (groups).
std::vector<CShowTextPart> ShowTextParts(const QList<CScene*>& scenes, const QList<CScene*>& programs)
{
    std::vector<CShowTextPart> parts;
    qint64 steps = 0;
    auto add = [&](CShowTextPart::eKind kind, bool isProgram, CScene* scene)
    {
        parts.push_back({kind, isProgram, scene, steps});
        if (scene)
            steps += scene->stepArray.size();
    };
    add(CShowTextPart::Head, false, nullptr);
    for (const bool isProgram : {false, true})
    {
        const QList<CScene*>& list = isProgram ? programs : scenes;
        if (list.isEmpty())
            continue;
        add(CShowTextPart::Open, isProgram, nullptr);
        for (CScene* scene : list)
            add(CShowTextPart::Scene, isProgram, scene);
        add(CShowTextPart::Close, isProgram, nullptr);
    }
    add(CShowTextPart::Tail, false, nullptr);
    return parts;
}

// Where each piece of the text starts, in parts, and the end: pieces of about equal steps, about
// four per writer thread.
std::vector<size_t> PieceStarts(const std::vector<CShowTextPart>& parts)
{
    // The tail comes after every step.
    const qint64 steps = parts.back().stepsBefore;
    const qint64 share = qMax<qint64>(1, steps / (qint64(CGTFile::WriterThreads()) * 4));
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].stepsBefore - parts[starts.back()].stepsBefore >= share)
            starts.push_back(i);
    starts.push_back(parts.size());
    return starts;
}

} // namespace

// ---- Writing ----

bool CShow::Save(const QString& path)
{
    // Empty when the show could not be encoded: the file on disk stays as it was.
    const QByteArray bytes = WriteShowZip();
    return !bytes.isEmpty() && GTSaveBytes(path, bytes);
}

bool CShow::Save(QIODevice* device)
{
    if (!device || !device->isWritable())
        return false;
    const QByteArray bytes = WriteShowZip();
    return !bytes.isEmpty() && device->write(bytes) == bytes.size();
}

void CShow::WriteShow(CGlowTamerFile& doc)
{
    PrepareWrite();
    CShowFileState state;
    WriteParams(doc);
    WritePatch(doc);
    WriteScenes(doc, false, state);
    WriteScenes(doc, true, state);
    WriteGroups(doc);
}

QByteArray CShow::WriteShowZip()
{
    PrepareWrite();
    // The sections around the scenes are small trees; the scenes, nearly all of the text, are
    // written straight as text, in about four pieces per writer thread, each piece written and
    // deflated on one of them. The threads read the scenes while this one waits for them, so nothing
    // changes the show meanwhile; walking its scattered steps costs as much as writing them.
    CGlowTamerFile head;
    head.Init();
    WriteParams(head);
    WritePatch(head);
    CGlowTamerFile tail;
    tail.Init();
    WriteGroups(tail);

    const std::vector<CShowTextPart> parts = ShowTextParts(sceneArray, programArray);
    const std::vector<size_t> starts = PieceStarts(parts);
    return CGTFile::ZipUtf16(
        int(starts.size() - 1), [&](int piece, QString& text)
        { WriteTextPiece(text, parts, starts[size_t(piece)], starts[size_t(piece) + 1], head, tail); });
}

void CShow::WriteTextPiece(QString& text, const std::vector<CShowTextPart>& parts, size_t first, size_t last,
                           const CGlowTamerFile& head, const CGlowTamerFile& tail)
{
    static const int depths[] = {CShowTextWriter::RootDepth, CShowTextWriter::SectionDepth,
                                 CShowTextWriter::SceneDepth, CShowTextWriter::SceneDepth,
                                 CShowTextWriter::SectionDepth};
    CShowTextWriter writer(text, depths[parts[first].kind]);
    CShowFileState state;
    for (size_t i = first; i < last; ++i)
    {
        const CShowTextPart& part = parts[i];
        switch (part.kind)
        {
        case CShowTextPart::Head:
            writer.Begin(head.rootElement);
            break;
        case CShowTextPart::Open:
            writer.InsertScenes(part.programs, int((part.programs ? programArray : sceneArray).size()));
            break;
        case CShowTextPart::Scene:
            WriteScene(writer, part.scene, part.programs, state);
            writer.EndScene();
            break;
        case CShowTextPart::Close:
            writer.EndScenes(part.programs);
            break;
        case CShowTextPart::Tail:
            writer.End(tail.groupsElement);
            break;
        }
    }
}

void CShow::PrepareWrite()
{
    // The 2-D view's settings and places go into the show; jumps are stored as list indexes.
    GetFixtViewParams();
    UpdateScenesIndexes();
}

void CShow::WriteParams(CGlowTamerFile& doc)
{
    doc.InsertParams();
    doc.AddParam(QStringLiteral("GTSceneRectX"), sceneRect.width());
    doc.AddParam(QStringLiteral("GTSceneRectY"), sceneRect.height());
    doc.AddParam(QStringLiteral("GTSceneMoveLocked"), bSceneMoveLocked);
    doc.AddParam(QStringLiteral("GTSceneDrawGrid"), bSceneDrawGrid);
    doc.AddParam(QStringLiteral("GTSceneMagnetGrid"), bSceneMagnetGrid);
    doc.AddParam(QStringLiteral("GTSceneColorBack"), clrSceneBack);
    doc.AddParam(QStringLiteral("GTSceneDrawImageBack"), bSceneDrawImageBack);
    doc.AddParam(QStringLiteral("GTSceneImageBack"), strSceneImageBack);
    doc.AddParam(QStringLiteral("GTSceneImageMode"), nSceneImageMode);
    const int start = pDefaultStartScene ? int(sceneArray.indexOf(pDefaultStartScene)) : -1;
    if (start >= 0)
        doc.AddParam(QStringLiteral("GTDefaultStartScene"), start);
    if (!dmxConfigArray.isEmpty())
    {
        QStringList entries;
        for (const DeviceConfig& config : dmxConfigArray)
            entries.append(QStringLiteral("%1;%2;%3;%4;%5;%6")
                               .arg(config.nModeA)
                               .arg(config.nModeB)
                               .arg(config.nUniverseA)
                               .arg(config.nUniverseB)
                               .arg(config.nUniverse1)
                               .arg(config.nUniverse2));
        doc.AddParam(QStringLiteral("GTDmxConfig"), entries.join(QLatin1Char('|')));
    }
}

void CShow::WritePatch(CGlowTamerFile& doc)
{
    QList<CFixture*> remaining;
    for (CFixture* fixture : patchFixtArray)
    {
        // Every patched fixture has a profile; one without could not be read back.
        if (fixture && fixture->pProfile)
            remaining.append(fixture);
    }
    if (remaining.isEmpty())
        return;
    std::stable_sort(remaining.begin(), remaining.end(),
                     [](const CFixture* a, const CFixture* b) {
                         return a->nUniverse != b->nUniverse ? a->nUniverse < b->nUniverse
                                                             : a->nAddress < b->nAddress;
                     });
    QHash<int, CMatrix*> matrices;
    for (CMatrix* matrix : matrixArray)
    {
        if (!matrices.contains(matrix->nId))
            matrices.insert(matrix->nId, matrix);
    }
    auto matrixOf = [&matrices](const CFixture* fixture)
    { return fixture->nMatrixId >= 0 ? matrices.value(fixture->nMatrixId) : nullptr; };

    doc.InsertPatch(int(remaining.size()));
    while (!remaining.isEmpty())
    {
        CFixture* first = remaining.first();
        CFixtureProfile* profile = first->pProfile;
        CMatrix* matrix = matrixOf(first);
        doc.InsertLibrary(profile->strPath, matrix ? matrix->nId : -1);
        doc.WriteProfile(profile, false);
        if (matrix)
        {
            doc.WriteMatrix(matrix->nSizeX, matrix->nSizeY);
            doc.AddParam(QStringLiteral("GTMatrixPosX"), matrix->ptPos.x());
            doc.AddParam(QStringLiteral("GTMatrixPosY"), matrix->ptPos.y());
            doc.AddParam(QStringLiteral("GTDrawPicture"), matrix->bDrawPicture);
        }
        // A matrix group holds the matrix's members; any other group the fixtures outside matrices
        // that share the first one's profile. Not merely its path and mode: every profile read from a
        // file is in mode 0, so two modes of one profile would fall into one group after a reload and
        // the second save would give the fixtures of one mode the channels of the other.
        QList<CFixture*> group;
        QList<CFixture*> rest;
        for (CFixture* fixture : remaining)
        {
            bool member;
            if (matrix)
                member = fixture->nMatrixId == matrix->nId;
            else
                member = fixture == first || (!matrixOf(fixture) && fixture->pProfile == profile);
            (member ? group : rest).append(fixture);
        }
        remaining = rest;
        for (CFixture* fixture : group)
            WriteFixture(doc, fixture);
    }
}

void CShow::WriteFixture(CGlowTamerFile& doc, CFixture* fixture)
{
    doc.InsertFixture(fixture->strName);
    doc.AddParam(QStringLiteral("GTAddress"), fixture->nAddress);
    doc.AddParam(QStringLiteral("GTUniverse"), fixture->nUniverse);
    doc.AddParam(QStringLiteral("GTId"), fixture->nId);
    doc.AddParam(QStringLiteral("GTPosX"), fixture->ptPos.x());
    doc.AddParam(QStringLiteral("GTPosY"), fixture->ptPos.y());
    doc.AddParam(QStringLiteral("GTInvPan"), fixture->bInvPan);
    doc.AddParam(QStringLiteral("GTInvTilt"), fixture->bInvTilt);
    doc.AddParam(QStringLiteral("GTDrawPicture"), fixture->bDrawPicture);
}

void CShow::WriteScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state)
{
    const QList<CScene*>& scenes = programs ? programArray : sceneArray;
    if (scenes.isEmpty())
        return;
    doc.InsertScenes(programs, int(scenes.size()));
    for (CScene* scene : scenes)
        WriteScene(doc, scene, programs, state);
}

template <class Doc> void CShow::WriteScene(Doc& doc, CScene* scene, bool programs, CShowFileState& state)
{
    doc.InsertScene(programs, scene->strName);
    doc.AddParam(QStringLiteral("GTFade"), scene->nFade);
    doc.AddParam(QStringLiteral("GTLoop"), int(scene->nLoops));
    doc.AddParam(QStringLiteral("GTLive"), scene->bLive);
    doc.AddParam(QStringLiteral("GTMemory"), scene->bMemory);
    doc.AddParam(QStringLiteral("GTPosition"), scene->nPosition);
    if (!scene->strShortCut.isEmpty())
        doc.AddParam(QStringLiteral("GTShortCut"), scene->strShortCut);
    if (scene->nMidiType > eMidiNone)
        doc.AddParam(QStringLiteral("GTMidiTrigger"), scene->SaveMidiTrigger());
    doc.AddParam(QStringLiteral("GTDefaultButPic"), scene->bDefaultButPic);
    if (!scene->strButPic.isEmpty())
        doc.AddParam(QStringLiteral("GTButPic"), scene->strButPic);
    doc.AddParam(QStringLiteral("GTPlaySound"), scene->bPlaySound);
    if (!scene->strSound.isEmpty())
        doc.AddParam(QStringLiteral("GTSound"), scene->strSound);
    if (programs)
    {
        doc.InsertActivUniverses(nNbUniverses);
        QString flags;
        for (int u = 0; u < usedUniverseArray.size() && u < int(scene->activChanArray.size()); ++u)
        {
            if (!usedUniverseArray[u])
                continue;
            CGTFile::WriteBoolBuffer(scene->activChanArray[size_t(u)].data(), flags);
            doc.InsertActivUniverse(u, flags);
        }
    }
    else
    {
        doc.AddParam(QStringLiteral("GTJump"), scene->nJump);
        doc.AddParam(QStringLiteral("GTAutoJump"), scene->bAutoJump);
        WriteTrigger(doc, scene);
    }
    doc.InsertSteps(int(scene->stepArray.size()));
    bool first = true;
    for (CStep* step : scene->stepArray)
        WriteStep(doc, step, first, state);
}

template <class Doc> void CShow::WriteTrigger(Doc& doc, CScene* scene)
{
    const CTrigger& trigger = scene->saTrigger;
    doc.InsertTrigger();
    if (trigger.nButton >= 0)
        doc.AddParam(QStringLiteral("GTTButton"), trigger.nButton);
    if (trigger.nContact >= 0)
        doc.AddParam(QStringLiteral("GTTContact"), trigger.nContact);
    if (trigger.ucRemote)
        doc.AddParam(QStringLiteral("GTTRemote"), trigger.ucRemote);
    if (trigger.ucInChan)
        doc.AddParam(QStringLiteral("GTTInChan"), trigger.ucInChan);
    if (trigger.ucInLevel)
        doc.AddParam(QStringLiteral("GTTInLevel"), trigger.ucInLevel);
    // The trigger's own values before its times: the text writer has closed its tag by then.
    if (trigger.bStart)
    {
        static const char* const days[7] = {"GTTSunday",   "GTTMonday", "GTTTuesday", "GTTWednesday",
                                            "GTTThursday", "GTTFriday", "GTTSaturday"};
        for (int d = 0; d < 7; ++d)
            doc.AddParam(QString::fromLatin1(days[d]), trigger.bWeekDays[d]);
    }
    if (trigger.bRepeat)
        doc.InsertTriggerTime(QStringLiteral("GTTRepeat"), trigger.timeRepeat);
    if (!trigger.bStart)
        return;
    doc.InsertTriggerTime(QStringLiteral("GTTStartTime"), trigger.timeStart);
    doc.InsertTriggerDate(QStringLiteral("GTTStartDate"), trigger.dateStart);
    if (trigger.bEnd)
    {
        doc.InsertTriggerTime(QStringLiteral("GTTEndTime"), trigger.timeEnd);
        doc.InsertTriggerDate(QStringLiteral("GTTEndDate"), trigger.dateEnd);
    }
}

template <class Doc> void CShow::WriteStep(Doc& doc, CStep* step, bool& first, CShowFileState& state)
{
    if (first)
    {
        state.lastIdArray.clear();
        first = false;
    }
    doc.InsertStep(step->nFade, step->nWait);
    // Buffers of the state, used again from step to step: growing new ones entry by entry was most
    // of the allocation of a big save.
    QList<int>& ids = state.idArray;
    QByteArray& levels = state.levelArray;
    ids.resize(0);
    levels.resize(0);
    for (const CFixtureLevels* entry : step->fixtLevelsArray)
    {
        const CFixture* fixture = entry ? entry->pFixture : nullptr;
        if (!fixture)
            continue;
        if (fixture->IsVirtual())
        {
            // A raw channel has exactly one level in the file, whatever the entry holds.
            levels.append(char(entry->GetLevel(0)));
            ids << -1 << fixture->nUniverse << fixture->nAddress;
        }
        else
        {
            levels.append(entry->levelArray);
            ids << fixture->nId << int(entry->levelArray.size());
        }
    }
    // Element by element: comparing two empty QLists hands memcmp null pointers.
    if (std::equal(ids.cbegin(), ids.cend(), state.lastIdArray.cbegin(), state.lastIdArray.cend()))
        doc.InsertStepData(levels);
    else
    {
        doc.InsertStepData(ids, levels);
        state.lastIdArray.swap(ids);
    }
}

void CShow::WriteGroups(CGlowTamerFile& doc)
{
    if (groupArray.isEmpty())
        return;
    doc.InsertGroups(int(groupArray.size()));
    for (const CGroupShortCut* group : groupArray)
    {
        QStringList parts;
        for (qsizetype i = 0; i < group->groupFixtArray.size(); ++i)
        {
            const CFixture* fixture = group->groupFixtArray[i];
            if (!fixture)
                continue;
            // The beams stored with the group, not those the fixture has selected at the moment.
            const CSelectedBeam& beams =
                i < group->beamArray.size() ? group->beamArray[i] : fixture->selBeamArray;
            QString part = QString::number(fixture->nId);
            for (bool selected : beams)
                part += selected ? QStringLiteral(";1") : QStringLiteral(";0");
            parts.append(part);
        }
        doc.InsertGroup(group->strKey, parts.join(QLatin1Char('|')));
    }
}

// ---- Reading ----

bool CShow::Open(QFile* file, QString& path)
{
    Listener()->ReleaseShow();
    Release();
    strOpenError.clear();
    if (!file)
    {
        strOpenError = QStringLiteral("The file cannot be read.");
        path.clear();
        New();
        return false;
    }
    const QString suffix = QFileInfo(file->fileName()).suffix().toLower();
    const gtFileType type = suffix == QLatin1String("gts")   ? gtFileShifted
                            : suffix == QLatin1String("vk1") ? gtFileHexUtf16
                                                             : gtFileZipUtf16;
    CGlowTamerFile doc;
    QString error;
    if (!doc.Read(file, type, error))
    {
        // The caller's error box gives the reason; it is not flashed on the splash screen.
        strOpenError = ReadProblemText(doc, error);
        path.clear();
        New();
        return false;
    }
    if (!ReadShow(doc))
    {
        path.clear();
        New();
        return false;
    }
    UpdateShow(true);
    Listener()->UpdateShow();
    return true;
}

bool CShow::ReadShow(CGlowTamerFile& doc)
{
    CShowFileState state;
    try
    {
        doc.InitShowNodes();
        if (!CheckCounts(doc))
            return false;
        ReadParams(doc, state);
        if (!ReadPatch(doc, state))
            return false;
        ReadScenes(doc, false, state);
        ReadScenes(doc, true, state);
        ReadGroups(doc, state);
    }
    catch (...)
    {
        strOpenError = QStringLiteral("The file could not be read to its end: it is damaged.");
        return false;
    }
    if (state.defaultStartScene >= 0 && state.defaultStartScene < sceneArray.size())
    {
        nDefaultStartScene = state.defaultStartScene;
        pDefaultStartScene = sceneArray[state.defaultStartScene];
    }
    if (state.skippedFixtures || state.damagedSteps || state.mergedSteps)
    {
        QStringList repairs;
        if (state.skippedFixtures)
            repairs << QStringLiteral("- %1 fixture(s) outside the DMX universes and addresses were left out")
                           .arg(state.skippedFixtures);
        if (state.damagedSteps)
            repairs << QStringLiteral("- the levels of %1 step(s) that could not be decoded were left out")
                           .arg(state.damagedSteps);
        if (state.mergedSteps)
            repairs << QStringLiteral(
                           "- %1 step(s) named a fixture more than once: its later levels were kept")
                           .arg(state.mergedSteps);
        Listener()->RestoreSplashScreen();
        Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning),
                          QStringLiteral("The show file is damaged. It was opened with these repairs:\n%1")
                              .arg(repairs.join(QLatin1Char('\n'))));
    }
    return true;
}

bool CShow::CheckCounts(CGlowTamerFile& doc)
{
    // Counted on the tree alone, before a single object is made.
    qint64 scenes = 0, programs = 0, steps = 0, fixtures = 0, matrices = 0, groups = 0;
    const QString library = TagGTLibrary, matrix = TagGTMatrix;
    if (doc.patchElement)
    {
        for (CXmlElement* g = doc.patchElement->firstChild(TagGTFixtures); g;
             g = g->nextSibling(TagGTFixtures))
        {
            fixtures += CountChildren(g, TagGTFixture);
            CXmlElement* lib = g->firstChild(library);
            if (lib && lib->firstChild(matrix))
                ++matrices;
        }
    }
    for (const bool programList : {false, true})
    {
        CXmlElement* section = programList ? doc.programsElement : doc.scenesElement;
        if (!section)
            continue;
        for (CXmlElement* e = section->firstChild(TagGTScene); e; e = e->nextSibling(TagGTScene))
        {
            ++(programList ? programs : scenes);
            if (CXmlElement* list = e->firstChild(QStringLiteral("GTSteps")))
                steps += CountChildren(list, TagGTStep);
        }
    }
    if (doc.groupsElement)
        groups = CountChildren(doc.groupsElement, TagGTGroup);

    const struct
    {
        qint64 count;
        int limit;
        const char* what;
    } limits[] = {
        {scenes, MaxScenes, "scenes"},       {programs, MaxPrograms, "programs"},
        {steps, MaxSteps, "steps"},          {fixtures, MaxFixtures, "fixtures"},
        {matrices, MaxMatrices, "matrices"}, {groups, MaxGroups, "groups"},
    };
    for (const auto& l : limits)
    {
        if (l.count <= l.limit)
            continue;
        const QLocale english(QLocale::English);
        strOpenError = QStringLiteral("The show holds %1 %2; this program opens shows of at most %3 %2.")
                           .arg(english.toString(l.count), QLatin1String(l.what), english.toString(l.limit));
        return false;
    }
    return true;
}

void CShow::ReadParams(CGlowTamerFile& doc, CShowFileState& state)
{
    if (!doc.SeekParams())
        return;
    int width = 0, height = 0;
    doc.GetParam(QStringLiteral("GTSceneRectX"), width);
    doc.GetParam(QStringLiteral("GTSceneRectY"), height);
    // The plan's options accept scenes up to MAX_SCENE_SIZE a side; a larger one from a file would
    // only cost memory.
    sceneRect = QRect(0, 0, std::clamp(width, 0, MAX_SCENE_SIZE), std::clamp(height, 0, MAX_SCENE_SIZE));
    doc.GetParam(QStringLiteral("GTSceneMoveLocked"), bSceneMoveLocked);
    doc.GetParam(QStringLiteral("GTSceneDrawGrid"), bSceneDrawGrid);
    doc.GetParam(QStringLiteral("GTSceneMagnetGrid"), bSceneMagnetGrid);
    doc.GetParam(QStringLiteral("GTSceneColorBack"), clrSceneBack);
    doc.GetParam(QStringLiteral("GTSceneDrawImageBack"), bSceneDrawImageBack);
    doc.GetParam(QStringLiteral("GTSceneImageBack"), strSceneImageBack);
    doc.GetParam(QStringLiteral("GTSceneImageMode"), nSceneImageMode);
    if (strSceneImageBack.isEmpty())
        bSceneDrawImageBack = false;
    state.defaultStartScene = -1;
    doc.GetParam(QStringLiteral("GTDefaultStartScene"), state.defaultStartScene);

    QString text;
    if (!doc.GetParam(QStringLiteral("GTDmxConfig"), text))
        return;
    // Directions are 0 (no DMX), 1 (input) or 2 (output); universes name one of the show's, or -1.
    auto direction = [](int mode) { return mode >= 0 && mode <= 2 ? mode : 0; };
    const int lastUniverse = nNbUniverses - 1;
    auto universe = [lastUniverse](int u) { return std::clamp(u, -1, qMax(-1, lastUniverse)); };
    for (const QStringView entry : QStringView(text).split(u'|'))
    {
        const QList<QStringView> fields = entry.split(u';');
        if (fields.size() != 6)
            continue;
        int values[6];
        for (int i = 0; i < 6; ++i)
        {
            bool ok = false;
            values[i] = fields[i].toInt(&ok);
            if (!ok)
                values[i] = 0;
        }
        DeviceConfig config;
        config.nModeA = direction(values[0]);
        config.nModeB = direction(values[1]);
        config.nUniverseA = universe(values[2]);
        config.nUniverseB = universe(values[3]);
        config.nUniverse1 = universe(values[4]);
        config.nUniverse2 = universe(values[5]);
        dmxConfigArray.append(config);
    }
}

bool CShow::ReadPatch(CGlowTamerFile& doc, CShowFileState& state)
{
    if (!doc.SeekPatch())
        return true;
    const CCursorKeeper keeper(doc.curElement);
    for (CXmlElement* group = doc.patchElement->firstChild(TagGTFixtures); group;
         group = group->nextSibling(TagGTFixtures))
    {
        doc.fixturesElement = group;
        if (CXmlElement* library = group->firstChild(TagGTLibrary))
            ReadFixtureGroup(doc, group, library, state);
    }
    if (state.largestUniverse < nNbUniverses)
        return true;
    RefusePatchUniverses(state.largestUniverse);
    return false;
}

void CShow::ReadFixtureGroup(CGlowTamerFile& doc, CXmlElement* group, CXmlElement* library,
                             CShowFileState& state)
{
    doc.curElement = library;
    doc.GetParam(QStringLiteral("GTMatrixId"), state.matrixId);
    const CMatrixRecord record =
        ReadMatrixRecord(doc, state.matrixId >= 0 ? library->firstChild(TagGTMatrix) : nullptr);

    // Every group gets a profile of its own, even when groups share a profile path.
    CFixtureProfile* profile = new CFixtureProfile;
    profileArray.append(profile);
    doc.ReadProfile(profile);
    profile->Update();

    // A matrix needs columns and rows, and an id no other matrix of the file has taken; else its
    // fixtures are read as single fixtures.
    std::unique_ptr<CMatrix> matrix;
    QPoint cellSpan;
    if (state.matrixId >= 0 && record.sizeX > 0 && record.sizeY > 0 &&
        !state.matrixIds.contains(state.matrixId))
    {
        matrix = std::make_unique<CMatrix>(profile, state.matrixId, record.sizeX, record.sizeY,
                                           record.drawPicture, record.pos);
        cellSpan = MatrixCellSpan(*profile);
    }

    for (CXmlElement* element = group->firstChild(TagGTFixture); element;
         element = element->nextSibling(TagGTFixture))
    {
        doc.curElement = element;
        CFixture* fixture = ReadFixture(doc, profile, state);
        if (!fixture)
            continue;
        state.largestUniverse = qMax(state.largestUniverse, fixture->nUniverse);
        if (matrix)
            AddMatrixCell(*matrix, fixture, cellSpan);
    }
    // A matrix lives as long as its members: one whose fixtures were all left out goes too.
    if (matrix && !matrix->matrixFixtArray.isEmpty())
    {
        state.matrixIds.insert(matrix->nId);
        matrix->SortFixtArray();
        matrixArray.append(matrix.release());
    }
}

void CShow::RefusePatchUniverses(int largestUniverse)
{
    // The patch needs more universes than the program was started with. The count is a setting
    // read at start-up, so it can only be offered for the next start. The splash screen goes first:
    // a box under it takes no input.
    Listener()->RestoreSplashScreen();
    const int answer = Prompt()->Ask(CGTTranslate::GetGTWord(TxtWarning),
                                     CGTTranslate::GetGTWord(TxtAdjustUniversesQuestion) + QLatin1Char('\n') +
                                         CGTTranslate::GetGTWord(TxtRestartToApply));
    const qint64 needed = qint64(largestUniverse) + 1;
    const QLocale english(QLocale::English);
    if (answer == CPromptService::Yes && pIniFile)
    {
        pIniFile->nNbUniverses = int(qMin<qint64>(needed, MaxUniverses));
        strOpenError =
            needed <= MaxUniverses
                ? QStringLiteral("The show uses %1 DMX universes and the program is set to %2. The new "
                                 "count, %1, is stored and applies when the program starts again: "
                                 "restart it, then open the show.")
                      .arg(english.toString(needed))
                      .arg(nNbUniverses)
                : QStringLiteral("The show uses %1 DMX universes, more than the %2 this program can "
                                 "drive, so it cannot be opened. The count is set to %2 from the next "
                                 "start.")
                      .arg(english.toString(needed))
                      .arg(MaxUniverses);
    }
    else
        strOpenError =
            QStringLiteral("The show uses %1 DMX universes and the program is set to %2, so the show "
                           "was not opened. The count can be raised in the options; it applies when "
                           "the program starts again.")
                .arg(english.toString(needed))
                .arg(nNbUniverses);
}

CFixture* CShow::ReadFixture(CGlowTamerFile& doc, CFixtureProfile* profile, CShowFileState& state)
{
    QString name;
    int address = 0, universe = 0, id = 0, x = 0, y = 0;
    bool invPan = false, invTilt = false, drawPicture = false;
    doc.GetParam(QStringLiteral("GTName"), name);
    doc.GetParam(QStringLiteral("GTAddress"), address);
    doc.GetParam(QStringLiteral("GTUniverse"), universe);
    doc.GetParam(QStringLiteral("GTId"), id);
    doc.GetParam(QStringLiteral("GTPosX"), x);
    doc.GetParam(QStringLiteral("GTPosY"), y);
    doc.GetParam(QStringLiteral("GTInvPan"), invPan);
    doc.GetParam(QStringLiteral("GTInvTilt"), invTilt);
    doc.GetParam(QStringLiteral("GTDrawPicture"), drawPicture);
    // A universe past the show's is the patch's question (ReadPatch); a negative one, or an address
    // outside the universe, cannot be patched at all.
    if (universe < 0 || address < 0 || address >= DMX_UNIVERSE_SIZE)
    {
        ++state.skippedFixtures;
        return nullptr;
    }
    CFixture* fixture = AddFixture(address, universe, id, -1, name, profile, invPan, invTilt, nullptr);
    fixture->bDrawPicture = drawPicture;
    fixture->ptPos = QPoint(x, y);
    if (!state.fixturesById.contains(id))
        state.fixturesById.insert(id, fixture);
    return fixture;
}

void CShow::ReadScenes(CGlowTamerFile& doc, bool programs, CShowFileState& state)
{
    if (!doc.SeekScenes(programs))
        return;
    const CCursorKeeper keeper(doc.curElement);
    CXmlElement* section = programs ? doc.programsElement : doc.scenesElement;
    QList<CScene*>& list = programs ? programArray : sceneArray;
    QString name; // a scene without name keeps the one before
    for (CXmlElement* element = section->firstChild(TagGTScene); element;
         element = element->nextSibling(TagGTScene))
    {
        doc.sceneElement = element;
        doc.curElement = element;
        doc.GetParam(QStringLiteral("GTName"), name);
        auto scene = std::make_unique<CScene>(name, programs);
        ReadSceneParams(doc, scene.get());
        if (programs)
            ReadActivUniverses(doc, element, scene.get());
        else
        {
            doc.GetParam(QStringLiteral("GTJump"), scene->nJump);
            if (scene->nJump < 0)
                doc.GetParam(QStringLiteral("GTAutoJump"), scene->bAutoJump);
            ReadTrigger(doc, scene.get());
        }
        ReadSteps(doc, element, scene.get(), state);
        scene->UpdateLen();
        scene->UpdateButtonPic();
        list.append(scene.release());
    }
    if (!programs)
        ResolveJumps();
}

void CShow::ReadSceneParams(CGlowTamerFile& doc, CScene* scene)
{
    doc.GetParam(QStringLiteral("GTFade"), scene->nFade);
    scene->nFade = GTTimeInRange(scene->nFade);
    int loops = scene->nLoops;
    if (doc.GetParam(QStringLiteral("GTLoop"), loops))
        scene->nLoops = short(loops);
    doc.GetParam(QStringLiteral("GTLive"), scene->bLive);
    doc.GetParam(QStringLiteral("GTMemory"), scene->bMemory);
    doc.GetParam(QStringLiteral("GTPosition"), scene->nPosition);
    // A live-board cell out of any sane grid is placed again; it would size the pane to it.
    if (scene->nPosition < -1 || scene->nPosition > 65535)
        scene->nPosition = -1;
    QString text;
    if (doc.GetParam(QStringLiteral("GTShortCut"), text))
        scene->SetShortCut(text);
    if (doc.GetParam(QStringLiteral("GTMidiTrigger"), text))
        scene->SetMidiTrigger(text);
    doc.GetParam(QStringLiteral("GTDefaultButPic"), scene->bDefaultButPic);
    doc.GetParam(QStringLiteral("GTButPic"), scene->strButPic);
    doc.GetParam(QStringLiteral("GTPlaySound"), scene->bPlaySound);
    doc.GetParam(QStringLiteral("GTSound"), scene->strSound);
}

void CShow::ReadActivUniverses(CGlowTamerFile& doc, CXmlElement* element, CScene* scene)
{
    CXmlElement* universes = element->firstChild(QStringLiteral("GTActivUniverses"));
    doc.activUniversesElement = universes;
    if (!universes)
        return;
    const CCursorKeeper keeper(doc.curElement);
    for (CXmlElement* u = universes->firstChild(QStringLiteral("GTActivUniverse")); u;
         u = u->nextSibling(QStringLiteral("GTActivUniverse")))
    {
        doc.curElement = u;
        int universe = -1;
        QString flags;
        if (!doc.GetParam(QStringLiteral("GTUniverse"), universe) ||
            !doc.GetParam(QStringLiteral("GTActivBuffer"), flags))
            continue;
        if (universe < 0 || universe >= nNbUniverses || universe >= int(scene->activChanArray.size()))
            continue;
        CGTFile::ReadBoolBuffer(scene->activChanArray[size_t(universe)].data(), flags);
    }
}

void CShow::ReadSteps(CGlowTamerFile& doc, CXmlElement* element, CScene* scene, CShowFileState& state)
{
    CXmlElement* steps = element->firstChild(QStringLiteral("GTSteps"));
    if (!steps)
        return;
    doc.stepsElement = steps;
    const CCursorKeeper keeper(doc.curElement);
    bool first = true;
    for (CXmlElement* s = steps->firstChild(TagGTStep); s; s = s->nextSibling(TagGTStep))
    {
        doc.stepElement = s;
        doc.curElement = s;
        auto step = std::make_unique<CStep>(scene, false);
        ReadStep(doc, scene, step.get(), first, state);
        scene->stepArray.append(step.release());
    }
}

void CShow::ResolveJumps()
{
    // Jump targets are list indexes: one outside the list is no jump.
    for (CScene* scene : sceneArray)
    {
        if (scene->nJump >= 0 && scene->nJump < sceneArray.size())
            scene->pJumpScene = sceneArray[scene->nJump];
        else
        {
            scene->nJump = -1;
            scene->pJumpScene = nullptr;
        }
    }
}

void CShow::ReadTrigger(CGlowTamerFile& doc, CScene* scene)
{
    CXmlElement* element = scene ? doc.sceneElement->firstChild(QStringLiteral("GTTrigger")) : nullptr;
    if (!element)
        return;
    doc.triggerElement = element;
    const CCursorKeeper keeper(doc.curElement, element);
    CTrigger& trigger = scene->saTrigger;
    trigger.bStart = true;
    trigger.bEnd = true;
    doc.GetParam(QStringLiteral("GTTButton"), trigger.nButton);
    doc.GetParam(QStringLiteral("GTTContact"), trigger.nContact);
    doc.GetParam(QStringLiteral("GTTRemote"), trigger.ucRemote);
    doc.GetParam(QStringLiteral("GTTInChan"), trigger.ucInChan);
    doc.GetParam(QStringLiteral("GTTInLevel"), trigger.ucInLevel);
    if (ReadTime(element, QStringLiteral("GTTRepeat"), doc, trigger.timeRepeat))
        trigger.bRepeat = true;
    if (!ReadTime(element, QStringLiteral("GTTStartTime"), doc, trigger.timeStart) ||
        !ReadDate(element, QStringLiteral("GTTStartDate"), doc, trigger.dateStart))
        trigger.bStart = false;
    if (!ReadTime(element, QStringLiteral("GTTEndTime"), doc, trigger.timeEnd) ||
        !ReadDate(element, QStringLiteral("GTTEndDate"), doc, trigger.dateEnd))
        trigger.bEnd = false;
    static const char* const days[7] = {"GTTSunday",   "GTTMonday", "GTTTuesday", "GTTWednesday",
                                        "GTTThursday", "GTTFriday", "GTTSaturday"};
    for (int d = 0; d < 7; ++d)
        doc.GetParam(QString::fromLatin1(days[d]), trigger.bWeekDays[d]);
}

void CShow::ReadStep(CGlowTamerFile& doc, CScene* scene, CStep* step, bool& first, CShowFileState& state)
{
    if (first)
    {
        state.fixtArray.clear();
        state.chanArray.clear();
        first = false;
    }
    doc.GetParam(QStringLiteral("GTFade"), step->nFade);
    doc.GetParam(QStringLiteral("GTWait"), step->nWait);
    step->nFade = GTTimeInRange(step->nFade);
    step->nWait = GTTimeInRange(step->nWait);
    CXmlElement* element = doc.curElement;
    if (CXmlElement* data = element->firstChild(QStringLiteral("SData")))
        ReadStepData(doc, data, scene, state);
    else
        ReadStepFixts(doc, element, scene, state);
    AppendStepEntries(step, state.entries, state);
}

void CShow::ReadStepData(CGlowTamerFile& doc, CXmlElement* data, CScene* scene, CShowFileState& state)
{
    const CCursorKeeper keeper(doc.curElement, data);
    QString text;
    if (doc.GetParam(QStringLiteral("SIds"), text))
        ReadStepIds(text, state);
    if (!doc.GetParam(QStringLiteral("SLvl"), text))
        return;
    QByteArray levels;
    if (!CGTFile::ReadCompressedDmxBuffer(levels, text))
    {
        ++state.damagedSteps;
        return;
    }
    qsizetype at = 0;
    for (qsizetype i = 0; i < state.fixtArray.size(); ++i)
    {
        const qsizetype count = qMin<qsizetype>(state.chanArray[i], levels.size() - at);
        if (CFixture* fixture = state.fixtArray[i])
        {
            state.entries.push_back(std::make_unique<CFixtureLevels>(fixture, scene, false));
            state.entries.back()->levelArray = levels.mid(at, count);
        }
        at += count;
    }
}

void CShow::ReadStepIds(const QString& text, CShowFileState& state)
{
    QList<int> values;
    CGTFile::ReadIntBuffer(values, text);
    state.fixtArray.clear();
    state.chanArray.clear();
    for (qsizetype i = 0; i < values.size();)
    {
        if (values[i] == -1)
        {
            if (i + 2 >= values.size())
                break;
            // Null outside the show's universes and addresses: the entry only takes its byte.
            state.fixtArray.append(GetVirtualFixture(values[i + 2], values[i + 1]));
            state.chanArray.append(1);
            i += 3;
        }
        else
        {
            if (i + 1 >= values.size())
                break;
            state.fixtArray.append(state.fixturesById.value(values[i]));
            state.chanArray.append(qMax(0, values[i + 1]));
            i += 2;
        }
    }
}

void CShow::ReadStepFixts(CGlowTamerFile& doc, CXmlElement* element, CScene* scene, CShowFileState& state)
{
    // The older form: one element per fixture, levels as three digits each.
    CXmlElement* fixts = element->firstChild(QStringLiteral("GTStepFixts"));
    if (!fixts)
        return;
    const CCursorKeeper keeper(doc.curElement);
    for (CXmlElement* e = fixts->firstChild(QStringLiteral("GTStepFixt")); e;
         e = e->nextSibling(QStringLiteral("GTStepFixt")))
    {
        doc.curElement = e;
        int id = 0;
        QString text;
        if (!doc.GetParam(QStringLiteral("GTId"), id) || !doc.GetParam(QStringLiteral("GTDmxBuffer"), text))
            continue;
        CFixture* fixture = nullptr;
        if (id == -1)
        {
            int universe = 0, address = 0;
            if (!doc.GetParam(QStringLiteral("GTUniverse"), universe) ||
                !doc.GetParam(QStringLiteral("GTAddress"), address))
                continue;
            fixture = GetVirtualFixture(address, universe);
        }
        else
            fixture = state.fixturesById.value(id);
        if (!fixture)
            continue;
        state.entries.push_back(std::make_unique<CFixtureLevels>(fixture, scene, false));
        CGTFile::ReadDmxBuffer(state.entries.back()->levelArray, text);
    }
}

void CShow::ReadGroups(CGlowTamerFile& doc, CShowFileState& state)
{
    if (!doc.SeekGroups())
        return;
    const CCursorKeeper keeper(doc.curElement);
    CXmlElement* section = doc.groupsElement;
    for (CXmlElement* element = section->firstChild(TagGTGroup); element;
         element = element->nextSibling(TagGTGroup))
    {
        doc.curElement = element;
        QString key, beams;
        if (!doc.GetParam(QStringLiteral("GTShortCut"), key) ||
            !doc.GetParam(QStringLiteral("GTBeams"), beams))
            continue;
        auto group = std::make_unique<CGroupShortCut>();
        QSet<const CFixture*> members;
        const QMap<QString, int>& keys = GTKeyMap();
        const auto found = keys.constFind(key);
        if (found != keys.constEnd())
        {
            group->nKey = found.value();
            group->strKey = key;
        }
        for (const QStringView part : QStringView(beams).split(u'|'))
        {
            const QList<QStringView> fields = part.split(u';');
            if (fields.size() < 2)
                continue;
            bool ok = false;
            const int id = fields[0].toInt(&ok);
            CFixture* fixture = ok ? state.fixturesById.value(id) : nullptr;
            // A fixture is a member once, with no more beam flags than it has beams.
            if (!fixture || members.contains(fixture))
                continue;
            members.insert(fixture);
            CSelectedBeam selection;
            const qsizetype beamCount = qMin<qsizetype>(fields.size() - 1, fixture->selBeamArray.size());
            for (qsizetype i = 1; i <= beamCount; ++i)
                selection.append(fields[i].toInt() != 0);
            group->groupFixtArray.append(fixture);
            group->beamArray.append(selection);
        }
        if (!group->groupFixtArray.isEmpty())
            groupArray.append(group.release());
    }
}
