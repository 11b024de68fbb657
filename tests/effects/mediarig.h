#pragma once

#include "base/gtpaths.h"
#include "effects/engine/effectgenerator.h"
#include "model/matrix.h"
#include "tests/support/gifwriter.h"
#include "tests/support/testshow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A show with one RGB matrix of cols x rows fixtures, a generator with one entry per pixel, and a
// working folder of its own.
struct CMediaRig
{
    CTestShow t;
    QTemporaryDir dir;
    CMatrix* pMatrix = nullptr;
    CEffectGenerator generator;

    CMediaRig(int cols = 4, int rows = 2)
    {
        CGTPaths::SetWorkFolder(dir.path());
        CFixtureProfile* profile = t.Own(MakeTestProfile("R G B"));
        pMatrix = t.show.AddMatrix(profile, 1, cols, rows, nullptr);
        const int n = pMatrix->nPixelsX * pMatrix->nPixelsY;
        generator.fixtArray = QVector<CFixture*>(n, nullptr);
        generator.beamArray = QVector<int>(n, -1);
        generator.nEntries = n;
    }
    ~CMediaRig() { CGTPaths::Reset(); }

    // Writes a file under the working folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return path;
    }

    // A GIF of n frames of 4 x 4, frame i all of grey 20 x (i + 1), each shown `delay` ms.
    static QByteArray Greys(int n, int delay = 100)
    {
        QList<QImage> images;
        for (int i = 0; i < n; ++i)
        {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(qRgb(20 * (i + 1), 20 * (i + 1), 20 * (i + 1)));
            images << image;
        }
        return CGifWriter::Write(images, delay);
    }
};
