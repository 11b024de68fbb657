#pragma once

#include "model/planplace.h"
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstddef>

class CFixture;
class CFixtureProfile;
class CGTChannel;
class CMatrixItem;

// A rectangular grid of identical patched fixtures. Each member has a cell rectangle in the
// matrix's own coordinates, where one beam cell measures 20 x 20; from the fixture grid and the
// profile's beam layout the matrix derives a pixel grid that the matrix effects draw into.
class CMatrix : public CPlanPlace
{
public:
    // A matrix read from a show file; no 2-D item yet.
    CMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, bool drawPicture, const QPoint& pos);
    // A matrix made in the patch dialog, bound to its 2-D item.
    template <class Item>
    CMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, Item* item)
        : CMatrix(profile, id, sizeX, sizeY, false, QPoint())
    {
        SetItem(item);
    }
    CMatrix(CFixtureProfile* profile, int id, int sizeX, int sizeY, std::nullptr_t)
        : CMatrix(profile, id, sizeX, sizeY, false, QPoint())
    {
    }
    CMatrix(const CMatrix&) = delete;
    CMatrix& operator=(const CMatrix&) = delete;

    void InitBeamInfos();

    // As for CFixture: the item belongs to the 2-D view and its `rect` holds the matrix's place;
    // without an item the accessors work on the stored position with an empty size.
    template <class Item> void SetItem(Item* item)
    {
        pItem = item;
        BindItemRect(item ? &item->rect : nullptr);
    }
    void SetItem(std::nullptr_t)
    {
        pItem = nullptr;
        BindItemRect(nullptr);
    }

    // The smallest member id, at most 65535.
    int GetMinID() const;
    // Cell order of member n (column + row x columns on a regular grid); -1 when n is no member or
    // its cell rectangle is empty.
    int GetFixtIndex(int n) const;
    // Gives every member its cell order and sorts the members (and their cells) by it.
    void SortFixtArray();
    // Index in the pixel grid of the beam of member n that the channel drives, always inside the
    // grid; -1 when n is no member or the grid is empty.
    int GetBeamIndex(int n, CGTChannel* channel) const;
    // Top-left of the fixture's cell rectangle; (0, 0) when it is no member.
    QPoint GetFixturePos(CFixture* fixture) const;

    int nId;
    int nSizeX; // fixture columns
    int nSizeY; // fixture rows
    int nPixelsX;
    int nPixelsY;
    bool bDrawPicture;
    CMatrixItem* pItem;               // not owned
    CFixtureProfile* pProfile;        // not owned
    QList<CFixture*> matrixFixtArray; // not owned
    QList<QRect> rectArray;           // cell rectangle of each member, parallel to matrixFixtArray
};
