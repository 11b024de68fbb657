// The effects panel: the kinds a selection allows, the generator's entries, opening and closing an
// editor with the show in effect mode, and rendering effects into steps.
#include "effects/curveeffectwnd.h"
#include "effects/effecteditors.h"
#include "effects/effectwnd.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "files/inifile.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "tests/effects/effectswndrig.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace
{
using Kinds = QList<int>;
// The buttons under an open editor.
enum Button
{
    // Each button ends the editor through its own panel slot: Ok through OnOk, Generate through
    // OnGenerate, Close through OnClose; the data rows pass these as plain ints.
    Ok,
    Generate,
    Close
};

// Every kind that kindsOffered checks against IsKindAllowed; a kind left out of this list is never
// tested for being offered or refused.
const Kinds kAllKinds{eEffectGradient,   eEffectSequencer, eEffectCurve, eEffectPanTilt,
                      eEffectMatrixAnim, eEffectMatrixGif, eEffectMedia, eEffectText};

// Reads one channel of a fixture in a step, giving 0 when the step holds no levels for that
// fixture, so absent and zero read the same here; tests that must tell them apart call
// GetFixtureLevels directly.
uchar Level(const CStep* step, const CFixture* fixture, int channel)
{
    const CFixtureLevels* levels = step->GetFixtureLevels(fixture);
    return levels ? levels->GetLevel(channel) : uchar(0);
}
} // namespace

// Drives the effects panel through the rig's host, which records the panel's calls as strings that
// several tests count or compare in order.
class TestEffectsWnd : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a selection, which kindsOffered builds by matching the name as a string, and
    // lists the kinds that selection must allow.
    void kindsOffered_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<Kinds>("allowed");
        QTest::newRow("dimmer only") << "dimmers" << Kinds{eEffectGradient, eEffectSequencer, eEffectCurve};
        QTest::newRow("matrix of dimmers alone")
            << "dimmer matrix" << Kinds{eEffectGradient,  eEffectSequencer, eEffectCurve, eEffectMatrixAnim,
                                        eEffectMatrixGif, eEffectMedia,     eEffectText};
        QTest::newRow("pan/tilt only") << "pan/tilt" << Kinds{eEffectCurve, eEffectPanTilt};
        // The same RGB row as the else branch below, but without a scene, so every kind must be
        // refused.
        QTest::newRow("no current scene") << "no scene" << Kinds{};
    }
    void kindsOffered()
    {
        QFETCH(QString, selection);
        QFETCH(Kinds, allowed);
        CEffectsRig rig;
        // Every row except "no scene" gets a current scene before the fixtures are selected.
        if (selection != "no scene")
            rig.t.show.AddScene(0, "S");
        if (selection == "dimmers")
            rig.Select(rig.PatchRow(rig.t.Own(MakeTestProfile("D")), 3, 1));
        else if (selection == "dimmer matrix")
        {
            // Two dimmer cells, member 0 in cell 0 and member 1 in cell 1; the matrix is passed
            // with its members so the panel sees a matrix selection.
            CMatrix* matrix = rig.MakeMatrix(rig.t.Own(MakeTestProfile("D")), 2, 1, {0, 1});
            rig.Select(matrix->matrixFixtArray, {matrix});
        }
        else
            rig.Select(
                rig.PatchRow(rig.t.Own(MakeTestProfile(selection == "no scene" ? "R G B" : "P T")), 2, 2));
        for (int kind : kAllKinds)
            QCOMPARE(rig.wnd->IsKindAllowed(kind), allowed.contains(kind));
        // Dimmer mode is expected for exactly the two rows whose names begin with "dimmer", matrix
        // or not.
        QCOMPARE(rig.wnd->bDimmerMode, selection.startsWith("dimmer"));
        QCOMPARE(rig.wnd->pMatrix != nullptr, selection == "dimmer matrix");
        // Only kinds whose editor is built are shown; the sequencer's is.
        for (int i = 0; i < rig.wnd->pEffectsList->count(); ++i)
        {
            QListWidgetItem* item = rig.wnd->pEffectsList->item(i);
            const int kind = item->data(Qt::UserRole).toInt();
            // An item is hidden when its kind is refused or has no editor maker, so an allowed
            // kind without an editor still stays out of the list.
            QCOMPARE(item->isHidden(), !allowed.contains(kind) || !GetEffectEditorMaker(kind));
        }
        // The sequencer item is held separately by the panel and must follow the same allowed
        // rule.
        QCOMPARE(rig.wnd->pSequencerItem->isHidden(), !allowed.contains(eEffectSequencer));
    }

    void entries()
    {
        CEffectsRig rig;
        rig.t.show.AddScene(0, "S");
        // A 3 x 1 matrix whose middle cell is empty; the members are listed right cell first.
        CMatrix* matrix = rig.MakeMatrix(rig.t.Own(MakeTestProfile("R G B")), 3, 1, {2, 0});
        // Member 0 sits in cell 2, the rightmost, and member 1 in cell 0.
        CFixture* right = matrix->matrixFixtArray[0];
        CFixture* left = matrix->matrixFixtArray[1];
        // Selected left first, yet the entries below come out in cell order regardless.
        rig.Select({left, right}, {matrix});
        QVERIFY(rig.wnd->pMatrix);
        rig.wnd->UpdateSelectedFixtures(true);
        // Entries follow the cells, with a null fixture standing for the empty middle cell.
        QCOMPARE(rig.wnd->generator.fixtArray, QVector<CFixture*>({left, nullptr, right}));
        // With true the empty cell gets beam -1.
        QCOMPARE(rig.wnd->generator.beamArray, QVector<int>({0, -1, 0}));
        QCOMPARE(rig.wnd->generator.nEntries, 3);
        rig.wnd->UpdateSelectedFixtures(false);
        QCOMPARE(rig.wnd->generator.fixtArray, QVector<CFixture*>({left, nullptr, right}));
        // With false the cell order is kept but the empty cell's beam reads 0 instead of -1.
        QCOMPARE(rig.wnd->generator.beamArray, QVector<int>({0, 0, 0}));

        // Without a matrix: the selected beams of the selected fixtures, in selection order.
        CFixtureProfile* twoBeams = rig.t.Own(MakeTestProfile("R@0 G@0 B@0 R@1 G@1 B@1", 2));
        CFixture* a = rig.t.Patch(twoBeams, 0);
        CFixture* b = rig.t.Patch(twoBeams, 6);
        a->selBeamArray = {false, true};
        // Selection order puts b before a, and the entries follow that order rather than the patch
        // addresses.
        rig.Select({b, a});
        rig.wnd->UpdateSelectedFixtures(true);
        // b contributes one entry per beam, 0 and 1, and a only its selected beam 1.
        QCOMPARE(rig.wnd->generator.fixtArray, QVector<CFixture*>({b, b, a}));
        QCOMPARE(rig.wnd->generator.beamArray, QVector<int>({0, 1, 1}));
        a->selBeamArray = {false, false};
        rig.wnd->UpdateSelectedFixtures(false);
        // With false, b yields a single entry and a, with no beam selected, none at all.
        QCOMPARE(rig.wnd->generator.fixtArray, QVector<CFixture*>({b}));
    }

    void renderSequencerAfterCurrentStep()
    {
        // 12 frames into a scene of 5 steps whose current step is the 2nd: steps 3 to 14, the old
        // 3rd to 5th after them, the 14th selected; Generate again puts a second copy after it.
        CEffectsRig rig;
        // Five steps with the second one current, matching the comment above.
        CScene* scene = rig.SceneWithSteps(5, 1);
        const QList<CStep*> old = scene->stepArray;
        // Two RGB fixtures; the loops below read entries 0 and 1.
        const QList<CFixture*> fixtures = rig.PatchRow(rig.t.Own(MakeTestProfile("R G B")), 2, 3);
        rig.Select(fixtures);
        rig.wnd->UpdateSelectedFixtures(true);
        auto* effect = SetEffect<CTrichroEffect>(rig.wnd->generator, eEffectTypeColor);
        QVERIFY(effect);
        effect->nStepTime = 160;
        // From the checks below, frame f of entry k holds red 10 f + k, green 100 + k and blue f.
        FillFrames(rig.wnd->generator, 12);
        rig.wnd->OnGenerate();
        // 5 old steps plus 12 new ones.
        QCOMPARE(scene->stepArray.size(), 17);
        QCOMPARE(scene->stepArray.mid(0, 2), old.mid(0, 2));
        QCOMPARE(scene->stepArray.mid(14), old.mid(2));
        // The last inserted step, index 2 + 12 - 1 = 13, becomes current.
        QCOMPARE(scene->pCurStep, scene->stepArray[13]);
        // The host is told the index of the new current step.
        QVERIFY(rig.host.calls.contains("EffectStepsAdded:13"));
        for (int f = 0; f < 12; ++f)
        {
            const CStep* step = scene->stepArray[2 + f];
            // The effect's step time becomes each step's fade, with no wait between steps.
            QCOMPARE(step->nFade, 160);
            QCOMPARE(step->nWait, 0);
            for (int k = 0; k < 2; ++k)
            {
                QCOMPARE(Level(step, fixtures[k], 0), uchar(10 * f + k));
                QCOMPARE(Level(step, fixtures[k], 1), uchar(100 + k));
                QCOMPARE(Level(step, fixtures[k], 2), uchar(f));
            }
        }
        // The second run inserts after the new current step 13, so the copy fills indices 14 to
        // 25.
        rig.wnd->OnGenerate();
        QCOMPARE(scene->stepArray.size(), 29);
        // Index 13 still holds frame 11 of the first copy, red 10 x 11 = 110; index 14 starts the
        // second copy at frame 0.
        QCOMPARE(Level(scene->stepArray[13], fixtures[0], 0), uchar(110));
        QCOMPARE(Level(scene->stepArray[14], fixtures[0], 0), uchar(0));
        QCOMPARE(Level(scene->stepArray[25], fixtures[0], 0), uchar(110));
        // The three old steps that followed the original current step are pushed to the end again.
        QCOMPARE(scene->stepArray.mid(26), old.mid(2));
        QVERIFY(rig.host.calls.contains("EffectStepsAdded:25"));
    }

    void renderSequencerInDimmerMode()
    {
        CEffectsRig rig;
        // An empty scene with no current step, so the rendered steps start at index 0.
        CScene* scene = rig.SceneWithSteps(0, -1);
        const QList<CFixture*> fixtures = rig.PatchRow(rig.t.Own(MakeTestProfile("D")), 2, 1);
        rig.Select(fixtures);
        // A selection of dimmer-only fixtures switches the panel to dimmer mode.
        QVERIFY(rig.wnd->bDimmerMode);
        rig.wnd->UpdateSelectedFixtures(true);
        QVERIFY(SetEffect<CTrichroEffect>(rig.wnd->generator, eEffectTypeColor));
        FillFrames(rig.wnd->generator, 3);
        // AddEffect renders into the scene without going through an open editor.
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), 3);
        // (R + G + B) / 3 of frame 2, entry 1: (21 + 101 + 2) / 3.
        QCOMPARE(Level(scene->stepArray[2], fixtures[1], 0), uchar(41));
    }

    void renderGradient_data()
    {
        // mode 0 is static and 1 dynamic, as set on the gradient's nMode below.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("fades");
        QTest::addColumn<QList<int>>("waits");
        // Static renders a single step that waits the whole nTotalTime of 5000 ms.
        QTest::newRow("static") << 0 << QList<int>{0} << QList<int>{5000};
        // Dynamic renders one step per frame, fading by the matching timeArray entry with no wait.
        QTest::newRow("dynamic") << 1 << QList<int>{100, 200, 300} << QList<int>{0, 0, 0};
    }
    void renderGradient()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, fades);
        QFETCH(QList<int>, waits);
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        const QList<CFixture*> fixtures = rig.PatchRow(rig.t.Own(MakeTestProfile("R G B")), 2, 3);
        rig.Select(fixtures);
        rig.wnd->UpdateSelectedFixtures(false);
        auto* effect = SetEffect<CGradientEffect>(rig.wnd->generator, eEffectTypeColor);
        effect->nMode = mode;
        effect->nTotalTime = 5000;
        effect->timeArray = {100, 200, 300};
        FillFrames(rig.wnd->generator, 3);
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), fades.size());
        for (int i = 0; i < fades.size(); ++i)
        {
            QCOMPARE(scene->stepArray[i]->nFade, fades[i]);
            QCOMPARE(scene->stepArray[i]->nWait, waits[i]);
            // Entry 1 of frame i has red 10 i + 1.
            QCOMPARE(Level(scene->stepArray[i], fixtures[1], 0), uchar(10 * i + 1));
        }
    }

    void renderGradientOnMatrixTakesEachFixturesCell()
    {
        // Members listed in the order of cells 1, 0: each fixture still gets its own cell's colour.
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        // Cells {1, 0}: member 0 in cell 1, member 1 in cell 0.
        CMatrix* matrix = rig.MakeMatrix(rig.t.Own(MakeTestProfile("R G B")), 2, 1, {1, 0});
        rig.Select(matrix->matrixFixtArray, {matrix});
        rig.wnd->UpdateSelectedFixtures(false);
        SetEffect<CGradientEffect>(rig.wnd->generator, eEffectTypeColor);
        FillFrames(rig.wnd->generator, 1);
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), 1);
        // Member 0 takes cell 1's red of frame 0, 10 x 0 + 1 = 1; member 1 takes cell 0's, 0.
        QCOMPARE(Level(scene->stepArray[0], matrix->matrixFixtArray[0], 0), uchar(1));
        QCOMPARE(Level(scene->stepArray[0], matrix->matrixFixtArray[1], 0), uchar(0));
    }

    void renderWithoutRecordsAddsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gradient") << int(eEffectGradient);
        QTest::newRow("sequencer") << int(eEffectSequencer);
        QTest::newRow("pan/tilt") << int(eEffectPanTilt);
    }
    void renderWithoutRecordsAddsNothing()
    {
        // A selection without entries: the effect has frames but no records to take levels from.
        QFETCH(int, kind);
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        // The selection is set on the show directly rather than through Select.
        rig.t.show.selFixtArray = {rig.t.Patch(rig.t.Own(MakeTestProfile("R G B P T")), 0)};
        rig.wnd->UpdateSelectedFixtures(false);
        // Entries are cleared after the update, so the effect below is created with no records.
        rig.wnd->generator.fixtArray.clear();
        rig.wnd->generator.nEntries = 0;
        if (kind == eEffectGradient)
            SetEffect<CGradientEffect>(rig.wnd->generator, eEffectTypeColor);
        else if (kind == eEffectSequencer)
            SetEffect<CTrichroEffect>(rig.wnd->generator, eEffectTypeColor);
        else
            SetEffect<CPanTiltEffect>(rig.wnd->generator, eEffectTypePanTilt);
        // Three frames are claimed without any records holding levels for them.
        rig.wnd->generator.nSteps = 3;
        rig.wnd->AddEffect();
        QVERIFY(scene->stepArray.isEmpty());
    }

    void renderMatrixMismatchAddsNothing()
    {
        // One member of two selected: nothing rendered, the length and steps table still refreshed.
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        CMatrix* matrix = rig.MakeMatrix(rig.t.Own(MakeTestProfile("R G B")), 2, 1, {0, 1});
        rig.Select(matrix->matrixFixtArray, {matrix});
        // The generator is built while both members are still selected.
        rig.wnd->UpdateSelectedFixtures(true);
        SetEffect<CTrichroEffect>(rig.wnd->generator, eEffectTypeColor);
        FillFrames(rig.wnd->generator, 4);
        // Dropping the last member after building leaves the show's selection out of step with the
        // generator's entries.
        rig.t.show.selFixtArray.removeLast();
        rig.wnd->AddEffect();
        QVERIFY(scene->stepArray.isEmpty());
        // Even with nothing rendered, the host is told once, with -1 as the step index.
        QCOMPARE(rig.host.Count("EffectStepsAdded:-1"), 1);

        // Matched again: each member takes the cell of its own beam.
        rig.t.show.selFixtArray = {matrix->matrixFixtArray[1], matrix->matrixFixtArray[0]};
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), 4);
        // Frame 3 red: member 0 in cell 0 gives 30, member 1 in cell 1 gives 31.
        QCOMPARE(Level(scene->stepArray[3], matrix->matrixFixtArray[0], 0), uchar(30));
        QCOMPARE(Level(scene->stepArray[3], matrix->matrixFixtArray[1], 0), uchar(31));
    }

    void renderMatrixKind()
    {
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        // RGBW members with member 0 in cell 1 and member 1 in cell 0.
        CMatrix* matrix = rig.MakeMatrix(rig.t.Own(MakeTestProfile("R G B W")), 2, 1, {1, 0});
        rig.Select(matrix->matrixFixtArray, {matrix});
        rig.wnd->UpdateSelectedFixtures(true);
        auto* effect = SetEffect<CMatrixAnimEffect>(rig.wnd->generator, eEffectTypeColor);
        effect->nStepTime = 80;
        FillFrames(rig.wnd->generator, 2);
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), 2);
        const CStep* step = scene->stepArray[1];
        // The animation's step time of 80 ms becomes the fade of each step.
        QCOMPARE(step->nFade, 80);
        // Member 0 sits in cell 1.
        QCOMPARE(Level(step, matrix->matrixFixtArray[0], 0), uchar(11));
        // Member 1 sits in cell 0, so frame 1 red is 10 x 1 + 0 = 10.
        QCOMPARE(Level(step, matrix->matrixFixtArray[1], 0), uchar(10));
        // The fourth channel, W, takes 7 from the filled frame.
        QCOMPARE(Level(step, matrix->matrixFixtArray[1], 3), uchar(7));
    }

    void oneMatrixCellShowsAndStoresOnlyItself_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("button");
        QTest::newRow("matrix, Ok") << int(eEffectMatrixAnim) << "R G B" << int(Ok);
        QTest::newRow("matrix, Generate") << int(eEffectMatrixAnim) << "R G B" << int(Generate);
        QTest::newRow("matrix, Close") << int(eEffectMatrixAnim) << "R G B" << int(Close);
        QTest::newRow("matrix of dimmers, Ok") << int(eEffectMatrixAnim) << "D" << int(Ok);
        QTest::newRow("GIF, Ok") << int(eEffectMatrixGif) << "R G B" << int(Ok);
        QTest::newRow("media, Ok") << int(eEffectMedia) << "R G B" << int(Ok);
        QTest::newRow("text, Ok") << int(eEffectText) << "R G B" << int(Ok);
        QTest::newRow("sequencer on the matrix, Ok") << int(eEffectSequencer) << "R G B" << int(Ok);
        QTest::newRow("gradient, Ok") << int(eEffectGradient) << "R G B" << int(Ok);
        QTest::newRow("gradient of dimmers, Ok") << int(eEffectGradient) << "D" << int(Ok);
        QTest::newRow("curve, Ok") << int(eEffectCurve) << "R G B" << int(Ok);
        QTest::newRow("curve, Close") << int(eEffectCurve) << "R G B" << int(Close);
    }
    void oneMatrixCellShowsAndStoresOnlyItself()
    {
        // The middle cell of a 3 x 3 matrix selected: the preview lights and the steps hold that
        // cell only; the other eight keep the levels they had before the editor, whichever button
        // ends it, and Close puts the middle one's back too.
        QFETCH(int, kind);
        QFETCH(QString, profile);
        QFETCH(int, button);
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        CMatrix* matrix =
            rig.MakeMatrix(rig.t.Own(MakeTestProfile(profile)), 3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        const QList<CFixture*> members = matrix->matrixFixtArray;
        CFixture* middle = members[4];
        // All members share one profile, so the middle fixture's channel count holds for every
        // member.
        const int channels = middle->GetNbChannels();
        for (int m = 0; m < members.size(); ++m)
        {
            // Only the middle member keeps its beams selected.
            if (m != 4)
                members[m]->selBeamArray.fill(false);
            // Member m channel c starts at 200 + 3 m + c, for example 212 for the middle member's
            // first channel, so each member's levels differ and a stray write shows up.
            for (int c = 0; c < channels; ++c)
                GTDmxWrite(rig.t.show.workDmxArray, 4, members[m]->nUniverse, members[m]->nAddress + c,
                           uchar(200 + 3 * m + c));
        }
        // The work levels of the middle fixture (or of the other eight), channel by channel.
        const auto levels = [&](bool middleOne)
        {
            QList<int> all;
            for (int m = 0; m < members.size(); ++m)
                for (int c = 0; c < channels && (m == 4) == middleOne; ++c)
                    all << rig.Work(members[m], c);
            return all;
        };
        // Snapshots taken before the editor opens, compared after the ticks and again after the
        // button.
        const QList<int> middleBefore = levels(true);
        const QList<int> othersBefore = levels(false);
        rig.Select({middle}, {matrix});
        // A lone middle member of the matrix must still allow every kind in the data rows.
        QVERIFY(rig.wnd->IsKindAllowed(kind));
        rig.wnd->OpenEffect(kind);
        QVERIFY(rig.host.pEffectWnd);
        // The same two frames for every colour editor (the GIF and media editors compute none
        // before a file is chosen); the gradient writes them itself, the others through their grid.
        // The curve plays its red row, sample s of entry k being s + k. The ticks go through the
        // editor as the main timer's do.
        auto* preview = rig.host.pEffectWnd->findChild<CMatrixPreviewWnd*>();
        // The gradient and curve editors carry no matrix preview; every other kind in the rows has
        // one.
        QCOMPARE(preview != nullptr, kind != eEffectGradient && kind != eEffectCurve);
        // Playback is stopped so the frames can be refilled before it restarts from them.
        if (preview)
            preview->StopPlaying();
        if (auto* curve = qobject_cast<CCurveEffectWnd*>(rig.host.pEffectWnd.data()))
        {
            // Checking the first box enables the curve's first channel row.
            curve->CheckBox(0)->setChecked(true);
            const QList<CEffectFixture*>& records = curve->pEffect->fixtArray[0];
            // One record per member, nine, even though only the middle one is selected.
            QCOMPARE(records.size(), members.size());
            for (int k = 0; k < records.size(); ++k)
                for (int s = 0; s < CURVE_SAMPLES; ++s)
                    records[k]->levelArray[s] = char(s + k);
        }
        else
            FillFrames(rig.wnd->generator, 2);
        if (preview)
            preview->StartPlaying(true);
        // Three 25 ms ticks through the editor's own OnTimer.
        for (int tick = 0; tick < 3; ++tick)
            rig.host.pEffectWnd->OnTimer(25);
        // The middle fixture's work levels must move while the other eight stay as captured.
        QVERIFY(levels(true) != middleBefore);
        QCOMPARE(levels(false), othersBefore);

        if (button == Ok)
            rig.wnd->OnOk();
        else if (button == Generate)
            rig.wnd->OnGenerate();
        else
            rig.wnd->OnClose();
        // Generate keeps the editor open; Ok and Close both remove it.
        QCOMPARE(rig.host.pEffectWnd.isNull(), button != Generate);
        if (button == Close)
            QVERIFY(scene->stepArray.isEmpty());
        else
        {
            // A static gradient is one step; the curve's 10 s make 50 steps of 200 ms, step f
            // taking sample 4 f.
            const int steps = kind == eEffectGradient ? 1 : kind == eEffectCurve ? 50 : 2;
            QCOMPARE(scene->stepArray.size(), steps);
            for (int f = 0; f < steps; ++f)
            {
                const CStep* step = scene->stepArray[f];
                for (int m = 0; m < members.size(); ++m)
                    QCOMPARE(step->GetFixtureLevels(members[m]) != nullptr, m == 4);
                // Cell 4 of frame f: red 10 f + 4, green 104, blue f.
                const uchar expected = kind == eEffectCurve ? uchar(4 * f + 4)
                                       : profile == "D"     ? uchar((10 * f + 4 + 104 + f) / 3)
                                                            : uchar(10 * f + 4);
                QCOMPARE(Level(step, middle, 0), expected);
            }
        }
        // Whatever the button, the other eight keep their earlier work levels.
        QCOMPARE(levels(false), othersBefore);
        if (button == Close)
            QCOMPARE(levels(true), middleBefore);
        // Generate left the editor open, so the test goes back to the list before the rig is torn
        // down.
        if (button == Generate)
            rig.wnd->ShowEffectsListWnd();
    }

    // Both rows expect a fixed step count and fade and walk the samples from firstSample by
    // sampleStep per step.
    void renderCurve_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("firstSample");
        QTest::addColumn<int>("sampleStep");
        // Although nNbSteps is set to 50 below, the 1000 ms row expects 25 steps of 40 ms, taking
        // samples 4, 12, 20 and on.
        QTest::newRow("1000 ms") << 1000 << 25 << 40 << 4 << 8;
        QTest::newRow("10000 ms") << 10000 << 50 << 200 << 0 << 4;
    }
    void renderCurve()
    {
        QFETCH(int, total);
        QFETCH(int, steps);
        QFETCH(int, fade);
        QFETCH(int, firstSample);
        QFETCH(int, sampleStep);
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        // Two fixtures of profile "X D"; channel 0 of the profile, used below, is the first in
        // that list.
        const QList<CFixture*> fixtures = rig.PatchRow(rig.t.Own(MakeTestProfile("X D")), 2, 2);
        rig.Select(fixtures);
        rig.wnd->UpdateSelectedFixtures(false);
        CEffectGenerator& g = rig.wnd->generator;
        auto* effect = SetEffect<CCurveEffect>(g, eEffectTypeChannel);
        effect->nTotalTime = total;
        effect->nNbSteps = 50;
        effect->fStepTime = float(total) / 50;
        // The first channel is added for every entry, with the entries and beams the panel built.
        effect->AddChannel(fixtures[0]->pProfile->GetChannel(0), g.fixtArray, g.beamArray);
        // The channel row takes part in rendering only once checked.
        effect->checkArray[0] = true;
        // Sample s of entry k is s + k.
        for (int k = 0; k < 2; ++k)
        {
            QByteArray& samples = effect->fixtArray[0][k]->levelArray;
            samples.resize(CURVE_SAMPLES);
            for (int s = 0; s < CURVE_SAMPLES; ++s)
                samples[s] = char(s + k);
        }
        rig.wnd->AddEffect();
        QCOMPARE(scene->stepArray.size(), steps);
        for (int i = 0; i < steps; ++i)
        {
            QCOMPARE(scene->stepArray[i]->nFade, fade);
            // Entry 1 reads one above entry 0 at every step, following the s + k samples.
            QCOMPARE(Level(scene->stepArray[i], fixtures[0], 0), uchar(firstSample + i * sampleStep));
            QCOMPARE(Level(scene->stepArray[i], fixtures[1], 0), uchar(firstSample + i * sampleStep + 1));
        }
    }

    void openAndClose_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("programs");
        QTest::addColumn<int>("pan");
        // Pan centred at 127 when a sequencer opens outside programs mode.
        QTest::newRow("sequencer") << int(eEffectSequencer) << false << 127;
        // Kind 5 has no editor maker, yet pan is still expected centred.
        QTest::newRow("kind without editor") << 5 << false << 127;
        // In programs mode pan keeps the 50 written below.
        QTest::newRow("programs mode") << int(eEffectSequencer) << true << 50;
    }
    void openAndClose()
    {
        QFETCH(int, kind);
        QFETCH(bool, programs);
        QFETCH(int, pan);
        CEffectsRig rig;
        rig.t.listener.bProgramsMode = programs;
        CScene* scene = programs ? rig.t.show.AddProgram(0, "P") : rig.SceneWithSteps(0, -1);
        const QList<CFixture*> fixtures = rig.PatchRow(rig.t.Own(MakeTestProfile("R G B P T")), 2, 5);
        // Universe 0 address 3 is fixture 0's fourth channel, P in "R G B P T".
        GTDmxWrite(rig.t.show.workDmxArray, 4, 0, 3, 50);
        rig.Select(fixtures);
        // Clearing the log leaves only the calls made by OpenEffect and after.
        rig.host.calls.clear();
        rig.wnd->OpenEffect(kind);
        QCOMPARE(rig.Work(fixtures[0], 3), uchar(pan));
        if (kind != eEffectSequencer)
        {
            // A kind without editor: straight back to the list.
            QVERIFY(!rig.host.pEffectWnd);
            // Without an editor the host window is disabled and enabled again straight away.
            QCOMPARE(rig.host.calls, QStringList({"EnableWindow:0", "EnableWindow:1"}));
            QVERIFY(!rig.t.show.bEffectMode);
            QCOMPARE(rig.wnd->pScrollArea->widget(), rig.wnd->pEffectsList);
            return;
        }
        QVERIFY(rig.host.pEffectWnd);
        QCOMPARE(rig.wnd->pScrollArea->widget(), rig.host.pEffectWnd.data());
        // With an editor open the host window stays disabled.
        QCOMPARE(rig.host.calls, QStringList({"EnableWindow:0"}));
        QVERIFY(rig.t.show.bEffectMode);
        QVERIFY(rig.t.show.bEffectColor);
        QVERIFY(!rig.t.show.bEffectDimmer);
        QVERIFY(rig.t.show.bEffectPlaying);
        // The Ok button is inserted into the button layout only while an editor is open; it is
        // removed again on close.
        QVERIFY(rig.wnd->pButtonLayout->indexOf(rig.wnd->pOkButton) > 0);
        QCOMPARE(rig.wnd->generator.nEntries, 2);

        // Generate renders and stays; Close puts the steps' levels back.
        rig.wnd->OnGenerate();
        QVERIFY(rig.host.pEffectWnd);
        QVERIFY(!scene->stepArray.isEmpty());
        // UpdateActivChannels is called once on Generate in programs mode, never otherwise.
        QCOMPARE(rig.host.Count("UpdateActivChannels"), programs ? 1 : 0);
        rig.wnd->OnClose();
        QVERIFY(!rig.host.pEffectWnd);
        // Close ends by enabling the host window and then restoring the steps' levels.
        QCOMPARE(rig.host.calls.mid(rig.host.calls.size() - 2),
                 QStringList({"EnableWindow:1", "RestoreStepsLevels"}));
        QVERIFY(!rig.t.show.bEffectMode && !rig.t.show.bEffectColor && !rig.t.show.bEffectPlaying);
        QCOMPARE(rig.wnd->pScrollArea->widget(), rig.wnd->pEffectsList);
        QCOMPARE(rig.wnd->pButtonLayout->indexOf(rig.wnd->pOkButton), -1);
        if (programs)
            return;
        // The curve leaves pan and tilt where they are (off), the other kinds centre them.
        rig.wnd->OpenEffect(eEffectCurve);
        // After Close, opening the curve leaves pan at 0 rather than centring it.
        QCOMPARE(rig.Work(fixtures[0], 3), uchar(0));
        rig.wnd->ShowEffectsListWnd();
    }

    void okRendersAndCloses()
    {
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        rig.Select(rig.PatchRow(rig.t.Own(MakeTestProfile("R G B")), 4, 3));
        rig.wnd->OpenEffect(eEffectSequencer);
        // Opening the sequencer already computes its frames, so Ok can render without further
        // setup.
        const int frames = rig.wnd->generator.nSteps;
        QVERIFY(frames > 0);
        rig.wnd->OnOk();
        QCOMPARE(scene->stepArray.size(), frames);
        QVERIFY(!rig.host.pEffectWnd);
        // Unlike Close, Ok never restores the steps' levels.
        QCOMPARE(rig.host.Count("RestoreStepsLevels"), 0);
        // The panel going with an editor open takes the editor first, then the generator.
        rig.wnd->OpenEffect(eEffectSequencer);
        QVERIFY(rig.host.pEffectWnd);
        // Destroying the panel with an editor open must remove the editor as well.
        rig.wnd.reset();
        QVERIFY(!rig.host.pEffectWnd);
    }

    void dimmerModeLendsThePicker()
    {
        CEffectsRig rig;
        CIniFile ini;
        // The global ini pointer is swapped for a local file and put back after the block.
        CIniFile* previousIni = pIniFile;
        pIniFile = &ini;
        {
            CPresetsWnd presets;
            rig.host.pPresetsWnd = &presets;
            rig.SceneWithSteps(0, -1);
            rig.Select(rig.PatchRow(rig.t.Own(MakeTestProfile("D")), 2, 1));
            presets.UpdateSelection();
            // No picker is lent before an editor opens.
            QVERIFY(!presets.pDmxPresetsWnd->pCurColorPicker);
            rig.wnd->OpenEffect(eEffectSequencer);
            QVERIFY(rig.t.show.bEffectDimmer);
            QVERIFY(rig.wnd->bPickerShown);
            auto* editor = qobject_cast<CTrichroEffectWnd*>(rig.host.pEffectWnd.data());
            QVERIFY(editor);
            QVERIFY(presets.pDmxPresetsWnd->pCurColorPicker);
            // The editor uses the presets window's picker rather than its own.
            QCOMPARE(editor->pColorPicker, presets.pDmxPresetsWnd->pCurColorPicker);
            rig.wnd->OnClose();
            QVERIFY(!rig.wnd->bPickerShown);
            // Closing takes the picker back from the presets window.
            QVERIFY(!presets.pDmxPresetsWnd->pCurColorPicker);
            // The panel is destroyed while the presets window it points to through the host still
            // exists.
            rig.wnd.reset();
        }
        pIniFile = previousIni;
    }

    void releaseShowClosesTheEditor()
    {
        CEffectsRig rig;
        CScene* scene = rig.SceneWithSteps(0, -1);
        rig.Select(rig.PatchRow(rig.t.Own(MakeTestProfile("R G B")), 3, 3));
        rig.wnd->OpenEffect(eEffectSequencer);
        QVERIFY(rig.host.pEffectWnd);
        // Releasing the show drops the editor, the effect and all entries without rendering
        // anything.
        rig.wnd->ReleaseShow();
        QVERIFY(!rig.host.pEffectWnd);
        QVERIFY(!rig.wnd->generator.pEffect);
        QVERIFY(rig.wnd->generator.colorFixtArray.isEmpty());
        QVERIFY(rig.wnd->generator.fixtArray.isEmpty());
        QVERIFY(!rig.t.show.bEffectMode);
        QVERIFY(scene->stepArray.isEmpty());
        // Unlike Close, the release does not restore the steps' levels.
        QCOMPARE(rig.host.Count("RestoreStepsLevels"), 0);
    }
};

QTEST_MAIN(TestEffectsWnd)
#include "tst_effectswnd.moc"
