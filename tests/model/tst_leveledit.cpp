/*
 * Exercises the show model's level edits. Colour, dimmer, pan/tilt, preset, per-channel and raw
 * DMX changes from the panels land in workDmxArray and in each selected step's fixture levels,
 * unless playback or the effect editor holds them back. Each test builds a CTestShow and patches
 * fixtures from MakeTestProfile channel codes. Many tests also add a scene or program whose single
 * step is selected through EditedScene, then call the show's Update, Set and Reset methods.
 * Results are read back through Work, StepLevels and Summary, and the listener's recorded calls
 * show which view refreshes and SetModified notifications each edit raised.
 */
#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QtTest>

namespace
{
// Reads count bytes of one universe's work buffer, starting at address, as ints so QCOMPARE can
// match them against QList<int> literals.
QList<int> Work(const CShow& show, int address, int count, int universe = 0)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << show.workDmxArray[universe][address + i];
    return levels;
}

// Returns the step's levels for one fixture, or an empty list when the step holds no entry for it,
// so a missing entry compares as {} instead of being dereferenced.
QList<int> StepLevels(const CStep* step, const CFixture* fixture)
{
    QList<int> levels;
    if (const CFixtureLevels* entry = step->GetFixtureLevels(fixture))
    {
        for (int i = 0; i < entry->nNbChannels; ++i)
            levels << entry->GetLevel(i);
    }
    return levels;
}

QString Summary(const CShow& show)
{
    QStringList flags;
    // The pairs are listed in a fixed order, so the expected strings in selectionSummary_data must
    // name the flags in that order, e.g. "color cmy" and never "cmy color".
    const QList<std::pair<bool, const char*>> all{
        {show.bSelColor, "color"},    {show.bSelCMY, "cmy"},
        {show.bSelWhite, "white"},    {show.bSelPanTilt, "pt"},
        {show.bSelPanTilt16, "pt16"}, {show.bSelSameProfile, "same"},
        {show.bSelDimmer, "dim"},     {show.bSelMasterDimmer, "master"}};
    for (const auto& [on, name] : all)
    {
        if (on)
            flags << name;
    }
    return flags.join(' ');
}

// A scene (or program) with one step holding the fixtures' levels, that step selected.
CScene* EditedScene(CTestShow& t, bool program, const QList<CFixture*>& fixtures)
{
    CScene* scene = program ? t.show.AddProgram(0, "P") : t.show.AddScene(0, "S");
    CStep* step = new CStep(scene, false);
    // Each listed fixture gets its own CFixtureLevels. An empty list leaves a step with no
    // entries, which later edits fill in, as defaultLevels shows.
    for (CFixture* fixture : fixtures)
        step->fixtLevelsArray.append(new CFixtureLevels(fixture, scene, false));
    scene->stepArray.append(step);
    scene->UpdateLen();
    // Selecting step 0 is what lets the edits reach this step; rawChannelEdits shows that an
    // unselected step is left alone.
    scene->AddSelectedStep(0);
    return scene;
}
} // namespace

// Level edits from the panels into the work buffers and the selected steps, the guards that
// refuse them, activation of program channels, default levels and the selection summary.
class TestLevelEdit : public QObject
{
    Q_OBJECT

private slots:
    void selectionSummary_data()
    {
        // Codes are channel letters separated by spaces. An "@n" suffix makes the profile with 2
        // instead of 0, and a "|..." suffix gives the profile a second mode that is made current.
        QTest::addColumn<QStringList>("profiles"); // one per selected fixture; a repeated code is one profile
        QTest::addColumn<QString>("summary");
        const QString master = "R@0 G@0 B@0 R@1 G@1 B@1 D D@0 D@1"; // two beams, a master dimmer
        // RGB and CMY share only colour. Two different CMY profiles add cmy, and white is reported
        // whichever of the two fixtures has it.
        QTest::newRow("RGB and CMY") << QStringList({"R G B", "C M Y"}) << "color";
        QTest::newRow("CMY and CMY") << QStringList({"C M Y", "C M Y X"}) << "color cmy";
        QTest::newRow("RGBW and RGB") << QStringList({"R G B W", "R G B"}) << "color white";
        QTest::newRow("RGB and RGBW") << QStringList({"R G B", "R G B W"}) << "color white";
        // A fixture lacking a kind of channel clears that kind's flag for the whole selection, as
        // the pan/tilt row below also shows.
        QTest::newRow("colour and none") << QStringList({"R G B", "X"}) << "";
        QTest::newRow("8 and 16 bits") << QStringList({"P T", "P~ T~"}) << "pt pt16";
        QTest::newRow("pan/tilt and none") << QStringList({"P T", "R G B"}) << "";
        // "same" needs one profile in one mode, so the second mode in the "two modes" row drops
        // it. "master" appears only when the master-dimmer profiles differ.
        QTest::newRow("one profile") << QStringList({"X D", "X D"}) << "same dim";
        QTest::newRow("one profile, master dimmers") << QStringList({master, master}) << "color same dim";
        QTest::newRow("two profiles, master dimmers")
            << QStringList({master, master + " X"}) << "color dim master";
        QTest::newRow("one profile, two modes") << QStringList({"X D", "X D|mode 1"}) << "dim";
        QTest::newRow("no other channels") << QStringList({"R G B", "R G B"}) << "color";
    }
    void selectionSummary()
    {
        QFETCH(QStringList, profiles);
        QFETCH(QString, summary);
        CTestShow t;
        QMap<QString, CFixtureProfile*> made;
        int address = 0;
        for (const QString& code : profiles)
        {
            // This is a reference into the map, so the first use of a code makes the profile and
            // later repeats of that code patch the same one.
            CFixtureProfile*& profile = made[code];
            if (!profile)
            {
                const QStringList parts = code.split('|');
                profile = t.Own(MakeTestProfile(parts[0], parts[0].contains('@') ? 2 : 0));
                profile->strPath = parts[0];
                if (parts.size() > 1)
                {
                    // The second mode is a copy of the first, so the channels match and only
                    // nCurMode differs; InitChannels runs after the switch.
                    profile->modeArray.append(new CGTMode(*profile->modeArray[0]));
                    profile->nCurMode = 1;
                    profile->InitChannels();
                }
            }
            t.show.selFixtArray << t.Patch(profile, address);
            // Fixtures sit 20 addresses apart, more than any profile here has channels, so no two
            // fixtures share an address.
            address += 20;
        }
        t.show.UpdateSelection();
        QCOMPARE(Summary(t.show), summary);
        // The first selected fixture becomes the reference fixture and profile, and the whole
        // update raises exactly one UpdateSelection notification.
        QCOMPARE(t.show.pSelFixture, t.show.selFixtArray.first());
        QCOMPARE(t.show.pSelProfile, t.show.selFixtArray.first()->pProfile);
        QCOMPARE(t.listener.calls, QStringList{"UpdateSelection()"});
        QVERIFY(!t.show.bLevelsBusy);

        // An empty selection clears every flag and the reference fixture.
        t.show.selFixtArray.clear();
        t.show.UpdateSelection();
        QCOMPARE(Summary(t.show), QString());
        QCOMPARE(t.show.pSelFixture, nullptr);
    }

    // Only par is in the step while par, head and cmy are all selected, so each edit shows whether
    // levels reach fixtures the step did not hold yet.
    void editsReachWorkAndSelectedSteps()
    {
        CTestShow t;
        CFixture* par = t.Patch(t.Own(MakeTestProfile("R G B D=100-200 X")), 0);
        CFixture* head = t.Patch(t.Own(MakeTestProfile("P~ T~")), 10);
        CFixture* cmy = t.Patch(t.Own(MakeTestProfile("C M Y")), 20);
        CScene* scene = EditedScene(t, false, {par});
        CStep* step = scene->stepArray[0];
        t.show.selFixtArray = {par, head, cmy};

        // The CMY channels take the complement of the colour: 255 - 10 = 245, 255 - 20 = 235 and
        // 255 - 30 = 225.
        t.show.UpdateColorPresetLevels(10, 20, 30, 40);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({10, 20, 30}));
        QCOMPARE(Work(t.show, 20, 3), QList<int>({245, 235, 225}));
        QCOMPARE(StepLevels(step, par).mid(0, 3), QList<int>({10, 20, 30}));
        QCOMPARE(StepLevels(step, cmy), QList<int>({245, 235, 225})); // added with the work levels
        QCOMPARE(t.listener.calls, QStringList({"UpdateViewLevels()", "SetModified()"}));

        t.show.UpdateCommonDimmerLevels(128, false); // into the preset's 100..200
        // Channel 3 is the D channel, the fourth code of par's profile.
        QCOMPARE(int(t.show.workDmxArray[0][3]), 150);
        QCOMPARE(StepLevels(step, par)[3], 150);

        // The arguments come as pan, tilt, then the two fine bytes, while P~ T~ lays out pan, pan
        // fine, tilt, tilt fine. That gives 1, 3, 2, 4 at addresses 10 to 13, and the head gains a
        // step entry.
        t.show.UpdatePanTiltPresetLevels(1, 2, 3, 4);
        QCOMPARE(Work(t.show, 10, 4), QList<int>({1, 3, 2, 4}));
        QCOMPARE(StepLevels(step, head), QList<int>({1, 3, 2, 4}));

        // Channel 4 is par's X channel, which the preset edit sets on its own.
        CGTChannel* gobo = par->pProfile->GetChannel(4);
        t.show.UpdatePresetLevels(gobo, 77);
        QCOMPARE(int(t.show.workDmxArray[0][4]), 77);
        QCOMPARE(StepLevels(step, par)[4], 77);

        t.show.UpdateFixtChannelLevel(par, par->pProfile->GetChannel(1), 99);
        QCOMPARE(int(t.show.workDmxArray[0][1]), 99);
        QCOMPARE(StepLevels(step, par)[1], 99);

        t.show.UpdatePanTiltEffectLevels(9, 9, 9, 9); // the work levels only
        QCOMPARE(Work(t.show, 10, 4), QList<int>({9, 9, 9, 9}));
        QCOMPARE(StepLevels(step, head), QList<int>({1, 3, 2, 4}));
        // None of these edits leaves the show's busy flag set.
        QVERIFY(!t.show.bLevelsBusy);
    }

    void rawChannelEdits()
    {
        CTestShow t;
        // The step exists but is not selected yet, so the first raw edit has no step to record
        // into.
        CScene* scene = t.show.AddScene(0, "S");
        scene->AddStep(0, nullptr);
        // Without a selected step, no raw-channel fixture is made; the universe still plays.
        t.show.UpdateChannelLevel(2, 7, 99);
        QCOMPARE(t.show.workDmxArray[2][7], uchar(99));
        QVERIFY(t.show.usedUniverseArray[2]);
        QVERIFY(t.show.virtualFixtArray.isEmpty());
        // Nothing is reported either, not even SetModified.
        QVERIFY(t.listener.calls.isEmpty());
        scene->AddSelectedStep(0);
        t.show.UpdateChannelLevel(2, 7, 98);
        // Once a step is selected, a one-channel virtual fixture is created for universe 2,
        // address 7, and the step records its level.
        CFixture* raw = t.show.virtualFixtTable[2][7];
        QVERIFY(raw);
        QCOMPARE(StepLevels(scene->stepArray[0], raw), QList<int>{98});
        QCOMPARE(t.listener.calls, QStringList{"SetModified()"});
        // Outside the buffers nothing happens.
        t.show.UpdateChannelLevel(4, 0, 1);
        t.show.UpdateChannelLevel(0, 512, 1);
        QCOMPARE(t.show.virtualFixtArray.size(), 1);
    }

    // Effect mode is on, with the effect owning colour, dimmer and pan/tilt. Every edit below that
    // touches R, G, B, D or P is dropped, whether it comes through a preset, the common dimmer or
    // a direct channel edit.
    void effectEditorOwnsItsChannels()
    {
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R G B D X P T")), 0);
        CScene* scene = EditedScene(t, false, {f});
        t.show.selFixtArray = {f};
        t.show.bEffectMode = true;
        t.show.bEffectColor = t.show.bEffectDimmer = t.show.bEffectPanTilt = true;
        CFixtureProfile* p = f->pProfile;
        t.show.UpdateColorPresetLevels(50, 50, 50, 0);
        t.show.UpdateCommonDimmerLevels(50, false);
        t.show.UpdatePanTiltPresetLevels(50, 50, 0, 0);
        t.show.UpdatePresetLevels(p->GetChannel(3), 50);
        for (int i : {0, 3, 5})
            t.show.UpdateFixtChannelLevel(f, p->GetChannel(i), 50);
        QCOMPARE(Work(t.show, 0, 7), QList<int>({0, 0, 0, 0, 0, 0, 0}));
        // Other kinds reach the work levels, never the steps.
        t.show.UpdatePresetLevels(p->GetChannel(4), 60);
        t.show.UpdateFixtChannelLevel(f, p->GetChannel(4), 61);
        QCOMPARE(int(t.show.workDmxArray[0][4]), 61);
        QCOMPARE(StepLevels(scene->stepArray[0], f), QList<int>({0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(t.listener.Calls("SetModified").size(), 1); // the preset edit marks the show
    }

    // The step holds 5, 6, 7 and playback starts from it; every edit path is then tried while
    // bLevelsBusy is set.
    void noEditWhilePlaying()
    {
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile("R G B")), 0);
        CScene* scene = EditedScene(t, false, {f});
        scene->stepArray[0]->fixtLevelsArray[0]->levelArray = QByteArray("\x05\x06\x07", 3);
        t.show.selFixtArray = {f};
        QVERIFY(t.show.StartPlaying(false, false));
        t.show.OnTimer(25);
        // Refreshing the panels while playing must not let edits through afterwards.
        t.show.UpdateSelection();
        t.show.UpdateDmxLevels(true);
        QVERIFY(t.show.bLevelsBusy);
        t.show.UpdateColorPresetLevels(200, 200, 200, 0);
        t.show.UpdateChannelLevel(0, 0, 200);
        t.show.UpdateFixtChannelLevel(f, f->pProfile->GetChannel(0), 200);
        t.show.UpdatePresetLevels(f->pProfile->GetChannel(0), 200);
        t.show.UpdateCommonDimmerLevels(200, false);
        t.show.SetDefaultDmxLevels(true, true, false);
        QCOMPARE(StepLevels(scene->stepArray[0], f), QList<int>({5, 6, 7}));
        // The step is untouched, and the next timer tick writes the playback levels 5, 6, 7 back
        // into the work buffer.
        t.show.OnTimer(25);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({5, 6, 7}));
        QCOMPARE(t.listener.Calls("SetModified").size(), 1); // default levels only
        // No edit asks the view to redraw levels.
        QVERIFY(t.listener.Calls("UpdateDmxLevels").isEmpty());
    }

    // Both fixtures share a 7-channel profile: R, G, B at 0 to 2, pan coarse and fine at 3 and 4,
    // tilt coarse and fine at 5 and 6. The same channels of b sit 10 higher.
    void activationModes()
    {
        CTestShow t;
        CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B P~ T~"));
        CFixture* a = t.Patch(rgb, 0);
        CFixture* b = t.Patch(rgb, 10);
        CScene* program = EditedScene(t, true, {a, b});
        t.listener.bProgramsMode = true;
        program->SetActivChannel(0, 0, true); // a's red only
        t.show.selFixtArray = {a, b};
        t.show.UpdateSelection();
        // Each slot here reads 0 when every selected fixture has those channels active, 1 when
        // none has, and 2 when they differ. Slot 0 is red, slot 1 green and slot 3 white, and slot
        // 4 turns 0 once pan is on for both fixtures.
        QCOMPARE(t.show.selActivModes[0], 2); // mixed
        QCOMPARE(t.show.selActivModes[1], 1);
        QCOMPARE(t.show.selActivModes[3], 1); // no white: nobody takes part
        QCOMPARE(t.show.selActivModes[4], 1);

        // Green goes on for both fixtures, and pan goes on for both together with its fine byte:
        // a's pan fine is at 4 and b's at 14.
        t.show.SetSelectedColorActivMode(1, true);
        t.show.SetSelectedPanTiltActivMode(0, true);
        t.show.UpdateActivMode();
        QCOMPARE(t.show.selActivModes[1], 0);
        QCOMPARE(t.show.selActivModes[4], 0);
        QVERIFY(program->IsActivChannel(0, 14) && program->IsActivChannel(0, 4)); // with the fine bytes

        for (int i = 0; i < 20; ++i)
            t.show.workDmxArray[0][i] = 9;
        // Switching tilt off deactivates a's 5 and 6 and zeroes their work bytes. a's pan at 3
        // stays active and keeps its 9.
        t.show.SetSelectedPanTiltActivMode(1, false);
        QVERIFY(!program->IsActivChannel(0, 5) && !program->IsActivChannel(0, 6));
        QCOMPARE(Work(t.show, 5, 2), QList<int>({0, 0}));
        QCOMPARE(int(t.show.workDmxArray[0][3]), 9);
        t.show.ResetSelectedChannelsActivMode(3); // pan coarse takes its fine byte along
        QVERIFY(!program->IsActivChannel(0, 13) && !program->IsActivChannel(0, 14));
        QCOMPARE(Work(t.show, 13, 2), QList<int>({0, 0}));
        // This clears a single address: a's red, activated at the start.
        t.show.ResetChannelActivMode(0, 0);
        QVERIFY(!program->IsActivChannel(0, 0));

        t.show.bEffectMode = true; // an effect editor keeps the program as it is
        t.show.SetSelectedColorActivMode(2, true);
        QVERIFY(!program->IsActivChannel(0, 2));
        t.show.bEffectMode = false;
        // Without a current scene there is no program to mark, so blue stays off.
        t.show.pCurScene = nullptr;
        t.show.SetSelectedColorActivMode(2, true);
        QVERIFY(!program->IsActivChannel(0, 2));
    }

    // The RGBW profile has R, G, B, W at 0 to 3, pan/tilt bytes at 4 to 7 and X at 8. The master
    // profile patched at 30 puts D at 36 and X at 37.
    void defaultLevels()
    {
        CTestShow t;
        CFixtureProfile* rgbw = t.Own(MakeTestProfile("R G B W P~ T~ X"));
        rgbw->GetChannel(8)->AddDimmerPreset(10, 60, true); // the gobo's default preset: 60
        CFixtureProfile* cmy = t.Own(MakeTestProfile("C M Y"));
        CFixtureProfile* master = t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1 D=0-200 X", 2));
        CGTPreset* plain = new CGTPreset;
        plain->bDefaultPreset = true;
        plain->ucDmxDefault = 33;
        master->GetChannel(6)->presetArray.append(plain); // a plain default after the Dimmer preset
        CFixture* a = t.Patch(rgbw, 0);
        CFixture* b = t.Patch(cmy, 20);
        CFixture* c = t.Patch(master, 30);

        t.show.SetDefaultDmxLevels(true, true, false); // nothing selected: nothing at all
        QVERIFY(t.listener.calls.isEmpty());
        t.show.selFixtArray = {a, b, c};
        // With only the second flag set, the colours go to 0 and white to 255, the pan/tilt bytes
        // to 127 and X to its default of 60. The CMY fixture goes to 0 and the master D to 200,
        // followed by one UpdateDmxLevels and one SetModified.
        t.show.SetDefaultDmxLevels(false, true, false);
        QCOMPARE(Work(t.show, 0, 9), QList<int>({0, 0, 0, 255, 127, 127, 127, 127, 60}));
        QCOMPARE(Work(t.show, 20, 3), QList<int>({0, 0, 0}));
        QCOMPARE(Work(t.show, 36, 2), QList<int>({200, 0}));
        QCOMPARE(t.listener.calls, QStringList({"UpdateDmxLevels()", "SetModified()"}));

        // With the first and third flags set, R, G, B and W go to 255 and pan returns to 0.
        t.show.SetDefaultDmxLevels(true, false, true);
        QCOMPARE(Work(t.show, 0, 5), QList<int>({255, 255, 255, 255, 0}));
        QCOMPARE(Work(t.show, 20, 3), QList<int>({0, 0, 0})); // a CMY fixture is full at 0
        QCOMPARE(int(t.show.workDmxArray[0][36]), 33);        // master at 200, then its plain default

        // With selected steps, they take the levels and the program marks are refreshed.
        CScene* scene = EditedScene(t, false, {});
        // Clear drops the calls made so far, leaving only this call's notifications to compare.
        t.listener.Clear();
        t.show.SetDefaultDmxLevels(true, true, false);
        // Entries are added for fixtures that the empty step did not hold.
        QCOMPARE(StepLevels(scene->stepArray[0], b), QList<int>({0, 0, 0}));
        QCOMPARE(StepLevels(scene->stepArray[0], a).mid(0, 4), QList<int>({255, 255, 255, 255}));
        QCOMPARE(t.listener.calls,
                 QStringList({"UpdateDmxLevels()", "UpdateActivChannels()", "SetModified()"}));
    }

    // UpdateDmxLevels(true) rebuilds the work buffer from the selected step. The fixture gets 5
    // and 6, and the 8 at address 2, which no step entry covers, goes back to 0.
    void rewriteFromCurrentStep()
    {
        CTestShow t;
        CFixture* f = t.Patch(t.Own(MakeTestProfile("X X")), 0);
        CScene* scene = EditedScene(t, false, {f});
        scene->stepArray[0]->fixtLevelsArray[0]->levelArray = QByteArray("\x05\x06", 2);
        t.show.workDmxArray[0][2] = 8;
        t.show.UpdateDmxLevels(true);
        QCOMPARE(Work(t.show, 0, 3), QList<int>({5, 6, 0}));
        t.show.bEffectMode = true; // the effect preview keeps its levels
        t.show.workDmxArray[0][0] = 1;
        // Effect mode leaves the buffer alone, yet both calls still send UpdateDmxLevels.
        t.show.UpdateDmxLevels(true);
        QCOMPARE(int(t.show.workDmxArray[0][0]), 1);
        QCOMPARE(t.listener.calls, QStringList({"UpdateDmxLevels()", "UpdateDmxLevels()"}));
    }

    // member is added with 4 in the slot that AddMember fills with a matrix's nId, the same number
    // given to AddMatrix below, so member belongs to the matrix while loose does not.
    void matricesAndEffects()
    {
        CTestShow t;
        CFixtureProfile* profile = t.Own(MakeTestProfile("R G B"));
        CFixture* member = t.show.AddFixture(0, 0, 1, 4, "", profile, false, false, nullptr);
        CFixture* loose = t.Patch(profile, 10);
        CMatrix* matrix = t.show.AddMatrix(profile, 4, 1, 1, nullptr);
        // A matrix, alone or with its own members, counts as matrix-only; an empty selection or an
        // unrelated fixture does not.
        QVERIFY(!t.show.OnlyMatrixIsSelected());
        t.show.selMatrixArray = {matrix};
        QVERIFY(t.show.OnlyMatrixIsSelected());
        t.show.selFixtArray = {member};
        QVERIFY(t.show.OnlyMatrixIsSelected());
        t.show.selFixtArray = {member, loose};
        QVERIFY(!t.show.OnlyMatrixIsSelected());

        // Starting or stopping twice raises one notification each, so the repeated call has no
        // effect.
        t.show.StartEffectPlaying();
        t.show.StartEffectPlaying();
        QVERIFY(t.show.bEffectPlaying);
        t.show.StopEffectPlaying();
        t.show.StopEffectPlaying();
        QCOMPARE(t.listener.calls, QStringList({"StartViewPlaying()", "StopViewPlaying()"}));
    }
};

QTEST_MAIN(TestLevelEdit)
#include "tst_leveledit.moc"
