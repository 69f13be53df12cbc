#include "catalogue/VentoramaDB.h"
#include "CliRunner.h"
#include "demo/DemoProject.h"
#include "filedb/BinFileDB.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/SimProject.h"
#include "room/Room.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CliDemo : public ::testing::Test
{
protected:
    QTemporaryDir v_Folder;
};

TEST_F(CliDemo, WritesTheDemoClientWithItsProject)
{
    const QString fileName = v_Folder.filePath(QStringLiteral("demo.exp"));
    const TCliResult result = RunCli({"demo", fileName});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonObject written = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_EQ(written.value("client").toString(), TDemoProject::ClientName);
    EXPECT_EQ(written.value("file").toString(), fileName);

    const TCliResult info = RunCli({"export-info", fileName});
    ASSERT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    const QJsonObject client = QJsonDocument::fromJson(info.Out.toUtf8())
                                   .object()
                                   .value("clients")
                                   .toArray()[0]
                                   .toObject();
    EXPECT_EQ(client.value("name").toString(), TDemoProject::ClientName);
    const QJsonObject project = client.value("projects").toArray()[0].toObject();
    EXPECT_EQ(project.value("name").toString(), TDemoProject::ProjectName);
    EXPECT_EQ(project.value("buildings").toInt(), 2);
    EXPECT_EQ(project.value("floors").toInt(), 4);
    EXPECT_EQ(project.value("rooms").toInt(), 8);
    EXPECT_GE(project.value("diffusers").toInt(), 16);
}

TEST_F(CliDemo, TheWrittenProjectOpensWithEveryRoomReady)
{
    const QString fileName = v_Folder.filePath(QStringLiteral("demo.exp"));
    ASSERT_EQ(RunCli({"demo", fileName}).ExitCode, 0);

    static TFrm_Msgs messages;
    messages.Install();
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDemoProject::InstallDemoCatalogue(*metaData);
    QByteArray projectFile;
    {
        TExchangeDatabase exchange(fileName);
        exchange.Load();
        projectFile = Cls_ExportClient::GetRecords()
                          .front()
                          ->GetAllExportProject()
                          .front()
                          ->GetProjectData()
                          .value_or(QByteArray());
    }
    TDatabase& database = *metaData->GetDatabase(TAppMetaData::SimulationProject);
    QBuffer buffer(&projectFile);
    buffer.open(QIODevice::ReadOnly);
    TDBAccess::AccessRegister<TBinFileDBAccess>(database).LoadDB(database, buffer);
    {
        const std::unique_ptr<Cls_SimProject> root =
            Cls_SimProject::GetSimProject(TDemoProject::ProjectName);
        std::vector<Cls_Room*> rooms;
        root->CollectRooms(rooms);
        EXPECT_EQ(rooms.size(), 8u);
        for (Cls_Room* room : rooms) {
            EXPECT_TRUE(room->ReadyForSimulation()) << room->GetName().toStdString();
            EXPECT_EQ(room->CheckDevicePositions(), 0) << room->GetName().toStdString();
        }
    }
    TVentoramaDB::ReleaseCatalogue();
}

TEST_F(CliDemo, FailsWithOneLineAndNoFile)
{
    const TCliResult noFile = RunCli({"demo"});
    EXPECT_NE(noFile.ExitCode, 0);
    EXPECT_TRUE(noFile.Err.contains("usage: demo OUT.exp"));

    const QString fileName = v_Folder.filePath(QStringLiteral("missing/demo.exp"));
    const TCliResult unwritable = RunCli({"demo", fileName});
    EXPECT_EQ(unwritable.ExitCode, 1);
    // Qt may add a line of its own about the environment; ours is one line.
    EXPECT_EQ(unwritable.Err.count(QStringLiteral("ventorama-cli: ")), 1)
        << unwritable.Err.toStdString();
    EXPECT_TRUE(unwritable.Err.contains(fileName));
    EXPECT_TRUE(unwritable.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(fileName));
}

} // namespace
