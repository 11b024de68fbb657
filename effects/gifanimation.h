#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

// A GIF decoded once into pixmaps, moved on by the caller's clock at the file's own pace.
class CGifAnimation
{
public:
    // Reads the file; frames larger than `fit` are scaled down into it, their aspect ratio kept. A
    // file that cannot be read leaves no frames.
    void Load(const QString& path, const QSize& fit);
    // Moves on by ms; true when another frame shows.
    bool Advance(int ms);
    // The frame showing, null when there is none.
    QPixmap Current() const { return frameArray.value(nFrame); }

    QList<QPixmap> frameArray;
    QList<int> delayArray; // ms
    int nFrame = 0;
    int nFrameTime = 0; // ms the current frame has shown
};
