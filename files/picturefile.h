#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Pictures named by files (button pictures, preset icons, profile pictures) and read from disk. A name
// from a file may point anywhere: a FIFO or a device would block the program on open, a huge file
// take its memory. Only a regular file up to MaxPictureFileBytes is read, through Qt's reader with an
// allocation limit; anything else reads as a null picture, which every caller draws as its default.
constexpr qint64 MaxPictureFileBytes = qint64(32) << 20;
constexpr int MaxPictureAllocationMB = 64;

QImage GTReadPicture(const QString& path);
QPixmap GTLoadPixmap(const QString& path);
