#pragma once

#include "service/SqlCondition.h"

#include <QString>

struct TServedTable;

// The "filter" of a record request, turned into an SQL condition.
//
//   filter     = [ expression ]
//   expression = term { "AND" term }
//   term       = "(" expression ")" | comparison
//   comparison = operand operator value
//   operand    = field | "Upper(" field ")"
//   operator   = "=" | "<>" | "<" | "<=" | ">" | ">=" | "LIKE"
//   value      = "'" text, a quote doubled "'" | a run of characters without blanks,
//                parentheses and quotes (possibly empty)
//
// Blanks may separate the parts; keywords ignore case. A field is a field of the table,
// its name compared ignoring the case of a-z; the SQL names it by the schema's spelling
// only. Values become parameters typed after their field: numbers for Boolean, Integer
// and Double fields, texts for text fields and for LIKE (an SQL pattern: "%" any run, "_"
// one character). Upper applies to text fields; binary fields cannot be filtered.
class TRecordFilter
{
public:
    // TServiceError 400 for anything outside the grammar or beyond the limits.
    static TSqlCondition Parse(const QString& Filter, const TServedTable& Table);

    static constexpr int MaxLength = 4096;
    static constexpr int MaxDepth = 16;
    static constexpr int MaxComparisons = 64;
    // The cost of matching a pattern grows with its wildcards.
    static constexpr int MaxPatternLength = 256;
    static constexpr int MaxWildcards = 8;
};
