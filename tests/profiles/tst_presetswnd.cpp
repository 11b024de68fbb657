// The Presets tab: which controls the selection calls for and in what order, the panel cache,
// levels shown without writing back, the activation toggles, digit keys, and the effects window's
// calls.
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "model/fixture.h"
#include "profiles/dimmerpresetwnd.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/pantiltgrid.h"
#include "profiles/pantiltwnd.h"
#include "profiles/presetswnd.h"
#include "profiles/selpresetslist.h"
#include "profiles/selpresetswnd.h"
#include "profiles/selpresetwnd.h"
#include "tests/profiles/presetrig.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gtslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
// The tab of a test with its show and settings.
struct CTabRig : CPresetRig
{
    CIniFile ini;
    // Captured during member initialisation, before the constructor body swaps in the test's
    // settings.
    CIniFile* previousIni = pIniFile;
    std::unique_ptr<CPresetsWnd> tab;
    CDmxPresetsWnd* content = nullptr;

    CTabRig()
    {
        // The settings pointer is swapped before the tab is built, so the tab is built with this
        // test's settings rather than the global ones.
        pIniFile = &ini;
        tab = std::make_unique<CPresetsWnd>();
        content = tab->pDmxPresetsWnd;
    }
    ~CTabRig()
    {
        // The tab is destroyed first, while pIniFile still points at this rig's settings, and only
        // then is the previous pointer restored.
        tab.reset();
        pIniFile = previousIni;
    }
    // The selection changes as the main window reports it.
    void SelectOnTab(const QList<CFixture*>& fixtures)
    {
        // The tab is told nothing by Select. It rebuilds only when UpdateSelection is called
        // afterwards, as the main window does.
        Select(fixtures);
        tab->UpdateSelection();
    }
    // The controls in the row, left to right.
    QList<QWidget*> Row() const
    {
        QList<QWidget*> row;
        // Layout items without a widget, such as spacers, are skipped, so comparisons see only the
        // controls.
        for (int i = 0; i < content->pLayout->count(); ++i)
        {
            if (QWidget* widget = content->pLayout->itemAt(i)->widget())
                row << widget;
        }
        return row;
    }
    void ShowActive()
    {
        // Sized wide enough for a full row and made active, so focus moved by OnKeyPressed shows
        // up in QApplication::focusWidget.
        tab->resize(1400, 400);
        tab->show();
        tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
    }
};

// Profiles of one path count as one profile: each profile of a test gets its own.
CFixtureProfile* Named(CFixtureProfile* profile, const QString& path)
{
    // Distinct paths keep test profiles from being treated as one profile.
    profile->strPath = path;
    return profile;
}

// The pane of the current panel whose channel has this type.
CSelPresetWnd* PaneOfType(const CDmxPresetsWnd* content, int type)
{
    // QList::value returns nullptr for an index out of range, including -1 when no panel is
    // current, so no bounds check is needed. The first pane with a matching type is returned.
    const CSelPresetsWnd* panel = content->presetsWndArray.value(content->nCurPresetsWnd);
    if (!panel)
        return nullptr;
    for (CSelPresetWnd* pane : panel->presetWndArray)
    {
        if (pane->pChannel->nType == type)
            return pane;
    }
    return nullptr;
}
} // namespace

class TestPresetsWnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The captions compared below ("Dimmer", "Master Dim.") come from the resource
        // translations with language 0.
        CGTTranslate::SetResFolder(":/GTProject/Resources/");
        CGTTranslate::SetLanguage(0);
    }

    void construction()
    {
        CTabRig rig;
        QCOMPARE(rig.tab->objectName(), QString("CPresetsWndClass"));
        QCOMPARE(rig.tab->minimumHeight(), 334);
        QCOMPARE(rig.content->pickerArray.size(), 4);
        for (int i = 0; i < 4; ++i)
        {
            // Picker index = 2 × (CMY) + (with white): 0 RGB, 1 RGBW, 2 CMY, 3 CMY with W. All
            // four start hidden.
            QCOMPARE(rig.content->pickerArray[i]->bCMY, i >= 2);
            QCOMPARE(rig.content->pickerArray[i]->bWithW, i % 2 == 1);
            QVERIFY(rig.content->pickerArray[i]->isHidden());
        }
        // Two pads exist from the start: index 0 is 8-bit and index 1 is 16-bit.
        QVERIFY(!rig.content->panTiltArray[0]->b16Bits && rig.content->panTiltArray[1]->b16Bits);
        QCOMPARE(rig.content->pDimmerWnd->pCaption->text(), QString("Dimmer"));
        QCOMPARE(rig.content->pMasterDimmerWnd->pCaption->text(), QString("Master Dim."));
        QVERIFY(!rig.content->pDimmerWnd->bMaster && rig.content->pMasterDimmerWnd->bMaster);
        // Before any selection the row is empty and no panel is current (-1).
        QVERIFY(rig.Row().isEmpty());
        QCOMPARE(rig.content->nCurPresetsWnd, -1);
    }

    void pickerOfTheSelection_data()
    {
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<int>("picker");
        QTest::newRow("RGB") << QStringList{"R G B"} << 0;
        QTest::newRow("RGBW") << QStringList{"R G B W"} << 1;
        QTest::newRow("CMY") << QStringList{"C M Y"} << 2;
        // CMY is chosen only when every fixture is CMY; white is chosen when any fixture has W. "C
        // M Y" + "R G B" therefore gives 0, and "R G B" + "C M Y W" gives 1.
        QTest::newRow("CMY, some with white") << QStringList{"C M Y", "C M Y W"} << 3;
        QTest::newRow("RGB and CMY") << QStringList{"C M Y", "R G B"} << 0;
        QTest::newRow("some with white, not all CMY") << QStringList{"R G B", "C M Y W"} << 1;
    }

    void pickerOfTheSelection()
    {
        QFETCH(QStringList, profiles);
        QFETCH(int, picker);
        CTabRig rig;
        QList<CFixture*> fixtures;
        for (const QString& codes : profiles)
        {
            CFixtureProfile* p = rig.t.Own(MakeTestProfile(codes));
            // Each profile's codes become its path, so two rows of different codes are two
            // profiles.
            p->strPath = codes;
            fixtures << rig.t.Patch(p, int(fixtures.size()) * 10);
        }
        rig.SelectOnTab(fixtures);
        QCOMPARE(rig.content->pCurColorPicker, rig.content->pickerArray[picker]);
        QVERIFY(rig.content->bShowColor);
        // Different profiles without dimmers: the picker alone.
        if (fixtures.size() > 1)
            QCOMPARE(rig.Row(), QList<QWidget*>{rig.content->pickerArray[picker]});
        QVERIFY(!rig.content->pickerArray[picker]->isHidden());
    }

    void pickerReplacedWhenTheSelectionChanges()
    {
        CTabRig rig;
        CFixture* cmy = rig.t.Patch(rig.t.Own(MakeTestProfile("C M Y")), 0);
        CFixture* cmyw = rig.t.Patch(rig.t.Own(MakeTestProfile("C M Y W")), 10);
        CFixture* rgb = rig.t.Patch(rig.t.Own(MakeTestProfile("R G B")), 20);
        rig.t.show.pSelProfile = nullptr;
        rig.SelectOnTab({cmy, cmyw});
        // The two CMY fixtures, one with white, put picker 3 alone in the row.
        QCOMPARE(rig.Row(), QList<QWidget*>{rig.content->pickerArray[3]});
        rig.SelectOnTab({rgb});
        // The new selection's picker takes the first place. The old picker is both hidden and
        // taken out of the layout.
        QCOMPARE(rig.Row().value(0), rig.content->pickerArray[0]);
        QVERIFY(rig.content->pickerArray[3]->isHidden());
        QVERIFY(!rig.Row().contains(rig.content->pickerArray[3]));
    }

    void orderAndLevels()
    {
        CTabRig rig;
        CFixtureProfile* head = rig.t.Own(MakePresetProfile("R G B W P~ T~ X", 8, "Head"));
        CFixture* a = rig.t.Patch(head, 0);
        CFixture* b = rig.t.Patch(head, 20);
        // Layout of "R G B W P~ T~ X": channels 0–3 colour, 4/5 pan coarse/fine, 6/7 tilt
        // coarse/fine, 8 the wheel. Fixture a at 0 gets these levels, while b at 20 stays at 0.
        const uchar levels[9] = {10, 20, 30, 40, 100, 7, 50, 9, 60};
        std::copy(std::begin(levels), std::end(levels), rig.t.show.workDmxArray[0]);
        CColorPicker* picker = rig.content->pickerArray[1];
        CPanTiltWnd* pad = rig.content->panTiltArray[1];
        QSignalSpy colours(picker, &CColorPicker::colorChanged);
        QSignalSpy positions(pad, &CPanTiltWnd::posChanged);
        rig.SelectOnTab({a, b});

        const QList<QWidget*> row = rig.Row();
        // The order is picker, then pad, then the profile's panel. The 16-bit pad is chosen
        // because pan and tilt have fine channels.
        QCOMPARE(row.size(), 3);
        QCOMPARE(row[0], picker);
        QCOMPARE(row[1], pad);
        QCOMPARE(row[2], rig.content->presetsWndArray.value(0));
        QCOMPARE(rig.content->nCurPresetsWnd, 0);

        // The first fixture's levels, announced nowhere and written nowhere.
        QCOMPARE(picker->pCircle->GetGTColor(), CGTColor(10, 20, 30, 40));
        // nPan = 100 × 256 + 7 = 25607 and nTilt = 50 × 256 + 9 = 12809, read from the first
        // fixture a.
        QCOMPARE(pad->pGrid->nPan, 100 * 256 + 7);
        QCOMPARE(pad->pGrid->nTilt, 50 * 256 + 9);
        QCOMPARE(pad->pFineTiltSlider->pSpinBox->value(), 9);
        QCOMPARE(PaneOfType(rig.content, gtChannelGoboWheel)->pSlider->pSpinBox->value(), 60);
        QCOMPARE(colours.count(), 0);
        QCOMPARE(positions.count(), 0);
        QVERIFY(rig.t.listener.Calls("SetModified").isEmpty());
        // Showing levels neither emits nor marks the show modified, and b keeps its 0 rather than
        // receiving a's 10.
        QCOMPARE(int(rig.Work(b, 0)), 0);

        // The controls write into every selected fixture.
        pad->OnCenter();
        // OnCenter writes 127 to b's four pan/tilt channels, although b's levels were never shown.
        QCOMPARE(QList<int>({rig.Work(b, 4), rig.Work(b, 5), rig.Work(b, 6), rig.Work(b, 7)}),
                 QList<int>({127, 127, 127, 127}));
        picker->pSliderR->pSpinBox->setValue(255);
        QCOMPARE(int(rig.Work(b, 0)), 255);
        QCOMPARE(int(rig.Work(a, 0)), 255);
    }

    void cmyLevelsReachThePickerInverted()
    {
        CTabRig rig;
        CFixture* a = rig.t.Patch(rig.t.Own(MakeTestProfile("C M Y")), 0);
        // Cyan 55, magenta 0, yellow 255.
        rig.t.show.workDmxArray[0][0] = 55;
        rig.t.show.workDmxArray[0][2] = 255;
        CColorPicker* picker = rig.content->pickerArray[2];
        QSignalSpy colours(picker, &CColorPicker::colorChanged);
        rig.SelectOnTab({a});
        // The circle shows each level subtracted from 255: 255 - 55 = 200, 255 - 0 = 255, 255 -
        // 255 = 0.
        QCOMPARE(picker->pCircle->GetGTColor(), CGTColor(200, 255, 0, 0));
        // The CMY faders show the fixture's own levels.
        QCOMPARE(picker->pSliderR->pSpinBox->value(), 55);
        QCOMPARE(colours.count(), 0);
        // Loading the picker wrote nothing back; channel 0 still holds 55.
        QCOMPARE(int(rig.Work(a, 0)), 55);
    }

    void fineLevelsOfTheFirstPair()
    {
        CTabRig rig;
        // Two beams: the first pair is 8-bit, the second 16-bit.
        CFixture* a = rig.t.Patch(rig.t.Own(MakeTestProfile("P@0 T@0 P~@1 T~@1", 2)), 0);
        // Channels 0..5 get 10..15: first pair 0/1, second pair 2–5.
        for (int i = 0; i < 6; ++i)
            rig.t.show.workDmxArray[0][i] = uchar(10 + i);
        rig.SelectOnTab({a});
        CPanTiltWnd* pad = rig.content->pCurPanTiltWnd;
        // The 16-bit pad is chosen because one pair has fine channels. Its levels still come from
        // the first, 8-bit pair: nPan = 10 × 256 with no fine byte, nTilt = 11 × 256.
        QCOMPARE(pad, rig.content->panTiltArray[1]);
        QCOMPARE(pad->pGrid->nPan, 10 * 256);
        QCOMPARE(pad->pGrid->nTilt, 11 * 256);
    }

    void mixedProfilesShowTheDimmerPanes()
    {
        CTabRig rig;
        // A master dimmer and two beam dimmers, at different places in the two profiles.
        CFixtureProfile* first = rig.t.Own(MakeTestProfile("D D@0 D@1", 2));
        // Second profile: channel 0 X, channel 1 the first beam dimmer limited to 0–127, channel 2
        // the second beam dimmer, channel 3 the master.
        CFixtureProfile* second = rig.t.Own(MakeTestProfile("X D@0=0-127 D@1 D", 2));
        first->strPath = "First";
        second->strPath = "Second";
        CFixture* a = rig.t.Patch(first, 0);
        CFixture* b = rig.t.Patch(second, 10);
        rig.t.show.workDmxArray[0][0] = 40; // a's master
        rig.t.show.workDmxArray[0][1] = 90; // a's first beam dimmer
        rig.t.show.workDmxArray[0][11] = 5; // b's first beam dimmer
        rig.SelectOnTab({a, b});
        QVERIFY(rig.t.show.bSelDimmer && rig.t.show.bSelMasterDimmer && !rig.t.show.bSelSameProfile);
        // Both fixtures have a master and beam dimmers but differ in profile. The row is master
        // then dimmer, with no preset panel. The faders show a's levels: master 40 and first beam
        // 90.
        QCOMPARE(rig.Row(), QList<QWidget*>({rig.content->pMasterDimmerWnd, rig.content->pDimmerWnd}));
        QCOMPARE(rig.content->pMasterDimmerWnd->pSlider->pSpinBox->value(), 40);
        QCOMPARE(rig.content->pDimmerWnd->pSlider->pSpinBox->value(), 90);
        QVERIFY(rig.content->presetsWndArray.isEmpty());

        // Half way on "Dimmer": each beam dimmer of each fixture within its own range.
        rig.content->pDimmerWnd->pSlider->pSpinBox->setValue(128);
        // Masters stay untouched (40 and 0). On b's 0–127 beam dimmer the fader's 128 becomes 63,
        // while its full-range beam takes 128.
        QCOMPARE(QList<int>({rig.Work(a, 0), rig.Work(a, 1), rig.Work(a, 2)}), QList<int>({40, 128, 128}));
        QCOMPARE(QList<int>({rig.Work(b, 0), rig.Work(b, 1), rig.Work(b, 2), rig.Work(b, 3)}),
                 QList<int>({0, 63, 128, 0}));

        // Without master dimmers on every fixture, "Dimmer" alone.
        CFixture* c = rig.t.Patch(rig.t.Own(MakeTestProfile("X D")), 30);
        // c has no master dimmer, so the master pane is hidden and only Dimmer remains.
        rig.SelectOnTab({a, c});
        QCOMPARE(rig.Row(), QList<QWidget*>{rig.content->pDimmerWnd});
        QVERIFY(rig.content->pMasterDimmerWnd->isHidden());
    }

    void sameProfileKeepsTheRowAndPanelsAreKept()
    {
        CTabRig rig;
        CFixtureProfile* spot = rig.t.Own(MakePresetProfile("X S", 0, "Spot"));
        CFixtureProfile* wash = rig.t.Own(MakePresetProfile("R G B X", 3, "Wash"));
        CFixture* a = rig.t.Patch(spot, 0);
        CFixture* b = rig.t.Patch(spot, 10);
        CFixture* w = rig.t.Patch(wash, 20);
        rig.SelectOnTab({a});
        // QPointer turns null when the panel is deleted, which lets the later checks see deletion.
        QPointer<CSelPresetsWnd> spotPanel = rig.content->presetsWndArray.value(0);
        QVERIFY(spotPanel);
        QCOMPARE(rig.Row(), QList<QWidget*>{spotPanel.data()});

        // Another fixture of the profile: the row stays, the levels follow.
        rig.t.show.workDmxArray[0][10] = 50;
        // Same profile: the cached panel stays, no second panel is made, and its pane reloads b's
        // level. The level 50 on b's first channel selects list row 1.
        rig.SelectOnTab({b});
        QCOMPARE(rig.Row(), QList<QWidget*>{spotPanel.data()});
        QCOMPARE(rig.content->presetsWndArray.size(), 1);
        QCOMPARE(spotPanel->presetWndArray[0]->pSlider->pSpinBox->value(), 50);
        QCOMPARE(spotPanel->presetWndArray[0]->pList->currentRow(), 1);

        // Another profile, then back: the first panel serves again.
        rig.SelectOnTab({w});
        // A different profile gets a second panel. The first one is hidden but kept, and it is
        // reused on return.
        QCOMPARE(rig.content->presetsWndArray.size(), 2);
        QVERIFY(spotPanel->isHidden());
        rig.SelectOnTab({a});
        QCOMPARE(rig.content->presetsWndArray.size(), 2);
        QCOMPARE(rig.Row(), QList<QWidget*>{spotPanel.data()});
        QVERIFY(!spotPanel->isHidden());

        // After UpdateShow, and after ReleaseShow, new panels.
        rig.tab->UpdateShow();
        QVERIFY(!spotPanel);
        QVERIFY(rig.Row().isEmpty());
        QVERIFY(!rig.tab->pLastSelProfile && !rig.tab->pLastSelFixture);
        rig.SelectOnTab({a});
        spotPanel = rig.content->presetsWndArray.value(0);
        QVERIFY(spotPanel);
        rig.tab->ReleaseShow();
        QVERIFY(!spotPanel);
        QVERIFY(rig.content->presetsWndArray.isEmpty());
        QVERIFY(rig.Row().isEmpty());
        rig.SelectOnTab({a});
        QCOMPARE(rig.content->presetsWndArray.size(), 1);
    }

    void nothingToShowEmptiesTheRow()
    {
        CTabRig rig;
        CFixture* rgb = rig.t.Patch(rig.t.Own(MakeTestProfile("R G B")), 0);
        CFixture* shutter = rig.t.Patch(rig.t.Own(Named(MakeTestProfile("S"), "Shutter")), 10);
        CFixture* gobo = rig.t.Patch(rig.t.Own(Named(MakeTestProfile("X"), "Gobo")), 20);
        rig.SelectOnTab({rgb});
        // The RGB fixture alone shows just its picker.
        QCOMPARE(rig.Row().size(), 1);
        // Two profiles with nothing in common.
        rig.SelectOnTab({shutter, gobo});
        QVERIFY(rig.Row().isEmpty());
        rig.SelectOnTab({rgb});
        // An empty selection also empties the row and hides the picker.
        rig.SelectOnTab({});
        QVERIFY(rig.Row().isEmpty());
        QVERIFY(rig.content->pickerArray[0]->isHidden());
        // These must run with nothing shown.
        rig.content->UpdateDmxLevels();
        rig.content->UpdateActivChannels();
    }

    void digitKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        QTest::newRow("0 zoom") << 0 << "zoom";
        QTest::newRow("1 pan") << 1 << "pan";
        QTest::newRow("2 tilt") << 2 << "tilt";
        QTest::newRow("3 dimmer") << 3 << "dimmer";
        QTest::newRow("4 shutter") << 4 << "shutter";
        QTest::newRow("5 gobo wheel") << 5 << "gobo";
        QTest::newRow("6 gobo rotation") << 6 << "gobo rotation";
        QTest::newRow("7 colour wheel") << 7 << "colour wheel";
        QTest::newRow("8 red") << 8 << "red";
        QTest::newRow("9 focus") << 9 << "focus";
    }

    void digitKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        CTabRig rig;
        CFixtureProfile* p = MakeTestProfile("R G B P T D S X X X X X", 0, false);
        const gtChannelType types[5] = {gtChannelZoom, gtChannelGoboWheel, gtChannelGoboRot,
                                        gtChannelColorWheel, gtChannelFocus};
        for (int i = 0; i < 5; ++i)
            p->GetChannel(7 + i)->nType = types[i];
        p->InitChannels();
        CFixture* a = rig.t.Patch(rig.t.Own(p), 0);
        rig.SelectOnTab({a});
        rig.ShowActive();
        const QMap<QString, QWidget*> sliders{
            {"zoom", PaneOfType(rig.content, gtChannelZoom)->pSlider->pSlider},
            {"pan", rig.content->pCurPanTiltWnd->pPanSlider->pSlider},
            {"tilt", rig.content->pCurPanTiltWnd->pTiltSlider->pSlider},
            {"dimmer", PaneOfType(rig.content, gtChannelDimmer)->pSlider->pSlider},
            {"shutter", PaneOfType(rig.content, gtChannelShutter)->pSlider->pSlider},
            {"gobo", PaneOfType(rig.content, gtChannelGoboWheel)->pSlider->pSlider},
            {"gobo rotation", PaneOfType(rig.content, gtChannelGoboRot)->pSlider->pSlider},
            {"colour wheel", PaneOfType(rig.content, gtChannelColorWheel)->pSlider->pSlider},
            {"red", rig.content->pCurColorPicker->pSliderR->pSlider},
            {"focus", PaneOfType(rig.content, gtChannelFocus)->pSlider->pSlider}};
        // A digit key returns false here and moves focus to its fader, e.g. 1 to the pad's pan
        // slider and 8 to the picker's red slider.
        QVERIFY(!rig.content->OnKeyPressed(Qt::Key_0 + key, false));
        QCOMPARE(QApplication::focusWidget(), sliders[target]);

        // Nothing while the show plays, and nothing for other keys.
        rig.content->pCurPanTiltWnd->pCenterButton->setFocus();
        QWidget* before = QApplication::focusWidget();
        // While playing, the digit changes nothing. Key_A, which is not a digit, changes nothing
        // even when stopped.
        rig.t.show.bPlaying = true;
        rig.content->OnKeyPressed(Qt::Key_0 + key, false);
        QCOMPARE(QApplication::focusWidget(), before);
        rig.t.show.bPlaying = false;
        rig.content->OnKeyPressed(Qt::Key_A, false);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    void keyThreeWithMixedProfiles()
    {
        CTabRig rig;
        CFixture* a = rig.t.Patch(rig.t.Own(Named(MakeTestProfile("D D@0 D@1", 2), "A")), 0);
        CFixture* b = rig.t.Patch(rig.t.Own(Named(MakeTestProfile("X D@0 D@1 D", 2), "B")), 10);
        CFixture* c = rig.t.Patch(rig.t.Own(Named(MakeTestProfile("D X"), "C")), 20);
        rig.SelectOnTab({a, b});
        rig.ShowActive();
        // a and b both have a master dimmer. With the flag true, 3 goes to the master fader.
        rig.content->OnKeyPressed(Qt::Key_3, true);
        QCOMPARE(QApplication::focusWidget(), rig.content->pMasterDimmerWnd->pSlider->pSlider);
        // c's profile "D X" gives one dimmer and no master, so with a and c, and the flag false, 3
        // goes to the Dimmer fader.
        rig.SelectOnTab({a, c});
        rig.content->OnKeyPressed(Qt::Key_3, false);
        QCOMPARE(QApplication::focusWidget(), rig.content->pDimmerWnd->pSlider->pSlider);
    }

    void effectsWindowBorrowsThePadAndAPicker()
    {
        CTabRig rig;
        CFixtureProfile* head = rig.t.Own(MakePresetProfile("R G B P T X", 5, "Head"));
        CFixtureProfile* scanner = rig.t.Own(MakePresetProfile("P T X", 2, "Scanner"));
        CFixture* a = rig.t.Patch(head, 0);
        CFixture* s = rig.t.Patch(scanner, 10);
        rig.SelectOnTab({a});
        CPanTiltWnd* pad = rig.content->pCurPanTiltWnd;
        CColorPicker* picker = rig.content->pCurColorPicker;
        CSelPresetsWnd* panel = rig.content->presetsWndArray.value(0);
        // Hiding the pad takes it out of the row; showing it puts it back between the picker and
        // the panel.
        rig.content->HidePanTiltWnd();
        QCOMPARE(rig.Row(), QList<QWidget*>({picker, panel}));
        QVERIFY(pad->isHidden());
        rig.content->ShowPanTiltWnd();
        QCOMPARE(rig.Row(), QList<QWidget*>({picker, pad, panel}));
        // The selection's own picker stays where an editor asks for one and gives it back.
        rig.content->ShowColorPicker();
        rig.content->HideColorPicker();
        QCOMPARE(rig.Row(), QList<QWidget*>({picker, pad, panel}));
        QCOMPARE(rig.content->pCurColorPicker, picker);

        // Without a picker: the pad goes back first; a lent picker comes and goes.
        rig.SelectOnTab({s});
        pad = rig.content->pCurPanTiltWnd;
        panel = rig.content->presetsWndArray.value(rig.content->nCurPresetsWnd);
        rig.content->HidePanTiltWnd();
        rig.content->ShowPanTiltWnd();
        QCOMPARE(rig.Row(), QList<QWidget*>({pad, panel}));
        rig.content->ShowColorPicker();
        // The scanner has no colour, so picker 0 is lent in front of the pad. bShowColor stays
        // false, and giving the picker back removes it and leaves no current picker.
        QCOMPARE(rig.Row(), QList<QWidget*>({rig.content->pickerArray[0], pad, panel}));
        QVERIFY(!rig.content->bShowColor);
        rig.content->HideColorPicker();
        QCOMPARE(rig.Row(), QList<QWidget*>({pad, panel}));
        QVERIFY(!rig.content->pCurColorPicker);
    }

    void activationToggles()
    {
        CTabRig rig;
        CFixtureProfile* head = rig.t.Own(MakePresetProfile("R G B W P~ T~ X", 8, "Head"));
        CFixture* a = rig.t.Patch(head, 0);
        CFixture* b = rig.t.Patch(head, 20);
        CScene* program = rig.SelectedStep(true);
        // Channel numbers are absolute: a starts at 0 and b at 20, so 21 is b's green and 28 is
        // b's gobo.
        program->SetActivChannel(0, 0, true);  // a's red
        program->SetActivChannel(0, 1, true);  // a's green
        program->SetActivChannel(0, 21, true); // b's green
        program->SetActivChannel(0, 8, true);  // a's gobo
        program->SetActivChannel(0, 28, true); // b's gobo
        rig.t.listener.bProgramsMode = true;
        rig.content->ShowActivMode();
        rig.SelectOnTab({a, b});
        CColorPicker* picker = rig.content->pCurColorPicker;
        CPanTiltWnd* pad = rig.content->pCurPanTiltWnd;
        // The states follow from the active channels: red on a only gives 2, green on both gives
        // 0, blue and white on neither give 1. Pan and tilt are on neither (1, 1); the gobo is on
        // both (0).
        QCOMPARE(QList<int>({picker->pModeR->nState, picker->pModeG->nState, picker->pModeB->nState,
                             picker->pModeW->nState}),
                 QList<int>({2, 0, 1, 1}));
        QCOMPARE(QList<int>({pad->pPanModeCtrl->nState, pad->pTiltModeCtrl->nState}), QList<int>({1, 1}));
        QCOMPARE(PaneOfType(rig.content, gtChannelGoboWheel)->pModeCtrl->nState, 0);
        QVERIFY(!picker->pModeR->isHidden() && !pad->pPanModeCtrl->isHidden());
        // The 16-bit pad in use shrinks to 119, and the unused 8-bit pad's tilt fader is also at
        // the shortened 239.
        QCOMPARE(pad->pPanSlider->height(), 119);
        QCOMPARE(rig.content->panTiltArray[0]->pTiltSlider->height(), 239);
        QVERIFY(!rig.content->pDimmerWnd->pModeCtrl->isHidden());

        // A colour change in a program with steps switches the toggles on; the pad's toggle
        // switched off takes pan out of the program on both fixtures.
        picker->pSliderB->pSpinBox->setValue(90);
        // Changing blue activates it on both fixtures, so its toggle becomes 0 and b's blue (20 +
        // 2 = 22) is active.
        QCOMPARE(picker->pModeB->nState, 0);
        QVERIFY(program->IsActivChannel(0, 22));
        pad->OnCenter();
        // Center activates pan on both fixtures: a's coarse pan 4 and b's fine pan 25.
        QVERIFY(program->IsActivChannel(0, 4) && program->IsActivChannel(0, 25));
        pad->OnPanModeChanged(false);
        QVERIFY(!program->IsActivChannel(0, 4) && !program->IsActivChannel(0, 25));
        // Switching pan off deactivates a's 4 and 5 and b's 25, while a's tilt (6) stays active.
        QVERIFY(!program->IsActivChannel(0, 5) && program->IsActivChannel(0, 6));

        rig.t.show.UpdateActivMode();
        rig.content->UpdateActivChannels();
        // After re-reading, pan shows 1 (none active) and tilt 0 (all active).
        QCOMPARE(pad->pPanModeCtrl->nState, 1);
        QCOMPARE(pad->pTiltModeCtrl->nState, 0);

        // Scenes mode: hidden again, full heights, and the toggles left alone.
        rig.content->HideActivMode();
        QVERIFY(picker->pModeR->isHidden() && pad->pPanModeCtrl->isHidden());
        // Hiding the toggles gives the pan slider back its full 127.
        QCOMPARE(pad->pPanSlider->height(), 127);
        QVERIFY(rig.content->presetsWndArray[0]->presetWndArray[0]->pModeCtrl->isHidden());
        rig.t.listener.bProgramsMode = false;
        pad->pTiltModeCtrl->nState = 1;
        rig.content->UpdateActivChannels();
        // Outside programs mode UpdateActivChannels leaves toggle states alone; the 1 set by hand
        // survives.
        QCOMPARE(pad->pTiltModeCtrl->nState, 1);
    }

    void mixedDimmerToggles()
    {
        CTabRig rig;
        CFixtureProfile* first = rig.t.Own(Named(MakeTestProfile("D D@0 D@1", 2), "First"));
        CFixtureProfile* second = rig.t.Own(Named(MakeTestProfile("X D@0 D@1 D", 2), "Second"));
        CFixture* a = rig.t.Patch(first, 0);
        CFixture* b = rig.t.Patch(second, 10);
        CScene* program = rig.SelectedStep(true);
        program->SetActivChannel(0, 1, true);  // a's first beam dimmer
        program->SetActivChannel(0, 11, true); // b's first beam dimmer
        program->SetActivChannel(0, 0, true);  // a's master
        rig.t.listener.bProgramsMode = true;
        rig.SelectOnTab({a, b});
        // Only the first beam dimmers are active, on both fixtures, and the Dimmer toggle reads 0.
        // The master is active on a (channel 0) but not on b (channel 13), which gives 2.
        QCOMPARE(rig.content->pDimmerWnd->pModeCtrl->nState, 0);
        QCOMPARE(rig.content->pMasterDimmerWnd->pModeCtrl->nState, 2);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestPresetsWnd)
#include "tst_presetswnd.moc"
