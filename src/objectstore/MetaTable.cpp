#include "objectstore/MetaTable.h"

#include "foundation/StringMatching.h"
#include "objectstore/Database.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"
#include "objectstore/RepObject.h"

#include <algorithm>
#include <limits>

TMetaTable::TMetaTable(TMetaData& MetaData, int TID, const QString& TableName, TDatabase* Database,
                       bool IsAbstract, int ParentTID)
    : v_MetaData(MetaData), v_TID(TID), v_Name(QStringLiteral("Tbl_") + TableName),
      v_Database(Database), v_IsAbstract(IsAbstract), v_ParentTID(ParentTID)
{
}

TMetaTable::~TMetaTable()
{
    ClearObjects();
    v_MetaData.GetPool().SetUnused(v_InitValueIndexes);
}

TMetaTable* TMetaTable::GetParent() const
{
    return v_ParentTID >= 0 ? v_MetaData.GetTable(v_ParentTID) : nullptr;
}

QString TMetaTable::GetLogicalDBName() const
{
    return v_Database ? v_Database->GetLogicalDBName() : QString();
}

// The walks up the tree stop after as many steps as there are tables, so that a parent
// cycle (refused by CheckTableResolution) cannot make them endless.
int TMetaTable::ValidTID(int TargetTID) const
{
    const TMetaTable* ancestor = GetParent();
    for (int steps = 0; ancestor && steps < v_MetaData.GetTableCount(); ++steps) {
        if (ancestor->GetTID() == TargetTID)
            return TargetTID;
        ancestor = ancestor->GetParent();
    }
    return -1;
}

bool TMetaTable::IsKindOf(int TID) const
{
    return v_TID == TID || ValidTID(TID) != -1;
}

void TMetaTable::SetMaxFields(int MaxFields)
{
    if (MaxFields <= 0)
        return;
    v_MetaData.GetPool().SetUnused(v_InitValueIndexes);
    v_Fields.assign(static_cast<std::size_t>(MaxFields), TMetaField());
    v_InitValueIndexes.assign(static_cast<std::size_t>(MaxFields), 0);
    v_InitValues.assign(static_cast<std::size_t>(MaxFields), TRepVal());
    v_HasBinaryFields = false;
}

void TMetaTable::DefineField(int FieldID, const QString& FieldName, const TRepVal& InitValue,
                             bool IsPrimaryKey)
{
    if (FieldID < 0 || FieldID >= GetFieldCount())
        return;
    TPoolVal& pool = v_MetaData.GetPool();
    pool.SetUnused(v_InitValueIndexes[FieldID]);
    const int initIndex = pool.AddVal(InitValue);
    v_InitValueIndexes[FieldID] = initIndex;
    v_Fields[FieldID] = {IsPrimaryKey, InitValue.TypeVal, initIndex, this, FieldName};
    if (FieldID > 0) {
        v_InitValues[FieldID] = pool.GetVal(initIndex);
        v_InitValues[FieldID].Touched = true;
    }
    v_HasBinaryFields = std::any_of(v_Fields.begin(), v_Fields.end(), [](const TMetaField& Field) {
        return Field.v_Type == TFieldType::VarBinary;
    });
}

void TMetaTable::AddBooleanField(const QString& FieldName, int FieldID, bool InitValue)
{
    DefineField(FieldID, FieldName, TRepVal::Number(TFieldType::Boolean, InitValue ? 1 : 0));
}

void TMetaTable::AddIntegerField(const QString& FieldName, int FieldID, int InitValue,
                                 bool IsPrimaryKey)
{
    DefineField(FieldID, FieldName, TRepVal::Number(TFieldType::Integer, InitValue), IsPrimaryKey);
}

void TMetaTable::AddDoubleField(const QString& FieldName, int FieldID, double InitValue)
{
    DefineField(FieldID, FieldName, TRepVal::Number(TFieldType::Double, InitValue));
}

void TMetaTable::AddUnicodeStringField(const QString& FieldName, int FieldID,
                                       const QString& InitValue)
{
    DefineField(FieldID, FieldName, TRepVal::Text(InitValue));
}

void TMetaTable::AddVarBinaryField(const QString& FieldName, int FieldID)
{
    DefineField(FieldID, FieldName, TRepVal::Number(TFieldType::VarBinary, -1));
}

void TMetaTable::AddField(const TBooleanField& Field)
{
    AddBooleanField(QString::fromLatin1(Field.Name), Field.Index, Field.InitValue);
}

void TMetaTable::AddField(const TIntegerField& Field)
{
    AddIntegerField(QString::fromLatin1(Field.Name), Field.Index, Field.InitValue,
                    Field.IsPrimaryKey);
}

void TMetaTable::AddField(const TDoubleField& Field)
{
    AddDoubleField(QString::fromLatin1(Field.Name), Field.Index, Field.InitValue);
}

void TMetaTable::AddField(const TStringField& Field)
{
    AddUnicodeStringField(QString::fromLatin1(Field.Name), Field.Index,
                          QString::fromUtf8(Field.InitValue));
}

void TMetaTable::AddField(const TBinaryField& Field)
{
    AddVarBinaryField(QString::fromLatin1(Field.Name), Field.Index);
}

void TMetaTable::AddField(const TReferenceField& Field)
{
    const QString prefix = QStringLiteral("Fld_") + QString::fromLatin1(Field.Target);
    AddIntegerField(prefix + QStringLiteral("_CLS_REF"), Field.Index, 0);
    AddIntegerField(prefix + QStringLiteral("_OBJ_REF"), Field.Index + 1, 0);
}

TMetaField TMetaTable::GetField(int FieldID) const
{
    if (FieldID < 0 || FieldID >= GetFieldCount())
        return {};
    return v_Fields[FieldID];
}

TMetaField TMetaTable::GetField(const QString& FieldName) const
{
    for (const TMetaField& field : v_Fields)
        if (field.v_Name == FieldName)
            return field;
    return {};
}

TMetaField TMetaTable::GetFieldAndID(const QString& FieldName, int& FieldID) const
{
    for (int i = 0; i < GetFieldCount(); ++i) {
        if (TStringMatching::SameText(v_Fields[i].v_Name, FieldName)) {
            FieldID = i;
            return v_Fields[i];
        }
    }
    FieldID = -1;
    return {};
}

TFieldType TMetaTable::GetFieldType(int FieldID) const
{
    return FieldID >= 0 && FieldID < GetFieldCount() ? v_Fields[FieldID].v_Type : TFieldType::None;
}

TRepVal TMetaTable::GetFieldInitVal(int FieldIndex) const
{
    if (FieldIndex < 0 || FieldIndex >= GetFieldCount())
        TMetaDBException::MetaRaise(67, QString::number(FieldIndex), v_Name);
    return v_MetaData.GetPool().GetVal(v_InitValueIndexes[FieldIndex]);
}

void TMetaTable::AddLink(int FromTID, int FieldRefID, int FieldObjID, int TargetCount,
                         int SourceCount)
{
    v_Links.push_back(std::make_unique<TMetaLink>(v_TID, FromTID, FieldRefID, FieldObjID,
                                                  TargetCount, SourceCount));
}

void TMetaTable::AddLink(int FromTID, const TReferenceField& Fields, int TargetCount,
                         int SourceCount)
{
    AddLink(FromTID, Fields.Index, Fields.Index + 1, TargetCount, SourceCount);
}

std::vector<const TMetaLink*> TMetaTable::GetAllLinks() const
{
    std::vector<const TMetaLink*> result;
    const TMetaTable* table = this;
    for (int steps = 0; table && steps <= v_MetaData.GetTableCount(); ++steps) {
        for (const std::unique_ptr<TMetaLink>& link : table->v_Links)
            result.push_back(link.get());
        table = table->GetParent();
    }
    return result;
}

std::vector<const TMetaLink*> TMetaTable::GetSourceLinks(int SourceTID) const
{
    return v_MetaData.GetSourceLinks(SourceTID);
}

TRepObject& TMetaTable::AddObject(std::unique_ptr<TRepObject> TheObject)
{
    TRepObject& record = *TheObject;
    int objID = record.HasIdentitySlot() ? record.GetID() : 0;
    if (objID >= 1)
        v_MaxObjID = std::max(v_MaxObjID, objID);
    else {
        objID = GetUniqueObjID();
        record.SetID(objID);
    }
    v_Objects.push_back(std::move(TheObject));
    TRepObject*& indexed = IndexEntry(objID);
    if (indexed)
        ++v_DuplicateIDs;
    else
        indexed = &record;
    return record;
}

TRepObject*& TMetaTable::IndexEntry(int ObjID)
{
    const auto dense = static_cast<std::size_t>(ObjID);
    if (ObjID >= 0 && dense < v_ObjectsById.size())
        return v_ObjectsById[dense];
    // Identities are mostly handed out one after the other; the few far beyond the count
    // (from a file) are hashed.
    const std::size_t denseLimit = 2 * v_Objects.size() + 1024;
    if (ObjID < 0 || dense > denseLimit)
        return v_SparseIds[ObjID];
    v_ObjectsById.resize(std::max(dense + 1, v_ObjectsById.size() * 3 / 2), nullptr);
    for (auto sparse = v_SparseIds.begin(); sparse != v_SparseIds.end();) {
        const auto key = static_cast<std::size_t>(sparse.key());
        if (sparse.key() >= 0 && key < v_ObjectsById.size()) {
            v_ObjectsById[key] = sparse.value();
            sparse = v_SparseIds.erase(sparse);
        } else {
            ++sparse;
        }
    }
    return v_ObjectsById[dense];
}

TRepObject* TMetaTable::FindObject(int ObjID) const
{
    const auto dense = static_cast<std::size_t>(ObjID);
    if (ObjID >= 0 && dense < v_ObjectsById.size())
        return v_ObjectsById[dense];
    return v_SparseIds.value(ObjID);
}

std::unique_ptr<TRepObject> TMetaTable::TakeObject(int ObjID)
{
    const TRepObject* target = FindObject(ObjID);
    if (!target)
        return nullptr;
    if (ObjID >= 0 && static_cast<std::size_t>(ObjID) < v_ObjectsById.size())
        v_ObjectsById[static_cast<std::size_t>(ObjID)] = nullptr;
    else
        v_SparseIds.remove(ObjID);
    const auto position = std::find_if(
        v_Objects.begin(), v_Objects.end(),
        [target](const std::unique_ptr<TRepObject>& record) { return record.get() == target; });
    std::unique_ptr<TRepObject> record = std::move(*position);
    v_Objects.erase(position);
    if (v_DuplicateIDs > 0) {
        for (const std::unique_ptr<TRepObject>& other : v_Objects) {
            if (other->GetID() == ObjID) {
                IndexEntry(ObjID) = other.get();
                --v_DuplicateIDs;
                break;
            }
        }
    }
    return record;
}

// The record leaves the list before its dependants are visited, so that a cycle of
// required links (a record that depends on itself) ends instead of recursing forever.
bool TMetaTable::DeleteObject(int TID, int ObjID)
{
    const std::unique_ptr<TRepObject> record = TakeObject(ObjID);
    if (!record)
        return false;
    for (const TMetaLink* link : GetAllLinks())
        CascadeDelete(TID, ObjID, *link);
    return true;
}

void TMetaTable::CascadeDelete(int TID, int ObjID, const TMetaLink& OneLink)
{
    TMetaTable* source = v_MetaData.GetTable(OneLink.GetFromTID());
    if (!source)
        return;
    std::vector<TMetaTable*> sources{source};
    for (TMetaTable* derived : v_MetaData.GetDerivedTables(OneLink.GetFromTID()))
        sources.push_back(derived);
    for (TMetaTable* table : sources) {
        std::vector<std::unique_ptr<TRepObject>>& records = table->v_Objects;
        // Backwards, so that removals behind the walk do not disturb it; a cascade that
        // also removes records before it only makes the walk re-check some records.
        for (auto i = static_cast<qsizetype>(records.size()) - 1; i >= 0; --i) {
            i = std::min(i, static_cast<qsizetype>(records.size()) - 1);
            if (i < 0)
                break;
            TRepObject& record = *records[i];
            if (record.GetIntegerVal(OneLink.GetFieldRefID()) != TID ||
                record.GetIntegerVal(OneLink.GetFieldObjID()) != ObjID)
                continue;
            if (OneLink.GetIsRequiredLink()) {
                table->DeleteObject(record.GetTID(), record.GetID());
            } else {
                record.SetIntegerVal(OneLink.GetFieldRefID(), 0);
                record.SetIntegerVal(OneLink.GetFieldObjID(), 0);
            }
        }
    }
}

void TMetaTable::ClearObjects()
{
    v_ObjectsById.clear();
    v_SparseIds.clear();
    v_Objects.clear();
    v_MaxObjID = 0;
    v_DuplicateIDs = 0;
}

int TMetaTable::GetUniqueObjID()
{
    if (v_MaxObjID == std::numeric_limits<int>::max())
        TMetaDBException::MetaRaise(61, QString::number(qint64(v_MaxObjID) + 1), v_Name,
                                    GetLogicalDBName());
    return ++v_MaxObjID;
}
