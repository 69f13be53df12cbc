#include "model/Building.h"

#include "foundation/PreferenceStore.h"
#include "objectstore/RecordCopy.h"
#include "objectstore/RecordNames.h"
#include "model/SimProject.h"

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
    Cls_Building* building = TheBuilding;
    if (!building) {
        std::unique_ptr<Cls_Building> created = CreateNew();
        created->SetSimProject(&TheProject);
        created->Insert();
        building = TheProject.AddBuilding(std::move(created));
    }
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
    const auto& floors = v_Floors.Items();
    std::unique_ptr<Cls_Floor> copy = TRecordCopy::NewCopy(TheFloor);
    copy->SetBuilding(this);
    copy->SetName(TRecordNames::FreeName(TheFloor.GetName(), false, [&](const QString& n) {
        return TRecordNames::HasName(floors, n);
    }));
    copy->Insert();
    Cls_Floor* added = AddFloor(std::move(copy));
    added->CopyRooms(TheFloor);
    return added;
}

void Cls_Building::CopyFloors(const Cls_Building& SourceBuilding)
{
    for (const std::unique_ptr<Cls_Floor>& floor : SourceBuilding.GetAllFloor()) {
        std::unique_ptr<Cls_Floor> copy = TRecordCopy::NewCopy(*floor);
        copy->SetBuilding(this);
        copy->Insert();
        AddFloor(std::move(copy))->CopyRooms(*floor);
    }
}

void Cls_Building::DeleteFloor(Cls_Floor& TheFloor)
{
    const int id = TheFloor.GetID();
    TheFloor.DeleteRooms();
    TheFloor.Delete();
    v_Floors.Take(id);
}

void Cls_Building::DeleteFloors()
{
    auto& floors = v_Floors.Items();
    while (!floors.empty()) {
        Cls_Floor& floor = *floors.back();
        floor.DeleteRooms();
        floor.Delete();
        floors.pop_back();
    }
    v_Floors.Reset();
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
