#pragma once

#include "model/planplace.h"
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>

class CFixtureItem;
class CFixtureLevels;
class CFixtureProfile;
class CGTChannel;

// A patched fixture: a profile placed at a 0-based DMX address of a universe. The same class
// stands for a raw DMX channel (a virtual fixture: one channel, no profile), so that steps keep raw
// channel levels as fixture levels.
//
// Every level setter touches only the channels whose beams are selected in selBeamArray: a channel
// without beam list always, else when one of its beams is selected.
class CFixture : public CPlanPlace
{
public:
    // A virtual fixture.
    CFixture(int address, int universe);
    // A fixture read from a show file; no 2-D item yet.
    CFixture(int address, int universe, int id, int matrixId, const QString& name, CFixtureProfile* profile,
             bool invPan, bool invTilt, bool drawPicture, const QPoint& pos);
    // A fixture patched from the add-fixtures dialog, bound to its 2-D item.
    template <class Item>
    CFixture(int address, int universe, int id, int matrixId, const QString& name, CFixtureProfile* profile,
             bool invPan, bool invTilt, Item* item)
        : CFixture(address, universe, id, matrixId, name, profile, invPan, invTilt, false, QPoint())
    {
        SetItem(item);
    }
    CFixture(int address, int universe, int id, int matrixId, const QString& name, CFixtureProfile* profile,
             bool invPan, bool invTilt, std::nullptr_t)
        : CFixture(address, universe, id, matrixId, name, profile, invPan, invTilt, false, QPoint())
    {
    }
    CFixture(const CFixture&) = delete;
    CFixture& operator=(const CFixture&) = delete;

    // Channels driven: those of the profile's current mode, 1 for a virtual fixture.
    int GetNbChannels() const;
    bool IsVirtual() const { return !pProfile; }

    // The 2-D item is the 2-D view's (its `rect` holds the fixture's place on the plan, right and
    // bottom inclusive). The item's class belongs to the view, so the item is bound here where its
    // type is known. Until a fixture has an item, the accessors work on the stored position with
    // an empty size.
    template <class Item> void SetItem(Item* item)
    {
        pItem = item;
        BindItemRect(item ? &item->rect : nullptr);
    }
    void SetItem(std::nullptr_t)
    {
        pItem = nullptr;
        BindItemRect(nullptr);
    }

    // Whether the channel drives a selected beam (a channel without beam list always does).
    bool HasSelectedBeams(const CGTChannel* channel) const;

    // Writers of the show's work levels.
    void SetShowChannelLevel(CGTChannel* channel, uchar level);
    void SetShowColorLevels(uchar r, uchar g, uchar b, uchar w);
    void SetShowPanTiltLevels(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);

    // Writers of a step's levels of this fixture.
    void SetStepChannelLevel(CFixtureLevels* levels, CGTChannel* channel, uchar level);
    bool SetStepColorLevel(CFixtureLevels* levels, int group, uchar r, uchar g, uchar b, uchar w);
    void SetStepColorLevels(CFixtureLevels* levels, uchar r, uchar g, uchar b, uchar w);
    bool SetStepPanTiltLevel(CFixtureLevels* levels, int pair, uchar pan, uchar tilt, uchar panFine,
                             uchar tiltFine);
    void SetStepPanTiltLevels(CFixtureLevels* levels, uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    // The level scaled into each dimmer's (or master dimmer's) Dimmer preset range.
    void SetStepCommonDimmerLevels(CFixtureLevels* levels, uchar level, bool master);
    // The level measured against dimmer n's Dimmer preset range, stretched to 0..255.
    bool SetStepDimmerLevel(CFixtureLevels* levels, int n, uchar level);
    void SetStepDimmerLevels(CFixtureLevels* levels, uchar level);

    int nId;          // -1 for a virtual fixture
    int nMatrixId;    // -1 outside any matrix
    int nAddress;     // 0-based
    int nUniverse;    // 0-based
    int nMatrixIndex; // cell order in its matrix, -1 until sorted
    bool bInvPan;
    bool bInvTilt;
    bool bDrawPicture;
    QString strName;
    CFixtureItem* pItem;       // not owned
    CFixtureProfile* pProfile; // not owned; null for a virtual fixture
    QList<bool> selBeamArray;

private:
    void WriteShowLevel(const CGTChannel* channel, uchar level);
};
