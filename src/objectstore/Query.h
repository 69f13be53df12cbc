#pragma once

#include "objectstore/RepVal.h"

#include <QString>

#include <vector>

// One condition on one field. A list of queries is a conjunction. The engines evaluate
// them in memory (Compare) or translate them for the record service (the getters).
class TQuery
{
public:
    // Operator codes. For texts, codes 0 to 5 ignore the case of a-z, 7 to 12 compare by
    // UTF-16 code unit and 6 is a wildcard match ("*" is any run of characters); for
    // numbers both families are the same and 6 is equality. Codes above 12 act as 12.
    enum TQueryOp : int
    {
        SameText = 0,
        NotSameText = 1,
        LessText = 2,
        LessEqualText = 3,
        GreaterText = 4,
        GreaterEqualText = 5,
        Matches = 6,
        Equal = 7,
        NotEqual = 8,
        Less = 9,
        LessEqual = 10,
        Greater = 11,
        GreaterEqual = 12
    };

    static TQuery CreateBooleanQuery(int FieldIndex, int QueryOp, bool QueryVal);
    static TQuery CreateIntegerQuery(int FieldIndex, int QueryOp, int QueryVal);
    static TQuery CreateDoubleQuery(int FieldIndex, int QueryOp, double QueryVal);
    static TQuery CreateStringQuery(int FieldIndex, int QueryOp, const QString& QueryVal);

    int GetFieldIndex() const { return v_FieldIndex; }
    int GetQueryOp() const { return v_QueryOp; }
    const TRepVal& GetQueryVal() const { return v_QueryVal; }

    // Whether a field value satisfies the query. A value of another type than the query's
    // never does (an Integer query does not match a Double field).
    bool Compare(const TRepVal& TheVal) const;

private:
    TQuery(int FieldIndex, int QueryOp, const TRepVal& QueryVal);

    int v_FieldIndex;
    int v_QueryOp;
    TRepVal v_QueryVal;
};

using TQueryList = std::vector<TQuery>;
