/*
 * Holds what one run's zones share. The constructor frees every exhaust, and SetupContourTemps
 * turns temperature steps into contour temperatures. After the zones have run,
 * RemoveMultipleSpeedData drops probes that repeat one another.
 */
#include "simulation/SimRun.h"

#include <algorithm>
#include <cmath>

TSimRun::TSimRun(std::vector<TSimExhaust> Exhausts, TResidualData* Residual)
    : v_Exhausts(std::move(Exhausts)), v_Residual(Residual)
{
    // Every exhaust starts untaken, whatever flag it came with.
    for (TSimExhaust& exhaust : v_Exhausts)
        exhaust.Used = false;
}

void TSimRun::SetupContourTemps(double RoomTemp, double JetTemp, const TSimVals& DeltaTs)
{
    for (std::size_t i = 0; i < DeltaTs.size(); ++i) {
        const double delta = DeltaTs[i];
        // A delta that is not positive, or NaN, marks the contour unused; others step from the
        // room towards the jet and stop there: room 24, jet 16, delta 3 gives 21, delta 10 gives
        // 16.
        if (!(delta > 0))
            v_ContourTemps[i] = 0;
        else if (JetTemp >= RoomTemp)
            v_ContourTemps[i] = std::min(RoomTemp + delta, JetTemp);
        else
            v_ContourTemps[i] = std::max(RoomTemp - delta, JetTemp);
    }
}

void TSimRun::RemoveMultipleSpeedData()
{
    RemoveMultipleSpeedData(v_Probes);
}

namespace {

bool Within(const TSpeedData& A, const TSpeedData& B, double Dx, double Dy)
{
    return std::abs(A.P.X - B.P.X) < Dx && std::abs(A.P.Y - B.P.Y) < Dy;
}

bool IsExhaustPass(int Type)
{
    return Type == SpeedExhaustHeight || Type == SpeedExhaustNear;
}

bool IsComfortEntry(int Type)
{
    return Type >= SpeedCenterComfort && Type <= SpeedContourComfort + 3;
}

// Which of two probes goes: 1 the later (A), 2 the earlier (I), 0 neither.
int Duplicate(const TSpeedData& A, const TSpeedData& I)
{
    constexpr double Same = 0.001;
    // An exhaust-pass probe within 1 mm of an exhaust probe goes, in either order.
    if (IsExhaustPass(A.SpeedType) && I.SpeedType == SpeedExhaust && Within(A, I, Same, Same))
        return 1;
    if (IsExhaustPass(I.SpeedType) && A.SpeedType == SpeedExhaust && Within(A, I, Same, Same))
        return 2;
    // A comfort-entry probe within 0.3 m in x and 0.03 m in y of a wall-jet comfort probe goes.
    if (IsComfortEntry(A.SpeedType) && I.SpeedType == SpeedWallJetComfort &&
        Within(A, I, 0.3, 0.03))
        return 1;
    if (IsComfortEntry(I.SpeedType) && A.SpeedType == SpeedWallJetComfort &&
        Within(A, I, 0.3, 0.03))
        return 2;
    if (A.SpeedType != I.SpeedType || A.TextPos != I.TextPos)
        return 0;
    if (Within(A, I, Same, Same))
        return 1;
    // Within 0.1 m the slower probe goes, and the earlier one on a tie: an earlier 0.4 m/s and a
    // later 0.5 m/s drop the earlier.
    if (Within(A, I, 0.1, 0.1))
        return I.SpeedAtPoint <= A.SpeedAtPoint ? 2 : 1;
    return 0;
}

} // namespace

void TSimRun::RemoveMultipleSpeedData(TSpeedDataList& Probes)
{
    // Every deletion shortens the list, so the scan ends.
    std::ptrdiff_t a = static_cast<std::ptrdiff_t>(Probes.size()) - 1;
    while (a > 0) {
        bool deleted = false;
        for (std::ptrdiff_t i = a - 1; i >= 0 && !deleted; --i) {
            switch (Duplicate(Probes[a], Probes[i])) {
            case 1:
                Probes.erase(Probes.begin() + a);
                deleted = true;
                break;
            case 2:
                Probes.erase(Probes.begin() + i);
                deleted = true;
                break;
            default:
                break;
            }
        }
        // A deletion shifts the indices, so the scan restarts from the last probe.
        a = deleted ? static_cast<std::ptrdiff_t>(Probes.size()) - 1 : a - 1;
    }
}
