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

// Most demo rooms pass; three are laid out to fail, each for its own reason.
TEST_F(CliCheck, PassesTheDemoRoomsButThoseBuiltToFail)
{
    const TCliResult result = RunCli({"check", s_Export});
    EXPECT_EQ(result.ExitCode, 1) << result.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_FALSE(json["passed"].toBool());
    const std::map<QString, TRoomChecks> rooms = ReadRooms(json);
    ASSERT_EQ(rooms.size(), 8u);
    for (const char* name : {"Office", "Meeting room", "Kitchen", "Open space", "Classroom"})
        EXPECT_TRUE(rooms.at(name).Passed) << name;

    // Grilles on both side walls: their jets meet in the middle and fall into the room.
    const TRoomChecks& conference = rooms.at("Conference room");
    EXPECT_FALSE(conference.Passed);
    for (const char* key : {"throw", "maxDraughtRateSummer"})
        EXPECT_TRUE(Failed(conference, key)) << key;

    // Kanal DG 200 x 75 (Ak 180 x 60 x 7e-7 = 0.00756 m²) with 20 l/s throws
    // 4.2 x 0.02 / (0.25 x √0.00756) = 3.864 m across a corridor 2.4 m wide.
    const TRoomChecks& corridor = rooms.at("Corridor");
    EXPECT_FALSE(corridor.Passed);
    EXPECT_NEAR(corridor.Checks.at("throw")["value"].toDouble(), 3.864, 0.001);
    EXPECT_LT(corridor.Checks.at("throw")["max"].toDouble(), 2.4);
    for (const auto& [key, check] : corridor.Checks)
        EXPECT_EQ(check["passed"].toBool(), key != "throw") << key.toStdString();

    // The hall's nozzles are quiet, 12 x Hall JD 250 with 150 l/s each: 12.8 + 50 log10(0.15)
    // - 40 log10(0.0466) + 4 = 28.87 dB(A), NR 23.87; but in summer the cold air falls out
    // of their jets into the occupied zone.
    const TRoomChecks& hall = rooms.at("Hall");
    EXPECT_FALSE(hall.Passed);
    EXPECT_NEAR(hall.Checks.at("soundPowerSupply")["value"].toDouble(), 23.87, 0.01);
    EXPECT_FALSE(Failed(hall, "soundPowerSupply"));
    EXPECT_FALSE(Failed(hall, "throw"));
    EXPECT_TRUE(Failed(hall, "maxDraughtRateSummer"));

    // Every room whose worst point draughts more than its limit fails that check, and a
    // room passes only when all of its checks do; no noise rating is below 0.
    for (const auto& [name, room] : rooms) {
        SCOPED_TRACE(name.toStdString());
        bool all = true;
        for (const auto& [key, check] : room.Checks) {
            const double value = check["value"].toDouble();
            const bool within = (!check.contains("max") || value <= check["max"].toDouble()) &&
                                (!check.contains("min") || value >= check["min"].toDouble());
            EXPECT_EQ(check["passed"].toBool(), within) << key.toStdString();
            all = all && within;
            if (key.startsWith("soundPower")) {
                EXPECT_GE(value, 0) << key.toStdString();
            }
        }
        EXPECT_EQ(room.Passed, all);
    }
}

TEST_F(CliCheck, ChecksOneRoomAndSaysWhereItDraughtsMost)
{
    const TCliResult result = RunCli({"check", s_Export, "--room", "hall"});
    EXPECT_EQ(result.ExitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    const QJsonArray rooms = json["projects"][0]["rooms"].toArray();
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0]["room"].toString(), "Hall");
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
