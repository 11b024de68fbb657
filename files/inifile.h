#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QString>
#include <QStringList>

// One live-board key: its key code (-1 none) and its name in the key map (empty none).
struct LiveShortCut
{
    int nKey = -1;
    QString strName;
};

// The program settings kept in "GTP.ini": read once at start-up, written once at exit. Members are
// plain data that the windows read and write directly; only the live-board password is kept behind
// functions, because the file stores it as a salted hash.
class CIniFile
{
public:
    CIniFile();
    ~CIniFile();

    // Reads strPath into the members and sets the UI language; a missing file keeps every default
    // and takes the language from the system locale. A file that cannot be read, or holds no
    // setting, is renamed beside itself (".unreadable") and the user told; should that fail, it
    // is left as it is and Write leaves it alone.
    void Read();
    // Writes the 19 lines to strPath through a temporary file, readable by its owner only. The caller
    // copies the current show's name into strLastShow first. Returns false, leaving the old file as it
    // was, on any error.
    bool Write();

    // The reader and the writer on the file's contents. ReadData is true when a line of a known key
    // was found.
    bool ReadData(const QByteArray& data);
    QByteArray WriteData() const;

    // Sets the UI language from the system locale.
    void InitLanguage();
    // The UI language index for a locale language: 0 English unless the language is offered.
    static int LanguageFromLocale(QLocale::Language language);

    void SetDefaultSummerDates();

    // Each takes the key of that name in the key map, or no key when the name is not in it.
    void SetBlackOutShortCut(const QString& name);
    void SetBeamOnShortCut(const QString& name);
    void SetNextShortCut(const QString& name);
    void SetPauseShortCut(const QString& name);
    void SetDimmerShortCut(const QString& name);
    void SetSpeedShortCut(const QString& name);

    // The live-board password. An empty text means no password; it is stored only as a
    // PBKDF2-HMAC-SHA-256 hash with a random salt and its iteration count.
    bool HasLivePassword() const { return !strLivePasswordHash.isEmpty(); }
    void SetLivePassword(const QString& password);
    // True when the text is the password (or, with no password set, when the text is empty). A hash
    // of an earlier form is replaced by the current one when the right password is given.
    bool CheckPassword(const QString& password);
    // Iterations of a new hash: about 50 ms on the build machine. Stored in each hash, so it can be
    // raised without making stored passwords wrong.
    static constexpr int PasswordIterations = 50000;

    QString strPath;
    bool bWChanAuto;
    bool bStayOnTop;
    bool bSaTriggers;
    bool bLastShow;
    bool bLiveOnTop;
    bool bLiveLaunch;
    bool bLiveLock;
    bool bDrawColors;
    bool bPlaySteps;
    bool bLiveColor;
    bool bLiveBar;
    bool bLiveDimmer;
    bool bLiveSpeed;
    bool bLiveInfos;
    int nButtonSize;
    int nNbUniverses;
    int nLiveStartScene;
    int n2DViewRate;
    QColor themeColor;
    int nLiveStart;
    QString strLastShow;
    bool bSceneImage;
    QString strSceneImage;
    int nSceneImageMode;
    bool bProgImage;
    QString strProgImage;
    int nProgImageMode;
    LiveShortCut liveShortCuts[6];
    bool bSceColumns[7];
    bool bPrgColumns[6];
    QColor clrPresets[10];
    QPoint posPresets[10];
    QDate summerStart[16];
    QDate summerEnd[16];

    // Limits of what the file may set.
    static constexpr int MAX_UNIVERSES = 32;

private:
    void SetShortCut(int index, const QString& name);
    // False for a key the file does not have.
    bool ReadLine(const QString& key, const QString& value, bool& languageSet);
    // The readers of the keys, from the whole value or from its fields cut at "|". ReadLanguage is
    // true when it set the language.
    bool ReadLanguage(const QString& value);
    void ReadNbUniverses(const QString& value);
    void ReadLastShow(const QStringList& parts);
    void ReadLiveBoard(const QStringList& parts);
    void ReadLiveOptions(const QStringList& parts);
    void ReadLiveStart(const QStringList& parts);
    void ReadLiveShortCuts(const QStringList& parts);
    void ReadLiveBack(const QStringList& parts);
    void ReadColumns(const QStringList& parts, bool* columns, int n);
    void ReadClrPresets(const QStringList& parts);
    void ReadPosPresets(const QStringList& parts);
    void Read2DView(const QStringList& parts);
    void ReadSummerDates(const QStringList& parts);
    void KeepUnreadableFile();

    // Empty, "pbkdf2-sha256$<count>$<salt>$<hash>", or the one-round "sha256$<salt>$<hash>" of an
    // earlier version until the password is next checked.
    QString strLivePasswordHash;
    // The file could not be read nor moved aside: it is not written over.
    bool bKeepFile = false;
};

// The settings of the running program, set by the main window (and by tests).
extern CIniFile* pIniFile;
