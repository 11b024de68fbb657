#pragma once

#include <QString>

// True when path names a regular file, following links. Media and pictures are read only from such
// files: opening a FIFO blocks until a writer comes, and a device or a socket never ends, so anything
// else reads as an unreadable file. Each reader keeps its own limits on size and allocation.
bool GTIsRegularFile(const QString& path);
