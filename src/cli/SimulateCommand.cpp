/*
 * Runs the stored simulations of the rooms in an export file and prints every result as one JSON
 * document. Simulate takes the room, season, profile and plane filters, opens each project file in
 * turn and walks the rooms collected from its root. For each stored simulation that passes the
 * filters, RunJson builds and runs a TPlaneSimulation. It converts the zones, probes and, for
 * velocity runs, the human figure into JSON. Zones nest their secondary zones recursively, and
 * enum values become strings through fixed name tables.
 */
#include "cli/CliCommand.h"
#include "cli/CliNames.h"
#include "cli/CliProjectFiles.h"
#include "cli/CliSimPlanes.h"

#include "foundation/StringMatching.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

// Each table is indexed by an enum value cast to int, so entry i names value i, e.g. flow value 2
// prints LeftAndRight; the order has to follow the enums' numbering.
const char* const FlowNames[] = {"LeftOnly", "RightOnly", "LeftAndRight", "Perpendicular"};
const char* const DirectionNames[] = {"XIncreases", "YDecreases", "XDecreases", "YIncreases"};
const char* const JetTypeNames[] = {"CompactFree",     "LinearFree",     "RadialFree",
                                    "CompactVertFree", "LinearVertFree", "RadialVertFree",
                                    "CompactWall",     "LinearWall",     "RadialWall"};
// Indexed by the probe's SpeedType, so index 7 is exhaustHeight and 9 is jetEnd, the two types
// ProbeJson treats as carrying a second point.
const char* const ProbeNames[] = {
    "wallJetComfort",  "centreLineComfort", "contour1Comfort", "contour2Comfort", "contour3Comfort",
    "contour4Comfort", "exhaust",           "exhaustHeight",   "exhaustNear",     "jetEnd"};

QJsonArray PointJson(const TZonePoint& P)
{
    return {P.X, P.Y};
}

QJsonArray PointsJson(const TZonePoints& Points)
{
    QJsonArray points;
    for (const TZonePoint& point : Points)
        points.append(PointJson(point));
    return points;
}

QJsonObject ZoneJson(const TZone& Zone)
{
    QJsonArray contours;
    for (const TContour& contour : Zone.GetContours()) {
        // A contour is dropped only when it has neither a positive velocity nor points on side 0;
        // one with points but zero velocity is still written.
        if (contour.Velocity <= 0 && contour.Points[0].empty())
            continue;
        contours.append(QJsonObject{{QStringLiteral("velocity"), contour.Velocity},
                                    {QStringLiteral("ended"), contour.ContourEnded},
                                    {QStringLiteral("side0"), PointsJson(contour.Points[0])},
                                    {QStringLiteral("side1"), PointsJson(contour.Points[1])}});
    }
    QJsonArray secondary;
    // Secondary zones from SecZone2 come first, then those from SecZone1, and each is converted
    // recursively, so deeper secondaries nest inside their parent's entry.
    for (const TZoneList* list : {&Zone.GetSecZone2(), &Zone.GetSecZone1()})
        for (const std::unique_ptr<TZone>& zone : *list)
            secondary.append(ZoneJson(*zone));
    const TZoneRect& rect = Zone.GetZoneRect();
    return {{QStringLiteral("device"), Zone.GetDevice().Id},
            {QStringLiteral("primary"), Zone.GetIsPrimary()},
            {QStringLiteral("flow"), FlowNames[static_cast<int>(Zone.GetFlow())]},
            {QStringLiteral("direction"), DirectionNames[static_cast<int>(Zone.GetZoneType())]},
            {QStringLiteral("jetType"), JetTypeNames[static_cast<int>(Zone.GetJetType())]},
            {QStringLiteral("rectangle"), QJsonArray{PointJson(rect.P1), PointJson(rect.P2)}},
            {QStringLiteral("outletVelocity"), Zone.GetU0()},
            {QStringLiteral("h0"), Zone.GetH0()},
            {QStringLiteral("pathLength"), Zone.GetPathLength()},
            {QStringLiteral("centerLine"), PointsJson(Zone.GetCenterLine())},
            {QStringLiteral("contours"), contours},
            {QStringLiteral("secondary"), secondary}};
}

QJsonObject ProbeJson(const TSpeedData& Probe)
{
    QJsonObject probe{{QStringLiteral("type"), Probe.SpeedType},
                      {QStringLiteral("kind"), ProbeNames[Probe.SpeedType]},
                      {QStringLiteral("position"), PointJson(Probe.P)}};
    // Types 7 and 9 carry a second point in place of speed and temperature.
    if (Probe.SpeedType == SpeedExhaustHeight || Probe.SpeedType == SpeedJetEnd) {
        // The pair is written as [x, y], and the speed and temperature keys are left out.
        probe.insert(QStringLiteral("secondPosition"),
                     QJsonArray{Probe.SpeedAtPoint, Probe.TempAtPoint});
    } else {
        probe.insert(QStringLiteral("speed"), Probe.SpeedAtPoint);
        probe.insert(QStringLiteral("temperature"), Probe.TempAtPoint);
    }
    return probe;
}

QJsonObject HumanJson(const THumanFigure& Human)
{
    QJsonArray points;
    // Points the figure does not use are skipped, and the written index is one-based: slot 0
    // becomes index 1. Positions and results share the same slot.
    for (int i = 0; i < THumanFigure::PointCount; ++i) {
        if (!Human.IsPointUsed(i))
            continue;
        const TIntersection& point = Human.GetSimResults()[i];
        points.append(QJsonObject{{QStringLiteral("index"), i + 1},
                                  {QStringLiteral("position"), PointJson(Human.GetPoint(i))},
                                  {QStringLiteral("speed"), point.SpeedAtPoint},
                                  {QStringLiteral("temperature"), point.TempAtPoint},
                                  {QStringLiteral("draughtRate"), point.DRAtPoint}});
    }
    const THumanAverages average = Human.GetAverageHuman();
    return {{QStringLiteral("left"), Human.GetSimOffset()},
            {QStringLiteral("height"), Human.GetHumanHeight()},
            {QStringLiteral("points"), points},
            {QStringLiteral("averageSpeed"), average.Velocity},
            {QStringLiteral("averageTemperature"), average.Temperature},
            {QStringLiteral("averageDraughtRate"), average.DraughtRate},
            {QStringLiteral("soundAtHead"), Human.GetSoundAtHead()},
            {QStringLiteral("soundAtChest"), Human.GetSoundAtChest()}};
}

QJsonObject RunJson(Cls_Room& Room, const TStoredSimulation& Stored)
{
    TPlaneSimulation plane(Room, *Stored.Setting);
    plane.Run();
    // The source, zones, probes and human figure below are all read after Run.
    const TJetSource& source = plane.GetSource();
    QJsonArray zones;
    for (const std::unique_ptr<TZone>& zone : plane.GetZones())
        zones.append(ZoneJson(*zone));
    QJsonArray probes;
    for (const TSpeedData& probe : plane.GetProbes())
        probes.append(ProbeJson(probe));
    QJsonObject run{{QStringLiteral("room"), Room.GetName()},
                    {QStringLiteral("plane"), Stored.View},
                    {QStringLiteral("season"),
                     Stored.ForSummer ? QStringLiteral("summer") : QStringLiteral("winter")},
                    {QStringLiteral("profile"),
                     Stored.ForSpeed ? QStringLiteral("velocity") : QStringLiteral("temperature")},
                    {QStringLiteral("sectionWidth"), source.Projection.ProjWidth},
                    {QStringLiteral("sectionHeight"), source.Projection.ProjHeight},
                    {QStringLiteral("roomTemperature"), source.RoomTemp},
                    {QStringLiteral("supplyTemperature"), source.JetTemp},
                    {QStringLiteral("unitAirflow"), source.UnitAirflow},
                    {QStringLiteral("zones"), zones},
                    {QStringLiteral("probes"), probes}};
    // Temperature runs carry neither the residual mean speed nor the human figure.
    if (Stored.ForSpeed) {
        run.insert(QStringLiteral("residualMeanSpeed"), plane.GetAvgResidualSpeed());
        run.insert(QStringLiteral("human"), HumanJson(plane.GetHuman()));
    }
    return run;
}

int Simulate(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString roomName = TakeOption(rest, QStringLiteral("room"));
    // Each option is taken out of rest before the count check, so only the export file should
    // remain.
    const std::optional<bool> summer = TakeChoice(
        rest, QStringLiteral("season"), QStringLiteral("summer"), QStringLiteral("winter"));
    const std::optional<bool> velocity = TakeChoice(
        rest, QStringLiteral("profile"), QStringLiteral("velocity"), QStringLiteral("temperature"));
    const std::optional<int> plane = TakePlane(rest);
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("simulate needs an export file")
                                       : QStringLiteral("simulate does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    const QString fileName = rest.first();

    const TProjectSchema schema;

    QJsonArray runs;
    // With no --room every room counts as found, so the missing-room error applies only to a named
    // room.
    bool roomFound = roomName.isEmpty();
    QStringList roomNames;
    for (const TProjectFile& projectFile : ProjectFiles(fileName)) {
        OpenProjectFile(projectFile.Data, fileName);
        const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
        std::vector<Cls_Room*> rooms;
        root->CollectRooms(rooms);
        for (Cls_Room* room : rooms) {
            // Every room of every project is recorded before filtering, so the error can list all
            // names in the file.
            roomNames.append(room->GetName());
            // Every room matching the name runs, so same-named rooms in several projects all give
            // runs.
            if (!roomName.isEmpty() && !TStringMatching::SameText(room->GetName(), roomName))
                continue;
            roomFound = true;
            // A room asked for by name must have the plane asked for.
            if (!roomName.isEmpty() && plane) {
                const std::vector<int> planes = SimulatedPlanes(*room);
                if (std::ranges::find(planes, *plane) == planes.end())
                    throw NoSimulationInPlane(*room, *plane);
            }
            for (const TStoredSimulation& stored : StoredSimulations(*room)) {
                // An unset optional means the filter was not given and lets every stored
                // simulation through; e.g. --season winter gives false, keeping only runs with
                // ForSummer false.
                if ((summer && stored.ForSummer != *summer) ||
                    (velocity && stored.ForSpeed != *velocity) || (plane && stored.View != *plane))
                    continue;
                QJsonObject run = RunJson(*room, stored);
                // The project name is added to each run after RunJson, which knows only the room.
                run.insert(QStringLiteral("project"), root->GetName());
                runs.append(run);
            }
        }
    }
    if (!roomFound)
        throw NoSuchName(fileName, QStringLiteral("room"), roomName, roomNames);
    const QJsonObject result{{QStringLiteral("file"), fileName}, {QStringLiteral("runs"), runs}};
    // Filters that match nothing still print a document with an empty runs array, and the command
    // exits with 0.
    Out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> SimulateCommands()
{
    return {
        {QStringLiteral("simulate"),
         QStringLiteral("simulate FILE.exp [--room NAME] [--season summer|winter] "
                        "[--profile velocity|temperature] [--plane front|left]"),
         QStringLiteral(
             "Runs the stored simulations of every room (or the one named) as JSON: --plane front "
             "is "
             "the section plane seen from the front wall (3), left the one seen from the left wall "
             "(1). "
             "`rooms FILE` lists each room's planes.\n"
             "example: ventorama-cli simulate demo.exp --room Office --season summer --plane left"),
         Simulate}};
}
