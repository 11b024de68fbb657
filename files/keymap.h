#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Shortcuts are stored by key name ("A", "F5", "Space"...) and looked up here for their key codes.
// The main window keeps its own copies; the settings resolve their live shortcuts through the same
// table, so a name means the same key everywhere.

// Key name to Qt key code: "0".."9", "A".."Z", "F1".."F12" and "Space" (49 names).
const QMap<QString, int>& GTKeyMap();

// The names offered by shortcut combo boxes: the empty name (no key), "0".."9", "A".."Z",
// "F1".."F12". "Space" has a code but is not offered.
const QStringList& GTKeyNames();
