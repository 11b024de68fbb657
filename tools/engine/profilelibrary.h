#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The work of the profile library tool, without windows: converting a folder tree of old ".gtp"
// profiles into ".vkp" profiles with their preset pictures repaired, and listing the preset pictures
// that the profiles of a tree name but that do not exist. One object serves one run and keeps its
// account of what failed, for the final message.
class CProfileLibrary
{
public:
    // Called with each profile's path before it is read, so that a window can keep painting.
    using ProgressHandler = std::function<void(const QString&)>;

    explicit CProfileLibrary(ProgressHandler progress = ProgressHandler());

    // Mirrors the folder tree `source` into `target`, one ".vkp" profile for each ".gtp" profile
    // (suffix in any letter case); other files are not copied. Hidden entries and links to folders
    // are not walked, nor the target tree when it lies inside the source.
    void ConvertProfilesDirectory(const QString& source, const QString& target);
    // Converts one profile. A profile that cannot be read is copied unchanged under "BadProfiles/"
    // in the working folder when its path holds "Profiles/", else skipped; either way it is counted.
    void ConvertProfile(const QString& sourceFile, const QString& targetFile);
    // Adds to `list` every missing preset picture (empty paths included) of the ".vkp" and ".gtp"
    // profiles of the tree, each path once.
    void SearchMissingPresetsDirectory(const QString& folder, QStringList& list);
    void SearchMissingPresets(const QString& profileFile, QStringList& list);

    // A known old preset picture path becomes the current picture that stands for it; any other
    // path stays. The disk is not consulted.
    static void ReplaceMissingPreset(QString& path);
    // The table behind it: old path (backslashes, compared exactly) to current path.
    static const QMap<QString, QString>& OldPresetPaths();

    // Sorts the list and saves it as UTF-8, one line "- path" per entry; false when the file could
    // not be written (the old one is then left as it was).
    static bool WriteMissingPresetsList(QStringList list, const QString& path);
    // "MissingPresetsList.txt" in the working folder.
    static QString MissingPresetsListFile();

    // What the last conversion could not do, lines for the final message; empty when all went well.
    QString ConvertReport() const;

    // Profiles that could not be read, and those of them copied under "BadProfiles/" (the others
    // have no "Profiles/" in their path, or their copy could not be written).
    QStringList unreadable;
    QStringList copiedAside;
    // Converted profiles and copies that could not be written.
    QStringList notWritten;

private:
    void ConvertDirectory(const QString& source, const QString& target);
    void CopyAside(const QString& sourceFile);

    ProgressHandler m_progress;
    QString m_strTargetRoot; // canonical path of the tree being written
};
