#pragma once

#include "foundation/PreferenceStore.h"
#include "simulation/SpeedData.h"

#include <array>
#include <vector>

class TResidualData;

// An exhaust grille of the section and whether a jet has already taken it.
struct TSimExhaust
{
    TZonePoint P;
    bool Used = false;
};

// The data all zones of one simulation run share: the exhaust grilles of the section, the
// probe list, the residual grid (velocity pictures; not owned) and the contour temperatures.
// One object per run, so runs of different planes can keep their results side by side.
class TSimRun
{
public:
    TSimRun() = default;
    TSimRun(std::vector<TSimExhaust> Exhausts, TResidualData* Residual);

    std::vector<TSimExhaust>& Exhausts() { return v_Exhausts; }
    TSpeedDataList& Probes() { return v_Probes; }
    const TSpeedDataList& Probes() const { return v_Probes; }
    TResidualData* Residual() const { return v_Residual; }

    // The temperature of each contour of a temperature picture, °C (0 = unused).
    void SetupContourTemps(double RoomTemp, double JetTemp, const TSimVals& DeltaTs);
    const std::array<double, 4>& GetContourTemps() const { return v_ContourTemps; }

    // Removes duplicate probes after a run.
    void RemoveMultipleSpeedData();
    static void RemoveMultipleSpeedData(TSpeedDataList& Probes);

private:
    std::vector<TSimExhaust> v_Exhausts;
    TSpeedDataList v_Probes;
    TResidualData* v_Residual = nullptr;
    std::array<double, 4> v_ContourTemps{};
};
