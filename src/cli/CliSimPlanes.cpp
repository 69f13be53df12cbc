/*
 * Parses the --plane and --view options into view numbers, and names planes in messages. Both
 * options go through ChoiceOf, which accepts a name or a decimal number from a fixed list. So
 * --plane admits only front and left, while --view admits all six.
 */
#include "cli/CliSimPlanes.h"

#include "room/Room.h"
#include "room/RoomTypes.h"
#include "simulation/RoomSimulations.h"

namespace {

// Indexed by view number (TRoomView): the ceiling is seen from above, the floor from below.
const QStringList ViewNames = {QStringLiteral("top"),   QStringLiteral("left"),
                               QStringLiteral("right"), QStringLiteral("front"),
                               QStringLiteral("back"),  QStringLiteral("bottom")};

// The number Text names among Choices, by name or by number; none when it names none.
std::optional<int> ChoiceOf(const QString& Text, const std::vector<int>& Choices)
{
    // Matching is exact and case-sensitive: "front" and "3" give the front wall, while "Front" or
    // "03" give none. ViewNames.at expects each choice to lie within 0 to 5.
    for (const int choice : Choices)
        if (Text == ViewNames.at(choice) || Text == QString::number(choice))
            return choice;
    return std::nullopt;
}

} // namespace

QString PlaneName(int Plane)
{
    // A number outside 0 to 5 comes back as its digits; for example, 7 gives "7".
    return ViewNames.value(Plane, QString::number(Plane));
}

std::optional<int> TakePlane(QStringList& Args)
{
    const QString text = TakeOption(Args, QStringLiteral("plane"));
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<int> plane =
            ChoiceOf(text, {TRoomView::FrontWall, TRoomView::LeftWall}))
        return plane;
    throw TCliError{
        QStringLiteral("--plane must be front or left (or 3 or 1), not \"%1\"").arg(text)};
}

std::optional<int> TakeView(QStringList& Args)
{
    const QString text = TakeOption(Args, QStringLiteral("view"));
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<int> view =
            ChoiceOf(text, {TRoomView::Ceiling, TRoomView::LeftWall, TRoomView::RightWall,
                            TRoomView::FrontWall, TRoomView::BackWall, TRoomView::Floor}))
        return view;
    throw TCliError{QStringLiteral("--view must be top, left, right, front, back or bottom "
                                   "or a whole number from 0 to 5, not \"%1\"")
                        .arg(text)};
}

TCliError NoSimulationInPlane(Cls_Room& Room, int Plane)
{
    QStringList planes;
    for (const int plane : SimulatedPlanes(Room))
        planes.append(QStringLiteral("%1 (%2)").arg(plane).arg(PlaneName(plane)));
    // Example: plane 1 of a room simulated only in plane 3 gives "... plane 1 (left); its
    // simulation planes: 3 (front)".
    return {QStringLiteral("room \"%1\" has no simulation in plane %2 (%3); its simulation "
                           "planes: %4")
                .arg(Room.GetName())
                .arg(Plane)
                .arg(PlaneName(Plane), planes.join(QStringLiteral(", ")))};
}
