#include "cli/CliSimPlanes.h"

#include "room/Room.h"
#include "simulation/RoomSimulations.h"

TCliError NoSimulationInPlane(Cls_Room& Room, int Plane)
{
    QStringList planes;
    for (const int plane : SimulatedPlanes(Room))
        planes.append(QString::number(plane));
    return {QStringLiteral("room \"%1\" has no simulation in plane %2; its simulation planes: %3")
                .arg(Room.GetName())
                .arg(Plane)
                .arg(planes.join(QStringLiteral(", ")))};
}
