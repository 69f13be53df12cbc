#include "objectstore/Query.h"

#include "foundation/StringMatching.h"

namespace {

// Operator QueryOp applied to A (the record's side) and B (the query's side).
template <class T> bool Holds(int QueryOp, const T& A, const T& B)
{
    switch (QueryOp) {
    case TQuery::SameText:
    case TQuery::Matches:
    case TQuery::Equal:
        return A == B;
    case TQuery::NotSameText:
    case TQuery::NotEqual:
        return A != B;
    case TQuery::LessText:
    case TQuery::Less:
        return A < B;
    case TQuery::LessEqualText:
    case TQuery::LessEqual:
        return A <= B;
    case TQuery::GreaterText:
    case TQuery::Greater:
        return A > B;
    default:
        return A >= B;
    }
}

} // namespace

TQuery::TQuery(int FieldIndex, int QueryOp, const TRepVal& QueryVal)
    : v_FieldIndex(FieldIndex), v_QueryOp(QueryOp), v_QueryVal(QueryVal)
{
}

TQuery TQuery::CreateBooleanQuery(int FieldIndex, int QueryOp, bool QueryVal)
{
    return TQuery(FieldIndex, QueryOp, TRepVal::Number(TFieldType::Boolean, QueryVal ? 1 : 0));
}

TQuery TQuery::CreateIntegerQuery(int FieldIndex, int QueryOp, int QueryVal)
{
    return TQuery(FieldIndex, QueryOp, TRepVal::Number(TFieldType::Integer, QueryVal));
}

TQuery TQuery::CreateDoubleQuery(int FieldIndex, int QueryOp, double QueryVal)
{
    return TQuery(FieldIndex, QueryOp, TRepVal::Number(TFieldType::Double, QueryVal));
}

TQuery TQuery::CreateStringQuery(int FieldIndex, int QueryOp, const QString& QueryVal)
{
    return TQuery(FieldIndex, QueryOp, TRepVal::Text(QueryVal));
}

bool TQuery::Compare(const TRepVal& TheVal) const
{
    if (TheVal.TypeVal != v_QueryVal.TypeVal)
        return false;
    if (TheVal.TypeVal != TFieldType::UnicodeString)
        return Holds(v_QueryOp, TheVal.DblVal, v_QueryVal.DblVal);
    if (v_QueryOp == Matches)
        return TStringMatching::WildCardMatch(v_QueryVal.StrVal, TheVal.StrVal);
    const bool ignoreCase = v_QueryOp >= SameText && v_QueryOp < Matches;
    const int comparison = ignoreCase
                               ? TStringMatching::CompareText(TheVal.StrVal, v_QueryVal.StrVal)
                               : QString::compare(TheVal.StrVal, v_QueryVal.StrVal);
    return Holds(v_QueryOp, comparison, 0);
}
