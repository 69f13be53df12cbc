#include "model/Building.h"

#include "foundation/PreferenceStore.h"
#include "model/SimProject.h"
#include "objectstore/RecordNames.h"

namespace {

void DeleteWithRooms(Cls_Floor& TheFloor)
{
    TheFloor.DeleteRooms();
    TheFloor.Delete();
}

} // namespace

std::unique_ptr<Cls_SimProject> Cls_Building::GetSimProject() const
{
    return GetRelated<Cls_SimProject>(Fld_SimProject);
}

void Cls_Building::SetSimProject(const Cls_SimProject* TheSimProject)
{
    SetRelatedObject(Fld_SimProject, TheSimProject);
}

std::vector<std::unique_ptr<Cls_Floor>> Cls_Building::GetAllFloor() const
{
    return GetAllRelated<Cls_Floor>(Cls_Floor::Fld_Building);
}

Cls_Building* Cls_Building::SaveBuilding(Cls_SimProject& TheProject, Cls_Building* TheBuilding,
                                         const QString& TheName)
{
    Cls_Building* building = TChildList<Cls_Building>::ExistingOrNew(
        TheBuilding, TheProject, &Cls_Building::SetSimProject, &Cls_SimProject::AddBuilding);
    building->SetName(TheName);
    building->Update();
    return building;
}

int Cls_Building::CheckFloorName(const QString& TheName, const Cls_Floor* TheFloor)
{
    return TRecordNames::FindOther(v_Floors.Items(), TheName, TheFloor) ? 37 : 0;
}

Cls_Floor* Cls_Building::GetFloor()
{
    const auto& floors = v_Floors.Items();
    return floors.empty() ? nullptr : floors.front().get();
}

const std::vector<std::unique_ptr<Cls_Floor>>&
Cls_Building::GetAvailableFloors(bool OrderIsAlphabetic)
{
    auto& floors = v_Floors.Items();
    SortRecords(floors, OrderIsAlphabetic ? Cls_Floor::Fld_Name.Index : Fld_ID.Index, true);
    return floors;
}

void Cls_Building::CollectRooms(std::vector<Cls_Room*>& RoomList)
{
    for (const std::unique_ptr<Cls_Floor>& floor : GetAvailableFloors(true))
        floor->CollectRooms(RoomList);
}

Cls_Floor* Cls_Building::AddFloor(std::unique_ptr<Cls_Floor> TheFloor)
{
    return v_Floors.Add(std::move(TheFloor));
}

Cls_Floor* Cls_Building::CopyFloor(const Cls_Floor& TheFloor)
{
    Cls_Floor* added = v_Floors.AddCopy(TheFloor, [&](Cls_Floor& Copy) {
        Copy.SetBuilding(this);
        Copy.SetName(v_Floors.FreeCopyName(TheFloor.GetName()));
    });
    added->CopyRooms(TheFloor);
    return added;
}

void Cls_Building::CopyFloors(const Cls_Building& SourceBuilding)
{
    for (const std::unique_ptr<Cls_Floor>& floor : SourceBuilding.GetAllFloor())
        v_Floors.AddCopy(*floor, [&](Cls_Floor& Copy) { Copy.SetBuilding(this); })
            ->CopyRooms(*floor);
}

void Cls_Building::DeleteFloor(Cls_Floor& TheFloor)
{
    v_Floors.Delete(TheFloor, DeleteWithRooms);
}

void Cls_Building::DeleteFloors()
{
    v_Floors.DeleteAll(DeleteWithRooms);
}

int Cls_Building::GetRoomCount()
{
    int count = 0;
    for (const std::unique_ptr<Cls_Floor>& floor : v_Floors.Items())
        count += floor->GetRoomCount();
    return count;
}

int Cls_Building::GetDiffuserCount()
{
    int count = 0;
    for (const std::unique_ptr<Cls_Floor>& floor : v_Floors.Items())
        count += floor->GetDiffuserCount();
    return count;
}

int Cls_Building::GetUniqueNr(int InitNumber) const
{
    return TRecordNames::UniqueNr(GetName(), TPreferenceStore::GetNameDefs().DefBuilding,
                                  InitNumber);
}

QString Cls_Building::GetDefName(int UniqueNr)
{
    return TRecordNames::DefName(TPreferenceStore::GetNameDefs().DefBuilding, UniqueNr);
}
