#include "CliRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(CliMessage, PrintsTheTextWithItsParameters)
{
    const TCliResult result = RunCli({"message", "62", "Products", "x.bfs"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "Cannot connect to database Products (filename: x.bfs).\n");
    EXPECT_EQ(result.Err, "");
}

TEST(CliMessage, TakesTheLanguageAnywhere)
{
    const TCliResult result = RunCli({"message", "--language", "en", "482", "AirLine"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "Product Selection for \"AirLine\"\n");
}

TEST(CliMessage, SpeaksEveryLanguage)
{
    const std::pair<const char*, const char*> cases[] = {{"fr", "Impossible de se connecter"},
                                                         {"pt", "ligar"},
                                                         {"es", "No se puede conectar"},
                                                         {"ro", "Nu se poate"},
                                                         {"EN", "Cannot connect"}};
    for (const auto& [code, start] : cases) {
        const TCliResult result =
            RunCli({"message", "62", "Products", "x.bfs", "--language", code});
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_TRUE(result.Out.contains(QString::fromUtf8(start))) << result.Out.toStdString();
        EXPECT_TRUE(result.Out.contains("Products") && result.Out.contains("x.bfs")) << code;
    }
}

TEST(CliMessage, BadArgumentsFailWithOneLine)
{
    const QList<QStringList> cases = {{"message"},
                                      {"message", "715"},
                                      {"message", "x"},
                                      {"message", "1", "--language", "de"},
                                      {"message", "1", "--language"},
                                      {"no-such-command"},
                                      {}};
    for (const QStringList& args : cases) {
        const TCliResult result = RunCli(args);
        EXPECT_NE(result.ExitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(result.Out, "") << args.join(' ').toStdString();
        EXPECT_FALSE(result.Err.isEmpty()) << args.join(' ').toStdString();
    }
    const TCliResult result = RunCli({"message", "715"});
    EXPECT_EQ(result.Err.count('\n'), 1) << result.Err.toStdString();
}

TEST(CliVersion, PrintsTheVersionsAsJson)
{
    const TCliResult result = RunCli({"version"});
    ASSERT_EQ(result.ExitCode, 0);
    const QJsonObject version = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_EQ(version.value("program").toString(), "Ventorama 4D");
    EXPECT_EQ(version.value("version").toString(), "6.6");
    EXPECT_EQ(version.value("productDatabaseVersion").toString(), "1.1");
    EXPECT_EQ(version.value("userDatabaseVersion").toString(), "2.1");
}

} // namespace
