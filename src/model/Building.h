#pragma once

#include "model/Floor.h"
#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"

class Cls_Room;
class Cls_SimProject;

// A building of a project.
//
// Ownership: the building owns its storey list with the storeys in it. Storey pointers
// handed out stay the list's; the parent project is not owned.
class Cls_Building : public TRecordClass<Cls_Building, 11>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TReferenceField Fld_SimProject{2, "SimProject"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_SimProject);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }

    std::unique_ptr<Cls_SimProject> GetSimProject() const;
    void SetSimProject(const Cls_SimProject* TheSimProject);
    TObjectRef GetSimProjectRef() const { return GetRelation(Fld_SimProject); }
    // A new list of the stored storeys of this building.
    std::vector<std::unique_ptr<Cls_Floor>> GetAllFloor() const;

    // Creates a building of TheProject (added to its list) when TheBuilding is nullptr,
    // then names and updates it. Returns it.
    static Cls_Building* SaveBuilding(Cls_SimProject& TheProject, Cls_Building* TheBuilding,
                                      const QString& TheName);

    // 0, or message 37 when another storey of the building (another identity than
    // TheFloor, which may be nullptr) has that name ignoring case.
    int CheckFloorName(const QString& TheName, const Cls_Floor* TheFloor);
    // The first storey of the list, or nullptr.
    Cls_Floor* GetFloor();
    // The storey list, sorted in place by name, or by creation (identity).
    const std::vector<std::unique_ptr<Cls_Floor>>& GetAvailableFloors(bool OrderIsAlphabetic);
    // Appends the rooms of every storey, storeys and rooms by name; the tree's own objects.
    void CollectRooms(std::vector<Cls_Room*>& RoomList);
    // Appends a storey to the list, which takes it over.
    Cls_Floor* AddFloor(std::unique_ptr<Cls_Floor> TheFloor);
    // A copy of TheFloor named with the first free "_1", "_2", ... suffix, with copies of
    // its rooms under their own names.
    Cls_Floor* CopyFloor(const Cls_Floor& TheFloor);
    // Copies of all storeys of SourceBuilding, in creation order, under their own names.
    void CopyFloors(const Cls_Building& SourceBuilding);
    // Deletes the storey with its rooms, and frees it.
    void DeleteFloor(Cls_Floor& TheFloor);
    // Deletes all storeys with their rooms.
    void DeleteFloors();
    int GetFloorCount() { return static_cast<int>(v_Floors.Items().size()); }
    int GetRoomCount();
    // The number of devices (supply and exhaust) in all rooms.
    int GetDiffuserCount();

    bool IsExpanded() const { return v_Expanded; }
    void SetIsExpanded(bool TheVal) { v_Expanded = TheVal; }
    Cls_SimProject* GetParentProject() const { return v_ParentProject; }
    void SetParentProject(Cls_SimProject* TheVal) { v_ParentProject = TheVal; }

    // The number of this building's name when it is a default name, at least InitNumber.
    int GetUniqueNr(int InitNumber) const;
    // The default name with that number: the building prefix of the preferences, "_" and
    // the number.
    static QString GetDefName(int UniqueNr);

private:
    bool v_Expanded = true;
    Cls_SimProject* v_ParentProject = nullptr;
    TChildList<Cls_Floor> v_Floors{[this] { return GetAllFloor(); }};
};
