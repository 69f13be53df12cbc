#pragma once

#include "objectstore/RepVal.h"

#include <vector>

// One ordering by one field. Texts ignore the case of a-z unless CaseSensitive, then they
// compare by UTF-16 code unit.
class TSortKey
{
public:
    TSortKey(int FieldIndex, bool Ascending = true, bool CaseSensitive = false)
        : v_FieldIndex(FieldIndex), v_Ascending(Ascending), v_CaseSensitive(CaseSensitive)
    {
    }

    int GetFieldIndex() const { return v_FieldIndex; }

    // Negative, 0 or positive as Val1 sorts before, with or after Val2. Boolean and Integer
    // values compare rounded, Doubles as they are (NaN first); values of different kinds
    // order other types before numbers before texts, so that any mix of values sorts
    // consistently.
    int Compare(const TRepVal& Val1, const TRepVal& Val2) const;

private:
    int v_FieldIndex;
    bool v_Ascending;
    bool v_CaseSensitive;
};

using TSortKeyList = std::vector<TSortKey>;
