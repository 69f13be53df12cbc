/*
 * Lists the clients, projects, buildings, storeys and rooms of an export file, with each room's
 * simulated planes. Rooms walks the project files that ProjectFiles yields, opening each with
 * OpenProjectFile and reading its root back through GetSimProject. ProjectJson then turns that
 * root into nested JSON objects. Consecutive project files with the same client are grouped under
 * one client object. The finished tree is either printed as indented JSON or handed to
 * PrintListing, which reads the same keys back to print text, so both outputs list the same
 * entries.
 */
#include "cli/CliCommand.h"
#include "cli/CliProjectFiles.h"
#include "cli/CliSimPlanes.h"

#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "simulation/RoomSimulations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One room as its name and a planes array of {plane, name} pairs, in the order SimulatedPlanes
// gives them; a room with no simulated planes gets an empty array.
QJsonObject RoomJson(Cls_Room& Room)
{
    QJsonArray planes;
    for (const int plane : SimulatedPlanes(Room))
        planes.append(QJsonObject{{QStringLiteral("plane"), plane},
                                  {QStringLiteral("name"), PlaneName(plane)}});
    return {{QStringLiteral("name"), Room.GetName()}, {QStringLiteral("planes"), planes}};
}

// The open project file's buildings, storeys and rooms in the order the program lists them.
QJsonObject ProjectJson(const QString& Name, Cls_SimProject& Root)
{
    QJsonArray buildings;
    for (const auto& building : Root.GetAvailableBuildings(true)) {
        QJsonArray storeys;
        for (const auto& floor : building->GetAvailableFloors(true)) {
            QJsonArray rooms;
            for (const auto& room : floor->GetAvailableRooms(true))
                rooms.append(RoomJson(*room));
            storeys.append(QJsonObject{{QStringLiteral("name"), floor->GetName()},
                                       {QStringLiteral("rooms"), rooms}});
        }
        buildings.append(QJsonObject{{QStringLiteral("name"), building->GetName()},
                                     {QStringLiteral("storeys"), storeys}});
    }
    return {{QStringLiteral("name"), Name}, {QStringLiteral("buildings"), buildings}};
}

// A value that is not an object, or has no string name, gives an empty string rather than failing.
QString Named(const QJsonValue& Object)
{
    return Object.toObject().value(QStringLiteral("name")).toString();
}

// One line per client, project, building, storey and room, indented by its depth.
void PrintListing(const QJsonArray& Clients, QTextStream& Out)
{
    for (const QJsonValue& client : Clients) {
        const QString clientName = Named(client);
        Out << "client " << (clientName.isEmpty() ? QStringLiteral("(none)") : clientName) << '\n';
        // Indexing a value without the key gives an undefined value whose toArray is empty, so a
        // missing level prints nothing below its parent.
        for (const QJsonValue& project : client[QStringLiteral("projects")].toArray()) {
            Out << "  project " << Named(project) << '\n';
            for (const QJsonValue& building : project[QStringLiteral("buildings")].toArray()) {
                Out << "    building " << Named(building) << '\n';
                for (const QJsonValue& storey : building[QStringLiteral("storeys")].toArray()) {
                    Out << "      storey " << Named(storey) << '\n';
                    for (const QJsonValue& room : storey[QStringLiteral("rooms")].toArray()) {
                        QStringList planes;
                        // Each plane prints as its name followed by its number in brackets, joined
                        // by commas; a room without planes prints none.
                        for (const QJsonValue& plane : room[QStringLiteral("planes")].toArray())
                            planes.append(QStringLiteral("%1 (%2)").arg(
                                Named(plane),
                                QString::number(plane[QStringLiteral("plane")].toInt())));
                        Out << "        room " << Named(room) << "  planes: "
                            << (planes.isEmpty() ? QStringLiteral("none")
                                                 : planes.join(QStringLiteral(", ")))
                            << '\n';
                    }
                }
            }
        }
    }
}

int Rooms(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    // Every --json is removed wherever it stands, so it may come before or after the file and may
    // be repeated.
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    // Only zero or several arguments reach the throw; with several, the second is named, e.g.
    // rooms a.exp b.exp reports "b.exp".
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("rooms needs an export file")
                                       : QStringLiteral("rooms does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    const QString fileName = rest.first();

    const TProjectSchema schema;
    QJsonArray clients;
    QJsonArray projects;
    QString clientName;
    // Closes the current client: it is kept only if it gathered projects, so the empty name the
    // loop starts with never becomes a client of its own.
    const auto EndClient = [&] {
        if (!projects.isEmpty())
            clients.append(QJsonObject{{QStringLiteral("name"), clientName},
                                       {QStringLiteral("projects"), projects}});
        projects = QJsonArray();
    };
    for (const TProjectFile& projectFile : ProjectFiles(fileName)) {
        // A client whose project files are not adjacent appears once for each run of its files.
        if (projectFile.Client != clientName) {
            EndClient();
            clientName = projectFile.Client;
        }
        OpenProjectFile(projectFile.Data, fileName);
        // The root is read after the file's data is opened and released at the end of each pass,
        // before the next file is opened.
        const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
        // A project file keeps its name only in the export file that holds it.
        projects.append(ProjectJson(
            projectFile.Project.isEmpty() ? root->GetName() : projectFile.Project, *root));
    }
    // The loop closes a client only when the next one starts, so the last one is closed here.
    EndClient();
    if (json)
        Out << QJsonDocument(QJsonObject{{QStringLiteral("file"), fileName},
                                         {QStringLiteral("clients"), clients}})
                   .toJson(QJsonDocument::Indented);
    else
        PrintListing(clients, Out);
    return 0;
}

} // namespace

std::vector<TCliCommand> RoomsCommands()
{
    return {{QStringLiteral("rooms"), QStringLiteral("rooms FILE.exp [--json]"),
             QStringLiteral(
                 "Lists the clients, projects, buildings, storeys and rooms of an export file, "
                 "with the section planes each room is simulated in (front: seen from the front "
                 "wall, 3; left: seen from the left wall, 1), as text or as JSON. Use these "
                 "names with --room, --project and --plane.\n"
                 "example: ventorama-cli rooms demo.exp"),
             Rooms}};
}
