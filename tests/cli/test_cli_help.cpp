#include "CliDemoExport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The command names of the tool's own list.
QStringList CommandNames()
{
    const TCliResult usage = RunCli({"--help"});
    QStringList names;
    bool listing = false;
    for (const QString& line : usage.Out.split(QLatin1Char('\n'))) {
        if (listing && line.startsWith(QLatin1String("  ")))
            names.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
        listing = listing || line == QLatin1String("commands:");
    }
    return names;
}

TEST(CliHelp, EveryCommandExplainsItselfWithAnExample)
{
    const QStringList names = CommandNames();
    EXPECT_GE(names.size(), 14) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains("rooms"));
    for (const QString& name : names) {
        const TCliResult help = RunCli({name, "--help"});
        EXPECT_EQ(help.ExitCode, 0) << name.toStdString();
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral("usage: ventorama-cli %1").arg(name)))
            << help.Out.toStdString();
        EXPECT_TRUE(help.Out.contains(QStringLiteral("\nexample: ventorama-cli %1").arg(name)))
            << help.Out.toStdString();
    }
}

TEST(CliHelp, PlanesViewsAndTheSizingAirflowAreExplained)
{
    const TCliResult picture = RunCli({"picture", "--help"});
    for (const char* words : {"--view top|left|right|front|back|bottom", "--plane front|left",
                              "top: the ceiling seen from above", "bottom: the floor"})
        EXPECT_TRUE(picture.Out.contains(words)) << words;
    EXPECT_TRUE(RunCli({"simulate", "--help"}).Out.contains("--plane front|left"));
    const TCliResult size = RunCli({"size", "--help"});
    EXPECT_TRUE(size.Out.contains("--airflow is the room's total")) << size.Out.toStdString();
    EXPECT_TRUE(size.Out.contains("--terminal-velocity")) << size.Out.toStdString();
}

class CliNames : public TCliDemoExport
{
};

// The names stand for the numbers they replace, which are still taken.
TEST_F(CliNames, NamedPlanesAndViewsAreTheirNumbers)
{
    const std::pair<const char*, const char*> planes[] = {{"front", "3"}, {"left", "1"}};
    for (const auto& [name, number] : planes) {
        const TCliResult named = RunCli({"simulate", s_Export, "--room", "Office", "--season",
                                         "summer", "--profile", "velocity", "--plane", name});
        const TCliResult numbered = RunCli({"simulate", s_Export, "--room", "Office", "--season",
                                            "summer", "--profile", "velocity", "--plane", number});
        ASSERT_EQ(named.ExitCode, 0) << named.Err.toStdString();
        EXPECT_EQ(named.Out, numbered.Out) << name;
    }
    const QStringList views = {"top", "left", "right", "front", "back", "bottom"};
    for (int view = 0; view < views.size(); ++view) {
        const TCliResult named =
            RunCli({"picture", s_Export, "--room", "Office", "--view", views[view], "--width",
                    "100", "--height", "100", "--output", Output(views[view] + ".png")});
        ASSERT_EQ(named.ExitCode, 0) << named.Err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(named.Out.toUtf8()).object().value("view").toInt(), view)
            << views[view].toStdString();
    }
}

} // namespace
