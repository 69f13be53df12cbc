/*
 * Implements a wall's link to its room and the in-memory lists of its sections and devices for
 * each grill kind. LoadSectionsAndDevices fills the six member lists from the store, sorts
 * sections by rank and links each device to its sections and product; the lookups, counters and
 * distribution methods then work only on these lists. GetAllWallData hands out references to one
 * kind's three lists so callers fill or empty them in place. Clearing and copying act on store
 * records as well as, or instead of, the lists.
 */
#include "room/Wall.h"

#include "room/Room.h"

#include <cmath>

std::unique_ptr<Cls_Room> Cls_Wall::GetRoom() const
{
    return GetRelated<Cls_Room>(Fld_Room);
}

void Cls_Wall::SetRoom(const Cls_Room* TheRoom)
{
    SetRelatedObject(Fld_Room, TheRoom);
}

TSectionList Cls_Wall::GetAllSection() const
{
    // Each call loads fresh objects from the store, separate from the member lists.
    return GetAllRelated<Cls_Section>(Cls_Section::Fld_Wall);
}

TDeviceList Cls_Wall::GetAllDevice() const
{
    return GetAllRelated<Cls_Device>(Cls_Device::Fld_Wall);
}

Cls_Wall::TWallData Cls_Wall::GetAllWallData(int GrillKind)
{
    // Only GrillKindSupply selects the supply lists; every other value, valid or not, gives the
    // exhaust lists.
    if (GrillKind == GrillKindSupply)
        return {v_SRows, v_SCols, v_SDevices};
    return {v_ERows, v_ECols, v_EDevices};
}

const TSectionList& Cls_Wall::GetRows(int GrillKind) const
{
    return GrillKind == GrillKindSupply ? v_SRows : v_ERows;
}

const TSectionList& Cls_Wall::GetCols(int GrillKind) const
{
    return GrillKind == GrillKindSupply ? v_SCols : v_ECols;
}

const TDeviceList& Cls_Wall::GetDevices(int GrillKind) const
{
    return GrillKind == GrillKindSupply ? v_SDevices : v_EDevices;
}

void Cls_Wall::CopySectionAndDevices(const Cls_Wall& Source)
{
    // The copies are inserted into the store only; this wall's member lists do not see them until
    // LoadSectionsAndDevices runs again.
    for (const std::unique_ptr<Cls_Section>& section : Source.GetAllSection()) {
        std::unique_ptr<Cls_Section> copy = section->CopyObject(true);
        copy->SetWall(this);
        copy->Insert();
    }
    for (const std::unique_ptr<Cls_Device>& device : Source.GetAllDevice()) {
        std::unique_ptr<Cls_Device> copy = device->CopyObject(true);
        copy->SetWall(this);
        copy->Insert();
    }
}

void Cls_Wall::LoadSectionsAndDevices(const Cls_Product* SupplyProduct,
                                      const Cls_Product* ExhaustProduct)
{
    // Emptying first lets a reload replace the lists instead of appending duplicates.
    for (TSectionList* list : {&v_SRows, &v_SCols, &v_ERows, &v_ECols})
        list->clear();
    v_SDevices.clear();
    v_EDevices.clear();
    for (std::unique_ptr<Cls_Section>& section : GetAllSection()) {
        // The section's HasDiffusers flag picks the kind and IsRow the list; data holds
        // references, so the push reaches the member list.
        TWallData data =
            GetAllWallData(section->GetHasDiffusers() ? GrillKindSupply : GrillKindExhaust);
        (section->GetIsRow() ? data.Rows : data.Cols).push_back(std::move(section));
    }
    // Sorting by rank must finish before the devices below look their sections up.
    for (TSectionList* list : {&v_SRows, &v_SCols, &v_ERows, &v_ECols})
        SortRecords(*list, Cls_Section::Fld_Rank.Index, true);
    for (std::unique_ptr<Cls_Device>& device : GetAllDevice()) {
        const bool isSupply = device->GetIsDiffuser();
        TWallData data = GetAllWallData(isSupply ? GrillKindSupply : GrillKindExhaust);
        // A device gets the rows and columns of its own kind, judged by its IsDiffuser flag, not
        // by any section flag.
        device->LookupSections(data.Rows, data.Cols);
        device->SetProduct(isSupply ? SupplyProduct : ExhaustProduct);
        data.Devices.push_back(std::move(device));
    }
}

void Cls_Wall::ClearForGrillKind(int GrillKind)
{
    TWallData data = GetAllWallData(GrillKind);
    // Delete removes the store rows; the objects stay in the lists until the clears below empty
    // them.
    for (std::unique_ptr<Cls_Device>& device : data.Devices)
        device->Delete();
    for (TSectionList* list : {&data.Rows, &data.Cols})
        for (std::unique_ptr<Cls_Section>& section : *list)
            section->Delete();
    data.Devices.clear();
    data.Rows.clear();
    data.Cols.clear();
}

bool Cls_Wall::HasNoDevices() const
{
    // Reflects only the loaded lists, so it answers true before LoadSectionsAndDevices has run.
    return v_SDevices.empty() && v_EDevices.empty();
}

bool Cls_Wall::HasSupplyDevices() const
{
    return !v_SDevices.empty();
}

bool Cls_Wall::HasExhaustDevices() const
{
    return !v_EDevices.empty();
}

void Cls_Wall::DistributeAirflowAndProduct(const Cls_Product* SupplyProduct,
                                           const Cls_Product* ExhaustProduct, double SupplyAirflow,
                                           double ExhaustAirflow)
{
    for (const std::unique_ptr<Cls_Device>& device : v_SDevices) {
        device->SetProduct(SupplyProduct);
        // Every device of a kind gets the whole airflow value passed in; nothing is divided by the
        // device count here.
        device->SetAirflow(SupplyAirflow);
    }
    for (const std::unique_ptr<Cls_Device>& device : v_EDevices) {
        device->SetProduct(ExhaustProduct);
        device->SetAirflow(ExhaustAirflow);
    }
}

TDeviceRefList Cls_Wall::FindDevicesInSection(const Cls_Device& Template, bool UseColumn) const
{
    TDeviceRefList devices;
    // Only supply devices are searched, so an exhaust template always yields an empty list.
    if (!LookupObjID(v_SDevices, Template.GetID()))
        return devices;
    // Matches by column or row number only, so the template itself is in the result.
    for (const std::unique_ptr<Cls_Device>& device : v_SDevices)
        if (UseColumn ? device->GetColNr() == Template.GetColNr()
                      : device->GetRowNr() == Template.GetRowNr())
            devices.push_back(device.get());
    return devices;
}

namespace {

// The reach of a pointer around a section line, in wall coordinates.
constexpr double PointerReach = 0.05;

} // namespace

Cls_Section* Cls_Wall::FindSection(double Y, double X) const
{
    // Rows are matched against Y and columns against X; the order of the pairs sets the priority,
    // supply before exhaust and rows before columns.
    const std::pair<const TSectionList*, double> lookups[] = {
        {&v_SRows, Y}, {&v_SCols, X}, {&v_ERows, Y}, {&v_ECols, X}};
    for (const auto& [list, target] : lookups)
        for (const std::unique_ptr<Cls_Section>& section : *list)
            if (!section->GetIsImmovable() &&
                std::abs(section->GetDistanceFromRefWall() - target) < PointerReach)
                return section.get();
    return nullptr;
}

Cls_Section* Cls_Wall::FindDuctSection(double Y, double /*X*/) const
{
    // X is ignored: only the duct height is compared, across both kinds and both orientations.
    for (const TSectionList* list : {&v_SRows, &v_SCols, &v_ERows, &v_ECols})
        for (const std::unique_ptr<Cls_Section>& section : *list)
            if (section->GetIsDuct() && std::abs(section->GetDuctHeight() - Y) < PointerReach)
                return section.get();
    return nullptr;
}

void Cls_Wall::UpdateOppSection(const Cls_Section& Section)
{
    // Looks in this wall for the list of Section's kind and orientation, so it is meant to be
    // called on another wall; with no rank match nothing changes.
    const int kind = Section.GetHasDiffusers() ? GrillKindSupply : GrillKindExhaust;
    const TSectionList& list = Section.GetIsRow() ? GetRows(kind) : GetCols(kind);
    for (const std::unique_ptr<Cls_Section>& section : list)
        if (section->GetRank() == Section.GetRank()) {
            section->SetDistanceFromRefWall(Section.GetDistanceFromRefWall());
            section->Update();
            return;
        }
}

void Cls_Wall::AddDeviceCount(TDeviceCount& Count) const
{
    // Adds to Count without resetting it, so one counter can be summed over all walls.
    Count.Supply += static_cast<int>(v_SDevices.size());
    Count.Exhaust += static_cast<int>(v_EDevices.size());
}

TParallelData Cls_Wall::GetParallelData(bool UseColumns) const
{
    // Only supply sections are considered.
    const TSectionList& sections = UseColumns ? v_SCols : v_SRows;
    TParallelData data;
    data.Count = static_cast<int>(sections.size());
    // Count is set even for fewer than two sections; Distance then keeps its default.
    if (sections.size() < 2)
        return data;
    double sum = 0;
    // The mean of consecutive gaps in list (rank) order, equal to (last minus first) / (n minus
    // 1). Example: positions 1.0, 2.0, 3.5 give gaps 1.0 and 1.5, so Distance 1.25.
    for (std::size_t i = 1; i < sections.size(); ++i)
        sum += sections[i]->GetDistanceFromRefWall() - sections[i - 1]->GetDistanceFromRefWall();
    data.Distance = sum / static_cast<double>(sections.size() - 1);
    return data;
}
