#pragma once

#include "model/show.h"
#include "tests/support/recordingshowlistener.h"

class CFixtureProfile;

// A show for one test: DMX buffers for the given universes, a recording listener, and installed
// as pShow for the life of the object (the previous pShow comes back afterwards).
class CTestShow
{
public:
    explicit CTestShow(int universes = 4);
    ~CTestShow();

    // Appends a profile to the show (which owns it) and returns it.
    CFixtureProfile* Own(CFixtureProfile* profile);
    // Patches a fixture of the profile, with every beam selected, and returns it.
    CFixture* Patch(CFixtureProfile* profile, int address, int universe = 0, int id = -2);

    CShow show;
    CRecordingShowListener listener;

private:
    CShow* m_previous;
    int m_nextId = 1;
};

// Builds a one-mode profile from a line of channel codes separated by blanks, classified unless
// told otherwise; the caller owns it. Codes: R G B C M Y W (white / amber) P (pan) T (tilt)
// D (dimmer with a Dimmer preset 0..255) d (dimmer without Dimmer preset) K (colour dimmer)
// S (shutter) X (gobo wheel, an other channel). Suffixes, in this order: "~" adds the fine channel
// of a 16-bit pair right after the channel; "@0,1" lists the beams the channel drives;
// "=10-200" sets the range of a D channel's Dimmer preset.
// With beams >= 2 the profile gets that many beam positions in a row, (0, 0), (1, 0) ...
CFixtureProfile* MakeTestProfile(const QString& channels, int beams = 0, bool classify = true);

// Saves a show of `fixtures` RGB fixtures patched one after the other on universe 0, all selected,
// and a scene named `sceneName` of one dark step; false when the file cannot be written.
bool SaveRgbShow(const QString& path, int fixtures, const QString& sceneName);
