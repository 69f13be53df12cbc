#pragma once

#include <QString>

class Cls_Room;

// "Building > Storey > Room", as the titles of the product and positioning screens name the
// room they work on; empty without a room.
QString RoomPlace(const Cls_Room* Room, const QString& FloorName, const QString& BuildingName);
