#include "CliRunner.h"
#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CliExportInfo : public ::testing::Test
{
protected:
    // An export file of the client 'Acme' with a logo and the projects 'Study' (with a
    // picture and a 4-byte project file) and 'Annex'.
    QString ExportFile()
    {
        const QString fileName = v_Folder.filePath(QStringLiteral("acme.exp"));
        TExchangeDatabase exchange(fileName);
        auto client = Cls_ExportClient::CreateNew();
        client->SetName(QStringLiteral("Acme"));
        client->SetTelephone(QStringLiteral("555"));
        client->SetClientLogo(QByteArray("logo"));
        client->Insert();
        auto study = Cls_ExportProject::CreateNew();
        study->SetName(QStringLiteral("Study"));
        study->SetCreationDate(TDelphiDateTime::FromDate(QDate(2025, 1, 1)));
        study->SetReference(QStringLiteral("R-17"));
        study->SetBuildings(1);
        study->SetFloors(2);
        study->SetRooms(3);
        study->SetDiffusers(9);
        study->SetProjectPict(QByteArray("picture"));
        study->SetProjectData(QByteArray("file"));
        study->SetExportClient(client.get());
        study->Insert();
        auto annex = Cls_ExportProject::CreateNew();
        annex->SetName(QStringLiteral("Annex"));
        annex->SetExportClient(client.get());
        annex->Insert();
        exchange.Save();
        return fileName;
    }

    std::unique_ptr<TAppMetaData> v_MetaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    QTemporaryDir v_Folder;
};

TEST_F(CliExportInfo, PrintsTheClientsAndProjectsAsJson)
{
    const QString fileName = ExportFile();
    const TCliResult result = RunCli({"export-info", fileName});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Err, "");
    const QJsonObject info = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_EQ(info.value("file").toString(), fileName);
    const QJsonArray clients = info.value("clients").toArray();
    ASSERT_EQ(clients.size(), 1);
    const QJsonObject client = clients.at(0).toObject();
    EXPECT_EQ(client.value("name").toString(), "Acme");
    EXPECT_EQ(client.value("telephone").toString(), "555");
    EXPECT_TRUE(client.value("hasLogo").toBool());
    EXPECT_EQ(client.value("projectCount").toInt(), 2);
    const QJsonArray projects = client.value("projects").toArray();
    ASSERT_EQ(projects.size(), 2);
    const QJsonObject study = projects.at(0).toObject();
    EXPECT_EQ(study.value("name").toString(), "Study");
    EXPECT_EQ(study.value("creationDate").toString(), "2025-01-01");
    EXPECT_EQ(study.value("reference").toString(), "R-17");
    EXPECT_EQ(study.value("buildings").toInt(), 1);
    EXPECT_EQ(study.value("floors").toInt(), 2);
    EXPECT_EQ(study.value("rooms").toInt(), 3);
    EXPECT_EQ(study.value("diffusers").toInt(), 9);
    EXPECT_TRUE(study.value("hasPicture").toBool());
    EXPECT_EQ(study.value("projectFileBytes").toInt(), 4);
    const QJsonObject annex = projects.at(1).toObject();
    EXPECT_EQ(annex.value("name").toString(), "Annex");
    EXPECT_EQ(annex.value("creationDate").toString(), "1899-12-30");
    EXPECT_FALSE(annex.value("hasPicture").toBool());
    EXPECT_EQ(annex.value("projectFileBytes").toInt(), 0);
}

TEST_F(CliExportInfo, AProjectFileListsNoClients)
{
    const QString fileName = v_Folder.filePath(QStringLiteral("project.bfs"));
    TDatabase& project = *v_MetaData->GetDatabase(TAppMetaData::SimulationProject);
    TDBAccess::AccessRegister<TBinFileDBAccess>(project);
    TDBAccess::SaveRegister<TBinFileDBAccess>(project);
    project.SetOpenDBName(fileName);
    project.SaveDB();

    const TCliResult result = RunCli({"export-info", fileName});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_TRUE(info.value("clients").toArray().isEmpty());
}

TEST_F(CliExportInfo, FilesThatCannotBeReadFailWithOneLine)
{
    const QString damaged = v_Folder.filePath(QStringLiteral("damaged.exp"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an export file");
    file.close();
    const QList<QStringList> cases = {{"export-info", v_Folder.filePath("absent.exp")},
                                      {"export-info", damaged},
                                      {"export-info"},
                                      {"export-info", damaged, damaged}};
    for (const QStringList& args : cases) {
        const TCliResult result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(result.Out, "") << args.join(' ').toStdString();
        EXPECT_EQ(result.Err.count('\n'), 1) << result.Err.toStdString();
    }
    EXPECT_TRUE(
        RunCli({"export-info", v_Folder.filePath("absent.exp")}).Err.contains("absent.exp"));
}

} // namespace
