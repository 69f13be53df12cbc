#pragma once

#include "objectstore/RepObject.h"

#include <vector>

// The records inserted during one operation. Unless the operation commits, they are
// deleted again when this goes out of scope, newest first, so that an operation that
// fails half-way leaves the store as it was.
class TInsertUndo
{
public:
    TInsertUndo() = default;
    ~TInsertUndo();
    TInsertUndo(const TInsertUndo&) = delete;
    TInsertUndo& operator=(const TInsertUndo&) = delete;

    void Insert(TRepObject& Record);
    void Commit() { v_Inserted.clear(); }

private:
    std::vector<TObjectRef> v_Inserted;
};
