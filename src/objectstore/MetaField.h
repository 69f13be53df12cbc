#pragma once

#include "objectstore/RepVal.h"

#include <QString>

class TMetaTable;

// One field of a table. The empty record (type None, empty name) answers lookups of a
// field that does not exist.
struct TMetaField
{
    bool v_IsPrimaryKey = false;
    TFieldType v_Type = TFieldType::None;
    int v_InitValueIndex = 0;
    const TMetaTable* v_MetaTable = nullptr;
    QString v_Name;
};
