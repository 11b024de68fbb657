#pragma once

#include "model/gtprofile.h"

#include <QList>
#include <QPixmap>

class CChannelPixmaps;
class CGTChannel;
class CGTPreset;

// A profile as patched in a show: the channels of its current mode sorted by function (colour
// groups, pan/tilt pairs, dimmers, master dimmers, colour dimmers, other channels). Everything
// that works by function goes through this classification instead of looking at channel types.
class CFixtureProfile : public CGTProfile
{
public:
    // An empty profile (one empty mode).
    CFixtureProfile();
    // Loads the profile file at path in full.
    explicit CFixtureProfile(const QString& path);
    // A copy of the profile part, classified again so that it can be patched at once.
    CFixtureProfile(const CFixtureProfile& other);
    CFixtureProfile& operator=(const CFixtureProfile&) = delete;
    ~CFixtureProfile();

    // Every count to 0 and every flag of the classification cleared.
    void Init();
    // Classifies the current mode.
    void InitChannels();
    // Re-links the channels, finds the beam extent, then classifies.
    void Update();

    // The number of beams: the beam positions, 1 when there are none.
    int GetNbBeams() const;
    // Channel index of the current mode, or null.
    CGTChannel* GetChannel(int index) const;

    void CheckBeams(CGTChannel* channel, int beamCount);
    bool HasSameBeams(CGTChannel* a, int na, CGTChannel* b, int nb) const;
    bool AddRGBChannels(CGTChannel* r, CGTChannel* g, CGTChannel* b);
    bool AddCMYChannels(CGTChannel* c, CGTChannel* m, CGTChannel* y);
    bool AddPanTiltChannels(CGTChannel* pan, CGTChannel* tilt);
    void AddChannel(CGTChannel* channel);
    void CheckValidChannels();
    void SetWChannels(QList<CGTChannel*>& whites);

    // The channel indexes of the other members of the channel's colour group; -1 where there is none.
    void GetColorChannels(CGTChannel* channel, int& a, int& b, int& c) const;
    // The per-beam list of that kind (panArray ... whiteArray), and the fine channels of the pan and
    // tilt lists; null for gtListNone (and for the fine channels of a colour list).
    const QList<CGTChannel*>* GetBeamList(gtBeamList list) const;
    const QList<CGTChannel*>* GetBeamFineList(gtBeamList list) const;
    // Whether the channel drives a selected beam of selection (a channel without beams: any beam).
    bool IsSelected(const CGTChannel* channel, const QList<bool>& selection) const;
    void UpdatePicture();
    QPixmap GetPixmap(CGTChannel* channel, CGTPreset* preset) const;

    int nNbChannels;
    int nNbColors;
    int nNbPanTilt;
    int nNbDimmers;
    int nNbMasterDimmers;
    int nNbColorDimmers;
    int nNbOthers;
    bool bColor;
    bool bPanTilt;
    bool bOther;
    bool bDimmer;
    bool bMasterDimmer;
    bool bColorDimmer;
    bool bCMY;
    bool bWhite;
    bool bPanTilt16;
    QPixmap pixPicture;
    // Channel pointers into the current mode; none is owned.
    QList<CGTChannel*> redArray;
    QList<CGTChannel*> greenArray;
    QList<CGTChannel*> blueArray;
    QList<CGTChannel*> whiteArray;
    QList<CGTChannel*> panArray;
    QList<CGTChannel*> panFineArray;
    QList<CGTChannel*> tiltArray;
    QList<CGTChannel*> tiltFineArray;
    QList<CGTChannel*> otherArray;
    QList<CGTChannel*> otherFineArray;
    QList<CGTChannel*> dimmerArray;
    QList<CGTPreset*> dimmerPresetArray;
    QList<CGTChannel*> masterDimmerArray;
    QList<CGTPreset*> masterDimmerPresetArray;
    QList<CGTChannel*> colorDimmerArray;
    QList<CChannelPixmaps*> pixmapsArray; // owned, parallel to otherArray

private:
    void ClearColors();
    void ClearChannelLists();
};
