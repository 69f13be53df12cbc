#include "objectstore/SortKey.h"

#include "foundation/StringMatching.h"

namespace {

enum class TValueKind
{
    Other,
    Number,
    Text
};

TValueKind KindOf(const TRepVal& TheVal)
{
    if (TheVal.TypeVal == TFieldType::UnicodeString)
        return TValueKind::Text;
    return IsNumericType(TheVal.TypeVal) ? TValueKind::Number : TValueKind::Other;
}

double SortNumber(const TRepVal& TheVal)
{
    if (TheVal.TypeVal == TFieldType::Double)
        return TheVal.DblVal;
    return TheVal.AsInteger();
}

int CompareNumbers(double A, double B)
{
    const bool nanA = std::isnan(A);
    const bool nanB = std::isnan(B);
    if (nanA || nanB)
        return static_cast<int>(nanB) - static_cast<int>(nanA);
    return A < B ? -1 : (A > B ? 1 : 0);
}

} // namespace

int TSortKey::Compare(const TRepVal& Val1, const TRepVal& Val2) const
{
    const TRepVal& a = v_Ascending ? Val1 : Val2;
    const TRepVal& b = v_Ascending ? Val2 : Val1;
    const TValueKind kindA = KindOf(a);
    const TValueKind kindB = KindOf(b);
    if (kindA != kindB)
        return kindA < kindB ? -1 : 1;
    switch (kindA) {
    case TValueKind::Number:
        return CompareNumbers(SortNumber(a), SortNumber(b));
    case TValueKind::Text:
        return v_CaseSensitive ? QString::compare(a.StrVal, b.StrVal)
                               : TStringMatching::CompareText(a.StrVal, b.StrVal);
    case TValueKind::Other:
        break;
    }
    return 0;
}
