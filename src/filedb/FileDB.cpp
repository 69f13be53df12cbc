#include "filedb/FileDB.h"

#include "filedb/BufferedIO.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

void TFileDBAccess::RaiseDamaged(const TDatabase& Database)
{
    TMetaDBException::MetaRaise(702, Database.GetLogicalDBName(), Database.GetOpenDBName());
}

void TFileDBAccess::ClearTables(const TMetaData& MetaData, const TDatabase& Database)
{
    for (TMetaTable* table : MetaData.GetDBTables(Database))
        table->ClearObjects();
}

void TFileDBAccess::ReadSymbolTable(TByteIO& Reader, const TMetaData& MetaData,
                                    const TDatabase& Database)
{
    v_SymbolTable.clear();
    for (;;) {
        const QString tableName = Reader.ReadString();
        if (Reader.PastEnd())
            RaiseDamaged(Database);
        if (tableName.isEmpty())
            break;
        const int tid = Reader.ReadInt();
        if (static_cast<int>(v_SymbolTable.size()) >= MetaData.GetTableCount() ||
            FindFileTable(tid))
            RaiseDamaged(Database);
        TFileDBTable& table = v_SymbolTable.emplace_back(
            tableName, MetaData.GetTable(tid, Database.GetLogicalDBName()), tid);
        for (;;) {
            const QString fieldName = Reader.ReadString();
            if (Reader.PastEnd())
                RaiseDamaged(Database);
            if (fieldName.isEmpty())
                break;
            const int type = Reader.ReadInt();
            if (Reader.PastEnd() || table.GetFieldCount() >= MaxFileFields)
                RaiseDamaged(Database);
            if (type < static_cast<int>(TFieldType::Boolean) ||
                type > static_cast<int>(TFieldType::VarBinary))
                TMetaDBException::MetaRaise(60);
            table.AddField(fieldName, static_cast<TFieldType>(type));
        }
        table.Reconcile();
    }
}

TFileDBTable* TFileDBAccess::FindFileTable(int TID)
{
    for (TFileDBTable& table : v_SymbolTable)
        if (table.GetTID() == TID)
            return &table;
    return nullptr;
}

std::unique_ptr<TRepObject> TFileDBAccess::ConvertRecord(const TMetaData& MetaData,
                                                         const TFileDBTable& FileTable,
                                                         TRepObject& Loaded)
{
    std::unique_ptr<TRepObject> record = MetaData.CreateObject(FileTable.GetTID(), 0);
    for (int i = 0; i < FileTable.GetMetaTable()->GetFieldCount(); ++i) {
        const int source = FileTable.SourceFieldOf(i);
        if (source >= 0)
            record->SetFieldShare(i, Loaded, source);
    }
    return record;
}
