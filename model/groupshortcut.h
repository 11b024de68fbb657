#pragma once

#include <QList>
#include <QString>

class CFixture;

// The beam selection of one fixture: one flag per beam, a copy of CFixture::selBeamArray.
using CSelectedBeam = QList<bool>;

// A stored selection of fixtures and beams, called up by a key.
class CGroupShortCut
{
public:
    int nKey = -1;                   // key code, -1 none
    QString strKey;                  // key name, for example "F1"
    QList<CFixture*> groupFixtArray; // not owned
    QList<CSelectedBeam> beamArray;  // parallel to groupFixtArray
};
