/*
 * Opens the user's export or project files for the commands, and turns the store's exceptions into
 * TCliError text that names the user's file. ProjectFiles loads an export file through
 * TExchangeDatabase and collects each project's stored project file. OpenProjectFile loads one
 * such byte block into the SimulationProject database. TProjectSchema sets up the schema and
 * catalogue that both need for the length of one command.
 */
#include "cli/CliProjectFiles.h"

#include "catalogue/VentoramaDB.h"
#include "cli/CliCommand.h"
#include "demo/DemoProject.h"
#include "filedb/BinFileDB.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "objectstore/MetaDBException.h"

#include <QBuffer>
#include <QFile>

namespace {

// The store's messages name its internal databases; the user knows only his file.
TCliError FileError(const TMetaDBException& Error, const QString& FileName)
{
    // Every message number other than the three mapped here is reported as a file that is not an
    // export file.
    switch (Error.GetMsgNr()) {
    case 63:
        return {QStringLiteral("%1 does not exist").arg(FileName)};
    case 64:
        return {QStringLiteral("cannot read %1").arg(FileName)};
    case 88:
        return {QStringLiteral("%1 was written by a newer version of Ventorama").arg(FileName)};
    default:
        return {QStringLiteral("%1 is not a Ventorama export file").arg(FileName)};
    }
}

} // namespace

void LoadExportFile(TExchangeDatabase& Exchange, const QString& FileName)
{
    try {
        Exchange.Load();
    } catch (const TMetaDBException& error) {
        throw FileError(error, FileName);
    }
}

std::vector<TProjectFile> ProjectFiles(const QString& FileName)
{
    std::vector<TProjectFile> files;
    {
        TExchangeDatabase exchange(FileName);
        LoadExportFile(exchange, FileName);
        for (const std::unique_ptr<Cls_ExportClient>& client : Cls_ExportClient::GetRecords())
            for (const std::unique_ptr<Cls_ExportProject>& project : client->GetAllExportProject())
                if (const std::optional<QByteArray> data = project->GetProjectData())
                    files.push_back({client->GetName(), project->GetName(), *data});
    }
    // When no project has data, as with a project file that loads with no export tables, the raw
    // bytes are passed on as one nameless entry. OpenProjectFile refuses them later if they are
    // not a project file.
    if (files.empty()) {
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly))
            throw TCliError{QStringLiteral("cannot read %1").arg(FileName)};
        files.push_back({QString(), QString(), file.readAll()});
    }
    return files;
}

void OpenProjectFile(QByteArray Bytes, const QString& FileName)
{
    TDatabase& database = TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
    // QBuffer needs a non-const QByteArray, which is why Bytes is taken by value.
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        TDBAccess::AccessRegister<TBinFileDBAccess>(database).LoadDB(database, buffer);
    } catch (const TMetaDBException& error) {
        throw FileError(error, FileName);
    }
}

TProjectSchema::TProjectSchema()
{
    static TFrm_Msgs messages;
    messages.Install();
    v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDemoProject::InstallDemoCatalogue(*v_MetaData);
}

TProjectSchema::~TProjectSchema()
{
    TVentoramaDB::ReleaseCatalogue();
}
