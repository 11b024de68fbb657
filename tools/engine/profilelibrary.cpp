#include "tools/engine/profilelibrary.h"

#include "base/picturenames.h"
#include "base/gtpaths.h"
#include "base/gtsavefile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/gtpreset.h"
#include "model/gtprofile.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// Profiles are read with the program's own fixture pictures; the tool never shows them.
const QString kPicturesFolder = QLatin1String(GTPictures::FixturesFolder);
// How many failed paths the final message names, per kind.
constexpr int kReportedPaths = 5;

// Path pieces are never translated: a translation must not change where files go.
const QString kSlash = QStringLiteral("/");

template <typename Fn> void ForEachPreset(CGTProfile& profile, Fn fn)
{
    for (CGTMode* mode : profile.modeArray)
        for (CGTChannel* channel : mode->channelArray)
        {
            for (CGTPreset* preset : channel->presetArray)
                fn(preset);
            // The second preset list names pictures as well.
            if (channel->pPresets2Channel)
                for (CGTPreset* preset : channel->pPresets2Channel->presetArray)
                    fn(preset);
        }
}

// Preset pictures are named relative to the working folder.
bool PictureExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString file = QDir::isAbsolutePath(path) ? path : CGTPaths::WorkFolder() + kSlash + path;
    return QFileInfo(file).isFile();
}

void RepairPicture(QString& path)
{
    if (path.isEmpty() || PictureExists(path))
        return;
    // A path from another machine's installation becomes relative to the working folder.
    const qsizetype at = path.indexOf(QStringLiteral("System/"));
    if (at > 0)
        path = path.mid(at);
    if (!PictureExists(path))
        CProfileLibrary::ReplaceMissingPreset(path);
}

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Links to folders are not followed: a link back up the tree would never end the walk.
QStringList SubFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

void AppendPaths(QStringList& lines, const QStringList& paths)
{
    for (qsizetype i = 0; i < paths.size() && i < kReportedPaths; ++i)
        lines << QStringLiteral("    ") + paths[i];
    if (paths.size() > kReportedPaths)
        lines << QStringLiteral("    and %1 more").arg(paths.size() - kReportedPaths);
}
} // namespace

CProfileLibrary::CProfileLibrary(ProgressHandler progress) : m_progress(std::move(progress)) {}

void CProfileLibrary::ConvertProfilesDirectory(const QString& source, const QString& target)
{
    QDir().mkpath(target);
    m_strTargetRoot = QFileInfo(target).canonicalFilePath();
    ConvertDirectory(source, target);
    m_strTargetRoot.clear();
}

void CProfileLibrary::ConvertDirectory(const QString& source, const QString& target)
{
    // A folder that cannot be made shows up as its profiles that cannot be written.
    QDir().mkpath(target);
    for (const QString& name : Files(source))
    {
        const QString suffix = QFileInfo(name).suffix();
        if (suffix.toLower() != QLatin1String("gtp"))
            continue;
        QString targetFile = target + kSlash + name;
        targetFile.chop(suffix.size());
        ConvertProfile(source + kSlash + name, targetFile + QStringLiteral("vkp"));
    }
    for (const QString& name : SubFolders(source))
    {
        const QString folder = source + kSlash + name;
        if (!m_strTargetRoot.isEmpty() && QFileInfo(folder).canonicalFilePath() == m_strTargetRoot)
            continue;
        ConvertDirectory(folder, target + kSlash + name);
    }
}

void CProfileLibrary::ConvertProfile(const QString& sourceFile, const QString& targetFile)
{
    if (m_progress)
        m_progress(sourceFile);
    CGTProfile profile(kPicturesFolder);
    if (!profile.Open(sourceFile, false))
    {
        CopyAside(sourceFile);
        return;
    }
    ForEachPreset(profile, [](CGTPreset* preset) { RepairPicture(preset->strIcon); });
    if (!profile.SaveAs(targetFile))
        notWritten << targetFile;
}

void CProfileLibrary::CopyAside(const QString& sourceFile)
{
    unreadable << sourceFile;
    const QString marker = QStringLiteral("Profiles/");
    const qsizetype at = sourceFile.indexOf(marker);
    if (at <= 0)
        return;
    QString relative = sourceFile.mid(at);
    relative.replace(marker, QStringLiteral("BadProfiles/"));
    relative = QDir::cleanPath(relative);
    const QDir work(CGTPaths::WorkFolder());
    const QString copy = work.filePath(relative);
    // Only names from folder listings follow the marker, but a chosen folder written with ".." could
    // still lead the copy out of the working folder.
    if (!relative.startsWith(QStringLiteral("BadProfiles/")))
    {
        notWritten << copy;
        return;
    }
    work.mkpath(QStringLiteral("BadProfiles"));
    work.mkpath(QFileInfo(relative).path());
    // An earlier copy is kept: it may be the only one left of a profile fixed since. A copy cut short
    // leaves nothing behind.
    if (QFileInfo::exists(copy) || GTCopyFile(sourceFile, copy))
        copiedAside << sourceFile;
    else
        notWritten << copy;
}

void CProfileLibrary::SearchMissingPresetsDirectory(const QString& folder, QStringList& list)
{
    for (const QString& name : Files(folder))
    {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("vkp") || suffix == QLatin1String("gtp"))
            SearchMissingPresets(folder + kSlash + name, list);
    }
    for (const QString& name : SubFolders(folder))
        SearchMissingPresetsDirectory(folder + kSlash + name, list);
}

void CProfileLibrary::SearchMissingPresets(const QString& profileFile, QStringList& list)
{
    if (m_progress)
        m_progress(profileFile);
    // A profile that does not open is left with one empty mode and adds nothing.
    CGTProfile profile(profileFile, kPicturesFolder, false);
    ForEachPreset(profile,
                  [&list](CGTPreset* preset)
                  {
                      if (!PictureExists(preset->strIcon) && !list.contains(preset->strIcon))
                          list << preset->strIcon;
                  });
}

bool CProfileLibrary::WriteMissingPresetsList(QStringList list, const QString& path)
{
    list.sort(Qt::CaseSensitive);
    QString text;
    for (const QString& entry : std::as_const(list))
        text += QStringLiteral("- %1\n").arg(entry);
    return GTSaveBytes(path, text.toUtf8());
}

QString CProfileLibrary::MissingPresetsListFile()
{
    return CGTPaths::WorkFolder() + QStringLiteral("/MissingPresetsList.txt");
}

QString CProfileLibrary::ConvertReport() const
{
    QStringList lines;
    if (!unreadable.isEmpty())
    {
        lines << QStringLiteral("Profiles that could not be read: %1").arg(unreadable.size())
              << QStringLiteral("Copied under BadProfiles/: %1").arg(copiedAside.size());
        AppendPaths(lines, unreadable);
    }
    if (!notWritten.isEmpty())
    {
        lines << QStringLiteral("Files that could not be written: %1").arg(notWritten.size());
        AppendPaths(lines, notWritten);
    }
    return lines.join(QLatin1Char('\n'));
}
