#pragma once

#include "simulation/JetKinds.h"
#include "simulation/JetSource.h"
#include "simulation/SpeedData.h"

#include <memory>
#include <utility>
#include <vector>

class TSimRun;
class TZone;

using TZoneList = std::vector<std::unique_ptr<TZone>>;

// One jet in one section plane: a primary zone starts at a device, a secondary zone continues
// the jet along a wall, the ceiling or the floor. The zone keeps its centre line, the outlines
// of four contours and, on a primary zone, its secondary zones, all owned.
// Plane coordinates: x from 0 to the section width, y from the floor up, m.
class TZone
{
public:
    // Source outlives the zone (the plane's simulation data holds it).
    static std::unique_ptr<TZone> CreatePrim(const TJetSource& Source, const TJetDevice& Device,
                                             TJetFlow Flow, TMoveDirection ZoneType, double Ak,
                                             const TZoneRect& ZoneRect);
    static std::unique_ptr<TZone> CreateSec(const TZone& Parent, double CollisionX,
                                            double CollisionY, TJetFlow Flow,
                                            TMoveDirection ZoneType, TJetType JetType,
                                            double PathLength, double K1, double CC);

    TZone(const TZone&) = delete;
    TZone& operator=(const TZone&) = delete;

    // Prepares a primary zone for a run; PrimarySimulation false places the device at its x
    // of the second simulation view.
    void ResetZone(const TSimRun& Run, bool PrimarySimulation = true);
    // Follows the jet of this primary zone; secondary zones and probes are made on the way.
    void CalcSpeedPath(TSimRun& Run);

    const TContourTable& GetContours() const { return v_Contours; }
    const TZonePoints& GetCenterLine() const { return v_CenterLine; }
    const TZoneList& GetSecZone1() const { return v_SecZone1; }
    const TZoneList& GetSecZone2() const { return v_SecZone2; }
    TJetFlow GetFlow() const { return v_Flow; }
    TMoveDirection GetZoneType() const { return v_ZoneType; }
    TJetType GetJetType() const { return v_JetType; }
    void SetStopAtComfortZone(bool Stop) { v_StopAtComfortZone = Stop; }
    bool GetStopAtComfortZone() const { return v_StopAtComfortZone; }
    const TZoneRect& GetZoneRect() const { return v_ZoneRect; }
    void SetZoneRect(const TZoneRect& Rect) { v_ZoneRect = Rect; }
    const TZonePoint& GetOrigin() const { return v_Origin; }
    const TJetDevice& GetDevice() const { return v_Device; }
    const TJetSource& GetSource() const { return *v_Source; }
    bool GetIsPrimary() const { return v_IsPrimary; }
    bool GetExhaustReached() const { return v_ExhaustReached; }
    bool GetHasComfortIntersection() const { return v_HasComfortIntersection; }
    double GetAk() const { return v_Ak; }
    double GetH0() const { return v_h0; }
    double GetU0() const { return v_u0; }
    double GetAr0() const { return v_Ar0; }
    double GetK1() const { return v_K1; }
    double GetCC() const { return v_CC; }
    double GetPathLength() const { return v_S; }
    double GetBlowAngle() const { return v_BlowAngle; }
    int GetAbsAngle() const { return v_AbsAngle; }

    // The left (LeftOnly) and right (RightOnly) primary zone of a device; nullptr when missing.
    static std::pair<TZone*, TZone*> GetDiffuserZones(const TZoneList& Zones, int DeviceId);
    // 1 or 2 when a jet starting on the ceiling or the floor runs back onto it at the edge.
    int GetIsVReattached() const;

private:
    friend class TSpeedPath;

    TZone(const TJetSource& Source, const TJetDevice& Device);
    void SetupContours(const TSimRun& Run);

    const TJetSource* v_Source;
    TJetDevice v_Device;

    bool v_HasComfortIntersection = false;
    bool v_StopAtComfortZone = false;
    bool v_IsPrimary = true;
    bool v_ExhaustReached = false;
    bool v_WallReached = false;
    int v_AbsAngle = 0;
    int v_ParDevices = 1;
    TJetFlow v_Flow = TJetFlow::RightOnly;
    TJetType v_JetType = TJetType::CompactFree;
    TMoveDirection v_ZoneType = TMoveDirection::XIncreases;
    double v_Ak = 0;
    double v_h0 = 0;
    double v_u0 = 0;
    double v_x0 = 0;
    double v_Ar0 = 0;
    double v_K1 = 0;
    double v_K1New = 0;
    double v_CC = 0;
    double v_S = 0;
    TZonePoint v_Origin;
    TZonePoint v_Start;
    double v_ParDistance = 0;
    double v_PathFromDiffuser = 0;
    double v_BlowAngle = 0; // radians
    TZoneRect v_ZoneRect;
    TZoneRect v_AltZoneRect;
    TZoneRect v_ComfortRect;
    TZoneRect v_ViewRect;
    TZoneList v_SecZone1;
    TZoneList v_SecZone2;
    // All secondary zones made in this primary zone's run, a bound on the hand-overs.
    int v_SecondaryCount = 0;
    TZonePoints v_CenterLine;
    TContourTable v_Contours;
};
