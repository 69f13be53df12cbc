#pragma once

#include "reporting/ReportPictures.h"
#include "room/RoomTypes.h"
#include "simulation/RoomCompliance.h"

#include <QImage>

#include <chrono>
#include <optional>
#include <vector>

class Cls_Room;
class Cls_SimSetting;
struct TReportSections;

// What the sections of one room show that takes time to compute: its pictures and its
// simulations run again, in the order the report shows them. Rooms are independent, so
// the report computes them in parallel and writes their sections in order afterwards.
struct TRoomResults
{
    // One step of a season's simulation results.
    struct TSimulationStep
    {
        enum TKind
        {
            NoThermalCase, // message 580: jet and room temperature are equal
            Picture3D,
            ViewResult,
        };
        TKind Kind = NoThermalCase;
        QImage Picture;                    // Picture3D
        Cls_SimSetting* Setting = nullptr; // ViewResult, borrowed from the room
        TSimulationPicture Result;         // ViewResult
        TSoundData Sound{};                // ViewResult of a velocity setting
    };

    QImage Room3D; // with the selection section
    bool ReadyForPositioning = false;
    std::vector<QImage> Projections;
    // False when the room has no simulation view or is not ready for a simulation.
    bool Simulated = false;
    std::vector<TSimulationStep> Summer;
    std::vector<TSimulationStep> Winter;
    // The room's design checks, when the report shows them.
    std::optional<TRoomCompliance> Compliance;

    std::chrono::nanoseconds SimulationTime{0}; // simulations with their 2D and 3D pictures
    std::chrono::nanoseconds PictureTime{0};    // 3D room and projection pictures

    // Computes what Sections need of Room. Changes the room as its report does: walls are
    // loaded, missing simulation views added and temperature settings take the airflow of
    // the velocity settings of their view.
    static TRoomResults Compute(Cls_Room& Room, const TReportSections& Sections);
};
