#pragma once

#include "files/textindexes.h"

#include <QString>
#include <QStringList>

// The UI text tables. Every visible text is fetched by its text index (its line in the table) from
// the table of the current language; a language whose table lacks a text, or holds it empty, shows
// the English one. Tables are read from the resource folder the first time they are needed and kept
// for the rest of the run. GUI thread only. Code names its texts by the constants of
// files/textindexes.h (TxtError), never by number.
class CGTTranslate
{
public:
    // The folder put in front of every table file name, ending with "/".
    static void SetResFolder(const QString& folder);
    // Makes a language current (no range check) and loads its table and the English one when they
    // are not loaded yet. 0 English, 1 French, 2 German, 3 Dutch, 4 Spanish, 5 Italian,
    // 6 Brazilian Portuguese, 7 Czech, 8 Simplified Chinese, 9 Traditional Chinese, 10 Korean,
    // 11 Japanese; any other value shows English.
    // Qt's own texts follow: its catalogue for the language is installed (see InstallQtTranslations).
    static void SetLanguage(int language);
    // Installs Qt's translations of its own texts (standard buttons, file dialogs) for a language,
    // replacing those of the previous one; false when there is no application, the language is
    // English or unknown, or Qt's catalogue for it is not installed.
    static bool InstallQtTranslations(int language);
    static int GetLanguage();
    // The text with that index in the current language; empty outside the tables and before the
    // first SetLanguage.
    static QString GetGTWord(int index);
    // The text with that index in a given language, without making that language current (its
    // table is loaded when it is not yet); English where the language lacks it.
    static QString GetGTWord(int index, int language);
    // The name of a language as the options list it; empty outside the list.
    static QString GetTitle(int index);
    // Appends every line of a UTF-16 table file to list (empty lines included, line breaks removed);
    // a file that cannot be opened leaves the list as it is.
    static void LoadLanguageArray(const QString& path, QStringList& list);
};

// CGTTranslate::GetGTWord for short, where a window builds many texts.
inline QString Word(int text)
{
    return CGTTranslate::GetGTWord(text);
}

// Process-wide state of the tables.
extern QString g_strFolder;
extern int g_iAppLanguage;
extern QStringList languageArray;
extern QStringList englishArray;
extern QStringList frenchArray;
extern QStringList germanArray;
extern QStringList dutchArray;
extern QStringList spanishArray;
extern QStringList italianArray;
extern QStringList brazilianArray;
extern QStringList czechArray;
extern QStringList simpchineseArray;
extern QStringList tradchineseArray;
extern QStringList koreanArray;
extern QStringList japaneseArray;
