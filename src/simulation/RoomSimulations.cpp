/*
 * Lists a room's simulated planes and stored simulation settings in a fixed order: View1 before
 * View2, summer before winter, velocity before temperature.
 */
#include "simulation/RoomSimulations.h"

#include "room/Room.h"

#include <algorithm>

std::vector<int> SimulatedPlanes(Cls_Room& Room)
{
    const TSimViews views = Room.GetAvailableSimViews();
    std::vector<int> planes;
    for (const int view : {views.View1, views.View2})
        if (view >= 0)
            planes.push_back(view);
    return planes;
}

int DefaultSimPlane(Cls_Room& Room)
{
    const std::vector<int> planes = SimulatedPlanes(Room);
    const int own = Room.GetSimView();
    // Needs at least one plane, as front() of an empty list is undefined.
    return std::ranges::find(planes, own) != planes.end() ? own : planes.front();
}

std::vector<TStoredSimulation> StoredSimulations(Cls_Room& Room)
{
    std::vector<TStoredSimulation> simulations;
    if (!Room.ReadyForSimulation())
        return simulations;
    for (const int view : SimulatedPlanes(Room))
        for (const bool summer : {true, false})
            for (const bool speed : {true, false})
                if (Cls_SimSetting* setting = Room.FindSimSetting(view, summer, speed))
                    simulations.push_back({view, summer, speed, setting});
    return simulations;
}
