/*
 * Checks the room's geometry and naming helpers: how each view projects the room and its comfort
 * zone, which captions and names belong to views and mountings, the temperature limit checks in
 * the user's unit, air-change rates, default room names and the values a new room starts with. The
 * fixture's Room gives all four comfort distances different values, so each view's figures show
 * which edges it measures from.
 */
#include "RoomTestSupport.h"

#include "foundation/BaseMsg.h"
#include "foundation/Units.h"

#include <QStringList>

namespace {

class RoomProjection : public TRoomTest
{
protected:
    // 6 m wide, 5 m deep, 3 m high; comfort zone 0.4 m from the left, 0.6 m from the front,
    // 0.8 m from the right, 1.0 m from the back wall, 1.8 m high.
    Cls_Room& Room()
    {
        // With these distances the plan view's zone is 6 - 0.4 - 0.8 = 4.8 m wide and 5 - 0.6 -
        // 1.0 = 3.4 m deep.
        Cls_Room& room = NewRoom(6, 5, 3);
        room.SetComfortDistanceLeft(0.4);
        room.SetComfortDistanceFront(0.6);
        room.SetComfortDistanceRight(0.8);
        room.SetComfortDistanceBack(1.0);
        room.SetComfortHeight(1.8);
        room.Update();
        return room;
    }
};

struct TProjectionCase
{
    int View;
    double ProjWidth, ProjHeight, ComfortX, ComfortY, ComfortWidth, ComfortHeight;
};

TEST_F(RoomProjection, EachViewMeasuresTheComfortZoneFromItsOwnEdges)
{
    // Views 1 and 2 project to 5 × 3 and start the zone 0.6 m or 1.0 m in, the front and back
    // distances. Views 3 and 4 project to 6 × 3 and start 0.4 m or 0.8 m in, the left and right
    // distances. Every side view starts the zone at height 0 and gives it the 1.8 m comfort
    // height. View 7 yields the figures of view 4.
    const TProjectionCase cases[] = {{0, 6, 5, 0.4, 0.6, 4.8, 3.4}, {5, 6, 5, 0.4, 0.6, 4.8, 3.4},
                                     {1, 5, 3, 0.6, 0, 3.4, 1.8},   {2, 5, 3, 1.0, 0, 3.4, 1.8},
                                     {3, 6, 3, 0.4, 0, 4.8, 1.8},   {4, 6, 3, 0.8, 0, 4.8, 1.8},
                                     {7, 6, 3, 0.8, 0, 4.8, 1.8}};
    const Cls_Room& room = Room();
    for (const TProjectionCase& c : cases) {
        SCOPED_TRACE(c.View);
        const TProjectionData data = room.GetProjectionData(c.View);
        EXPECT_DOUBLE_EQ(data.ProjWidth, c.ProjWidth);
        EXPECT_DOUBLE_EQ(data.ProjHeight, c.ProjHeight);
        EXPECT_DOUBLE_EQ(data.Comfort.P1.X, c.ComfortX);
        EXPECT_DOUBLE_EQ(data.Comfort.P1.Y, c.ComfortY);
        EXPECT_NEAR(data.ComfortWidth, c.ComfortWidth, 1e-12);
        EXPECT_NEAR(data.ComfortHeight, c.ComfortHeight, 1e-12);
        // P2 must equal P1 plus the zone's width and height.
        EXPECT_NEAR(data.Comfort.P2.X, c.ComfortX + c.ComfortWidth, 1e-12);
        EXPECT_NEAR(data.Comfort.P2.Y, c.ComfortY + c.ComfortHeight, 1e-12);
    }
}

TEST_F(RoomProjection, EdgeCaptionsNameWhatLiesAtEachSide)
{
    struct TCase
    {
        int View;
        int Left, Right, Top, Bottom;
    };
    // Views 1 and 2 swap the left and right captions, and so do views 3 and 4. Views 0 and 5 share
    // theirs, and view 9 gets those of view 4.
    const TCase cases[] = {{0, 667, 668, 653, 660}, {5, 667, 668, 653, 660},
                           {1, 660, 653, 654, 659}, {2, 653, 660, 654, 659},
                           {3, 667, 668, 654, 659}, {4, 668, 667, 654, 659},
                           {9, 668, 667, 654, 659}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.View);
        const TProjectionStrings strings = Cls_Room::GetProjectionStrings(c.View);
        EXPECT_EQ(strings.LeftStr, TBaseMsg::GetUnicodeString(c.Left));
        EXPECT_EQ(strings.RightStr, TBaseMsg::GetUnicodeString(c.Right));
        EXPECT_EQ(strings.TopStr, TBaseMsg::GetUnicodeString(c.Top));
        EXPECT_EQ(strings.BottomStr, TBaseMsg::GetUnicodeString(c.Bottom));
    }
    // Pins the English text behind one caption.
    EXPECT_EQ(Cls_Room::GetProjectionStrings(0).TopStr, "Back wall");
}

TEST_F(RoomProjection, MountingsMapToTheirViewAndName)
{
    struct TCase
    {
        int Mounting, View, MsgNr;
    };
    const TCase cases[] = {{1, 0, 477},  {2, 5, 479},  {6, 1, 448},  {7, 2, 451},
                           {8, 3, 447},  {9, 4, 441},  {10, 1, 449}, {11, 3, 446},
                           {12, 0, 442}, {13, 0, 443}, {14, 0, 445}, {15, 0, 444}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mounting);
        EXPECT_EQ(Cls_Room::MountingToView(c.Mounting), c.View);
        EXPECT_EQ(Cls_Room::GetProjectionName(c.Mounting), TBaseMsg::GetUnicodeString(c.MsgNr));
        EXPECT_FALSE(Cls_Room::GetProjectionName(c.Mounting).isEmpty());
    }
    // Mountings outside the mapped set fall back to view 0 with an empty name.
    for (const int other : {0, 3, 5, 16}) {
        EXPECT_EQ(Cls_Room::MountingToView(other), 0);
        EXPECT_TRUE(Cls_Room::GetProjectionName(other).isEmpty());
    }
    EXPECT_EQ(Cls_Room::GetProjectionName(6), "Left wall");
    const int opposites[] = {5, 2, 1, 4, 3, 0};
    for (int view = 0; view < 6; ++view)
        EXPECT_EQ(TRoomView::Opposite(view), opposites[view]);
}

TEST_F(RoomProjection, TemperatureChecksGiveTheLimitsInTheUsersUnit)
{
    QStringList limits;
    // Both limits belong to the room range: 10 and 40 return false and leave the list empty, while
    // 9.9 returns true and fills it with both limits.
    EXPECT_FALSE(Cls_Room::CheckRoomTemp(10, limits));
    EXPECT_FALSE(Cls_Room::CheckRoomTemp(40, limits));
    EXPECT_TRUE(limits.isEmpty());
    EXPECT_TRUE(Cls_Room::CheckRoomTemp(9.9, limits));
    ASSERT_EQ(limits.size(), 2);
    EXPECT_EQ(limits[0], TTemperature::Unit().DimValueAsUnitString(10));
    EXPECT_EQ(limits[1], TTemperature::Unit().DimValueAsUnitString(40));
    // The jet range accepts 5 but not 45.5.
    EXPECT_FALSE(Cls_Room::CheckJetTemp(5, limits));
    EXPECT_TRUE(Cls_Room::CheckJetTemp(45.5, limits));

    // 50 °F is 10 °C: in range once the value is read in the user's unit.
    TTemperature& unit = TTemperature::Unit();
    const int celsius = unit.GetCurrentIndex();
    // Convert(0, 1, v) turns v from unit index 0 into index 1 before the check, which reads its
    // argument in the current unit.
    unit.SetCurrentIndex(1);
    EXPECT_FALSE(Cls_Room::CheckRoomTemp(unit.Convert(0, 1, 10), limits));
    EXPECT_TRUE(Cls_Room::CheckRoomTemp(unit.Convert(0, 1, 41), limits));
    EXPECT_EQ(limits[1], unit.DimValueAsUnitString(40));
    // Restores the shared unit so later tests do not run in the other one.
    unit.SetCurrentIndex(celsius);
}

TEST_F(RoomProjection, AirChangesAndDefaultNames)
{
    Cls_Room& room = NewRoom(5, 4, 2.5);
    // 5 × 4 × 2.5 is 50 m³. The airflow times 3.6 gives 500 per hour, so 10 changes, and 100 gives
    // 360 / 50 = 7.2.
    room.SetRoomSupplyAirflow(500.0 / 3.6);
    EXPECT_DOUBLE_EQ(room.GetAirChanges(), 10);
    room.SetRoomSupplyAirflow(100);
    EXPECT_DOUBLE_EQ(room.GetAirChanges(), 7.2);
    room.SetHeight(0);
    // A zero height gives 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(room.GetAirChanges(), 0);

    const QString prefix = TPreferenceStore::GetNameDefs().DefRoom;
    EXPECT_EQ(Cls_Room::GetDefName(3), prefix + "_3");
    room.SetName(prefix + "_12a");
    // In these cases the result is the larger of the argument and the number after the prefix,
    // with trailing letters dropped. A name without the prefix gives the argument back.
    EXPECT_EQ(room.GetUniqueNr(1), 12);
    EXPECT_EQ(room.GetUniqueNr(20), 20);
    room.SetName(QStringLiteral("Lab"));
    EXPECT_EQ(room.GetUniqueNr(1), 1);
}

TEST_F(RoomProjection, ANewRoomHasTheDocumentedDefaults)
{
    auto room = Cls_Room::CreateNew();
    // The default airflows equal 500 / 3.6.
    EXPECT_DOUBLE_EQ(room->GetRoomSupplyAirflow(), 138.8888888888889);
    EXPECT_DOUBLE_EQ(room->GetRoomExhaustAirflow(), 138.8888888888889);
    EXPECT_DOUBLE_EQ(room->GetRoomSummerTemp(), 20);
    EXPECT_DOUBLE_EQ(room->GetJetWinterTemp(), 20);
    EXPECT_DOUBLE_EQ(room->GetAcousticData(), -1);
}

} // namespace
