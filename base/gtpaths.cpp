/*
 * Resolves the working folder and the settings file anew on each call, in this order: a value from
 * a setter, then the environment variable, then a place derived from the application folder. The
 * setters' values live in two file-level strings, where an empty string means none, so Reset only
 * has to clear them.
 */
#include "base/gtpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
QString g_strWorkFolder;
QString g_strSettingsFile;

// applicationDirPath needs a QCoreApplication, so the current folder stands in before one exists.
QString ApplicationFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// A lone "/" is kept, so the root survives: "/data/" becomes "/data", "/" stays "/".
QString WithoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}
} // namespace

QString CGTPaths::WorkFolder()
{
    if (!g_strWorkFolder.isEmpty())
        return g_strWorkFolder;
    const QString env = qEnvironmentVariable("GT_WORK_FOLDER");
    // A relative value is resolved against the current folder at each call; nothing is cached.
    if (!env.isEmpty())
        return WithoutTrailingSlash(QDir::cleanPath(QDir(env).absolutePath()));
    return ApplicationFolder();
}

void CGTPaths::SetWorkFolder(const QString& folder)
{
    g_strWorkFolder = folder.isEmpty() ? QString() : WithoutTrailingSlash(QDir::cleanPath(folder));
}

QString CGTPaths::ProfilesFolder()
{
    return WorkFolder() + "/Profiles/";
}

QString CGTPaths::ProjectsFolder()
{
    return WorkFolder() + "/Projects/";
}

QString CGTPaths::SystemFolder()
{
    return WorkFolder() + "/System/";
}

QString CGTPaths::ManualsFolder()
{
    return WorkFolder() + "/Manuals/";
}

QString CGTPaths::SettingsFile()
{
    if (!g_strSettingsFile.isEmpty())
        return g_strSettingsFile;
    const QString env = qEnvironmentVariable("GT_SETTINGS_FILE");
    if (!env.isEmpty())
        return env;
    const QString appFolder = ApplicationFolder();
    const QString local = appFolder + "/GTP.ini";
    const QFileInfo localInfo(local);
    // An existing GTP.ini is judged by its own write permission, a missing one by the folder's. So
    // a read-only file in a writable folder still sends the settings to the user's folder.
    const bool writable = localInfo.exists() ? localInfo.isWritable() : QFileInfo(appFolder).isWritable();
    if (writable)
        return local;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without a configuration location, the local path is returned even though it cannot be
    // written.
    if (config.isEmpty())
        return local;
    QDir().mkpath(config);
    return config + "/GTP.ini";
}

void CGTPaths::SetSettingsFile(const QString& path)
{
    g_strSettingsFile = path;
}

void CGTPaths::Reset()
{
    g_strWorkFolder.clear();
    g_strSettingsFile.clear();
}
