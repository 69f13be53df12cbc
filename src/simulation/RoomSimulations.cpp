#include "simulation/RoomSimulations.h"

#include "room/Room.h"

std::vector<TStoredSimulation> StoredSimulations(Cls_Room& Room)
{
    std::vector<TStoredSimulation> simulations;
    if (!Room.ReadyForSimulation())
        return simulations;
    const TSimViews views = Room.GetAvailableSimViews();
    for (const int view : {views.View1, views.View2}) {
        if (view < 0)
            continue;
        for (const bool summer : {true, false})
            for (const bool speed : {true, false})
                if (Cls_SimSetting* setting = Room.FindSimSetting(view, summer, speed))
                    simulations.push_back({view, summer, speed, setting});
    }
    return simulations;
}
