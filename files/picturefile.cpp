#include "files/picturefile.h"

#include <QFileInfo>
#include <QImageReader>

QImage GTReadPicture(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    // isFile() follows links: a link to a FIFO or a device is refused as they are.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPictureFileBytes)
        return QImage();
    QImageReader reader(path);
    reader.setAllocationLimit(MaxPictureAllocationMB);
    reader.setAutoTransform(true);
    return reader.read();
}

QPixmap GTLoadPixmap(const QString& path)
{
    const QImage image = GTReadPicture(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
