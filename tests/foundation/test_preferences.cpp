/*
 * Tests the process-wide colour and preference stores: colours by index with their defaults,
 * sorting of speed levels, the default room and name settings, and language codes mapped to
 * 1-based indexes. Nothing here is per object, so a test must Reset or ResetColors before relying
 * on defaults. Name prefixes default to message texts, which needs an installed TFrm_Msgs.
 */
#include "foundation/ColorStore.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorStore, OutOfRangeIsRedAndIgnored)
{
    // Index 37 and -1 lie outside the colour table; reading them gives opaque red 0xFFFF0000.
    EXPECT_EQ(TColorStore::GetColor(37), 0xFFFF0000u);
    EXPECT_EQ(TColorStore::GetColor(-1), 0xFFFF0000u);
    // Writes to an index outside the table are dropped, which is why the read after them is still
    // red.
    TColorStore::SetColor(37, 0xFF123456);
    TColorStore::SetColor(-1, 0xFF123456);
    EXPECT_EQ(TColorStore::GetColor(37), 0xFFFF0000u);
    EXPECT_EQ(TColorStore::GetColor(0), 0xFF006FADu);
}

TEST(ColorStore, ResetRestoresEveryDefault)
{
    TColorStore::SetColor(TColorStore::Walls, 0xFF000000);
    TColorStore::SetColor(TColorStore::TableBackground, 0xFF000000);
    // ResetColors restores every slot, including ones this test did not change, such as JetEndLine
    // and Heading2.
    TColorStore::ResetColors();
    EXPECT_EQ(TColorStore::GetColor(TColorStore::Walls), 0xFFFFFFFFu);
    EXPECT_EQ(TColorStore::GetColor(TColorStore::JetEndLine), 0xFF800080u);
    EXPECT_EQ(TColorStore::GetColor(TColorStore::Heading2), 0xFF5781B9u);
    EXPECT_EQ(TColorStore::GetColor(TColorStore::TableBackground), 0xFFFFFFFFu);
}

TEST(PreferenceStore, SortsLevelsDescendingKeepingEqualOnes)
{
    const std::pair<TSimVals, TSimVals> cases[] = {
        {{0.12, 0.5, 0, 0.25}, {0.5, 0.25, 0.12, 0}},
        {{0, 0, 0, 1}, {1, 0, 0, 0}},
        {{2, 3, 5, 6}, {6, 5, 3, 2}},
        {{6, 5, 3, 2}, {6, 5, 3, 2}},
    };
    // Each case is taken by value because SortSpeeds sorts in place. For example, 0.12, 0.5, 0,
    // 0.25 becomes 0.5, 0.25, 0.12, 0, and equal levels stay next to each other.
    for (auto [input, expected] : cases) {
        TPreferenceStore::SortSpeeds(input);
        EXPECT_EQ(input, expected);
    }
}

TEST(PreferenceStore, NewRoomDefaults)
{
    TPreferenceStore::Reset();
    const TRoomDefs room = TPreferenceStore::GetRoomDefs();
    // Only the room volume is checked here, 6 × 4 × 2.4 = 57.6, so any ordering of the three sizes
    // would pass.
    EXPECT_DOUBLE_EQ(room.Width * room.Depth * room.Height, 6 * 4 * 2.4);
    for (double t :
         {room.RoomSummerTemp, room.RoomWinterTemp, room.JetSummerTemp, room.JetWinterTemp})
        EXPECT_DOUBLE_EQ(t, 20);
    // Airflows are held in the base unit l/s: 500 m³/h ÷ 3.6 = 138.888… l/s.
    EXPECT_NEAR(room.SupplyAirflow, 138.888888888889, 1e-9);
    EXPECT_NEAR(room.ExhaustAirflow, 138.888888888889, 1e-9);
    for (double d : {room.DistLeft, room.DistRight, room.DistFront, room.DistBack})
        EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_DOUBLE_EQ(room.ZoneHeight, 2);
    EXPECT_DOUBLE_EQ(room.RoomNoiseRate, 40);
}

TEST(PreferenceStore, NamePrefixesDefaultToMessages)
{
    TFrm_Msgs messages;
    messages.Install();
    TPreferenceStore::Reset();
    const TNameDefs names = TPreferenceStore::GetNameDefs();
    EXPECT_EQ(names.DefBuilding, "Building");
    EXPECT_EQ(names.DefStorey, "Storey");
    EXPECT_EQ(names.DefRoom, "Room");
    // An empty prefix is not kept as empty. Reading it back gives the message text again, while a
    // non-empty prefix such as "R" is kept.
    TPreferenceStore::SetNameDefs({"B", "", "R"});
    EXPECT_EQ(TPreferenceStore::GetNameDefs().DefStorey, "Storey");
    EXPECT_EQ(TPreferenceStore::GetNameDefs().DefRoom, "R");
}

TEST(PreferenceStore, LanguageCodeAndIndex)
{
    TPreferenceStore::SetLanguage("ro");
    EXPECT_EQ(TPreferenceStore::GetLanguageIndex(), 5);
    TPreferenceStore::SetLanguage("xx");
    // An unknown code selects index 1, the index that "en" has in TTranslation::NameToIndex.
    EXPECT_EQ(TPreferenceStore::GetLanguageIndex(), 1);
    const QString fallback = TPreferenceStore::DefaultLanguage();
    // LanguageCodes holds upper-case codes, so the default is upper-cased before it is looked up.
    EXPECT_EQ(TTranslation::LanguageCodes().contains(fallback.toUpper()), true);
}

} // namespace
