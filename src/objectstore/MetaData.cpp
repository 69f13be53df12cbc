#include "objectstore/MetaData.h"

#include "objectstore/MetaDBException.h"
#include "objectstore/RepObject.h"

#include <atomic>

namespace {

std::atomic<TMetaData*> CurrentMetaStructure = nullptr;

} // namespace

TMetaData::TMetaData(const QString& Signature, int Version, int Max_TableIndex)
    : v_Pool(std::make_unique<TPoolVal>()), v_Signature(Signature), v_Version(Version),
      v_Tables(static_cast<std::size_t>(std::max(Max_TableIndex, 0)))
{
}

TMetaData::~TMetaData()
{
    TMetaData* self = this;
    CurrentMetaStructure.compare_exchange_strong(self, nullptr);
}

void TMetaData::SetMetaStructure(TMetaData* MetaStructure)
{
    CurrentMetaStructure = MetaStructure;
}

TMetaData* TMetaData::GetMetaStructure()
{
    return CurrentMetaStructure;
}

TDatabase& TMetaData::AddDatabase(const QString& LogicalDBName)
{
    v_Databases.push_back(std::make_unique<TDatabase>(*this, LogicalDBName));
    return *v_Databases.back();
}

TDatabase* TMetaData::GetDatabase(int DatabaseID) const
{
    if (DatabaseID < 0 || DatabaseID >= GetDatabaseCount())
        return nullptr;
    return v_Databases[DatabaseID].get();
}

TDatabase* TMetaData::GetDatabase(const QString& LogicalDBName) const
{
    for (const std::unique_ptr<TDatabase>& database : v_Databases)
        if (database->GetLogicalDBName() == LogicalDBName)
            return database.get();
    return nullptr;
}

TMetaTable* TMetaData::AddTable(const QString& TableName, int DatabaseID, int TableID,
                                int ParentTID, bool IsAbstract)
{
    if (TableID < 0 || TableID >= GetTableCount() || v_Tables[TableID])
        return nullptr;
    v_Tables[TableID] = std::make_unique<TMetaTable>(
        *this, TableID, TableName, GetDatabase(DatabaseID), IsAbstract, ParentTID);
    return v_Tables[TableID].get();
}

TMetaTable* TMetaData::GetTable(int TableID) const
{
    if (TableID < 0 || TableID >= GetTableCount())
        return nullptr;
    return v_Tables[TableID].get();
}

TMetaTable* TMetaData::GetTable(const QString& TableName, const QString& LogicalDBName) const
{
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetName() == TableName && table->GetLogicalDBName() == LogicalDBName)
            return table.get();
    return nullptr;
}

TMetaTable* TMetaData::GetTable(int TableID, const QString& LogicalDBName) const
{
    TMetaTable* table = GetTable(TableID);
    if (table && table->GetLogicalDBName() != LogicalDBName)
        return nullptr;
    return table;
}

std::vector<TMetaTable*> TMetaData::GetDBTables(const QString& LogicalDBName) const
{
    std::vector<TMetaTable*> result;
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetDatabase() && table->GetLogicalDBName() == LogicalDBName)
            result.push_back(table.get());
    return result;
}

std::vector<TMetaTable*> TMetaData::GetDBTables(const TDatabase& Database) const
{
    std::vector<TMetaTable*> result;
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetDatabase() == &Database)
            result.push_back(table.get());
    return result;
}

int TMetaData::GetTableTID(const QString& TableName) const
{
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetName() == TableName)
            return table->GetTID();
    return 0;
}

std::vector<TMetaTable*> TMetaData::GetDerivedTables(int TID) const
{
    std::vector<TMetaTable*> result;
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetTID() != TID && table->IsKindOf(TID))
            result.push_back(table.get());
    return result;
}

std::vector<const TMetaLink*> TMetaData::GetLinks(int FromTID, const TDatabase* Database) const
{
    std::vector<const TMetaLink*> result;
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table && table->GetDatabase() == Database)
            for (const std::unique_ptr<TMetaLink>& link : table->GetLinks())
                if (link->GetFromTID() == FromTID)
                    result.push_back(link.get());
    return result;
}

std::vector<const TMetaLink*> TMetaData::GetSourceLinks(int SourceTID) const
{
    std::vector<const TMetaLink*> result;
    for (const std::unique_ptr<TMetaTable>& table : v_Tables)
        if (table)
            for (const std::unique_ptr<TMetaLink>& link : table->GetLinks())
                if (link->GetFromTID() == SourceTID)
                    result.push_back(link.get());
    return result;
}

void TMetaData::CheckTableResolution() const
{
    for (const std::unique_ptr<TMetaTable>& table : v_Tables) {
        if (!table)
            continue;
        // A parent must exist, and walking up must end at a root rather than come back.
        const TMetaTable* ancestor = table.get();
        for (int steps = 0; ancestor->GetParentTID() >= 0; ++steps) {
            ancestor = ancestor->GetParent();
            if (!ancestor || steps >= GetTableCount())
                TMetaDBException::MetaRaise(59);
        }
        for (const std::unique_ptr<TMetaLink>& link : table->GetLinks()) {
            const TMetaTable* source = GetTable(link->GetFromTID());
            if (!source || source->GetFieldType(link->GetFieldRefID()) != TFieldType::Integer ||
                source->GetFieldType(link->GetFieldObjID()) != TFieldType::Integer)
                TMetaDBException::MetaRaise(59);
        }
    }
}

void TMetaData::AccessAll()
{
    for (const std::unique_ptr<TDatabase>& database : v_Databases)
        database->AccessDB();
}

void TMetaData::SaveAll()
{
    for (const std::unique_ptr<TDatabase>& database : v_Databases)
        database->SaveDB();
}

std::unique_ptr<TRepObject> TMetaData::CreateObject(int TID, int ObjID) const
{
    const TMetaTable* table = GetTable(TID);
    if (!table)
        return nullptr;
    if (const TRecordFactory factory = table->GetRecordFactory())
        return factory(ObjID);
    return std::make_unique<TRepObject>(TID, ObjID);
}
