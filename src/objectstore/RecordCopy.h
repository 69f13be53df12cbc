#pragma once

#include "objectstore/RepObject.h"

#include <memory>

// Copies of records that own what they hold.
class TRecordCopy
{
public:
    // A new, not inserted record of Source's class holding copies of its values, identity
    // excepted. Unlike a plain CopyObject, the copy's byte streams are its own: replacing a
    // picture or a project file of the copy leaves the source's alone.
    template <class T> static std::unique_ptr<T> NewCopy(const T& Source)
    {
        std::unique_ptr<T> copy = Source.CopyObject(true);
        DetachStreams(*copy);
        return copy;
    }

    // Gives every VarBinary field of Record a stream of its own with the same bytes.
    static void DetachStreams(TRepObject& Record);

    // Copies every record that refers to Source along a required link (for a room: its
    // walls, selection and simulation settings), refers the copy to Target instead, and
    // copies what hangs off those records in turn, through the schema's links alone.
    // Target must be inserted. A record hanging off two copied records would be copied
    // twice; the schema has none.
    static void CopyDependents(const TRepObject& Source, const TRepObject& Target);
};
