#pragma once

#include "cli/CliCommand.h"

#include <optional>

class Cls_Room;

// The name of a section plane: "front" (3) or "left" (1).
QString PlaneName(int Plane);
// The option --plane, given as front or left or as its number 3 or 1; none when absent.
std::optional<int> TakePlane(QStringList& Args);
// The option --view, given as top, left, right, front, back or bottom or as its number 0-5;
// none when absent.
std::optional<int> TakeView(QStringList& Args);

// The refusal of a simulation in Plane, which the room does not have: one line naming the
// planes it has.
TCliError NoSimulationInPlane(Cls_Room& Room, int Plane);
