#include "model/ExchangeDatabase.h"

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"

namespace {

void InstallEngines(TDatabase& Database)
{
    TDBAccess::AccessRegister<TBinFileDBAccess>(Database);
    TDBAccess::SaveRegister<TBinFileDBAccess>(Database);
}

} // namespace

TExchangeDatabase::TExchangeDatabase(const QString& FileName)
    : v_Database(TAppMetaData::GetAppDatabase(TAppMetaData::ExportImport))
{
    InstallEngines(v_Database);
    v_Database.SetOpenDBName(FileName);
}

TExchangeDatabase::~TExchangeDatabase()
{
    InstallEngines(v_Database);
    v_Database.SetOpenDBName(QString());
}

void TExchangeDatabase::Load()
{
    v_Database.AccessDB();
}

void TExchangeDatabase::Save()
{
    v_Database.SaveDB();
}
