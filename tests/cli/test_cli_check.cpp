#include "../common/CliDemoExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

// ventorama-cli check on the demo project with the default design limits.

namespace {

using CliCheck = TCliDemoExport;

struct TRoomChecks
{
    bool Passed = false;
    std::map<QString, QJsonObject> Checks;
};

std::map<QString, TRoomChecks> ReadRooms(const QJsonObject& Result)
{
    std::map<QString, TRoomChecks> rooms;
    for (const QJsonValue project : Result["projects"].toArray())
        for (const QJsonValue room : project["rooms"].toArray()) {
            TRoomChecks& entry = rooms[room["room"].toString()];
            entry.Passed = room["passed"].toBool();
            for (const QJsonValue check : room["checks"].toArray())
                entry.Checks[check["check"].toString()] = check.toObject();
        }
    return rooms;
}

bool Failed(const TRoomChecks& Room, const char* Key)
{
    const auto found = Room.Checks.find(QString::fromLatin1(Key));
    return found != Room.Checks.end() && !found->second["passed"].toBool();
}

TEST_F(CliCheck, FailsTheDemoRoomsThatBreakTheirLimits)
{
    const TCliResult result = RunCli({"check", s_Export});
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_FALSE(json["passed"].toBool());
    const std::map<QString, TRoomChecks> rooms = ReadRooms(json);
    ASSERT_EQ(rooms.size(), 8u);

    const TRoomChecks& open = rooms.at("Open space");
    EXPECT_FALSE(open.Passed);
    for (const char* key : {"faceVelocityExhaust", "pressureDropExhaust", "soundPowerExhaust"})
        EXPECT_TRUE(Failed(open, key)) << key;
    EXPECT_NEAR(open.Checks.at("faceVelocityExhaust")["value"].toDouble(), 12.9, 0.05);
    EXPECT_NEAR(open.Checks.at("pressureDropExhaust")["value"].toDouble(), 498, 1);
    EXPECT_GT(open.Checks.at("soundPowerExhaust")["value"].toDouble(), 60);
    EXPECT_EQ(open.Checks.at("soundPowerExhaust")["max"].toDouble(), 35);

    const TRoomChecks& hall = rooms.at("Hall");
    EXPECT_TRUE(Failed(hall, "soundPowerSupply"));
    EXPECT_NEAR(hall.Checks.at("soundPowerSupply")["value"].toDouble(), 59, 0.5);

    // Every room whose worst point draughts more than its limit fails that check, and a
    // room passes only when all of its checks do.
    for (const auto& [name, room] : rooms) {
        SCOPED_TRACE(name.toStdString());
        bool all = true;
        for (const auto& [key, check] : room.Checks) {
            const double value = check["value"].toDouble();
            const bool within = (!check.contains("max") || value <= check["max"].toDouble()) &&
                                (!check.contains("min") || value >= check["min"].toDouble());
            EXPECT_EQ(check["passed"].toBool(), within) << key.toStdString();
            all = all && within;
        }
        EXPECT_EQ(room.Passed, all);
    }
    EXPECT_TRUE(Failed(rooms.at("Kitchen"), "maxDraughtRateSummer"));
    EXPECT_TRUE(Failed(rooms.at("Conference room"), "maxDraughtRateSummer"));
}

TEST_F(CliCheck, ChecksOneRoomAndSaysWhereItDraughtsMost)
{
    const TCliResult result = RunCli({"check", s_Export, "--room", "kitchen"});
    EXPECT_EQ(result.ExitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    const QJsonArray rooms = json["projects"][0]["rooms"].toArray();
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0]["room"].toString(), "Kitchen");
    const QJsonArray zones = rooms[0]["occupiedZone"].toArray();
    ASSERT_FALSE(zones.isEmpty());
    for (const QJsonValue zone : zones) {
        EXPECT_GT(zone["points"].toInt(), 0);
        EXPECT_EQ(zone["maxDraughtRateAt"].toArray().size(), 2);
        EXPECT_GE(zone["adpi"].toDouble(), 0);
        EXPECT_LE(zone["adpi"].toDouble(), 100);
    }

    const TCliResult missing = RunCli({"check", s_Export, "--room", "Nowhere"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Out.isEmpty());
    EXPECT_TRUE(missing.Err.contains("no room \"Nowhere\""));
}

} // namespace
