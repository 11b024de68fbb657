#include "files/inifile.h"

#include "base/gtpaths.h"
#include "base/gtsavefile.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/keymap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <algorithm>
#include <climits>

CIniFile* pIniFile = nullptr;

namespace
{
constexpr int NB_LANGUAGES = 12;
constexpr int MAX_COLOR = 0xFFFFFF;
constexpr int MAX_POSITION = 0xFFFF; // 16-bit pan and tilt
constexpr int MAX_IMAGE_MODE = 2;    // Stretch, Adjust, Center
constexpr int MAX_BUTTON_SIZE = 2;   // default, small, big
constexpr int MAX_LIVE_START = 2;    // default, first scene, last scene
constexpr int MAX_2DVIEW_RATE = 4;
const char* const DATE_FORMAT = "dd.MM.yyyy";
// The stored password: "pbkdf2-sha256$<count>$<salt>$<hash>", salt and hash in hexadecimal. Files of
// earlier versions hold "sha256$<salt>$<hash>" (one salted round) or the password itself.
const char* const PBKDF2_TAG = "pbkdf2-sha256";
const char* const OLD_HASH_TAG = "sha256";
constexpr int SALT_BYTES = 16;
constexpr int HASH_BYTES = 32;
// A count from the file is believed only within these bounds: a huge one would freeze the check.
constexpr int MIN_ITERATIONS = 1000;
constexpr int MAX_ITERATIONS = 10000000;
// A settings file is a few hundred bytes; anything this large is not one.
constexpr qint64 MAX_FILE_BYTES = 1 << 20;

// Numbers are strict: text that is not a decimal integer is refused rather than read as 0, so a
// damaged value keeps the setting it would have replaced.
bool ToNumber(const QString& text, int& value, int min, int max)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || n < min || n > max)
        return false;
    value = n;
    return true;
}

bool ToFlag(const QString& text, bool& flag)
{
    int n = 0;
    if (!ToNumber(text, n, INT_MIN, INT_MAX))
        return false;
    flag = n == 1;
    return true;
}

bool ToColor(const QString& text, QColor& color)
{
    int n = 0;
    if (!ToNumber(text, n, 0, MAX_COLOR))
        return false;
    color = QColor(n & 255, (n >> 8) & 255, (n >> 16) & 255);
    return true;
}

int ColorNumber(const QColor& color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

// Texts go into lines whose fields are cut at "|". A "|", a line break or a carriage return is
// written as %7C, %0A or %0D; a "%" only becomes %25 where it would otherwise be read as one of
// those, so texts without them (every file written before) read and write unchanged.
const char* const ESCAPES[][2] = {{"25", "%"}, {"7C", "|"}, {"0A", "\n"}, {"0D", "\r"}};

int EscapeAt(const QString& text, int i)
{
    if (text[i] != '%' || i + 2 >= text.size())
        return -1;
    const QString code = text.mid(i + 1, 2).toUpper();
    for (int e = 0; e < 4; ++e)
        if (code == ESCAPES[e][0])
            return e;
    return -1;
}

QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c == '|')
            out += "%7C";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else if (c == '%' && EscapeAt(text, i) >= 0)
            out += "%25";
        else
            out += c;
    }
    return out;
}

QString Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        const int e = EscapeAt(text, i);
        if (e >= 0)
        {
            out += QLatin1String(ESCAPES[e][1]);
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

bool IsHex(const QString& text, int length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// The parts of a stored password of the current form, or empty when the text is not one.
QStringList Pbkdf2Parts(const QString& text)
{
    const QStringList parts = text.split('$');
    bool ok = false;
    const int count = parts.size() == 4 ? parts[1].toInt(&ok, 10) : 0;
    if (parts.size() != 4 || parts[0] != PBKDF2_TAG || !ok || count < MIN_ITERATIONS ||
        count > MAX_ITERATIONS || !IsHex(parts[2], SALT_BYTES * 2) || !IsHex(parts[3], HASH_BYTES * 2))
        return {};
    return parts;
}

bool IsOldPasswordHash(const QString& text)
{
    const QStringList parts = text.split('$');
    return parts.size() == 3 && parts[0] == OLD_HASH_TAG && IsHex(parts[1], SALT_BYTES * 2) &&
           IsHex(parts[2], HASH_BYTES * 2);
}

QByteArray OldPasswordDigest(const QByteArray& salt, const QString& password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password.toUtf8());
    return hash.result();
}

// PBKDF2-HMAC-SHA-256 of the password's UTF-8 bytes; empty should mbed TLS fail.
QByteArray Pbkdf2(const QByteArray& salt, const QString& password, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(HASH_BYTES, '\0');
    mbedtls_md_context_t context;
    mbedtls_md_init(&context);
    const bool ok =
        mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1) == 0 &&
        mbedtls_pkcs5_pbkdf2_hmac(
            &context, reinterpret_cast<const unsigned char*>(utf8.constData()), size_t(utf8.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()),
            unsigned(iterations), HASH_BYTES, reinterpret_cast<unsigned char*>(out.data())) == 0;
    mbedtls_md_free(&context);
    return ok ? out : QByteArray();
}

// Every byte compared, so the time taken does not tell how much of a guess was right.
bool SameBytes(const QByteArray& expected, const QByteArray& actual)
{
    unsigned char diff = expected.size() == actual.size() && !expected.isEmpty() ? 0 : 1;
    for (qsizetype i = 0; i < qMin(expected.size(), actual.size()); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

// A null summer date is written as a date that does not parse, so that it reads back as a null date:
// an empty field before the ";" would leave the period's start unchanged instead.
QString SummerDateText(const QDate& date)
{
    return date.isValid() ? date.toString(DATE_FORMAT) : QStringLiteral("00.00.0000");
}

// "Text" rules: a text field that ends a line takes every part after the fields before it, so a
// "|" that an older writer left unescaped in it does not lose the line.
QString Tail(const QStringList& parts, int from)
{
    return parts.mid(from).join('|');
}
} // namespace

CIniFile::CIniFile()
    : strPath(CGTPaths::SettingsFile()), bWChanAuto(false), bStayOnTop(false), bSaTriggers(false),
      bLastShow(true), bLiveOnTop(true), bLiveLaunch(false), bLiveLock(false), bDrawColors(false),
      bPlaySteps(false), bLiveColor(true), bLiveBar(true), bLiveDimmer(true), bLiveSpeed(true),
      bLiveInfos(true), nButtonSize(0), nNbUniverses(4), nLiveStartScene(-1), n2DViewRate(2),
      themeColor(240, 240, 255), nLiveStart(0), bSceneImage(false), nSceneImageMode(0), bProgImage(false),
      nProgImageMode(0)
{
    for (bool& b : bSceColumns)
        b = true;
    for (bool& b : bPrgColumns)
        b = true;
    for (QColor& c : clrPresets)
        c = QColor(255, 255, 255);
    for (QPoint& p : posPresets)
        p = QPoint(32767, 32767);
    SetDefaultSummerDates();
}

CIniFile::~CIniFile() = default;

void CIniFile::SetDefaultSummerDates()
{
    // From the last Sunday of March to the last Sunday of October, 2010 to 2025; 2017 ends on the
    // 31st as it always has.
    for (int i = 0; i < 16; ++i)
    {
        const int year = 2010 + i;
        QDate start(year, 3, 31);
        while (start.dayOfWeek() != Qt::Sunday)
            start = start.addDays(-1);
        QDate end(year, 10, 31);
        while (end.dayOfWeek() != Qt::Sunday)
            end = end.addDays(-1);
        if (year == 2017)
            end = QDate(2017, 10, 31);
        summerStart[i] = start;
        summerEnd[i] = end;
    }
}

int CIniFile::LanguageFromLocale(QLocale::Language language)
{
    switch (language)
    {
    case QLocale::Chinese:
        return 8;
    case QLocale::Dutch:
        return 3;
    case QLocale::French:
        return 1;
    case QLocale::German:
        return 2;
    case QLocale::Italian:
        return 5;
    case QLocale::Japanese:
        return 11;
    case QLocale::Korean:
        return 10;
    case QLocale::Spanish:
        return 4;
    default:
        return 0;
    }
}

void CIniFile::InitLanguage()
{
    CGTTranslate::SetLanguage(LanguageFromLocale(QLocale::system().language()));
}

void CIniFile::SetShortCut(int index, const QString& name)
{
    const auto it = GTKeyMap().constFind(name);
    if (it == GTKeyMap().constEnd())
    {
        liveShortCuts[index].nKey = -1;
        liveShortCuts[index].strName.clear();
        return;
    }
    liveShortCuts[index].nKey = it.value();
    liveShortCuts[index].strName = name;
}

void CIniFile::SetBlackOutShortCut(const QString& name)
{
    SetShortCut(0, name);
}

void CIniFile::SetBeamOnShortCut(const QString& name)
{
    SetShortCut(1, name);
}

void CIniFile::SetNextShortCut(const QString& name)
{
    SetShortCut(2, name);
}

void CIniFile::SetPauseShortCut(const QString& name)
{
    SetShortCut(3, name);
}

void CIniFile::SetDimmerShortCut(const QString& name)
{
    SetShortCut(4, name);
}

void CIniFile::SetSpeedShortCut(const QString& name)
{
    SetShortCut(5, name);
}

void CIniFile::SetLivePassword(const QString& password)
{
    if (password.isEmpty())
    {
        strLivePasswordHash.clear();
        return;
    }
    QByteArray salt(SALT_BYTES, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                         reinterpret_cast<quint32*>(salt.data() + SALT_BYTES));
    strLivePasswordHash = QString("%1$%2$%3$%4")
                              .arg(QLatin1String(PBKDF2_TAG))
                              .arg(PasswordIterations)
                              .arg(QString::fromLatin1(salt.toHex()),
                                   QString::fromLatin1(Pbkdf2(salt, password, PasswordIterations).toHex()));
}

bool CIniFile::CheckPassword(const QString& password)
{
    if (strLivePasswordHash.isEmpty())
        return password.isEmpty();
    const QStringList parts = Pbkdf2Parts(strLivePasswordHash);
    if (!parts.isEmpty())
        return SameBytes(QByteArray::fromHex(parts[3].toLatin1()),
                         Pbkdf2(QByteArray::fromHex(parts[2].toLatin1()), password, parts[1].toInt()));
    // The one-round form of an earlier version: right, it is stored in the current form from now on.
    const QStringList old = strLivePasswordHash.split('$');
    if (old.size() != 3 || !SameBytes(QByteArray::fromHex(old[2].toLatin1()),
                                      OldPasswordDigest(QByteArray::fromHex(old[1].toLatin1()), password)))
        return false;
    SetLivePassword(password);
    return true;
}

void CIniFile::Read()
{
    const QFileInfo info(strPath);
    if (!info.exists() && !info.isSymLink())
    {
        InitLanguage();
        return;
    }
    // Only a regular file of a settings file's size is opened: a FIFO would block, a huge file take the
    // memory. One that is not read, or holds no setting at all, is kept aside rather than replaced by
    // the defaults at exit.
    QByteArray data;
    bool readable = info.isFile() && info.size() <= MAX_FILE_BYTES;
    if (readable)
    {
        QFile file(strPath);
        readable = file.open(QIODevice::ReadOnly);
        if (readable)
        {
            data = file.read(MAX_FILE_BYTES + 1);
            readable = file.error() == QFileDevice::NoError && data.size() <= MAX_FILE_BYTES;
        }
    }
    if (readable && (data.isEmpty() || ReadData(data)))
        return;
    if (!readable)
        InitLanguage();
    KeepUnreadableFile();
}

void CIniFile::KeepUnreadableFile()
{
    QString kept;
    for (int n = 0; n < 100 && kept.isEmpty(); ++n)
    {
        const QString name =
            strPath + (n == 0 ? QStringLiteral(".unreadable") : QStringLiteral(".unreadable%1").arg(n));
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink() && QFile::rename(strPath, name))
            kept = name;
    }
    QString text =
        QStringLiteral("The settings file %1 could not be read. ").arg(QDir::toNativeSeparators(strPath));
    if (kept.isEmpty())
    {
        // It stays where it is, and the settings of this run are not written over it.
        bKeepFile = true;
        text +=
            QStringLiteral("It was left as it is, and the program runs with its default settings, which it "
                           "will not save.");
    }
    else
        text += QStringLiteral("It was kept as %1, and the program starts with its default settings.")
                    .arg(QDir::toNativeSeparators(kept));
    Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning), text);
}

bool CIniFile::ReadData(const QByteArray& data)
{
    QTextStream stream(data);
    stream.setEncoding(QStringConverter::Utf8);
    bool languageSet = false;
    bool known = false;
    QString line;
    while (stream.readLineInto(&line))
    {
        const int equal = line.indexOf('=');
        if (equal <= 0)
            continue;
        known |= ReadLine(line.left(equal), line.mid(equal + 1), languageSet);
    }
    if (!languageSet)
        InitLanguage();
    return known;
}

// Every reader converts all of its fields before it stores any: a field that is not a number, or
// is out of range, leaves every member of that key as it was.
bool CIniFile::ReadLine(const QString& key, const QString& value, bool& languageSet)
{
    const QStringList parts = value.split('|');
    if (key == "ThemeColor")
        ToColor(value, themeColor);
    else if (key == "Language")
    {
        if (ReadLanguage(value))
            languageSet = true;
    }
    else if (key == "NbUniverses")
        ReadNbUniverses(value);
    else if (key == "WChanAuto")
        ToFlag(value, bWChanAuto);
    else if (key == "StayOnTop")
        ToFlag(value, bStayOnTop);
    else if (key == "PlaySteps")
        ToFlag(value, bPlaySteps);
    else if (key == "SaTriggers")
        ToFlag(value, bSaTriggers);
    else if (key == "LastShow")
        ReadLastShow(parts);
    else if (key == "LiveBoard")
        ReadLiveBoard(parts);
    else if (key == "LiveOptions")
        ReadLiveOptions(parts);
    else if (key == "LiveStart")
        ReadLiveStart(parts);
    else if (key == "LiveShortCuts")
        ReadLiveShortCuts(parts);
    else if (key == "LiveBack")
        ReadLiveBack(parts);
    else if (key == "SceColumns")
        ReadColumns(parts, bSceColumns, 7);
    else if (key == "PrgColumns")
        ReadColumns(parts, bPrgColumns, 6);
    else if (key == "ClrPresets")
        ReadClrPresets(parts);
    else if (key == "PosPresets")
        ReadPosPresets(parts);
    else if (key == "2DView")
        Read2DView(parts);
    else if (key == "SummerDates")
        ReadSummerDates(parts);
    else
        return false;
    return true;
}

bool CIniFile::ReadLanguage(const QString& value)
{
    int language = 0;
    if (!ToNumber(value, language, 0, NB_LANGUAGES - 1))
        return false;
    CGTTranslate::SetLanguage(language);
    return true;
}

void CIniFile::ReadNbUniverses(const QString& value)
{
    // Buffers are sized from it: never below one universe nor above what the program offers.
    int n = 0;
    if (ToNumber(value, n, INT_MIN, INT_MAX))
        nNbUniverses = qBound(1, n, MAX_UNIVERSES);
}

void CIniFile::ReadLastShow(const QStringList& parts)
{
    bool flag = false;
    if (parts.size() >= 2 && ToFlag(parts[0], flag))
    {
        bLastShow = flag;
        strLastShow = Unescape(Tail(parts, 1));
    }
}

void CIniFile::ReadLiveBoard(const QStringList& parts)
{
    bool onTop = false, launch = false, lock = false;
    if (parts.size() < 4 || !ToFlag(parts[0], onTop) || !ToFlag(parts[1], launch) || !ToFlag(parts[2], lock))
        return;
    bLiveOnTop = onTop;
    bLiveLaunch = launch;
    bLiveLock = lock;
    // Older files hold the password itself, unescaped: it is hashed now and so written hashed at
    // the next save. The one-round hash of the version before is kept until the password is next
    // entered (CheckPassword), since it cannot be turned into the new form.
    const QString password = Tail(parts, 3);
    if (!Pbkdf2Parts(password).isEmpty() || IsOldPasswordHash(password))
        strLivePasswordHash = password;
    else
        SetLivePassword(password);
}

void CIniFile::ReadLiveOptions(const QStringList& parts)
{
    bool flags[5];
    int size = 0;
    if (parts.size() != 6 || !ToNumber(parts[5], size, 0, MAX_BUTTON_SIZE))
        return;
    for (int i = 0; i < 5; ++i)
        if (!ToFlag(parts[i], flags[i]))
            return;
    bLiveColor = flags[0];
    bLiveBar = flags[1];
    bLiveDimmer = flags[2];
    bLiveSpeed = flags[3];
    bLiveInfos = flags[4];
    nButtonSize = size;
}

void CIniFile::ReadLiveStart(const QStringList& parts)
{
    int start = 0, scene = 0;
    if (parts.size() == 2 && ToNumber(parts[0], start, 0, MAX_LIVE_START) &&
        ToNumber(parts[1], scene, -1, INT_MAX))
    {
        nLiveStart = start;
        nLiveStartScene = scene;
    }
}

void CIniFile::ReadLiveShortCuts(const QStringList& parts)
{
    if (parts.size() != 6)
        return;
    SetBlackOutShortCut(Unescape(parts[0]));
    SetBeamOnShortCut(Unescape(parts[1]));
    SetNextShortCut(Unescape(parts[2]));
    SetPauseShortCut(Unescape(parts[3]));
    SetDimmerShortCut(Unescape(parts[4]));
    SetSpeedShortCut(Unescape(parts[5]));
}

void CIniFile::ReadLiveBack(const QStringList& parts)
{
    bool scene = false, prog = false;
    int sceneMode = 0, progMode = 0;
    if (parts.size() == 6 && ToFlag(parts[0], scene) && ToNumber(parts[2], sceneMode, 0, MAX_IMAGE_MODE) &&
        ToFlag(parts[3], prog) && ToNumber(parts[5], progMode, 0, MAX_IMAGE_MODE))
    {
        bSceneImage = scene;
        strSceneImage = Unescape(parts[1]);
        nSceneImageMode = sceneMode;
        bProgImage = prog;
        strProgImage = Unescape(parts[4]);
        nProgImageMode = progMode;
    }
}

void CIniFile::ReadColumns(const QStringList& parts, bool* columns, int n)
{
    bool flags[7];
    if (parts.size() != n)
        return;
    for (int i = 0; i < n; ++i)
        if (!ToFlag(parts[i], flags[i]))
            return;
    std::copy(flags, flags + n, columns);
}

void CIniFile::ReadClrPresets(const QStringList& parts)
{
    // Preset by preset: a damaged one keeps its colour, the others still apply.
    for (int i = 0; i < qMin(int(parts.size()), 10); ++i)
        ToColor(parts[i], clrPresets[i]);
}

void CIniFile::ReadPosPresets(const QStringList& parts)
{
    for (int i = 0; i < qMin(int(parts.size()), 10); ++i)
    {
        const int semi = int(parts[i].indexOf(';'));
        // Nothing after the ";" reads as 0: "7;" is x 7, y 0.
        const QString after = parts[i].mid(semi + 1);
        int x = 0, y = 0;
        if (semi >= 1 && ToNumber(parts[i].left(semi), x, 0, MAX_POSITION) &&
            (after.isEmpty() || ToNumber(after, y, 0, MAX_POSITION)))
            posPresets[i] = QPoint(x, y);
    }
}

void CIniFile::Read2DView(const QStringList& parts)
{
    bool draw = false;
    int rate = 0;
    if (parts.size() == 2 && ToFlag(parts[0], draw) && ToNumber(parts[1], rate, INT_MIN, INT_MAX))
    {
        bDrawColors = draw;
        // The view repaints every 40 ms times the rate: 40 to 160 ms.
        n2DViewRate = qBound(1, rate, MAX_2DVIEW_RATE);
    }
}

void CIniFile::ReadSummerDates(const QStringList& parts)
{
    for (int i = 0; i < qMin(int(parts.size()), 16); ++i)
    {
        const int semi = int(parts[i].indexOf(';'));
        if (semi < 1)
            continue;
        // A date that does not parse is stored as a null date: that period has no start (end).
        // QDate::fromString gives one already.
        summerStart[i] = QDate::fromString(parts[i].left(semi), DATE_FORMAT);
        summerEnd[i] = QDate::fromString(parts[i].mid(semi + 1), DATE_FORMAT);
    }
}

QByteArray CIniFile::WriteData() const
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList lines;
    lines << QString("ThemeColor=%1").arg(ColorNumber(themeColor));
    lines << QString("Language=%1").arg(CGTTranslate::GetLanguage());
    lines << QString("NbUniverses=%1").arg(nNbUniverses);
    lines << "WChanAuto=" + flag(bWChanAuto);
    lines << "StayOnTop=" + flag(bStayOnTop);
    lines << "PlaySteps=" + flag(bPlaySteps);
    lines << "SaTriggers=" + flag(bSaTriggers);
    lines << "LastShow=" + flag(bLastShow) + "|" + Escape(strLastShow);
    lines << "LiveBoard=" +
                 QStringList{flag(bLiveOnTop), flag(bLiveLaunch), flag(bLiveLock), strLivePasswordHash}.join(
                     '|');
    lines << "LiveOptions=" + QStringList{flag(bLiveColor), flag(bLiveBar),   flag(bLiveDimmer),
                                          flag(bLiveSpeed), flag(bLiveInfos), QString::number(nButtonSize)}
                                  .join('|');
    lines << QString("LiveStart=%1|%2").arg(nLiveStart).arg(nLiveStartScene);
    QStringList names;
    for (const LiveShortCut& shortCut : liveShortCuts)
        names << Escape(shortCut.strName);
    lines << "LiveShortCuts=" + names.join('|');
    lines << "LiveBack=" +
                 QStringList{flag(bSceneImage), Escape(strSceneImage), QString::number(nSceneImageMode),
                             flag(bProgImage),  Escape(strProgImage),  QString::number(nProgImageMode)}
                     .join('|');
    QStringList fields;
    for (bool b : bSceColumns)
        fields << flag(b);
    lines << "SceColumns=" + fields.join('|');
    fields.clear();
    for (bool b : bPrgColumns)
        fields << flag(b);
    lines << "PrgColumns=" + fields.join('|');
    fields.clear();
    for (const QColor& c : clrPresets)
        fields << QString::number(ColorNumber(c));
    lines << "ClrPresets=" + fields.join('|');
    fields.clear();
    for (const QPoint& p : posPresets)
        fields << QString("%1;%2").arg(p.x()).arg(p.y());
    lines << "PosPresets=" + fields.join('|');
    lines << QString("2DView=%1|%2").arg(flag(bDrawColors)).arg(n2DViewRate);
    fields.clear();
    for (int i = 0; i < 16; ++i)
        fields << SummerDateText(summerStart[i]) + ";" + SummerDateText(summerEnd[i]);
    lines << "SummerDates=" + fields.join('|');

    QByteArray data;
    for (const QString& line : lines)
        data += line.toUtf8() + '\n';
    return data;
}

bool CIniFile::Write()
{
    if (bKeepFile)
        return false;
    // Owner only: the file holds the live board's password hash.
    return GTSaveBytes(strPath, WriteData(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
