#pragma once

// Profiles with presets and a show around them, for the tests of the Presets tab and its controls.
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/support/testshow.h"

#include <QListWidget>
#include <QTest>

// Appends a preset of the given kind to a channel.
inline CGTPreset* AddPreset(CGTChannel* channel, const QString& name, int start, int end, int def,
                            gtPresetType type = gtPresetPlain)
{
    auto* preset = new CGTPreset;
    preset->nType = type;
    preset->strName = name;
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    preset->ucDmxDefault = uchar(def);
    channel->presetArray.append(preset);
    return preset;
}

// A profile from MakeTestProfile's codes whose channel `withPresets` (an index) gets three presets,
// 0-9 "Open", 10-99 "Star" and 100-255 "Cone" (defaults 5, 50, 200), then classified; path names
// it for the panel cache.
inline CFixtureProfile* MakePresetProfile(const QString& codes, int withPresets, const QString& path,
                                          int beams = 0)
{
    CFixtureProfile* profile = MakeTestProfile(codes, beams, false);
    CGTChannel* channel = profile->GetChannel(withPresets);
    AddPreset(channel, "Open", 0, 9, 5, gtPresetGobo);
    AddPreset(channel, "Star", 10, 99, 50, gtPresetGobo);
    AddPreset(channel, "Cone", 100, 255, 200, gtPresetGobo);
    profile->strPath = path;
    profile->InitChannels();
    return profile;
}

// The show of a test: fixtures selected through the show, the current scene or program with one
// step that is selected.
struct CPresetRig
{
    CTestShow t{4};

    uchar Work(CFixture* fixture, int channel) const
    {
        return GTDmxRead(t.show.workDmxArray, t.show.nNbUniverses, fixture->nUniverse,
                         fixture->nAddress + channel);
    }
    void Select(const QList<CFixture*>& fixtures)
    {
        t.show.selFixtArray = fixtures;
        t.show.UpdateSelection();
    }
    // A scene (or program) with one step holding the selected fixtures, the step selected.
    CScene* SelectedStep(bool program)
    {
        CScene* scene = program ? t.show.AddProgram(0, "P") : t.show.AddScene(0, "S");
        scene->AddStep(0, nullptr);
        scene->ResetSelectedSteps();
        scene->AddSelectedStep(0);
        return scene;
    }
    static int StepLevel(CScene* scene, CFixture* fixture, int channel)
    {
        const CFixtureLevels* levels = scene->stepArray[0]->GetFixtureLevels(fixture);
        return levels ? levels->GetLevel(channel) : -1;
    }
};

// A click on the item in row of a shown list.
inline void ClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
