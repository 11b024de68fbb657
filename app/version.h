#pragma once

#include <QString>

// The product name and version shown by the splash screen and the About box.
inline QString GTProductName()
{
    return QStringLiteral("Glow Tamer");
}

inline QString GTVersionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(1).arg(2).arg(6);
}
