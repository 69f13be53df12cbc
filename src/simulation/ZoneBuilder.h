#pragma once

#include "simulation/JetSource.h"
#include "simulation/SimZone.h"

#include <utility>
#include <vector>

class Cls_Device;
class Cls_Room;
class Cls_SimSetting;

// A supply device as the zone building sees it: its jet data, the side it blows to and its
// position on its wall (x in simulation view 3, y in view 1), m.
struct TPlacedJet
{
    TJetDevice Device;
    TJetFlow Flow = TJetFlow::LeftAndRight;
    bool Rotated = false; // the device's own rotation flag
    double WallPos = 0;
};

// The devices of one grill kind in a section plane, sorted by simulation x, and the duct
// sections met; the lists borrow from the room's walls.
struct TSimDevices
{
    TDeviceRefList Devices;
    TSectionRefList Ducts;
};

// Builds the primary zones of a section plane: which devices emit jets in it, to which side
// each jet goes, how the section is shared among the jets and how the outer zones meet the
// comfort zone.
namespace ZoneBuilder {

// Jet flow of a device of simulation direction code Directions; DuctToggle alternates the
// sides of a two-sided duct along the sorted list (start it at LeftOnly).
TJetFlow GetDeviceJetFlow(const TDeviceInfo& Info, int Directions, int SimView, bool Rotated,
                          bool Swapped, TJetFlow& DuctToggle);
// The effective area of the left and of the right jet of a device blowing both ways.
std::pair<double, double> SplitAk(const TDeviceInfo& Info, double Ak, bool Halve, bool Rotated,
                                  bool Swapped);

// The primary zones of the jets, from Source (which outlives them).
TZoneList GetPrimaryZones(const TJetSource& Source, const std::vector<TPlacedJet>& Jets,
                          bool VerticalJets);
// Fits the zones of the first and the last device to the comfort zone.
void ExtendZones(const std::vector<TPlacedJet>& Jets, const TProjectionData& Projection,
                 TZoneList& Zones);

// The devices of the kind in the plane of SimView, with their simulation data.
TSimDevices GetSimDevices(Cls_Room& Room, int GrillKind, int SimView);
// The source of the zones of a room for one simulation setting.
TJetSource MakeSource(Cls_Room& Room, const Cls_SimSetting& Setting);
// The supply jets of the sorted devices.
std::vector<TPlacedJet> PlaceJets(Cls_Room& Room, const TDeviceRefList& Devices, int SimView);

} // namespace ZoneBuilder
