/*
 * Takes the ActiveUser and Products tables from the object store's metadata once and builds the
 * served tables: each with its name, database, access, fields with initial values, and the
 * reference pairs of its source links. Lookups then scan this copy linearly.
 */
#include "service/ServedSchema.h"

#include "foundation/StringMatching.h"
#include "objectstore/MetaData.h"

namespace {

// Converts the schema's initial value by field type. Booleans become integers 0 or 1, and binary
// fields and None yield an empty TFieldValue.
TFieldValue InitialValue(const TMetaTable& Table, int FieldIndex)
{
    const TRepVal init = Table.GetFieldInitVal(FieldIndex);
    switch (Table.GetFieldType(FieldIndex)) {
    case TFieldType::Boolean:
        return qint64(init.AsBoolean() ? 1 : 0);
    case TFieldType::Integer:
        return qint64(init.AsInteger());
    case TFieldType::Double:
        return init.DblVal;
    case TFieldType::UnicodeString:
        return init.StrVal;
    case TFieldType::VarBinary:
    case TFieldType::None:
        break;
    }
    return {};
}

TServedTable ServedTable(const TMetaData& MetaData, const TMetaTable& Table)
{
    TServedTable served;
    served.TID = Table.GetTID();
    served.Name = Table.GetName();
    served.Database = Table.GetLogicalDBName();
    // Access depends on both the logical database and the TID.
    served.Access = TOwnership::AccessOf(served.Database, served.TID);
    for (int i = 0; i < Table.GetFieldCount(); ++i) {
        const TFieldType type = Table.GetFieldType(i);
        // Field 0, the identity, always starts at 0, so InitialRow gives identity 0.
        served.Fields.push_back({Table.GetField(i).v_Name, type,
                                 i == 0 ? TFieldValue(qint64(0)) : InitialValue(Table, i)});
    }
    // Each source link of this table becomes one pair: the field holding the referenced table's
    // identity, the field holding the record's identity, and the target TID.
    for (const TMetaLink* link : MetaData.GetSourceLinks(served.TID))
        served.References.push_back(
            {link->GetFieldRefID(), link->GetFieldObjID(), link->GetTargetTID()});
    return served;
}

} // namespace

int TServedTable::FieldIndex(const QString& FieldName) const
{
    // A linear scan that ignores case; the first match wins.
    for (int i = 0; i < GetFieldCount(); ++i)
        if (TStringMatching::SameText(Fields[i].Name, FieldName))
            return i;
    return -1;
}

TRecordRow TServedTable::InitialRow() const
{
    TRecordRow row;
    row.reserve(Fields.size());
    for (const TServedField& field : Fields)
        row.push_back(field.InitValue);
    return row;
}

TServedSchema::TServedSchema(const TMetaData& MetaData)
{
    // Tables are appended database by database, ActiveUser first, in the order the metadata lists
    // them.
    for (const QString& database : {ActiveUser, Products})
        for (const TMetaTable* table : MetaData.GetDBTables(database))
            v_Tables.push_back(ServedTable(MetaData, *table));
}

const TServedTable* TServedSchema::FindTable(const QString& TableName) const
{
    // Compares exactly, including case, unlike FieldIndex.
    for (const TServedTable& table : v_Tables)
        if (table.Name == TableName)
            return &table;
    return nullptr;
}

const TServedTable* TServedSchema::FindTable(int TID) const
{
    for (const TServedTable& table : v_Tables)
        if (table.TID == TID)
            return &table;
    return nullptr;
}

std::vector<const TServedTable*> TServedSchema::GetDBTables(const QString& LogicalDBName) const
{
    std::vector<const TServedTable*> tables;
    for (const TServedTable& table : v_Tables)
        if (table.Database == LogicalDBName)
            tables.push_back(&table);
    return tables;
}
