#include "screens/RoomPlace.h"

#include "room/Room.h"

QString RoomPlace(const Cls_Room* Room, const QString& FloorName, const QString& BuildingName)
{
    if (!Room)
        return {};
    return BuildingName + QStringLiteral(" > ") + FloorName + QStringLiteral(" > ") +
           Room->GetName();
}
