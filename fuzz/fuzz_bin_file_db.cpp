// Loads any bytes as a "SimulationProject" and as an "ExportImport" file. A load either
// fails with a TMetaDBException and leaves the tables empty, or succeeds; then saving,
// loading what was saved and saving again must give the same bytes. Anything else (a
// crash, a sanitizer report, another exception, a hang, a runaway allocation) is a finding.

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "objectstore/MetaDBException.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

TMetaData& Schema()
{
    static const std::unique_ptr<TAppMetaData> metaData = [] {
        auto meta = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        for (const int id : {TAppMetaData::SimulationProject, TAppMetaData::ExportImport}) {
            TDatabase& database = *meta->GetDatabase(id);
            TDBAccess::AccessRegister<TBinFileDBAccess>(database);
            database.SetOpenDBName(QStringLiteral("fuzz"));
        }
        return meta;
    }();
    return *metaData;
}

TBinFileDBAccess& Engine(TDatabase& Database)
{
    return static_cast<TBinFileDBAccess&>(*Database.GetAccessEngine());
}

void Load(TDatabase& Database, const QByteArray& Bytes)
{
    QByteArray data = Bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Engine(Database).LoadDB(Database, buffer);
}

QByteArray Save(TDatabase& Database)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Engine(Database).WriteDB(Database, buffer))
        std::abort();
    return bytes;
}

bool IsEmpty(const TMetaData& MetaData, const TDatabase& Database)
{
    for (const TMetaTable* table : MetaData.GetDBTables(Database))
        if (!table->GetObjects().empty())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TMetaData& metaData = Schema();
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    for (const int id : {TAppMetaData::SimulationProject, TAppMetaData::ExportImport}) {
        TDatabase& database = *metaData.GetDatabase(id);
        try {
            Load(database, input);
        } catch (const TMetaDBException&) {
            if (!IsEmpty(metaData, database))
                std::abort();
            continue;
        }
        const QByteArray saved = Save(database);
        Load(database, saved);
        if (Save(database) != saved)
            std::abort();
    }
    return 0;
}
