#pragma once

#include <vector>

class Cls_Room;
class Cls_SimSetting;

// One stored simulation of a room: a plane, a season and a profile.
struct TStoredSimulation
{
    int View = 3;
    bool ForSummer = true;
    bool ForSpeed = true;
    Cls_SimSetting* Setting = nullptr; // the room's
};

// The planes the room's mounting gives it a simulation in, primary plane first.
std::vector<int> SimulatedPlanes(Cls_Room& Room);
// The plane a room's simulation is shown in unless another is asked for: the room's own
// simulation view when it has that plane, else its primary plane.
int DefaultSimPlane(Cls_Room& Room);

// The stored simulations of a room's available planes, primary plane first, summer before
// winter, velocity before temperature.
std::vector<TStoredSimulation> StoredSimulations(Cls_Room& Room);
