/*
 * Derives a matrix's pixel grid from its fixture grid and the profile's beam layout, orders
 * members by cell, and maps a member's beam to a pixel. InitBeamInfos must run again when the
 * sizes or profile change, since GetBeamIndex clamps into nPixelsX by nPixelsY, and SortFixtArray
 * keeps matrixFixtArray and rectArray paired.
 */
#include "model/matrix.h"

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"

#include <algorithm>
#include <climits>

namespace
{
// int(x) truncating, for a value that a damaged profile may push past the int range.
qint64 Truncate(float x)
{
    // The negated tests also catch NaN, which becomes INT_MIN.
    if (!(x > float(INT_MIN)))
        return INT_MIN;
    if (!(x < float(INT_MAX)))
        return INT_MAX;
    return qint64(x);
}

int PixelCount(float beamMax, int size)
{
    // Example: beamMax 0.5 and 3 fixtures give Truncate(150) x 3 / 100 = 4 pixels, and beamMax 0
    // gives one pixel per fixture. Both factors fit in int, so the 64-bit product cannot overflow.
    return int(std::clamp<qint64>(Truncate((1.0f + beamMax) * 100.0f) * size / 100, 0, INT_MAX));
}
} // namespace

CMatrix::CMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, bool drawPicture, const QPoint& pos)
    : CPlanPlace(pos), nId(id), nSizeX(sizeX), nSizeY(sizeY), nPixelsX(0), nPixelsY(0),
      bDrawPicture(drawPicture), pItem(nullptr), pProfile(profile)
{
    InitBeamInfos();
}

void CMatrix::InitBeamInfos()
{
    // With fewer than two beams there is one pixel per fixture.
    if (pProfile && pProfile->beamPosArray.size() >= 2)
    {
        nPixelsX = PixelCount(pProfile->fBeamMaxX, nSizeX);
        nPixelsY = PixelCount(pProfile->fBeamMaxY, nSizeY);
    }
    else
    {
        nPixelsX = nSizeX;
        nPixelsY = nSizeY;
    }
    // Negative sizes from a file leave an empty grid, which GetBeamIndex rejects.
    nPixelsX = qMax(0, nPixelsX);
    nPixelsY = qMax(0, nPixelsY);
}

int CMatrix::GetMinID() const
{
    // An empty matrix gives 65535.
    int id = 65535;
    for (const CFixture* fixture : matrixFixtArray)
        id = qMin(id, fixture->nId);
    return id;
}

int CMatrix::GetFixtIndex(int n) const
{
    if (n < 0 || n >= rectArray.size())
        return -1;
    const QRect& cell = rectArray[n];
    const int w = cell.width();
    const int h = cell.height();
    if (w <= 0 || h <= 0)
        return -1;
    // Cells left of or above the matrix's origin count as the first column or row. Sizes and places
    // come from files, so the product is taken in 64 bits.
    const qint64 index = qMax(0, cell.left()) / w + (qint64(nSizeX) * qMax(0, cell.top())) / h;
    // Example: a 20 x 20 cell at (40, 20) with 3 columns gives 40 / 20 + 3 x 20 / 20 = 5.
    return int(qMin<qint64>(index, INT_MAX));
}

void CMatrix::SortFixtArray()
{
    if (matrixFixtArray.isEmpty())
        return;
    // Members past the end of rectArray keep their previous nMatrixIndex, and rectArray ends up
    // with n cells.
    const qsizetype n = qMin(matrixFixtArray.size(), rectArray.size());
    for (qsizetype i = 0; i < n; ++i)
        matrixFixtArray[i]->nMatrixIndex = GetFixtIndex(int(i));
    // Stable insertion: a pair goes before the first placed pair of a strictly greater order.
    QList<CFixture*> fixtures;
    QList<QRect> cells;
    for (qsizetype i = 0; i < n; ++i)
    {
        const int order = matrixFixtArray[i]->nMatrixIndex;
        qsizetype at = 0;
        // Equal orders keep their input order, and a -1 order sorts first.
        while (at < fixtures.size() && fixtures[at]->nMatrixIndex <= order)
            ++at;
        fixtures.insert(at, matrixFixtArray[i]);
        cells.insert(at, rectArray[i]);
    }
    // Members without cell keep their place at the end.
    for (qsizetype i = n; i < matrixFixtArray.size(); ++i)
        fixtures.append(matrixFixtArray[i]);
    matrixFixtArray = fixtures;
    rectArray = cells;
}

int CMatrix::GetBeamIndex(int n, CGTChannel* channel) const
{
    if (n < 0 || n >= matrixFixtArray.size() || nPixelsX <= 0 || nPixelsY <= 0)
        return -1;
    const int last = int(qMin<qint64>(qint64(nPixelsX) * nPixelsY - 1, INT_MAX));
    if (!pProfile || pProfile->beamPosArray.size() < 2)
        return qBound(0, matrixFixtArray[n]->nMatrixIndex, last);
    const int beamCount = pProfile->beamPosArray.size();
    int b = 0;
    // The channel's first beam entry, read as 0 to 255, picks the beam. A number past the
    // profile's beams falls back to beam 0.
    if (channel && !channel->beamArray.isEmpty())
    {
        b = uchar(channel->beamArray[0]);
        if (b >= beamCount)
            b = 0;
    }
    // A member without a cell counts as sitting at (0, 0).
    const QRect cell = n < rectArray.size() ? rectArray[n] : QRect();
    const CGTProfile::gtBeamPos& beam = pProfile->beamPosArray[b];
    // Example: cell left 40 and beam x 0.5 give (40 + 10) / 20 = pixel column 2.
    const qint64 px = std::clamp<qint64>((cell.left() + Truncate(20.0f * beam.x)) / 20, 0, nPixelsX - 1);
    const qint64 py = std::clamp<qint64>((cell.top() + Truncate(20.0f * beam.y)) / 20, 0, nPixelsY - 1);
    return int(qMin<qint64>(py * nPixelsX + px, last));
}

QPoint CMatrix::GetFixturePos(CFixture* fixture) const
{
    const qsizetype n = matrixFixtArray.indexOf(fixture);
    return n >= 0 && n < rectArray.size() ? rectArray[n].topLeft() : QPoint(0, 0);
}
