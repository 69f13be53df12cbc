// Where the devices of a wall are for the simulation and in the room.
#include "room/Wall.h"

#include "catalogue/Product.h"

namespace {

// Devices this close to an edge of their face radiate into a quarter space (Q 4).
constexpr double EdgeDistance = 0.3;

// True when Value lies within EdgeDistance of 0 or of Limit; with Limit 4, both 0.2 and 3.8 count,
// and 2.0 does not.
bool Outside(double Value, double Limit)
{
    return Value < EdgeDistance || Value > Limit - EdgeDistance;
}

// The devices at the crossing of two sections (two on a two-sided duct).
TDeviceRefList DevicesAt(const TDeviceList& Devices, int RowRank, int ColRank)
{
    // The returned pointers stay owned by the unique_ptrs in Devices, so they are valid only while
    // that list is unchanged; every call scans the whole list.
    TDeviceRefList found;
    for (const std::unique_ptr<Cls_Device>& device : Devices)
        if (device->GetRowNr() == RowRank && device->GetColNr() == ColRank)
            found.push_back(device.get());
    return found;
}

// An empty list gives rank 0, which then matches only devices whose number is 0.
int FirstRank(const TSectionList& Sections)
{
    return Sections.empty() ? 0 : Sections.front()->GetRank();
}

} // namespace

// Takes from each row only the device or devices in the first column, with the row's distance as
// the device's y and XLimit as its x. Devices is appended to and never cleared, so a caller can
// gather several walls into one list.
void Cls_Wall::AddVertDevices(TDeviceRefList& Devices, int GrillKind, const TDeviceInfo& /*Info*/,
                              double XLimit, int DeviceView)
{
    const TDeviceList& devices = GetDevices(GrillKind);
    const int firstCol = FirstRank(GetCols(GrillKind));
    for (const std::unique_ptr<Cls_Section>& row : GetRows(GrillKind))
        for (Cls_Device* device : DevicesAt(devices, row->GetRank(), firstCol)) {
            device->SetSimData(DeviceView, false, row->GetDistanceFromRefWall(), XLimit);
            Devices.push_back(device);
        }
}

// Crosses each section of the chosen kind with the first section of the other kind and positions
// the devices found there. By default x is the section's distance and y is Height; the mounting
// may move them onto the duct. The return value lists every duct section, even those with no
// device on them.
TSectionRefList Cls_Wall::AddHoriDevices(TDeviceRefList& Devices, int GrillKind,
                                         const TDeviceInfo& Info, double Height, int DeviceView,
                                         bool UseColumns)
{
    TSectionRefList ducts;
    const TDeviceList& devices = GetDevices(GrillKind);
    const TSectionList& sections = UseColumns ? GetCols(GrillKind) : GetRows(GrillKind);
    const int otherRank = FirstRank(UseColumns ? GetRows(GrillKind) : GetCols(GrillKind));
    const double radius = Info.DuctRadius;
    // Declared outside both loops, so left/right alternation runs across the whole wall instead of
    // restarting at each section.
    bool sideFlag = true;
    for (const std::unique_ptr<Cls_Section>& section : sections) {
        const int rank = section->GetRank();
        const double p = section->GetDistanceFromRefWall();
        const double ductHeight = section->GetDuctHeight();
        const bool onDuct = section->GetIsDuct();
        if (onDuct)
            ducts.push_back(section.get());
        const TDeviceRefList crossing =
            UseColumns ? DevicesAt(devices, otherRank, rank) : DevicesAt(devices, rank, otherRank);
        for (Cls_Device* device : crossing) {
            double x = p;
            double y = Height;
            int view = DeviceView;
            switch (Info.Mounting) {
            // Hangs the device under the duct, one radius below its height, with view 1 whether or
            // not the section is a duct.
            case TMounting::DuctBottom:
                y = ductHeight - radius;
                view = 1;
                break;
            // Only a duct section shifts the device one radius to the left with view 3; elsewhere
            // it stays at p with view 0.
            case TMounting::DuctLeft:
                y = ductHeight;
                view = onDuct ? 3 : 0;
                x = onDuct ? p - radius : p;
                break;
            case TMounting::DuctRight:
                y = ductHeight;
                view = onDuct ? 4 : 0;
                x = onDuct ? p + radius : p;
                break;
            // Example with p 2.0 and radius 0.1: on a duct, the first device gets x 1.9 and view
            // 4, the next gets x 2.1 and view 3. Off a duct, the device met while the flag is true
            // is skipped without SetSimData or being added, and the next one gets view 0 at p. The
            // flag flips before the skip, so skipped devices still count in the alternation.
            case TMounting::DuctLeftRight: {
                const bool flag = sideFlag;
                sideFlag = !sideFlag;
                y = ductHeight;
                if (onDuct) {
                    x = flag ? p - radius : p + radius;
                    view = flag ? 4 : 3;
                } else if (flag) {
                    continue;
                } else {
                    view = 0;
                }
                break;
            }
            default:
                break;
            }
            device->SetSimData(view, false, y, x);
            Devices.push_back(device);
        }
    }
    return ducts;
}

void Cls_Wall::AddNormDevices(TDeviceRefList& Devices, int GrillKind)
{
    if (GrillKind != GrillKindExhaust)
        return;
    for (const std::unique_ptr<Cls_Device>& device : v_EDevices) {
        device->CopyViewCoordinates();
        Devices.push_back(device.get());
    }
}

// Turns each device's wall coordinates into a room point and a directivity factor Q, then stores
// both with Set3D. Y is the height axis, X runs across the width and Z across the depth.
void Cls_Wall::Device3DPositions(int GrillKind, int WallView, double DuctRadius, int Mounting,
                                 double RoomHeight, double RoomDepth, double RoomWidth)
{
    // Starts at 2, a half space, and is raised to 4 by a device near an edge.
    double q = 2;
    // Flips once for each ducted device when both sides are used, so neighbours alternate between
    // the plus and minus side.
    bool plusSide = true;
    for (const std::unique_ptr<Cls_Device>& device : GetDevices(GrillKind)) {
        const double x = device->GetX();
        const double y = device->GetY();
        TRoomPoint point;
        bool nearEdge = false;
        switch (WallView) {
        case TRoomView::Ceiling: {
            point = {x, RoomHeight, y};
            const TDuctData duct = device->GetDuctData();
            if (duct.Found) {
                point.Y = duct.DuctHeight;
                // Stores the duct's own point before the mounting offset below is applied to the
                // device.
                device->SetDuct3D(point);
                // A reference to X when the duct runs along the columns, otherwise to Z. With
                // DuctLeft, radius 0.15 and X 2.0, the device ends at 1.85.
                double& across = duct.DuctInCols ? point.X : point.Z;
                if (Mounting == TMounting::DuctBottom) {
                    point.Y = duct.DuctHeight - DuctRadius;
                } else if (Mounting == TMounting::DuctLeft) {
                    across -= DuctRadius;
                } else if (Mounting == TMounting::DuctRight) {
                    across += DuctRadius;
                } else if (Mounting == TMounting::DuctLeftRight) {
                    across += plusSide ? DuctRadius : -DuctRadius;
                    plusSide = !plusSide;
                }
            }
            // The test uses the point after any duct offset, so an offset can bring a device
            // within the 0.3 edge band.
            nearEdge = Outside(point.X, RoomWidth) || Outside(point.Z, RoomDepth);
            break;
        }
        case TRoomView::LeftWall:
        case TRoomView::RightWall:
            // Side walls fix X at 0 or RoomWidth; the wall's x runs along the depth and its y
            // along the height.
            point = {WallView == TRoomView::LeftWall ? 0.0 : RoomWidth, y, x};
            nearEdge = Outside(x, RoomDepth) || Outside(y, RoomHeight);
            break;
        case TRoomView::FrontWall:
        case TRoomView::BackWall:
            point = {x, y, WallView == TRoomView::FrontWall ? 0.0 : RoomDepth};
            nearEdge = Outside(x, RoomWidth) || Outside(y, RoomHeight);
            break;
        // Any other view is placed at height 0, using x across the width and y across the depth.
        default:
            point = {x, 0, y};
            nearEdge = Outside(x, RoomWidth) || Outside(y, RoomDepth);
            break;
        }
        if (nearEdge)
            q = 4;
        double deviceQ = q;
        const Cls_Product* product = device->GetProduct();
        // Only products of category 13 override Q: 2 directions give 4, 3 give 8, and other counts
        // keep the wall's q.
        if (product && product->GetCategory() == 13) {
            const int directions = product->GetAirDisplacementDirections();
            if (directions == 2)
                deviceQ = 4;
            else if (directions == 3)
                deviceQ = 8;
        }
        device->Set3D(point, deviceQ);
    }
}
