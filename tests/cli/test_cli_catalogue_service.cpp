// catalogue --service: the catalogue read from a running record service.
#include "CliRunner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CliCatalogueService, ListsTheCatalogueOfARecordService)
{
    QTemporaryDir dir;
    QProcess server;
    server.start(QStringLiteral(VENTORAMA_BIN_DIR "/ventorama-server"),
                 {"serve", "--data", dir.path(), "--listen", "127.0.0.1:0"});
    ASSERT_TRUE(server.waitForStarted(30000));
    QString output;
    QRegularExpressionMatch listening;
    while (!listening.hasMatch() && server.waitForReadyRead(120000)) {
        output += QString::fromUtf8(server.readAllStandardOutput());
        listening = QRegularExpression("listening on (http://127.0.0.1:\\d+)").match(output);
    }
    ASSERT_TRUE(listening.hasMatch()) << server.readAllStandardError().toStdString();
    const QString keyFile = QDir(dir.path()).filePath("api-key");

    const TCliResult result =
        RunCli({"catalogue", "--service", listening.captured(1), "--api-key-file", keyFile});
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonObject catalogue = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    const QJsonArray products = catalogue.value("products").toArray();
    // All 53 of the demo catalogue but the two withdrawn and the two coming products.
    ASSERT_EQ(products.size(), 49);
    EXPECT_EQ(products.first().toObject().value("range").toString(), "Fjell DD");
    EXPECT_TRUE(products.first().toObject().value("hasPicture").toBool());
    const TCliResult all = RunCli(
        {"catalogue", "--service", listening.captured(1), "--api-key-file", keyFile, "--all"});
    EXPECT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(all.Out.toUtf8()).object().value("products").toArray().size(),
              53);

    const TCliResult wrongKey = RunCli(
        {"catalogue", "--service", listening.captured(1), "--api-key-file", dir.filePath("none")});
    EXPECT_NE(wrongKey.ExitCode, 0);
    EXPECT_TRUE(wrongKey.Err.contains("API key")) << wrongKey.Err.toStdString();

    server.terminate();
    server.waitForFinished(30000);
    const TCliResult down =
        RunCli({"catalogue", "--service", listening.captured(1), "--api-key-file", keyFile});
    EXPECT_NE(down.ExitCode, 0);
    EXPECT_TRUE(down.Err.contains("Cannot connect to database Products")) << down.Err.toStdString();
}

} // namespace
