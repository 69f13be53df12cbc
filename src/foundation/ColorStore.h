#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// 32-bit ARGB.
using TAlphaColor = uint32_t;

// The 37 drawing and report colours, held for the whole run.
class TColorStore
{
public:
    static constexpr int ColorCount = 37;
    static constexpr TAlphaColor OutOfRange = 0xFFFF0000;
    // What failed or is wrong, on the screens and in the report alike: crimson.
    static constexpr TAlphaColor Alarm = 0xFFDC143C;

    enum TColorIndex : int
    {
        VelocityCooled1 = 0,
        VelocityHeated1 = 4,
        DeltaTCooled1 = 8,
        DeltaTHeated1 = 12,
        Walls = 16,
        ComfortZone = 17,
        Ducts = 18,
        SupplySections = 19,
        SupplyDevices = 20,
        ExhaustSections = 21,
        ExhaustDevices = 22,
        ComfortZoneMarker = 23,
        HumanPointMarker = 24,
        HumanIntersectionMarker = 25,
        ExhaustMarker = 26,
        JetEndLine = 27,
        Heading1 = 28,
        Heading2 = 29,
        Heading3 = 30,
        ReportText = 31,
        TableTitleText = 32,
        TableTitleBackground = 33,
        TableResultTitleText = 34,
        TableResultText = 35,
        TableBackground = 36,
    };

    // An index outside 0..36 gives opaque red; setting one does nothing.
    static TAlphaColor GetColor(int ColorIndex);
    static void SetColor(int ColorIndex, TAlphaColor Color);
    static void ResetColors();

    static const std::array<TAlphaColor, ColorCount>& DefaultColors();
};
