/*
 * Checks that a show survives being saved and opened again, and that damaged or hostile files are
 * turned away or trimmed. Shows are built in memory with BuildRichShow or BuildLargeShow, or
 * written as XML text with placeholders that ExpandXml fills, then encoded into one of the
 * containers. After reading, a show is compared through three views: Describe (one text line per
 * object), StepOutput (the bytes the steps write) and PlayOutput (the bytes of a timed play plus
 * the listener's reports). A lost or altered field therefore shows up as a differing line or byte.
 * init installs a test ini with four universes as the global pIniFile and cleanup restores it. The
 * output helpers point the global pShow at the show under test and restore it afterwards.
 */
#include "base/gtkeys.h"
#include "files/glowtamerfile.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "files/keymap.h"
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/matrix.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fifowatchdog.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"
#include "tests/support/testfiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <zlib.h>

namespace
{
// ---- A show as text, to compare shows and to state what a file must give ----

QString Tag(const CFixture* fixture)
{
    // A level entry may lack a fixture; it is described as "null" so Describe can still describe
    // it.
    if (!fixture)
        return QStringLiteral("null");
    // Virtual fixtures are tagged by place as "u<universe>/<address>", and patched fixtures by id
    // as "#<id>". This lets a level entry on a raw channel be told apart from one on a patched
    // fixture.
    return fixture->IsVirtual() ? QStringLiteral("u%1/%2").arg(fixture->nUniverse).arg(fixture->nAddress)
                                : QStringLiteral("#%1").arg(fixture->nId);
}

// Quoted so that an empty name shows as '' and cannot be confused with a missing scene ("none").
QString Name(const CScene* scene)
{
    return scene ? QStringLiteral("'%1'").arg(scene->strName) : QStringLiteral("none");
}

// When the flag is unset the result is "none", whatever date and time are held. The time is cut to
// minutes, so seconds do not take part in the comparison.
QString TimeText(bool set, const QDate& date, const QTime& time)
{
    return set ? date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm"))
               : QStringLiteral("none");
}

// Active channels as universe:first-last ranges.
QString ActiveText(const CScene* scene)
{
    // Runs of set flags are collapsed into ranges. Flags 20 to 26 in universe 0 give "u0:20-26",
    // and a single flag at 7 in universe 2 gives "u2:7".
    QStringList parts;
    for (size_t u = 0; u < scene->activChanArray.size(); ++u)
    {
        const CChannelFlags& flags = scene->activChanArray[u];
        for (int a = 0; a < DMX_UNIVERSE_SIZE; ++a)
        {
            if (!flags[a])
                continue;
            // b walks to the last flag of the run that starts at a.
            int b = a;
            while (b + 1 < DMX_UNIVERSE_SIZE && flags[b + 1])
                ++b;
            parts << (a == b ? QStringLiteral("u%1:%2").arg(u).arg(a)
                             : QStringLiteral("u%1:%2-%3").arg(u).arg(a).arg(b));
            // The loop's ++a then lands on the flag just after the run, which is unset, so no run
            // is reported twice.
            a = b;
        }
    }
    return parts.join(QLatin1Char(','));
}

// Each scene gives a settings line. A non-program scene also gets a trigger line. Then one line
// per step lists its fixtures' levels in hex. Programs show their active channels instead of jump
// and trigger, matching the structure rows where programs carry no GTJump and no GTTrigger.
QStringList DescribeScenes(const QList<CScene*>& scenes, bool programs)
{
    QStringList lines;
    for (const CScene* scene : scenes)
    {
        // The two-string arg fills %1 and %2 in one call. The remaining arg calls then fill %3
        // onward in order.
        QString line = QStringLiteral("%1 %2 fade=%3 loops=%4 live=%5 memory=%6 pos=%7 key=%8 midi=%9")
                           .arg(programs ? "program" : "scene", Name(scene))
                           .arg(scene->nFade)
                           .arg(scene->nLoops)
                           .arg(scene->bLive)
                           .arg(scene->bMemory)
                           .arg(scene->nPosition)
                           .arg(scene->strShortCut, scene->SaveMidiTrigger());
        // The lengths come from UpdateLen, so a show read back must recompute them to match.
        line += QStringLiteral(" defpic=%1 pic=%2 sound=%3:%4 len=%5/%6")
                    .arg(scene->bDefaultButPic)
                    .arg(scene->strButPic)
                    .arg(scene->bPlaySound)
                    .arg(scene->strSound)
                    .arg(scene->nFirstLen)
                    .arg(scene->nLoopLen);
        if (programs)
            line += QStringLiteral(" active=") + ActiveText(scene);
        else
            line += QStringLiteral(" jump=%1 auto=%2").arg(Name(scene->pJumpScene)).arg(scene->bAutoJump);
        lines << line;
        if (!programs)
        {
            // The trigger is spelled out field by field, so any field the reader drops or clamps
            // changes this line.
            const CTrigger& t = scene->saTrigger;
            QString days;
            // One digit per entry of bWeekDays, in array order; for example "0000001" has only the
            // last entry set.
            for (bool d : t.bWeekDays)
                days += d ? u'1' : u'0';
            lines << QStringLiteral(
                         "trigger %1 button=%2 contact=%3 remote=%4 in=%5/%6 repeat=%7 start=%8 end=%9")
                             .arg(Name(scene))
                             .arg(t.nButton)
                             .arg(t.nContact)
                             .arg(t.ucRemote)
                             .arg(t.ucInChan)
                             .arg(t.ucInLevel)
                             .arg(t.bRepeat ? t.timeRepeat.toString(QStringLiteral("hh:mm"))
                                            : QStringLiteral("none"),
                                  TimeText(t.bStart, t.dateStart, t.timeStart),
                                  TimeText(t.bEnd, t.dateEnd, t.timeEnd)) +
                         QStringLiteral(" days=") + days;
        }
        // Steps are listed by index, so a lost, added or reordered step shifts the lines.
        for (int i = 0; i < scene->stepArray.size(); ++i)
        {
            const CStep* step = scene->stepArray[i];
            QString s = QStringLiteral("step %1.%2 fade=%3 wait=%4")
                            .arg(Name(scene))
                            .arg(i)
                            .arg(step->nFade)
                            .arg(step->nWait);
            // Levels are written as hex with no separator: a fixture with levels ff,00,80 reads
            // "#2=ff0080". A shortened or padded level array therefore shows directly.
            for (const CFixtureLevels* levels : step->fixtLevelsArray)
                s += QStringLiteral(" %1=%2").arg(Tag(levels->pFixture),
                                                  QString::fromLatin1(levels->levelArray.toHex()));
            lines << s;
        }
    }
    return lines;
}

// Everything a show file keeps, one line per object.
QStringList Describe(const CShow& show)
{
    // The section order is fixed: parameters, DMX configs, fixtures, inverted fixtures, matrices,
    // scenes, programs, groups, start scene. Within each section the show's list order is kept, so
    // a reader that reorders objects fails the comparison.
    QStringList lines;
    lines << QStringLiteral("params rect=%1x%2 locked=%3 grid=%4 magnet=%5 back=%6 image=%7:%8 mode=%9")
                 .arg(show.sceneRect.width())
                 .arg(show.sceneRect.height())
                 .arg(show.bSceneMoveLocked)
                 .arg(show.bSceneDrawGrid)
                 .arg(show.bSceneMagnetGrid)
                 .arg(show.clrSceneBack.name())
                 .arg(show.bSceneDrawImageBack)
                 .arg(show.strSceneImageBack)
                 .arg(show.nSceneImageMode);
    // One line per device configuration, with its six fields in declaration order.
    for (const DeviceConfig& c : show.dmxConfigArray)
        lines << QStringLiteral("dmx %1;%2;%3;%4;%5;%6")
                     .arg(c.nModeA)
                     .arg(c.nModeB)
                     .arg(c.nUniverseA)
                     .arg(c.nUniverseB)
                     .arg(c.nUniverse1)
                     .arg(c.nUniverse2);
    // The profile's channel types are listed, so a fixture that comes back with another mode or a
    // truncated profile differs even when its path matches.
    for (const CFixture* f : show.patchFixtArray)
    {
        QStringList types;
        // A fixture without a profile gives an empty type list and an empty path, as in the
        // "damaged profile in the library" row.
        if (f->pProfile)
            for (int i = 0; i < f->pProfile->nNbChannels; ++i)
                types << QString::number(int(f->pProfile->GetChannel(i)->nType));
        lines << QStringLiteral("fixture %1 '%2' u%3 a%4 pos=%5,%6 inv=%7,%8 draw=%9")
                         .arg(Tag(f), f->strName)
                         .arg(f->nUniverse)
                         .arg(f->nAddress)
                         .arg(f->ptPos.x())
                         .arg(f->ptPos.y())
                         .arg(f->bInvPan)
                         .arg(f->bInvTilt)
                         .arg(f->bDrawPicture) +
                     QStringLiteral(" matrix=%1 profile=%2:%3 beams=%4")
                         .arg(f->nMatrixId)
                         .arg(f->pProfile ? f->pProfile->strPath : QString(), types.join(QLatin1Char(',')))
                         .arg(f->selBeamArray.size());
    }
    // Inverted fixtures are listed by tag, in the order invertFixtArray holds them.
    for (const CFixture* f : show.invertFixtArray)
        lines << QStringLiteral("inverted %1").arg(Tag(f));
    // Matrix members and cell rectangles are listed in their stored order, so the sorting done by
    // SortFixtArray also has to survive the round trip.
    for (const CMatrix* m : show.matrixArray)
    {
        QStringList members, cells;
        for (const CFixture* f : m->matrixFixtArray)
            members << Tag(f);
        // QRect::right and bottom are inclusive: a 20-pixel cell at the origin reads "0,0,19,19".
        for (const QRect& r : m->rectArray)
            cells << QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
        lines << QStringLiteral("matrix %1 %2x%3 pos=%4,%5 draw=%6 members=%7 cells=%8")
                     .arg(m->nId)
                     .arg(m->nSizeX)
                     .arg(m->nSizeY)
                     .arg(m->ptPos.x())
                     .arg(m->ptPos.y())
                     .arg(m->bDrawPicture)
                     .arg(members.join(QLatin1Char(',')), cells.join(QLatin1Char(';')));
    }
    // Scenes first, then programs, using the same line format with the programs flag set.
    lines << DescribeScenes(show.sceneArray, false) << DescribeScenes(show.programArray, true);
    for (const CGroupShortCut* g : show.groupArray)
    {
        // The key is shown both as text and as code, so a key text that fails to map shows as a
        // code such as -1.
        QString line = QStringLiteral("group %1(%2)").arg(g->strKey).arg(g->nKey);
        for (int i = 0; i < g->groupFixtArray.size(); ++i)
        {
            QStringList flags;
            // QList::value returns a default entry past the end, so a group with fewer beam lists
            // than fixtures prints empty flags instead of indexing out of range.
            for (bool b : g->beamArray.value(i))
                flags << QString::number(b);
            // Each member reads "<tag>:<flags>", for example "#3:1,0" for a two-beam fixture with
            // only its first beam selected.
            line += QStringLiteral(" %1:%2").arg(Tag(g->groupFixtArray[i]), flags.join(QLatin1Char(',')));
        }
        lines << line;
    }
    // Without a start scene no "start" line is written, which the tolerance row "start scene out
    // of range" relies on.
    if (show.pDefaultStartScene)
        lines << QStringLiteral("start %1").arg(Name(show.pDefaultStartScene));
    return lines;
}

// The levels every step of every scene and program writes into zeroed buffers, universe by universe.
QByteArray StepOutput(CShow& show)
{
    // For each step of each scene and program, this appends nNbUniverses buffers of
    // DMX_UNIVERSE_SIZE bytes, in show order.
    QByteArray out;
    // pShow is pointed at this show for the duration and restored afterwards, so the caller's
    // current show is left as it was.
    CShow* previous = pShow;
    pShow = &show;
    for (const QList<CScene*>* list : {&show.sceneArray, &show.programArray})
    {
        for (CScene* scene : *list)
        {
            for (CStep* step : scene->stepArray)
            {
                // The buffers are zeroed before each step, so they hold only what that step writes
                // and nothing left from the previous step.
                for (int u = 0; u < show.nNbUniverses; ++u)
                    std::fill_n(show.workDmxArray[u], DMX_UNIVERSE_SIZE, uchar(0));
                // The show's live options are passed as they stand, so the result depends on
                // liveOpt as well as on the step.
                step->WriteDmxLevels(show.workDmxArray, show.liveOpt);
                // Every universe is appended, including ones the step does not touch, so the byte
                // count stays fixed per step and offsets line up between two shows.
                for (int u = 0; u < show.nNbUniverses; ++u)
                    out.append(reinterpret_cast<const char*>(show.workDmxArray[u]), DMX_UNIVERSE_SIZE);
            }
        }
    }
    pShow = previous;
    return out;
}

// The output buffers of every tick of a play: each playable scene in the editor for ten seconds,
// then the first scene on the live board with the program on top; the reports to the panels after
// the output.
QByteArray PlayOutput(CShow& show, CRecordingShowListener& listener)
{
    // The output is a concatenation of outDmxArray after each tick, followed by the listener's
    // calls joined by newlines. Two shows match only if they play the same and report the same.
    QByteArray out;
    CShow* previous = pShow;
    pShow = &show;
    // The listener is cleared first, so only the reports of this play are appended.
    listener.Clear();
    // Each tick advances the show's timer by 25 and writes its output. 400 ticks make 10000, the
    // ten seconds of the play.
    auto tick = [&](int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            show.OnTimer(25);
            show.WriteDmxLevels();
            for (int u = 0; u < show.nNbUniverses; ++u)
                out.append(reinterpret_cast<const char*>(show.outDmxArray[u]), DMX_UNIVERSE_SIZE);
        }
    };
    // Each scene is tried in the editor in turn. pCurScene has to be set before StartPlaying,
    // which reads the scene to play from it.
    for (CScene* scene : show.sceneArray)
    {
        show.pCurScene = scene;
        // A scene that does not start is skipped and adds no bytes, so both shows must agree on
        // which scenes start.
        if (!show.StartPlaying(false, false))
            continue;
        tick(400);
        // One tick after stopping records the buffers as the stop leaves them.
        show.StopPlaying(nullptr, false);
        tick(1);
    }
    // Live mode is switched on for the live-board part and switched off again at the end, so the
    // show's options are left as they were.
    show.liveOpt.bLiveMode = true;
    // QList::value(0) yields null for an empty list instead of indexing out of range.
    show.pCurScene = show.sceneArray.value(0);
    if (show.StartPlaying(false, true))
    {
        // The first program is started on top of the running scene. Its output only goes in
        // through the ticks that follow.
        show.pCurScene = show.programArray.value(0);
        show.StartPlaying(true, true);
        tick(400);
        show.StopPlaying(nullptr, true);
        tick(1);
    }
    show.liveOpt.bLiveMode = false;
    // The listener's calls go after the buffers, so a show that reports differently to the panels
    // also fails the byte comparison.
    out.append(listener.calls.join(u'\n').toUtf8());
    pShow = previous;
    return out;
}

// ---- Documents ----

// A value of a document by path: "GTPatch/GTFixtures[1]/GTFixture@GTAddress" is an attribute,
// "GTPatch/GTFixtures#" the number of those children ("*" counts every child), a path without "@" or
// "#" gives "present"; a missing element or attribute gives "<absent>". After an attribute,
// ":levels" decodes a compressed level text to hex and ":len" gives the value's length.
QString Query(const CXmlElement* root, const QString& path)
{
    // The path is split at "@" into an element path and an attribute, and the attribute at ":"
    // into a name and an operation. For example,
    // "GTScenes/GTScene[0]/GTSteps/GTStep[1]/SData@SLvl:levels" gives element path
    // "GTScenes/GTScene[0]/GTSteps/GTStep[1]/SData", attribute "SLvl" and operation "levels".
    const QString absent = QStringLiteral("<absent>");
    QString elementPath = path, attribute, op;
    if (path.contains(u'@'))
    {
        elementPath = path.section(u'@', 0, 0);
        attribute = path.section(u'@', 1);
        if (attribute.contains(u':'))
        {
            op = attribute.section(u':', 1);
            attribute = attribute.section(u':', 0, 0);
        }
    }
    // A trailing "#" turns the last segment into the tag to count under its parent.
    // "GTPatch/GTFixtures#" walks to GTPatch and counts its GTFixtures children.
    const bool count = elementPath.endsWith(u'#');
    if (count)
        elementPath.chop(1);
    QStringList segments = elementPath.split(u'/', Qt::SkipEmptyParts);
    QString countTag;
    // After takeLast the walk stops at the parent. For "*#" no segments remain, so the root's
    // children are counted, which is 1 for an empty show.
    if (count)
        countTag = segments.takeLast();
    const CXmlElement* e = root;
    // A segment is a tag with an optional index. Without one, the empty capture converts to 0 and
    // the first child of that tag is taken.
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    for (const QString& segment : segments)
    {
        const QRegularExpressionMatch m = indexed.match(segment);
        // Once the walk fails it stays null, and a segment that does not match the pattern also
        // ends it. Either way the result is "<absent>".
        e = e && m.hasMatch() ? e->childAt(m.captured(1), m.captured(2).toInt()) : nullptr;
    }
    if (!e)
        return absent;
    if (count)
    {
        int n = 0;
        for (int i = 0; i < e->childCount(); ++i)
            n += countTag == u'*' || e->child(i)->tag() == countTag;
        return QString::number(n);
    }
    if (attribute.isEmpty())
        return QStringLiteral("present");
    const QString* value = e->attribute(attribute);
    if (!value)
        return absent;
    // The length of the stored text, for example 512 for a full active-channel buffer.
    if (op == QLatin1String("len"))
        return QString::number(value->size());
    if (op == QLatin1String("levels"))
    {
        QByteArray levels;
        // A text that does not decode gives "<damaged>", which keeps a broken level text apart
        // from a missing attribute.
        return CGTFile::ReadCompressedDmxBuffer(levels, *value) ? QString::fromLatin1(levels.toHex())
                                                                : QStringLiteral("<damaged>");
    }
    return *value;
}

// A compressed level text as it stands inside an attribute.
QString LevelText(const QByteArray& levels)
{
    // The compressed text is escaped as it would stand inside an attribute value, so it can be
    // spliced directly into XML source. Its units are pairs of compressed bytes and may not be
    // printable.
    QString text, escaped;
    CGTFile::WriteCompressedDmxBuffer(levels, text);
    CXmlDocument::appendEscaped(escaped, text);
    return escaped;
}

// The profile element of a one-mode test profile (channel codes of MakeTestProfile).
QString ProfileXml(const QString& codes, int beams = 0)
{
    // The profile is written through a fresh document, and the text from "<GTProfile" through the
    // end of "</GTProfile>" is cut out of its output. The closing tag's length is added so the cut
    // includes it.
    std::unique_ptr<CFixtureProfile> profile(MakeTestProfile(codes, beams));
    profile->strPath = QStringLiteral("LED/Test.vkp");
    CGTFile doc(QStringLiteral("1.0"));
    doc.Init();
    doc.WriteProfile(profile.get(), false);
    const QString text = doc.domDocument.toString(0);
    const qsizetype from = text.indexOf(QLatin1String("<GTProfile"));
    const qsizetype to = text.lastIndexOf(QLatin1String("</GTProfile>")) + int(strlen("</GTProfile>"));
    return text.mid(from, to - from);
}

// A show document from text. "{L:hex}" stands for the compressed level text of those bytes,
// "{P:codes}" for the profile element of a test profile.
QString ExpandXml(QString xml)
{
    // Each replacement changes the text's length, so the search restarts from the beginning after
    // every substitution instead of reusing old offsets.
    static const QRegularExpression levels(QStringLiteral("\\{L:([0-9a-f]*)\\}"));
    static const QRegularExpression profile(QStringLiteral("\\{P:([^}]*)\\}"));
    // "{L:0102}" is replaced by the escaped compressed text of the bytes 01 02; "{L:}" gives the
    // text of an empty level array.
    for (QRegularExpressionMatch m = levels.match(xml); m.hasMatch(); m = levels.match(xml))
        xml.replace(m.capturedStart(), m.capturedLength(),
                    LevelText(QByteArray::fromHex(m.captured(1).toLatin1())));
    // "{P:R G B}" is replaced by the profile element of a three-channel test profile. Beams stay
    // at the default of 0.
    for (QRegularExpressionMatch m = profile.match(xml); m.hasMatch(); m = profile.match(xml))
        xml.replace(m.capturedStart(), m.capturedLength(), ProfileXml(m.captured(1)));
    return xml;
}

QByteArray EncodeXml(const QString& xml, gtFileType type)
{
    // A test document that does not parse ends the whole run with qFatal, so a mistake in test
    // data cannot pass for a reader failure.
    CGTFile doc(QStringLiteral("1.0"));
    QString message;
    int line = 0, column = 0;
    if (!doc.domDocument.setContent(ExpandXml(xml), &message, &line, &column))
        qFatal("test document does not parse: %s at %d:%d", qPrintable(message), line, column);
    // Encodes the parsed tree into the container the row asks for.
    return doc.Encode(type);
}

// A patch of test fixtures of one "R G B" profile: "2@0/10" is fixture 2 at universe 0, address 10.
QString PatchXml(const QString& fixtures, const QString& codes = QStringLiteral("R G B"))
{
    // The fixtures share one library group whose profile path is "LED/Test.vkp" and whose matrix
    // id is -1.
    QString xml =
        QStringLiteral("<GTPatch><GTFixtures><GTLibrary GTName=\"LED/Test.vkp\" GTMatrixId=\"-1\">{P:%1}"
                       "</GTLibrary>")
            .arg(codes);
    // "2@0/10" splits on "@" and "/" into 2, 0 and 10, giving GTName "F2", GTId 2, GTUniverse 0
    // and GTAddress 10. A minus sign is not a separator, so "1@-1/0" keeps its negative universe.
    for (const QString& f : fixtures.split(u' ', Qt::SkipEmptyParts))
    {
        const QStringList p = f.split(QRegularExpression(QStringLiteral("[@/]")));
        xml += QStringLiteral("<GTFixture GTName=\"F%1\" GTId=\"%1\" GTUniverse=\"%2\" GTAddress=\"%3\"/>")
                   .arg(p[0], p[1], p[2]);
    }
    return xml + QStringLiteral("</GTFixtures></GTPatch>");
}

// Wraps a body in the root element with version 1.0, the version the reader accepts.
QString Root(const QString& body)
{
    return QStringLiteral("<GTFile Version=\"1.0\">") + body + QStringLiteral("</GTFile>");
}

// A text in the zipped UTF-16 container, as it stands (even when it does not parse).
QByteArray Utf16Zip(const QString& text)
{
    // The bytes are a little-endian UTF-16 byte-order mark and units, compressed by qCompress with
    // its 4-byte length in front. This lets a text that does not parse be stored, which EncodeXml
    // would refuse.
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return qCompress(bytes);
}

// Opens the file into the show, as the main window does; path starts as the file's name.
bool OpenFile(CShow& show, const QString& fileName, QString* pathOut = nullptr)
{
    // If the file cannot be opened this returns false before the show is touched.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The path goes in as the file name and is passed by reference, so the caller sees what Open
    // left there; the tests expect it cleared after a failed open.
    QString path = fileName;
    const bool ok = show.Open(&file, path);
    if (pathOut)
        *pathOut = path;
    return ok;
}

// ---- The show of the round trip ----

CFixture* AddTestFixture(CShow& show, CFixtureProfile* profile, int id, int universe, int address, QPoint pos,
                         const QString& name = QString())
{
    // Without a name the fixture is called "Fixture <id>".
    CFixture* fixture = show.AddFixture(address, universe, id, -1,
                                        name.isEmpty() ? QStringLiteral("Fixture %1").arg(id) : name, profile,
                                        false, false, nullptr);
    // The position is set after AddFixture, overriding whatever place it was given.
    fixture->ptPos = pos;
    return fixture;
}

CFixtureLevels* AddLevels(CStep* step, CScene* scene, CFixture* fixture, const QByteArray& hex)
{
    // The levels are set from hex and may be shorter than the fixture's channel count, as the rich
    // show's "ff10e0" on a five-channel mode is.
    auto* levels = new CFixtureLevels(fixture, scene, false);
    levels->levelArray = QByteArray::fromHex(hex);
    step->fixtLevelsArray.append(levels);
    return levels;
}

CStep* AddStep(CScene* scene, int fade, int wait)
{
    // Fade and wait are set after construction, overriding the values it gives.
    auto* step = new CStep(scene, false);
    step->nFade = fade;
    step->nWait = wait;
    scene->stepArray.append(step);
    return step;
}

// Two profiles: a par with a four- and a five-channel mode, patched in both modes and as a 2 x 2
// matrix, and a two-beam moving head with 16-bit pan and tilt; raw channel levels; scenes with
// every kind of trigger, a jump and an automatic jump; a program driving the head; two groups; two
// interface entries; the 2-D view settings and a default start scene.
void BuildRichShow(CShow& show)
{
    // par takes a second mode copied from a five-channel profile, so one profile file carries two
    // modes.
    CFixtureProfile* par = MakeTestProfile(QStringLiteral("R G B D"));
    {
        std::unique_ptr<CFixtureProfile> wide(MakeTestProfile(QStringLiteral("D R G B W")));
        par->modeArray.append(new CGTMode(*wide->modeArray[0]));
    }
    par->strPath = QStringLiteral("LED/Par.vkp");
    // UpdateChannelsPtrs is called after the mode is appended, before the profile is copied.
    par->UpdateChannelsPtrs();
    // parWide is a copy of par set to mode 1 and initialised again. Fixtures in the two modes hold
    // different profile objects that share the path "LED/Par.vkp".
    auto* parWide = new CFixtureProfile(*par);
    parWide->nCurMode = 1;
    parWide->Init();
    parWide->InitChannels();
    // A two-beam head with 16-bit pan and tilt, used by the program and by a two-beam group
    // selection.
    CFixtureProfile* head = MakeTestProfile(QStringLiteral("P~ T~ D@0 D@1 X"), 2);
    head->strPath = QStringLiteral("Moving/Head.vkp");
    show.profileArray << par << parWide << head;

    // A name with quotes, an ampersand and angle brackets, so the writer's escaping is part of the
    // round trip.
    CFixture* par1 = AddTestFixture(show, par, 1, 0, 0, {10, 20}, QStringLiteral("Par \"left\" & <1>"));
    CFixture* par2 = AddTestFixture(show, par, 2, 0, 4, {40, 20});
    CFixture* wide = AddTestFixture(show, parWide, 3, 1, 0, {70, 20});
    CFixture* mover = show.AddFixture(20, 0, 4, -1, QStringLiteral("Head"), head, true, false, nullptr);
    mover->ptPos = {100, 50};
    mover->bDrawPicture = true;

    // A 2 x 2 matrix of par fixtures with matrix id 0.
    CMatrix* matrix = show.AddMatrix(par, 0, 2, 2, nullptr);
    matrix->ptPos = {200, 200};
    matrix->bDrawPicture = true;
    QList<CFixture*> cells;
    for (int i = 0; i < 4; ++i)
    {
        // Cells sit at (0,0), (20,0), (0,20) and (20,20), with fixtures 10 to 13 at addresses 10,
        // 14, 18 and 22 of universe 1.
        const QPoint pos((i % 2) * 20, (i / 2) * 20);
        CFixture* f = AddTestFixture(show, par, 10 + i, 1, 10 + 4 * i, pos);
        f->nMatrixId = 0;
        matrix->matrixFixtArray.append(f);
        // Each cell rectangle runs from pos to pos + 19, a 20 by 20 square.
        matrix->rectArray.append(QRect(pos, pos + QPoint(19, 19)));
        cells << f;
    }
    matrix->SortFixtArray();
    show.UpdateShow(true);
    // A virtual fixture on a raw channel, so levels not tied to a patched fixture are in the round
    // trip as well.
    CFixture* raw = show.GetVirtualFixture(7, 2);

    auto* intro = new CScene(QStringLiteral("Intro"), false);
    auto* finale = new CScene(QStringLiteral("Finale"), false);
    auto* empty = new CScene(QStringLiteral("Empty"), false);
    show.sceneArray << intro << finale << empty;
    intro->nFade = 700;
    intro->nLoops = 3;
    intro->bLive = false;
    intro->bMemory = true;
    // Settings that differ from the defaults seen in the tolerance rows, so a field the reader
    // drops shows up in Describe.
    intro->nPosition = 4;
    intro->SetShortCut(QStringLiteral("A"));
    intro->SetMidiTrigger(QStringLiteral("2|1|64|0|100"));
    intro->bDefaultButPic = false;
    intro->strButPic = QStringLiteral("Pictures/intro.png");
    intro->bPlaySound = true;
    intro->strSound = QStringLiteral("Sounds/intro.wav");
    intro->pJumpScene = finale;
    // The trigger gets a button, contact, remote, input channel and level, a repeat, start and end
    // date-times, and two weekdays, so each trigger field is written and read.
    CTrigger& t = intro->saTrigger;
    t.nButton = 2;
    t.nContact = 1;
    t.ucRemote = 5;
    t.ucInChan = 3;
    t.ucInLevel = 200;
    t.bRepeat = true;
    t.timeRepeat = QTime(0, 30);
    t.bStart = true;
    t.timeStart = QTime(7, 45);
    t.dateStart = QDate(2024, 3, 1);
    t.bEnd = true;
    t.timeEnd = QTime(23, 0);
    t.dateEnd = QDate(2024, 6, 30);
    t.bWeekDays[1] = t.bWeekDays[5] = true;
    // Three steps: two with the two pars, and one with the raw channel and the head.
    CStep* s = AddStep(intro, 500, 1000);
    AddLevels(s, intro, par1, "ff0080c0");
    AddLevels(s, intro, par2, "10203040");
    s = AddStep(intro, 0, 2000);
    AddLevels(s, intro, par1, "00ff4020");
    AddLevels(s, intro, par2, "50607080");
    s = AddStep(intro, 250, 40);
    AddLevels(s, intro, raw, "63");
    AddLevels(s, intro, mover, "80408020ff7f05");

    finale->bAutoJump = true;
    finale->SetShortCut(QStringLiteral("F5"));
    finale->SetMidiTrigger(QStringLiteral("1|0|60|1|0"));
    s = AddStep(finale, 1000, 3000);
    // QByteArray::number gives "10" for i = 0, which repeated four times and read as hex gives the
    // bytes 10 10 10 10. i = 3 gives 40 40 40 40.
    for (int i = 0; i < 4; ++i)
        AddLevels(s, finale, cells[i], QByteArray::number(10 * (i + 1)).repeated(4));
    // The wide fixture's mode has five channels but only three levels are given, so a reader that
    // pads or cuts the array differs.
    AddLevels(s, finale, wide, "ff10e0"); // fewer levels than channels
    // A scene with no steps that jumps back to Intro, so a jump to an earlier scene is in the
    // round trip.
    empty->pJumpScene = intro;

    // A program whose loop count is set to 0, with active channels 20 to 26 of universe 0 and
    // channel 7 of universe 2.
    auto* sweep = new CScene(QStringLiteral("Sweep"), true);
    show.programArray << sweep;
    sweep->nLoops = 0;
    for (int a = 20; a < 27; ++a)
        sweep->SetActivChannel(0, a, true);
    sweep->SetActivChannel(2, 7, true);
    s = AddStep(sweep, 200, 800);
    AddLevels(s, sweep, mover, "00000000ff0000");
    s = AddStep(sweep, 200, 800);
    AddLevels(s, sweep, mover, "ffff0000ff0000");
    AddLevels(s, sweep, raw, "ff");
    // UpdateLen computes the first and loop lengths that Describe prints, so the built show
    // matches one read from a file.
    for (CScene* scene : show.sceneArray + show.programArray)
        scene->UpdateLen();

    auto* groupA = new CGroupShortCut;
    groupA->strKey = QStringLiteral("F1");
    // The key code is looked up from the key text, as the reader's group rows "F1" and "F2" are
    // expected to be.
    groupA->nKey = GTKeyMap().value(groupA->strKey);
    groupA->groupFixtArray << par1 << mover;
    // par1 has one beam selected; the head has two beams with only the first selected.
    groupA->beamArray << CSelectedBeam{true} << CSelectedBeam{true, false};
    auto* groupB = new CGroupShortCut;
    groupB->strKey = QStringLiteral("F2");
    groupB->nKey = GTKeyMap().value(groupB->strKey);
    groupB->groupFixtArray << cells[3];
    groupB->beamArray << CSelectedBeam{true};
    show.groupArray << groupA << groupB;

    // Two device configurations, the second including universe numbers for both extra fields.
    show.dmxConfigArray << DeviceConfig{2, 1, 0, 1, -1, -1} << DeviceConfig{2, 0, 3, 0, 2, 3};
    show.sceneRect = QRect(0, 0, 800, 600);
    show.bSceneMoveLocked = true;
    show.bSceneDrawGrid = true;
    show.clrSceneBack = QColor(10, 20, 30);
    show.bSceneDrawImageBack = true;
    show.strSceneImageBack = QStringLiteral("Pictures/plan.png");
    show.nSceneImageMode = 2;
    show.pDefaultStartScene = intro;
}

// A large show: `scenes` scenes of 16 steps over four fully patched universes of 16-channel
// fixtures, each step holding the levels of 8 fixtures, half of them those of the step before.
void BuildLargeShow(CTestShow& t, int scenes)
{
    CShow& show = t.show;
    // The profile is owned by the test show, so it is released along with it.
    CFixtureProfile* profile = t.Own(MakeTestProfile(QStringLiteral("P~ T~ R G B W D S X X X X X X")));
    profile->strPath = QStringLiteral("Moving/Large.vkp");
    int id = 0;
    // Fixtures are placed every 16 addresses while 16 more fit in 512, which gives 32 per universe
    // and 128 over four universes, with ids 1 to 128.
    for (int u = 0; u < 4; ++u)
        for (int a = 0; a + 16 <= 512; a += 16, ++id)
            AddTestFixture(show, profile, id + 1, u, a, QPoint(id, u));
    // UpdateShow is called before the steps are built, so show.patchFixtArray holds the patch the
    // loops below index into.
    show.UpdateShow(true);
    const QList<CFixture*>& fixtures = show.patchFixtArray;
    for (int s = 0; s < scenes; ++s)
    {
        auto* scene = new CScene(QStringLiteral("Scene %1").arg(s), false);
        show.sceneArray.append(scene);
        for (int k = 0; k < 16; ++k)
        {
            CStep* step = AddStep(scene, 40 * k, 1000);
            // Each pair of steps shares a block of 8 fixtures. For scene 0, steps 0 and 1 start at
            // fixture 0 and steps 2 and 3 at fixture 8. Scene 1's first step starts at (16 / 2 *
            // 8) mod 128 = 64.
            const int first = ((s * 16 + k) / 2 * 8) % int(fixtures.size());
            for (int f = 0; f < 8; ++f)
            {
                // The index wraps modulo the fixture count, so a block that runs past the end
                // continues from the first fixture.
                auto* levels = new CFixtureLevels(fixtures[(first + f) % fixtures.size()], scene, false);
                for (int c = 0; c < levels->levelArray.size(); ++c)
                    levels->levelArray[c] = char((s + k * 7 + f * 13 + c * 31) & 0xFF);
                step->fixtLevelsArray.append(levels);
            }
        }
        scene->UpdateLen();
    }
}

// The digest of what every step writes (StepOutput, without holding it all).
QByteArray StepOutputDigest(CShow& show)
{
    // A hash replaces the byte concatenation, so a thousand-scene show can be compared without
    // holding megabytes. Unlike StepOutput it covers sceneArray only, not programs.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    CShow* previous = pShow;
    pShow = &show;
    for (CScene* scene : show.sceneArray)
        for (CStep* step : scene->stepArray)
        {
            // Zeroed before each step, as in StepOutput.
            for (int u = 0; u < show.nNbUniverses; ++u)
                std::fill_n(show.workDmxArray[u], DMX_UNIVERSE_SIZE, uchar(0));
            step->WriteDmxLevels(show.workDmxArray, show.liveOpt);
            for (int u = 0; u < show.nNbUniverses; ++u)
                hash.addData(
                    QByteArrayView(reinterpret_cast<const char*>(show.workDmxArray[u]), DMX_UNIVERSE_SIZE));
        }
    pShow = previous;
    return hash.result();
}

// The zipped container inflated by zlib itself, as any other reader would: the 4-byte length, then
// one zlib stream. Empty when zlib refuses it.
QByteArray InflateWithZlib(const QByteArray& file)
{
    // Anything shorter than the 4-byte length header yields an empty array.
    if (file.size() < 4)
        return QByteArray();
    // qCompress stores the uncompressed length big-endian in front, and zlib's uncompress needs
    // that size for the destination.
    uLongf length = qFromBigEndian<quint32>(file.constData());
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    const int result =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(file.constData() + 4), uLong(file.size() - 4));
    // The output is accepted only if zlib reports success and fills exactly the declared length;
    // otherwise the result is empty.
    return result == Z_OK && qsizetype(length) == out.size() ? out : QByteArray();
}

// The document the show writes, as plain XML.
QByteArray ShowXml(CShow& show)
{
    // Plain XML is used so two documents can be compared line by line when they differ.
    CGlowTamerFile doc;
    doc.Init();
    show.WriteShow(doc);
    return doc.Encode(gtFileXml);
}
} // namespace

// Registers gtFileType so it can serve as a QTest data column and be read by QFETCH.
Q_DECLARE_METATYPE(gtFileType)

class TestShowFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The test's settings object, installed as the global pIniFile for each test function.
    // moreUniverses checks its universe count after a Yes.
    CIniFile m_ini;
    // The global settings in place before init, put back by cleanup.
    CIniFile* m_previousIni = nullptr;

    // Every test file sits in one temporary directory that is removed when the test object goes.
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // The resource folder and language are set so that translated words such as those in the
        // universe question can be loaded.
        QVERIFY(m_dir.isValid());
        CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
        CGTTranslate::SetLanguage(0);
    }

    void init()
    {
        // Runs before each test function: the current global is kept and replaced by m_ini with
        // four universes.
        m_previousIni = pIniFile;
        m_ini.nNbUniverses = 4;
        pIniFile = &m_ini;
    }

    // Runs after each test function, so the next one starts from the global settings as they were.
    void cleanup() { pIniFile = m_previousIni; }

    // The whole show survives a save and an open from every accepted suffix and container, and
    // plays the same, tick for tick and byte for byte; saving the opened show again gives the same
    // document.
    void roundTrip_data()
    {
        // The zipped row is written by Save, and the others through the encoder in the named
        // container. The row without a suffix checks that such a file is read as zipped.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<gtFileType>("type");
        QTest::newRow("vk2 as saved") << "rich.vk2" << gtFileZipUtf16;
        QTest::newRow("vk1 hex") << "rich.vk1" << gtFileHexUtf16;
        QTest::newRow("gts shifted") << "rich.gts" << gtFileShifted;
        QTest::newRow("no suffix") << "rich" << gtFileZipUtf16;
    }

    void roundTrip()
    {
        // Snapshots of the original (description, step bytes, XML and play bytes) are taken before
        // the copy is opened and compared against the copy.
        QFETCH(QString, fileName);
        QFETCH(gtFileType, type);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow original;
        BuildRichShow(original.show);
        const QString path = FilePath(fileName);
        // Save is used for the zipped form, which covers its own path. The other forms need the
        // document written and encoded explicitly.
        if (type == gtFileZipUtf16)
            QVERIFY(original.show.Save(path));
        else
        {
            CGlowTamerFile doc;
            doc.Init();
            original.show.WriteShow(doc);
            QVERIFY(WriteFileBytes(path, doc.Encode(type)));
        }
        const QStringList before = Describe(original.show);
        const QByteArray played = StepOutput(original.show);
        const QByteArray xml = ShowXml(original.show);
        const QByteArray output = PlayOutput(original.show, original.listener);
        // The count of 0xff bytes shows that the scenes actually played, so two identical but
        // silent outputs cannot pass.
        QVERIFY(output.count('\xff') > 1000); // the scenes did play

        CTestShow copy;
        QString current;
        QVERIFY(OpenFile(copy.show, path, &current));
        // A successful open leaves the path as it was given.
        QCOMPARE(current, path);
        // Opening reports exactly one UpdateShow to the listener.
        QCOMPARE(copy.listener.Calls("UpdateShow").size(), 1);
        QCOMPARE(Describe(copy.show), before);
        QCOMPARE(StepOutput(copy.show), played);
        QVERIFY(PlayOutput(copy.show, copy.listener) == output);
        const QByteArray again = ShowXml(copy.show);
        // On a mismatch the XML is first compared line by line, so the failure names the first
        // differing line instead of two long byte arrays.
        if (again != xml)
        {
            const QList<QByteArray> a = again.split('\n'), b = xml.split('\n');
            for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
                QCOMPARE(a[i], b[i]);
        }
        QCOMPARE(again, xml);
        // Opening a well-formed file asks no questions.
        QVERIFY(prompt.questions().isEmpty());
        // Every group has a profile of its own.
        QCOMPARE(copy.show.profileArray.size(), 4);
    }

    // Written on several threads (level texts on a pool, the document deflated in pieces), a show
    // holds the same text as written on one: zlib itself inflates the file, and it opens to the same
    // show and the same output.
    void parallelWriterMatchesSequential_data()
    {
        // One scene, and shows large enough that the writer splits the work into several pieces.
        QTest::addColumn<int>("scenes");
        QTest::newRow("1 scene") << 1;
        QTest::newRow("250 scenes") << 250;
        QTest::newRow("1000 scenes") << 1000;
    }

    void parallelWriterMatchesSequential()
    {
        // The same show is saved once with one writer thread and once with four, and the two files
        // are checked to hold the same text.
        QFETCH(int, scenes);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow original;
        BuildLargeShow(original, scenes);
        const QString sequential = FilePath(QStringLiteral("sequential.vk2"));
        const QString parallel = FilePath(QStringLiteral("parallel.vk2"));
        // The writer thread count is a shared static, so it is reset to 0 after the saves to keep
        // it from carrying over into later tests.
        CGTFile::SetWriterThreads(1);
        QVERIFY(original.show.Save(sequential));
        CGTFile::SetWriterThreads(4);
        QVERIFY(original.show.Save(parallel));
        CGTFile::SetWriterThreads(0);

        const QByteArray one = ReadFileBytes(sequential), several = ReadFileBytes(parallel);
        // The files must differ: the parallel file is deflated in separate pieces rather than as
        // one stream, yet it still inflates to the same text.
        QVERIFY(one != several); // pieces of their own, not the one stream
        const QByteArray text = InflateWithZlib(one);
        // The inflated text starts with the UTF-16 little-endian byte-order mark of the zipped
        // container.
        QVERIFY(text.startsWith("\xff\xfe"));
        QCOMPARE(InflateWithZlib(several), text);
        // Qt's qUncompress also reads the pieced file, as the show's reader would.
        QCOMPARE(qUncompress(several), text);

        CTestShow copy;
        QVERIFY(OpenFile(copy.show, parallel));
        // All scenes come back, and so do their descriptions and the digest of their step levels.
        QCOMPARE(copy.show.sceneArray.size(), scenes);
        QCOMPARE(Describe(copy.show), Describe(original.show));
        QCOMPARE(StepOutputDigest(copy.show), StepOutputDigest(original.show));
        QVERIFY(prompt.questions().isEmpty());
    }

    // Saving writes the text straight, without the document tree, in pieces on the writer threads:
    // it is the tree's text unit for unit, names with markup characters, quotes, non-ASCII, control
    // characters and a lone surrogate included, however the pieces fall (many small ones here, at
    // section and scene boundaries).
    void textWriterMatchesTree_data()
    {
        // Four builds, each with one writer thread and with four.
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("threads");
        for (const int threads : {1, 4})
        {
            QTest::newRow(qPrintable(QString("empty, %1 threads").arg(threads))) << "empty" << threads;
            QTest::newRow(qPrintable(QString("rich, %1 threads").arg(threads))) << "rich" << threads;
            QTest::newRow(qPrintable(QString("programs only, %1 threads").arg(threads)))
                << "programs" << threads;
            QTest::newRow(qPrintable(QString("large, %1 threads").arg(threads))) << "large" << threads;
        }
    }

    void textWriterMatchesTree()
    {
        // The reference is the document tree's text, encoded by hand. The text the saver writes
        // directly must equal it unit for unit.
        QFETCH(QString, build);
        QFETCH(int, threads);
        CFakeClock clock;
        CTestShow t;
        if (build == "large")
            BuildLargeShow(t, 40);
        else if (build != "empty")
        {
            BuildRichShow(t.show);
            // Markup characters, both quote kinds, a non-ASCII letter, an emoji, a tab, a newline,
            // a lone high surrogate and a control character. Each takes a different path through
            // the escaping.
            const QString odd = QStringLiteral("A&B <\"q\"> 'x' Fête 🎭 \t\n") + QChar(0xD800) + QChar(0x1);
            for (CScene* scene : t.show.sceneArray + t.show.programArray)
            {
                // The odd text is appended to names, sound paths and picture paths alike, as each
                // of them is written as an attribute.
                scene->strName += odd;
                scene->strSound += odd;
                scene->strButPic += odd;
            }
            // Programs only: the start scene is cleared before the scenes are deleted, so it does
            // not point at a freed scene.
            if (build == "programs")
            {
                t.show.pDefaultStartScene = nullptr;
                qDeleteAll(t.show.sceneArray);
                t.show.sceneArray.clear();
            }
        }
        CGlowTamerFile doc;
        doc.Init();
        t.show.WriteShow(doc);
        // CompleteLevels is called before the tree is turned into text, so the reference includes
        // the level attributes.
        doc.CompleteLevels();
        const QString tree = doc.domDocument.toString(1);
        // Byte-order mark, then each UTF-16 unit low byte first: the layout the saver writes
        // before compressing.
        QByteArray expected("\xff\xfe");
        for (const QChar c : tree)
            expected.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));

        CGTFile::SetWriterThreads(threads);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Saving into a QBuffer keeps the bytes in memory for InflateWithZlib.
        const bool saved = t.show.Save(&buffer);
        // The thread count is reset before the result is checked, so a failed check does not leave
        // it set.
        CGTFile::SetWriterThreads(0);
        QVERIFY(saved);
        const QByteArray text = InflateWithZlib(buffer.data());
        // On a mismatch the two texts are compared line by line first, which points at the first
        // differing line.
        if (text != expected)
        {
            const QStringList a = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData() + 2),
                                                     (text.size() - 2) / 2)
                                      .split('\n');
            const QStringList b = tree.split('\n');
            for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
                QCOMPARE(a[i], b[i]);
        }
        QCOMPARE(text, expected);
        // In the tree's text, "&", "<", ">" and the double quote are escaped while the apostrophe
        // is kept. Tab, newline, the lone surrogate and the control character become numeric
        // references.
        if (build == "rich" || build == "programs")
            QVERIFY(tree.contains(
                QStringLiteral("A&amp;B &lt;&quot;q&quot;&gt; 'x' Fête 🎭 &#x9;&#xA;&#xD800;&#x1;")));
    }

    // What the writer puts where, read back through the codec.
    void structure_data()
    {
        // Each row names a build, a Query path into the saved document, and the value Query must
        // return.
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* build, const char* path, const char* expected)
        { QTest::newRow(name) << build << path << expected; };
        row("empty: params", "empty", "GTParams", "present");
        row("empty: only params", "empty", "*#", "1");
        row("empty: no patch", "empty", "GTPatch", "<absent>");
        row("empty: no scenes", "empty", "GTScenes", "<absent>");
        row("empty: no programs", "empty", "GTPrograms", "<absent>");
        row("empty: no groups", "empty", "GTGroups", "<absent>");
        row("empty: version", "empty", "@Version", "1.0");
        row("empty: no start scene", "empty", "GTParams@GTDefaultStartScene", "<absent>");
        row("empty: no dmx config", "empty", "GTParams@GTDmxConfig", "<absent>");
        // The groups build holds four profile objects: the par in two modes, a two-beam bar and a
        // single-channel spot. It patches six fixtures.
        row("group: one group per profile and mode", "groups", "GTPatch/GTFixtures#", "4");
        row("group: count", "groups", "GTPatch@GTNumber", "6");
        row("group: first holds three", "groups", "GTPatch/GTFixtures[0]/GTFixture#", "3");
        // The par fixtures at addresses 10, 1 and 20 come out sorted, so the third entry has
        // address 20.
        row("group: addresses in order", "groups", "GTPatch/GTFixtures[0]/GTFixture[2]@GTAddress", "20");
        row("group: other mode apart", "groups", "GTPatch/GTFixtures[1]/GTFixture#", "1");
        row("group: own profile copy", "groups",
            "GTPatch/GTFixtures[1]/GTLibrary/GTProfile/GTModes/GTMode/GTChannel#", "5");
        row("group: current mode only", "groups", "GTPatch/GTFixtures[1]/GTLibrary/GTProfile/GTModes/GTMode#",
            "1");
        row("group: library path", "groups", "GTPatch/GTFixtures[1]/GTLibrary@GTName", "LED/Par.vkp");
        row("group: no matrix", "groups", "GTPatch/GTFixtures[0]/GTLibrary/GTMatrix", "<absent>");
        row("group: matrix id", "groups", "GTPatch/GTFixtures[0]/GTLibrary@GTMatrixId", "-1");
        row("matrix: two groups", "matrix", "GTPatch/GTFixtures#", "2");
        row("matrix: single first", "matrix", "GTPatch/GTFixtures[0]/GTLibrary/GTMatrix", "<absent>");
        row("matrix: matrix group", "matrix", "GTPatch/GTFixtures[1]/GTLibrary/GTMatrix@GTMatrixSizeX", "2");
        row("matrix: position", "matrix", "GTPatch/GTFixtures[1]/GTLibrary/GTMatrix@GTMatrixPosY", "7");
        row("matrix: id", "matrix", "GTPatch/GTFixtures[1]/GTLibrary@GTMatrixId", "5");
        row("matrix: members", "matrix", "GTPatch/GTFixtures[1]/GTFixture#", "4");
        // Row names show how step lists are shortened: a step with the same fixture list as the
        // step before leaves out SIds, and each scene starts over.
        row("sids: first step", "steps", "GTScenes/GTScene[0]/GTSteps/GTStep[0]/SData@SIds", "1|4|2|4");
        row("sids: same list left out", "steps", "GTScenes/GTScene[0]/GTSteps/GTStep[1]/SData@SIds",
            "<absent>");
        row("sids: levels of the shortened step", "steps",
            "GTScenes/GTScene[0]/GTSteps/GTStep[1]/SData@SLvl:levels", "0102030405060708");
        row("sids: new list", "steps", "GTScenes/GTScene[0]/GTSteps/GTStep[2]/SData@SIds", "1|4");
        row("sids: next scene starts over", "steps", "GTScenes/GTScene[1]/GTSteps/GTStep[0]/SData@SIds",
            "1|4");
        row("sids: empty first step", "steps", "GTScenes/GTScene[2]/GTSteps/GTStep[0]/SData@SIds",
            "<absent>");
        row("sids: step times", "steps", "GTScenes/GTScene[0]/GTSteps/GTStep[1]@GTWait", "2000");
        row("sids: step count", "steps", "GTScenes/GTScene[0]/GTSteps@GTNumber", "3");
        row("virtual: ids", "virtual", "GTScenes/GTScene/GTSteps/GTStep/SData@SIds", "-1|1|5|7|3");
        row("virtual: four bytes", "virtual", "GTScenes/GTScene/GTSteps/GTStep/SData@SLvl:levels",
            "2a010203");
        // The group's beam text comes from the group's own selections, not from the fixtures'
        // current ones.
        row("beams: group text", "groups", "GTGroups/GTGroup@GTBeams", "3;1;0|8;1");
        row("beams: key", "groups", "GTGroups/GTGroup@GTShortCut", "F3");
        row("trigger: no start", "steps", "GTScenes/GTScene[0]/GTTrigger/*#", "0");
        row("trigger: no weekdays", "steps", "GTScenes/GTScene[0]/GTTrigger@GTTMonday", "<absent>");
        row("trigger: no button", "steps", "GTScenes/GTScene[0]/GTTrigger@GTTButton", "<absent>");
        row("program: used universes", "program", "GTPrograms/GTScene/GTActivUniverses/GTActivUniverse#",
            "2");
        row("program: universe count", "program", "GTPrograms/GTScene/GTActivUniverses@GTNumber", "4");
        row("program: second used", "program",
            "GTPrograms/GTScene/GTActivUniverses/GTActivUniverse[1]@GTUniverse", "2");
        row("program: 512 flags", "program",
            "GTPrograms/GTScene/GTActivUniverses/GTActivUniverse[1]@GTActivBuffer:len", "512");
        row("program: no jump", "program", "GTPrograms/GTScene@GTJump", "<absent>");
        row("program: no trigger", "program", "GTPrograms/GTScene/GTTrigger", "<absent>");
        row("rich: dmx config", "rich", "GTParams@GTDmxConfig", "2;1;0;1;-1;-1|2;0;3;0;2;3");
        row("rich: start scene", "rich", "GTParams@GTDefaultStartScene", "0");
        row("rich: colour", "rich", "GTParams@GTSceneColorBack", "1971210");
        row("rich: jump index", "rich", "GTScenes/GTScene[0]@GTJump", "1");
        row("rich: midi", "rich", "GTScenes/GTScene[0]@GTMidiTrigger", "2|1|64|0|100");
        row("rich: no midi", "rich", "GTScenes/GTScene[2]@GTMidiTrigger", "<absent>");
        row("rich: no sound", "rich", "GTScenes/GTScene[2]@GTSound", "<absent>");
        row("rich: start time", "rich", "GTScenes/GTScene[0]/GTTrigger/GTTStartTime@GTTMin", "45");
        row("rich: trigger order", "rich", "GTScenes/GTScene[0]/GTTrigger/GTTEndDate@GTTMonth", "6");
        row("rich: weekday", "rich", "GTScenes/GTScene[0]/GTTrigger@GTTFriday", "1");
        row("rich: group beams from the group", "rich", "GTGroups/GTGroup[0]@GTBeams", "1;1|4;1;0");
    }

    void structure()
    {
        // The build is chosen by name, saved with Save into a buffer, read back through the codec
        // without building a show, and queried.
        QFETCH(QString, build);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        CTestShow t;
        CShow& show = t.show;
        if (build == QLatin1String("groups"))
        {
            // The same two-mode par as in BuildRichShow, plus a two-beam bar and a single-channel
            // spot.
            CFixtureProfile* par = MakeTestProfile(QStringLiteral("R G B D"));
            std::unique_ptr<CFixtureProfile> wideMode(MakeTestProfile(QStringLiteral("D R G B W")));
            par->modeArray.append(new CGTMode(*wideMode->modeArray[0]));
            par->strPath = QStringLiteral("LED/Par.vkp");
            par->UpdateChannelsPtrs();
            auto* wide = new CFixtureProfile(*par);
            wide->nCurMode = 1;
            wide->Init();
            wide->InitChannels();
            CFixtureProfile* twoBeams = MakeTestProfile(QStringLiteral("D@0 D@1"), 2);
            CFixtureProfile* single = MakeTestProfile(QStringLiteral("R"));
            twoBeams->strPath = QStringLiteral("LED/Bar.vkp");
            single->strPath = QStringLiteral("LED/Spot.vkp");
            show.profileArray << par << wide << twoBeams << single;
            AddTestFixture(show, par, 1, 0, 10, {});
            AddTestFixture(show, par, 2, 0, 1, {});
            AddTestFixture(show, par, 5, 0, 20, {});
            // Fixture 6 uses the wide mode, so it is written in a group of its own with its own
            // profile copy.
            AddTestFixture(show, wide, 6, 0, 30, {});
            // The group's own beam selections are written, not the fixtures' current ones.
            CFixture* three = AddTestFixture(show, twoBeams, 3, 2, 0, {});
            CFixture* eight = AddTestFixture(show, single, 8, 2, 10, {});
            auto* group = new CGroupShortCut;
            group->strKey = QStringLiteral("F3");
            group->groupFixtArray << three << eight;
            // The two-beam fixture has only its first beam selected, which the "beams: group text"
            // row reads back.
            group->beamArray << CSelectedBeam{true, false} << CSelectedBeam{true};
            show.groupArray << group;
            show.UpdateShow(true);
        }
        else if (build == QLatin1String("matrix"))
        {
            CFixtureProfile* par = t.Own(MakeTestProfile(QStringLiteral("R G B")));
            // A 2 x 2 matrix with id 5 at (3, 7), with members at addresses 30, 33, 36 and 39. A
            // separate single fixture at address 0 is written as a group ahead of the matrix
            // group.
            CMatrix* matrix = show.AddMatrix(par, 5, 2, 2, nullptr);
            matrix->ptPos = {3, 7};
            for (int i = 0; i < 4; ++i)
            {
                CFixture* f = AddTestFixture(show, par, 10 + i, 0, 30 + 3 * i, {});
                f->nMatrixId = 5;
                matrix->matrixFixtArray << f;
            }
            AddTestFixture(show, par, 1, 0, 0, {});
            show.UpdateShow(true);
        }
        else if (build == QLatin1String("steps") || build == QLatin1String("virtual"))
        {
            // Steps build: A's second step has the same fixtures as its first, A's third has one
            // fixture, B's one step has that same single fixture, and C's step has none.
            CFixtureProfile* par = t.Own(MakeTestProfile(QStringLiteral("R G B D")));
            CFixture* one = AddTestFixture(show, par, 1, 0, 0, {});
            CFixture* two = AddTestFixture(show, par, 2, 0, 4, {});
            auto* a = new CScene(QStringLiteral("A"), false);
            auto* b = new CScene(QStringLiteral("B"), false);
            auto* c = new CScene(QStringLiteral("C"), false);
            show.sceneArray << a << b << c;
            if (build == QLatin1String("virtual"))
            {
                // Fixture 7 gets its own three-channel profile, handed to the test show for
                // release.
                CFixture* seven =
                    AddTestFixture(show, MakeTestProfile(QStringLiteral("R G B")), 7, 0, 100, {});
                t.Own(seven->pProfile);
                CStep* s = AddStep(a, 0, 1000);
                // Levels for a virtual fixture and for fixture 7 in one step, read back in the
                // "virtual" rows.
                AddLevels(s, a, show.GetVirtualFixture(5, 1), "2a");
                AddLevels(s, a, seven, "010203");
            }
            else
            {
                CStep* s = AddStep(a, 0, 1000);
                AddLevels(s, a, one, "11223344");
                AddLevels(s, a, two, "55667788");
                s = AddStep(a, 0, 2000);
                AddLevels(s, a, one, "01020304");
                AddLevels(s, a, two, "05060708");
                s = AddStep(a, 0, 1000);
                AddLevels(s, a, one, "01020304");
                s = AddStep(b, 0, 1000);
                AddLevels(s, b, one, "01020304");
                AddStep(c, 0, 1000);
            }
            show.UpdateShow(true);
        }
        else if (build == QLatin1String("program"))
        {
            CFixtureProfile* par = t.Own(MakeTestProfile(QStringLiteral("R G B")));
            AddTestFixture(show, par, 1, 0, 0, {});
            AddTestFixture(show, par, 2, 2, 0, {});
            show.UpdateShow(true);
            // A program with one active channel, channel 1 of universe 2.
            auto* p = new CScene(QStringLiteral("P"), true);
            p->SetActivChannel(2, 1, true);
            show.programArray << p;
        }
        else if (build == QLatin1String("rich"))
            BuildRichShow(show);

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The buffer is saved, closed and reopened read-only, so the codec reads from the start of
        // the bytes the saver wrote.
        QVERIFY(show.Save(&buffer));
        buffer.close();
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        CGlowTamerFile doc;
        QString error;
        QVERIFY2(doc.Read(&buffer, gtFileZipUtf16, error), qPrintable(error));
        QCOMPARE(Query(doc.rootElement, path), expected);
        // For the 512-flag row, the first flags are also checked: only channel 1 is set, so the
        // buffer starts "010".
        if (path == QLatin1String("GTPrograms/GTScene/GTActivUniverses/GTActivUniverse[1]@GTActivBuffer:len"))
            QCOMPARE(
                Query(doc.rootElement, "GTPrograms/GTScene/GTActivUniverses/GTActivUniverse[1]@GTActivBuffer")
                    .left(3),
                QStringLiteral("010"));
    }

    // The compressed level text: half a unit of padding for an odd count, a whole one for an even.
    void levelTextPadding_data()
    {
        // Rows with compressed sizes of both parities, including an empty array, so the padding
        // unit is checked in both forms.
        QTest::addColumn<QByteArray>("levels");
        QTest::newRow("several") << QByteArray::fromHex("00ff102030");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("one") << QByteArray(1, '\x7f');
        QTest::newRow("long") << QByteArray(3000, '\x42');
        QByteArray mixed(2048, Qt::Uninitialized);
        for (int i = 0; i < mixed.size(); ++i)
            mixed[i] = char((i * 37 + i / 7) & 0xFF);
        QTest::newRow("mixed") << mixed;
    }

    // The compressed text packs two qCompress bytes per 16-bit unit, low byte first, and ends with
    // a padding unit.
    void levelTextPadding()
    {
        QFETCH(QByteArray, levels);
        const QByteArray packed = qCompress(levels);
        QString text;
        CGTFile::WriteCompressedDmxBuffer(levels, text);
        // 17 compressed bytes give 8 full units plus a last unit holding the odd byte. 16 bytes
        // give 8 units plus a zero unit.
        QCOMPARE(text.size(), packed.size() / 2 + 1);
        // With an odd count the last unit holds the last byte; with an even count it is zero.
        QCOMPARE(text.back().unicode(), packed.size() % 2 ? ushort(uchar(packed.back())) : ushort(0));
        // The same bytes as qCompress, unit for unit.
        for (qsizetype i = 0; i < packed.size() / 2; ++i)
            QCOMPARE(text[i].unicode(), ushort(uchar(packed[2 * i]) | uchar(packed[2 * i + 1]) << 8));
        // The text decodes back to the original levels, including for the empty row.
        QByteArray back;
        QVERIFY(CGTFile::ReadCompressedDmxBuffer(back, text));
        QCOMPARE(back, levels);
    }

    // The document's builders and section cursors.
    void documentCursors()
    {
        // Tests how the builders move the document's cursors and how the seeks behave on a
        // document read back from bytes.
        CGlowTamerFile doc;
        doc.Init();
        // The scenes section is created with room for two. Each InsertScene appends a scene and
        // moves sceneElement to it.
        doc.InsertScenes(false, 2);
        doc.InsertScene(false, QStringLiteral("One"));
        CXmlElement* one = doc.sceneElement;
        doc.InsertScene(false, QStringLiteral("Two"));
        QCOMPARE(doc.scenesElement->childCount(), 2);
        QCOMPARE(doc.scenesElement->child(0), one);
        QCOMPARE(*doc.sceneElement->attribute("GTName"), QStringLiteral("Two"));
        // The trigger goes under the current scene, which is "Two" at this point. AddParam then
        // sets attributes on the trigger.
        doc.InsertTrigger();
        // The seconds are given but not expected in the output; the queries check only hour and
        // minute.
        doc.InsertTriggerTime(QStringLiteral("GTTStartTime"), QTime(7, 45, 30));
        doc.AddParam(QStringLiteral("GTTMonday"), true);
        QCOMPARE(Query(doc.rootElement, "GTScenes/GTScene[1]/GTTrigger/GTTStartTime@GTTHour"),
                 QStringLiteral("7"));
        QCOMPARE(Query(doc.rootElement, "GTScenes/GTScene[1]/GTTrigger/GTTStartTime@GTTMin"),
                 QStringLiteral("45"));
        QCOMPARE(Query(doc.rootElement, "GTScenes/GTScene[1]/GTTrigger@GTTMonday"), QStringLiteral("1"));

        // Read back without "GTGroups": that cursor stays null and the seek fails on the root.
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(doc.Write(&buffer, gtFileZipUtf16));
        buffer.close();
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        CGlowTamerFile read;
        QString error;
        QVERIFY(read.Read(&buffer, gtFileZipUtf16, error));
        // InitShowNodes sets the section pointers from what the read document holds. There is no
        // groups section here, so groupsElement stays null.
        read.InitShowNodes();
        QVERIFY(!read.groupsElement);
        // A failed seek leaves curElement at the root.
        QVERIFY(!read.SeekGroups());
        QCOMPARE(read.curElement, read.rootElement);
        QVERIFY(read.SeekScenes(false));
        QCOMPARE(read.curElement->tag(), QStringLiteral("GTScenes"));
        // Seeking the programs section fails here, and curElement stays on the scenes section
        // found before.
        QVERIFY(!read.SeekScenes(true));
        QCOMPARE(read.curElement->tag(), QStringLiteral("GTScenes"));
    }

    // What the reader makes of files that are not quite as the writer leaves them.
    void tolerance_data()
    {
        // Each row is a document, lines Describe must contain, and line prefixes it must not
        // contain.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("unexpected");
        // Fixture 2 in universe 0 at address 10, with the three-channel "R G B" profile.
        const QString patch2 = PatchXml(QStringLiteral("2@0/10"));
        // SIds holds id and count pairs. Seven bytes go four to unknown fixture 9, which is
        // skipped, and three to fixture 2, giving "050607". The second step has no SIds and reuses
        // that list, so fixture 2 gets "0e0f10".
        QTest::newRow("unknown fixture id")
            << Root(patch2 + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep><SData SIds="9|4|2|3" SLvl="{L:01020304050607}"/></GTStep>
                <GTStep GTFade="5" GTWait="6"><SData SLvl="{L:0a0b0c0d0e0f10}"/></GTStep>
            </GTSteps></GTScene></GTScenes>)")
            << QStringList{"step 'S'.0 fade=0 wait=1000 #2=050607", "step 'S'.1 fade=5 wait=6 #2=0e0f10"}
            << QStringList{};
        // Lists that are short of a count, or short of levels, keep only the entries that can be
        // filled.
        QTest::newRow("sids cut short")
            << Root(patch2 + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep><SData SIds="2|3|-1|1" SLvl="{L:010203ff}"/></GTStep>
                <GTStep><SData SIds="2" SLvl="{L:010203}"/></GTStep>
                <GTStep><SData SIds="2|2" SLvl="{L:01}"/></GTStep>
                <GTStep><SData SIds="2|2"/></GTStep>
            </GTSteps></GTScene></GTScenes>)")
            << QStringList{"step 'S'.0 fade=0 wait=1000 #2=010203", "step 'S'.1 fade=0 wait=1000",
                           "step 'S'.2 fade=0 wait=1000 #2=01", "step 'S'.3 fade=0 wait=1000"}
            << QStringList{};
        // A list given in scene A does not carry over into scene B's step, which has levels but no
        // list.
        QTest::newRow("sids kept within a scene only") << Root(patch2 + R"(<GTScenes>
                <GTScene GTName="A"><GTSteps><GTStep><SData SIds="2|1" SLvl="{L:05}"/></GTStep></GTSteps></GTScene>
                <GTScene GTName="B"><GTSteps><GTStep><SData SLvl="{L:06}"/></GTStep></GTSteps></GTScene>
            </GTScenes>)") << QStringList{"step 'A'.0 fade=0 wait=1000 #2=05", "step 'B'.0 fade=0 wait=1000"}
                                                       << QStringList{};
        // Virtual entries whose place lies outside the buffers are dropped, and no virtual fixture
        // ends up in the patch ("fixture u" must not appear).
        QTest::newRow("virtual entries outside the buffers")
            << Root(patch2 + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep><SData SIds="-1|9|5|-1|-1|0|-1|0|512|-1|3|511|2|2" SLvl="{L:aabbccddeeff}"/></GTStep>
            </GTSteps></GTScene></GTScenes>)")
            << QStringList{"step 'S'.0 fade=0 wait=1000 u3/511=dd #2=eeff"} << QStringList{"fixture u"};
        // Negative counts give fixture 2 an empty level array.
        QTest::newRow("negative counts") << Root(patch2 + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep><SData SIds="9|-4|2|-7" SLvl="{L:0102}"/></GTStep>
            </GTSteps></GTScene></GTScenes>)")
                                         << QStringList{"step 'S'.0 fade=0 wait=1000 #2="} << QStringList{};
        // The older form stores three decimal digits per level: "255000128" reads as ff 00 80.
        // Entries with an unknown id or without levels give nothing.
        QTest::newRow("older step form")
            << Root(patch2 + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep GTFade="100" GTWait="200"><GTStepFixts>
                    <GTStepFixt GTId="2" GTDmxBuffer="255000128"/>
                    <GTStepFixt GTId="-1" GTUniverse="1" GTAddress="5" GTDmxBuffer="007"/>
                    <GTStepFixt GTId="-1" GTAddress="5" GTDmxBuffer="001"/>
                    <GTStepFixt GTId="9" GTDmxBuffer="001"/>
                    <GTStepFixt GTId="2"/>
                </GTStepFixts></GTStep>
            </GTSteps></GTScene></GTScenes>)")
            << QStringList{"step 'S'.0 fade=100 wait=200 #2=ff0080 u1/5=07"} << QStringList{};
        // 600 ones are cut to one universe's length, giving "u0:0-511". In "01x1" channels 1 and 3
        // are set. Universes 4 and -1, and entries missing an attribute, are dropped.
        QTest::newRow("active buffers") << Root(patch2 + R"(<GTPrograms><GTScene GTName="P">
                <GTActivUniverses>
                    <GTActivUniverse GTUniverse="0" GTActivBuffer=")" +
                                                QString(600, u'1') + R"("/>
                    <GTActivUniverse GTUniverse="1" GTActivBuffer="01x1"/>
                    <GTActivUniverse GTUniverse="4" GTActivBuffer="1"/>
                    <GTActivUniverse GTUniverse="-1" GTActivBuffer="1"/>
                    <GTActivUniverse GTUniverse="2"/>
                    <GTActivUniverse GTActivBuffer="1"/>
                </GTActivUniverses></GTScene></GTPrograms>)")
                                        << QStringList{} << QStringList{};
        // Entries with fewer than six fields, empty entries and entries with non-numbers are
        // dropped. Out-of-range values are brought in range: "2;1;0;7;-1;-1" reads as
        // "2;1;0;3;-1;-1" with four universes.
        QTest::newRow("dmx config")
            << Root(R"(<GTParams GTDmxConfig="2;1;0;7;-1;-1|1;2;3|9;-3;-8;2;5;40||x;1;1;1;1;1;1"/>)")
            << QStringList{"dmx 2;1;0;3;-1;-1", "dmx 0;0;-1;2;3;3"} << QStringList{"dmx 0;1"};
        // The results are checked in tolerance itself, from the row's name.
        QTest::newRow("jumps") << Root(R"(<GTScenes>
                <GTScene GTName="S0" GTJump="5"/>
                <GTScene GTName="S1" GTJump="0" GTAutoJump="1"/>
                <GTScene GTName="S2" GTJump="-1" GTAutoJump="1"/>
                <GTScene GTName="S3" GTJump="-7"/>
                <GTScene GTJump="2"/>
            </GTScenes>)") << QStringList{}
                               << QStringList{};
        // Groups whose key does not map, and beam entries naming unknown fixtures, come out as the
        // expected lines show. Group F4, whose entries are unusable, is left out.
        QTest::newRow("groups") << Root(PatchXml(QStringLiteral("3@0/0 8@0/10")) + R"(<GTGroups>
                <GTGroup GTShortCut="F1" GTBeams="3;1;0|8"/>
                <GTGroup GTShortCut="F2" GTBeams="|7;1|8;0;1|8;1"/>
                <GTGroup GTShortCut="Nope" GTBeams="3;1"/>
                <GTGroup GTShortCut="F4" GTBeams="7;1|x;1"/>
                <GTGroup GTBeams="3;1"/>
            </GTGroups>)")
                                << QStringList{"group F1(16777264) #3:1", "group F2(16777265) #8:0",
                                               "group (-1) #3:1"}
                                << QStringList{"group F4"};
        // A matrix with zero columns is not built; its fixture is kept as a single fixture with
        // matrix id -1.
        QTest::newRow("matrix without columns")
            << Root(
                   R"(<GTPatch><GTFixtures><GTLibrary GTMatrixId="2">{P:R G B}<GTMatrix GTMatrixSizeX="0" GTMatrixSizeY="3"/>
                </GTLibrary><GTFixture GTId="1"/><GTFixture GTId="2" GTAddress="3"/></GTFixtures></GTPatch>)")
            << QStringList{"fixture #1 '' u0 a0 pos=0,0 inv=0,0 draw=0 matrix=-1 "
                           "profile=LED/Test.vkp:25,26,27 beams=1"}
            << QStringList{"matrix"};
        // A second library with the same matrix id does not make a second matrix. Members are
        // sorted, so fixtures 8 and 7 read "#7,#8".
        QTest::newRow("matrix cells")
            << Root(R"(<GTPatch><GTFixtures><GTLibrary GTMatrixId="4">{P:R G B}
                <GTMatrix GTMatrixSizeX="2" GTMatrixSizeY="1" GTMatrixPosX="5" GTMatrixPosY="6" GTDrawPicture="1"/>
                </GTLibrary><GTFixture GTId="8" GTPosX="20"/><GTFixture GTId="7" GTAddress="3"/></GTFixtures>
                <GTFixtures><GTLibrary GTMatrixId="4">{P:R G B}<GTMatrix GTMatrixSizeX="1" GTMatrixSizeY="1"/>
                </GTLibrary><GTFixture GTId="9" GTAddress="6"/></GTFixtures></GTPatch>)")
            << QStringList{"matrix 4 2x1 pos=5,6 draw=1 members=#7,#8 cells=0,0,19,19;20,0,39,19"}
            << QStringList{"matrix 4 1x1"};
        // A zero-width matrix is dropped, as is a group without a library. The library without an
        // id still makes a matrix, numbered 3 here.
        QTest::newRow("library without matrix id")
            << Root(R"(<GTPatch>
                <GTFixtures><GTLibrary GTMatrixId="3">{P:R}<GTMatrix GTMatrixSizeX="0" GTMatrixSizeY="1"/></GTLibrary>
                    <GTFixture GTId="1"/></GTFixtures>
                <GTFixtures><GTLibrary>{P:R}<GTMatrix GTMatrixSizeX="1" GTMatrixSizeY="1"/></GTLibrary>
                    <GTFixture GTId="2" GTAddress="1"/></GTFixtures>
                <GTFixtures><GTFixture GTId="5" GTAddress="2"/></GTFixtures>
            </GTPatch>)")
            << QStringList{"matrix 3 1x1 pos=0,0 draw=0 members=#2 cells=0,0,19,19"}
            << QStringList{"fixture #5", "matrix 3 1x1 pos=0,0 draw=0 members=#1"};
        // The start time with hour 25 is refused, so A reads "start=none". A remote value of 300
        // is stored as 44, 300 minus 256. B's start date of February 30 is refused as well.
        QTest::newRow("triggers")
            << Root(R"(<GTScenes>
                <GTScene GTName="A"><GTTrigger GTTButton="4" GTTRemote="300" GTTSaturday="1">
                    <GTTRepeat GTTHour="1"/><GTTStartTime GTTHour="25" GTTMin="0"/>
                    <GTTStartDate GTTYear="2024" GTTMonth="1" GTTDay="2"/>
                    <GTTEndTime GTTHour="8" GTTMin="9"/><GTTEndDate GTTYear="2025" GTTMonth="2" GTTDay="3"/>
                </GTTrigger></GTScene>
                <GTScene GTName="B"><GTTrigger><GTTRepeat GTTHour="1" GTTMin="2"/>
                    <GTTStartTime GTTHour="3" GTTMin="4"/><GTTStartDate GTTYear="2024" GTTMonth="2" GTTDay="30"/>
                </GTTrigger></GTScene>
            </GTScenes>)")
            << QStringList{"trigger 'A' button=4 contact=-1 remote=44 in=0/0 repeat=none start=none "
                           "end=2025-02-03 08:09 days=0000001",
                           "trigger 'B' button=-1 contact=-1 remote=0 in=0/0 repeat=01:02 start=none "
                           "end=none days=0000000"}
            << QStringList{};
        // Start index 1 with a single scene: no start scene is set.
        QTest::newRow("start scene out of range") << Root(R"(<GTParams GTDefaultStartScene="1"/>
                <GTScenes><GTScene GTName="A"/></GTScenes>)")
                                                  << QStringList{} << QStringList{"start"};
        // An empty background image name is kept empty, and the rectangle is read from its two
        // size attributes.
        QTest::newRow("start scene")
            << Root(R"(<GTParams GTDefaultStartScene="1" GTSceneImageBack="" GTSceneDrawImageBack="1"
                GTSceneRectX="30" GTSceneRectY="40"/><GTScenes><GTScene GTName="A"/><GTScene GTName="B"/></GTScenes>)")
            << QStringList{"start 'B'",
                           "params rect=30x40 locked=0 grid=0 magnet=0 back=#ffffff image=0: mode=0"}
            << QStringList{};
        // A root with no sections opens as an empty show.
        QTest::newRow("sections missing")
            << Root(QString()) << QStringList{} << QStringList{"fixture", "scene", "program", "group", "dmx"};
    }

    void tolerance()
    {
        // The row's document is written in the shifted container under a ".gts" name, the suffix
        // that form needs.
        QFETCH(QString, xml);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, unexpected);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        const QString path = FilePath(QStringLiteral("tolerance.gts"));
        QVERIFY(WriteFileBytes(path, EncodeXml(xml, gtFileShifted)));
        QVERIFY(OpenFile(t.show, path));
        const QStringList lines = Describe(t.show);
        for (const QString& line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + "\n---\n" + lines.join(u'\n')));
        for (const QString& prefix : unexpected)
            for (const QString& line : lines)
                QVERIFY2(!line.startsWith(prefix), qPrintable(line));
        // None of these rows asks a question.
        QVERIFY(prompt.questions().isEmpty());

        // Rows whose effect does not appear in Describe get extra checks by data tag.
        const QString tag = QTest::currentDataTag();
        if (tag == QLatin1String("active buffers"))
        {
            const CScene* p = t.show.programArray.value(0);
            QVERIFY(p);
            QCOMPARE(ActiveText(p), QStringLiteral("u0:0-511,u1:1,u1:3"));
        }
        else if (tag == QLatin1String("jumps"))
        {
            const QList<CScene*>& s = t.show.sceneArray;
            QCOMPARE(s.size(), 5);
            // GTJump 5 points past the last of five scenes, so no jump is set and the index reads
            // -1.
            QCOMPARE(s[0]->pJumpScene, nullptr);
            QCOMPARE(s[0]->nJump, -1);
            QCOMPARE(s[1]->pJumpScene, s[0]);
            QVERIFY(!s[1]->bAutoJump);
            QVERIFY(s[2]->bAutoJump);
            QCOMPARE(s[3]->pJumpScene, nullptr);
            // A scene without name keeps the name of the one before.
            QCOMPARE(s[4]->strName, QStringLiteral("S3"));
            QCOMPARE(s[4]->pJumpScene, s[2]);
        }
    }

    // Files in the wrong form for their suffix do not open; the suffix is compared in lower case.
    void suffixChoice_data()
    {
        // Each row gives a file name, the container written under it, and whether the open must
        // succeed.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<gtFileType>("type");
        QTest::addColumn<bool>("opens");
        QTest::newRow("GTS upper case") << "show.GTS" << gtFileShifted << true;
        QTest::newRow("gts zipped") << "show.gts" << gtFileZipUtf16 << false;
        QTest::newRow("Vk1 hex") << "show.Vk1" << gtFileHexUtf16 << true;
        QTest::newRow("vk1 shifted") << "show.vk1" << gtFileShifted << false;
        QTest::newRow("vk2 zipped") << "show.vk2" << gtFileZipUtf16 << true;
        QTest::newRow("vk2 hex") << "show.vk2" << gtFileHexUtf16 << false;
        QTest::newRow("other suffix zipped") << "show.txt" << gtFileZipUtf16 << true;
        QTest::newRow("no suffix zipped") << "show" << gtFileZipUtf16 << true;
    }

    void suffixChoice()
    {
        QFETCH(QString, fileName);
        QFETCH(gtFileType, type);
        QFETCH(bool, opens);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        const QString path = FilePath(fileName);
        // Each file holds a single scene A in the row's container.
        QVERIFY(WriteFileBytes(path, EncodeXml(Root(R"(<GTScenes><GTScene GTName="A"/></GTScenes>)"), type)));
        QCOMPARE(OpenFile(t.show, path), opens);
        // A refused file leaves the show without scenes.
        QCOMPARE(t.show.sceneArray.size(), opens ? 1 : 0);
        // Removed afterwards, because two rows write "show.vk2" in different forms.
        QFile::remove(path);
    }

    // A file that cannot be read never becomes the current file: the show is emptied and the name
    // cleared. The reason, in plain words, is kept for the error box; nothing flashes on the splash
    // screen and nothing waits.
    void damagedFileNeverCurrent_data()
    {
        // Each row gives the file's bytes and the start of the reason the show must give.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString notShow = QStringLiteral("This is not a show file.");
        QTest::newRow("not compressed") << QByteArray("<GTFile Version=\"1.0\"/>") << notShow;
        QTest::newRow("short text file") << QByteArray("my notes for the show...\n") << notShow;
        // A declared length of 0xfffffff0 in front of a real compressed stream.
        QTest::newRow("huge declared length")
            << (QByteArray::fromHex("fffffff0") + qCompress("x").mid(4)) << "The file is damaged.";
        QTest::newRow("empty") << QByteArray() << notShow;
        // The first 50 bytes of a compressed 100000-byte text: the stream ends early.
        QTest::newRow("cut short") << qCompress(QByteArray(100000, 'a')).left(50)
                                   << "The file is cut off: it ends before the show does.";
        QTest::newRow("document cut short")
            << Utf16Zip("<GTFile Version=\"1.0\">\n<GTParams/>\n<GTScenes>") << "The file is cut off";
        QTest::newRow("not a show") << Utf16Zip("<x/>") << notShow;
        // A well-formed document with a version other than 1.0.
        QTest::newRow("bad version") << EncodeXml("<GTFile Version=\"2.0\"/>", gtFileZipUtf16)
                                     << "The file was written in another version of the show format";
        QTest::newRow("broken xml") << Utf16Zip("<GTFile Version=\"1.0\">\n<GTParams>\n</GTFile>")
                                    << "The file is damaged at line 3.";
    }

    // A good file is opened first, so the failed open has a filled show to empty.
    void damagedFileNeverCurrent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        BuildRichShow(t.show);
        const QString good = FilePath(QStringLiteral("good.vk2"));
        QVERIFY(t.show.Save(good));
        QVERIFY(OpenFile(t.show, good));
        QVERIFY(!t.show.sceneArray.isEmpty());
        QVERIFY(t.show.strOpenError.isEmpty());

        const QString bad = FilePath(QStringLiteral("bad.vk2"));
        QVERIFY(WriteFileBytes(bad, bytes));
        // The listener is cleared so the UpdateShow count covers only the failed open.
        t.listener.Clear();
        QString path;
        QVERIFY(!OpenFile(t.show, bad, &path));
        // The path passed in is cleared, so the bad file does not become the current file.
        QVERIFY(path.isEmpty());
        QVERIFY(t.show.sceneArray.isEmpty());
        QVERIFY(t.show.patchFixtArray.isEmpty());
        QVERIFY(t.show.profileArray.isEmpty());
        QVERIFY2(t.show.strOpenError.startsWith(reason), qPrintable(t.show.strOpenError));
        // Only the huge-length row may quote that size in its reason.
        QVERIFY(!t.show.strOpenError.contains(QStringLiteral("268435456")) ||
                QTest::currentDataTag() == QLatin1String("huge declared length"));
        // The fake clock shows that no sleep happened, and the prompt shows that nothing was
        // asked.
        QCOMPARE(clock.Slept(), qint64(0));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(t.listener.Calls("UpdateShow").size(), 1);

        // A good file read afterwards leaves no reason behind.
        QVERIFY(OpenFile(t.show, good));
        QVERIFY(t.show.strOpenError.isEmpty());
    }

    // Counts a show file can raise are capped before anything is built; the reason names the limit.
    void countCaps_data()
    {
        // Each row gives a section, a count of elements and the expected reason; an empty reason
        // means the file opens.
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("reason");
        QTest::newRow("groups at the limit") << "groups" << CShow::MaxGroups << QString();
        QTest::newRow("scenes past the limit")
            << "scenes" << CShow::MaxScenes + 1
            << "The show holds 65,537 scenes; this program opens shows of at "
               "most 65,536 scenes.";
        QTest::newRow("programs past the limit")
            << "programs" << CShow::MaxPrograms + 1 << "at most 65,536 programs";
        QTest::newRow("steps past the limit") << "steps" << CShow::MaxSteps + 1 << "at most 4,194,304 steps";
        QTest::newRow("fixtures past the limit")
            << "fixtures" << CShow::MaxFixtures + 1 << "at most 65,536 fixtures";
        QTest::newRow("matrices past the limit")
            << "matrices" << CShow::MaxMatrices + 1 << "at most 16,384 matrices";
        QTest::newRow("groups past the limit") << "groups" << CShow::MaxGroups + 1 << "at most 4,096 groups";
    }

    void countCaps()
    {
        QFETCH(QString, section);
        QFETCH(int, count);
        QFETCH(QString, reason);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        // Built as text: a tree of this size through the document API would take longer than the read.
        QString body;
        const QString scene = QStringLiteral("<GTScene/>");
        // Bare elements repeated as text, each holding nothing but the tag.
        if (section == QLatin1String("scenes"))
            body = QStringLiteral("<GTScenes>") + scene.repeated(count) + QStringLiteral("</GTScenes>");
        else if (section == QLatin1String("programs"))
            body = QStringLiteral("<GTPrograms>") + scene.repeated(count) + QStringLiteral("</GTPrograms>");
        else if (section == QLatin1String("steps"))
        {
            // Spread over a scene and a program: the limit is for the whole show.
            const int half = count / 2;
            // Half the steps go in a scene and the rest in a program, so the limit is reached only
            // when both are counted.
            body = QStringLiteral("<GTScenes><GTScene><GTSteps>") +
                   QStringLiteral("<GTStep/>").repeated(half) +
                   QStringLiteral("</GTSteps></GTScene></GTScenes><GTPrograms><GTScene><GTSteps>") +
                   QStringLiteral("<GTStep/>").repeated(count - half) +
                   QStringLiteral("</GTSteps></GTScene></GTPrograms>");
        }
        else if (section == QLatin1String("fixtures"))
            body = QStringLiteral("<GTPatch><GTFixtures><GTLibrary/>") +
                   QStringLiteral("<GTFixture/>").repeated(count) + QStringLiteral("</GTFixtures></GTPatch>");
        else if (section == QLatin1String("matrices"))
            body = QStringLiteral("<GTPatch>") +
                   QStringLiteral("<GTFixtures><GTLibrary><GTMatrix/></GTLibrary></GTFixtures>")
                       .repeated(count) +
                   QStringLiteral("</GTPatch>");
        else
            body = QStringLiteral("<GTGroups>") + QStringLiteral("<GTGroup/>").repeated(count) +
                   QStringLiteral("</GTGroups>");
        const QString path = FilePath(QStringLiteral("counts.gts"));
        QByteArray bytes = Root(body).toUtf8();
        // Each byte is shifted by GTKeys::ShiftOffset, which is how the ".gts" form is written.
        // The char conversion wraps past 255.
        for (char& c : bytes)
            c = char(quint8(c) + GTKeys::ShiftOffset());
        QVERIFY(WriteFileBytes(path, bytes));
        QString current;
        const bool opened = OpenFile(t.show, path, &current);
        // The file opens exactly when no reason is expected. At the limit, the groups row returns
        // here.
        QCOMPARE(opened, reason.isEmpty());
        if (opened)
            return;
        // A refused file leaves every section of the show empty and the path cleared.
        QVERIFY2(t.show.strOpenError.contains(reason), qPrintable(t.show.strOpenError));
        QVERIFY(current.isEmpty());
        QVERIFY(t.show.sceneArray.isEmpty() && t.show.programArray.isEmpty() &&
                t.show.patchFixtArray.isEmpty());
        QVERIFY(t.show.profileArray.isEmpty() && t.show.groupArray.isEmpty());
        QVERIFY(prompt.questions().isEmpty());
    }

    // Hostile values open as a trimmed show with a message, or not at all; never out of bounds.
    void hostile_data()
    {
        // Each row gives a document, whether it opens, line prefixes Describe must contain, and
        // the text of the single warning (empty for none).
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("warning");
        // The fixture in universe -1 is dropped with a warning counting one fixture, while fixture
        // 2 stays.
        QTest::newRow("negative universe") << Root(PatchXml("1@-1/0 2@0/0")) << true
                                           << QStringList{"fixture #2 'F2' u0 a0"} << "1 fixture(s)";
        QTest::newRow("most negative universe")
            << Root(PatchXml("1@-2147483648/0")) << true << QStringList{} << "1 fixture(s)";
        // Addresses -5, 512 and 2147483647 are dropped and 511 in universe 1 is kept, so three
        // fixtures are counted.
        QTest::newRow("negative address") << Root(PatchXml("1@0/-5 2@1/511 3@0/512 4@0/2147483647")) << true
                                          << QStringList{"fixture #2 'F2' u1 a511"} << "3 fixture(s)";
        QTest::newRow("huge universe")
            << Root(PatchXml("1@2147483647/0")) << false << QStringList{} << QString();
        // A level text built, as the row's name says, to declare a huge length. That step loses
        // its levels with a warning. The next step reuses the list "2|3" with its own three
        // levels.
        QTest::newRow("huge levels length")
            << Root(PatchXml("2@0/0") + QStringLiteral(R"(<GTScenes><GTScene GTName="S"><GTSteps><GTStep>
                <SData SIds="2|3" SLvl="%1"/></GTStep><GTStep><SData SLvl="{L:010203}"/></GTStep>
                </GTSteps></GTScene></GTScenes>)")
                                            .arg("&#xffff;&#xffff;&#x9c78;c"))
            << true << QStringList{"step 'S'.0 fade=0 wait=1000", "step 'S'.1 fade=0 wait=1000 #2=010203"}
            << "1 step(s)";
        // Negative matrix sizes leave the fixture as a single fixture.
        QTest::newRow("negative matrix")
            << Root(
                   R"(<GTPatch><GTFixtures><GTLibrary GTMatrixId="1">{P:R}<GTMatrix GTMatrixSizeX="-2" GTMatrixSizeY="-3"/>
                </GTLibrary><GTFixture GTId="1"/></GTFixtures></GTPatch>)")
            << true
            << QStringList{"fixture #1 '' u0 a0 pos=0,0 inv=0,0 draw=0 matrix=-1 profile=LED/Test.vkp:25 "
                           "beams=1"}
            << QString();
        // A matrix with no column count leaves its fixture as a single fixture.
        QTest::newRow("zero matrix")
            << Root(R"(<GTPatch><GTFixtures><GTLibrary GTMatrixId="1">{P:R}<GTMatrix GTMatrixSizeY="5"/>
                </GTLibrary><GTFixture GTId="1"/></GTFixtures></GTPatch>)")
            << true
            << QStringList{"fixture #1 '' u0 a0 pos=0,0 inv=0,0 draw=0 matrix=-1 profile=LED/Test.vkp:25 "
                           "beams=1"}
            << QString();
        QTest::newRow("matrix at the edge of the plane")
            << Root(
                   R"(<GTPatch><GTFixtures><GTLibrary GTMatrixId="1">{P:R}<GTMatrix GTMatrixSizeX="2147483647"
                GTMatrixSizeY="2147483647" GTMatrixPosX="2147483647"/></GTLibrary>
                <GTFixture GTId="1" GTPosX="2147483647" GTPosY="2147483647"/><GTFixture GTId="2" GTPosX="-2147483648"/>
                </GTFixtures></GTPatch>)")
            << true << QStringList{} << QString();
        QTest::newRow("huge counts and entries")
            << Root(PatchXml("2@0/0") +
                    R"(<GTScenes><GTScene GTName="S" GTLoop="2147483647" GTFade="-5"><GTSteps><GTStep>
                <SData SIds="2|2147483647|-1|-2147483648|-2147483648|-1|2147483647|2147483647" SLvl="{L:0102}"/>
                </GTStep></GTSteps></GTScene></GTScenes>)")
            << true << QStringList{"step 'S'.0 fade=0 wait=1000 #2=0102"} << QString();
        // Times above the range are brought down to the value in the expected lines, and negative
        // times to 0, for scene fades and for step fades and waits alike.
        QTest::newRow("times beyond the editors")
            << Root(PatchXml("2@0/0") +
                    R"(<GTScenes><GTScene GTName="S" GTFade="2147483647"><GTSteps>
                <GTStep GTFade="2147483647" GTWait="2147483647"><SData SIds="2|1" SLvl="{L:01}"/></GTStep>
                <GTStep GTFade="-2147483648" GTWait="-40"><SData SLvl="{L:02}"/></GTStep>
                </GTSteps></GTScene><GTScene GTName="T" GTFade="-1"/></GTScenes>)")
            << true
            << QStringList{"scene 'S' fade=86399960 ", "step 'S'.0 fade=86399960 wait=86399960 #2=01",
                           "step 'S'.1 fade=0 wait=0 #2=02", "scene 'T' fade=0 "}
            << QString();
        QTest::newRow("dmx config extremes")
            << Root(
                   R"(<GTParams GTDmxConfig="2147483647;-2147483648;2147483647;-2147483648;99999999999;1e3"/>)")
            << true << QStringList{"dmx 0;0;3;-1;0;0"} << QString();
        QTest::newRow("active universe extremes")
            << Root(R"(<GTPrograms><GTScene GTName="P"><GTActivUniverses>
                <GTActivUniverse GTUniverse="2147483647" GTActivBuffer="1"/>
                <GTActivUniverse GTUniverse="-2147483648" GTActivBuffer="1"/>
                <GTActivUniverse GTUniverse="99999999999" GTActivBuffer="1"/>
                </GTActivUniverses></GTScene></GTPrograms>)")
            << true << QStringList{} << QString();
        // Positions 2147483647 and -9 become -1, while 65535 is kept.
        QTest::newRow("live-board cells out of range")
            << Root(
                   R"(<GTScenes><GTScene GTName="A" GTPosition="2147483647"/><GTScene GTName="B" GTPosition="-9"/>
                <GTScene GTName="C" GTPosition="65535"/></GTScenes>)")
            << true
            << QStringList{"scene 'A' fade=0 loops=0 live=1 memory=0 pos=-1",
                           "scene 'B' fade=0 loops=0 live=1 memory=0 pos=-1",
                           "scene 'C' fade=0 loops=0 live=1 memory=0 pos=65535"}
            << QString();
        // A library with an empty profile leaves its fixture with no profile path and no channel
        // types.
        QTest::newRow("damaged profile in the library")
            << Root(
                   R"(<GTPatch><GTFixtures><GTLibrary><GTProfile/></GTLibrary><GTFixture GTId="1"/></GTFixtures>
                <GTFixtures/></GTPatch>)")
            << true << QStringList{"fixture #1 '' u0 a0 pos=0,0 inv=0,0 draw=0 matrix=-1 profile=: beams=1"}
            << QString();
    }

    void hostile()
    {
        QFETCH(QString, xml);
        QFETCH(bool, opens);
        QFETCH(QStringList, expected);
        QFETCH(QString, warning);
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        const QString path = FilePath(QStringLiteral("hostile.vk2"));
        QVERIFY(WriteFileBytes(path, EncodeXml(xml, gtFileZipUtf16)));
        // The probe runs when a question is asked and records the RestoreSplashScreen calls made
        // so far, so a warning row shows the splash screen was gone before the warning came.
        prompt.probe = [&t] { return t.listener.Calls("RestoreSplashScreen").join(u','); };
        QString current;
        QCOMPARE(OpenFile(t.show, path, &current), opens);
        // The path is kept exactly when the file opens.
        QCOMPARE(current.isEmpty(), !opens);
        const QStringList lines = Describe(t.show);
        for (const QString& line : expected)
        {
            // Matched by prefix, as the expected lines give only the start of a line.
            const bool found =
                std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line); });
            QVERIFY2(found, qPrintable(line + "\n---\n" + lines.join(u'\n')));
        }
        const QList<CScriptedPrompt::Asked> questions = prompt.questions();
        if (opens)
        {
            // A file that opens gives a single warning when the row names one, otherwise none.
            QCOMPARE(questions.size(), warning.isEmpty() ? 0 : 1);
            if (!warning.isEmpty())
            {
                QCOMPARE(questions[0].icon, int(CPromptService::IconWarning));
                QCOMPARE(questions[0].state, QStringLiteral("RestoreSplashScreen()"));
                QCOMPARE(questions[0].title, QStringLiteral("Warning"));
                QVERIFY2(questions[0].text.contains(warning), qPrintable(questions[0].text));
            }
        }
        // Whatever was read plays inside the buffers and saves again.
        StepOutput(t.show);
        PlayOutput(t.show, t.listener);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(t.show.Save(&buffer));
        for (const CFixture* f : t.show.patchFixtArray)
        {
            QVERIFY(f->nUniverse >= 0 && f->nUniverse < t.show.nNbUniverses);
            QVERIFY(f->nAddress >= 0 && f->nAddress < DMX_UNIVERSE_SIZE);
        }
    }

    // A step naming one fixture twice keeps one entry with the later levels, with one warning for the
    // whole file; removing the fixture afterwards leaves nothing pointing at it.
    void duplicateEntries()
    {
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        const QString path = FilePath(QStringLiteral("duplicates.vk2"));
        // Step 0 gives fixture 1 the bytes 010203, fixture 2 040506 and fixture 1 again 070809;
        // the later levels win, and fixture 1 is listed after fixture 2. Step 1 reuses the list.
        // Step 2 names one virtual channel twice. Step 3 repeats fixture 1 in the older form.
        const QString xml =
            Root(PatchXml(QStringLiteral("1@0/0 2@0/10")) + R"(<GTScenes><GTScene GTName="S"><GTSteps>
                <GTStep><SData SIds="1|3|2|3|1|3" SLvl="{L:010203040506070809}"/></GTStep>
                <GTStep><SData SLvl="{L:111213141516171819}"/></GTStep>
                <GTStep><SData SIds="-1|0|40|-1|0|40" SLvl="{L:2122}"/></GTStep>
                <GTStep><GTStepFixts><GTStepFixt GTId="1" GTDmxBuffer="001002003"/>
                    <GTStepFixt GTId="1" GTDmxBuffer="004005"/></GTStepFixts></GTStep>
            </GTSteps></GTScene></GTScenes>)");
        QVERIFY(WriteFileBytes(path, EncodeXml(xml, gtFileZipUtf16)));
        QVERIFY(OpenFile(t.show, path));
        const QStringList lines = Describe(t.show);
        for (const char* line :
             {"step 'S'.0 fade=0 wait=1000 #2=040506 #1=070809",
              "step 'S'.1 fade=0 wait=1000 #2=141516 #1=171819", "step 'S'.2 fade=0 wait=1000 u0/40=22",
              "step 'S'.3 fade=0 wait=1000 #1=0405"})
            QVERIFY2(lines.contains(QString::fromLatin1(line)), qPrintable(lines.join(u'\n')));
        // The four steps with repeats give a single question for the whole file.
        QCOMPARE(prompt.questions().size(), 1);
        QVERIFY2(
            prompt.questions()[0].text.contains(QStringLiteral("4 step(s) named a fixture more than once")),
            qPrintable(prompt.questions()[0].text));

        // Removing fixture 1 afterwards must leave no level entry pointing at it, and the steps
        // must still write their levels.
        QList<CFixture*> gone{t.show.GetFixtureFromID(1)};
        t.show.RemoveFixtures(gone, true);
        for (const CStep* step : t.show.sceneArray[0]->stepArray)
            for (const CFixtureLevels* levels : step->fixtLevelsArray)
                QVERIFY(levels->pFixture == t.show.GetFixtureFromID(2) || levels->pFixture->IsVirtual());
        StepOutput(t.show);
    }

    // A show whose button picture and preset icon name a FIFO (or a device) opens at once, with the
    // default pictures.
    void picturePathsNeverBlock()
    {
        // A FIFO is set up as "pipe.png" and watched, so the test can tell whether something tried
        // to open it.
        CFakeClock clock;
        CScriptedPrompt prompt;
        CTestShow t;
        const QString fifoPath = FilePath(QStringLiteral("pipe.png"));
        CFifoWatchdog fifo(fifoPath);
        QVERIFY(fifo.Valid());
        // The profile of "D R G B" names a dimmer preset icon. The text is checked to hold that
        // name, and it is then replaced by the FIFO's path.
        QString xml = ExpandXml(Root(PatchXml(QStringLiteral("1@0/0"), QStringLiteral("D R G B")) +
                                     R"(<GTScenes><GTScene GTName="A" GTDefaultButPic="0" GTButPic="%1"/>
                <GTScene GTName="B" GTDefaultButPic="0" GTButPic="/dev/zero"/></GTScenes>)"));
        QVERIFY(xml.contains(QStringLiteral("System/Presets/Dimmer/Dimmer.png")));
        xml.replace(QStringLiteral("System/Presets/Dimmer/Dimmer.png"), fifoPath);
        const QString path = FilePath(QStringLiteral("fifo.vk2"));
        // %1 puts the FIFO path into scene A's button picture; scene B names a device.
        QVERIFY(WriteFileBytes(path, EncodeXml(xml.arg(fifoPath), gtFileZipUtf16)));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(OpenFile(t.show, path));
        // The watchdog did not fire, the open took less than two seconds, and both scenes fell
        // back to no button picture.
        QVERIFY(!fifo.Fired());
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(t.show.sceneArray.size(), 2);
        for (const CScene* scene : t.show.sceneArray)
            QVERIFY(scene->bNoButPic);
    }

    // A patch needing more universes than the program has: the question, an empty show either way,
    // and on Yes the count for the next start, at most 32.
    void moreUniverses_data()
    {
        // Each row gives the highest universe in the file, the scripted answer (-1 for none), the
        // universe setting expected afterwards and the start of the reason.
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("reason");
        // A fixture in universe 4 needs five universes while the program is set to four. Yes
        // stores 5.
        QTest::newRow("yes")
            << 4 << int(CPromptService::Yes) << 5
            << "The show uses 5 DMX universes and the program is set to 4. The new count, 5, "
               "is stored and applies when the program starts again: restart it, then open the "
               "show.";
        QTest::newRow("no")
            << 4 << int(CPromptService::No) << 4
            << "The show uses 5 DMX universes and the program is set to 4, so the show was not "
               "opened.";
        // A count above 32 is stored as 32.
        QTest::newRow("yes, capped")
            << 1000 << int(CPromptService::Yes) << 32
            << "The show uses 1,001 DMX universes, more than the 32 this program can drive";
        // The highest int universe gives 2,147,483,648 universes, one more than INT_MAX, in the
        // reason.
        QTest::newRow("yes, largest universe")
            << INT_MAX << int(CPromptService::Yes) << 32 << "The show uses 2,147,483,648 DMX universes";
        // Universe 3 is the last of four, so the file opens without a question.
        QTest::newRow("last universe, no question") << 3 << -1 << 4 << QString();
    }

    void moreUniverses()
    {
        QFETCH(int, universe);
        QFETCH(int, answer);
        QFETCH(int, setting);
        QFETCH(QString, reason);
        CFakeClock clock;
        CScriptedPrompt prompt;
        // An answer is scripted only for the rows that expect a question.
        if (answer >= 0)
            prompt.Answer(answer);
        CTestShow t;
        // The splash screen must be gone when the question comes.
        prompt.probe = [&t] { return t.listener.Calls("RestoreSplashScreen").join(u','); };
        const QString path = FilePath(QStringLiteral("universes.vk2"));
        // Fixture 1 sits in universe 0 and fixture 2 in the row's universe, with one scene.
        QVERIFY(WriteFileBytes(path, EncodeXml(Root(PatchXml(QStringLiteral("1@0/0 2@%1/0").arg(universe)) +
                                                    R"(<GTScenes><GTScene GTName="A"/></GTScenes>)"),
                                               gtFileZipUtf16)));
        QString current;
        const bool opened = OpenFile(t.show, path, &current);
        // The show opens only when no question was asked. On either answer the show stays empty
        // and the reason is kept.
        QCOMPARE(opened, answer < 0);
        QCOMPARE(m_ini.nNbUniverses, setting);
        if (answer < 0)
        {
            QVERIFY(prompt.questions().isEmpty());
            QCOMPARE(t.show.patchFixtArray.size(), 2);
            return;
        }
        QCOMPARE(prompt.questions().size(), 1);
        const CScriptedPrompt::Asked asked = prompt.questions().value(0);
        QCOMPARE(asked.icon, int(CPromptService::IconQuestion));
        QCOMPARE(asked.title, QStringLiteral("Warning"));
        // The question is made of two translated words joined by a newline, which is why
        // initTestCase sets the language.
        QCOMPARE(asked.text, CGTTranslate::GetGTWord(336) + u'\n' + CGTTranslate::GetGTWord(337));
        QCOMPARE(asked.state, QStringLiteral("RestoreSplashScreen()"));
        QVERIFY2(t.show.strOpenError.startsWith(reason), qPrintable(t.show.strOpenError));
        QVERIFY(current.isEmpty());
        QVERIFY(t.show.patchFixtArray.isEmpty());
        QVERIFY(t.show.sceneArray.isEmpty());
        QVERIFY(t.show.profileArray.isEmpty());
    }

    // A save that cannot complete returns false and leaves the old file as it was.
    void failedSaveKeepsOldFile()
    {
        // An empty show is saved first to give a small file that must survive the failed saves
        // below.
        CTestShow t;
        const QString target = FilePath(QStringLiteral("keep.vk2"));
        QVERIFY(t.show.Save(target));
        const QByteArray small = ReadFileBytes(target);
        QVERIFY(!small.isEmpty());

        BuildRichShow(t.show);
        // Parent is a regular file.
        QVERIFY(!t.show.Save(target + QStringLiteral("/show.vk2")));

        // A file size limit below what the rich show needs; the file is small enough to sit in a
        // write buffer, so the failure shows only when the bytes reach the disk.
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit limit = saved;
        limit.rlim_cur = rlim_t(small.size());
        // SIGXFSZ is ignored, so writing past the limit fails with an error instead of ending the
        // process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool savedBig = t.show.Save(target);
        // The limit and the handler are put back before anything is checked, so a failed check
        // does not leave them set.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!savedBig);
        // The old file keeps its bytes, and no "keep.vk2.*" file, hidden or not, is left in the
        // directory.
        QCOMPARE(ReadFileBytes(target), small);
        QVERIFY(QDir(m_dir.path()).entryList({"keep.vk2.*"}, QDir::Files | QDir::Hidden).isEmpty());

        // A device that does not take the bytes.
        QBuffer readOnly;
        // A device opened read-only refuses the bytes, and Save reports it.
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        QVERIFY(!t.show.Save(&readOnly));
    }

    // The 2-D view's settings and the places of its items are taken before saving.
    void viewParamsSaved()
    {
        CTestShow t;
        BuildRichShow(t.show);
        // With a view present, its parameters are taken in place of the show's own when saving.
        t.listener.bHasView = true;
        t.listener.viewParams.sceneRect = QRect(0, 0, 1024, 768);
        t.listener.viewParams.bDrawGrid = false;
        t.listener.viewParams.clrBack = QColor(1, 2, 3);
        t.listener.viewParams.strImageBack = QStringLiteral("Pictures/other.png");
        const QString path = FilePath(QStringLiteral("view.vk2"));
        QVERIFY(t.show.Save(path));
        CTestShow copy;
        QVERIFY(OpenFile(copy.show, path));
        QCOMPARE(copy.show.sceneRect, QRect(0, 0, 1024, 768));
        QVERIFY(!copy.show.bSceneDrawGrid);
        QCOMPARE(copy.show.clrSceneBack, QColor(1, 2, 3));
        QCOMPARE(copy.show.strSceneImageBack, QStringLiteral("Pictures/other.png"));
        // Matrix members are placed at their cells.
        const CMatrix* matrix = copy.show.matrixArray.value(0);
        QVERIFY(matrix);
        QCOMPARE(matrix->matrixFixtArray.size(), 4);
        QCOMPARE(matrix->rectArray[3], QRect(QPoint(20, 20), QPoint(39, 39)));

        // A scene larger than the plan takes is cut back to its largest size as it is read.
        t.listener.viewParams.sceneRect = QRect(0, 0, 50000, 20);
        QVERIFY(t.show.Save(path));
        CTestShow large;
        QVERIFY(OpenFile(large.show, path));
        QCOMPARE(large.show.sceneRect, QRect(0, 0, 10000, 20));
    }
};

// Creates the application and runs every test slot of TestShowFile in declaration order.
QTEST_MAIN(TestShowFile)
#include "tst_showfile.moc"
