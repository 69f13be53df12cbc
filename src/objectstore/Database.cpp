#include "objectstore/Database.h"

#include "objectstore/DBAccess.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

TDatabase::TDatabase(TMetaData& MetaData, const QString& LogicalDBName)
    : v_MetaData(MetaData), v_LogicalName(LogicalDBName)
{
}

TDatabase::~TDatabase() = default;

void TDatabase::SetOpenDBName(const QString& DBName)
{
    v_OpenDatabaseName = DBName;
    v_SaveDatabaseName = DBName;
}

void TDatabase::ClearTables()
{
    for (TMetaTable* table : v_MetaData.GetDBTables(*this))
        table->ClearObjects();
}

void TDatabase::SetAccessEngine(std::unique_ptr<TDBAccess> TheEngine)
{
    if (v_AccessEngine)
        ClearTables();
    v_AccessEngine = std::move(TheEngine);
}

std::unique_ptr<TDBAccess> TDatabase::GetAndNilAccessEngine()
{
    if (v_AccessEngine)
        ClearTables();
    return std::move(v_AccessEngine);
}

void TDatabase::SetSaveEngine(std::unique_ptr<TDBAccess> TheEngine)
{
    v_SaveEngine = std::move(TheEngine);
}

void TDatabase::AccessDB()
{
    if (!v_AccessEngine)
        TMetaDBException::MetaRaise(73, v_LogicalName);
    v_AccessEngine->AccessDB(*this);
}

void TDatabase::SaveDB()
{
    if (!v_SaveEngine)
        TMetaDBException::MetaRaise(78, v_LogicalName);
    if (v_SaveEngine->IsReadOnly())
        TMetaDBException::MetaRaise(81, v_LogicalName);
    v_SaveEngine->SaveDB(*this);
    v_HasChanged = false;
}
