#include "objectstore/ValuePool.h"

#include "objectstore/MetaDBException.h"

namespace {

constexpr int PoolGrowth = 64;

} // namespace

TPoolVal::TPoolVal()
{
    v_Pool.reserve(PoolGrowth);
    TRepVal null;
    null.Unused = false;
    v_Pool.push_back(null);
}

bool TPoolVal::IsSlotInUse(int PoolIndex) const
{
    return PoolIndex > 0 && PoolIndex < static_cast<int>(v_Pool.size()) &&
           !v_Pool[PoolIndex].Unused;
}

int TPoolVal::TakeSlot()
{
    if (!v_FreeSlots.empty()) {
        const int index = v_FreeSlots.back();
        v_FreeSlots.pop_back();
        v_Pool[index].Unused = false;
        return index;
    }
    TRepVal slot;
    slot.Unused = false;
    v_Pool.push_back(std::move(slot));
    return static_cast<int>(v_Pool.size()) - 1;
}

void TPoolVal::Release(int PoolIndex)
{
    if (!IsSlotInUse(PoolIndex))
        return;
    TRepVal& slot = v_Pool[PoolIndex];
    DropStreamRef(slot);
    slot = TRepVal();
    v_FreeSlots.push_back(PoolIndex);
}

TPoolVal::TStreamSlot* TPoolVal::StreamOf(const TRepVal& TheVal)
{
    if (TheVal.TypeVal != TFieldType::VarBinary)
        return nullptr;
    const int index = TheVal.AsInteger();
    if (index < 0 || index >= static_cast<int>(v_MultiValuedPool.size()) ||
        !v_MultiValuedPool[index].InUse)
        return nullptr;
    return &v_MultiValuedPool[index];
}

void TPoolVal::AddStreamRef(const TRepVal& TheVal)
{
    if (TStreamSlot* stream = StreamOf(TheVal))
        ++stream->RefCount;
}

void TPoolVal::DropStreamRef(const TRepVal& TheVal)
{
    TStreamSlot* stream = StreamOf(TheVal);
    if (!stream || --stream->RefCount > 0)
        return;
    *stream = TStreamSlot();
    v_FreeStreams.push_back(TheVal.AsInteger());
}

int TPoolVal::AddVal(const TRepVal& TheVal)
{
    std::lock_guard lock(v_Lock);
    const int index = TakeSlot();
    TRepVal& slot = v_Pool[index];
    slot.TypeVal = TheVal.TypeVal;
    slot.StrVal = TheVal.StrVal;
    slot.DblVal = TheVal.DblVal;
    slot.Touched = true;
    AddStreamRef(slot);
    return index;
}

int TPoolVal::CopyVal(int PoolIndex)
{
    std::lock_guard lock(v_Lock);
    const bool valid = IsSlotInUse(PoolIndex);
    const int index = TakeSlot();
    if (valid) {
        v_Pool[index] = v_Pool[PoolIndex];
        v_Pool[index].Touched = true;
        AddStreamRef(v_Pool[index]);
    }
    return index;
}

TRepVal TPoolVal::GetVal(int PoolIndex) const
{
    {
        std::lock_guard lock(v_Lock);
        if (PoolIndex >= 0 && PoolIndex < static_cast<int>(v_Pool.size()))
            return v_Pool[PoolIndex];
    }
    TMetaDBException::MetaRaise(80, QString::number(PoolIndex));
}

TRepVal TPoolVal::CheckResetVal(int PoolIndex)
{
    {
        std::lock_guard lock(v_Lock);
        if (PoolIndex >= 0 && PoolIndex < static_cast<int>(v_Pool.size())) {
            TRepVal result = v_Pool[PoolIndex];
            if (PoolIndex > 0)
                v_Pool[PoolIndex].Touched = false;
            return result;
        }
    }
    TMetaDBException::MetaRaise(80, QString::number(PoolIndex));
}

void TPoolVal::SetVal(int PoolIndex, const TRepVal& TheVal)
{
    std::lock_guard lock(v_Lock);
    if (!IsSlotInUse(PoolIndex))
        return;
    TRepVal& slot = v_Pool[PoolIndex];
    // Referencing the new stream first keeps a stream alive that is written over itself.
    AddStreamRef(TheVal);
    DropStreamRef(slot);
    slot.TypeVal = TheVal.TypeVal;
    slot.StrVal = TheVal.StrVal;
    slot.DblVal = TheVal.DblVal;
    slot.Touched = true;
}

void TPoolVal::SetUnused(int PoolIndex)
{
    std::lock_guard lock(v_Lock);
    Release(PoolIndex);
}

void TPoolVal::SetUnused(std::span<const qint32> PoolIndexes)
{
    std::lock_guard lock(v_Lock);
    for (const qint32 index : PoolIndexes)
        Release(index);
}

void TPoolVal::CopyValues(std::span<const qint32> PoolIndexes, std::span<TRepVal> Values)
{
    std::lock_guard lock(v_Lock);
    const std::size_t count = std::min(PoolIndexes.size(), Values.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsSlotInUse(PoolIndexes[i]))
            continue;
        const TRepVal& slot = v_Pool[PoolIndexes[i]];
        AddStreamRef(slot);
        DropStreamRef(Values[i]);
        Values[i] = slot;
        Values[i].Touched = true;
    }
}

void TPoolVal::ShareStream(int MVPoolIndex)
{
    std::lock_guard lock(v_Lock);
    AddStreamRef(TRepVal::Number(TFieldType::VarBinary, MVPoolIndex));
}

void TPoolVal::ReleaseStream(int MVPoolIndex)
{
    std::lock_guard lock(v_Lock);
    DropStreamRef(TRepVal::Number(TFieldType::VarBinary, MVPoolIndex));
}

int TPoolVal::SetStream(int MVPoolIndex, const std::optional<QByteArray>& TheStream)
{
    std::lock_guard lock(v_Lock);
    int index = MVPoolIndex;
    if (index < 0 || index >= static_cast<int>(v_MultiValuedPool.size()) ||
        !v_MultiValuedPool[index].InUse) {
        if (!TheStream)
            return -1;
        if (!v_FreeStreams.empty()) {
            index = v_FreeStreams.back();
            v_FreeStreams.pop_back();
        } else {
            v_MultiValuedPool.emplace_back();
            index = static_cast<int>(v_MultiValuedPool.size()) - 1;
        }
        v_MultiValuedPool[index].InUse = true;
    }
    v_MultiValuedPool[index].Data = TheStream;
    return index;
}

std::optional<QByteArray> TPoolVal::GetStream(int MVPoolIndex) const
{
    std::lock_guard lock(v_Lock);
    if (MVPoolIndex < 0 || MVPoolIndex >= static_cast<int>(v_MultiValuedPool.size()))
        return std::nullopt;
    return v_MultiValuedPool[MVPoolIndex].Data;
}

int TPoolVal::GetUsedCount() const
{
    std::lock_guard lock(v_Lock);
    return static_cast<int>(v_Pool.size() - 1 - v_FreeSlots.size());
}

int TPoolVal::GetStreamCount() const
{
    std::lock_guard lock(v_Lock);
    return static_cast<int>(v_MultiValuedPool.size() - v_FreeStreams.size());
}
