/*
 * Keeps one lazily filled list of lines per language, indexed the same as kTables and kQtLocales,
 * plus a list of language titles. SetLanguage records the current language, fills its list and the
 * English one, and swaps Qt's own catalogue; GetGTWord then reads from those lists, with English
 * as the fallback. All state is process-wide globals, so SetResFolder must come before the first
 * load.
 */
#include "files/gttranslate.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTextStream>
#include <QTranslator>

QString g_strFolder;
int g_iAppLanguage = 0;
QStringList languageArray;
QStringList englishArray;
QStringList frenchArray;
QStringList germanArray;
QStringList dutchArray;
QStringList spanishArray;
QStringList italianArray;
QStringList brazilianArray;
QStringList czechArray;
QStringList simpchineseArray;
QStringList tradchineseArray;
QStringList koreanArray;
QStringList japaneseArray;

namespace
{
const int kLanguageCount = 12;

struct LanguageTable
{
    const char* file;
    QStringList* list;
};

// In language-index order.
const LanguageTable kTables[kLanguageCount] = {
    {"english.trad", &englishArray},         {"french.trad", &frenchArray},
    {"german.trad", &germanArray},           {"dutch.trad", &dutchArray},
    {"spanish.trad", &spanishArray},         {"italian.trad", &italianArray},
    {"brazilian.trad", &brazilianArray},     {"czech.trad", &czechArray},
    {"simpchinese.trad", &simpchineseArray}, {"tradchinese.trad", &tradchineseArray},
    {"korean.trad", &koreanArray},           {"japanese.trad", &japaneseArray},
};

// The names of Qt's own catalogues (standard buttons, file dialogs), in language-index order.
const char* const kQtLocales[kLanguageCount] = {"en",    "fr", "de",    "nl",    "es", "it",
                                                "pt_BR", "cs", "zh_CN", "zh_TW", "ko", "ja"};

// The installed Qt catalogue; QPointer turns null once it is deleted, so the language below only
// counts while this is non-null.
QPointer<QTranslator> g_qtTranslator;
int g_qtTranslatorLanguage = 0;

void LoadIfEmpty(const LanguageTable& table)
{
    // A table whose file is missing or empty stays empty, so its load is tried again on every
    // later call.
    if (table.list->isEmpty())
        CGTTranslate::LoadLanguageArray(g_strFolder + QLatin1String(table.file), *table.list);
}
} // namespace

void CGTTranslate::SetResFolder(const QString& folder)
{
    g_strFolder = folder;
}

void CGTTranslate::SetLanguage(int language)
{
    g_iAppLanguage = language;
    // Index 0 is left to the next line, which loads English in every case as the fallback.
    if (language >= 1 && language < kLanguageCount)
        LoadIfEmpty(kTables[language]);
    LoadIfEmpty(kTables[0]);
    InstallQtTranslations(language);
}

bool CGTTranslate::InstallQtTranslations(int language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The same language is already installed, so nothing is reloaded.
    if (g_qtTranslator && g_qtTranslatorLanguage == language)
        return true;
    // The old catalogue goes before the range check, so switching to English removes it.
    if (g_qtTranslator)
    {
        app->removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
    }
    // English needs no catalogue: Qt's texts are English already.
    if (language < 1 || language >= kLanguageCount)
        return false;
    // Parented to the application, which owns it until it is deleted here on a later switch.
    auto* translator = new QTranslator(app);
    if (!translator->load(QLatin1String("qt_") + QLatin1String(kQtLocales[language]),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        delete translator;
        return false;
    }
    app->installTranslator(translator);
    g_qtTranslator = translator;
    g_qtTranslatorLanguage = language;
    return true;
}

int CGTTranslate::GetLanguage()
{
    return g_iAppLanguage;
}

QString CGTTranslate::GetGTWord(int index)
{
    const bool known = g_iAppLanguage >= 0 && g_iAppLanguage < kLanguageCount;
    // An out-of-range language reads the English table directly.
    const QStringList& list = known ? *kTables[g_iAppLanguage].list : englishArray;
    QString word;
    if (index >= 0 && index < list.size())
        word = list.at(index);
    // For English itself no second lookup is needed, since it would read the same list.
    if (word.isEmpty() && g_iAppLanguage != 0 && index >= 0 && index < englishArray.size())
        word = englishArray.at(index);
    return word;
}

QString CGTTranslate::GetGTWord(int index, int language)
{
    const bool known = language >= 0 && language < kLanguageCount;
    if (known)
        LoadIfEmpty(kTables[language]);
    LoadIfEmpty(kTables[0]);
    const QStringList& list = known ? *kTables[language].list : englishArray;
    // QStringList::value gives an empty string for an index outside the list.
    QString word = list.value(index);
    if (word.isEmpty())
        word = englishArray.value(index);
    return word;
}

QString CGTTranslate::GetTitle(int index)
{
    if (languageArray.isEmpty())
        LoadLanguageArray(g_strFolder + QLatin1String("languages.trad"), languageArray);
    return languageArray.value(index);
}

void CGTTranslate::LoadLanguageArray(const QString& path, QStringList& list)
{
    // The list is appended to, not cleared, so callers pass an empty one; LoadIfEmpty ensures
    // that.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The stream takes the encoding from the byte-order mark.
    QTextStream stream(&file);
    while (!stream.atEnd())
        list.append(stream.readLine());
}
