/*
 * Provides the check command, which runs RoomCompliance::Check on every room of every project in
 * an export file, or only on the room named by --room, and prints the outcome as JSON. Check opens
 * each project in turn, collects its rooms and turns each compliance result into JSON through
 * RoomJson. RoomJson uses CheckJson for the single limits and PlaneJson for the occupied-zone
 * results of each plane. The exit code reflects the rooms checked, so scripts can test it.
 */
#include "cli/CliCommand.h"
#include "cli/CliNames.h"
#include "cli/CliProjectFiles.h"

#include "foundation/StringMatching.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "simulation/RoomCompliance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject CheckJson(const TComplianceCheck& Check)
{
    // min and max appear only for the bounds the check has; a check may have one, both or neither.
    QJsonObject check{{QStringLiteral("check"), Check.Key},
                      {QStringLiteral("value"), Check.Value},
                      {QStringLiteral("passed"), Check.Passed()}};
    if (Check.Min)
        check.insert(QStringLiteral("min"), *Check.Min);
    if (Check.Max)
        check.insert(QStringLiteral("max"), *Check.Max);
    return check;
}

QJsonObject PlaneJson(const TPlaneComfort& Plane)
{
    const TOccupiedZoneResult& zone = Plane.Zone;
    return {{QStringLiteral("plane"), Plane.View},
            {QStringLiteral("season"),
             Plane.ForSummer ? QStringLiteral("summer") : QStringLiteral("winter")},
            {QStringLiteral("points"), zone.SampleCount},
            {QStringLiteral("maxDraughtRate"), zone.MaxDraughtRate},
            {QStringLiteral("maxDraughtRateAt"),
             QJsonArray{zone.MaxDraughtPoint.X, zone.MaxDraughtPoint.Y}},
            {QStringLiteral("shareAboveLimit"), zone.ShareAboveLimit},
            {QStringLiteral("adpi"), zone.ADPI},
            {QStringLiteral("verticalTemperatureDifference"), zone.VerticalTempDiff},
            {QStringLiteral("draughtRateAtFigure"), Plane.FigureDR}};
}

// failed repeats, in their order, the keys of the checks whose Passed is false, alongside the full
// list.
QJsonObject RoomJson(const TRoomCompliance& Room)
{
    QJsonArray checks;
    QJsonArray failed;
    for (const TComplianceCheck& check : Room.Checks) {
        checks.append(CheckJson(check));
        if (!check.Passed())
            failed.append(check.Key);
    }
    QJsonArray planes;
    for (const TPlaneComfort& plane : Room.Planes)
        planes.append(PlaneJson(plane));
    return {{QStringLiteral("room"), Room.RoomName},
            {QStringLiteral("passed"), Room.Passed()},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("checks"), checks},
            {QStringLiteral("occupiedZone"), planes}};
}

int Check(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString roomName = TakeOption(rest, QStringLiteral("room"));
    // With several words left, the second is named, since the first is taken for the file: "check
    // a.exp b" complains about "b".
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("check needs an export file")
                                       : QStringLiteral("check does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    const QString fileName = rest.first();

    const TProjectSchema schema;
    QJsonArray projects;
    // Without --room, no room has to be found.
    bool roomFound = roomName.isEmpty();
    QStringList roomNames;
    bool allPassed = true;
    for (const TProjectFile& projectFile : ProjectFiles(fileName)) {
        // Each project's data is opened before its root project is fetched and its rooms
        // collected.
        OpenProjectFile(projectFile.Data, fileName);
        const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
        std::vector<Cls_Room*> rooms;
        root->CollectRooms(rooms);
        QJsonArray roomResults;
        bool projectPassed = true;
        for (Cls_Room* room : rooms) {
            // Every room's name is gathered, matching or not, so an unknown --room can be answered
            // with the names there are.
            roomNames.append(room->GetName());
            if (!roomName.isEmpty() && !TStringMatching::SameText(room->GetName(), roomName))
                continue;
            roomFound = true;
            const TRoomCompliance compliance = RoomCompliance::Check(*room);
            // A project none of whose rooms is checked stays passed.
            projectPassed = projectPassed && compliance.Passed();
            roomResults.append(RoomJson(compliance));
        }
        allPassed = allPassed && projectPassed;
        projects.append(QJsonObject{{QStringLiteral("project"), root->GetName()},
                                    {QStringLiteral("passed"), projectPassed},
                                    {QStringLiteral("rooms"), roomResults}});
    }
    // Raised only after all projects are read, since the room may be in any of them.
    if (!roomFound)
        throw NoSuchName(fileName, QStringLiteral("room"), roomName, roomNames);
    const QJsonObject result{{QStringLiteral("file"), fileName},
                             {QStringLiteral("passed"), allPassed},
                             {QStringLiteral("projects"), projects}};
    Out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    // 1 when any checked room fails; with --room, only rooms of that name count.
    return allPassed ? 0 : 1;
}

} // namespace

std::vector<TCliCommand> CheckCommands()
{
    return {{QStringLiteral("check"), QStringLiteral("check FILE.exp [--room NAME]"),
             QStringLiteral("Checks every room (or the one named) against its limits: velocity, "
                            "temperature, draught, "
                            "sound and pressure drop. Exits with 1 when a room fails.\n"
                            "example: ventorama-cli check demo.exp --room Office"),
             Check}};
}
