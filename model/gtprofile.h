#pragma once

#include "model/gtprofiletypes.h"

#include <QList>
#include <QString>

class CGTMode;
class QFile;
class QIODevice;

// A fixture profile: picture and 2-D shape, beams, pan/tilt geometry and its modes.
class CGTProfile
{
public:
    struct gtBeamPos
    {
        float x = 0;
        float y = 0;
    };

    // Opens the profile file at path; the caller tests the profile to learn whether it opened.
    CGTProfile(const QString& path, const QString& folder, bool fast);
    // An empty profile with one empty mode.
    explicit CGTProfile(const QString& folder);
    // A copy owns copies of every mode, linked to its own channels only.
    CGTProfile(const CGTProfile& other);
    CGTProfile& operator=(const CGTProfile& other);
    ~CGTProfile();

    void InitProfile(bool release);
    void Release();
    void CopyProfileProperties(const CGTProfile& other);
    void CopyProfile(const CGTProfile& other);

    void UpdateChannelsPtrs();
    void UpdateBeamPosMax();
    void UpdateProfilePicturePath();

    QString GetPath() const { return strPath; }
    // The file name of the profile path without folders and without everything from its first dot.
    QString GetName() const;

    // Loads a profile file: ".gtp" files in the shifted form, any other in UTF-16 hexadecimal
    // text. A file that fails to load leaves the profile reset (one empty mode).
    bool Open(const QString& path, bool fast);
    bool Open(QFile* file, bool fast);
    // Writes the profile file with every mode. The old file survives a failed save.
    bool SaveAs(const QString& path);
    bool SaveAs(QIODevice* device);

    // The part of a path after its last "Profiles/", the whole path without one.
    static QString ProfilePath(const QString& path);

    QString strPicture;
    QString strPath;   // relative to the profile library folder
    QString strFolder; // picture folder, given at construction
    int nCurMode;
    int nPictureIndex;
    int nBeamOpening;
    int nAmpliPan;
    int nAmpliTilt;
    int nTimePan;
    int nTimeTilt;
    uchar ucPanCenter;
    uchar ucTiltCenter;
    int nFixtType; // 0 LED, 1 traditional, 2 scanner, 3 moving head, 4 laser, other
    gtShapeType nShapeType;
    float fBeamMaxX;
    float fBeamMaxY;
    QList<gtBeamPos> beamPosArray;
    QList<CGTMode*> modeArray; // owned
};
