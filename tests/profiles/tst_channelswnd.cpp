// The Channels tab: labels, colours and links from the patch, level refreshes that write nothing,
// program marks, and the universe switch.
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/scene.h"
#include "model/step.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxpresetctrl.h"
#include "profiles/dmxsliderctrl.h"
#include "tests/support/testshow.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/slidermodectrl.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace
{
// Light and dark background colours of a fader that no fixture covers.
const QColor kNoLight(240, 240, 255), kNoDark(200, 200, 215);
// Colours of the fixtures marked 'A'; fixtures take this pair and the next one in turn, in address
// order.
const QColor kALight(246, 226, 255), kADark(186, 166, 225);
const QColor kBLight(204, 231, 240), kBDark(154, 191, 180);

// 'A' or 'B' for the two fixture pairs, '-' for no fixture, '?' for anything else; the toggle
// must carry the fader's pair.
char Pair(const CDmxSliderCtrl* fader)
{
    // The mode toggle must hold the same light and dark colours as its fader; any mismatch reads
    // as '?', so a stale toggle colour fails the comparisons.
    if (fader->pModeCtrl->clrLight != fader->clrBackLight || fader->pModeCtrl->clrDark != fader->clrBack)
        return '?';
    if (fader->clrBackLight == kNoLight && fader->clrBack == kNoDark)
        return '-';
    if (fader->clrBackLight == kALight && fader->clrBack == kADark)
        return 'A';
    if (fader->clrBackLight == kBLight && fader->clrBack == kBDark)
        return 'B';
    return '?';
}

// The pairs of faders first .. first + n - 1 as a string.
QString Pairs(const CDmxChannelsWnd& row, int first, int n)
{
    QString s;
    for (int i = first; i < first + n; ++i)
        s += QLatin1Char(Pair(row.sliderArray[i]));
    return s;
}

// Name labels of faders first .. first + n - 1, joined with '|', so an empty label shows as
// nothing between two bars.
QString Names(const CDmxChannelsWnd& row, int first, int n)
{
    QStringList names;
    for (int i = first; i < first + n; ++i)
        names << row.sliderArray[i]->pNameLabel->text();
    return names.join('|');
}

// Checks that a fader carries nothing from the patch: no fixture, channel, 16-bit partner, colour
// group or preset links, no name, and the colours of no fixture. A failed check returns from this
// helper only; QTest still marks the test as failed.
void ExpectBare(const CDmxChannelsWnd& row, int address)
{
    const CDmxSliderCtrl* fader = row.sliderArray[address];
    QVERIFY(!fader->pFixture && !fader->pChannel && !fader->pPartner);
    QVERIFY(!fader->pGroup1 && !fader->pGroup2 && !fader->pGroup3);
    QVERIFY(!fader->pPresetCtrl->pChannel && !fader->pPresetCtrl->pProfile);
    QVERIFY(fader->pNameLabel->text().isEmpty());
    QCOMPARE(Pair(fader), '-');
}
} // namespace

class TestChannelsWnd : public QObject
{
    Q_OBJECT

private slots:
    void emptyPatch()
    {
        CTestShow t(4);
        QElapsedTimer timer;
        timer.start();
        CChannelsWnd tab;
        // Only logged, never compared: the time taken to build the 512 faders is printed for
        // information.
        qInfo("Channels tab with 512 faders built in %lld ms", timer.elapsed());
        CDmxChannelsWnd& row = *tab.pChannelsWnd;
        QCOMPARE(tab.objectName(), QString("CChannelsWndClass"));
        QCOMPARE(tab.minimumHeight(), 260);
        QCOMPARE(tab.pSelUniv->pSelUniverse->nNbUniverses, 4);
        QCOMPARE(row.nNbFaders, 512);
        // With nothing patched, neither refresh may link or label a fader, and every level stays
        // 0.
        row.UpdateShow();
        row.UpdateDmxLevels();
        for (int i = 0; i < 512; ++i)
        {
            ExpectBare(row, i);
            // nChannel counts from 0 while the label counts from 1, so fader 0 reads "1".
            QCOMPARE(row.sliderArray[i]->nChannel, short(i));
            QCOMPARE(row.sliderArray[i]->pChannelLabel->text(), QString::number(i + 1));
            QCOMPARE(row.sliderArray[i]->pSpinBox->value(), 0);
            QVERIFY(row.sliderArray[i]->pModeCtrl->isHidden());
        }
    }

    void fixturesAlternateColours()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        CFixtureProfile* rgb = t.Own(MakeTestProfile("R G B"));
        // The patch order (20, 0, then 10) differs from the address order that the colours follow.
        t.Patch(rgb, 20, 0);
        t.Patch(rgb, 0, 0);
        t.Patch(rgb, 5, 1); // another universe: it does not count
        t.Patch(rgb, 10, 0);
        t.Patch(t.Own(MakeTestProfile("X")), 3, 0);
        row.UpdateShow();
        // Traced: the RGB at 0 fills 0-2 with A, X at 3 takes B, faders 4-9 are free, the RGB at
        // 10 fills 10-12 with A, and the one at 20 fills 20-22 with B. The fixture at 5 in
        // universe 1 leaves 5-7 bare.
        QCOMPARE(Pairs(row, 0, 24), QString("AAAB------AAA-------BBB-"));
        QCOMPARE(Names(row, 0, 4), QString("R|G|B|X"));
        ExpectBare(row, 5);
        // Fader 11 is the second channel of the fixture at address 10, so it links that fixture,
        // the profile's channel 1 and the profile itself.
        QCOMPARE(row.sliderArray[11]->pFixture->nAddress, 10);
        QCOMPARE(row.sliderArray[11]->pChannel, rgb->GetChannel(1));
        QCOMPARE(row.sliderArray[11]->pPresetCtrl->pProfile, rgb);
        // In its own universe, the fixture of universe 1 is the first one.
        row.UpdateSelection(1);
        QCOMPARE(Pairs(row, 0, 10), QString("-----AAA--"));
    }

    void fitBoundary_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("shown");
        // A 4-channel fixture at 508 ends on 511, the last of the 512 faders; at 509 it would need
        // a fader 512, which does not exist.
        QTest::newRow("last channel on 512") << 508 << true;
        QTest::newRow("one past the end") << 509 << false;
    }

    void fitBoundary()
    {
        QFETCH(int, address);
        QFETCH(bool, shown);
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        t.Patch(t.Own(MakeTestProfile("R G B W")), address, 0);
        row.UpdateShow();
        if (shown)
        {
            QCOMPARE(Names(row, 508, 4), QString("R|G|B|W"));
            QCOMPARE(Pairs(row, 508, 4), QString("AAAA"));
            // The RGBW group is linked both ways: the white fader points back at the red one, and
            // the red one at the white, whose address the preset square holds.
            QCOMPARE(row.sliderArray[511]->pGroup1, row.sliderArray[508]);
            QCOMPARE(row.sliderArray[508]->pGroup3, row.sliderArray[511]);
            QCOMPARE(row.sliderArray[508]->pPresetCtrl->nWhiteAddr, 511);
        }
        else
        {
            // The fixture that does not fit shows on none of its faders, not even 509-511, and the
            // faders before it stay bare too.
            for (int i = 505; i < 512; ++i)
                ExpectBare(row, i);
        }
    }

    void linksOfPairsAndGroups()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        // Pan 16-bit, tilt 16-bit, then a 16-bit red in an RGB group and a colour dimmer.
        CFixtureProfile* p = t.Own(MakeTestProfile("P~ T~ R~ G B K"));
        // Addresses from 100: pan 100-101, tilt 102-103, red 104-105, green 106, blue 107, colour
        // dimmer 108.
        t.Patch(p, 100, 0);
        row.UpdateShow();
        auto at = [&](int i) { return row.sliderArray[100 + i]; };
        // The coarse and fine faders of a 16-bit channel point at each other.
        QCOMPARE(at(0)->pPartner, at(1));
        QCOMPARE(at(1)->pPartner, at(0));
        QCOMPARE(at(2)->pPartner, at(3));
        // A colour fader is linked to its group, not to its fine byte.
        QCOMPARE(at(4)->pPartner, nullptr);
        // Red links to green as group 1 and to blue as group 2; green points back to red, and blue
        // to green.
        QCOMPARE(at(4)->pGroup1, at(6));
        QCOMPARE(at(4)->pGroup2, at(7));
        QCOMPARE(at(4)->pGroup3, nullptr);
        QCOMPARE(at(6)->pGroup1, at(4));
        QCOMPARE(at(7)->pGroup2, at(6));
        const CDmxPresetCtrl* square = at(6)->pPresetCtrl;
        // The square holds absolute addresses of the coarse colour bytes (104 for red, not its
        // fine byte 105), and -1 because no white is patched.
        QCOMPARE(QList<int>({square->nRedAddr, square->nGreenAddr, square->nBlueAddr, square->nWhiteAddr}),
                 QList<int>({104, 106, 107, -1}));
        // The colour dimmer has a square of its own at 108 and joins no group or pair.
        QCOMPARE(at(8)->pPresetCtrl->nRedAddr, 108);
        QVERIFY(!at(8)->pGroup1 && !at(8)->pPartner);
    }

    void namesCutToSixCharacters()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        CFixtureProfile* p = t.Own(MakeTestProfile("X X X"));
        p->GetChannel(0)->strName = "Gobo wheel 1";
        p->GetChannel(1)->strName = "Strobe";
        p->GetChannel(2)->strName = QString();
        t.Patch(p, 0, 0);
        row.UpdateShow();
        // "Gobo wheel 1" is cut to "Gobo w", "Strobe" is exactly six characters and is kept, and
        // an empty name leaves the label empty.
        QCOMPARE(Names(row, 0, 3), QString("Gobo w|Strobe|"));
    }

    void refreshResetsEarlierFixtures()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        CFixture* rgb = t.Patch(t.Own(MakeTestProfile("R G B")), 0, 0);
        t.show.workDmxArray[0][0] = 255;
        row.UpdateShow();
        row.UpdateDmxLevels();
        QCOMPARE(row.sliderArray[0]->pSpinBox->value(), 255);

        // The RGB fixture goes, a lone colour channel comes on its address: its square must not
        // paint from the old group's addresses.
        QList<CFixture*> gone{rgb};
        t.show.RemoveFixtures(gone, false);
        // Patched at 1, the white channel sits where the RGB's green was, so faders 0 and 2 lose
        // their fixture.
        t.Patch(t.Own(MakeTestProfile("W")), 1, 0);
        row.UpdateShow();
        ExpectBare(row, 0);
        ExpectBare(row, 2);
        // UpdateShow puts the shown level of the freed fader 0 back to 0, even though the work
        // buffer still holds 255 there.
        QCOMPARE(row.sliderArray[0]->pSpinBox->value(), 0);
        const CDmxPresetCtrl* square = row.sliderArray[1]->pPresetCtrl;
        QCOMPARE(QList<int>({square->nRedAddr, square->nGreenAddr, square->nBlueAddr, square->nWhiteAddr}),
                 QList<int>({-1, -1, -1, -1}));
        QVERIFY(!row.sliderArray[1]->pGroup1);
        // Nothing was written back while resetting.
        QCOMPARE(int(t.show.workDmxArray[0][0]), 255);
    }

    void levelRefreshTouchesOnlyChangedFadersAndWritesNothing()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        CFixture* fixture = t.Patch(t.Own(MakeTestProfile("R G B")), 0, 0);
        CScene* scene = t.show.AddScene(0, "S");
        t.show.selFixtArray = {fixture};
        scene->AddStep(0, nullptr);
        scene->AddSelectedStep(0);
        row.UpdateShow();
        int changes = 0;
        for (CDmxSliderCtrl* fader : row.sliderArray)
            connect(fader->pSpinBox, &QSpinBox::valueChanged, [&] { ++changes; });
        t.show.workDmxArray[0][1] = 40;
        t.show.workDmxArray[0][300] = 7;
        t.show.workDmxArray[1][2] = 99; // another universe
        t.listener.Clear();
        row.UpdateDmxLevels();
        // Only faders 1 and 300 differ from what they show; the change in universe 1 is outside
        // the shown universe 0.
        QCOMPARE(changes, 2);
        QCOMPARE(row.sliderArray[1]->pSpinBox->value(), 40);
        QCOMPARE(row.sliderArray[300]->pSpinBox->value(), 7);
        QCOMPARE(row.sliderArray[2]->pSpinBox->value(), 0);
        // Unlike a fader move, the refresh calls no listener, creates no virtual fixture and
        // leaves the selected step's level at 0.
        QVERIFY(t.listener.calls.isEmpty());
        QVERIFY(t.show.virtualFixtArray.isEmpty());
        QCOMPARE(int(scene->stepArray[0]->fixtLevelsArray[0]->GetLevel(1)), 0);
        row.UpdateDmxLevels();
        // A second refresh with unchanged levels changes nothing.
        QCOMPARE(changes, 2);
    }

    void activationMarksOnlyInProgramsMode()
    {
        CTestShow t(4);
        CDmxChannelsWnd row(0);
        CScene* program = t.show.AddProgram(0, "P");
        // The mark set with 1 as the first argument, on channel 4, must not show in this row of
        // universe 0.
        program->SetActivChannel(0, 3, true);
        program->SetActivChannel(0, 511, true);
        program->SetActivChannel(1, 4, true);
        // Set by hand, so a refresh that does run has to clear it.
        row.sliderArray[7]->SetActiv(true);

        // Outside programs mode nothing changes.
        row.UpdateActivChannels();
        QVERIFY(row.sliderArray[7]->pModeCtrl->bActiv);
        QVERIFY(!row.sliderArray[3]->pModeCtrl->bActiv);

        t.listener.bProgramsMode = true;
        row.UpdateActivChannels();
        QList<int> on;
        for (int i = 0; i < 512; ++i)
        {
            if (row.sliderArray[i]->pModeCtrl->bActiv)
                on << i;
        }
        // Fader 7, set by hand, is now off: the refresh copies the program's marks over every
        // toggle.
        QCOMPARE(on, (QList<int>{3, 511}));

        // Without a current scene every toggle is off.
        t.show.pCurScene = nullptr;
        row.UpdateActivChannels();
        QVERIFY(!row.sliderArray[3]->pModeCtrl->bActiv);

        // Showing and hiding the toggles is separate from their marks.
        row.ShowActivMode();
        QVERIFY(!row.sliderArray[0]->pModeCtrl->isHidden());
        QVERIFY(!row.sliderArray[511]->pModeCtrl->isHidden());
        row.HideActivMode();
        QVERIFY(row.sliderArray[0]->pModeCtrl->isHidden());
    }

    void universeSwitch()
    {
        CTestShow t(4);
        CChannelsWnd tab;
        CDmxChannelsWnd& row = *tab.pChannelsWnd;
        t.Patch(t.Own(MakeTestProfile("R G B")), 0, 0);
        t.Patch(t.Own(MakeTestProfile("P T")), 10, 2);
        t.show.workDmxArray[0][0] = 50;
        t.show.workDmxArray[2][11] = 60;
        row.UpdateShow();
        row.UpdateDmxLevels();

        // A click on the third universe cell.
        tab.resize(800, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        CSelUniverseCtrl* cells = tab.pSelUniv->pSelUniverse;
        QCOMPARE(cells->rectArray.size(), 4);
        QTest::mouseClick(cells, Qt::LeftButton, {}, cells->rectArray[2].center());
        // The click moves the row, each fader and its preset control to universe 2.
        QCOMPARE(row.nUniverse, 2);
        QCOMPARE(row.sliderArray[11]->nUniverse, 2);
        QCOMPARE(row.sliderArray[11]->pPresetCtrl->nUniverse, 2);
        ExpectBare(row, 0);
        QCOMPARE(Names(row, 10, 2), QString("P|T"));
        // Levels are reread from universe 2: fader 0 drops to 0, fader 11 shows the 60 written
        // there, and universe 0 keeps its 50.
        QCOMPARE(row.sliderArray[0]->pSpinBox->value(), 0);
        QCOMPARE(row.sliderArray[11]->pSpinBox->value(), 60);
        QCOMPARE(int(t.show.workDmxArray[0][0]), 50);

        // A move now writes into the universe shown.
        row.sliderArray[11]->pSpinBox->setValue(61);
        QCOMPARE(int(t.show.workDmxArray[2][11]), 61);
        QCOMPARE(int(t.show.workDmxArray[0][11]), 0);

        // The scroll position is kept and given back.
        tab.SetScrollPos(500);
        QCOMPARE(tab.GetScrollPos(), 500);
    }
};

QTEST_MAIN(TestChannelsWnd)
#include "tst_channelswnd.moc"
