/*
 * Builds the key-name list and the name-to-code map on first use, each once, as function-local
 * statics, so every caller shares the same two tables.
 */
#include "files/keymap.h"

#include <Qt>

namespace
{
QStringList BuildKeyNames()
{
    // The empty name comes first, so index 0 of a combo box means no key; 10 digits, 26 letters
    // and 12 function keys follow, 49 entries in all.
    QStringList names{QString()};
    for (char c = '0'; c <= '9'; ++c)
        names << QString(QChar(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        names << QString(QChar(c));
    for (int f = 1; f <= 12; ++f)
        names << QString("F%1").arg(f);
    return names;
}

QMap<QString, int> BuildKeyMap()
{
    QMap<QString, int> map;
    for (char c = '0'; c <= '9'; ++c)
        map.insert(QString(QChar(c)), Qt::Key_0 + (c - '0'));
    for (char c = 'A'; c <= 'Z'; ++c)
        map.insert(QString(QChar(c)), Qt::Key_A + (c - 'A'));
    for (int f = 1; f <= 12; ++f)
        map.insert(QString("F%1").arg(f), Qt::Key_F1 + (f - 1));
    map.insert("Space", Qt::Key_Space);
    return map;
}
} // namespace

const QMap<QString, int>& GTKeyMap()
{
    static const QMap<QString, int> map = BuildKeyMap();
    return map;
}

const QStringList& GTKeyNames()
{
    static const QStringList names = BuildKeyNames();
    return names;
}
