#pragma once

#include "room/Room.h"
#include "simulation/RoomSimulations.h"

#include <gtest/gtest.h>

#include <vector>

// Visit(room, stored simulation) for every stored velocity simulation of the rooms, with the
// room, the plane and the season in the trace of what fails.
template <class TVisit> void ForEachVelocityPlane(const std::vector<Cls_Room*>& Rooms, TVisit Visit)
{
    for (Cls_Room* room : Rooms)
        for (const TStoredSimulation& stored : StoredSimulations(*room)) {
            if (!stored.ForSpeed)
                continue;
            SCOPED_TRACE(testing::Message()
                         << room->GetName().toStdString() << " view " << stored.View
                         << (stored.ForSummer ? " summer" : " winter"));
            Visit(*room, stored);
        }
}
