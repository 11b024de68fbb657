/*
 * Supplies the interface keys from function-local statics, so each is resolved from its
 * environment variable only on first call and later changes to the environment are not seen; a
 * missing or malformed override gives the built-in default.
 */
#include "files/gtkeys.h"

#include <QByteArray>
#include <cctype>

namespace GTKeys
{
QByteArray HexOverride(const char* variable, const QByteArray& defaultValue)
{
    const QByteArray env = qgetenv(variable).trimmed();
    // The length check keeps an override the same size as its default.
    if (env.size() != defaultValue.size() * 2)
        return defaultValue;
    for (char c : env)
        if (!isxdigit(static_cast<unsigned char>(c)))
            return defaultValue;
    return QByteArray::fromHex(env);
}

qint64 IntOverride(const char* variable, qint64 defaultValue, qint64 min, qint64 max)
{
    bool ok = false;
    const QByteArray env = qgetenv(variable).trimmed();
    // Only a lowercase 0x prefix selects hexadecimal.
    const qint64 value = env.startsWith("0x") ? env.mid(2).toLongLong(&ok, 16) : env.toLongLong(&ok, 10);
    return ok && value >= min && value <= max ? value : defaultValue;
}

QByteArray AesKey()
{
    static const QByteArray key = HexOverride(
        "GT_AES_KEY", QByteArray::fromHex("4cb29896ddb2b2e166b258b2352abe0c"));
    return key;
}

quint8 ShiftOffset()
{
    static const quint8 offset = static_cast<quint8>(IntOverride("GT_SHIFT_OFFSET", 7, 0, 255));
    return offset;
}
} // namespace GTKeys
