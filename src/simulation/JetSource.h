#pragma once

#include "foundation/PreferenceStore.h"
#include "room/RoomTypes.h"

// What the zones of one plane need of the room, the supply selection setting and product and
// the simulation setting. The zone building fills it from the records; tests set it up from
// plain values.
struct TJetSource
{
    // Simulation setting.
    int SimView = 3;
    double RoomTemp = 20;   // °C
    double JetTemp = 20;    // °C
    int Angle = 0;          // blow angle, degrees
    double UnitAirflow = 0; // l/s per device
    bool ForSpeed = true;
    TSimVals Speeds{};  // contour speeds of a velocity picture, m/s
    TSimVals DeltaTs{}; // contour differences of a temperature picture, K

    // Supply selection setting and product.
    double SelAk = 0; // effective area of one device, m²
    int SelDiam = 0;  // mm
    int DuctRowsOrCols = 0;
    int Category = 0;
    double K1 = 0;
    bool Butterfly = false;
    // Size of a displacement unit (category 13) in the section, m.
    double DisplacementWidth = 0;
    double DisplacementHeight = 0;
    // Supply device info.
    TDeviceInfo Info;

    // Room.
    TJetType JetType = TJetType::CompactFree;
    TParallelData Parallel;
    TProjectionData Projection;
};

// The emitting device of a zone, as the section sees it.
struct TJetDevice
{
    int Id = 0;
    TDeviceSimData Sim; // device view, rotation, x and y in the section
    double SecSimX = 0; // x in the second simulation view
    bool Swapped = false;
};

// The product category of displacement units.
constexpr int CategoryDisplacement = 13;
// The product category of slot diffusers.
constexpr int CategorySlot = 8;
