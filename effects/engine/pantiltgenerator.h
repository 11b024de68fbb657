#pragma once

#include "effects/engine/effectrandom.h"

#include <QtGlobal>

class CPanTiltEffect;

// A point of the pan/tilt plane: x pan, y tilt.
struct GTPoint
{
    qint64 x = 0;
    qint64 y = 0;
    friend bool operator==(const GTPoint& a, const GTPoint& b) { return a.x == b.x && a.y == b.y; }
};

// Turns the control points of a pan/tilt effect into its path, the closed loop of positions
// (0..65535 each way) that the effect plays: straight segments (random and lines shapes) or
// circular arcs through the control points (curves). It also builds the initial points of the three
// shapes and inserts and removes control points. All point data lives in the effect.
class CPanTiltGenerator
{
public:
    void SetEffect(CPanTiltEffect* effect);
    void InitShape();
    void UpdateShape();
    // Inserts a point after the nearest one; its index, -1 without an effect.
    int AddCtrlPoint(int pan, int tilt);
    // Removes a point; always 0, the point to select next. A bad index, or a shape of two points,
    // is left as it is.
    int RemoveCtrlPoint(int index);
    int GetIndex(int i) const;

    // Geometry, in double precision.
    static GTPoint ComputeMiddle(const GTPoint& a, const GTPoint& b);
    static bool ComputeYaxb(const GTPoint& a, const GTPoint& b, double& slope, double& intercept);
    static bool ComputePerpendiculaire(const GTPoint& a, const GTPoint& b, double& slope, double& intercept);
    static double GetDistPts(const GTPoint& a, const GTPoint& b);
    static double AnalyseTrigoPoints(const GTPoint& p1, const GTPoint& p2, const GTPoint& p3,
                                     GTPoint& centre);
    static bool AnalyseTrigoRay(const GTPoint& a, const GTPoint& b, double radius, GTPoint& centre);
    static double ComputeAngle(const GTPoint& centre, const GTPoint& p, double radius);

    int nMaxValue = 65535;
    int nRadius = 21845;
    CPanTiltEffect* pEffect = nullptr; // not owned
    CEffectRandom random;

private:
    void InitRandom();
    void InitLines();
    void InitCurves();
    void InitCircle(int shape);
    int GetRandValue(int r);
    void InitRand() { random.SeedFromClock(); }
    void ReleaseCtrls();
    void ReleasePts();
    void AllocateShapeMemory();
    bool HasCtrlPoints() const;
    GTPoint CtrlPoint(int i) const;
    void SetPathPoint(int i, qint64 x, qint64 y);
    int Clamp(qint64 v) const;
    void ComputeLines();
    void ComputeSegment(int s, const GTPoint& a, const GTPoint& b);
    void ComputeCurves();
};
