#include "base/gtregularfile.h"

#include <QFileInfo>

bool GTIsRegularFile(const QString& path)
{
    // isFile() follows links: a link to a FIFO or a device is refused as they are.
    return !path.isEmpty() && QFileInfo(path).isFile();
}
