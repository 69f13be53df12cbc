#include "screens/RoomPlace.h"

#include "room/Room.h"

#include <QStringList>

QString RoomPlace(const Cls_Room* Room, const QString& FloorName, const QString& BuildingName)
{
    if (!Room)
        return {};
    // Parents the caller does not know are left out rather than shown as empty steps.
    QStringList steps{BuildingName, FloorName, Room->GetName()};
    steps.removeAll(QString());
    return steps.join(QStringLiteral(" > "));
}
