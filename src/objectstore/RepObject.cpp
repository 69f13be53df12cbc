#include "objectstore/RepObject.h"

#include "objectstore/DBAccess.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace {

TMetaTable& CurrentTable(int TID)
{
    const TMetaData* metaData = TMetaData::GetMetaStructure();
    TMetaTable* table = metaData ? metaData->GetTable(TID) : nullptr;
    if (!table)
        throw std::logic_error("The current meta structure has no table " + std::to_string(TID));
    return *table;
}

} // namespace

TRepObject::TRepObject(int TID, int ObjID) : v_MetaTable(&CurrentTable(TID))
{
    if (ObjID < 0) {
        v_Data.resize(static_cast<qsizetype>(-static_cast<qint64>(ObjID)), 0);
        return;
    }
    v_Data.resize(v_MetaTable->GetFieldCount(), 0);
    if (ObjID == 0) {
        if (v_Data.size() > 1)
            Pool().CopyVals(std::span(v_MetaTable->GetInitValueIndexes()).subspan(1),
                            Slots().subspan(1), true);
        return;
    }
    try {
        SetID(ObjID);
        Engine().ReadObject(*this, *v_MetaTable);
    } catch (...) {
        ReleaseSlots();
        throw;
    }
}

TRepObject::~TRepObject()
{
    ReleaseSlots();
}

void TRepObject::ReleaseSlots()
{
    Pool().SetUnused(Slots());
    v_Data.clear();
}

void TRepObject::RaiseNotOfClass() const
{
    TMetaDBException::MetaRaise(61, QString::number(GetID()), v_MetaTable->GetName(),
                                LogicalDBName());
}

std::unique_ptr<TRepObject> TRepObject::Create(int ObjID) const
{
    return std::make_unique<TRepObject>(GetTID(), ObjID);
}

TPoolVal& TRepObject::Pool() const
{
    return v_MetaTable->GetMetaData().GetPool();
}

TDBAccess& TRepObject::EngineOf(const TMetaTable& TheTable)
{
    const TDatabase* database = TheTable.GetDatabase();
    if (!database)
        TMetaDBException::MetaRaise(76);
    TDBAccess* engine = database->GetAccessEngine();
    if (!engine)
        TMetaDBException::MetaRaise(73, database->GetLogicalDBName());
    return *engine;
}

TDBAccess& TRepObject::Engine() const
{
    return EngineOf(*v_MetaTable);
}

QString TRepObject::LogicalDBName() const
{
    return v_MetaTable->GetLogicalDBName();
}

int TRepObject::GetTID() const
{
    return v_MetaTable->GetTID();
}

int TRepObject::GetID() const
{
    return HasIdentitySlot() ? Pool().GetVal(v_Data[0]).AsInteger() : 0;
}

void TRepObject::SetID(int TheID)
{
    if (v_Data.empty())
        TMetaDBException::MetaRaise(67, QStringLiteral("0"), v_MetaTable->GetName());
    PutVal(0, TRepVal::Number(TFieldType::Integer, TheID));
}

int TRepObject::SlotOf(int FieldIndex) const
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        TMetaDBException::MetaRaise(67, QString::number(FieldIndex), v_MetaTable->GetName());
    return v_Data[FieldIndex];
}

TRepVal TRepObject::GetVal(int FieldIndex) const
{
    const int slot = SlotOf(FieldIndex);
    return slot > 0 ? Pool().GetVal(slot) : TRepVal();
}

bool TRepObject::GetBooleanVal(int FieldIndex) const
{
    return GetVal(FieldIndex).AsBoolean();
}

int TRepObject::GetIntegerVal(int FieldIndex) const
{
    return GetVal(FieldIndex).AsInteger();
}

double TRepObject::GetDoubleVal(int FieldIndex) const
{
    return GetVal(FieldIndex).DblVal;
}

QString TRepObject::GetUnicodeStringVal(int FieldIndex) const
{
    return GetVal(FieldIndex).StrVal;
}

std::optional<QByteArray> TRepObject::GetVarBinaryVal(int FieldIndex) const
{
    const TRepVal value = GetVal(FieldIndex);
    if (value.TypeVal != TFieldType::VarBinary)
        return std::nullopt;
    return Pool().GetStream(value.AsInteger());
}

void TRepObject::PutVal(int FieldIndex, const TRepVal& TheVal)
{
    qint32& slot = v_Data[FieldIndex];
    if (slot > 0)
        Pool().SetVal(slot, TheVal);
    else
        slot = Pool().AddVal(TheVal);
}

// A number is stored as the field's own type, exactly as a save and reload would turn it,
// so that queries see one type per field.
void TRepObject::WriteVal(int FieldIndex, TRepVal TheVal)
{
    SlotOf(FieldIndex);
    const TFieldType declared = v_MetaTable->GetFieldType(FieldIndex);
    if (TheVal.TypeVal != declared && !(IsNumericType(TheVal.TypeVal) && IsNumericType(declared)))
        TMetaDBException::MetaRaise(68, QString::number(FieldIndex), v_MetaTable->GetName());
    if (declared == TFieldType::Integer)
        TheVal.DblVal = TheVal.AsInteger();
    else if (declared == TFieldType::Boolean)
        TheVal.DblVal = TheVal.AsBoolean() ? 1 : 0;
    TheVal.TypeVal = declared;
    PutVal(FieldIndex, TheVal);
}

void TRepObject::SetBooleanVal(int FieldIndex, bool TheVal)
{
    WriteVal(FieldIndex, TRepVal::Number(TFieldType::Boolean, TheVal ? 1 : 0));
}

void TRepObject::SetIntegerVal(int FieldIndex, int TheVal)
{
    WriteVal(FieldIndex, TRepVal::Number(TFieldType::Integer, TheVal));
}

void TRepObject::SetDoubleVal(int FieldIndex, double TheVal)
{
    WriteVal(FieldIndex, TRepVal::Number(TFieldType::Double, TheVal));
}

void TRepObject::SetUnicodeStringVal(int FieldIndex, const QString& TheVal)
{
    WriteVal(FieldIndex, TRepVal::Text(TheVal));
}

void TRepObject::SetVarBinaryVal(int FieldIndex, const std::optional<QByteArray>& TheStream)
{
    SlotOf(FieldIndex);
    if (v_MetaTable->GetFieldType(FieldIndex) != TFieldType::VarBinary)
        TMetaDBException::MetaRaise(68, QString::number(FieldIndex), v_MetaTable->GetName());
    // Always a stream of its own: the current one may be shared with the stored record and
    // other reads of it, which must keep their bytes until an update.
    WriteVal(FieldIndex, TRepVal::Number(TFieldType::VarBinary, Pool().SetStream(-1, TheStream)));
}

void TRepObject::SetFieldVal(int FieldIndex, const TRepVal& TheVal,
                             const std::optional<QByteArray>& TheStream)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        return;
    TRepVal value = TheVal;
    if (TheStream)
        value.DblVal = Pool().SetStream(-1, TheStream);
    const qint32 previous = v_Data[FieldIndex];
    v_Data[FieldIndex] = Pool().AddVal(value);
    Pool().SetUnused(previous);
}

void TRepObject::SetFieldCopyVal(int FieldIndex, int CopyPoolIndex)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        return;
    const qint32 previous = v_Data[FieldIndex];
    v_Data[FieldIndex] = Pool().CopyVal(CopyPoolIndex);
    Pool().SetUnused(previous);
}

void TRepObject::SetFieldShare(int FieldIndex, TRepObject& TempObject, int TempFieldIndex)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount() || TempFieldIndex < 0 ||
        TempFieldIndex >= TempObject.GetFieldCount() || &TempObject == this)
        return;
    Pool().SetUnused(v_Data[FieldIndex]);
    v_Data[FieldIndex] = TempObject.v_Data[TempFieldIndex];
    TempObject.v_Data[TempFieldIndex] = -1;
}

bool TRepObject::IsFieldToUpdate(int FieldIndex, TRepVal& TheVal)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount() || v_Data[FieldIndex] <= 0)
        return false;
    TheVal = Pool().CheckResetVal(v_Data[FieldIndex]);
    return TheVal.Touched;
}

void TRepObject::CopyStoredData(const TRepObject& SrcObj)
{
    if (&SrcObj != this)
        Pool().CopyVals(SrcObj.Slots(), Slots(), false);
}

void TRepObject::CopyData(const TRepObject& SrcObj, int StartIndex)
{
    const int start = std::max(StartIndex, 0);
    const int end =
        std::min({GetFieldCount(), SrcObj.GetFieldCount(), v_MetaTable->GetFieldCount()});
    if (&SrcObj == this || start >= end)
        return;
    Pool().CopyVals(SrcObj.Slots().subspan(start, end - start), Slots().subspan(start, end - start),
                    true);
}

std::unique_ptr<TRepObject> TRepObject::CopyObject(bool IsNew) const
{
    std::unique_ptr<TRepObject> copy = Create(-v_MetaTable->GetFieldCount());
    copy->CopyData(*this, IsNew ? 1 : 0);
    copy->DetachStreams();
    return copy;
}

void TRepObject::DetachStreams()
{
    for (int field = 1; field < GetFieldCount(); ++field) {
        if (v_MetaTable->GetFieldType(field) != TFieldType::VarBinary)
            continue;
        SetVarBinaryVal(field, GetVarBinaryVal(field));
    }
}

TObjectRef TRepObject::GetRelation(int FieldRefTID, int FieldObjID) const
{
    return {GetIntegerVal(FieldRefTID), GetIntegerVal(FieldObjID)};
}

// Identities start at 1, so an ObjID of 0 is no reference whatever the table identity
// says; table 0 is an ordinary table.
std::unique_ptr<TRepObject> TRepObject::GetRelatedObject(int FieldRefTID, int FieldObjID) const
{
    const TObjectRef ref = GetRelation(FieldRefTID, FieldObjID);
    const TMetaData& metaData = v_MetaTable->GetMetaData();
    if (ref.ObjID == 0 || !metaData.GetTable(ref.TID))
        return nullptr;
    std::unique_ptr<TRepObject> related = metaData.CreateObject(ref.TID, ref.ObjID);
    if (!related || related->GetID() != ref.ObjID)
        return nullptr;
    return related;
}

void TRepObject::SetRelatedObject(int FieldRefTID, int FieldObjID, const TRepObject* TheObject)
{
    if (!TheObject) {
        SetIntegerVal(FieldRefTID, 0);
        SetIntegerVal(FieldObjID, 0);
        return;
    }
    if (!LinkExists(TheObject->GetTID(), FieldRefTID, FieldObjID))
        TMetaDBException::MetaRaise(59);
    SetIntegerVal(FieldRefTID, TheObject->GetTID());
    SetIntegerVal(FieldObjID, TheObject->GetID());
}

bool TRepObject::LinkExists(int TargetTID, int FieldRefTID, int FieldObjID) const
{
    const TMetaData& metaData = v_MetaTable->GetMetaData();
    const TMetaTable* target = metaData.GetTable(TargetTID);
    if (!target)
        return false;
    for (const TMetaLink* link : target->GetAllLinks())
        if (link->GetFieldRefID() == FieldRefTID && link->GetFieldObjID() == FieldObjID &&
            v_MetaTable->IsKindOf(link->GetFromTID()))
            return true;
    return false;
}

TRepObjectList TRepObject::GetAllRelated(int FromTID, int FieldRefTID, int FieldObjID) const
{
    TRepObjectList result;
    const TMetaData& metaData = v_MetaTable->GetMetaData();
    TMetaTable* from = metaData.GetTable(FromTID);
    if (!from)
        return result;
    std::vector<TMetaTable*> tables{from};
    if (from->GetIsAbstract()) {
        tables = metaData.GetDerivedTables(FromTID);
        std::erase_if(tables, [](const TMetaTable* table) { return table->GetIsAbstract(); });
    }
    const TQueryList query{TQuery::CreateIntegerQuery(FieldRefTID, TQuery::Equal, GetTID()),
                           TQuery::CreateIntegerQuery(FieldObjID, TQuery::Equal, GetID())};
    for (TMetaTable* table : tables) {
        TRepObjectList related = EngineOf(*table).QueryTable(*table, query);
        std::move(related.begin(), related.end(), std::back_inserter(result));
    }
    return result;
}

std::unique_ptr<TRepObject> TRepObject::GetOneRelated(int FromTID, int FieldRefTID,
                                                      int FieldObjID) const
{
    TRepObjectList related = GetAllRelated(FromTID, FieldRefTID, FieldObjID);
    return related.empty() ? nullptr : std::move(related.front());
}

TRepObjectList TRepObject::GetRecords(int TID)
{
    TMetaTable& table = CurrentTable(TID);
    TRepObjectList result;
    EngineOf(table).ReadTableData(table, result);
    return result;
}

TRepObjectList TRepObject::GetRecordsAndDerived(int TID)
{
    TRepObjectList result = GetRecords(TID);
    for (TMetaTable* table : CurrentTable(TID).GetMetaData().GetDerivedTables(TID))
        EngineOf(*table).ReadTableData(*table, result);
    return result;
}

TRepObjectList TRepObject::QueryRecords(int TID, const TQueryList& Query)
{
    TMetaTable& table = CurrentTable(TID);
    return EngineOf(table).QueryTable(table, Query);
}

TRepObjectList TRepObject::QueryRecords(int TID, const TQuery& Query)
{
    return QueryRecords(TID, TQueryList{Query});
}

std::vector<std::size_t> TRepObject::SortOrder(const std::vector<const TRepObject*>& TheRecs,
                                               const TSortKeyList& SortKeys)
{
    const std::size_t keyCount = SortKeys.size();
    std::vector<TRepVal> values;
    values.reserve(TheRecs.size() * keyCount);
    for (const TRepObject* record : TheRecs)
        for (const TSortKey& key : SortKeys)
            values.push_back(record->GetVal(key.GetFieldIndex()));
    std::vector<std::size_t> order(TheRecs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keyCount; ++k) {
            const int comparison =
                SortKeys[k].Compare(values[a * keyCount + k], values[b * keyCount + k]);
            if (comparison != 0)
                return comparison < 0;
        }
        return false;
    });
    return order;
}

void TRepObject::CheckRequiredLinks() const
{
    const TMetaData& metaData = v_MetaTable->GetMetaData();
    for (int tid = 0; tid < metaData.GetTableCount(); ++tid) {
        const TMetaTable* target = metaData.GetTable(tid);
        if (!target)
            continue;
        for (const std::unique_ptr<TMetaLink>& link : target->GetLinks()) {
            if (!link->GetIsRequiredLink() || !v_MetaTable->IsKindOf(link->GetFromTID()))
                continue;
            const TObjectRef ref = GetRelation(link->GetFieldRefID(), link->GetFieldObjID());
            const TMetaTable* referenced = metaData.GetTable(ref.TID);
            if (ref.ObjID == 0 || !referenced || !referenced->IsKindOf(tid))
                TMetaDBException::MetaRaise(72, v_MetaTable->GetName(), target->GetName());
        }
    }
}

void TRepObject::DoInsert(bool ReadbackID)
{
    if (HasIdentitySlot())
        TMetaDBException::MetaRaise(82, QString::number(GetID()), LogicalDBName());
    CheckRequiredLinks();
    TDBAccess& engine = Engine();
    v_MetaTable->GetDatabase()->SetHasChanged(true);
    engine.InsertObject(*this, *v_MetaTable, ReadbackID);
}

void TRepObject::Insert()
{
    DoInsert(true);
}

void TRepObject::InsertOnly()
{
    DoInsert(false);
}

void TRepObject::Update()
{
    if (!HasIdentitySlot() || GetID() < 1)
        TMetaDBException::MetaRaise(85, LogicalDBName());
    CheckRequiredLinks();
    TDBAccess& engine = Engine();
    v_MetaTable->GetDatabase()->SetHasChanged(true);
    engine.UpdateObject(*this, *v_MetaTable);
}

void TRepObject::Delete()
{
    if (GetID() < 1)
        TMetaDBException::MetaRaise(83, LogicalDBName());
    TDBAccess& engine = Engine();
    v_MetaTable->GetDatabase()->SetHasChanged(true);
    engine.DeleteObject(*this, *v_MetaTable);
}
