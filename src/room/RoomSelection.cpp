// The room's selection settings: chosen products, their sizes and layouts.
#include "room/Room.h"

#include "catalogue/Product.h"

#include <cstdlib>

// Linear search over the loaded settings; the first match wins, so a second setting of the same
// kind is never returned.
Cls_SelSetting* Cls_Room::LookupSelSetting(int GrillKind)
{
    for (const std::unique_ptr<Cls_SelSetting>& setting : v_SelSettings.Items())
        if (setting->GetGrillKind() == GrillKind)
            return setting.get();
    return nullptr;
}

Cls_SelSetting& Cls_Room::FindSelSetting(int GrillKind)
{
    if (Cls_SelSetting* setting = LookupSelSetting(GrillKind))
        return *setting;
    // The new setting is linked to the room and its row inserted before it joins the child list,
    // so callers always get a stored setting; the reference stays valid while the list entry
    // exists.
    std::unique_ptr<Cls_SelSetting> setting = Cls_SelSetting::CreateNew();
    setting->SetGrillKind(GrillKind);
    setting->SetRoom(this);
    setting->Insert();
    return *v_SelSettings.Add(std::move(setting));
}

const Cls_Product* Cls_Room::FindProduct(int GrillKind)
{
    const Cls_SelSetting* setting = LookupSelSetting(GrillKind);
    return setting ? setting->GetProduct() : nullptr;
}

const std::vector<std::unique_ptr<Cls_SelSetting>>& Cls_Room::GetSelSettings()
{
    return v_SelSettings.Items();
}

void Cls_Room::RemoveSelSettings(int GrillKind)
{
    // Every setting of the kind is removed, not only the first; each row is deleted before
    // erase_if drops and frees the object.
    std::erase_if(v_SelSettings.Items(), [&](const std::unique_ptr<Cls_SelSetting>& setting) {
        if (setting->GetGrillKind() != GrillKind)
            return false;
        setting->Delete();
        return true;
    });
}

int Cls_Room::GetUserLength(int GrillKind, const Cls_Product& CurrentProduct)
{
    const Cls_SelSetting* setting = LookupSelSetting(GrillKind);
    // The stored size applies only when the setting names this same product; otherwise the
    // product's own length, or for the width its minimum width, is used.
    if (setting && setting->GetProductId() == CurrentProduct.GetID())
        return setting->GetLength();
    return CurrentProduct.GetProductLength();
}

int Cls_Room::GetUserWidth(int GrillKind, const Cls_Product& CurrentProduct)
{
    const Cls_SelSetting* setting = LookupSelSetting(GrillKind);
    if (setting && setting->GetProductId() == CurrentProduct.GetID())
        return setting->GetWidth();
    return CurrentProduct.GetWidthMin();
}

void Cls_Room::SetProductDims(int GrillKind, int Category, const TSelProductDims& Dims)
{
    Cls_SelSetting& setting = FindSelSetting(GrillKind);
    // The layout check compares against the setting's current dimensions, so it must run before
    // SetProductDims replaces them.
    if (setting.ChangesLayout(Dims))
        ClearRoom(GrillKind);
    setting.SetProductDims(Dims, Category);
}

TSelProductDims Cls_Room::GetProductDims(int GrillKind, const Cls_Product& SelectedProduct)
{
    return FindSelSetting(GrillKind).GetProductDims(SelectedProduct);
}

int Cls_Room::GetUsedQuantity(Cls_SelSetting& Setting)
{
    const int quantity = Setting.GetQuantity();
    const int mounting = Setting.GetMounting();
    if (!TMounting::IsTwoSided(mounting))
        return quantity;
    // E.g. quantity 6 on a two-sided mounting gives 3 per side; quantity 5 switches to DuctBottom
    // or LeftWall, writes that with Update and returns 5.
    if (quantity % 2 == 0)
        return quantity / 2;
    // An odd quantity cannot be shared by two sides: all devices go to one.
    Setting.SetMounting(TMounting::IsTwoSideDuct(mounting) ? TMounting::DuctBottom
                                                           : TMounting::LeftWall);
    Setting.Update();
    return quantity;
}

TRowsAndCols Cls_Room::FindRowsAndCols(Cls_SelSetting& Setting)
{
    const int used = GetUsedQuantity(Setting);
    // A row or duct count of 0 (a duct product mounted elsewhere, a damaged file) counts as
    // one row holding all devices.
    if (!TMounting::IsDuct(Setting.GetMounting())) {
        const int rows = Setting.GetRows() > 0 ? Setting.GetRows() : 1;
        return {rows, used / rows};
    }
    // A positive duct count gives rows, a negative one columns: with 8 used devices, 2 gives {2,
    // 4} and -2 gives {4, 2}. Integer division drops leftovers, so 7 devices in 2 rows give 3 per
    // row.
    const int duct = Setting.GetDuctRowsOrCols();
    if (duct > 0)
        return {duct, used / duct};
    if (duct < 0) {
        const int cols = std::abs(duct);
        return {used / cols, cols};
    }
    return {1, used};
}

TDeviceInfo Cls_Room::GetDeviceInfo(int GrillKind)
{
    const Cls_SelSetting& setting = FindSelSetting(GrillKind);
    TDeviceInfo info;
    info.Mounting = setting.GetMounting();
    info.Slots = setting.GetSlots();
    info.SlotDistribution = setting.GetSlotDistribution();
    const Cls_Product* product = setting.GetProduct();
    const TInstallOffsets offsets = product ? product->GetInstallOffsets() : TInstallOffsets{};
    if (product) {
        info.AngleCount = product->GetAngleCount();
        info.Directions = product->GetSimDirections();
    }
    // For category 13 the sizes come from the install offsets alone, converted from mm to m, and
    // the radius is the width when nonzero, else half the diameter.
    if (product && product->GetCategory() == 13) {
        info.Length = offsets.LengthInstall / 1000.0;
        info.Width = offsets.WidthInstall / 1000.0;
        info.Diam = offsets.DiamInstall / 1000.0;
        info.DuctRadius = info.Width != 0 ? info.Width : info.Diam / 2;
        return info;
    }
    // Otherwise offsets are added to the stored sizes; a rectangular device (length and width
    // above 0) gets diameter 0, a diameter offset up to 20 is added to the stored diameter and a
    // larger one replaces it, e.g. 250 plus 10 gives 0.26 m.
    info.Length = (setting.GetLength() + offsets.LengthInstall) / 1000.0;
    info.Width = (setting.GetWidth() + offsets.WidthInstall) / 1000.0;
    if (info.Length > 0 && info.Width > 0)
        info.Diam = 0;
    else if (offsets.DiamInstall <= 20)
        info.Diam = (setting.GetDiam() + offsets.DiamInstall) / 1000.0;
    else
        info.Diam = offsets.DiamInstall / 1000.0;
    // Half of the diameter (or the width when there is none) plus 0.1 m, e.g. 0.26 m gives 0.18 m.
    info.DuctRadius = ((info.Diam > 0 ? info.Diam : info.Width) + 0.1) / 2;
    return info;
}

bool Cls_Room::ReadyForPositioning()
{
    // FindProduct never creates settings, so checking readiness adds no rows.
    return FindProduct(GrillKindSupply) &&
           (!GetSupplyAndExhaust() || FindProduct(GrillKindExhaust));
}

bool Cls_Room::MountingIsSet()
{
    // The exhaust product is checked first, so FindSelSetting only reaches an exhaust setting that
    // already exists and never inserts one here.
    if (FindSelSetting(GrillKindSupply).GetMounting() <= 0)
        return false;
    return !GetSupplyAndExhaust() ||
           (FindProduct(GrillKindExhaust) && FindSelSetting(GrillKindExhaust).GetMounting() > 0);
}

bool Cls_Room::ReadyForSimulation()
{
    EnsureWalls();
    // Missing walls count as having no devices.
    const auto has = [](const std::unique_ptr<Cls_Wall>& Wall, bool (Cls_Wall::*Test)() const) {
        return Wall && (Wall.get()->*Test)();
    };
    const bool supply = has(v_MainWall, &Cls_Wall::HasSupplyDevices) ||
                        has(v_OppositeWall, &Cls_Wall::HasSupplyDevices);
    const bool exhaust = has(v_MainWall, &Cls_Wall::HasExhaustDevices) ||
                         has(v_OppositeWall, &Cls_Wall::HasExhaustDevices) ||
                         !v_ExhaustWalls.empty();
    return supply && (!GetSupplyAndExhaust() || exhaust);
}
