// Preset panes and panels: what a choice and a fader write into the selection and its steps,
// levels shown without writing back, the dimmer panes of a panel, and the activation toggles.
#include "files/gttranslate.h"
#include "model/fixture.h"
#include "profiles/dimmerpresetwnd.h"
#include "profiles/selpresetslist.h"
#include "profiles/selpresetswnd.h"
#include "profiles/selpresetwnd.h"
#include "tests/profiles/presetrig.h"
#include "widgets/activmodegate.h"
#include "widgets/gtslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
int Value(const CSliderCtrl* fader)
{
    return fader->pSpinBox->value();
}

QPair<int, int> Range(const CSliderCtrl* fader)
{
    // The spin box and the slider always agree.
    if (fader->pSpinBox->minimum() != fader->pSlider->minimum() ||
        fader->pSpinBox->maximum() != fader->pSlider->maximum())
        return {-1, -1};
    return {fader->pSpinBox->minimum(), fader->pSpinBox->maximum()};
}

// The kinds of pane of a panel, in order: 'D' combined dimmer pane, 'p' ordinary pane; with the
// names of their channels.
QString Panes(const CSelPresetsWnd& panel)
{
    QStringList panes;
    for (const CSelPresetWnd* pane : panel.presetWndArray)
        panes << (qobject_cast<const CDimmerPresetWnd*>(pane) ? "D:" : "p:") + pane->pCaption->text();
    return panes.join(' ');
}
} // namespace

class TestSelPresetWnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    void init() { CActivModeGate::Install(&CActivModeGate::ShowCheck); }

    void layout()
    {
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakePresetProfile("X S~", 0, "Spot"));
        CSelPresetWnd gobo(p->GetChannel(0), p);
        CSelPresetWnd shutter(p->GetChannel(1), p);
        QCOMPARE(gobo.width(), 123);
        QCOMPARE(shutter.width(), 70);
        QVERIFY(!shutter.pList);
        // The last preset at the top.
        QCOMPARE(gobo.pList->count(), 3);
        QCOMPARE(gobo.pList->item(0)->toolTip(), QString("Cone"));
        QCOMPARE(gobo.pList->item(2)->toolTip(), QString("Open"));
        QCOMPARE(gobo.pList->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(!gobo.pMSlider);
        // The coarse byte of a 16-bit pair has an MSB and an LSB fader.
        QVERIFY(shutter.pMSlider);
        QCOMPARE(shutter.pCaption->text(), QString("S~"));
        // The toggle shows in programs mode only.
        QVERIFY(gobo.pModeCtrl->isHidden());
        rig.t.listener.bProgramsMode = true;
        CSelPresetWnd programs(p->GetChannel(0), p);
        QVERIFY(!programs.pModeCtrl->isHidden());
    }

    void choosingPresetsWritesTheSelection()
    {
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakePresetProfile("X", 0, "Spot"));
        CFixture* a = rig.t.Patch(p, 0);
        CFixture* b = rig.t.Patch(p, 10);
        CFixture* other = rig.t.Patch(p, 20);
        rig.Select({a, b});
        CScene* scene = rig.SelectedStep(false);
        CSelPresetWnd pane(p->GetChannel(0), p);
        pane.resize(123, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        ClickRow(pane.pList, 0);
        QCOMPARE(Range(pane.pSlider), qMakePair(100, 255));
        QCOMPARE(Value(pane.pSlider), 200);
        QCOMPARE(pane.pCurItem, pane.pList->item(0));
        for (CFixture* fixture : {a, b})
        {
            QCOMPARE(int(rig.Work(fixture, 0)), 200);
            QCOMPARE(CPresetRig::StepLevel(scene, fixture, 0), 200);
        }
        QCOMPARE(int(rig.Work(other, 0)), 0);
        QVERIFY(rig.t.listener.calls.contains("SetModified()"));

        // Another preset: its range and default.
        ClickRow(pane.pList, 1);
        QCOMPARE(Range(pane.pSlider), qMakePair(10, 99));
        QCOMPARE(int(rig.Work(b, 0)), 50);

        // The chosen one again frees the fader and writes 0.
        ClickRow(pane.pList, 1);
        QVERIFY(!pane.pCurItem);
        QVERIFY(pane.pList->selectedItems().isEmpty());
        QCOMPARE(Range(pane.pSlider), qMakePair(0, 255));
        QCOMPARE(Value(pane.pSlider), 0);
        QCOMPARE(int(rig.Work(a, 0)), 0);
        QCOMPARE(CPresetRig::StepLevel(scene, b, 0), 0);

        // A fader move writes at once.
        pane.pSlider->pSlider->setValue(77);
        QCOMPARE(int(rig.Work(a, 0)), 77);
        QCOMPARE(CPresetRig::StepLevel(scene, a, 0), 77);
    }

    void sixteenBitPair()
    {
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakePresetProfile("X~", 0, "Spot"));
        CFixture* a = rig.t.Patch(p, 0);
        rig.Select({a});
        CSelPresetWnd pane(p->GetChannel(0), p);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        ClickRow(pane.pList, 2);
        QCOMPARE(Value(pane.pSlider), 5);
        QCOMPARE(Value(pane.pMSlider), 127);
        QCOMPARE(int(rig.Work(a, 0)), 5);
        QCOMPARE(int(rig.Work(a, 1)), 127);
        pane.pMSlider->pSpinBox->setValue(30);
        QCOMPARE(int(rig.Work(a, 1)), 30);
        QCOMPARE(int(rig.Work(a, 0)), 5);
        // Freed: both faders to 0.
        ClickRow(pane.pList, 2);
        QCOMPARE(QList<int>({rig.Work(a, 0), rig.Work(a, 1)}), QList<int>({0, 0}));
        // Levels from the show: the fine byte shows its own level, also under a coarse 0.
        rig.t.show.workDmxArray[0][1] = 99;
        pane.UpdateDmxLevels(a);
        QCOMPARE(Value(pane.pMSlider), 99);
    }

    void levelsFromTheShowWriteNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");   // the list's chosen row, -1 none
        QTest::addColumn<int>("first"); // the fader's range
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("shown");
        QTest::newRow("in the last preset") << 60 << 0 << 50 << 99 << 60;
        QTest::newRow("in the first preset") << 3 << 2 << 0 << 9 << 3;
        QTest::newRow("0 chooses nothing") << 0 << -1 << 0 << 255 << 0;
        // Nothing holds 40..49: the choice and range stay those of "Star".
        QTest::newRow("in no preset") << 45 << 1 << 10 << 39 << 39;
    }

    void levelsFromTheShowWriteNothing()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, shown);
        CPresetRig rig;
        CFixtureProfile* p = MakeTestProfile("X", 0, false);
        AddPreset(p->GetChannel(0), "Open", 0, 9, 5);
        AddPreset(p->GetChannel(0), "Star", 10, 39, 20);
        AddPreset(p->GetChannel(0), "Cone", 50, 99, 60);
        p->InitChannels();
        rig.t.Own(p);
        CFixture* a = rig.t.Patch(p, 0);
        rig.Select({a});
        CScene* scene = rig.SelectedStep(false);
        CSelPresetWnd pane(p->GetChannel(0), p);
        // Star chosen first.
        rig.t.show.workDmxArray[0][0] = 20;
        pane.UpdateDmxLevels(a);
        QCOMPARE(pane.pList->currentRow(), 1);
        rig.t.show.workDmxArray[0][0] = uchar(level);
        rig.t.listener.Clear();
        pane.UpdateDmxLevels(a);
        QCOMPARE(Range(pane.pSlider), qMakePair(first, last));
        QCOMPARE(Value(pane.pSlider), shown);
        if (row < 0)
        {
            QVERIFY(!pane.pCurItem);
            QVERIFY(pane.pList->selectedItems().isEmpty());
        }
        else
        {
            QCOMPARE(pane.pList->currentRow(), row);
            QCOMPARE(pane.pCurItem, pane.pList->item(row));
        }
        // Nothing was written back, into the show or the step.
        QVERIFY(rig.t.listener.calls.isEmpty());
        QCOMPARE(int(rig.Work(a, 0)), level);
        QCOMPARE(CPresetRig::StepLevel(scene, a, 0), 0);
    }

    void zeroScrollsToTheFirstPreset()
    {
        CPresetRig rig;
        CFixtureProfile* p = MakeTestProfile("X", 0, false);
        // More presets than the list shows, whatever the size of their pictures.
        for (int i = 0; i < 48; ++i)
            AddPreset(p->GetChannel(0), QString::number(i), i * 5, i * 5 + 4, i * 5);
        p->InitChannels();
        CFixture* a = rig.t.Patch(rig.t.Own(p), 0);
        CSelPresetWnd pane(p->GetChannel(0), p);
        pane.resize(123, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.pList->scrollToTop();
        QScrollBar* bar = pane.pList->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        pane.UpdateDmxLevels(a);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(!pane.pCurItem);
    }

    void dimmerPanesOfAPanel_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("beams");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("panes");
        QTest::newRow("same presets") << "D@0 D@1" << 2 << 0 << "D:D@0";
        QTest::newRow("different presets") << "D@0 D@1" << 2 << 1 << "p:D@0 p:D@1";
        QTest::newRow("one dimmer") << "D X" << 0 << 0 << "p:D p:X";
        QTest::newRow("same lists, different Dimmer ranges") << "d@0 d@1" << 2 << 2 << "D:Dimmer";
        QTest::newRow("masters, then beams, then the others") << "X D@0 D@1 D" << 2 << 0 << "p:D D:D@0 p:X";
        QTest::newRow("a Dimmer channel without Dimmer preset") << "d X" << 0 << 0 << "p:d p:X";
    }

    void dimmerPanesOfAPanel()
    {
        QFETCH(QString, codes);
        QFETCH(int, beams);
        QFETCH(int, variant);
        QFETCH(QString, panes);
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakeTestProfile(codes, beams, false));
        if (variant == 1)
            AddPreset(p->GetChannel(1), "Strobe", 0, 0, 0);
        if (variant == 2)
        {
            // The same ranges in both lists, but the Dimmer preset is the first of one, the second
            // of the other.
            AddPreset(p->GetChannel(0), "Dim", 0, 127, 127, gtPresetDimmer);
            AddPreset(p->GetChannel(0), "Strobe", 128, 255, 200);
            AddPreset(p->GetChannel(1), "Strobe", 0, 127, 60);
            AddPreset(p->GetChannel(1), "Dim", 128, 255, 255, gtPresetDimmer);
        }
        p->InitChannels();
        CFixture* fixture = rig.t.Patch(p, 0);
        CSelPresetsWnd panel(fixture);
        QCOMPARE(Panes(panel), panes);
        QCOMPARE(panel.strProfilePath, p->strPath);
        QCOMPARE(panel.pDimmerChannel != nullptr, variant == 2);
        if (variant == 2)
        {
            // The synthetic pane shows the first real dimmer's level through its Dimmer preset.
            auto* pane = qobject_cast<CDimmerPresetWnd*>(panel.presetWndArray[0]);
            QCOMPARE(pane->GetLevelChannel(), p->GetChannel(0));
            rig.t.show.workDmxArray[0][0] = 127;
            rig.t.show.workDmxArray[0][1] = 10;
            panel.UpdateDmxLevels(fixture);
            QCOMPARE(Value(pane->pSlider), 255);
        }
    }

    void combinedDimmerWritesEachRange()
    {
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakeTestProfile("X D@0=10-200 D@1=10-200", 2));
        CFixture* a = rig.t.Patch(p, 0);
        CFixture* b = rig.t.Patch(p, 10);
        rig.Select({a, b});
        CScene* scene = rig.SelectedStep(false);
        CSelPresetsWnd panel(a);
        auto* pane = qobject_cast<CDimmerPresetWnd*>(panel.presetWndArray[0]);
        QVERIFY(pane);
        pane->pSlider->pSpinBox->setValue(128);
        // 10 + 128 x 190 / 255
        for (CFixture* fixture : {a, b})
        {
            QCOMPARE(QList<int>({rig.Work(fixture, 0), rig.Work(fixture, 1), rig.Work(fixture, 2)}),
                     QList<int>({0, 105, 105}));
            QCOMPARE(CPresetRig::StepLevel(scene, fixture, 2), 105);
        }
        // Shown back through the Dimmer preset: its ends are 0 and 255, and so is anything beyond.
        struct
        {
            int dmx;
            int shown;
        } cases[] = {{105, 127}, {200, 255}, {250, 255}, {10, 0}, {5, 0}};
        for (const auto& c : cases)
        {
            rig.t.show.workDmxArray[0][1] = uchar(c.dmx);
            pane->UpdateDmxLevels(a);
            QCOMPARE(Value(pane->pSlider), c.shown);
        }
        // Choosing the Dimmer preset gives its default, the end of its range.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ClickRow(pane->pList, 0);
        QCOMPARE(Value(pane->pSlider), 255);
        QCOMPARE(int(rig.Work(b, 2)), 200);
    }

    void combinedToggleActsOnEveryDimmer()
    {
        CPresetRig rig;
        // The dimmers sit at index 0 of one profile and 2 of the other.
        CFixtureProfile* first = rig.t.Own(MakeTestProfile("D X"));
        CFixtureProfile* second = rig.t.Own(MakeTestProfile("X X D=0-127"));
        CFixture* a = rig.t.Patch(first, 0);
        CFixture* b = rig.t.Patch(second, 10);
        rig.Select({a, b});
        CScene* program = rig.SelectedStep(true);
        for (int address : {0, 1, 10, 11, 12})
        {
            program->SetActivChannel(0, address, true);
            rig.t.show.workDmxArray[0][address] = 90;
        }
        rig.t.listener.bProgramsMode = true;
        CDimmerPresetWnd pane(first->GetChannel(0), false);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.pModeCtrl->nState = 0;

        QTest::mouseClick(pane.pModeCtrl, Qt::LeftButton);
        QCOMPARE(pane.pModeCtrl->nState, 1);
        auto active = [&](int address) { return program->IsActivChannel(0, address); };
        QVERIFY(!active(0) && !active(12));
        QVERIFY(active(1) && active(10) && active(11));
        QCOMPARE(QList<int>({rig.Work(a, 0), rig.Work(a, 1), rig.Work(b, 0), rig.Work(b, 1), rig.Work(b, 2)}),
                 QList<int>({0, 90, 90, 90, 0}));

        pane.pSlider->pSpinBox->setValue(255);
        program->SetActivChannel(0, 0, false);
        program->SetActivChannel(0, 12, false);
        pane.pModeCtrl->nState = 1;
        QTest::mouseClick(pane.pModeCtrl, Qt::LeftButton);
        QVERIFY(active(0) && active(12));
        QCOMPARE(QList<int>({rig.Work(a, 0), rig.Work(a, 1), rig.Work(b, 0), rig.Work(b, 1), rig.Work(b, 2)}),
                 QList<int>({255, 90, 90, 90, 127}));
    }

    void activationOfAPanel()
    {
        CPresetRig rig;
        CFixtureProfile* p = rig.t.Own(MakePresetProfile("X S", 0, "Spot"));
        CFixture* a = rig.t.Patch(p, 0);
        CFixture* b = rig.t.Patch(p, 10);
        rig.Select({a, b});
        rig.t.listener.bProgramsMode = true;
        CSelPresetsWnd panel(a);
        CSelPresetWnd* gobo = panel.presetWndArray[0];
        CSelPresetWnd* shutter = panel.presetWndArray[1];
        auto states = [&] { return QList<int>({gobo->pModeCtrl->nState, shutter->pModeCtrl->nState}); };

        // Without a scene everything is off.
        gobo->pModeCtrl->nState = 0;
        panel.UpdateActivChannels();
        QCOMPARE(states(), QList<int>({1, 1}));

        CScene* program = rig.t.show.AddProgram(0, "P");
        program->SetActivChannel(0, 0, true);  // a's gobo
        program->SetActivChannel(0, 1, true);  // a's shutter
        program->SetActivChannel(0, 11, true); // b's shutter
        panel.UpdateActivChannels();
        QCOMPARE(states(), QList<int>({2, 0}));

        // In a program without steps a fader move leaves the toggle alone.
        program->SetActivChannel(0, 1, false);
        program->SetActivChannel(0, 11, false);
        panel.UpdateActivChannels();
        shutter->pSlider->pSpinBox->setValue(40);
        QCOMPARE(shutter->pModeCtrl->nState, 1);
        // With a step it shows "on", and the step holds the level, which makes the channel driven.
        program->AddStep(0, nullptr);
        program->ResetSelectedSteps();
        program->AddSelectedStep(0);
        shutter->pSlider->pSpinBox->setValue(41);
        QCOMPARE(shutter->pModeCtrl->nState, 0);
        QVERIFY(program->IsActivChannel(0, 1) && program->IsActivChannel(0, 11));

        // Switched off: the fader goes to 0 without writing, the channel leaves the program.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTest::mouseClick(shutter->pModeCtrl, Qt::LeftButton);
        QCOMPARE(Value(shutter->pSlider), 0);
        QVERIFY(!program->IsActivChannel(0, 1) && !program->IsActivChannel(0, 11));
        QCOMPARE(CPresetRig::StepLevel(program, a, 1), 41);
        // Switched on: the values shown are written again, which drives the channel.
        shutter->pSlider->pSpinBox->blockSignals(true);
        shutter->pSlider->pSpinBox->setValue(12);
        shutter->pSlider->pSpinBox->blockSignals(false);
        QTest::mouseClick(shutter->pModeCtrl, Qt::LeftButton);
        QCOMPARE(CPresetRig::StepLevel(program, b, 1), 12);
        QVERIFY(program->IsActivChannel(0, 1) && program->IsActivChannel(0, 11));

        panel.HideActivMode();
        QVERIFY(gobo->pModeCtrl->isHidden());
        panel.ShowActivMode();
        QVERIFY(!gobo->pModeCtrl->isHidden());
    }
};

QTEST_MAIN(TestSelPresetWnd)
#include "tst_selpresetwnd.moc"
