#pragma once

#include "simulation/SimZone.h"

class TSimRun;

// Follows the jet of one zone in steps of 0.02 m: centre-line velocity by the throw
// coefficient, buoyancy, blow angle and parallel jets; the centre line and contour outlines;
// probes at the comfort zone and the exhaust grilles; samples for the residual grid; and the
// hand-over to secondary zones where the jet meets a wall, the ceiling or the floor.
// Every path ends: by speed, at the second exit from the zone rectangle, at a comfort stop
// or after MaxSteps steps.
class TSpeedPath
{
public:
    static constexpr double Step = 0.02;
    static constexpr int MaxSteps = 100000;
    // Hand-overs per primary zone; the end rule keeps real paths far below it.
    static constexpr int MaxSecondaryZones = 12;

    // Primary collects the secondary zones and probes and carries the exhaust mark.
    TSpeedPath(TZone& Zone, TZone& Primary, TSimRun& Run);
    void Run();

private:
    struct TLocal
    {
        double A = 0;
        double B = 0;
    };

    // Set-up.
    void SetupStart();
    double GetStartOffset();
    bool AttachToSurface();
    double SignedBlowAngle() const;
    double SeparationForRun();

    // Geometry.
    // The plane point of local (A, B), rounded to 1 mm and clamped into the zone rectangle;
    // Inside tells whether it lay within it.
    TZonePoint MapPoint(double A, double B, bool* Inside = nullptr) const;
    void AddCenterPoint(const TLocal& Point, double W);
    void AddContourPoints(double um);
    void UpdateTempContours(double um);

    // Jet laws at the current state.
    double Kt() const;
    double Trajectory(double A) const;
    double CenterTemp(double e) const;
    double VerticalFactorAt(double s) const;
    bool BuoyancyAgainstJet() const;

    // Probes and residual data.
    bool CheckComfortZone(double um);
    void AddProbe(int Type, int Label, double Speed, double Temp, const TZonePoint& P);
    void CheckExhausts(double um);
    void FeedResidualData(double um, double e);
    void FeedFloorResidualData();
    void KeepFastestProbe();
    void AddJetEndMarker();

    // Hand-over at the zone's edge.
    int ClassifyWallHit() const;
    void ContinueAsWallJet(double um);
    void SplitAtWall(double um);
    void RunSecondary(std::unique_ptr<TZone> Zone);
    void CloseContoursAtWall(int HitClass);
    void SmoothStart();

    TZone& v_Zone;
    TZone& v_Primary;
    TSimRun& v_Run;
    double v_Prandtl = 0.7;

    TLocal v_Cur;
    TLocal v_Prev;
    double v_S0 = 0;
    double v_L = 0;
    double v_K1Old = 0;
    double v_CCOld = 0;
    double v_CCNew = 0;
    double v_xs = 0;
    double v_Alpha = 0;
    double v_W = 0;
    double v_RadialB = 0; // the outermost offset of a radial vertical jet so far
    bool v_Attached = false;
};
