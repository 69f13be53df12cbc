#pragma once

#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"
#include "room/Room.h"

class Cls_Building;

// A storey of a building.
//
// Ownership: the storey owns its room list with the rooms in it. Room pointers handed out
// stay the list's; the parent building is not owned.
class Cls_Floor : public TRecordClass<Cls_Floor, 12>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TReferenceField Fld_Building{2, "Building"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Building);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }

    std::unique_ptr<Cls_Building> GetBuilding() const;
    void SetBuilding(const Cls_Building* TheBuilding);
    TObjectRef GetBuildingRef() const { return GetRelation(Fld_Building); }
    // A new list of the stored rooms of this storey.
    std::vector<std::unique_ptr<Cls_Room>> GetAllRoom() const;

    // Creates a storey of TheBuilding (added to its list) when TheFloor is nullptr, then
    // names and updates it. Returns it.
    static Cls_Floor* SaveFloor(Cls_Building& TheBuilding, Cls_Floor* TheFloor,
                                const QString& TheName);

    // 0, or message 122 when another room of the storey (another identity than TheRoom,
    // which may be nullptr) has that name ignoring case.
    int CheckRoomName(const QString& TheName, const Cls_Room* TheRoom);
    // The first room of the list, or nullptr.
    Cls_Room* GetRoom();
    // The room list, sorted in place by name, or by creation (identity).
    const std::vector<std::unique_ptr<Cls_Room>>& GetAvailableRooms(bool OrderIsAlphabetic);
    // Appends the rooms by name; the list's own objects.
    void CollectRooms(std::vector<Cls_Room*>& RoomList);
    // Creates a room of this storey (added to the list) when TheRoom is nullptr, then writes
    // the values and updates it. Returns it.
    Cls_Room* SaveRoom(Cls_Room* TheRoom, double AcousticData, int AcousticType,
                       const TRoomDefs& Defs, const QString& TheName);
    // Appends a room to the list, which takes it over.
    Cls_Room* AddRoom(std::unique_ptr<Cls_Room> TheRoom);
    // A copy of SourceRoom named with the first free "_1", "_2", ... suffix, with copies of
    // its walls, sections, devices and settings.
    Cls_Room* CopyRoom(const Cls_Room& SourceRoom);
    // Copies of all rooms of SourceFloor, in creation order, under their own names.
    void CopyRooms(const Cls_Floor& SourceFloor);
    // Deletes the room with its walls, sections, devices and settings.
    void ClearRoomData(Cls_Room& TheRoom);
    // The same, and takes the room out of the list and frees it.
    void DeleteRoom(Cls_Room& TheRoom);
    // Deletes all rooms.
    void DeleteRooms();
    int GetRoomCount() { return static_cast<int>(v_Rooms.Items().size()); }
    // The number of devices (supply and exhaust) in all rooms.
    int GetDiffuserCount();

    bool IsExpanded() const { return v_Expanded; }
    void SetIsExpanded(bool TheVal) { v_Expanded = TheVal; }
    Cls_Building* GetParentBuilding() const { return v_ParentBuilding; }
    void SetParentBuilding(Cls_Building* TheVal) { v_ParentBuilding = TheVal; }

    // The number of this storey's name when it is a default name, at least InitNumber.
    int GetUniqueNr(int InitNumber) const;
    // The default name with that number: the storey prefix of the preferences, "_" and the
    // number.
    static QString GetDefName(int UniqueNr);

private:
    Cls_Room* AddCopy(const Cls_Room& Source, const QString& Name);

    bool v_Expanded = true;
    Cls_Building* v_ParentBuilding = nullptr;
    TChildList<Cls_Room> v_Rooms{[this] { return GetAllRoom(); }};
};
