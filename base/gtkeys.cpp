/*
 * Gives each protocol and file-format constant from a built-in default unless a well-formed
 * environment variable overrides it. Every accessor caches its value in a function-local static on
 * its first call, so overrides must be set before first use. HexOverride and IntOverride validate;
 * AraWord splits each 12-byte ARA table into three 32-bit words by register.
 */
#include "base/gtkeys.h"

#include <QByteArray>
#include <cctype>

namespace GTKeys
{
// The variable counts only when, once trimmed, it holds exactly two hexadecimal digits per byte of
// the default (32 for a 16-byte default). A "0x" prefix, an odd count or one stray letter gives
// the default, so the result always has the default's length.
QByteArray HexOverride(const char* variable, const QByteArray& defaultValue)
{
    const QByteArray env = qgetenv(variable).trimmed();
    if (env.size() != defaultValue.size() * 2)
        return defaultValue;
    for (char c : env)
        if (!isxdigit(static_cast<unsigned char>(c)))
            return defaultValue;
    return QByteArray::fromHex(env);
}

// A leading "0x" selects base 16, anything else base 10. "0x1f" gives 31; "300" with max 255 fails
// the range and gives the default. An unset variable or "0X1F" fails to parse and gives the
// default too.
qint64 IntOverride(const char* variable, qint64 defaultValue, qint64 min, qint64 max)
{
    bool ok = false;
    const QByteArray env = qgetenv(variable).trimmed();
    const qint64 value = env.startsWith("0x") ? env.mid(2).toLongLong(&ok, 16) : env.toLongLong(&ok, 10);
    return ok && value >= min && value <= max ? value : defaultValue;
}

QByteArray AesKey()
{
    // Read on the first call only; C++ makes this first initialisation thread-safe, and later
    // changes to the variable are not seen.
    static const QByteArray key =
        HexOverride("GT_AES_KEY", QByteArray::fromHex("4cb29896ddb2b2e166b258b2352abe0c"));
    return key;
}

QByteArray BootRequestCode()
{
    static const QByteArray code =
        HexOverride("GT_BOOT_REQUEST_CODE", QByteArray::fromHex("b0071e4da57e9c21f3680a5bd29e4c17"));
    return code;
}

quint8 ShiftOffset()
{
    static const quint8 offset = static_cast<quint8>(IntOverride("GT_SHIFT_OFFSET", 7, 0, 255));
    return offset;
}

namespace
{
// Reads bytes 4*reg to 4*reg+3 most significant first, so bytes 12 34 56 78 give 0x12345678. These
// stay inside because HexOverride keeps each table at its 12-byte default length.
quint32 AraWord(const QByteArray& words, int reg)
{
    if (reg < 0 || reg > 2)
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(words.constData()) + 4 * reg;
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}
} // namespace

quint32 AraSeed(int reg)
{
    static const QByteArray seeds = HexOverride("GT_ARA_SEEDS", QByteArray::fromHex("5a3c96e1"
                                                                                    "2f81d4b7"
                                                                                    "6c0e3a95"));
    return AraWord(seeds, reg);
}

quint32 AraFeedbackMask(int reg)
{
    static const QByteArray masks = HexOverride("GT_ARA_FEEDBACK", QByteArray::fromHex("800000c5"
                                                                                       "20000029"
                                                                                       "08000053"));
    return AraWord(masks, reg);
}

quint32 AraKeepMask(int reg)
{
    static const QByteArray masks = HexOverride("GT_ARA_KEEP", QByteArray::fromHex("7fffffff"
                                                                                   "1fffffff"
                                                                                   "07ffffff"));
    return AraWord(masks, reg);
}

QByteArray AraDefaultKey()
{
    static const QByteArray key = HexOverride("GT_ARA_DEFAULT_KEY", QByteArray("Rq7!mZ2#pL9x"));
    return key;
}

QByteArray AraToolKey()
{
    // The variable is used as letters, not hex. letters starts true only for exactly nine
    // characters, and each must then be a to z, so a digit, an upper-case letter or an empty
    // variable gives the default.
    static const QByteArray key = []
    {
        const QByteArray env = qgetenv("GT_ARA_TOOL_KEY").trimmed();
        bool letters = env.size() == 9;
        for (char c : env)
            letters = letters && c >= 'a' && c <= 'z';
        return letters ? env : QByteArray("quartzfog");
    }();
    return key;
}
} // namespace GTKeys
