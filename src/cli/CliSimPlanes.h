#pragma once

#include "cli/CliCommand.h"

class Cls_Room;

// The refusal of a simulation in Plane, which the room does not have: one line naming the
// planes it has.
TCliError NoSimulationInPlane(Cls_Room& Room, int Plane);
