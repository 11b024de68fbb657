#pragma once

#include <QList>

class CFixture;
class CFixtureLevels;
class CGTChannel;
class CMatrix;
class CScene;
struct liveOptions;

// One state of a scene: the time to fade into it, the time to hold it, and the levels of the
// fixtures it drives, at most one entry per fixture.
class CStep
{
public:
    // Fade 0, wait 1000; with fromSelection, the work levels of every selected fixture.
    CStep(CScene* scene, bool fromSelection);
    // The given times; the work levels of the matrix's members that have a selected beam, or
    // without a matrix of every selected fixture. Used by the effect rendering.
    CStep(CScene* scene, int fade, int wait, CMatrix* matrix);
    // A copy whose levels belong to scene.
    CStep(CScene* scene, CStep* src);
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;
    ~CStep();

    // The fixtures leave the show: their entries become raw channel levels at their addresses, owned
    // by scene (null for a step of the clipboard).
    void RemoveFixtures(const QList<CFixture*>& fixtures, CScene* scene);
    // The entry of the fixture, or null.
    CFixtureLevels* GetFixtureLevels(const CFixture* fixture) const;
    // Its place in fixtLevelsArray, or -1.
    qsizetype IndexOf(const CFixture* fixture) const;

    // Appends the fixture's work levels; in a program, a fixture that thereby drives a channel gets
    // zero levels in every other step.
    void AddFixtureLevels(CFixture* fixture, CScene* scene);
    // Re-reads (or adds) the work levels of every selected fixture.
    void ReadDmxLevels(CScene* scene);
    void ReadFixtureDmxLevels(CScene* scene, CFixture* fixture);

    // Writes values into the entries of the selected fixtures (their selected beams); a fixture
    // without entry gets one with the work levels the caller has already set.
    void SetPanTiltDmxLevels(CScene* scene, uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void SetColorDmxLevels(CScene* scene, uchar r, uchar g, uchar b, uchar w);
    void SetCommonDimmerDmxLevels(CScene* scene, uchar level, bool master);
    void SetChannelDmxLevel(CScene* scene, CGTChannel* channel, uchar level);

    // Every entry in list order; where fixtures overlap the later entry wins.
    void WriteDmxLevels(uchar** buffers, const liveOptions& options);

    int nFade;
    int nWait;
    QList<CFixtureLevels*> fixtLevelsArray; // owned
};
