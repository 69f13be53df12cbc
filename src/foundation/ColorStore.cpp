#include "foundation/ColorStore.h"

namespace {

std::array<TAlphaColor, TColorStore::ColorCount>& Colors()
{
    static std::array<TAlphaColor, TColorStore::ColorCount> colors = TColorStore::DefaultColors();
    return colors;
}

bool IsValid(int index)
{
    return index >= 0 && index < TColorStore::ColorCount;
}

} // namespace

const std::array<TAlphaColor, TColorStore::ColorCount>& TColorStore::DefaultColors()
{
    static constexpr std::array<TAlphaColor, ColorCount> defaults{
        0xFF006FAD, 0xFF5A82D2, 0xFF8CBEE6, 0xFFBEDCFA, // velocity, cooled
        0xFFAD0000, 0xFFD23C3C, 0xFFE67878, 0xFFFAB4B4, // velocity, heated
        0xFF00AD00, 0xFF3CD23C, 0xFF78E678, 0xFFB4FAB4, // delta T, cooled
        0xFFAD006F, 0xFFD25A82, 0xFFE68CBE, 0xFFFABEDC, // delta T, heated
        0xFFFFFFFF, 0xFFE6E6E6, 0xFF4682B4, 0xFF4078FF, 0xFF000078, 0xFF32CD32,
        0xFF007800, 0xFFFF2080, 0xFF006400, 0xFF8B4513, 0xFF000000, 0xFF800080,
        0xFF006FAD, 0xFF5781B9, 0xFF4A4A4A, // headings 1-3
        0xFF4A4A4A, 0xFFFFFFFF, 0xFF006FAD, 0xFF5781B9, 0xFF4A4A4A, 0xFFFFFFFF};
    return defaults;
}

TAlphaColor TColorStore::GetColor(int ColorIndex)
{
    return IsValid(ColorIndex) ? Colors()[static_cast<size_t>(ColorIndex)] : OutOfRange;
}

void TColorStore::SetColor(int ColorIndex, TAlphaColor Color)
{
    if (IsValid(ColorIndex))
        Colors()[static_cast<size_t>(ColorIndex)] = Color;
}

void TColorStore::ResetColors()
{
    Colors() = DefaultColors();
}
