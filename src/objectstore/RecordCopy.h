#pragma once

#include "objectstore/RepObject.h"

// Copies of what hangs off a record.
class TRecordCopy
{
public:
    // Copies every record that refers to Source along a required link (for a room: its
    // walls, selection and simulation settings), refers the copy to Target instead, and
    // copies what hangs off those records in turn, through the schema's links alone.
    // Target must be inserted. A record hanging off two copied records would be copied
    // twice; the schema has none.
    static void CopyDependents(const TRepObject& Source, const TRepObject& Target);
};
