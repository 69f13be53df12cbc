/*
 * Implements the store's record: one typed value per field, bound to a table of the current meta
 * structure, whose database supplies the engine. Typed writes pass through WriteVal, which checks
 * and converts the type, and then PutVal. PutVal keeps the pool's stream counts right by sharing a
 * new slot before releasing the old one. Loaders bypass the type check through SetFieldVal,
 * SetFieldCopyVal and SetFieldShare. Reads, queries and relation lookups return new records built
 * by the engine. Insert, Update and Delete check the identity and required links, then mark the
 * database changed and call the engine.
 */
#include "objectstore/RepObject.h"

#include "objectstore/DBAccess.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

namespace {

// Resolves a table identity against the current meta structure and throws std::logic_error when
// there is no structure or no such table.
TMetaTable& CurrentTable(int TID)
{
    const TMetaData* metaData = TMetaData::GetMetaStructure();
    TMetaTable* table = metaData ? metaData->GetTable(TID) : nullptr;
    if (!table)
        throw std::logic_error("The current meta structure has no table " + std::to_string(TID));
    return *table;
}

// Whether a value refers to bytes in a stream slot, which counts the values referring to it.
bool HoldsStream(const TRepVal& TheVal)
{
    // A negative number marks a VarBinary value without a slot, so it is neither shared nor
    // released.
    return !TheVal.Unused && TheVal.TypeVal == TFieldType::VarBinary && TheVal.DblVal >= 0;
}

// Target takes Source's value and flags.
void AssignValue(TRepVal& Target, const TRepVal& Source)
{
    Target.Unused = Source.Unused;
    Target.Touched = Source.Touched;
    Target.TypeVal = Source.TypeVal;
    Target.DblVal = Source.DblVal;
    // When both strings are null they are already equal, so skipping the assignment gives the same
    // result.
    if (!Source.StrVal.isNull() || !Target.StrVal.isNull()) // most values are numbers
        Target.StrVal = Source.StrVal;
}

} // namespace

// A negative ObjID gives a shell of -ObjID values; any other ObjID sizes the array to the table's
// field count.
TRepObject::TRepObject(int TID, int ObjID)
    : v_MetaTable(&CurrentTable(TID)),
      v_Values(ObjID < 0 ? -static_cast<qsizetype>(ObjID) : v_MetaTable->GetFieldCount())
{
    // Field 0 keeps its default, unused value, so a new record has no identity slot until it is
    // inserted.
    if (ObjID == 0) {
        // The initial values hold no streams.
        const std::vector<TRepVal>& initial = v_MetaTable->GetInitValues();
        for (int field = 1; field < GetFieldCount(); ++field)
            AssignValue(v_Values[field], initial[field]);
        return;
    }
    if (ObjID < 0)
        return;
    // If reading fails, the destructor does not run for a half-built object, so streams already
    // taken by the read are released here before rethrowing.
    try {
        SetID(ObjID);
        Engine().ReadObject(*this, *v_MetaTable);
    } catch (...) {
        ReleaseStreams();
        throw;
    }
}

TRepObject::~TRepObject()
{
    ReleaseStreams();
}

void TRepObject::ReleaseStreams()
{
    for (TRepVal& value : v_Values)
        if (HoldsStream(value)) {
            Pool().ReleaseStream(value.AsInteger());
            // Resetting the value after its release means a later call finds no stream to release
            // again.
            value = TRepVal();
        }
}

void TRepObject::ReleaseValue(int FieldIndex)
{
    TRepVal& value = v_Values[FieldIndex];
    // Unlike ReleaseStreams, the value is reset even without a stream, which leaves the field
    // unused.
    if (HoldsStream(value))
        Pool().ReleaseStream(value.AsInteger());
    value = TRepVal();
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
    // A shell of zero fields reports identity 0.
    return v_Values.empty() ? 0 : v_Values[0].AsInteger();
}

void TRepObject::SetID(int TheID)
{
    if (v_Values.empty())
        TMetaDBException::MetaRaise(67, QStringLiteral("0"), v_MetaTable->GetName());
    // Writes through PutVal, which marks field 0 touched as an Integer without WriteVal's type
    // check.
    PutVal(0, TFieldType::Integer, TheID);
}

const TRepVal& TRepObject::ValueOf(int FieldIndex) const
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        TMetaDBException::MetaRaise(67, QString::number(FieldIndex), v_MetaTable->GetName());
    return v_Values[FieldIndex];
}

TRepVal TRepObject::GetVal(int FieldIndex) const
{
    return ValueOf(FieldIndex);
}

bool TRepObject::GetBooleanVal(int FieldIndex) const
{
    return ValueOf(FieldIndex).AsBoolean();
}

int TRepObject::GetIntegerVal(int FieldIndex) const
{
    return ValueOf(FieldIndex).AsInteger();
}

double TRepObject::GetDoubleVal(int FieldIndex) const
{
    return ValueOf(FieldIndex).DblVal;
}

QString TRepObject::GetUnicodeStringVal(int FieldIndex) const
{
    return ValueOf(FieldIndex).StrVal;
}

std::optional<QByteArray> TRepObject::GetVarBinaryVal(int FieldIndex) const
{
    const TRepVal& value = ValueOf(FieldIndex);
    // A non-VarBinary value yields nullopt without asking the pool.
    if (value.TypeVal != TFieldType::VarBinary)
        return std::nullopt;
    return Pool().GetStream(value.AsInteger());
}

// Does no range check of its own; every caller checks FieldIndex first.
void TRepObject::PutVal(int FieldIndex, TFieldType Type, double Number, const QString& Text)
{
    TRepVal& value = v_Values[FieldIndex];
    // Counting the new stream first keeps a stream alive that is written over itself.
    if (Type == TFieldType::VarBinary && Number >= 0)
        Pool().ShareStream(TRepVal::RoundToInt(Number));
    // A field holding slot 5 that is rewritten with slot 5 goes from count n to n + 1 and back to
    // n, so the slot survives.
    if (HoldsStream(value))
        Pool().ReleaseStream(value.AsInteger());
    value.Unused = false;
    value.Touched = true;
    value.TypeVal = Type;
    value.DblVal = Number;
    if (!Text.isNull() || !value.StrVal.isNull()) // most values are numbers
        value.StrVal = Text;
}

// A number is stored as the field's own type, exactly as a save and reload would turn it,
// so that queries see one type per field.
void TRepObject::WriteVal(int FieldIndex, TFieldType Type, double Number, const QString& Text)
{
    // Called only for its range check (message 67), before the index reaches GetFieldType.
    ValueOf(FieldIndex);
    const TFieldType declared = v_MetaTable->GetFieldType(FieldIndex);
    if (Type != declared && !(IsNumericType(Type) && IsNumericType(declared)))
        TMetaDBException::MetaRaise(68, QString::number(FieldIndex), v_MetaTable->GetName());
    // SetDoubleVal(2.7) on an Integer field stores 3. On a Boolean field, 0.4 rounds to 0 and
    // stores 0, while 3 stores 1.
    if (declared == TFieldType::Integer)
        Number = TRepVal::RoundToInt(Number);
    else if (declared == TFieldType::Boolean)
        Number = TRepVal::RoundToInt(Number) > 0 ? 1 : 0;
    // The declared type is stored, not the caller's type.
    PutVal(FieldIndex, declared, Number, Text);
}

void TRepObject::SetBooleanVal(int FieldIndex, bool TheVal)
{
    WriteVal(FieldIndex, TFieldType::Boolean, TheVal ? 1 : 0);
}

void TRepObject::SetIntegerVal(int FieldIndex, int TheVal)
{
    WriteVal(FieldIndex, TFieldType::Integer, TheVal);
}

void TRepObject::SetDoubleVal(int FieldIndex, double TheVal)
{
    WriteVal(FieldIndex, TFieldType::Double, TheVal);
}

void TRepObject::SetUnicodeStringVal(int FieldIndex, const QString& TheVal)
{
    WriteVal(FieldIndex, TFieldType::UnicodeString, 0, TheVal);
}

void TRepObject::SetVarBinaryVal(int FieldIndex, const std::optional<QByteArray>& TheStream)
{
    // These checks come before SetStream, so a new slot is made only for a valid VarBinary field.
    ValueOf(FieldIndex);
    if (v_MetaTable->GetFieldType(FieldIndex) != TFieldType::VarBinary)
        TMetaDBException::MetaRaise(68, QString::number(FieldIndex), v_MetaTable->GetName());
    // Always a stream of its own: the current one may be shared with the stored record and
    // other reads of it, which must keep their bytes until an update.
    WriteVal(FieldIndex, TFieldType::VarBinary, Pool().SetStream(-1, TheStream));
}

void TRepObject::SetFieldVal(int FieldIndex, const TRepVal& TheVal,
                             const std::optional<QByteArray>& TheStream)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        return;
    // With bytes, a new slot replaces TheVal's number. Without them, the number is taken as is
    // and, for a VarBinary slot index, PutVal adds a share. The type is stored as given, with no
    // check against the declared type.
    PutVal(FieldIndex, TheVal.TypeVal, TheStream ? Pool().SetStream(-1, TheStream) : TheVal.DblVal,
           TheVal.StrVal);
}

void TRepObject::SetFieldCopyVal(int FieldIndex, int CopyPoolIndex)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        return;
    // The old value is released first, so its stream count drops before the pool fills the field.
    ReleaseValue(FieldIndex);
    TRepVal& value = v_Values[FieldIndex];
    Pool().CopyValues(std::span(&CopyPoolIndex, 1), std::span(&value, 1));
    value.Unused = false; // a value of its own, empty when the slot holds none
}

void TRepObject::SetFieldShare(int FieldIndex, TRepObject& TempObject, int TempFieldIndex)
{
    // Indexes out of range and a record sharing with itself make the call do nothing.
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount() || TempFieldIndex < 0 ||
        TempFieldIndex >= TempObject.GetFieldCount() || &TempObject == this)
        return;
    ReleaseValue(FieldIndex);
    // The value moves with its share of any stream, so no count changes; the source field is left
    // unused.
    v_Values[FieldIndex] = std::exchange(TempObject.v_Values[TempFieldIndex], TRepVal());
}

bool TRepObject::IsFieldToUpdate(int FieldIndex, TRepVal& TheVal)
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount() || v_Values[FieldIndex].Unused)
        return false;
    // The value is copied before the flag is cleared, so TheVal still reports Touched.
    TheVal = v_Values[FieldIndex];
    v_Values[FieldIndex].Touched = false;
    return TheVal.Touched;
}

void TRepObject::CopyValues(const TRepObject& SrcObj, int Start, int End, bool Touched)
{
    for (int field = Start; field < End; ++field) {
        const TRepVal& source = SrcObj.v_Values[field];
        // Fields the source lacks keep the target's current value.
        if (source.Unused)
            continue;
        TRepVal& value = v_Values[field];
        // Sharing before releasing keeps a slot alive when source and target already hold the same
        // one, as in PutVal.
        if (HoldsStream(source))
            Pool().ShareStream(source.AsInteger());
        if (HoldsStream(value))
            Pool().ReleaseStream(value.AsInteger());
        AssignValue(value, source);
        value.Touched = Touched;
    }
}

void TRepObject::CopyStoredData(const TRepObject& SrcObj)
{
    // Copies with Touched false, so the next Update writes none of these fields.
    if (&SrcObj != this)
        CopyValues(SrcObj, 0, std::min(GetFieldCount(), SrcObj.GetFieldCount()), false);
}

void TRepObject::CopyData(const TRepObject& SrcObj, int StartIndex)
{
    // A negative StartIndex counts as 0. The end is the smallest of both records' sizes and the
    // table's, so a larger shell never reads past the source.
    const int start = std::max(StartIndex, 0);
    const int end =
        std::min({GetFieldCount(), SrcObj.GetFieldCount(), v_MetaTable->GetFieldCount()});
    if (&SrcObj != this && start < end)
        CopyValues(SrcObj, start, end, true);
}

std::unique_ptr<TRepObject> TRepObject::CopyObject(bool IsNew) const
{
    // The virtual Create gives a shell of the same class with every field unused. Starting
    // CopyData at 1 for IsNew leaves the identity unused.
    std::unique_ptr<TRepObject> copy = Create(-v_MetaTable->GetFieldCount());
    copy->CopyData(*this, IsNew ? 1 : 0);
    // CopyData only shares the source's slots; detaching replaces them with new slots holding the
    // same bytes.
    copy->DetachStreams();
    return copy;
}

void TRepObject::DetachStreams()
{
    if (!v_MetaTable->HasBinaryFields())
        return;
    // Field 0 is the Integer identity, so the scan starts at 1.
    for (int field = 1; field < GetFieldCount(); ++field) {
        if (v_MetaTable->GetFieldType(field) != TFieldType::VarBinary)
            continue;
        // Reading the bytes and writing them back makes a new slot and drops this record's share
        // of the old one.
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
    // A result whose identity differs from the reference counts as no related record.
    if (!related || related->GetID() != ref.ObjID)
        return nullptr;
    return related;
}

void TRepObject::SetRelatedObject(int FieldRefTID, int FieldObjID, const TRepObject* TheObject)
{
    // Clearing writes 0/0 with no link check.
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
    // The target's links are matched by both reference fields, and this record's table must be the
    // link's source or derive from it.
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
    // An abstract table holds no records of its own, so its non-abstract derived tables are
    // queried in its place.
    std::vector<TMetaTable*> tables{from};
    if (from->GetIsAbstract()) {
        tables = metaData.GetDerivedTables(FromTID);
        std::erase_if(tables, [](const TMetaTable* table) { return table->GetIsAbstract(); });
    }
    const TQueryList query{TQuery::CreateIntegerQuery(FieldRefTID, TQuery::Equal, GetTID()),
                           TQuery::CreateIntegerQuery(FieldObjID, TQuery::Equal, GetID())};
    for (TMetaTable* table : tables) {
        // Each table is queried through its own database's engine, and the results are appended in
        // table order.
        TRepObjectList related = EngineOf(*table).QueryTable(*table, query);
        std::move(related.begin(), related.end(), std::back_inserter(result));
    }
    return result;
}

std::unique_ptr<TRepObject> TRepObject::GetOneRelated(int FromTID, int FieldRefTID,
                                                      int FieldObjID) const
{
    // Every match is read, and only the first is kept.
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
    // Records of derived tables follow those of the table itself, in the order GetDerivedTables
    // returns them.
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
    // Values are gathered once into rows of keyCount, so GetVal raises 67 before any comparison.
    // With 2 keys, record 2's second key sits at index 2 * 2 + 1 = 5.
    values.reserve(TheRecs.size() * keyCount);
    for (const TRepObject* record : TheRecs)
        for (const TSortKey& key : SortKeys)
            values.push_back(record->GetVal(key.GetFieldIndex()));
    std::vector<std::size_t> order(TheRecs.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes rather than records. stable_sort keeps equal records in their original order,
    // and a pair whose keys are all equal compares as not less.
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
    // Every table is scanned, and only its own links are checked. A link applies when this
    // record's table is the link's source or derives from it.
    for (int tid = 0; tid < metaData.GetTableCount(); ++tid) {
        const TMetaTable* target = metaData.GetTable(tid);
        if (!target)
            continue;
        for (const std::unique_ptr<TMetaLink>& link : target->GetLinks()) {
            if (!link->GetIsRequiredLink() || !v_MetaTable->IsKindOf(link->GetFromTID()))
                continue;
            const TObjectRef ref = GetRelation(link->GetFieldRefID(), link->GetFieldObjID());
            const TMetaTable* referenced = metaData.GetTable(ref.TID);
            // Fails on a zero identity, an unknown table, or a referenced table that neither is
            // the link's target nor derives from it.
            if (ref.ObjID == 0 || !referenced || !referenced->IsKindOf(tid))
                TMetaDBException::MetaRaise(72, v_MetaTable->GetName(), target->GetName());
        }
    }
}

void TRepObject::DoInsert(bool ReadbackID)
{
    // An identity slot means the record was inserted or read before.
    if (HasIdentitySlot())
        TMetaDBException::MetaRaise(82, QString::number(GetID()), LogicalDBName());
    CheckRequiredLinks();
    // The engine is looked up first, so a database without one raises before it is marked changed.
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
    // Update needs both an identity slot and an identity of at least 1.
    if (!HasIdentitySlot() || GetID() < 1)
        TMetaDBException::MetaRaise(85, LogicalDBName());
    CheckRequiredLinks();
    TDBAccess& engine = Engine();
    v_MetaTable->GetDatabase()->SetHasChanged(true);
    engine.UpdateObject(*this, *v_MetaTable);
}

void TRepObject::Delete()
{
    // Delete checks only the identity number, not whether the record has an identity slot.
    if (GetID() < 1)
        TMetaDBException::MetaRaise(83, LogicalDBName());
    TDBAccess& engine = Engine();
    v_MetaTable->GetDatabase()->SetHasChanged(true);
    engine.DeleteObject(*this, *v_MetaTable);
}
