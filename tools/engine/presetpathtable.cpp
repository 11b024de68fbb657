// Old preset picture paths and the current pictures that stand for them.
#include "tools/engine/profilelibrary.h"

#include <vector>

namespace
{
// One file name, or every name from first to last: the same stem and extension around a number of
// the same width ("Macro01.png" to "Macro30.png").
struct OldName
{
    // A single name, or the first name of a range.
    const char* first;
    // Null for a single name; when set, the range runs to this name inclusive.
    const char* last = nullptr;
};

// Every old name of a group, in its one old folder, maps to the same current picture.
struct OldPictures
{
    // Current paths use forward slashes, while the old keys are built with backslashes.
    const char* current;
    // Lookups are exact and case-sensitive, which is why spellings such as "ATOMIC.png" and
    // "Atomic.png" are listed separately.
    const char* folder; // with its trailing backslash
    std::vector<OldName> names;
};

// Folder prefixes put in front of each old name to form a key: kGobos with "Wall.png" gives
// System\Gobos\Wall.png.
const char* const kGobos = "System\\Gobos\\";
const char* const kClassic = "System\\Gobos\\Classic\\";
const char* const kUndef = "System\\Presets\\Undef\\";
const char* const kRotation = "System\\Presets\\Rotation\\";
const char* const kRoller = "System\\Presets\\Roller\\";

// The numbered names of a range; a malformed range (no number, differing stems or widths) adds
// nothing rather than guessing.
void ExpandRange(const QString& first, const QString& last, const QString& folder, const QString& current,
                 QMap<QString, QString>& map)
{
    // With no dot, dot and start are -1, the loop does not run, width is 0, and the range is
    // rejected.
    const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    qsizetype start = dot;
    // Walks back over the digits just before the dot. For "Macro01.png", dot is 7, start ends at
    // 5, width is 2, stem is "Macro" and ext is ".png".
    while (start > 0 && first.at(start - 1).isDigit())
        --start;
    const qsizetype width = dot - start;
    const QString stem = first.left(start);
    const QString ext = first.mid(dot);
    // last must share the stem and extension exactly, case included, and have a number of the same
    // width. For "Gobo21.png" to "Gobo30.png" the width is 2 on both sides.
    if (width <= 0 || !last.startsWith(stem) || !last.endsWith(ext) ||
        last.size() - stem.size() - ext.size() != width)
        return;
    // Both bounds are read as plain integers; when from exceeds to, the loop adds nothing.
    const int from = first.mid(start, width).toInt();
    const int to = last.mid(start, width).toInt();
    // Each number is zero-padded to the width. "Classic0191.png" to "Classic0193.png" gives
    // Classic0191.png, Classic0192.png and Classic0193.png, and "Macro01.png" to "Macro15.png"
    // gives 15 names, from Macro01 upward.
    for (int n = from; n <= to; ++n)
        map.insert(folder + stem + QStringLiteral("%1").arg(n, int(width), 10, QLatin1Char('0')) + ext,
                   current);
}

// Turns the grouped table into one map from full old path (folder plus name) to current picture.
QMap<QString, QString> BuildTable()
{
    // Each group is its current picture, then the old folder, then its names and ranges.
    const OldPictures groups[] = {
        {"System/Gobos/Classic/Classic0001.png",
         kGobos,
         {{"1.png"},
          {"21Deg.png"},
          {"21deg.png"},
          {"3.png"},
          {"311.png"},
          {"3BEAM.png"},
          {"3beam.png"},
          {"3BEAMCOL.png"},
          {"3DHole.png"},
          {"3FACET.png"},
          {"4BEAM.png"},
          {"4Color2.png"},
          {"594.png"},
          {"A-DJ_002.png"},
          {"A-DJ_009.png"},
          {"Abstract3.png"},
          {"Abstract5.png"},
          {"Abstract6.png"},
          {"Abstracto.png"},
          {"adj transparent.png"},
          {"ATOMIC.png"},
          {"Atomic.png"},
          {"Ballons.png"},
          {"BambooGrid.png"},
          {"BeamSplitter.png"},
          {"beamsplitter.png"},
          {"bigstar2.png"},
          {"BKNCIR.png"},
          {"BknCir.png"},
          {"Blue108.png"},
          {"BreakGlass2.png"},
          {"BreakupBambus.png"},
          {"BreakupIce.png"},
          {"BreakUpMediumDots.png"},
          {"BreakUpRectangles.png"},
          {"BreakUpRectangles1.png"},
          {"BreakUpSplotches.png"},
          {"BURST.png"},
          {"Burst.png"},
          {"Burst1.png"},
          {"Burst2.png"},
          {"Cabaret.png"},
          {"CHBlue1.png"},
          {"ChiliWilli.png"},
          {"CirTunnel.png"},
          {"Close.png"},
          {"Clouds.png"},
          {"CONE.png"},
          {"Cone.png"},
          {"Cone2.png"},
          {"Cone3.png"},
          {"Cones.png"},
          {"CONES2.png", "CONES5.png"},
          {"Cones3.png"},
          {"CongoStar.png"},
          {"CROSS.png"},
          {"CROSSMAGENTA.png"},
          {"Cyan401.png"},
          {"DANCER.png"},
          {"Dancer.png"},
          {"DBLDOTS.png"},
          {"dot2circle.png"},
          {"Dotcircle.png"},
          {"dotcircle1.png", "dotcircle3.png"},
          {"DOTCIRCLE6.png"},
          {"DotCircle6.png"},
          {"DOTCIRCLE6BLUE.png"},
          {"DotCircle6Blue.png"},
          {"DOTCIRCLE6RED.png"},
          {"DotCone.png"},
          {"DropGlass.png"},
          {"Ela15.png"},
          {"Ela2.png"},
          {"Ela32.png"},
          {"elipse.png"},
          {"Eurotech2.png"},
          {"Eurotech22.png"},
          {"FAN.png"},
          {"Fan2.png"},
          {"Fan4.png"},
          {"FAN7.png"},
          {"ff_04.png"},
          {"ff_05.png"},
          {"Flames.png"},
          {"FRECKLE.png"},
          {"Fries.png"},
          {"Frite.png"},
          {"Frost.png"},
          {"Glass1.png"},
          {"Glass3.png"},
          {"Glass4.png"},
          {"Glass8.png"},
          {"Globo.png"},
          {"globul_glass.png"},
          {"GlobularBreakup.png"},
          {"Gobo21.png", "Gobo30.png"},
          {"Gridball.png"},
          {"HBAR.png"},
          {"HBar.png"},
          {"HeightHorizontal.png"},
          {"HeightVerticale.png"},
          {"HIGHWAYS.png"},
          {"Holes.png"},
          {"Holes2.png", "Holes4.png"},
          {"Holes6.png"},
          {"HP.png"},
          {"JaggedCross.png"},
          {"LimboDoughnut.png"},
          {"LineOfBeams.png"},
          {"LINEOFBEAMS2.png"},
          {"LineOfBeams2.png"},
          {"lines.png"},
          {"lines5.png"},
          {"LLoop.png"},
          {"Loop.png"},
          {"Magenta501.png"},
          {"Mic.png"},
          {"MKB741.png"},
          {"Mkb741.png"},
          {"Moon.png"},
          {"moon2.png"},
          {"Mountain.png"},
          {"Movement1.png", "Movement5.png"},
          {"MultiBeam.png"},
          {"Ninestar.png"},
          {"Nordic.png"},
          {"Note.png"},
          {"obo03 - d7f0001.png"},
          {"Ofd009.png"},
          {"OPEN2.png"},
          {"OPEN3.png"},
          {"OPEN5.png"},
          {"Open5.png"},
          {"OPEN7.png"},
          {"ovals.png"},
          {"PaintMix.png"},
          {"Phone.png"},
          {"Pipes.png"},
          {"Pling.png"},
          {"PsychoCirclesW.png"},
          {"R0000014.png"},
          {"R0000034.png"},
          {"R15010171.png"},
          {"R15010176.png"},
          {"R15010513.png"},
          {"R15010514.png"},
          {"R15010605.png"},
          {"R15010606.png"},
          {"R15010705.png"},
          {"R15020117.png"},
          {"R15020143.png"},
          {"R15020146.png"},
          {"R15020150.png", "R15020152.png"},
          {"R15020181.png"},
          {"R15040010.png"},
          {"R15040012.png", "R15040014.png"},
          {"R15040018.png"},
          {"R15040019.png"},
          {"R15040021.png"},
          {"RADIALDASHES.png"},
          {"RadialDashes.png"},
          {"RadialDashes2.png"},
          {"RadialDashes3.png"},
          {"Rects.png"},
          {"Ribgls.png"},
          {"Rosas.png"},
          {"rosas1.png"},
          {"RosasCP.png"},
          {"Rose.png"},
          {"s_cyan_401.png"},
          {"SGMSun.png"},
          {"SHAKE.png"},
          {"SHAKEOFF.png"},
          {"SLICE.png"},
          {"Slice.png"},
          {"SmConeoid.png"},
          {"Splat.png"},
          {"SPOKES.png"},
          {"Spokes.png"},
          {"Spokes3.png"},
          {"sstar9.png"},
          {"star5.png"},
          {"sunpink.png"},
          {"Thinbars.png"},
          {"Tie.png"},
          {"Tunnel1.png"},
          {"Tunnel10.png"},
          {"TURBINE9.png"},
          {"Waves.png"},
          {"Waves2.png"},
          {"Web.png"},
          {"Wedge.png"},
          {"Wedge2.png"},
          {"Weel.png"},
          {"Whirl.png"},
          {"Whirl1.png"},
          {"Window.png"},
          {"Wolly2.png"},
          {"Worms2.png", "Worms4.png"},
          {"WossitC104.png"}}},
        {"System/Gobos/Classic/Classic0001.png", kClassic, {{"Classic0191.png", "Classic0193.png"}}},
        {"System/Presets/Undef.png", kGobos, {{"Macro01.png", "Macro15.png"}}},
        {"System/Presets/Undef.png",
         kUndef,
         {{"Macro01.png", "Macro30.png"},
          {"MediaPause.png"},
          {"MediaPlay.png"},
          {"MediaStop.png"},
          {"R000Deg.png"},
          {"R090Deg.png"},
          {"R180Deg.png"},
          {"R360Deg.png"},
          {"R540Deg.png"},
          {"SceneCenter.png"},
          {"SceneCircle.png"},
          {"SceneEight.png"},
          {"SceneMusicBPM.png"},
          {"SceneMusicPulse.png"},
          {"ScenePanMove.png"},
          {"ScenePStar16.png"},
          {"ScenePStar8.png"},
          {"SceneSquare.png"},
          {"SceneStar8.png"},
          {"SceneStep.png"},
          {"SceneTiltMove.png"},
          {"SceneTriangle.png"},
          {"ScMCount0.png", "ScMCount9.png"},
          {"ScMLineAR.png"},
          {"ScMMatrix1.png"},
          {"Size1.png", "Size9.png"},
          {"Undef.png"}}},
        {"System/Presets/Movement.png",
         kUndef,
         {{"Movement.png"}, {"Movement01.png", "Movement25.png"}, {"ScMMatrix2.png"}}},
        {"System/Gobos/Classic/Classic0056.png",
         kGobos,
         {{"STAR2.png"},
          {"Star2.png", "Star4.png"},
          {"Star3CP.png"},
          {"Star6.png"},
          {"STAR7.png"},
          {"STAR9.png"},
          {"StarCP.png"},
          {"Stardust.png"},
          {"STARPINK.png"},
          {"Stars.png"},
          {"Stars3.png"},
          {"Starscare.png"}}},
        {"System/Gobos/Classic/Classic0121.png",
         kGobos,
         {{"Sun.png"},
          {"Sun2.png"},
          {"Sun5.png", "Sun9.png"},
          {"SUN9.png"},
          {"SunBurst2.png"},
          {"Sunburst_507.png"},
          {"SUNSWRL.png"},
          {"SunSwrl.png"}}},
        {"System/Gobos/Classic/Classic0051.png",
         kGobos,
         {{"TRIANG6.png"},
          {"TRIANGLE.png"},
          {"Triangle.png"},
          {"TRIANGLE4.png"},
          {"TRIANGLE5.png"},
          {"TriangleCones.png"},
          {"Triangles-small.png"},
          {"Triangles2.png"},
          {"TRIANGLS.png"}}},
        {"System/Gobos/Classic/Classic0062.png",
         kGobos,
         {{"Turbine.png"}, {"Turbine2.png", "Turbine4.png"}, {"Turbine9.png"}}},
        {"System/Gobos/Classic/Classic0074.png",
         kGobos,
         {{"Petals.png"}, {"Petals2.png"}, {"PETALS3.png"}, {"PETALS4.png"}, {"PETALS6.png"}}},
        {"System/Presets/Sound.png",
         kUndef,
         {{"MusicHP.png"}, {"MusicMic.png"}, {"MusicMix.png"}, {"MusicNote.png"}}},
        {"System/Gobos/Classic/Classic0048.png", kGobos, {{"SQUARE.png"}, {"Square.png"}, {"Squares.png"}}},
        {"System/Gobos/Gobo0001.png", kGobos, {{"GOBO01.png"}, {"Gobo01S.png"}}},
        {"System/Gobos/Gobo0002.png", kGobos, {{"GOBO02.png"}, {"Gobo02S.png"}}},
        {"System/Gobos/Gobo0003.png", kGobos, {{"GOBO03.png"}, {"Gobo03S.png"}}},
        {"System/Gobos/Gobo0004.png", kGobos, {{"GOBO04.png"}, {"Gobo04S.png"}}},
        {"System/Gobos/Gobo0005.png", kGobos, {{"GOBO05.png"}, {"Gobo05S.png"}}},
        {"System/Gobos/Gobo0006.png", kGobos, {{"GOBO06.png"}, {"Gobo06S.png"}}},
        {"System/Gobos/Gobo0007.png", kGobos, {{"GOBO07.png"}, {"Gobo07S.png"}}},
        {"System/Presets/Colors/Color1.png", kUndef, {{"Color01.png"}, {"ScMColormix1.png"}}},
        {"System/Gobos/Classic/Classic0034.png", kGobos, {{"Random Holes.png"}}},
        {"System/Gobos/Classic/Classic0066.png", kGobos, {{"turbine6.png"}}},
        {"System/Gobos/Classic/Classic0157.png", kGobos, {{"WORMS.png"}}},
        {"System/Gobos/Classic/Classic0190.png", kGobos, {{"Wall.png"}}},
        {"System/Gobos/Gobo0008.png", kGobos, {{"GOBO08.png"}}},
        {"System/Gobos/Gobo0009.png", kGobos, {{"GOBO09.png"}}},
        {"System/Gobos/Gobo0010.png", kGobos, {{"GOBO10.png"}}},
        {"System/Presets/Colors/Color2.png", kUndef, {{"ScMColormix2.png"}}},
        {"System/Presets/Colors/Color3.png", kUndef, {{"ScMColormix3.png"}}},
        {"System/Presets/Colors/Color4.png", kUndef, {{"Color04.png"}}},
        {"System/Presets/Colors/Color5.png", kUndef, {{"Color05.png"}}},
        {"System/Presets/Colors/Color6.png", kUndef, {{"Color06.png"}}},
        {"System/Presets/Colors/Color7.png", kUndef, {{"Color07.png"}}},
        {"System/Presets/Lamp/Reset.png", kUndef, {{"Reset.png"}}},
        {"System/Presets/Off.png", kUndef, {{"Off.png"}}},
        {"System/Presets/On.png", kUndef, {{"On.png"}}},
        {"System/Presets/Rotation/Roller.png", kRotation, {{"RotIndex.png"}}},
        {"System/Presets/Rotation/RollerLeft.png", kRoller, {{"RollerLeft.png"}}},
        {"System/Presets/Rotation/RollerRight.png", kRoller, {{"RollerRight.png"}}},
    };

    // Keys are ordered by QString comparison.
    QMap<QString, QString> map;
    for (const OldPictures& group : groups)
    {
        // The literals are plain ASCII and convert from Latin-1 as is.
        const QString current = QString::fromLatin1(group.current);
        const QString folder = QString::fromLatin1(group.folder);
        for (const OldName& name : group.names)
        {
            // A set last means a range to expand; otherwise the single name goes in with the
            // folder in front.
            if (name.last)
                ExpandRange(QString::fromLatin1(name.first), QString::fromLatin1(name.last), folder, current,
                            map);
            else
                map.insert(folder + QString::fromLatin1(name.first), current);
        }
    }
    return map;
}
} // namespace

// C++ runs the static's initialiser once, even when several threads call at the same time.
const QMap<QString, QString>& CProfileLibrary::OldPresetPaths()
{
    // Filled on the first call and kept for the life of the process.
    static const QMap<QString, QString> map = BuildTable();
    return map;
}

// Looks up the whole path exactly. A miss leaves path as it was, so a path that is already current
// passes through unchanged. For example System\Gobos\GOBO01.png becomes System/Gobos/Gobo0001.png,
// while the same name written with forward slashes finds no entry.
void CProfileLibrary::ReplaceMissingPreset(QString& path)
{
    const QMap<QString, QString>& map = OldPresetPaths();
    const auto found = map.constFind(path);
    if (found != map.constEnd())
        path = found.value();
}
