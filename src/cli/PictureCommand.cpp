/*
 * Implements "picture", which draws one room of a project or export file as a PNG and prints, as
 * JSON, what it drew. Picture takes the options, and TakeKind chooses between a projection, the 3D
 * room and a simulation. Each project file the input holds is then opened in turn until FindRoom
 * finds the room. ForRoom settles the simulation plane, DrawPicture renders, SavePicture writes
 * and Described reports. Room names seen in all project files are gathered for the refusal when
 * none matches.
 */
#include "cli/CliCommand.h"
#include "cli/CliNames.h"
#include "cli/CliProjectFiles.h"
#include "cli/CliSimPlanes.h"

#include "foundation/StringMatching.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/RoomSimulations.h"
#include "views/RoomPicture.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>

namespace {

// Bounds for --width and --height, in pixels.
constexpr int MinPixels = 50;
constexpr int MaxPixels = 10000;

// The room named RoomName (ignoring case) of the open project file, or nullptr; the names of
// the rooms looked at are added to RoomNames.
Cls_Room* FindRoom(Cls_SimProject& Root, const QString& RoomName, QStringList& RoomNames)
{
    std::vector<Cls_Room*> rooms;
    Root.CollectRooms(rooms);
    // Names are compared with SameText and the first match wins. Only the rooms before it are
    // added to RoomNames.
    for (Cls_Room* room : rooms) {
        if (TStringMatching::SameText(room->GetName(), RoomName))
            return room;
        RoomNames.append(room->GetName());
    }
    return nullptr;
}

void SavePicture(const QImage& Picture, const QString& FileName)
{
    QSaveFile file(FileName);
    // QSaveFile writes to a temporary file and replaces FileName only on commit, so a failed write
    // leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !Picture.save(&file, "PNG") || !file.commit())
        throw TCliError{QStringLiteral("cannot write \"%1\"").arg(FileName)};
}

int TakeInt(QStringList& Args, const QString& Name, int Min, int Max, int Default)
{
    // Fractions are refused: 800.5 differs from its int value 800 and throws. An absent option
    // gives Default.
    const std::optional<double> value = TakeNumber(Args, Name, Min, Max);
    if (value && *value != static_cast<int>(*value))
        throw TCliError{QStringLiteral("--%1 must be a whole number").arg(Name)};
    return value ? static_cast<int>(*value) : Default;
}

// What to draw: a projection, the room in 3D, or the simulation of one setting slot in 2D or 3D.
struct TPictureKind
{
    bool ThreeD = false;
    std::optional<int> View;
    // ForSummer and ForSpeed pick the setting slot: summer or winter, and velocity or temperature
    // profile.
    bool ForSummer = true;
    bool ForSpeed = true;
    bool Simulation = false;
    bool Draught = false;     // the draught-rate map of a velocity simulation
    std::optional<int> Plane; // of a simulation; none: the room's own
};

TPictureKind TakeKind(QStringList& Args)
{
    TPictureKind kind;
    kind.ThreeD = Args.removeAll(QStringLiteral("--3d")) > 0;
    kind.Simulation = Args.removeAll(QStringLiteral("--simulation")) > 0;
    kind.Draught = Args.removeAll(QStringLiteral("--draught")) > 0;
    if (kind.Draught && (!kind.Simulation || kind.ThreeD))
        throw TCliError{QStringLiteral("--draught goes with --simulation, in 2D")};
    const std::optional<int> view = TakeView(Args);
    if (kind.ThreeD && view)
        throw TCliError{QStringLiteral("--3d shows the whole room: it takes no --view")};
    // Without --3d, exactly one of --view and --simulation is required, so giving neither or both
    // throws here. With --3d, a view was already refused above.
    if (!kind.ThreeD && kind.Simulation == view.has_value())
        throw TCliError{QStringLiteral("picture needs either --view 0..5, --3d or --simulation "
                                       "(see picture --help)")};
    // --3d alone draws the room. --season, --profile and --plane are then not taken, so if given
    // they stay in Args and the count check in Picture refuses them.
    if (kind.ThreeD && !kind.Simulation)
        return kind;
    if (view) {
        kind.View = view;
        return kind;
    }
    // Season and profile default to summer and velocity when absent.
    kind.ForSummer = TakeChoice(Args, QStringLiteral("season"), QStringLiteral("summer"),
                                QStringLiteral("winter"))
                         .value_or(true);
    kind.ForSpeed = TakeChoice(Args, QStringLiteral("profile"), QStringLiteral("velocity"),
                               QStringLiteral("temperature"))
                        .value_or(true);
    kind.Plane = TakePlane(Args);
    return kind;
}

// Kind with the plane of a simulation settled for Room.
TPictureKind ForRoom(TPictureKind Kind, Cls_Room& Room)
{
    // A plane given with --plane is kept; otherwise the room's default simulation plane is used.
    // From here on, Kind.Plane is set for every simulation.
    if (Kind.Simulation && !Kind.Plane)
        Kind.Plane = DefaultSimPlane(Room);
    return Kind;
}

QImage DrawPicture(Cls_Room& Room, const TPictureKind& Kind, QSize Size)
{
    if (Kind.View)
        return TRoomPicture::Projection(Room, *Kind.View, Size);
    if (!Kind.Simulation)
        return TRoomPicture::Room3D(Room, Size);
    // A setting whose view is not the plane asked for is refused like a missing one, with the
    // planes the room has.
    const Cls_SimSetting* setting = Room.FindSimSetting(*Kind.Plane, Kind.ForSummer, Kind.ForSpeed);
    if (!setting || setting->GetView() != *Kind.Plane)
        throw NoSimulationInPlane(Room, *Kind.Plane);
    if (Kind.Draught) {
        // Reached with --profile temperature: the draught-rate map needs the velocity setting.
        if (!Kind.ForSpeed)
            throw TCliError{QStringLiteral("--draught needs the velocity profile")};
        return TRoomPicture::DraughtRateMap(Room, *setting, Size);
    }
    // The 3D simulation also draws the setting of the room's other plane, as OtherPlaneSetting
    // finds it.
    if (Kind.ThreeD)
        return TRoomPicture::Simulation3D(Room, *setting,
                                          TRoomPicture::OtherPlaneSetting(Room, *setting), Size);
    return TRoomPicture::Simulation(Room, *setting, Size);
}

// Kind must have gone through ForRoom, because a simulation's plane is read here without a check.
QJsonObject Described(const TPictureKind& Kind)
{
    if (Kind.View)
        return {{QStringLiteral("view"), *Kind.View}};
    if (!Kind.Simulation)
        return {{QStringLiteral("3d"), true}};
    return {{QStringLiteral("3d"), Kind.ThreeD},
            {QStringLiteral("draught"), Kind.Draught},
            {QStringLiteral("season"),
             Kind.ForSummer ? QStringLiteral("summer") : QStringLiteral("winter")},
            {QStringLiteral("profile"),
             Kind.ForSpeed ? QStringLiteral("velocity") : QStringLiteral("temperature")},
            {QStringLiteral("plane"), *Kind.Plane}};
}

int Picture(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString roomName = TakeOption(rest, QStringLiteral("room"));
    const QString output = TakeOption(rest, QStringLiteral("output"));
    const TPictureKind kind = TakeKind(rest);
    // Width and height default to 800 by 600 pixels.
    const int width = TakeInt(rest, QStringLiteral("width"), MinPixels, MaxPixels, 800);
    const int height = TakeInt(rest, QStringLiteral("height"), MinPixels, MaxPixels, 600);
    // Everything not taken as an option must be the one input file. With extra words, the second
    // leftover is named; for example, "picture demo.exp extra" names "extra".
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("picture needs a project or export file")
                                       : QStringLiteral("picture does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    if (roomName.isEmpty())
        throw TCliError{QStringLiteral("picture needs --room")};
    if (output.isEmpty())
        throw TCliError{QStringLiteral("picture needs --output")};
    const QString fileName = rest.first();

    // The schema lives until the command returns, covering every project file opened below.
    const TProjectSchema schema;

    QStringList roomNames;
    for (const TProjectFile& projectFile : ProjectFiles(fileName)) {
        // Each project file is loaded into the SimulationProject database before GetSimProject
        // reads its root.
        OpenProjectFile(projectFile.Data, fileName);
        const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
        Cls_Room* room = FindRoom(*root, roomName, roomNames);
        if (!room)
            continue;
        const TPictureKind roomKind = ForRoom(kind, *room);
        SavePicture(DrawPicture(*room, roomKind, {width, height}), output);
        QJsonObject written = Described(roomKind);
        written.insert(QStringLiteral("file"), QFileInfo(output).absoluteFilePath());
        written.insert(QStringLiteral("room"), room->GetName());
        written.insert(QStringLiteral("width"), width);
        written.insert(QStringLiteral("height"), height);
        Out << QJsonDocument(written).toJson(QJsonDocument::Indented);
        // The first project file holding the room wins, and later ones are not opened.
        return 0;
    }
    // roomNames may repeat a name across project files, and NoSuchName lists each name once.
    throw NoSuchName(fileName, QStringLiteral("room"), roomName, roomNames);
}

} // namespace

std::vector<TCliCommand> PictureCommands()
{
    return {
        {QStringLiteral("picture"),
         QStringLiteral("picture FILE --room NAME (--view top|left|right|front|back|bottom | --3d "
                        "| [--3d] --simulation --season summer|winter "
                        "--profile velocity|temperature --plane front|left) "
                        "[--width PX --height PX] --output OUT.png"),
         QStringLiteral(
             "Draws a room as PNG: a projection (--view top: the ceiling seen from above; left, "
             "right, "
             "front, back: that wall; bottom: the floor; or 0 to 5 in that order), the room in 3D, "
             "or a "
             "simulation in its section plane (--plane front: the plane seen from the front wall, "
             "3; "
             "left: seen from the left wall, 1; default the room's own). `rooms FILE` lists the "
             "planes.\n"
             "example: ventorama-cli picture demo.exp --room Office --simulation --season summer "
             "--profile velocity --plane front --output office.png"),
         Picture, true}};
}
