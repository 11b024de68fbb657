#pragma once

#include <QString>

// Where the program finds its working folders (Profiles, Projects, System, Manuals) and its
// settings file. Both can be pointed elsewhere: by the setters (tests) or by the environment
// variables GT_WORK_FOLDER and GT_SETTINGS_FILE.
class CGTPaths
{
public:
    // The working folder, without a trailing "/": the application folder unless overridden.
    static QString WorkFolder();
    static void SetWorkFolder(const QString& folder);

    // Sub-folders of the working folder, each ending with "/".
    static QString ProfilesFolder();
    static QString ProjectsFolder();
    static QString SystemFolder();
    static QString ManualsFolder();

    // The settings file "GTP.ini": in the application folder, or in the user's configuration folder
    // when the application folder cannot be written.
    static QString SettingsFile();
    static void SetSettingsFile(const QString& path);

    // Forgets every override set by the setters.
    static void Reset();
};
