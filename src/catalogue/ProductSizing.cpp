/*
 * Sizes a product to an effective area Ak. It decides how the area is derived (fixed, length times
 * width, slots times length, or a linear formula), solves the sound power formula for the area
 * each unit needs, and lists candidate sizes on the product's length and width grids. Grid
 * positions are effective sizes, meaning the nominal size plus the technical data's intern
 * allowance. User-typed sizes are snapped to the nominal grid, and their Ak is computed in the
 * same ways. Every member except AkPerLength reads the technical data through CalcData.
 */
#include "catalogue/Product.h"

#include "catalogue/IndirectData.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Log10OfE = 0.43429448190325;
constexpr double TenLog10OfE = 4.3429448190325;

// Half to even; far-off values (a division by zero in bad data) are held where the mm
// arithmetic that follows cannot overflow.
int Round(double Value)
{
    // NaN becomes 0, and infinities are clamped to ±1e9 like any other far-off value.
    if (std::isnan(Value))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(Value, -1e9, 1e9)));
}

// The first value First + k * Step (k >= 0) that reaches Target or Last. A grid without a
// positive step has its first value only.
int NextOnGrid(int First, int Last, int Step, int Target)
{
    // 64-bit arithmetic keeps bound - First + Step - 1 from overflowing. Example: First 300, Last
    // 1200, Step 100, Target 450 give bound 450, steps (150 + 99) / 100 = 2, and a result of 500.
    // When Last lies off the grid the result can pass it: Last 1250 with Target 2000 gives 1300.
    const qint64 bound = std::min(Target, Last);
    if (Step <= 0 || First >= bound)
        return First;
    const qint64 steps = (bound - First + Step - 1) / Step;
    return static_cast<int>(First + steps * Step);
}

// The items of "600/900/1200"; an item that is no number is 0.
std::vector<int> ParseLengthList(const QString& Text)
{
    QStringList pieces = Text.split(QLatin1Char('/'));
    // A trailing slash leaves an empty last item, which is dropped; empty items in the middle
    // become 0.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    std::vector<int> lengths;
    for (const QString& piece : pieces)
        lengths.push_back(piece.trimmed().toInt());
    return lengths;
}

TSelProductDims Candidate(int Length, int Width, double Ak, int Slots = 0)
{
    TSelProductDims dims;
    dims.Length = Length;
    dims.Width = Width;
    dims.Slots = Slots;
    dims.Ak = Ak;
    return dims;
}

} // namespace

double Cls_Product::AkPerLength(int Coefficients, double EffWidth)
{
    // Example with Coefficients 1: an effective width of 100 mm gives 5.58e-7 * 100 + 5.83e-7 =
    // 5.6383e-5 m² per mm.
    return Coefficients == 1 ? 5.58e-7 * EffWidth + 5.83e-7 : 6.3e-7 * EffWidth - 4.1e-5;
}

int Cls_Product::NextGridLength(int Target) const
{
    const Cls_IndirectData& data = CalcData();
    // The grid runs over effective lengths, from LengthMin + LengthIntern to LengthMax +
    // LengthIntern, so Target must be an effective length too.
    return NextOnGrid(GetLengthMin() + data.GetLengthIntern(),
                      GetLengthMax() + data.GetLengthIntern(), data.GetLengthStep(), Target);
}

int Cls_Product::NextGridWidth(int Target) const
{
    const Cls_IndirectData& data = CalcData();
    return NextOnGrid(GetWidthMin() + data.GetWidthIntern(), GetWidthMax() + data.GetWidthIntern(),
                      data.GetWidthStep(), Target);
}

int Cls_Product::WidthForAk(int Coefficients, int EffLength, double TargetAk) const
{
    // Inverts AkPerLength and then subtracts the intern allowance to give a nominal width. Example
    // with Coefficients 1: TargetAk 0.05 over an effective length of 1000 gives 5e-5 per mm, and
    // Round((5e-5 - 5.83e-7) / 5.58e-7) = 89.
    const double perLength = TargetAk / EffLength;
    const int effWidth = Coefficients == 1 ? Round((perLength - 5.83e-7) / 5.58e-7)
                                           : Round((perLength + 4.1e-5) / 6.3e-7);
    return effWidth - CalcData().GetWidthIntern();
}

int Cls_Product::GetAkType() const
{
    const Cls_IndirectData& data = CalcData();
    // The checks run in order, so a fixed Ak overrides every per-size coefficient, and a
    // length-width coefficient without positive minimum sizes yields AkNone without trying the
    // slot or linear types.
    if (data.GetAk() > 0)
        return AkFixed;
    if (data.GetAkLengthWidth() > 0)
        return GetLengthMin() > 0 && GetWidthMin() > 0 ? AkLengthWidth : AkNone;
    if (data.GetAkSlotLength() > 0)
        return GetLengthMin() > 0 && GetSlotMin() > 0 ? AkLengthSlots : AkNone;
    if (data.GetAkLength() > 0 && GetWidthMin() > 0)
        return AkLinear;
    return AkNone;
}

bool Cls_Product::GetIsFullAk(double RoomAirflow, double MaxSoundPower, int Quantity, int AkType,
                              double& Ak) const
{
    const Cls_IndirectData& data = CalcData();
    const int lengthMin = GetLengthMin();
    // A length counts as fixed only when both limits are equal and at least 1 mm.
    const bool fixedLength = lengthMin >= 1 && lengthMin == GetLengthMax();
    switch (AkType) {
    case AkFixed:
        Ak = data.GetAk();
        return true;
    case AkLengthWidth:
        if (fixedLength && GetWidthMin() >= 1 && GetWidthMin() == GetWidthMax()) {
            // Example: length 600, width 100, both allowances 0 and a coefficient of 1e-6 per mm²
            // give Ak 0.06.
            Ak = (lengthMin + data.GetLengthIntern()) * data.GetAkLengthWidth() *
                 (GetWidthMin() + data.GetWidthIntern());
            return true;
        }
        break;
    case AkLengthSlots:
        if (fixedLength && GetSlotMin() >= 1 && GetSlotMin() == GetSlotMax()) {
            Ak = GetSlotMin() * data.GetAkSlotLength() * (lengthMin + data.GetLengthIntern());
            return true;
        }
        break;
    case AkLinear:
        break;
    // AkNone and unknown types report a full Ak of 0.
    default:
        Ak = 0;
        return true;
    }

    // The area at which one unit with its share of the airflow makes exactly its share of
    // the sound power allowed: GetLwA solved for the area.
    Ak = 0;
    // Each unit's share of the room airflow, converted to m³/s.
    const double unitFlow = RoomAirflow * 3.6 / Quantity / 3600;
    // Fewer than one unit, a flow that is not positive (including NaN) or a K3 of zero all return
    // false with Ak 0.
    if (Quantity < 1 || !(unitFlow > 0) || data.GetK3() == 0)
        return false;
    // Each unit may make 10·log10(Quantity) less than the total, so 2 units leave each one about
    // 3.01 below MaxSoundPower.
    const double unitSoundPower = MaxSoundPower - std::log(Quantity) * TenLog10OfE;
    const double exponent =
        (data.GetK2() * std::log(unitFlow) * Log10OfE + data.GetK1() - unitSoundPower) /
        data.GetK3();
    // Solves LwA = K1 + K2·log10(q) - K3·log10(S) for S, giving S = 10^((K1 + K2·log10(q) - LwA) /
    // K3); a power that overflows leaves Ak at 0.
    const double area = std::pow(10.0, exponent);
    if (std::isfinite(area))
        Ak = area;
    return false;
}

TSelTable Cls_Product::GetCalcLWAk(bool IsSquare, double TargetAk) const
{
    const Cls_IndirectData& data = CalcData();
    const int lengthIntern = data.GetLengthIntern();
    const int widthIntern = data.GetWidthIntern();
    const int lengthStep = data.GetLengthStep();
    const int lengthMax = GetLengthMax();
    const int widthMax = GetWidthMax();
    const double akPerMm2 = data.GetAkLengthWidth();
    // Required effective length x effective width, mm².
    const double area = TargetAk / akPerMm2;
    // Example: TargetAk 0.04 at 1e-6 per mm² needs 40000 mm², so the first side is the grid length
    // at or above 200.
    int c = NextGridLength(Round(std::sqrt(area)));
    TSelTable table;

    if (IsSquare) {
        // Ten consecutive grid sizes, then the largest. The bound compares the effective side
        // with the nominal maximum.
        while (c <= lengthMax) {
            // Both sides use the same grid value c, the width made nominal with the width
            // allowance, and Ak uses the effective side squared.
            table.push_back(Candidate(c - lengthIntern, c - widthIntern, akPerMm2 * c * c));
            const int count = static_cast<int>(table.size());
            // Without a positive length step the list ends after one size. After ten sizes, c
            // jumps once to lengthMax; the next pass breaks because c then equals lengthMax.
            if (count < 10 && lengthStep > 0)
                c += lengthStep;
            else if (count >= 10 && c != lengthMax)
                c = lengthMax;
            else
                break;
        }
        return table;
    }

    // For non-square products the candidates are: the shortest grid length with the width that
    // completes the area, then the longest length with its width, then the widest width with the
    // length it needs.
    int f = NextGridWidth(Round(area / c));
    table.push_back(Candidate(c - lengthIntern, f - widthIntern, c * akPerMm2 * f));
    // A product with a single length gets only the widest width as its second candidate, and only
    // when the first width falls short of it.
    if (GetLengthMin() == lengthMax) {
        if (f < widthMax + widthIntern)
            table.push_back(
                Candidate(c - lengthIntern, widthMax, c * akPerMm2 * (widthMax + widthIntern)));
        return table;
    }
    // c becomes the effective maximum length, and the candidate reports lengthMax as its nominal
    // length.
    if (c < lengthMax + lengthIntern) {
        c = lengthMax + lengthIntern;
        f = NextGridWidth(Round(area / c));
        table.push_back(Candidate(lengthMax, f - widthIntern, c * akPerMm2 * f));
    }
    // The widest-width candidate is skipped when LengthMax equals WidthMax.
    if (f < widthMax + widthIntern && lengthMax != widthMax) {
        const int w = widthMax + widthIntern;
        c = NextGridLength(Round(area / w));
        table.push_back(Candidate(c - lengthIntern, widthMax, c * akPerMm2 * w));
    }
    return table;
}

TSelTable Cls_Product::GetCalcSlotLAk(double TargetAk) const
{
    const Cls_IndirectData& data = CalcData();
    const double akPerSlotMm = data.GetAkSlotLength();
    const int lengthIntern = data.GetLengthIntern();
    // At least one slot and at most MaxSlotCount, so a SlotMin of 0 or a very large SlotMax stays
    // bounded.
    const int slotMin = std::max(GetSlotMin(), 1);
    const int slotMax = std::min(GetSlotMax(), MaxSlotCount);
    const QString lengthList = data.GetLengthAuto();
    TSelTable table;

    if (lengthList.isEmpty()) {
        for (int slots = slotMin; slots <= slotMax; ++slots) {
            // Example: TargetAk 0.03 at 1e-5 per slot-mm with 2 slots needs an effective length of
            // 1500 mm, rounded up to the grid.
            const int c = NextGridLength(Round(TargetAk / (slots * akPerSlotMm)));
            table.push_back(
                Candidate(c - lengthIntern, GetSlotWidth(slots), c * akPerSlotMm * slots, slots));
        }
        return table;
    }
    // Only the lengths on sale; their area is taken from the nominal length.
    for (const int length : ParseLengthList(lengthList)) {
        // Items of 0, including unreadable ones, are skipped.
        if (length <= 0)
            continue;
        for (int slots = slotMin; slots <= slotMax; ++slots) {
            const int need = Round(TargetAk / (slots * akPerSlotMm));
            // A listed length is offered when its effective length covers the need and its nominal
            // length is within LengthMax.
            if (need <= length + lengthIntern && length <= GetLengthMax())
                table.push_back(
                    Candidate(length, GetSlotWidth(slots), length * akPerSlotMm * slots, slots));
        }
    }
    return table;
}

TSelTable Cls_Product::GetCalcLWL(double TargetAk) const
{
    const Cls_IndirectData& data = CalcData();
    // The rounded AkLength selects the formula; a value of 0 disables linear sizing and returns an
    // empty table.
    const int coefficients = Round(data.GetAkLength());
    if (coefficients == 0)
        return {};
    const int lengthIntern = data.GetLengthIntern();
    const int widthIntern = data.GetWidthIntern();
    TSelTable table;
    // Two candidates fix the width at its limits and find the grid length; the loop below fixes
    // the length at its limits and finds the grid width.
    for (const int width : {GetWidthMin(), GetWidthMax()}) {
        const double perLength = AkPerLength(coefficients, width + widthIntern);
        const int c = NextGridLength(Round(TargetAk / perLength));
        table.push_back(Candidate(c - lengthIntern, width, c * perLength));
    }
    for (const int length : {GetLengthMin(), GetLengthMax()}) {
        const int effLength = length + lengthIntern;
        const int w = NextGridWidth(WidthForAk(coefficients, effLength, TargetAk) + widthIntern);
        table.push_back(
            Candidate(length, w - widthIntern, AkPerLength(coefficients, w) * effLength));
    }
    return table;
}

int Cls_Product::CheckUserLength(int UserLength) const
{
    const int lengthMin = GetLengthMin();
    const int lengthMax = GetLengthMax();
    // Snapping runs on nominal sizes, unlike the candidate lists, which use effective sizes.
    const int length = NextOnGrid(lengthMin, lengthMax, CalcData().GetLengthStep(), UserLength);
    // A grid that steps over the maximum ends at the maximum.
    return lengthMax >= lengthMin ? std::min(length, lengthMax) : length;
}

int Cls_Product::CheckUserWidth(int UserWidth) const
{
    const int widthMin = GetWidthMin();
    const int widthMax = GetWidthMax();
    const int width = NextOnGrid(widthMin, widthMax, CalcData().GetWidthStep(), UserWidth);
    // With reversed limits NextOnGrid returns widthMin, and no cap is applied.
    return widthMax >= widthMin ? std::min(width, widthMax) : width;
}

double Cls_Product::GetUserAkLW(int UserLength, int UserWidth) const
{
    const Cls_IndirectData& data = CalcData();
    // User sizes are nominal; the allowances make them effective before the coefficient applies.
    return (UserLength + data.GetLengthIntern()) * data.GetAkLengthWidth() *
           (UserWidth + data.GetWidthIntern());
}

double Cls_Product::GetUserAkL(int UserLength, int UserWidth) const
{
    const Cls_IndirectData& data = CalcData();
    // Rounding AkLength selects the same formula that GetCalcLWL uses.
    return (UserLength + data.GetLengthIntern()) *
           AkPerLength(Round(data.GetAkLength()), UserWidth + data.GetWidthIntern());
}

double Cls_Product::GetUserAkLSlots(int UserLength, int UserSlots) const
{
    const Cls_IndirectData& data = CalcData();
    return (UserLength + data.GetLengthIntern()) * data.GetAkSlotLength() * UserSlots;
}

int Cls_Product::GetEffLength(int UserLength) const
{
    // This is the effective length that the area formulas in this file work with.
    return UserLength + CalcData().GetLengthIntern();
}
