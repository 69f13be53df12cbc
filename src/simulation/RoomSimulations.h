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

// The stored simulations of a room's available planes, primary plane first, summer before
// winter, velocity before temperature.
std::vector<TStoredSimulation> StoredSimulations(Cls_Room& Room);
