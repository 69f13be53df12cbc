#pragma once

#include "objectstore/RepVal.h"

#include <QByteArray>

#include <mutex>
#include <optional>
#include <span>
#include <vector>

// The value pool: the initial value of every field lives in one slot of this pool, and the
// byte streams (VarBinary values) of every record in stream slots. Records hold their other
// values themselves (TRepObject), all in one place, which spares every read and write the
// pool's lock and keeps a record's values together in memory.
//
// Ownership: a slot belongs to exactly one field definition (or to whoever added it) and is
// released by its owner. Slot 0 is the null value; it is never handed out or written. A
// stream slot is shared by all copies of a value, in the pool and in records; it is freed
// when the last value referring to it is released or overwritten.
//
// The pool is shared by the main thread and the background thread that creates records:
// every operation takes the pool's one lock for its own duration and takes no other lock.
class TPoolVal
{
public:
    TPoolVal();
    TPoolVal(const TPoolVal&) = delete;
    TPoolVal& operator=(const TPoolVal&) = delete;

    // A new slot holding a copy of the value, Touched set; returns its index.
    int AddVal(const TRepVal& TheVal);
    // A new slot holding a touched copy of slot PoolIndex (the empty value when PoolIndex
    // is not a slot in use).
    int CopyVal(int PoolIndex);
    // A copy of the slot; message 80 when the index is out of range.
    TRepVal GetVal(int PoolIndex) const;
    // As GetVal, and clears the slot's Touched flag (the copy shows the flag as it was).
    TRepVal CheckResetVal(int PoolIndex);
    // Overwrites type, number and text of a slot in use and sets Touched; other indexes
    // are ignored.
    void SetVal(int PoolIndex, const TRepVal& TheVal);
    // Frees a slot in use; free and invalid slots are ignored.
    void SetUnused(int PoolIndex);

    void SetUnused(std::span<const qint32> PoolIndexes);

    // For values held outside the pool (by records). CopyValues gives every value whose slot
    // is in use a touched copy of that slot; the other values stay. A value outside the pool
    // that refers to stream slot MVPoolIndex counts as one of its users from ShareStream to
    // ReleaseStream; indexes of no stream in use are ignored.
    void CopyValues(std::span<const qint32> PoolIndexes, std::span<TRepVal> Values);
    void ShareStream(int MVPoolIndex);
    void ReleaseStream(int MVPoolIndex);

    // Stores the bytes in stream slot MVPoolIndex when that slot is in use (every value
    // sharing it sees the new bytes), else in a new stream slot. std::nullopt empties a
    // slot in use and takes no new one. Returns the slot used, -1 for none.
    int SetStream(int MVPoolIndex, const std::optional<QByteArray>& TheStream);
    // The bytes of a stream slot (implicitly shared, not copied); std::nullopt when the
    // slot is empty or not in use.
    std::optional<QByteArray> GetStream(int MVPoolIndex) const;

    // Slots holding a value (slot 0 not counted) and stream slots in use.
    int GetUsedCount() const;
    int GetStreamCount() const;

private:
    struct TStreamSlot
    {
        std::optional<QByteArray> Data;
        int RefCount = 0;
        bool InUse = false;
    };

    // All of these expect the lock to be held.
    bool IsSlotInUse(int PoolIndex) const;
    int TakeSlot();
    void Release(int PoolIndex);
    TStreamSlot* StreamOf(const TRepVal& TheVal);
    void AddStreamRef(const TRepVal& TheVal);
    void DropStreamRef(const TRepVal& TheVal);

    mutable std::mutex v_Lock;
    std::vector<TRepVal> v_Pool;
    std::vector<qint32> v_FreeSlots;
    std::vector<TStreamSlot> v_MultiValuedPool;
    std::vector<qint32> v_FreeStreams;
};
