#include "model/SimProject.h"

#include "model/Project.h"
#include "objectstore/RecordNames.h"

std::vector<std::unique_ptr<Cls_Building>> Cls_SimProject::GetAllBuilding() const
{
    return GetAllRelated<Cls_Building>(Cls_Building::Fld_SimProject);
}

// A file whose name is already right is not marked as changed by opening it.
std::unique_ptr<Cls_SimProject> Cls_SimProject::GetSimProject(const QString& TheVal)
{
    std::vector<std::unique_ptr<Cls_SimProject>> projects = GetRecords();
    if (projects.empty()) {
        auto project = CreateNew();
        project->SetName(TheVal);
        project->Insert();
        return project;
    }
    std::unique_ptr<Cls_SimProject> project = std::move(projects.front());
    if (project->GetName() != TheVal) {
        project->SetName(TheVal);
        project->Update();
    }
    return project;
}

int Cls_SimProject::CheckBuildingName(const QString& TheName, const Cls_Building* TheBuilding)
{
    return TRecordNames::FindOther(v_Buildings.Items(), TheName, TheBuilding) ? 680 : 0;
}

Cls_Building* Cls_SimProject::GetBuilding()
{
    const auto& buildings = v_Buildings.Items();
    return buildings.empty() ? nullptr : buildings.front().get();
}

const std::vector<std::unique_ptr<Cls_Building>>&
Cls_SimProject::GetAvailableBuildings(bool OrderIsAlphabetic)
{
    auto& buildings = v_Buildings.Items();
    SortRecords(buildings, OrderIsAlphabetic ? Cls_Building::Fld_Name.Index : Fld_ID.Index, true);
    return buildings;
}

void Cls_SimProject::CollectRooms(std::vector<Cls_Room*>& RoomList)
{
    for (const std::unique_ptr<Cls_Building>& building : GetAvailableBuildings(true))
        building->CollectRooms(RoomList);
}

Cls_Building* Cls_SimProject::AddBuilding(std::unique_ptr<Cls_Building> TheBuilding)
{
    return v_Buildings.Add(std::move(TheBuilding));
}

Cls_Building* Cls_SimProject::CopyBuilding(const Cls_Building& TheBuilding)
{
    Cls_Building* added = v_Buildings.AddCopy(TheBuilding, [&](Cls_Building& Copy) {
        Copy.SetSimProject(this);
        Copy.SetName(v_Buildings.FreeCopyName(TheBuilding.GetName()));
    });
    added->CopyFloors(TheBuilding);
    return added;
}

// The list entry goes by identity, not by name, so that a namesake stays in the list.
void Cls_SimProject::DeleteBuilding(Cls_Building& TheBuilding)
{
    v_Buildings.Delete(TheBuilding, [](Cls_Building& Building) {
        Building.DeleteFloors();
        Building.Delete();
    });
}

void Cls_SimProject::UpdateCounts(Cls_Project* TheProject)
{
    if (!TheProject)
        return;
    int floors = 0;
    int rooms = 0;
    int diffusers = 0;
    const auto& buildings = v_Buildings.Items();
    for (const std::unique_ptr<Cls_Building>& building : buildings) {
        floors += building->GetFloorCount();
        rooms += building->GetRoomCount();
        diffusers += building->GetDiffuserCount();
    }
    TheProject->SetBuildings(static_cast<int>(buildings.size()));
    TheProject->SetFloors(floors);
    TheProject->SetRooms(rooms);
    TheProject->SetDiffusers(diffusers);
    TheProject->Update();
}
