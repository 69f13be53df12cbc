// The walls of a room and the devices on them.
#include "room/Room.h"

#include "catalogue/Product.h"

#include <set>

// Sorts the stored walls into three slots. Walls without diffusers become exhaust walls. Of the
// walls with diffusers, the one with the lowest view number is the main wall and another is the
// opposite wall; the opposite slot holds only the last wall assigned to it. Every wall then loads
// its sections and devices with both products.
void Cls_Room::LoadWalls()
{
    v_MainWall.reset();
    v_OppositeWall.reset();
    v_ExhaustWalls.clear();
    for (std::unique_ptr<Cls_Wall>& wall : GetAllWall()) {
        if (!wall->GetWallHasDiffusers()) {
            v_ExhaustWalls.push_back(std::move(wall));
        } else if (!v_MainWall) {
            v_MainWall = std::move(wall);
        } else if (wall->GetView() < v_MainWall->GetView()) {
            v_OppositeWall = std::move(v_MainWall);
            v_MainWall = std::move(wall);
        } else {
            v_OppositeWall = std::move(wall);
        }
    }
    // Set before sections are loaded so EnsureWalls does not load again. Calling LoadWalls
    // directly resets the slots and rebuilds them.
    v_WallsLoaded = true;
    const Cls_Product* supply = FindProduct(GrillKindSupply);
    const Cls_Product* exhaust = FindProduct(GrillKindExhaust);
    for (Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
        wall->LoadSectionsAndDevices(supply, exhaust);
}

// Every accessor calls this first, so the slots are filled from the store once, on first use.
void Cls_Room::EnsureWalls()
{
    if (!v_WallsLoaded)
        LoadWalls();
}

// The main and opposite walls, when present, come first. Exhaust walls are appended for any kind
// other than supply, so GrillKindExhaust yields every wall. This does not load the walls itself.
std::vector<Cls_Wall*> Cls_Room::WallsOfKind(int GrillKind)
{
    std::vector<Cls_Wall*> walls;
    for (Cls_Wall* wall : {v_MainWall.get(), v_OppositeWall.get()})
        if (wall)
            walls.push_back(wall);
    if (GrillKind != GrillKindSupply)
        for (const std::unique_ptr<Cls_Wall>& wall : v_ExhaustWalls)
            walls.push_back(wall.get());
    return walls;
}

// Builds a wall for a view, sized from that view's projection plane and comfort zone, with the
// comfort origin at P1 of the zone rectangle. The wall is linked to this room and inserted into
// the store before it is returned.
std::unique_ptr<Cls_Wall> Cls_Room::CreateWall(int View, bool HasDiffusers)
{
    const TProjectionData data = GetProjectionData(View);
    std::unique_ptr<Cls_Wall> wall = Cls_Wall::CreateNew();
    wall->SetView(View);
    wall->SetWallHasDiffusers(HasDiffusers);
    wall->SetWallWidth(data.ProjWidth);
    wall->SetWallHeight(data.ProjHeight);
    wall->SetComfortX(data.Comfort.P1.X);
    wall->SetComfortY(data.Comfort.P1.Y);
    wall->SetComfortWidth(data.ComfortWidth);
    wall->SetComfortHeight(data.ComfortHeight);
    wall->SetRoom(this);
    wall->Insert();
    return wall;
}

// Adds the setting's sections and devices to Wall, then positions them. For a ceiling wall, a
// comfort height of 1.8 m in a 3.0 m room gives a duct height of 2.4 m; every other view passes 0.
void Cls_Room::FillWall(Cls_Wall& Wall, int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows,
                        bool IsOppositeWall)
{
    // Ducts hang halfway between the comfort zone and the ceiling.
    const double ductHeight =
        Wall.GetView() == TRoomView::Ceiling ? (GetComfortHeight() + GetHeight()) / 2 : 0.0;
    const Cls_Product* product = Setting.GetProduct();
    Wall.AddSectionsAndDevices(GrillKind, Setting, ductHeight, Cols, Rows, product);
    // Category 13 products get air-displacement sections, laid out from the device type, width and
    // height the product reports for the device's diameter, length and width. Any other product
    // uses the regular section positions.
    if (product && product->GetCategory() == 13) {
        const TDeviceInfo info = GetDeviceInfo(GrillKind);
        double width = 0;
        double height = 0;
        const int deviceType =
            product->GetAirDisplacementPosView(info.Diam, info.Length, info.Width, width, height);
        Wall.CalcAirDisplacementSections(GrillKind, IsOppositeWall, deviceType, width, height);
    } else {
        Wall.CalcSectionPositions(GrillKind, IsOppositeWall);
    }
}

// Strips the supply devices from a diffuser wall. If the wall is then empty it is deleted from the
// store; otherwise it is demoted to an exhaust wall and moved into v_ExhaustWalls. Either way Slot
// ends up null, and a null Slot is ignored.
void Cls_Room::ReleaseDiffuserSlot(std::unique_ptr<Cls_Wall>& Slot)
{
    if (!Slot)
        return;
    Slot->ClearForGrillKind(GrillKindSupply);
    if (Slot->HasNoDevices()) {
        Slot->Delete();
        Slot.reset();
        return;
    }
    Slot->SetWallHasDiffusers(false);
    Slot->Update();
    v_ExhaustWalls.push_back(std::move(Slot));
}

void Cls_Room::AddWalls(int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows)
{
    EnsureWalls();
    const int mounting = Setting.GetMounting();
    const bool twoWalls = TMounting::IsTwoWalls(mounting);
    const int view = MountingToView(mounting);
    const int opposite = TRoomView::Opposite(view);
    // Supply always rebuilds from scratch: both slots are released, a main wall is made at the
    // mounting's view, and for two-wall mountings an opposite wall is made too.
    if (GrillKind == GrillKindSupply) {
        ReleaseDiffuserSlot(v_MainWall);
        ReleaseDiffuserSlot(v_OppositeWall);
        v_MainWall = CreateWall(view, true);
        FillWall(*v_MainWall, GrillKind, Setting, Cols, Rows, false);
        if (twoWalls) {
            v_OppositeWall = CreateWall(opposite, true);
            FillWall(*v_OppositeWall, GrillKind, Setting, Cols, Rows, true);
        }
        return;
    }
    // Holds the views that need exhaust devices. A diffuser wall already at such a view is filled
    // and its view erased, and each view left over gets a new wall without diffusers. The set
    // keeps a single entry when Opposite returns the view itself.
    std::set<int> views{view};
    if (twoWalls)
        views.insert(opposite);
    for (Cls_Wall* wall : {v_MainWall.get(), v_OppositeWall.get()})
        if (wall && views.erase(wall->GetView()) > 0)
            FillWall(*wall, GrillKind, Setting, Cols, Rows,
                     twoWalls && wall->GetView() == opposite);
    for (const int exhaustView : views) {
        v_ExhaustWalls.push_back(CreateWall(exhaustView, false));
        FillWall(*v_ExhaustWalls.back(), GrillKind, Setting, Cols, Rows,
                 twoWalls && exhaustView == opposite);
    }
}

// Tests whether the current walls can hold Cols by Rows of the kind. On failure it clears that
// kind from the room, so the caller can rebuild it. The duct value is the setting's duct rows or
// columns for duct mountings and 0 otherwise. The opposite wall is checked only for two-wall
// mountings and only when it exists.
bool Cls_Room::CheckWalls(int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows)
{
    EnsureWalls();
    const int mounting = Setting.GetMounting();
    const bool twoWalls = TMounting::IsTwoWalls(mounting);
    const int duct = TMounting::IsDuct(mounting) ? Setting.GetDuctRowsOrCols() : 0;
    const int view = MountingToView(mounting);
    const int opposite = TRoomView::Opposite(view);
    bool fits = v_MainWall &&
                v_MainWall->CheckWall(GrillKind, duct, Cols, Rows, view, GetProjectionData(view));
    if (fits && v_OppositeWall && twoWalls)
        fits = v_OppositeWall->CheckWall(GrillKind, duct, Cols, Rows, opposite,
                                         GetProjectionData(opposite));
    // For exhaust, the result is replaced by the exhaust-wall check. Two exhaust walls are needed
    // when the main wall is on the ceiling or floor and the mounting uses two walls. With no
    // exhaust walls, the check passes only if the diffuser check did. Every exhaust wall must
    // pass. For example, a ceiling main wall with a two-wall mounting and one exhaust wall fails,
    // because 1 is less than 2.
    if (GrillKind != GrillKindSupply) {
        const bool mainOnCeilingOrFloor =
            v_MainWall && (v_MainWall->GetView() == TRoomView::Ceiling ||
                           v_MainWall->GetView() == TRoomView::Floor);
        const std::size_t needed = mainOnCeilingOrFloor && twoWalls ? 2 : 0;
        bool exhaustFits = v_ExhaustWalls.size() >= needed && (!v_ExhaustWalls.empty() || fits);
        for (const std::unique_ptr<Cls_Wall>& wall : v_ExhaustWalls)
            exhaustFits =
                exhaustFits && wall->CheckWall(GrillKind, duct, Cols, Rows, wall->GetView(),
                                               GetProjectionData(wall->GetView()));
        fits = exhaustFits;
    }
    if (!fits)
        ClearRoom(GrillKind);
    return fits;
}

// Removes the kind's devices from both diffuser walls and deletes any wall left empty. For supply,
// it also deletes the simulation settings and leaves the exhaust walls alone. For any other kind,
// it clears and deletes every exhaust wall and empties the list.
void Cls_Room::ClearRoom(int GrillKind)
{
    EnsureWalls();
    for (std::unique_ptr<Cls_Wall>* slot : {&v_MainWall, &v_OppositeWall}) {
        if (!*slot)
            continue;
        (*slot)->ClearForGrillKind(GrillKind);
        if ((*slot)->HasNoDevices()) {
            (*slot)->Delete();
            slot->reset();
        }
    }
    if (GrillKind == GrillKindSupply) {
        DeleteSimSettings();
        return;
    }
    for (const std::unique_ptr<Cls_Wall>& wall : v_ExhaustWalls) {
        wall->ClearForGrillKind(GrillKind);
        wall->Delete();
    }
    v_ExhaustWalls.clear();
}

// Keeps the current layout when it fits. Otherwise CheckWalls has already cleared the kind, and
// AddWalls lays it out anew.
void Cls_Room::ApplyLayout(int GrillKind)
{
    Cls_SelSetting& setting = FindSelSetting(GrillKind);
    const TRowsAndCols grid = FindRowsAndCols(setting);
    if (!CheckWalls(GrillKind, setting, grid.Cols, grid.Rows))
        AddWalls(GrillKind, setting, grid.Cols, grid.Rows);
}

bool Cls_Room::RoomIsEmpty()
{
    EnsureWalls();
    return !v_MainWall && !v_OppositeWall && v_ExhaustWalls.empty();
}

bool Cls_Room::RoomHasSupply()
{
    EnsureWalls();
    // Only the main wall is asked about supply devices.
    return v_MainWall && v_MainWall->HasSupplyDevices();
}

Cls_Wall* Cls_Room::GetMainWall()
{
    EnsureWalls();
    return v_MainWall.get();
}

Cls_Wall* Cls_Room::GetOppositeWall()
{
    EnsureWalls();
    return v_OppositeWall.get();
}

const std::vector<std::unique_ptr<Cls_Wall>>& Cls_Room::GetExhaustWalls()
{
    EnsureWalls();
    return v_ExhaustWalls;
}

// Searches the main wall, the opposite wall, then the exhaust walls, and returns the first wall
// whose view matches.
Cls_Wall* Cls_Room::FindWall(int View)
{
    EnsureWalls();
    for (Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
        if (wall->GetView() == View)
            return wall;
    return nullptr;
}

const TDeviceList* Cls_Room::GetDevices(int GrillKind, int View)
{
    const Cls_Wall* wall = FindWall(View);
    // Returns nullptr when no wall lies at the view.
    return wall ? &wall->GetDevices(GrillKind) : nullptr;
}

TDeviceCount Cls_Room::GetDeviceCount()
{
    EnsureWalls();
    TDeviceCount count;
    // Each wall adds its supply and exhaust counts into the same total.
    for (const Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
        wall->AddDeviceCount(count);
    return count;
}

int Cls_Room::CheckDevicePositions()
{
    EnsureWalls();
    // Checks supply first, and exhaust only when the room has both. Returns the first nonzero
    // message number a wall gives, or 0 when every position passes.
    for (const int kind : {GrillKindSupply, GrillKindExhaust}) {
        if (kind == GrillKindExhaust && !GetSupplyAndExhaust())
            break;
        const TDeviceInfo info = GetDeviceInfo(kind);
        for (const Cls_Wall* wall : WallsOfKind(kind))
            if (const int msgNr = wall->CheckDevicePositions(kind, info))
                return msgNr;
    }
    return 0;
}

void Cls_Room::GetRotationSettings(int GrillKind, bool& Rotated, bool& Swapped)
{
    EnsureWalls();
    // For supply, only the main wall reports. For other kinds, every wall is asked in turn and
    // writes into the same out-parameters.
    if (GrillKind == GrillKindSupply) {
        if (v_MainWall)
            v_MainWall->GetRotationSettings(GrillKind, Rotated, Swapped);
        return;
    }
    for (const Cls_Wall* wall : WallsOfKind(GrillKind))
        wall->GetRotationSettings(GrillKind, Rotated, Swapped);
}

void Cls_Room::RotateSwap(int GrillKind, bool Rotated, bool Swapped)
{
    EnsureWalls();
    // Every wall is visited, whatever the kind; the kind is passed to each wall.
    for (Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
        wall->RotateSwap(GrillKind, Rotated, Swapped);
}

void Cls_Room::AlternateDuctSwap(bool DuctInRows)
{
    EnsureWalls();
    if (v_MainWall)
        v_MainWall->AlternateDuctSwap(DuctInRows);
}

void Cls_Room::ResetSwap()
{
    EnsureWalls();
    // Only the main and opposite walls are reset.
    for (Cls_Wall* wall : WallsOfKind(GrillKindSupply))
        wall->ResetSwap();
}

void Cls_Room::CalcDevice3DPositions()
{
    EnsureWalls();
    for (const int kind : {GrillKindSupply, GrillKindExhaust}) {
        if (kind == GrillKindExhaust && !GetSupplyAndExhaust())
            break;
        const TDeviceInfo info = GetDeviceInfo(kind);
        // Each wall gets the kind's duct radius and mounting, and the room size in height, depth,
        // width order.
        for (Cls_Wall* wall : WallsOfKind(kind))
            wall->Device3DPositions(kind, wall->GetView(), info.DuctRadius, info.Mounting,
                                    GetHeight(), GetDepth(), GetWidth());
    }
}

namespace {

// The airflow of one of Quantity devices; the whole airflow for a quantity not yet chosen.
double AirflowPerDevice(double Airflow, int Quantity)
{
    // For example, an airflow of 600 over 4 devices gives 150 each, and a quantity of 0 gives back
    // 600.
    return Quantity > 0 ? Airflow / Quantity : Airflow;
}

} // namespace

// Hands the per-device supply and exhaust airflows, with both products, to every wall. The exhaust
// airflow is 0 when there is no exhaust product.
void Cls_Room::DistributeAirflowAndProducts()
{
    EnsureWalls();
    const Cls_SelSetting& supply = FindSelSetting(GrillKindSupply);
    const double supplyAirflow = AirflowPerDevice(GetRoomSupplyAirflow(), supply.GetQuantity());
    const Cls_Product* exhaustProduct = FindProduct(GrillKindExhaust);
    const double exhaustAirflow =
        exhaustProduct ? AirflowPerDevice(GetRoomExhaustAirflow(),
                                          FindSelSetting(GrillKindExhaust).GetQuantity())
                       : 0.0;
    for (Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
        wall->DistributeAirflowAndProduct(supply.GetProduct(), exhaustProduct, supplyAirflow,
                                          exhaustAirflow);
}

// Lays out the supply air-displacement sections again on both diffuser walls, from the device type
// and size the product reports; only the opposite wall is flagged as opposite.
void Cls_Room::CorrectAirdisplacement(const Cls_Product& Product)
{
    EnsureWalls();
    const TDeviceInfo info = GetDeviceInfo(GrillKindSupply);
    double width = 0;
    double height = 0;
    const int deviceType =
        Product.GetAirDisplacementPosView(info.Diam, info.Length, info.Width, width, height);
    if (v_MainWall)
        v_MainWall->CalcAirDisplacementSections(GrillKindSupply, false, deviceType, width, height);
    if (v_OppositeWall)
        v_OppositeWall->CalcAirDisplacementSections(GrillKindSupply, true, deviceType, width,
                                                    height);
}
