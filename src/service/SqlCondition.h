#pragma once

#include "service/FieldValue.h"

#include <QString>

#include <vector>

// A WHERE condition: SQL text whose values are "?" parameters, and the values in order.
// An empty text selects every record.
struct TSqlCondition
{
    QString Sql;
    std::vector<TFieldValue> Params;
};
