#pragma once

#include <QByteArray>

class CFixture;
class CFixtureProfile;
class CScene;
struct liveOptions;

// The levels of one fixture in one step: one byte per channel of the fixture's current mode (one
// for a virtual fixture). Levels read from a show file may hold fewer bytes (missing channels count
// as 0) or more (only the fixture's channels are written).
class CFixtureLevels
{
public:
    // With read, the levels come from the show's work buffer; else all 0.
    CFixtureLevels(CFixture* fixture, CScene* scene, bool read);
    // A copy belonging to scene; in a program the copied non-zero channels become active.
    CFixtureLevels(CFixtureLevels* src, CScene* scene);
    CFixtureLevels(const CFixtureLevels&) = delete;
    CFixtureLevels& operator=(const CFixtureLevels&) = delete;

    // Level of channel i; 0 past the end of the levels.
    uchar GetLevel(int i) const { return i >= 0 && i < levelArray.size() ? uchar(levelArray[i]) : 0; }

    // Copies the fixture's work levels; returns whether that activated channels of a program.
    bool ReadDmxLevels();
    // In a program: activates every inactive channel with a non-zero level; true when any was.
    bool UpdateActivChannels();
    // Activates channel i in the owning program, with its 16-bit partner and, for a colour channel,
    // its whole colour group.
    void UpdateActivChannel(int i);
    // Stores the level of channel i (the levels grow as needed); in a program the channel becomes
    // active, whatever the level.
    void SetLevel(int i, uchar level);
    void SetPanTiltLevels(int n, uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void SetColorLevels(int n, uchar r, uchar g, uchar b, uchar w);
    // Writes the levels into one 512-byte buffer per universe under the live options.
    void WriteDmxLevels(uchar** buffers, const liveOptions& options);

    int nNbChannels;
    CFixture* pFixture;        // not owned
    CFixtureProfile* pProfile; // not owned; null for a virtual fixture
    CScene* pScene;            // not owned
    QByteArray levelArray;

private:
    // The parts of WriteDmxLevels: the stored levels through the live dimmer, then the live board's
    // blackout or colour override on top.
    void WriteStoredLevels(uchar** buffers, const liveOptions& options);
    void WriteBlackOut(uchar** buffers);
    void WriteColorOverride(uchar** buffers, const liveOptions& options);
    // Channel i was written past its program's flags: the scene marks it as such.
    void MarkDirect(int i);
};
