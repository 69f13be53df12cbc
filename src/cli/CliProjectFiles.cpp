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

#include <QBuffer>
#include <QFile>

std::vector<QByteArray> ProjectFiles(const QString& FileName)
{
    std::vector<QByteArray> files;
    {
        TExchangeDatabase exchange(FileName);
        exchange.Load();
        for (const std::unique_ptr<Cls_ExportClient>& client : Cls_ExportClient::GetRecords())
            for (const std::unique_ptr<Cls_ExportProject>& project : client->GetAllExportProject())
                if (const std::optional<QByteArray> data = project->GetProjectData())
                    files.push_back(*data);
    }
    if (files.empty()) {
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly))
            throw TCliError{QStringLiteral("cannot read \"%1\"").arg(FileName)};
        files.push_back(file.readAll());
    }
    return files;
}

void OpenProjectFile(QByteArray Bytes)
{
    TDatabase& database = TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    TDBAccess::AccessRegister<TBinFileDBAccess>(database).LoadDB(database, buffer);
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
