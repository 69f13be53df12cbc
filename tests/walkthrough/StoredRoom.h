#pragma once

#include <QStringList>

class Cls_Room;

// What is stored of a room: its data, its products, where its devices are and its
// simulation settings, one line each, so that a difference names what changed. Reads the
// room's records; changes nothing.
QStringList StoredRoom(Cls_Room& Room);
