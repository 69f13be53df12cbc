// What the simulation asks of a room's supply jets.
#include "room/Room.h"

#include "catalogue/Product.h"

TDeviceRefList Cls_Room::GetSimilarJetDevices(int SimView, const Cls_Device& Device,
                                              bool CalcDepthZones, int& InstallView)
{
    // FindSelSetting inserts a supply setting when the room has none, so even this query can add a
    // stored row.
    const Cls_SelSetting& setting = FindSelSetting(GrillKindSupply);
    const bool acrossWidth = SimView == 3;
    const double depth = acrossWidth ? GetDepth() : GetWidth();
    InstallView = acrossWidth ? 1 : 3;
    // Devices are grouped by column only for view 3 with a ceiling or floor mounting; a negative
    // duct count flips the choice, so view 1 with duct count -2 searches by column.
    bool byColumn = acrossWidth && TMounting::IsCeilingOrFloor(setting.GetMounting());
    if (setting.GetDuctRowsOrCols() < 0)
        byColumn = !byColumn;
    EnsureWalls();
    TDeviceRefList devices;
    // The main wall is tried before the opposite one, and the first wall with matches sets
    // InstallView; when neither has any, InstallView keeps 1 for view 3 and 3 otherwise.
    for (const Cls_Wall* wall : {v_MainWall.get(), v_OppositeWall.get()}) {
        if (!wall)
            continue;
        devices = wall->FindDevicesInSection(Device, byColumn);
        if (!devices.empty()) {
            InstallView = wall->GetView();
            break;
        }
    }
    // Depth zones are split over the room depth (or width) along the same axis the devices were
    // grouped by, and only when some were found.
    if (CalcDepthZones && !devices.empty()) {
        if (byColumn)
            Cls_Device::CalcDepthIsRows(devices, depth);
        else
            Cls_Device::CalcDepthIsCols(devices, depth);
    }
    return devices;
}

TParallelData Cls_Room::GetParallelData(int SimView)
{
    const int mounting = FindSelSetting(GrillKindSupply).GetMounting();
    const bool useRows =
        SimView == 1 && (TMounting::IsCeilingOrFloor(mounting) || TMounting::IsDuct(mounting));
    EnsureWalls();
    // Only the main wall is asked; a room without one yields a default-constructed TParallelData.
    return v_MainWall ? v_MainWall->GetParallelData(!useRows) : TParallelData{};
}

bool Cls_Room::HasVerticalJets()
{
    const Cls_SelSetting& setting = FindSelSetting(GrillKindSupply);
    const int mounting = setting.GetMounting();
    // A bottom duct counts as vertical for any product; a ceiling or floor mounting counts only
    // with a product that blows perpendicular, and never without a product.
    if (mounting == TMounting::DuctBottom)
        return true;
    const Cls_Product* product = setting.GetProduct();
    return TMounting::IsCeilingOrFloor(mounting) && product && product->BlowsPerpendicular();
}

TJetType Cls_Room::GetJetType()
{
    const Cls_SelSetting& setting = FindSelSetting(GrillKindSupply);
    const Cls_Product* product = setting.GetProduct();
    const int category = product ? product->GetCategory() : 0;
    // Categories 7 and 9 count as radial, 8 as linear, and all others, including 0 for no product,
    // as compact.
    const bool radial = category == 7 || category == 9;
    const bool linear = category == 8;
    if (HasVerticalJets()) {
        if (radial)
            return TJetType::RadialVertFree;
        if (linear)
            return TJetType::LinearVertFree;
        // A vertical jet of another category is compact only when the stored diameter is below 1,
        // e.g. 0; otherwise it is radial.
        return setting.GetDiam() < 1 ? TJetType::CompactVertFree : TJetType::RadialVertFree;
    }
    const int mounting = setting.GetMounting();
    // Wall and duct mountings give free jets, every other mounting the wall-attached kind.
    const bool free = TMounting::IsWall(mounting) || TMounting::IsDuct(mounting);
    if (radial)
        return free ? TJetType::RadialFree : TJetType::RadialWall;
    if (linear)
        return free ? TJetType::LinearFree : TJetType::LinearWall;
    return free ? TJetType::CompactFree : TJetType::CompactWall;
}
