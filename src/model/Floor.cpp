#include "model/Floor.h"

#include "foundation/PreferenceStore.h"
#include "model/Building.h"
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
    Cls_Floor* floor = TChildList<Cls_Floor>::ExistingOrNew(
        TheFloor, TheBuilding, &Cls_Floor::SetBuilding, &Cls_Building::AddFloor);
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
    Cls_Room* room = TChildList<Cls_Room>::ExistingOrNew(
        TheRoom, *this, &Cls_Room::SetFloor<Cls_Floor>, &Cls_Floor::AddRoom);
    room->SaveRoom(AcousticData, AcousticType, Defs, TheName);
    return room;
}

Cls_Room* Cls_Floor::AddRoom(std::unique_ptr<Cls_Room> TheRoom)
{
    return v_Rooms.Add(std::move(TheRoom));
}

Cls_Room* Cls_Floor::AddCopy(const Cls_Room& Source, const QString& Name)
{
    Cls_Room* added = v_Rooms.AddCopy(Source, [&](Cls_Room& Copy) {
        Copy.SetFloor(this);
        Copy.SetName(Name);
    });
    TRecordCopy::CopyDependents(Source, *added);
    return added;
}

Cls_Room* Cls_Floor::CopyRoom(const Cls_Room& SourceRoom)
{
    return AddCopy(SourceRoom, v_Rooms.FreeCopyName(SourceRoom.GetName()));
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
    v_Rooms.Delete(TheRoom, [this](Cls_Room& Room) { ClearRoomData(Room); });
}

void Cls_Floor::DeleteRooms()
{
    v_Rooms.DeleteAll([this](Cls_Room& Room) { ClearRoomData(Room); });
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
