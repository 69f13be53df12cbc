/*
 * Tests the settings file layer and the program settings built on it. TSettingsManager stores
 * every value as text under a section and key; typed getters turn unreadable text into a default
 * or zero, and typed setters write a fixed format. TAppSettings::Save and Load carry unit indexes,
 * preferences and colours through that file. The fixture's TTestSettings member gives each test
 * its own settings location, and TearDown puts the process-wide stores back to their defaults.
 */
#include "foundation/AppSettings.h"
#include "foundation/ColorStore.h"
#include "foundation/Conversions.h"
#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "foundation/Units.h"
#include "TestSettings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    // Doubles are written with the current decimal separator, so each test starts from '.' to make
    // stored texts predictable.
    void SetUp() override { TConversions::SetDecimalSeparator('.'); }
    // Units, preferences and colours are static, so without this reset a value changed in one test
    // would show up in the next.
    void TearDown() override
    {
        TConversions::SetDecimalSeparator('.');
        TPreferenceStore::Reset();
        TColorStore::ResetColors();
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(0);
    }
    // Constructed before each test body; the settings file is expected to lie under its Path(), as
    // TextsSectionsAndWinKeys checks.
    TTestSettings v_Settings;
};

TEST_F(SettingsTest, IntegersFallBackOnAbsentOrBadTexts)
{
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Airflow", 1), 1);
    TSettingsManager::SetKey("Units", "Airflow", "abc");
    // A text that is not an integer, such as "abc", gives the default exactly as an absent key
    // does.
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Airflow", 1), 1);
    TSettingsManager::SetKey("Units", "Airflow", "3");
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Airflow", 1), 3);
    TSettingsManager::SetIntKey("Units", "Airflow", -12);
    // SetIntKey stores plain decimal text, sign included.
    EXPECT_EQ(TSettingsManager::GetKey("Units", "Airflow", ""), "-12");
}

TEST_F(SettingsTest, BooleansAreTrueOnlyForOne)
{
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"0", false}, {"2", false}, {"-1", false}};
    for (const auto& [text, expected] : cases) {
        TSettingsManager::SetKey("FilterDefs", "IsSupply", text);
        // The default is the opposite of the expected value, so each case proves the result came
        // from the text: "2" and "-1" are numbers, yet still false.
        EXPECT_EQ(TSettingsManager::GetBoolKey("FilterDefs", "IsSupply", !expected), expected)
            << text;
    }
    TSettingsManager::SetKey("FilterDefs", "IsSupply", "yes");
    // "yes" is not a number, so the caller's default, here true, comes back.
    EXPECT_TRUE(TSettingsManager::GetBoolKey("FilterDefs", "IsSupply", true));
    TSettingsManager::SetBoolKey("FilterDefs", "IsSupply", false);
    EXPECT_EQ(TSettingsManager::GetKey("FilterDefs", "IsSupply", ""), "0");
}

TEST_F(SettingsTest, ColoursKeepTheLow32Bits)
{
    // Colours are stored as unsigned decimal, so 0xFFFFFFFF becomes "4294967295" and not a
    // negative number.
    TSettingsManager::SetCardKey("Colors", "Color0", 0xFFFFFFFFu);
    EXPECT_EQ(TSettingsManager::GetKey("Colors", "Color0", ""), "4294967295");
    EXPECT_EQ(TSettingsManager::GetCardKey("Colors", "Color0", 0), 0xFFFFFFFFu);
    TSettingsManager::SetCardKey("Colors", "Color1", 0xFF006FAD);
    EXPECT_EQ(TSettingsManager::GetKey("Colors", "Color1", ""), "4278218669");
    TSettingsManager::SetKey("Colors", "Color2", "8589934593"); // 2^33 + 1
    // Only the low 32 bits of a larger number are kept: 2^33 + 1 keeps just the 1.
    EXPECT_EQ(TSettingsManager::GetCardKey("Colors", "Color2", 0), 1u);
    TSettingsManager::SetKey("Colors", "Color3", "-1");
    // "-1" in 32-bit two's complement is 0xFFFFFFFF, so a signed text still gives a full colour.
    EXPECT_EQ(TSettingsManager::GetCardKey("Colors", "Color3", 0), 0xFFFFFFFFu);
    TSettingsManager::SetKey("Colors", "Color4", "red");
    EXPECT_EQ(TSettingsManager::GetCardKey("Colors", "Color4", 0xFF00FF00), 0xFF00FF00u);
}

TEST_F(SettingsTest, DoublesAreWrittenInTheLocaleAndReadInAny)
{
    TConversions::SetDecimalSeparator(',');
    TSettingsManager::SetDoubleKey("RoomDefs", "Height", 0.5);
    // Doubles are written with five decimals and the current separator, so 0.5 becomes "0,50000".
    EXPECT_EQ(TSettingsManager::GetKey("RoomDefs", "Height", ""), "0,50000");
    TConversions::SetDecimalSeparator('.');
    // The value is read back after switching to '.', so the reader accepts either separator.
    EXPECT_DOUBLE_EQ(TSettingsManager::GetDoubleKey("RoomDefs", "Height", 2.4), 0.5);
    TSettingsManager::SetKey("RoomDefs", "Height", "x");
    // Unreadable and absent differ: text that is present but not a number gives 0, and only a
    // missing key gives the default.
    EXPECT_DOUBLE_EQ(TSettingsManager::GetDoubleKey("RoomDefs", "Height", 2.4), 0)
        << "unreadable is 0";
    EXPECT_DOUBLE_EQ(TSettingsManager::GetDoubleKey("RoomDefs", "Width", 6), 6)
        << "absent is the default";
}

TEST_F(SettingsTest, TextsSectionsAndWinKeys)
{
    EXPECT_EQ(TSettingsManager::GetKey("Login", "Mail", "none"), "none");
    TSettingsManager::SetKey("Login", "Mail", "a@b.example");
    // An empty section name stores the key at the top level of the file, apart from any section.
    TSettingsManager::SetKey("", "Root", "at the root");
    EXPECT_EQ(TSettingsManager::GetKey("Login", "Mail", ""), "a@b.example");
    EXPECT_EQ(TSettingsManager::GetKey("", "Root", ""), "at the root");
    EXPECT_EQ(TSettingsManager::GetKey("Other", "Mail", "none"), "none");

    const QString path =
        "\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
    // Registry-style keys are read and written through the same manager. An absent one gives the
    // default, and the stored number comes back as written.
    EXPECT_EQ(TSettingsManager::GetWinKey(path, "Ventorama.exe", 0), 0u);
    TSettingsManager::SetWinKey(path, "Ventorama.exe", 11001);
    EXPECT_EQ(TSettingsManager::GetWinKey(path, "Ventorama.exe", 0), 11001u);

    EXPECT_TRUE(TSettingsManager::FileName().startsWith(v_Settings.Path()));
    // The file exists once a key has been set, so FileName points at a real file and not only at a
    // planned one.
    EXPECT_TRUE(QFile::exists(TSettingsManager::FileName()));
}

TEST_F(SettingsTest, ProgramSettingsHaveTheirDefaults)
{
    // Load on an empty settings file has to leave every value at its program default.
    TAppSettings::Load();
    EXPECT_EQ(TTemperature::Unit().GetCurrentIndex(), 0);
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 1);
    // The delta-T unit is not stored, so Load leaves it at index 0 even though its DefaultIndex is
    // 1.
    EXPECT_EQ(TDeltaTemp::Unit().GetCurrentIndex(), 0) << "delta T is not stored and starts at K";
    const TRoomDefs room = TPreferenceStore::GetRoomDefs();
    EXPECT_DOUBLE_EQ(room.Width, 6);
    EXPECT_DOUBLE_EQ(room.Depth, 4);
    EXPECT_DOUBLE_EQ(room.Height, 2.4);
    // The default supply airflow, 500 m³/h, is stored in l/s as 500 / 3.6.
    EXPECT_DOUBLE_EQ(room.SupplyAirflow, 500.0 / 3.6);
    EXPECT_DOUBLE_EQ(room.JetWinterTemp, 20);
    EXPECT_DOUBLE_EQ(room.ZoneHeight, 2);
    EXPECT_EQ(TPreferenceStore::GetFilterDefs().TertiaryApps, 31);
    EXPECT_EQ(TPreferenceStore::GetSpeedDefs(), TPreferenceStore::DefaultSpeeds);
    EXPECT_EQ(TColorStore::GetColor(TColorStore::ComfortZone), 0xFFE6E6E6u);
}

TEST_F(SettingsTest, ProgramSettingsRoundTrip)
{
    TPressure::Unit().SetCurrentIndex(2);
    TAirflow::Unit().SetCurrentIndex(5);
    TPreferenceStore::SetLanguage("ro");
    TRoomDefs room;
    room.Width = 7.25;
    room.RoomNoiseRate = 35;
    TPreferenceStore::SetRoomDefs(room);
    TPreferenceStore::SetNameDefs({"Bldg", "Lvl", "Rm"});
    TPreferenceStore::SetFilterDefs({false, 3, 5, 4});
    TPreferenceStore::SetSpeedsDefs({0.4, 0.3, 0.2, 0.1});
    THumanPoints points = TPreferenceStore::DefaultHumanPoints;
    points[2] = {0.5, 1.25};
    TPreferenceStore::SetHumanPoints(points);
    TColorStore::SetColor(36, 0x80123456);
    // Saving with ',' and loading with '.' shows that stored doubles survive a change of
    // separator.
    TConversions::SetDecimalSeparator(',');
    TAppSettings::Save();

    // Every store is cleared before Load, so each value checked below can only have come from the
    // file.
    TPreferenceStore::Reset();
    TColorStore::ResetColors();
    for (TBaseUnit* unit : TBaseUnit::AllUnits())
        unit->SetCurrentIndex(0);
    TConversions::SetDecimalSeparator('.');
    TAppSettings::Load();

    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 2);
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 5);
    EXPECT_EQ(TPreferenceStore::GetLanguage(), "ro");
    EXPECT_EQ(TPreferenceStore::GetLanguageIndex(), 5);
    EXPECT_DOUBLE_EQ(TPreferenceStore::GetRoomDefs().Width, 7.25);
    EXPECT_DOUBLE_EQ(TPreferenceStore::GetRoomDefs().RoomNoiseRate, 35);
    EXPECT_EQ(TPreferenceStore::GetNameDefs().DefStorey, "Lvl");
    EXPECT_FALSE(TPreferenceStore::GetFilterDefs().IsSupply);
    EXPECT_EQ(TPreferenceStore::GetFilterDefs().Mounting, 4);
    EXPECT_DOUBLE_EQ(TPreferenceStore::GetSpeedDefs()[1], 0.3);
    EXPECT_DOUBLE_EQ(TPreferenceStore::GetHumanPoints()[2].Y, 1.25);
    // The top byte 0x80 survives the round trip, so colours keep their alpha as well as RGB.
    EXPECT_EQ(TColorStore::GetColor(36), 0x80123456u);
}

TEST_F(SettingsTest, BadStoredUnitsFallBack)
{
    TSettingsManager::SetKey("Units", "Airflow", "abc");
    TSettingsManager::SetKey("Units", "Pressure", "9");
    TAppSettings::Load();
    // "abc" is unreadable, so the airflow unit falls back to its stored-value default, index 1.
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 1);
    // "9" reads as a number but lies outside the pressure table, so SetCurrentIndex turns it into
    // 0.
    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 0)
        << "an index outside the table selects the base unit";
}

} // namespace
