/*
 * Holds a fixture profile and its owned modes, loads and saves it through CGTFile and rebuilds its
 * derived state. Every path that starts afresh ends in InitProfile, which leaves one empty mode;
 * copy and assignment clone every mode and then re-link the channel pointers of each. After a full
 * load Open re-links the channels and computes the beam maxima, while a fast load skips both.
 */
#include "model/gtprofile.h"

#include "model/gtmode.h"

#include "files/gtfile.h"

#include <QFile>
#include <QFileInfo>
#include "base/gtsavefile.h"

// Open calls InitProfile(true) again, releasing the mode added here before it reads.
CGTProfile::CGTProfile(const QString& path, const QString& folder, bool fast) : strFolder(folder)
{
    InitProfile(false);
    Open(path, fast);
}

CGTProfile::CGTProfile(const QString& folder) : strFolder(folder)
{
    InitProfile(false);
}

CGTProfile::CGTProfile(const CGTProfile& other)
{
    CopyProfile(other);
    UpdateChannelsPtrs();
}

CGTProfile& CGTProfile::operator=(const CGTProfile& other)
{
    if (this != &other)
    {
        Release();
        CopyProfile(other);
        UpdateChannelsPtrs();
    }
    return *this;
}

CGTProfile::~CGTProfile()
{
    Release();
}

// Without release the modes already held stay and one more empty mode is appended, so the
// constructors call it this way only while modeArray is empty.
void CGTProfile::InitProfile(bool release)
{
    if (release)
        Release();
    strPicture.clear();
    strPath.clear();
    nCurMode = 0;
    nPictureIndex = 0;
    nBeamOpening = 16;
    nAmpliPan = 360;
    nAmpliTilt = 220;
    nTimePan = 0;
    nTimeTilt = 0;
    ucPanCenter = 127;
    ucTiltCenter = 127;
    nFixtType = 0;
    nShapeType = gtShapeRect;
    fBeamMaxX = 0;
    fBeamMaxY = 0;
    beamPosArray.clear();
    modeArray.append(new CGTMode);
}

void CGTProfile::Release()
{
    qDeleteAll(modeArray);
    modeArray.clear();
    // nCurMode goes back to 0 so it never names a mode of the emptied list.
    nCurMode = 0;
}

void CGTProfile::CopyProfileProperties(const CGTProfile& other)
{
    strPicture = other.strPicture;
    strPath = other.strPath;
    strFolder = other.strFolder;
    nPictureIndex = other.nPictureIndex;
    nBeamOpening = other.nBeamOpening;
    nAmpliPan = other.nAmpliPan;
    nAmpliTilt = other.nAmpliTilt;
    nTimePan = other.nTimePan;
    nTimeTilt = other.nTimeTilt;
    ucPanCenter = other.ucPanCenter;
    ucTiltCenter = other.ucTiltCenter;
    nFixtType = other.nFixtType;
    nShapeType = other.nShapeType;
    fBeamMaxX = other.fBeamMaxX;
    fBeamMaxY = other.fBeamMaxY;
    beamPosArray = other.beamPosArray;
}

void CGTProfile::CopyProfile(const CGTProfile& other)
{
    CopyProfileProperties(other);
    for (const CGTMode* mode : other.modeArray)
        modeArray.append(new CGTMode(*mode));
    nCurMode = other.nCurMode;
}

void CGTProfile::UpdateChannelsPtrs()
{
    for (CGTMode* mode : modeArray)
        mode->UpdateChannelsPtrs();
}

void CGTProfile::UpdateBeamPosMax()
{
    // With fewer than two beam positions the old maxima stay as they are. The maxima of x and y
    // are taken apart, so (1, 5) and (3, 2) give 3 and 5.
    if (beamPosArray.size() < 2)
        return;
    fBeamMaxX = beamPosArray[0].x;
    fBeamMaxY = beamPosArray[0].y;
    for (const gtBeamPos& pos : beamPosArray)
    {
        fBeamMaxX = qMax(fBeamMaxX, pos.x);
        fBeamMaxY = qMax(fBeamMaxY, pos.y);
    }
}

void CGTProfile::UpdateProfilePicturePath()
{
    QString pattern;
    switch (nFixtType)
    {
    case 0:
        pattern = QStringLiteral("LED/LED%1.png");
        break;
    case 1:
        pattern = QStringLiteral("TRAD/TRAD%1.png");
        break;
    case 2:
        pattern = QStringLiteral("SCAN/SCAN%1.png");
        break;
    case 3:
        pattern = QStringLiteral("MH/MH%1.png");
        break;
    case 4:
        pattern = QStringLiteral("OTHER/LASER%1.png");
        break;
    default:
        pattern = QStringLiteral("OTHER/OTHER%1.png");
        break;
    }
    // Picture numbers start at 1 and are summed in 64 bits: nFixtType 3 with nPictureIndex 0 gives
    // the folder followed by MH/MH1.png.
    strPicture = strFolder + pattern.arg(qint64(nPictureIndex) + 1);
}

QString CGTProfile::GetName() const
{
    return QFileInfo(strPath).baseName();
}

QString CGTProfile::ProfilePath(const QString& path)
{
    static const QString marker = QStringLiteral("Profiles/");
    const qsizetype at = path.lastIndexOf(marker);
    // Case-sensitive and forward slashes only: /lib/Profiles/Heads/a.gtp gives Heads/a.gtp.
    return at < 0 ? path : path.mid(at + marker.size());
}

bool CGTProfile::Open(const QString& path, bool fast)
{
    QFile file(path);
    bool ok = false;
    if (file.open(QIODevice::ReadOnly))
        ok = Open(&file, fast);
    else
        InitProfile(true);
    // strPath is set even when the file failed to open or to read.
    strPath = ProfilePath(path);
    return ok;
}

bool CGTProfile::Open(QFile* file, bool fast)
{
    if (!file)
        return false;
    InitProfile(true);
    CGTFile document(QStringLiteral("1.0"));
    // The suffix test ignores case, so .GTP files are read in the shifted form too.
    const gtFileType type = QFileInfo(file->fileName()).suffix().toLower() == QLatin1String("gtp")
                                ? gtFileShifted
                                : gtFileHexUtf16;
    QString error;
    if (!document.Read(file, type, error))
        return false;
    const bool ok = fast ? document.ReadFast(this) : document.ReadProfile(this);
    if (!ok)
    {
        // A failed profile read resets the profile to one empty mode.
        InitProfile(true);
        return false;
    }
    if (!fast)
    {
        UpdateChannelsPtrs();
        UpdateBeamPosMax();
    }
    return true;
}

bool CGTProfile::SaveAs(const QString& path)
{
    // Written beside the old file and put in its place only when complete.
    const bool ok = GTSaveFile(path, [this](QIODevice* device) { return SaveAs(device); });
    // strPath takes the new path even when the save fails.
    strPath = ProfilePath(path);
    return ok;
}

bool CGTProfile::SaveAs(QIODevice* device)
{
    if (!device)
        return false;
    CGTFile document(QStringLiteral("1.0"));
    document.Init();
    document.WriteProfile(this, true);
    // Saving always uses the UTF-16 hexadecimal form, whatever the suffix of the path.
    return document.Write(device, gtFileHexUtf16);
}
