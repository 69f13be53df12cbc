#include "filedb/FileDBTable.h"

#include "objectstore/MetaTable.h"

namespace {

qint64 MinValueBytes(TFieldType Type)
{
    switch (Type) {
    case TFieldType::Integer:
        return 4;
    case TFieldType::Double:
        return 8;
    default:
        return 1; // a Boolean byte, or the 0 byte that ends a text or a stream
    }
}

} // namespace

TFileDBTable::TFileDBTable(const QString& TableName, TMetaTable* MetaTable, int TableID)
    : v_TableName(TableName), v_TableID(TableID), v_MetaTable(MetaTable)
{
}

void TFileDBTable::AddField(const QString& FieldName, TFieldType FieldType)
{
    v_Fields.emplace_back(FieldName, FieldType);
    v_MinRecordBytes += MinValueBytes(FieldType);
}

void TFileDBTable::Reconcile()
{
    v_SourceFields.clear();
    if (!v_MetaTable || v_MetaTable->GetIsAbstract()) {
        v_Action = TFileDBAction::IgnoreTable;
        return;
    }
    v_Action = TFileDBAction::IdenticalMeta;
    const int schemaCount = v_MetaTable->GetFieldCount();
    v_SourceFields.assign(static_cast<std::size_t>(schemaCount), -1);
    for (int i = 0; i < schemaCount; ++i) {
        const QString& name = v_MetaTable->GetField(i).v_Name;
        if (i >= GetFieldCount() || v_Fields[i].GetName() != name)
            v_Action = TFileDBAction::TemporaryCopy;
        for (int f = 0; f < GetFieldCount(); ++f) {
            if (v_Fields[f].GetName() == name) {
                v_SourceFields[i] = f;
                break;
            }
        }
    }
}
