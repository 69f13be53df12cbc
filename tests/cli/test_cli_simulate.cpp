#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// ventorama-cli simulate on the demo project's export file (written by ventorama-cli demo).
// The draught rates it prints are checked against ISO 7730 worked out here from the speed and
// temperature it prints for each point: DR = (34 - t)(v - 0.05)^0.62 (0.37 v 40 + 3.14),
// v held to 0.05-0.5 m/s, DR to 0-100 %.

namespace {

class CliSimulate : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        v_Dir = new QTemporaryDir;
        ASSERT_TRUE(v_Dir->isValid());
        v_File = v_Dir->filePath(QStringLiteral("demo.exp"));
        const TCliResult demo = RunCli({QStringLiteral("demo"), v_File});
        ASSERT_EQ(demo.ExitCode, 0) << demo.Err.toStdString();
    }
    static void TearDownTestSuite() { delete v_Dir; }

    static QJsonObject Simulate(const QStringList& Options)
    {
        const TCliResult result = RunCli(QStringList{QStringLiteral("simulate"), v_File} + Options);
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        return QJsonDocument::fromJson(result.Out.toUtf8()).object();
    }

    static inline QTemporaryDir* v_Dir = nullptr;
    static inline QString v_File;
};

double Iso7730(double Temp, double Speed)
{
    const double v = std::clamp(Speed, 0.05, 0.5);
    return std::clamp((34 - Temp) * std::pow(v - 0.05, 0.62) * (0.37 * v * 40 + 3.14), 0.0, 100.0);
}

} // namespace

TEST_F(CliSimulate, NarrowedRunHasZonesProbesAndTheFigure)
{
    const QJsonObject result =
        Simulate({QStringLiteral("--room"), QStringLiteral("open space"),
                  QStringLiteral("--season"), QStringLiteral("summer"), QStringLiteral("--profile"),
                  QStringLiteral("velocity"), QStringLiteral("--plane"), QStringLiteral("3")});
    const QJsonArray runs = result[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 1);
    const QJsonObject run = runs[0].toObject();
    EXPECT_EQ(run[QStringLiteral("room")].toString(), QStringLiteral("Open space"));
    EXPECT_EQ(run[QStringLiteral("plane")].toInt(), 3);
    EXPECT_EQ(run[QStringLiteral("season")].toString(), QStringLiteral("summer"));
    EXPECT_EQ(run[QStringLiteral("profile")].toString(), QStringLiteral("velocity"));

    const QJsonArray zones = run[QStringLiteral("zones")].toArray();
    ASSERT_FALSE(zones.isEmpty());
    const QJsonObject zone = zones[0].toObject();
    EXPECT_TRUE(zone[QStringLiteral("primary")].toBool());
    EXPECT_FALSE(zone[QStringLiteral("centerLine")].toArray().isEmpty());
    EXPECT_FALSE(zone[QStringLiteral("contours")].toArray().isEmpty());
    EXPECT_GE(run[QStringLiteral("residualMeanSpeed")].toDouble(), 0.05);
    for (const QJsonValue& value : run[QStringLiteral("probes")].toArray()) {
        const QJsonObject probe = value.toObject();
        EXPECT_GE(probe[QStringLiteral("type")].toInt(), 0);
        EXPECT_LE(probe[QStringLiteral("type")].toInt(), 9);
        EXPECT_EQ(probe[QStringLiteral("position")].toArray().size(), 2);
    }

    const QJsonObject human = run[QStringLiteral("human")].toObject();
    const QJsonArray points = human[QStringLiteral("points")].toArray();
    ASSERT_EQ(points.size(), 5);
    double sum = 0;
    for (const QJsonValue& value : points) {
        const QJsonObject point = value.toObject();
        const double speed = point[QStringLiteral("speed")].toDouble();
        const double temp = point[QStringLiteral("temperature")].toDouble();
        EXPECT_NEAR(point[QStringLiteral("draughtRate")].toDouble(), Iso7730(temp, speed), 1e-9);
        sum += point[QStringLiteral("draughtRate")].toDouble();
    }
    EXPECT_NEAR(human[QStringLiteral("averageDraughtRate")].toDouble(), sum / 5, 0.05 + 1e-9);
    EXPECT_GT(human[QStringLiteral("soundAtHead")].toDouble(), 0);
    EXPECT_GT(human[QStringLiteral("soundAtChest")].toDouble(), 0);
}

TEST_F(CliSimulate, AllStoredSimulationsOfARoom)
{
    const QJsonObject result = Simulate({QStringLiteral("--room"), QStringLiteral("Open space")});
    const QJsonArray runs = result[QStringLiteral("runs")].toArray();
    // Two planes, two seasons, two profiles.
    EXPECT_EQ(runs.size(), 8);
    for (const QJsonValue& value : runs) {
        const QJsonObject run = value.toObject();
        const bool velocity =
            run[QStringLiteral("profile")].toString() == QLatin1String("velocity");
        EXPECT_EQ(run.contains(QStringLiteral("human")), velocity);
    }
}

TEST_F(CliSimulate, RoomSimulatedOnlyInPlane1)
{
    const QJsonArray runs =
        Simulate({QStringLiteral("--room"), QStringLiteral("Kitchen")})[QStringLiteral("runs")]
            .toArray();
    // Two seasons, two profiles, all in the one plane the kitchen has.
    EXPECT_EQ(runs.size(), 4);
    for (const QJsonValue& value : runs)
        EXPECT_EQ(value.toObject()[QStringLiteral("plane")].toInt(), 1);

    const TCliResult refused =
        RunCli({QStringLiteral("simulate"), v_File, QStringLiteral("--room"),
                QStringLiteral("Kitchen"), QStringLiteral("--plane"), QStringLiteral("3")});
    EXPECT_NE(refused.ExitCode, 0);
    EXPECT_TRUE(refused.Out.isEmpty());
    EXPECT_EQ(refused.Err.trimmed().count(QLatin1Char('\n')), 0) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("no simulation in plane 3")) &&
                refused.Err.contains(QStringLiteral("simulation planes: 1")))
        << refused.Err.toStdString();
}

TEST_F(CliSimulate, RefusesWhatItCannotDo)
{
    struct TCase
    {
        QStringList Args;
        const char* Message;
    };
    const std::vector<TCase> cases{
        {{QStringLiteral("simulate")}, "export file"},
        {{QStringLiteral("simulate"), v_File, QStringLiteral("--plane"), QStringLiteral("2")},
         "--plane"},
        {{QStringLiteral("simulate"), v_File, QStringLiteral("--season"), QStringLiteral("spring")},
         "--season"},
        {{QStringLiteral("simulate"), v_File, QStringLiteral("--room"), QStringLiteral("Attic")},
         "Attic"},
        {{QStringLiteral("simulate"), v_Dir->filePath(QStringLiteral("missing.exp"))}, ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        const TCliResult result = RunCli(c.Args);
        EXPECT_NE(result.ExitCode, 0);
        EXPECT_TRUE(result.Out.isEmpty());
        EXPECT_TRUE(result.Err.contains(QString::fromUtf8(c.Message))) << result.Err.toStdString();
    }
}
