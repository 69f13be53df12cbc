/*
 * Implements "export-info", which lists the clients of an export file and each client's projects
 * as indented JSON. ExportInfo installs the messages, sets up the schema and loads the file
 * through TExchangeDatabase. It hands each client record to ClientInfo, which in turn hands each
 * project to ProjectInfo.
 */
#include "cli/CliCommand.h"
#include "cli/CliProjectFiles.h"

#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject ProjectInfo(const Cls_ExportProject& Project)
{
    const std::optional<QByteArray> file = Project.GetProjectData();
    // The creation date is printed as an ISO date. Pictures and logos are reported only as present
    // or absent. An absent project file counts as 0 bytes, the same as an empty one.
    return {{QStringLiteral("name"), Project.GetName()},
            {QStringLiteral("creationDate"),
             TDelphiDateTime::ToDate(Project.GetCreationDate()).toString(Qt::ISODate)},
            {QStringLiteral("reference"), Project.GetReference()},
            {QStringLiteral("version"), Project.GetVersion()},
            {QStringLiteral("buildings"), Project.GetBuildings()},
            {QStringLiteral("floors"), Project.GetFloors()},
            {QStringLiteral("rooms"), Project.GetRooms()},
            {QStringLiteral("diffusers"), Project.GetDiffusers()},
            {QStringLiteral("hasPicture"), Project.GetProjectPict().has_value()},
            {QStringLiteral("projectFileBytes"), file ? file->size() : 0}};
}

QJsonObject ClientInfo(const Cls_ExportClient& Client)
{
    QJsonArray projects;
    for (const std::unique_ptr<Cls_ExportProject>& project : Client.GetAllExportProject())
        projects.append(ProjectInfo(*project));
    // projectCount repeats the length of the projects array.
    return {{QStringLiteral("name"), Client.GetName()},
            {QStringLiteral("address"), Client.GetAddress()},
            {QStringLiteral("telephone"), Client.GetTelephone()},
            {QStringLiteral("hasLogo"), Client.GetClientLogo().has_value()},
            {QStringLiteral("projectCount"), projects.size()},
            {QStringLiteral("projects"), projects}};
}

// A project file or any other database file of the program holds no export tables and
// lists no clients.
int ExportInfo(const QStringList& Args, QTextStream& Out)
{
    if (Args.size() != 1)
        throw TCliError{QStringLiteral("usage: export-info FILE.exp")};
    const QString fileName = Args.first();

    static TFrm_Msgs messages;
    messages.Install();
    // metaData is declared before the braced block, so the exchange database inside it is
    // destroyed while the schema still exists.
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    QJsonArray clients;
    {
        TExchangeDatabase exchange(fileName);
        LoadExportFile(exchange, fileName);
        // A file that loads but holds no export tables yields an empty clients array, not an
        // error.
        for (const std::unique_ptr<Cls_ExportClient>& client : Cls_ExportClient::GetRecords())
            clients.append(ClientInfo(*client));
    }
    const QJsonObject info{{QStringLiteral("file"), fileName},
                           {QStringLiteral("clients"), clients}};
    Out << QJsonDocument(info).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> ExportInfoCommands()
{
    return {{QStringLiteral("export-info"), QStringLiteral("export-info FILE.exp"),
             QStringLiteral(
                 "The clients and projects an export file holds, with their counts, as JSON.\n"
                 "example: ventorama-cli export-info demo.exp"),
             ExportInfo}};
}
