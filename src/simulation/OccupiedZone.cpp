/*
 * Samples the comfort zone on columns and fixed heights through a sampler that the caller gives.
 * It reduces the samples to a worst draught point, two shares and the largest vertical temperature
 * difference. Columns and the comfort test are free helpers. The first Evaluate does all the
 * counting; the second only wraps a residual field in the sampler form.
 */
#include "simulation/OccupiedZone.h"

#include "simulation/DraughtRate.h"
#include "simulation/ResidualData.h"

#include <cmath>

namespace OccupiedZone {

std::vector<double> Columns(double Left, double Right)
{
    const double width = Right - Left;
    if (!(width > 0))
        return {};
    // Rounding keeps the strips close to GridStep. Width 0.95 gives lround(9.5) = 10 strips of
    // 0.095 m, with centres at Left + 0.0475 and onward. Any positive width gives at least one
    // column.
    const int count = std::max(1, static_cast<int>(std::lround(width / GridStep)));
    const double step = width / count;
    std::vector<double> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns.push_back(Left + (i + 0.5) * step);
    return columns;
}

double EffectiveDraftTemp(double AirTemp, double Speed, double RoomTemp)
{
    // Example: 23 °C air at 0.3 m/s in a 24 °C room gives −1 − 7.66·0.15 ≈ −2.15 K, below −1.7, so
    // the point is not comfortable.
    return (AirTemp - RoomTemp) - 7.66 * (Speed - 0.15);
}

bool IsComfortable(double AirTemp, double Speed, double RoomTemp)
{
    const double theta = EffectiveDraftTemp(AirTemp, Speed, RoomTemp);
    return theta >= MinDraftTemp && theta <= MaxDraftTemp && Speed < MaxComfortSpeed;
}

TOccupiedZoneResult Evaluate(const TZoneRect& Comfort, const TAirSampler& Air, double RoomTemp,
                             double DraughtLimit)
{
    TOccupiedZoneResult result;
    int above = 0;
    int comfortable = 0;
    bool anyColumnDiff = false;
    for (const double x : Columns(Comfort.P1.X, Comfort.P2.X)) {
        std::optional<double> ankleTemp;
        std::optional<double> headTemp;
        for (const double height : Heights) {
            // A zone top of 1.5 m keeps 0.1, 0.6 and 1.1 m; a top of exactly 1.1 m drops the
            // seated head height.
            if (height >= Comfort.P2.Y)
                continue;
            const std::optional<TAirSample> air = Air({x, height});
            if (!air)
                continue;
            const double rate = DraughtRate::Calc(air->Temp, air->Speed);
            // The SampleCount test takes the first sample as the maximum even at a rate of 0, so
            // MaxDraughtPoint is a sampled point whenever any sample exists.
            if (result.SampleCount == 0 || rate > result.MaxDraughtRate) {
                result.MaxDraughtRate = rate;
                result.MaxDraughtPoint = {x, height};
            }
            ++result.SampleCount;
            if (rate > DraughtLimit)
                ++above;
            if (IsComfortable(air->Temp, air->Speed, RoomTemp))
                ++comfortable;
            // Exact comparison works because height comes from the same constants as AnkleHeight
            // and SeatedHeadHeight.
            if (height == AnkleHeight)
                ankleTemp = air->Temp;
            else if (height == SeatedHeadHeight)
                headTemp = air->Temp;
        }
        if (ankleTemp && headTemp) {
            const double diff = *headTemp - *ankleTemp;
            // The sign is kept and the largest magnitude wins, so a column warmer at the ankles
            // gives a negative value. The flag lets the first column count even when its
            // difference is 0.
            if (!anyColumnDiff || std::abs(diff) > std::abs(result.VerticalTempDiff)) {
                result.VerticalTempDiff = diff;
                result.VerticalDiffX = x;
                anyColumnDiff = true;
            }
        }
    }
    // With no samples both shares stay 0 instead of dividing by zero.
    if (result.SampleCount > 0) {
        result.ShareAboveLimit = 100.0 * above / result.SampleCount;
        result.ADPI = 100.0 * comfortable / result.SampleCount;
    }
    return result;
}

TOccupiedZoneResult Evaluate(const TResidualData& Residual, double RoomTemp, double DraughtLimit)
{
    return Evaluate(
        Residual.GetComfort(), [&](const TZonePoint& P) { return Residual.AirAt(P); }, RoomTemp,
        DraughtLimit);
}

} // namespace OccupiedZone
