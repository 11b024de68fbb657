/*
 * Reads a named picture file into a QImage or QPixmap, refusing anything but a regular file within
 * the size limit before Qt's reader opens it.
 */
#include "files/picturefile.h"

#include "base/gtregularfile.h"

#include <QFileInfo>
#include <QImageReader>

QImage GTReadPicture(const QString& path)
{
    if (!GTIsRegularFile(path) || QFileInfo(path).size() > MaxPictureFileBytes)
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(MaxPictureAllocationMB);
    // Applies the orientation stored in the file, so a rotated photo comes out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

QPixmap GTLoadPixmap(const QString& path)
{
    const QImage image = GTReadPicture(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
