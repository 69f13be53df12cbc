#pragma once

#include "model/Building.h"
#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"

class Cls_Project;
class Cls_Room;

// The root of an open project file: the project that its buildings belong to. One file
// holds one.
//
// Ownership: the project owns its building list with the buildings in it. Building
// pointers handed out stay the list's.
class Cls_SimProject : public TRecordClass<Cls_SimProject, 10>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    // A new list of the stored buildings of this project.
    std::vector<std::unique_ptr<Cls_Building>> GetAllBuilding() const;

    // The simulation project of the open file, named TheVal: the file's first one, or a
    // new, inserted one when the file holds none.
    static std::unique_ptr<Cls_SimProject> GetSimProject(const QString& TheVal);

    // 0, or message 680 when another building of the project (another identity than
    // TheBuilding, which may be nullptr) has that name ignoring case.
    int CheckBuildingName(const QString& TheName, const Cls_Building* TheBuilding);
    // The first building of the list, or nullptr.
    Cls_Building* GetBuilding();
    bool HasBuildings() { return !v_Buildings.Items().empty(); }
    // The building list, sorted in place by name, or by creation (identity).
    const std::vector<std::unique_ptr<Cls_Building>>& GetAvailableBuildings(bool OrderIsAlphabetic);
    // Appends the rooms of every building and storey, each level by name; the tree's own
    // objects.
    void CollectRooms(std::vector<Cls_Room*>& RoomList);
    // Appends a building to the list, which takes it over.
    Cls_Building* AddBuilding(std::unique_ptr<Cls_Building> TheBuilding);
    // A copy of TheBuilding named with the first free "_1", "_2", ... suffix, with copies of
    // its storeys and their rooms under their own names.
    Cls_Building* CopyBuilding(const Cls_Building& TheBuilding);
    // Deletes the building with everything in it, and frees it.
    void DeleteBuilding(Cls_Building& TheBuilding);

    // Writes the numbers of buildings, storeys, rooms and devices into TheProject and
    // updates it; nothing for nullptr.
    void UpdateCounts(Cls_Project* TheProject);

private:
    TChildList<Cls_Building> v_Buildings{[this] { return GetAllBuilding(); }};
};
