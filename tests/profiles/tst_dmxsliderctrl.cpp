// The channel fader and its square: what a move writes into the show, the toggles a move switches
// on in a program, and what the square draws.
#include "base/gtpaths.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/scene.h"
#include "model/step.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxpresetctrl.h"
#include "profiles/dmxsliderctrl.h"
#include "tests/support/testshow.h"
#include "widgets/gtslider.h"
#include "widgets/slidermodectrl.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// The fill a square keeps when its channel has no colour group and no preset picture covers the
// level. It is the expected sample in colourSquares and presetSquareAndMenu, so a change to that
// fill must change this value too.
const QColor kPlain(200, 200, 215);

// A show with a row of faders for universe 0; fixtures are patched by the test, then Refresh().
struct CRowFixture
{
    CTestShow t{4};
    // Declared after t, so it is destroyed before the show it reads from.
    std::unique_ptr<CDmxChannelsWnd> row = std::make_unique<CDmxChannelsWnd>(0);

    // Indexed by 0-based address: Fader(300) is the fader of address 300, whose label reads one
    // more, as "41" for 40 in the first test.
    CDmxSliderCtrl* Fader(int address) const { return row->sliderArray[address]; }
    uchar Work(int universe, int address) const { return t.show.workDmxArray[universe][address]; }
    // Rebuilds the faders from the current patch, then loads their levels from the work buffer.
    // colourSquares writes workDmxArray before calling it, so the squares draw those levels.
    void Refresh()
    {
        row->UpdateShow();
        row->UpdateDmxLevels();
    }
    // A program with one step holding the fixture, that step selected, shown as the current one.
    CScene* SelectProgramStep(CFixture* fixture)
    {
        // The fixture is selected before the program and step exist, as the other tests do before
        // adding their scene.
        t.show.selFixtArray = {fixture};
        CScene* program = t.show.AddProgram(0, "P");
        program->AddStep(0, nullptr);
        // Clears any selection first, so that only step 0 is selected.
        program->ResetSelectedSteps();
        program->AddSelectedStep(0);
        // With the listener in programs mode, ShowActivMode and UpdateActivChannels give the
        // faders their toggles. Each test checks that every toggle starts off.
        t.listener.bProgramsMode = true;
        row->ShowActivMode();
        row->UpdateActivChannels();
        return program;
    }
    // Addresses of the faders whose toggle is on, in ascending order across the whole universe, so
    // it compares directly with ActiveChannels.
    QList<int> TogglesOn() const
    {
        QList<int> on;
        for (int i = 0; i < DMX_UNIVERSE_SIZE; ++i)
        {
            if (row->sliderArray[i]->pModeCtrl->bActiv)
                on.append(i);
        }
        return on;
    }
    // Channels the scene marks active in universe 0, ascending; used to check that the program
    // holds the same set as the toggles.
    QList<int> ActiveChannels(const CScene* scene) const
    {
        QList<int> on;
        for (int i = 0; i < DMX_UNIVERSE_SIZE; ++i)
        {
            if (scene->IsActivChannel(0, i))
                on.append(i);
        }
        return on;
    }
};

// Renders the widget into an image and reads one pixel in widget coordinates, so the squares must
// be laid out before a sample.
QColor Sample(QWidget* widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

// A 24 x 24 picture of one colour, saved under the working folder.
void SaveIcon(const QString& folder, const QString& name, const QColor& colour)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colour);
    // Creates any subfolders in the name, such as System/Presets/Gobo. A failing QVERIFY here
    // returns only from this helper.
    QDir().mkpath(QFileInfo(folder + "/" + name).path());
    QVERIFY(image.save(folder + "/" + name));
}

// Appends to the channel's list, so a preset's index is its order of addition; that index is what
// ChoosePreset takes and what the menu stores. Levels above 255 would wrap in the uchar casts.
CGTPreset* AddPreset(CGTChannel* channel, const QString& name, int start, int end, int def,
                     const QString& icon)
{
    auto* preset = new CGTPreset;
    preset->strName = name;
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    preset->ucDmxDefault = uchar(def);
    preset->strIcon = icon;
    channel->presetArray.append(preset);
    return preset;
}
} // namespace

class TestDmxSliderCtrl : public QObject
{
    Q_OBJECT

private slots:
    // A fader built for universe 2, address 40, outside any fixture: it has no name, and the
    // universe counts as used only after the first write.
    void bareAddressWritesWorkBufferAndMarksUniverse()
    {
        CTestShow t(4);
        CDmxSliderCtrl fader(2, 40);
        QVERIFY(!t.show.usedUniverseArray[2]);
        QCOMPARE(fader.pChannelLabel->text(), QString("41"));
        QVERIFY(fader.pNameLabel->text().isEmpty());

        // A slider move reaches the work buffer, the spin box and the square's value. A spin box
        // edit reaches the buffer and the slider.
        fader.pSlider->setValue(77);
        QCOMPARE(int(t.show.workDmxArray[2][40]), 77);
        QVERIFY(t.show.usedUniverseArray[2]);
        QCOMPARE(fader.pSpinBox->value(), 77);
        QCOMPARE(int(fader.pPresetCtrl->ucValue), 77);

        fader.pSpinBox->setValue(12);
        QCOMPARE(int(t.show.workDmxArray[2][40]), 12);
        QCOMPARE(fader.pSlider->value(), 12);

        // A level shown by the tab moves everything but writes nothing.
        fader.SetLevelSilently(200);
        QCOMPARE(fader.pSlider->value(), 200);
        QCOMPARE(int(fader.pPresetCtrl->ucValue), 200);
        QCOMPARE(int(t.show.workDmxArray[2][40]), 12);

        // Refused by the show while it writes levels itself; the fader still shows the value.
        t.show.bLevelsBusy = true;
        fader.pSpinBox->setValue(5);
        t.show.bLevelsBusy = false;
        QCOMPARE(int(t.show.workDmxArray[2][40]), 12);
        QCOMPARE(fader.pSlider->value(), 5);
    }

    // A bare address gets its level stored in the selected step under the show's virtual fixture
    // for address 300 in universe 0, at level index 0, with exactly one SetModified.
    void bareAddressLevelGoesIntoSelectedStep()
    {
        CRowFixture fx;
        CScene* scene = fx.t.show.AddScene(0, "S");
        scene->AddStep(0, nullptr);
        scene->AddSelectedStep(0);
        fx.Refresh();
        fx.t.listener.Clear();
        fx.Fader(300)->pSpinBox->setValue(90);
        CFixtureLevels* levels = scene->stepArray[0]->GetFixtureLevels(fx.t.show.GetVirtualFixture(300, 0));
        QVERIFY(levels);
        QCOMPARE(int(levels->GetLevel(0)), 90);
        QCOMPARE(fx.t.listener.Calls("SetModified").size(), 1);
    }

    // Profile patched at 100: fader 102 maps to profile channel 2. The move lands in work byte 102
    // rather than 2, and in level index 2 of the step.
    void fixtureChannelWritesAtAddressPlusIndex()
    {
        CRowFixture fx;
        CFixture* fixture = fx.t.Patch(fx.t.Own(MakeTestProfile("P T X")), 100, 0);
        CScene* scene = fx.t.show.AddScene(0, "S");
        fx.t.show.selFixtArray = {fixture};
        scene->AddStep(0, nullptr);
        scene->AddSelectedStep(0);
        fx.Refresh();
        CDmxSliderCtrl* fader = fx.Fader(102);
        QCOMPARE(fader->pFixture, fixture);
        QCOMPARE(fader->pChannel, fixture->pProfile->GetChannel(2));

        fader->pSlider->setValue(55);
        QCOMPARE(int(fx.Work(0, 102)), 55);
        QCOMPARE(int(fx.Work(0, 2)), 0);
        QCOMPARE(int(scene->stepArray[0]->GetFixtureLevels(fixture)->GetLevel(2)), 55);
    }

    // Moving one member of a group switches on the whole group. In "D R G B W", red at 1 switches
    // on 1 to 4 and leaves the channel at 0 off. In "R G B X", X at 3 switches on only itself.
    void programMoveSwitchesLinkedToggles_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("moved");          // address of the fader moved (fixture at 0)
        QTest::addColumn<QList<int>>("toggles"); // toggles on afterwards
        QTest::newRow("coarse of a 16-bit pan") << "P~ T~" << 0 << QList<int>{0, 1};
        QTest::newRow("fine of a 16-bit pan") << "P~ T~" << 1 << QList<int>{0, 1};
        QTest::newRow("red of RGBW") << "D R G B W" << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("white of RGBW") << "D R G B W" << 4 << QList<int>{1, 2, 3, 4};
        QTest::newRow("green of RGB") << "R G B X" << 1 << QList<int>{0, 1, 2};
        QTest::newRow("lone channel") << "R G B X" << 3 << QList<int>{3};
    }

    void programMoveSwitchesLinkedToggles()
    {
        QFETCH(QString, profile);
        QFETCH(int, moved);
        QFETCH(QList<int>, toggles);
        CRowFixture fx;
        CFixture* fixture = fx.t.Patch(fx.t.Own(MakeTestProfile(profile)), 0, 0);
        fx.Refresh();
        CScene* program = fx.SelectProgramStep(fixture);
        // No toggle is on before the move, so every toggle afterwards comes from the move.
        QCOMPARE(fx.TogglesOn(), QList<int>());

        fx.Fader(moved)->pSlider->setValue(120);
        QCOMPARE(fx.TogglesOn(), toggles);
        // The program drives what the toggles say.
        QCOMPARE(fx.ActiveChannels(program), toggles);
    }

    // Toggles stay off in a scene and in a program that has no steps, while the move still reaches
    // the work buffer, as 40 at address 0.
    void noTogglesOutsideProgramOrWithoutSteps()
    {
        CRowFixture fx;
        CFixture* fixture = fx.t.Patch(fx.t.Own(MakeTestProfile("P~ T~")), 0, 0);
        fx.Refresh();
        // Called before any program exists, so the row starts outside program mode.
        fx.row->ShowActivMode();
        // A scene.
        fx.t.show.selFixtArray = {fixture};
        CScene* scene = fx.t.show.AddScene(0, "S");
        scene->AddStep(0, nullptr);
        fx.Fader(0)->pSlider->setValue(30);
        QCOMPARE(fx.TogglesOn(), QList<int>());
        // A program without steps.
        fx.t.show.AddProgram(0, "P");
        fx.Fader(0)->pSlider->setValue(40);
        QCOMPARE(fx.TogglesOn(), QList<int>());
        QCOMPARE(int(fx.Work(0, 0)), 40);
    }

    // Both pan faders are on after two moves. A click on fader 0's toggle switches off the whole
    // pair: both faders and their work bytes drop to 0, and the program drops the channels. The
    // step keeps 180.
    void toggleOffZeroesAndDeactivates()
    {
        CRowFixture fx;
        CFixture* fixture = fx.t.Patch(fx.t.Own(MakeTestProfile("P~ T~")), 0, 0);
        fx.Refresh();
        CScene* program = fx.SelectProgramStep(fixture);
        fx.Fader(0)->pSlider->setValue(180);
        fx.Fader(1)->pSlider->setValue(20);
        QCOMPARE(fx.TogglesOn(), (QList<int>{0, 1}));
        CFixtureLevels* levels = program->stepArray[0]->GetFixtureLevels(fixture);
        QCOMPARE(int(levels->GetLevel(0)), 180);
        fx.t.listener.Clear();

        // The row must be shown for the simulated click to reach the toggle.
        fx.row->show();
        QTest::mouseClick(fx.Fader(0)->pModeCtrl, Qt::LeftButton);
        QCOMPARE(fx.TogglesOn(), QList<int>());
        QCOMPARE(fx.Fader(0)->pSpinBox->value(), 0);
        QCOMPARE(int(fx.Work(0, 0)), 0);
        QCOMPARE(int(fx.Work(0, 1)), 0);
        QCOMPARE(fx.ActiveChannels(program), QList<int>());
        // Nothing was written into the step meanwhile; the program changed, so the show did.
        QCOMPARE(int(levels->GetLevel(0)), 180);
        QVERIFY(!fx.t.listener.Calls("SetModified").isEmpty());

        // Switched on again at level 0: the program holds that 0 too.
        QTest::mouseClick(fx.Fader(0)->pModeCtrl, Qt::LeftButton);
        QCOMPARE(fx.TogglesOn(), (QList<int>{0, 1}));
        QCOMPARE(fx.ActiveChannels(program), (QList<int>{0, 1}));
        QCOMPARE(int(levels->GetLevel(0)), 0);
    }

    // Every edit the Channels tab makes in the show marks it modified, so that closing asks to save.
    void everyEditMarksTheShowModified_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("fader into a scene step") << "scene fader";
        QTest::newRow("bare address into a step") << "bare fader";
        QTest::newRow("fader into a program step") << "program fader";
        QTest::newRow("program toggle off") << "toggle off";
        QTest::newRow("program toggle on") << "toggle on";
        QTest::newRow("preset chosen") << "preset";
    }

    void everyEditMarksTheShowModified()
    {
        QFETCH(QString, edit);
        CRowFixture fx;
        // Fader 0 is X, carrying the preset "Half"; faders 1 to 3 are R, G and B. InitChannels
        // runs after the preset is added, as in presetSquareAndMenu.
        CFixtureProfile* p = MakeTestProfile("X R G B", 0, false);
        AddPreset(p->modeArray[0]->channelArray[0], "Half", 0, 255, 128, QString());
        p->InitChannels();
        CFixture* fixture = fx.t.Patch(fx.t.Own(p), 0, 0);
        fx.Refresh();
        fx.row->show();
        CScene* scene = nullptr;
        if (edit.startsWith("scene") || edit.startsWith("bare"))
        {
            scene = fx.t.show.AddScene(0, "S");
            fx.t.show.selFixtArray = {fixture};
            scene->AddStep(0, nullptr);
            scene->AddSelectedStep(0);
        }
        else
        {
            scene = fx.SelectProgramStep(fixture);
            // For "toggle off", a move on fader 1 first switches its group on. For "toggle on", a
            // click then switches it off again, so the measured click turns it on.
            if (edit == "toggle off" || edit == "toggle on")
                fx.Fader(1)->pSlider->setValue(60);
            if (edit == "toggle on")
                QTest::mouseClick(fx.Fader(1)->pModeCtrl, Qt::LeftButton);
        }
        // Cleared here, so only calls made by the edit under test are counted.
        fx.t.listener.Clear();
        if (edit == "scene fader" || edit == "program fader")
            fx.Fader(2)->pSlider->setValue(77);
        else if (edit == "bare fader")
            fx.Fader(300)->pSlider->setValue(77);
        else if (edit == "toggle off" || edit == "toggle on")
            QTest::mouseClick(fx.Fader(1)->pModeCtrl, Qt::LeftButton);
        else
            fx.Fader(0)->pPresetCtrl->ChoosePreset(0);
        // On failure, the message lists every call the listener recorded.
        QVERIFY2(!fx.t.listener.Calls("SetModified").isEmpty(), qPrintable(fx.t.listener.calls.join(' ')));
        if (edit == "toggle off")
            QVERIFY(!scene->IsActivChannel(0, 1));
        if (edit == "toggle on")
            QVERIFY(scene->IsActivChannel(0, 1));
    }

    // In contrast to the pan pair, switching off R leaves G and B on, both as toggles and in the
    // program.
    void toggleOffOfColourLeavesGroupAlone()
    {
        CRowFixture fx;
        CFixture* fixture = fx.t.Patch(fx.t.Own(MakeTestProfile("R G B")), 0, 0);
        fx.Refresh();
        CScene* program = fx.SelectProgramStep(fixture);
        fx.Fader(0)->pSlider->setValue(99);
        fx.row->show();
        QTest::mouseClick(fx.Fader(0)->pModeCtrl, Qt::LeftButton);
        QCOMPARE(fx.TogglesOn(), (QList<int>{1, 2}));
        QCOMPARE(fx.ActiveChannels(program), (QList<int>{1, 2}));
    }

    void colourSquares_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QList<int>>("levels");  // work levels from address 0
        QTest::addColumn<QList<int>>("sampled"); // faders whose squares are sampled
        QTest::addColumn<QColor>("colour");
        // CMY draws 255 minus each level: (255, 0, 100) gives (0, 255, 155). Only the C and Y
        // squares are sampled.
        QTest::newRow("RGB") << "R G B" << QList<int>{255, 128, 0} << QList<int>{0, 1, 2}
                             << QColor(255, 128, 0);
        QTest::newRow("CMY") << "C M Y" << QList<int>{255, 0, 100} << QList<int>{0, 2} << QColor(0, 255, 155);
        // Additive mix with the white: (382, 286, 286) scaled to 255 at most.
        QTest::newRow("RGBW") << "R G B W" << QList<int>{255, 0, 0, 255} << QList<int>{0, 3}
                              << QColor(255, 190, 190);
        QTest::newRow("RGBW, white off")
            << "R G B W" << QList<int>{0, 0, 200, 0} << QList<int>{1} << QColor(0, 0, 225);
        QTest::newRow("colour dimmer full") << "K" << QList<int>{255} << QList<int>{0} << QColor(255, 128, 0);
        // The square takes the level's share of clrColorMax (255, 128, 0): 51/255 = 0.2 gives (51,
        // 25.6, 0), drawn as (51, 25, 0).
        QTest::newRow("colour dimmer 20%") << "K" << QList<int>{51} << QList<int>{0} << QColor(51, 25, 0);
        // A lone W and a pan/tilt pair have no colour group, so their squares stay plain.
        QTest::newRow("colour without group") << "W" << QList<int>{255} << QList<int>{0} << kPlain;
        QTest::newRow("pan") << "P T" << QList<int>{200, 10} << QList<int>{0, 1} << kPlain;
    }

    void colourSquares()
    {
        QFETCH(QString, profile);
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, sampled);
        QFETCH(QColor, colour);
        CRowFixture fx;
        CFixtureProfile* p = fx.t.Own(MakeTestProfile(profile));
        // Only colour-dimmer channels get a maximum colour, set before patching; "K" is the
        // profile that uses it.
        for (CGTChannel* channel : p->colorDimmerArray)
            channel->clrColorMax = QColor(255, 128, 0);
        fx.t.Patch(p, 0, 0);
        for (int i = 0; i < levels.size(); ++i)
            fx.t.show.workDmxArray[0][i] = uchar(levels[i]);
        fx.Refresh();
        for (int address : sampled)
        {
            CDmxPresetCtrl* square = fx.Fader(address)->pPresetCtrl;
            // Pixels (16, 16) and (1, 30) lie inside the fill, while (0, 0) and (31, 31) lie on
            // the grey outline.
            QCOMPARE(square->size(), QSize(33, 33));
            QCOMPARE(Sample(square, 16, 16), colour);
            QCOMPARE(Sample(square, 1, 30), colour);
            // The outline.
            QCOMPARE(Sample(square, 0, 0), QColor(160, 160, 160));
            QCOMPARE(Sample(square, 31, 31), QColor(160, 160, 160));
        }
    }

    // Moving G alone to 255 recolours the R and B squares of the same group, not just its own.
    void movingOneMemberRecoloursTheGroup()
    {
        CRowFixture fx;
        fx.t.Patch(fx.t.Own(MakeTestProfile("R G B")), 0, 0);
        fx.Refresh();
        fx.Fader(1)->pSlider->setValue(255);
        QCOMPARE(Sample(fx.Fader(0)->pPresetCtrl, 16, 16), QColor(0, 255, 0));
        QCOMPARE(Sample(fx.Fader(2)->pPresetCtrl, 16, 16), QColor(0, 255, 0));
    }

    void presetSquareAndMenu()
    {
        QTemporaryDir dir;
        // The work folder is set before the fixture is built, so preset icons resolve inside the
        // temporary folder. Reset at the end restores it before the folder is removed.
        CGTPaths::SetWorkFolder(dir.path());
        SaveIcon(dir.path(), "System/Presets/Gobo/Star.png", QColor(255, 0, 0));
        CRowFixture fx;
        CFixtureProfile* p = MakeTestProfile("X P", 0, false);
        CGTChannel* gobo = p->modeArray[0]->channelArray[0];
        // Three presets: "Open" (0 to 99) has an existing red icon, "Lost" (100 to 199) names a
        // missing file, and "Empty" (200 to 255) has no icon.
        AddPreset(gobo, "Open", 0, 99, 10, "System/Presets/Gobo/Star.png");
        AddPreset(gobo, "Lost", 100, 199, 150, "System/Presets/Gobo/Missing.png");
        AddPreset(gobo, "Empty", 200, 255, 230, QString());
        p->InitChannels();
        fx.t.Patch(fx.t.Own(p), 0, 0);
        fx.Refresh();
        CDmxSliderCtrl* fader = fx.Fader(0);

        // Level 50 falls in "Open": the centre shows the red icon while (2, 2) keeps the plain
        // fill around it.
        fader->SetLevelSilently(50);
        QCOMPARE(Sample(fader->pPresetCtrl, 16, 16), QColor(255, 0, 0));
        QCOMPARE(Sample(fader->pPresetCtrl, 2, 2), kPlain);

        // Missing pictures draw the placeholder, never the plain square of no preset.
        const QColor placeholder = CDmxPresetCtrl::PlaceholderPixmap().toImage().pixelColor(3, 3);
        QVERIFY(placeholder != kPlain);
        // 150 falls in "Lost" and 230 in "Empty".
        for (int level : {150, 230})
        {
            fader->SetLevelSilently(level);
            QCOMPARE(Sample(fader->pPresetCtrl, 7, 7), placeholder);
        }

        // The menu lists the presets last first, each with its index; a choice sets the default
        // level and writes it like a move.
        std::unique_ptr<QMenu> menu(fader->pPresetCtrl->CreatePresetMenu());
        QVERIFY(menu);
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->text() + "=" + action->data().toString();
        QCOMPARE(names, (QStringList{"Empty=2", "Lost=1", "Open=0"}));
        // Action 1 of the reversed list is "Lost": its default 150 goes to the spin box, the
        // slider and the work byte.
        menu->actions()[1]->trigger();
        QCOMPARE(fader->pSpinBox->value(), 150);
        QCOMPARE(fader->pSlider->value(), 150);
        QCOMPARE(int(fx.Work(0, 0)), 150);

        // An index outside the list is ignored.
        fader->pPresetCtrl->ChoosePreset(3);
        fader->pPresetCtrl->ChoosePreset(-1);
        QCOMPARE(int(fx.Work(0, 0)), 150);

        // A real right click opens the menu at the cursor.
        fx.row->show();
        QStringList shown;
        // The queued call runs once the popup's own event loop is going. It finds the menu as the
        // active popup, records its items and picks the last one, "Open", whose default is 10. If
        // no popup opens, shown stays empty and the compare fails.
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                               {
                                   for (QAction* action : opened->actions())
                                       shown << action->text();
                                   opened->actions().last()->trigger();
                                   opened->close();
                               }
                           });
        QTest::mousePress(fader->pPresetCtrl, Qt::RightButton);
        QCOMPARE(shown, (QStringList{"Empty", "Lost", "Open"}));
        QCOMPARE(int(fx.Work(0, 0)), 10);

        // No menu for a channel without presets, nor for a bare address.
        QVERIFY(!fx.Fader(1)->pPresetCtrl->CreatePresetMenu());
        QVERIFY(!fx.Fader(2)->pPresetCtrl->CreatePresetMenu());
        QCOMPARE(Sample(fx.Fader(2)->pPresetCtrl, 16, 16), kPlain);
        CGTPaths::Reset();
    }
};

// Creates the QApplication that the widgets, the clicks and grab() need.
QTEST_MAIN(TestDmxSliderCtrl)
#include "tst_dmxsliderctrl.moc"
