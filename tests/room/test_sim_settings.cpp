/*
 * Checks how a room fills its eight simulation-setting slots and keeps them in step, using the
 * room fixtures from TRoomTest. Each test builds a room with NewRoom and places supply devices
 * with Equip. It then reads the slots back through GetSyncedSimSetting or FindSimSetting, whose
 * arguments are the view, summer or winter, and speed or temperature difference. Across the tests,
 * slots 1-4 hold winter and 5-8 summer. Within each half the first two slots show speeds and the
 * last two temperature differences, with odd slots on view 3 and even slots on view 1.
 */
#include "RoomTestSupport.h"

#include "foundation/ColorStore.h"

namespace {

constexpr int SquareDiffuser = 9; // blows four ways: both section views
constexpr int WallGrille = 1;
constexpr int DuctGrille = 18;
constexpr int SlotDiffuser = 27;
constexpr int VortexDiffuser = 44; // blows perpendicular to the ceiling

// The filled slots 1-8.
std::vector<int> FilledSlots(const Cls_Room& Room)
{
    // A slot with no setting yields null and is skipped, so the result lists only the made slots,
    // in rising order.
    std::vector<int> slots;
    for (int slot = 1; slot <= SimSettingSlotCount; ++slot)
        if (Room.GetSyncedSimSetting(slot))
            slots.push_back(slot);
    return slots;
}

class RoomSimSettings : public TRoomTest
{
};

TEST_F(RoomSimSettings, TheMountingDecidesWhichSlotsAreMade)
{
    // RowsOrDuct goes to Equip as the row or duct count, and -1 for View2 means the mounting
    // offers no second view.
    struct TCase
    {
        int Product, Mounting, Quantity, RowsOrDuct;
        bool Rotated;
        std::vector<int> Slots;
        int View1, View2;
    };
    // The slot lists follow the odd/even view rule: only view 3 leaves 1, 3, 5, 7 and only view 1
    // leaves 2, 4, 6, 8.
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> view3{1, 3, 5, 7};
    const std::vector<int> view1{2, 4, 6, 8};
    const TCase cases[] = {
        {SquareDiffuser, TMounting::Ceiling, 2, 1, false, all, 3, 1},
        {WallGrille, TMounting::LeftWall, 2, 1, false, view3, 3, -1},
        {WallGrille, TMounting::LeftRightWalls, 2, 1, false, view3, 3, -1},
        {WallGrille, TMounting::BackWall, 2, 1, false, view1, 1, -1},
        {DuctGrille, TMounting::DuctBottom, 2, 1, false, view1, 1, -1},
        {DuctGrille, TMounting::DuctLeft, 2, -1, false, view3, 3, -1},
        {SlotDiffuser, TMounting::Ceiling, 2, 1, false, view1, 1, -1},
        {SlotDiffuser, TMounting::Ceiling, 2, 1, true, view3, 3, -1},
        {VortexDiffuser, TMounting::Ceiling, 2, 1, false, view3, 3, -1},
        {VortexDiffuser, TMounting::Ceiling, 2, 1, true, view1, 1, -1},
    };
    for (const TCase& c : cases) {
        // The trace joins product and mounting, so a square diffuser on mounting m shows as 900 +
        // m.
        SCOPED_TRACE(c.Product * 100 + c.Mounting);
        Cls_Room& room = NewRoom(6, 5, 3);
        // The two trailing size arguments are nonzero only for the vortex and slot diffusers,
        // which need them to be placed.
        Equip(room, GrillKindSupply, c.Product, c.Mounting, c.Quantity, c.RowsOrDuct, 600, 100,
              c.Product == VortexDiffuser ? 400 : 0, c.Product == SlotDiffuser ? 2 : 0);
        // Rotating flips the slot diffuser from view 1 to view 3 and the vortex diffuser the other
        // way, as the paired cases expect.
        if (c.Rotated)
            room.RotateSwap(GrillKindSupply, true, false);
        const TSimViews views = room.GetAvailableSimViews();
        EXPECT_EQ(FilledSlots(room), c.Slots);
        EXPECT_EQ(views.View1, c.View1);
        EXPECT_EQ(views.View2, c.View2);
        // Every made slot must carry the view its position implies, e.g. slot 5 is view 3 and slot
        // 6 view 1.
        for (const int slot : c.Slots)
            EXPECT_EQ(room.GetSyncedSimSetting(slot)->GetView(), slot % 2 == 1 ? 3 : 1);
    }
}

TEST_F(RoomSimSettings, NewSettingsTakeTheRoomsValues)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    // Spread over the two devices placed below, 150 becomes the expected unit airflow of 75 per
    // device.
    room.SetRoomSupplyAirflow(150);
    room.SetAngle(-30);
    room.SetJetSummerTemp(22); // only 2 K below the room: too little for a picture
    room.Update();
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);

    const Cls_SimSetting& summerSpeed = *room.FindSimSetting(3, true, true);
    EXPECT_EQ(room.GetSyncedSimSetting(5), &summerSpeed);
    EXPECT_TRUE(summerSpeed.GetForSummer());
    EXPECT_TRUE(summerSpeed.GetForSpeed());
    EXPECT_DOUBLE_EQ(summerSpeed.GetUnitAirflow(), 75);
    // 24 and later 20 come from the defaults, since the test sets neither room temperature.
    EXPECT_DOUBLE_EQ(summerSpeed.GetRoomTemp(), 24);
    EXPECT_DOUBLE_EQ(summerSpeed.GetJetTemp(), 22);
    EXPECT_EQ(summerSpeed.GetAngle(), -30);
    EXPECT_DOUBLE_EQ(summerSpeed.GetHumanSize(), 1.7);
    // The person sits half of what is left of the span after 0.6538461, plus 0.5. The view 3
    // setting uses a span of 5, and the view 1 setting uses 4.
    EXPECT_DOUBLE_EQ(summerSpeed.GetHumanPos(), 0.5 + (5 - 0.6538461) / 2);
    EXPECT_EQ(summerSpeed.GetSpeeds(), TPreferenceStore::DefaultSpeeds);
    EXPECT_EQ(summerSpeed.GetHumanPoints(), TPreferenceStore::DefaultHumanPoints);

    const Cls_SimSetting& summerDeltaT = *room.FindSimSetting(1, true, false);
    EXPECT_EQ(room.GetSyncedSimSetting(8), &summerDeltaT);
    EXPECT_FALSE(summerDeltaT.GetForSpeed());
    EXPECT_EQ(summerDeltaT.GetDeltaTs(), TPreferenceStore::DefaultDeltaTs);
    EXPECT_DOUBLE_EQ(summerDeltaT.GetHumanPos(), 0.5 + (4 - 0.6538461) / 2);
    // The first contour difference must show: the supply goes 6 K below the room.
    EXPECT_DOUBLE_EQ(summerDeltaT.GetJetTemp(), 18);

    const Cls_SimSetting& winter = *room.FindSimSetting(3, false, false);
    EXPECT_EQ(room.GetSyncedSimSetting(3), &winter);
    EXPECT_FALSE(winter.GetForSummer());
    EXPECT_DOUBLE_EQ(winter.GetRoomTemp(), 20);
    EXPECT_DOUBLE_EQ(winter.GetJetTemp(), 28);
}

TEST_F(RoomSimSettings, ValuesGoToTheSlotsThatShareThem)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    room.GetAvailableSimViews();
    // The value in each slot, read back from the store.
    const auto stored = [&](const TDoubleField& Field) {
        std::vector<double> values;
        for (int slot = 1; slot <= SimSettingSlotCount; ++slot)
            values.push_back(Cls_SimSetting(room.GetSyncedSimSetting(slot)->GetID()).Get(Field));
        return values;
    };
    // Only the summer slots 5-8 take the new room temperature, and the winter ones keep the
    // default 20.
    room.SyncRoomTempVal(true, 26);
    EXPECT_EQ(stored(Cls_SimSetting::Fld_RoomTemp),
              (std::vector<double>{20, 20, 20, 20, 26, 26, 26, 26}));
    room.SyncJetTempVal(false, 30);
    EXPECT_EQ(stored(Cls_SimSetting::Fld_JetTemp),
              (std::vector<double>{30, 30, 30, 30, 16, 16, 16, 16}));
    // Slot 4 is a winter slot and takes the airflow, while slot 5 is summer and keeps its own
    // value.
    room.SyncAirflowVal(false, 12.5);
    EXPECT_EQ(stored(Cls_SimSetting::Fld_UnitAirflow)[3], 12.5);
    EXPECT_NE(stored(Cls_SimSetting::Fld_UnitAirflow)[4], 12.5);
    // Indices 5 and 7 are slots 6 and 8, the summer slots on view 1, so only they take the
    // position.
    room.SyncHumanPosition(1, true, 2);
    const std::vector<double> positions = stored(Cls_SimSetting::Fld_HumanPos);
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i] == 2, i == 5 || i == 7) << "slot " << i + 1;
    room.SyncHumanSize(1.2);
    EXPECT_EQ(stored(Cls_SimSetting::Fld_HumanSize), std::vector<double>(8, 1.2));
    // View 3 in winter means slots 1 and 3, and all other angles stay 0.
    room.SyncAngleVal(3, false, 15);
    std::vector<int> angles;
    for (int slot = 1; slot <= SimSettingSlotCount; ++slot)
        angles.push_back(Cls_SimSetting(room.GetSyncedSimSetting(slot)->GetID()).GetAngle());
    EXPECT_EQ(angles, (std::vector<int>{15, 0, 15, 0, 0, 0, 0, 0}));

    // Speeds land in the speed slots 1, 2, 5 and 6, and temperature differences in slots 3, 4, 7
    // and 8, through the same contour fields.
    room.SyncSpeeds({0.4, 0.3, 0.2, 0.1});
    room.SyncDeltaT({8, 6, 4, 2});
    EXPECT_EQ(stored(Cls_SimSetting::Fld_ContourVal1),
              (std::vector<double>{0.4, 0.4, 8, 8, 0.4, 0.4, 8, 8}));
    EXPECT_EQ(stored(Cls_SimSetting::Fld_ContourVal4),
              (std::vector<double>{0.1, 0.1, 2, 2, 0.1, 0.1, 2, 2}));
}

TEST_F(RoomSimSettings, ALoadedRoomFindsItsStoredSettings)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, WallGrille, TMounting::LeftWall, 2, 1, 300, 100);
    // A left-wall grille offers view 3 only, so four settings are made: winter and summer, each
    // with speed and temperature difference.
    const int id = room.FindSimSetting(3, false, true)->GetID();
    ASSERT_EQ(StoredCount(Cls_SimSetting::TID), 4);
    // Constructing a room from the ID reloads it, and the look-up must reuse the stored record
    // instead of inserting a fifth.
    Cls_Room loaded(room.GetID());
    EXPECT_EQ(loaded.FindSimSetting(3, false, true)->GetID(), id);
    EXPECT_EQ(StoredCount(Cls_SimSetting::TID), 4);
    EXPECT_EQ(loaded.FindSimSetting(1, false, true), nullptr);

    // A value synchronised before the first look-up reaches the stored settings.
    Cls_Room fresh(room.GetID());
    fresh.SyncAirflowVal(false, 42);
    fresh.SyncSpeeds({0.6, 0.3, 0.2, 0.1});
    Cls_Room reread(room.GetID());
    EXPECT_DOUBLE_EQ(reread.FindSimSetting(3, false, true)->GetUnitAirflow(), 42);
    EXPECT_DOUBLE_EQ(reread.FindSimSetting(3, false, true)->GetSpeeds()[0], 0.6);

    int view1 = 1;
    int view2 = 3;
    // Both requested views are replaced by what the grille allows: view 3 becomes the first view
    // and the second is dropped to -1.
    loaded.CheckRequiredSimViews(view1, view2);
    EXPECT_EQ(view1, 3);
    EXPECT_EQ(view2, -1);
    view1 = 3;
    view2 = -1;
    loaded.CheckRequiredSimViews(view1, view2);
    EXPECT_EQ(view1, 3);

    // Clearing the supply deletes the settings; they come back on the next look-up.
    loaded.ClearRoom(GrillKindSupply);
    EXPECT_EQ(StoredCount(Cls_SimSetting::TID), 0);
    EXPECT_TRUE(FilledSlots(loaded).empty());
}

TEST_F(RoomSimSettings, RotatingAPerpendicularDiffuserRemakesTheSettings)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    // The trailing 400 is the diffuser size Equip needs for this product. Unlike the first test,
    // no widths are given.
    Equip(room, GrillKindSupply, VortexDiffuser, TMounting::Ceiling, 2, 1, 0, 0, 400);
    ASSERT_NE(room.FindSimSetting(3, true, true), nullptr);
    room.RotateSwap(GrillKindSupply, true, false);
    EXPECT_EQ(room.GetAllowedSimViews(room.FindSelSetting(GrillKindSupply)), SimView1Only);
    // The rotation deletes the view 3 settings from the store and does not make the view 1 ones at
    // once.
    EXPECT_TRUE(FilledSlots(room).empty());
    EXPECT_EQ(StoredCount(Cls_SimSetting::TID), 0);
    // The first look-up on view 1 makes all four view 1 settings again.
    EXPECT_NE(room.FindSimSetting(1, true, true), nullptr);
    EXPECT_EQ(FilledSlots(room), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(RoomSimSettings, TemperaturesAreMovedApartWithinTheLimits)
{
    struct TCase
    {
        bool ForSummer;
        // Difference is the least gap CheckTemps must leave between room and jet, and NewRoom and
        // NewJet are the expected results.
        double Room, Jet, Difference, NewRoom, NewJet;
    };
    const TCase cases[] = {
        {true, 24, 22, 8, 24, 16},  {true, 12, 10, 8, 7, 5},    {true, 26, 14, 6, 26, 14},
        {false, 20, 22, 6, 20, 26}, {false, 42, 43, 6, 44, 45}, {false, 20, 30, 6, 20, 30},
        {true, 20, 22, 6, 20, 14}, // a warm supply in summer is turned into a cold one
    };
    for (const TCase& c : cases) {
        double room = c.Room;
        double jet = c.Jet;
        Cls_SimSetting::CheckTemps(c.ForSummer, room, jet, c.Difference);
        EXPECT_DOUBLE_EQ(room, c.NewRoom) << c.Room << "/" << c.Jet;
        EXPECT_DOUBLE_EQ(jet, c.NewJet) << c.Room << "/" << c.Jet;
    }
}

TEST_F(RoomSimSettings, UnsetValuesReadAsThePreferences)
{
    auto setting = Cls_SimSetting::CreateNew();
    EXPECT_EQ(setting->GetSpeeds(), TPreferenceStore::DefaultSpeeds);
    // Each unset temperature difference reads as 1000, not as the preference defaults.
    EXPECT_EQ(setting->GetDeltaTs(), (TSimVals{1000, 1000, 1000, 1000}));
    EXPECT_EQ(setting->GetHumanPoints(), TPreferenceStore::DefaultHumanPoints);
    setting->SaveDeltaTs({7, 5, 3, 1});
    // Speeds and temperature differences share the stored contour fields, so saved differences
    // read back as speeds.
    EXPECT_EQ(setting->GetSpeeds(), (TSimVals{7, 5, 3, 1}));

    struct TCase
    {
        bool ForSpeed;
        double Room, Jet;
        int FirstColor;
    };
    const TCase cases[] = {
        {true, 24, 16, 0}, {true, 20, 28, 4}, {false, 24, 16, 8}, {false, 20, 28, 12}};
    for (const TCase& c : cases) {
        setting->SetRoomTemp(c.Room);
        setting->SetJetTemp(c.Jet);
        const TSimColors colors = setting->LoadColorTable(c.ForSpeed);
        // The table holds four consecutive colours from the colour store, starting at FirstColor.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colors[static_cast<std::size_t>(i)], TColorStore::GetColor(c.FirstColor + i));
    }
}

} // namespace
