/*
 * Turns a room, its selected product and the simulation settings into the inputs of a speed
 * simulation: the supply source, the placed jets and the primary zones that split the section
 * between them. GetSimDevices gathers devices from the room's walls, sorted by simulated x.
 * PlaceJets wraps each device and gives it a jet flow through GetDeviceJetFlow, passing one toggle
 * through every call. MakeSource copies settings and product data. GetPrimaryZones then cuts the
 * section from left to right with TZoneMaker, dividing Ak with SplitAk. Zone edges are midpoints
 * between neighbouring jets, so the jets must come in ascending simulated x.
 */
#include "simulation/ZoneBuilder.h"

#include "catalogue/Product.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <algorithm>

namespace ZoneBuilder {

// Duct mountings are settled first. A two-sided duct returns the current toggle and flips it, so
// successive calls alternate sides. All other mountings go by the product's direction count.
TJetFlow GetDeviceJetFlow(const TDeviceInfo& Info, int Directions, int SimView, bool Rotated,
                          bool Swapped, TJetFlow& DuctToggle)
{
    switch (Info.Mounting) {
    case TMounting::DuctLeft:
        return TJetFlow::LeftOnly;
    case TMounting::DuctRight:
        return TJetFlow::RightOnly;
    case TMounting::DuctLeftRight: {
        const TJetFlow flow = DuctToggle;
        DuctToggle = JetKinds::OtherSide(DuctToggle);
        return flow;
    }
    default:
        break;
    }
    switch (Directions) {
    case 1: {
        // f is true when the view being 3 and the device being swapped agree. Example: view 3 and
        // not swapped give false, so a device without slots blows right.
        const bool f = (SimView == 3) != !Swapped;
        if (Info.Slots <= 0)
            return f ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
        int left = 0;
        int right = 0;
        Cls_SelSetting::DecodeSlotOrientation(Info.SlotDistribution, left, right);
        // Slots on both sides give a jet on both sides, whatever the view.
        if (left != 0 && right != 0)
            return TJetFlow::LeftAndRight;
        if (left != 0)
            return f ? TJetFlow::RightOnly : TJetFlow::LeftOnly;
        return f ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
    }
    case 2:
    case 5:
    case 6:
        return TJetFlow::LeftAndRight;
    case 3:
        if (SimView == 3)
            return Swapped ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
        return Rotated == Swapped ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
    // Every other direction count, 0 included, ends here.
    default:
        if (SimView == 3) {
            if (!Rotated)
                return TJetFlow::LeftAndRight;
            return Swapped ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
        }
        if (Rotated)
            return TJetFlow::LeftAndRight;
        return Swapped ? TJetFlow::RightOnly : TJetFlow::LeftOnly;
    }
}

// Without slots, Halve decides between halving Ak and giving each side the full value. With slots,
// Halve is not used and Ak is split by slot counts. Example: Ak 0.6, 4 slots, left 1 and right 3,
// neither rotated nor swapped, gives 0.45 and 0.15. Rotated makes left 3, giving 0.15 and 0.45.
std::pair<double, double> SplitAk(const TDeviceInfo& Info, double Ak, bool Halve, bool Rotated,
                                  bool Swapped)
{
    if (Info.Slots <= 0)
        return Halve ? std::pair{Ak / 2, Ak / 2} : std::pair{Ak, Ak};
    int left = 0;
    int right = 0;
    Cls_SelSetting::DecodeSlotOrientation(Info.SlotDistribution, left, right);
    if (Rotated) {
        left = right;
        right = Info.Slots - left;
    }
    const double leftAk = Ak * (Swapped ? left : right) / Info.Slots;
    return {leftAk, Ak - leftAk};
}

namespace {

// Walks the devices and hands out the section left to right.
class TZoneMaker
{
public:
    // The working rectangle starts as the whole projection, and its left edge moves right as zones
    // are made.
    TZoneMaker(const TJetSource& Source, TZoneList& Zones)
        : v_Source(Source),
          v_Zones(Zones), v_Rect{{0, 0},
                                 {Source.Projection.ProjWidth, Source.Projection.ProjHeight}}
    {
    }

    // A zone up to RightEdge; the next zone starts there.
    void Create(const TJetDevice& Device, TJetFlow Flow, double Ak, double RightEdge)
    {
        TZoneRect rect = v_Rect;
        rect.P2.X = RightEdge;
        Add(Device, Flow, Ak, rect);
        // The next zone starts here. A left-blowing zone of a jet ends at the jet itself, so its
        // right-blowing zone then covers the stretch up to the edge.
        v_Rect.P1.X = RightEdge;
    }

    // A zone over the same x range as the next one, between two heights.
    void CreateBand(const TJetDevice& Device, double Ak, double RightEdge, double Bottom,
                    double Top)
    {
        // A band leaves the left edge where it is, so that two bands can share one x range; MoveOn
        // advances the edge afterwards.
        Add(Device, TJetFlow::Perpendicular, Ak, {{v_Rect.P1.X, Bottom}, {RightEdge, Top}});
    }
    void MoveOn(double RightEdge) { v_Rect.P1.X = RightEdge; }

private:
    // The move direction follows the flow for one-sided flows and the mounting otherwise. A
    // two-wall mounting moves right for a zone starting at x = 0 and left for any other. Duct
    // mountings store Perpendicular flow, but keep the direction worked out from the flow passed
    // in.
    void Add(const TJetDevice& Device, TJetFlow Flow, double Ak, const TZoneRect& Rect)
    {
        const int mounting = v_Source.Info.Mounting;
        TMoveDirection type = TMoveDirection::YIncreases;
        switch (Flow) {
        case TJetFlow::LeftOnly:
            type = TMoveDirection::XDecreases;
            break;
        case TJetFlow::RightOnly:
            type = TMoveDirection::XIncreases;
            break;
        default:
            if (mounting == TMounting::Ceiling || mounting == TMounting::DuctBottom)
                type = TMoveDirection::YDecreases;
            else if (mounting == TMounting::LeftWall || mounting == TMounting::FrontWall)
                type = TMoveDirection::XIncreases;
            else if (mounting == TMounting::RightWall || mounting == TMounting::BackWall)
                type = TMoveDirection::XDecreases;
            else if (TMounting::IsTwoWalls(mounting))
                type = Rect.P1.X <= 1e-9 ? TMoveDirection::XIncreases : TMoveDirection::XDecreases;
            break;
        }
        const TJetFlow flow = TMounting::IsDuct(mounting) ? TJetFlow::Perpendicular : Flow;
        v_Zones.push_back(TZone::CreatePrim(v_Source, Device, flow, type, Ak, Rect));
    }

    const TJetSource& v_Source;
    TZoneList& v_Zones;
    TZoneRect v_Rect;
};

// Example: jets at x 1 and 3 give an edge at 2; the last jet's zone reaches the full width.
double NextEdge(const std::vector<TPlacedJet>& Jets, std::size_t Index, double Width)
{
    if (Index + 1 >= Jets.size())
        return Width;
    return (Jets[Index].Device.Sim.X + Jets[Index + 1].Device.Sim.X) / 2;
}

} // namespace

TZoneList GetPrimaryZones(const TJetSource& Source, const std::vector<TPlacedJet>& Jets,
                          bool VerticalJets)
{
    TZoneList zones;
    TZoneMaker maker(Source, zones);
    const double width = Source.Projection.ProjWidth;
    const double height = Source.Projection.ProjHeight;
    const int mounting = Source.Info.Mounting;
    const double ak = Source.SelAk;

    // Horizontal jets from a mounting that is neither a wall nor a bottom duct give one or two
    // zones per jet, by flow. Only this mode adjusts the outer zones afterwards with ExtendZones.
    if (!VerticalJets && !TMounting::IsWall(mounting) && mounting != TMounting::DuctBottom) {
        for (std::size_t i = 0; i < Jets.size(); ++i) {
            const TPlacedJet& jet = Jets[i];
            const double edge = NextEdge(Jets, i, width);
            switch (jet.Flow) {
            case TJetFlow::LeftOnly:
                maker.Create(jet.Device, TJetFlow::LeftOnly, ak, jet.Device.Sim.X);
                break;
            case TJetFlow::RightOnly:
                maker.Create(jet.Device, TJetFlow::RightOnly, ak, edge);
                break;
            default: {
                // Halve is false, so without slots each side gets the full Ak.
                const auto [left, right] =
                    SplitAk(Source.Info, ak, false, jet.Rotated, jet.Device.Swapped);
                maker.Create(jet.Device, TJetFlow::LeftOnly, left, jet.Device.Sim.X);
                maker.Create(jet.Device, TJetFlow::RightOnly, right, edge);
                break;
            }
            }
        }
        ExtendZones(Jets, Source.Projection, zones);
        return zones;
    }
    // Butterfly products halve Ak between two zones per jet. On walls these are bands above and
    // below the jet's height. The last jet leaves out a band whose share is not positive.
    if (Source.Butterfly) {
        for (std::size_t i = 0; i < Jets.size(); ++i) {
            const TPlacedJet& jet = Jets[i];
            const double edge = NextEdge(Jets, i, width);
            const bool last = i + 1 == Jets.size();
            const auto [left, right] =
                SplitAk(Source.Info, ak, true, jet.Rotated, jet.Device.Swapped);
            if (TMounting::IsWall(mounting)) {
                const double y = jet.Device.Sim.Y;
                if (!last || left > 0)
                    maker.CreateBand(jet.Device, left, edge, y, height);
                if (!last || right > 0)
                    maker.CreateBand(jet.Device, right, edge, 0, y);
                maker.MoveOn(edge);
            } else {
                maker.Create(jet.Device, TJetFlow::Perpendicular, left, jet.Device.Sim.X);
                maker.Create(jet.Device, TJetFlow::Perpendicular, right, edge);
            }
        }
        return zones;
    }
    // Otherwise each jet gets one zone with the full Ak.
    for (std::size_t i = 0; i < Jets.size(); ++i)
        maker.Create(Jets[i].Device, TJetFlow::Perpendicular, ak, NextEdge(Jets, i, width));
    return zones;
}

// Adjusts only the zones of the first and last jet, found by device id, against the comfort x
// range.
void ExtendZones(const std::vector<TPlacedJet>& Jets, const TProjectionData& Projection,
                 TZoneList& Zones)
{
    if (Jets.empty())
        return;
    const double c1 = Projection.Comfort.P1.X;
    const double c2 = Projection.Comfort.P2.X;
    auto setLeft = [](TZone& Zone, double X) {
        TZoneRect rect = Zone.GetZoneRect();
        rect.P1.X = X;
        Zone.SetZoneRect(rect);
    };
    auto setRight = [](TZone& Zone, double X) {
        TZoneRect rect = Zone.GetZoneRect();
        rect.P2.X = X;
        Zone.SetZoneRect(rect);
    };

    const TPlacedJet& first = Jets.front();
    auto [left, right] = TZone::GetDiffuserZones(Zones, first.Device.Id);
    double a = first.WallPos;
    // A first jet left of the comfort zone with two zones makes its right zone stop at the comfort
    // zone, and cuts its left zone at c1. A lone right zone is stretched to x = 0.
    if (a < c1) {
        if (left && right && right->GetZoneRect().P2.X > c1) {
            right->SetStopAtComfortZone(true);
            setRight(*left, c1);
        } else if (!left && right) {
            setLeft(*right, 0);
        }
    } else if (right) {
        // A first jet at or past c1 starts its right zone at c1 when a left zone exists, otherwise
        // at 0.
        setLeft(*right, left ? c1 : 0);
    }

    const TPlacedJet& lastJet = Jets.back();
    std::tie(left, right) = TZone::GetDiffuserZones(Zones, lastJet.Device.Id);
    a = lastJet.WallPos;
    // The last jet mirrors this against c2 and the full width.
    if (a <= c2) {
        if (left)
            setRight(*left, right ? c2 : Projection.ProjWidth);
    } else if (left && right) {
        if (c2 > left->GetZoneRect().P1.X) {
            left->SetStopAtComfortZone(true);
            setLeft(*right, c2);
        }
    } else if (left) {
        setRight(*left, Projection.ProjWidth);
    }
}

// Collects devices from the main wall, the opposite wall and, for exhausts, the exhaust walls.
// Absent walls are skipped. Ceiling and floor walls also add duct sections. The stable sort keeps
// this collection order among devices with equal simulated x.
TSimDevices GetSimDevices(Cls_Room& Room, int GrillKind, int SimView)
{
    TSimDevices result;
    const TDeviceInfo info = Room.GetDeviceInfo(GrillKind);
    const double width = Room.GetWidth();
    const double depth = Room.GetDepth();
    const double height = Room.GetHeight();
    const bool byColumns = SimView == 3;
    auto collect = [&](Cls_Wall* Wall) {
        if (!Wall)
            return;
        TDeviceRefList& devices = result.Devices;
        auto addDucts = [&](const TSectionRefList& Ducts) {
            result.Ducts.insert(result.Ducts.end(), Ducts.begin(), Ducts.end());
        };
        switch (Wall->GetView()) {
        case TRoomView::Ceiling:
            addDucts(Wall->AddHoriDevices(devices, GrillKind, info, height, 1, byColumns));
            break;
        case TRoomView::Floor:
            addDucts(Wall->AddHoriDevices(devices, GrillKind, info, 0, 2, byColumns));
            break;
        case TRoomView::LeftWall:
            if (SimView == 3)
                Wall->AddVertDevices(devices, GrillKind, info, 0, 3);
            else
                Wall->AddNormDevices(devices, GrillKind);
            break;
        case TRoomView::RightWall:
            if (SimView == 3)
                Wall->AddVertDevices(devices, GrillKind, info, width, 4);
            else
                Wall->AddNormDevices(devices, GrillKind);
            break;
        case TRoomView::FrontWall:
            if (SimView == 3)
                Wall->AddNormDevices(devices, GrillKind);
            else
                Wall->AddVertDevices(devices, GrillKind, info, 0, 3);
            break;
        case TRoomView::BackWall:
            if (SimView == 3)
                Wall->AddNormDevices(devices, GrillKind);
            else
                Wall->AddVertDevices(devices, GrillKind, info, depth, 4);
            break;
        default:
            break;
        }
    };
    collect(Room.GetMainWall());
    collect(Room.GetOppositeWall());
    if (GrillKind == GrillKindExhaust)
        for (const std::unique_ptr<Cls_Wall>& wall : Room.GetExhaustWalls())
            collect(wall.get());
    std::stable_sort(
        result.Devices.begin(), result.Devices.end(),
        [](const Cls_Device* A, const Cls_Device* B) { return A->GetSimX() < B->GetSimX(); });
    return result;
}

// Fields that come from the product keep their default values when no supply product is found.
TJetSource MakeSource(Cls_Room& Room, const Cls_SimSetting& Setting)
{
    TJetSource source;
    source.SimView = Setting.GetView();
    source.RoomTemp = Setting.GetRoomTemp();
    source.JetTemp = Setting.GetJetTemp();
    source.Angle = Setting.GetAngle();
    source.UnitAirflow = Setting.GetUnitAirflow();
    source.ForSpeed = Setting.GetForSpeed();
    source.Speeds = Setting.GetSpeeds();
    source.DeltaTs = Setting.GetDeltaTs();

    const Cls_SelSetting& selection = Room.FindSelSetting(GrillKindSupply);
    source.SelAk = selection.GetAk();
    source.SelDiam = selection.GetDiam();
    source.DuctRowsOrCols = selection.GetDuctRowsOrCols();
    source.Info = Room.GetDeviceInfo(GrillKindSupply);
    if (const Cls_Product* product = Room.FindProduct(GrillKindSupply)) {
        source.Category = product->GetCategory();
        source.K1 = product->GetK1();
        source.Butterfly = product->HasButterflyBlow();
        if (source.Category == CategoryDisplacement) {
            double width = 0;
            double height = 0;
            const int unitType = product->GetAirDisplacementPosView(
                source.Info.Diam, source.Info.Length, source.Info.Width, width, height);
            // A width that is not positive becomes 0.02. For unit types 2 and 3 with a zero device
            // width, the width is halved.
            if (width <= 0)
                width = 0.02;
            else if (source.Info.Width == 0 && (unitType == 2 || unitType == 3))
                width /= 2;
            source.DisplacementWidth = width;
            source.DisplacementHeight = height;
        }
    }
    source.JetType = Room.GetJetType();
    source.Parallel = Room.GetParallelData(source.SimView);
    source.Projection = Room.GetProjectionData(source.SimView);
    return source;
}

// One toggle starting at LeftOnly serves every device, so two-sided duct devices alternate left,
// right, left in list order. Without a product the direction count is 0. The wall position is x in
// view 3 and y otherwise.
std::vector<TPlacedJet> PlaceJets(Cls_Room& Room, const TDeviceRefList& Devices, int SimView)
{
    const TDeviceInfo info = Room.GetDeviceInfo(GrillKindSupply);
    const Cls_Product* product = Room.FindProduct(GrillKindSupply);
    const int directions = product ? product->GetSimDirections() : 0;
    TJetFlow toggle = TJetFlow::LeftOnly;
    std::vector<TPlacedJet> jets;
    for (const Cls_Device* device : Devices) {
        TPlacedJet jet;
        jet.Device.Id = device->GetID();
        jet.Device.Sim = device->GetSimData();
        jet.Device.SecSimX = device->GetSecSimX();
        jet.Device.Swapped = device->GetIsSwapped();
        jet.Rotated = device->GetIsRotated();
        jet.WallPos = SimView == 3 ? device->GetX() : device->GetY();
        jet.Flow =
            GetDeviceJetFlow(info, directions, SimView, jet.Rotated, jet.Device.Swapped, toggle);
        jets.push_back(jet);
    }
    return jets;
}

} // namespace ZoneBuilder
