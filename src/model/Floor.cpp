#include "model/Floor.h"

#include "model/Building.h"
#include "foundation/PreferenceStore.h"
#include "objectstore/RecordCopy.h"
#include "objectstore/RecordNames.h"

std::unique_ptr<Cls_Building> Cls_Floor::GetBuilding() const
{
    return GetRelated<Cls_Building>(Fld_Building);
}

void Cls_Floor::SetBuilding(const Cls_Building* TheBuilding)
{
    SetRelatedObject(Fld_Building, TheBuilding);
}

std::vector<std::unique_ptr<Cls_Room>> Cls_Floor::GetAllRoom() const
{
    return GetAllRelated<Cls_Room>(Cls_Room::Fld_Floor);
}

Cls_Floor* Cls_Floor::SaveFloor(Cls_Building& TheBuilding, Cls_Floor* TheFloor,
                                const QString& TheName)
{
    Cls_Floor* floor = TheFloor;
    if (!floor) {
        std::unique_ptr<Cls_Floor> created = CreateNew();
        created->SetBuilding(&TheBuilding);
        created->Insert();
        floor = TheBuilding.AddFloor(std::move(created));
    }
    floor->SetName(TheName);
    floor->Update();
    return floor;
}

int Cls_Floor::CheckRoomName(const QString& TheName, const Cls_Room* TheRoom)
{
    return TRecordNames::FindOther(v_Rooms.Items(), TheName, TheRoom) ? 122 : 0;
}

Cls_Room* Cls_Floor::GetRoom()
{
    const auto& rooms = v_Rooms.Items();
    return rooms.empty() ? nullptr : rooms.front().get();
}

const std::vector<std::unique_ptr<Cls_Room>>& Cls_Floor::GetAvailableRooms(bool OrderIsAlphabetic)
{
    auto& rooms = v_Rooms.Items();
    SortRecords(rooms, OrderIsAlphabetic ? Cls_Room::Fld_Name.Index : Fld_ID.Index, true);
    return rooms;
}

void Cls_Floor::CollectRooms(std::vector<Cls_Room*>& RoomList)
{
    for (const std::unique_ptr<Cls_Room>& room : GetAvailableRooms(true))
        RoomList.push_back(room.get());
}

Cls_Room* Cls_Floor::SaveRoom(Cls_Room* TheRoom, double AcousticData, int AcousticType,
                              const TRoomDefs& Defs, const QString& TheName)
{
    Cls_Room* room = TheRoom;
    if (!room) {
        std::unique_ptr<Cls_Room> created = Cls_Room::CreateNew();
        created->SetFloor(this);
        created->Insert();
        room = AddRoom(std::move(created));
    }
    room->SaveRoom(AcousticData, AcousticType, Defs, TheName);
    return room;
}

Cls_Room* Cls_Floor::AddRoom(std::unique_ptr<Cls_Room> TheRoom)
{
    return v_Rooms.Add(std::move(TheRoom));
}

Cls_Room* Cls_Floor::AddCopy(const Cls_Room& Source, const QString& Name)
{
    std::unique_ptr<Cls_Room> copy = TRecordCopy::NewCopy(Source);
    copy->SetFloor(this);
    copy->SetName(Name);
    copy->Insert();
    Cls_Room* added = AddRoom(std::move(copy));
    TRecordCopy::CopyDependents(Source, *added);
    return added;
}

Cls_Room* Cls_Floor::CopyRoom(const Cls_Room& SourceRoom)
{
    const auto& rooms = v_Rooms.Items();
    const QString name = TRecordNames::FreeName(SourceRoom.GetName(), false, [&](const QString& n) {
        return TRecordNames::HasName(rooms, n);
    });
    return AddCopy(SourceRoom, name);
}

void Cls_Floor::CopyRooms(const Cls_Floor& SourceFloor)
{
    for (const std::unique_ptr<Cls_Room>& room : SourceFloor.GetAllRoom())
        AddCopy(*room, room->GetName());
}

// What hangs off the room goes with it along the required links.
void Cls_Floor::ClearRoomData(Cls_Room& TheRoom)
{
    TheRoom.Delete();
}

void Cls_Floor::DeleteRoom(Cls_Room& TheRoom)
{
    const int id = TheRoom.GetID();
    ClearRoomData(TheRoom);
    v_Rooms.Take(id);
}

void Cls_Floor::DeleteRooms()
{
    auto& rooms = v_Rooms.Items();
    while (!rooms.empty()) {
        ClearRoomData(*rooms.back());
        rooms.pop_back();
    }
    v_Rooms.Reset();
}

int Cls_Floor::GetDiffuserCount()
{
    int count = 0;
    for (const std::unique_ptr<Cls_Room>& room : v_Rooms.Items())
        count += room->GetDeviceCount().Total();
    return count;
}

int Cls_Floor::GetUniqueNr(int InitNumber) const
{
    return TRecordNames::UniqueNr(GetName(), TPreferenceStore::GetNameDefs().DefStorey, InitNumber);
}

QString Cls_Floor::GetDefName(int UniqueNr)
{
    return TRecordNames::DefName(TPreferenceStore::GetNameDefs().DefStorey, UniqueNr);
}
