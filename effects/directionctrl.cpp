#include "effects/directionctrl.h"

#include "base/picturenames.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVector>

namespace
{
// A click zone, bounds inclusive, and the direction it gives.
struct Zone
{
    int dir, x1, x2, y1, y2;
};

// In test order: the first zone holding the point wins (the corners of the nine-way picker
// overlap the sides and the centre, which come first).
constexpr Zone FiveZones[] = {
    {eDirCenter, 36, 63, 36, 63}, {eDirLeft, 12, 35, 36, 63}, {eDirRight, 64, 87, 36, 63},
    {eDirUp, 34, 65, 12, 35},     {eDirDown, 34, 65, 64, 87},
};
constexpr Zone NineZones[] = {
    {eFullDirCenter, 40, 59, 40, 59},    {eFullDirLeft, 12, 39, 40, 59},
    {eFullDirRight, 60, 87, 40, 59},     {eFullDirUp, 40, 59, 12, 39},
    {eFullDirDown, 40, 59, 60, 87},      {eFullDirLeftUp, 12, 49, 12, 49},
    {eFullDirLeftDown, 12, 49, 60, 97},  {eFullDirRightUp, 60, 97, 12, 49},
    {eFullDirRightDown, 60, 97, 60, 97},
};

template <size_t N> int FindZone(const Zone (&zones)[N], const QPoint& p)
{
    for (const Zone& z : zones)
        if (p.x() >= z.x1 && p.x() <= z.x2 && p.y() >= z.y1 && p.y() <= z.y2)
            return z.dir;
    return -1;
}

// The faces, loaded on the first paint and kept for the life of the program.
template <size_t N> const QPixmap& Face(const char* const (&paths)[N], int dir)
{
    // Never freed: pixmaps must not outlive the application object, which a static would.
    static QVector<QPixmap>* faces = nullptr;
    if (!faces)
    {
        faces = new QVector<QPixmap>;
        for (const char* path : paths)
            faces->append(QPixmap(QString::fromLatin1(path)));
    }
    // Any other value shows the centre.
    return faces->at(dir >= 0 && dir < int(N) ? dir : 0);
}
} // namespace

CDirectionCtrl::CDirectionCtrl(eDirection dir, QWidget* parent) : QWidget(parent), eDir(dir)
{
    setFixedSize(100, 100);
}

CDirectionCtrl::~CDirectionCtrl() = default;

int CDirectionCtrl::DirectionAt(const QPoint& point)
{
    return FindZone(FiveZones, point);
}

void CDirectionCtrl::mousePressEvent(QMouseEvent* event)
{
    const int dir = DirectionAt(event->position().toPoint());
    if (dir < 0 || dir == eDir)
        return;
    eDir = eDirection(dir);
    emit dirChanged(eDir);
    update();
}

void CDirectionCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, Face(GTPictures::Directions, eDir));
}

CFullDirectionCtrl::CFullDirectionCtrl(eFullDirection dir, QWidget* parent) : QWidget(parent), eDir(dir)
{
    setFixedSize(100, 100);
}

CFullDirectionCtrl::~CFullDirectionCtrl() = default;

int CFullDirectionCtrl::DirectionAt(const QPoint& point)
{
    return FindZone(NineZones, point);
}

void CFullDirectionCtrl::mousePressEvent(QMouseEvent* event)
{
    const int dir = DirectionAt(event->position().toPoint());
    if (dir < 0 || dir == eDir)
        return;
    eDir = eFullDirection(dir);
    emit dirChanged(eDir);
    update();
}

void CFullDirectionCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, Face(GTPictures::FullDirections, eDir));
}
