/*
 * Drives the main window through the window fixture: its eleven step commands and which of them
 * are free, how clicks and DisableAfter change the enabled steps, item colours, the default units
 * and room, loading settings when the window is built and writing them when it is destroyed or the
 * Preferences step is left, its minimum size, and whether every caption reached is in the
 * dictionary in all five languages. Unit choices live in process-wide unit objects, so tests that
 * change them set them back before ending.
 */
#include "WindowFixture.h"

#include "foundation/AppSettings.h"
#include "foundation/BaseMsg.h"
#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "screens/settings/QuantityChoice.h"
#include "widgets/ShortMessage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

using TMainWindow = TWindowFixture;

// Mouse events go to the list's viewport, so the click lands there at the centre of the item's
// rectangle.
void ClickItem(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

TEST_F(TMainWindow, ShowsTheElevenCommandsWithOnlyTheFreeOnesEnabled)
{
    QListWidget* commands = Window().Commands();
    ASSERT_EQ(commands->count(), 11);
    const QStringList captions = {"Connect",       "Manage",    "Project",
                                  "Configuration", "Product",   "Positioning",
                                  "Simulation",    "Reporting", "Units / Dimensions",
                                  "Preferences",   "Colors"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(commands->item(i)->text(), captions.at(i));
        // Only Connect (0) and the last three steps, Units / Dimensions, Preferences and Colors (8
        // to 10), are enabled in a fresh window.
        const bool free = i == 0 || i >= 8;
        EXPECT_EQ(Window().IsStepEnabled(static_cast<TFrm_Ventorama::TStep>(i)), free) << i;
        EXPECT_FALSE(commands->item(i)->statusTip().isEmpty()) << "hover help of item " << i;
    }
    EXPECT_EQ(Window().windowTitle(),
              "Diffuser Simulation Ventorama 4D, Version 6.6 - Product Database "
              "Version 1.1 - User Database Version 2.1");
}

TEST_F(TMainWindow, ClicksOnDisabledStepsDoNothing)
{
    StartWindow();
    ClickItem(Window().Commands(), TFrm_Ventorama::Item_Config);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    ClickItem(Window().Commands(), TFrm_Ventorama::Item_Units);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Units);
    // A selected item is drawn in red, ARGB 0xFFFF0000.
    EXPECT_EQ(Window().Commands()->item(TFrm_Ventorama::Item_Units)->foreground().color(),
              QColor(0xFFFF0000));
    ClickItem(Window().Commands(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(Window().CurrentScreen()->objectName(), "FLogin");
    // Once deselected, Units takes the colour of an enabled item, while Config, still disabled,
    // keeps the other colour.
    EXPECT_EQ(Window().Commands()->item(TFrm_Ventorama::Item_Units)->foreground().color(),
              QColor(0xFF006FAD));
    EXPECT_EQ(Window().Commands()->item(TFrm_Ventorama::Item_Config)->foreground().color(),
              QColor(0xFF4A4A4A));
}

TEST_F(TMainWindow, DisablingAfterAStepKeepsTheEarlierOnes)
{
    for (int step = TFrm_Ventorama::Item_Manage; step <= TFrm_Ventorama::Item_Reporting; ++step)
        Window().EnableStep(static_cast<TFrm_Ventorama::TStep>(step), true);
    // Steps up to and including Project stay enabled; every later step through Reporting goes off.
    Window().DisableAfter(TFrm_Ventorama::Item_Project);
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Manage));
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Project));
    for (int step = TFrm_Ventorama::Item_Config; step <= TFrm_Ventorama::Item_Reporting; ++step)
        EXPECT_FALSE(Window().IsStepEnabled(static_cast<TFrm_Ventorama::TStep>(step))) << step;
    Window().DisableAfter(TFrm_Ventorama::Item_Login);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Manage));
    Window().EnableStep(TFrm_Ventorama::Item_Colors, false);
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Colors))
        << "the free steps stay available";
}

TEST_F(TMainWindow, WithoutStoredSettingsStartsOnTheDefaultUnitsAndRoom)
{
    EXPECT_EQ(TTemperature::Unit().GetCurrentIndex(), 0) << "degrees Celsius";
    EXPECT_EQ(TDeltaTemp::Unit().GetCurrentIndex(), 0) << "K";
    EXPECT_EQ(TVelocity::Unit().GetCurrentIndex(), 0) << "m/s";
    EXPECT_EQ(TLength::Unit().GetCurrentIndex(), 0) << "m";
    EXPECT_EQ(TDimLength::Unit().GetCurrentIndex(), 0) << "mm";
    EXPECT_EQ(TEffectiveSurface::Unit().GetCurrentIndex(), 0) << "square metres";
    // Airflow is the one unit whose default index is 1 rather than 0.
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 1) << "cubic metres per hour";
    EXPECT_EQ(TVolume::Unit().GetCurrentIndex(), 0) << "cubic metres";
    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 0) << "Pa";

    const TRoomDefs room = TPreferenceStore::GetRoomDefs();
    EXPECT_DOUBLE_EQ(room.Width, 6);
    EXPECT_DOUBLE_EQ(room.Depth, 4);
    EXPECT_DOUBLE_EQ(room.Height, 2.4);
    for (const double temperature :
         {room.RoomSummerTemp, room.RoomWinterTemp, room.JetSummerTemp, room.JetWinterTemp})
        EXPECT_DOUBLE_EQ(temperature, 20);
    // 500 m3/h divided by 3.6 gives about 138.9 l/s as the stored value.
    EXPECT_NEAR(room.SupplyAirflow * 3.6, 500, 1e-9) << "l/s stored, 500 m3/h";
    EXPECT_NEAR(room.ExhaustAirflow * 3.6, 500, 1e-9);
}

TEST_F(TMainWindow, LoadsSettingsAtStartAndWritesThemAtExit)
{
    // The fixture's window is destroyed first so its own exit write happens before the key is set;
    // the new window then reads Pressure 3 when it is built.
    v_Window.reset();
    TSettingsManager::SetIntKey("Units", "Pressure", 3);
    v_Window = std::make_unique<TFrm_Ventorama>();
    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 3);
    TAirflow::Unit().SetCurrentIndex(4);
    // Destroying the window writes the units and the room definitions; the room height is written
    // as text with five decimals.
    v_Window.reset();
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Airflow", -1), 4);
    EXPECT_EQ(TSettingsManager::GetKey("RoomDefs", "Height", ""), "2.40000");
    EXPECT_EQ(TBaseMsg::GetUnicodeString(1), "") << "the message table goes with the window";
    // Units are process-wide, so the indexes changed above go back to the defaults the other tests
    // expect.
    TAirflow::Unit().SetCurrentIndex(1);
    TPressure::Unit().SetCurrentIndex(0);
}

TEST_F(TMainWindow, LeavingThePreferencesWritesTheSettings)
{
    StartWindow();
    Window().OpenStep(TFrm_Ventorama::Item_Preferences);
    TVelocity::Unit().SetCurrentIndex(1);
    // -1 is the fallback for a missing key: nothing is written while the Preferences step stays
    // open, only once another step is opened.
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), -1);
    Window().OpenStep(TFrm_Ventorama::Item_Colors);
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), 1);
    TVelocity::Unit().SetCurrentIndex(0);
}

TEST_F(TMainWindow, AWindowResizedBelow1024By800SpringsBack)
{
    Window().show();
    Window().resize(800, 600);
    // 800 by 600 is refused and the window stays at least 1024 by 800, while a larger size is kept
    // exactly.
    EXPECT_GE(Window().width(), 1024);
    EXPECT_GE(Window().height(), 800);
    Window().resize(1600, 1000);
    EXPECT_EQ(Window().size(), QSize(1600, 1000));
}

// "Room width (m)": the caption without its unit.
QString WithoutUnit(const QString& Text)
{
    // Group 1 is the caption and group 2 the last parenthesised part, which may not itself contain
    // parentheses; only text ending in " (...)" matches.
    static const QRegularExpression titled(QStringLiteral("^(.+) \\(([^()]+)\\)$"));
    const QRegularExpressionMatch match = titled.match(Text);
    if (!match.hasMatch())
        return Text;
    // The suffix is dropped only when it equals some unit's label at some index: "Room width (m)"
    // gives "Room width" when "m" is a length label, while a caption whose parentheses name no
    // unit comes back whole.
    for (const TBaseUnit* unit : TBaseUnit::AllUnits())
        for (int i = 0; i < unit->UnitCount(); ++i)
            if (unit->DimAsString(i) == match.captured(2))
                return match.captured(1);
    return Text;
}

// Captions of every screen reached so far: all in the dictionary, in the five languages.
TEST_F(TMainWindow, EveryCaptionShownIsInTheDictionaryInTheFiveLanguages)
{
    StartWindow();
    QSet<QString> captions;
    const auto collect = [&] {
        for (QLabel* label : Window().findChildren<QLabel*>()) {
            // Data and numbered messages, not captions: the strips, the user, a web
            // address, the invitation of an empty list, the titles naming a client or a
            // project.
            static const QStringList messages = {"Lbl_Connection",    "Lbl_NoData",
                                                 "Lbl_ProjectsTitle", "Lbl_ConfigTitle",
                                                 "Lbl_ProductTitle",  "Lbl_RangeTitle"};
            // Skipped labels hold data, user text or numbered messages rather than captions;
            // rich-text labels are skipped by their format whatever their name.
            if (qobject_cast<TFrm_ShortMessage*>(label) || label->textFormat() == Qt::RichText ||
                messages.contains(label->objectName()))
                continue;
            captions << WithoutUnit(label->text());
        }
        // The units' buttons show units and values, no captions.
        for (QAbstractButton* button : Window().findChildren<QAbstractButton*>())
            if (!qobject_cast<TFrm_Quantity*>(button->parentWidget()))
                captions << button->text();
        for (int i = 0; i < Window().Commands()->count(); ++i)
            captions << Window().Commands()->item(i)->text();
    };
    // Every step is enabled first, including those a fresh window disables; texts are collected
    // after each opening, so the set grows with every screen reached and repeated captions are
    // kept once.
    for (int step = 0; step < TFrm_Ventorama::StepCount; ++step) {
        Window().EnableStep(static_cast<TFrm_Ventorama::TStep>(step), true);
        Window().OpenStep(static_cast<TFrm_Ventorama::TStep>(step));
        collect();
    }
    // The web page and question 505 bring up further widgets whose texts the last collection adds.
    Window().ShowWebPage(QStringLiteral("http://127.0.0.1/page"));
    Window().AskQuestion(505, {}, {});
    collect();
    captions.remove(QString());

    QMap<QString, TTranslation::TRow> dictionary;
    // Rows are keyed by their first column, the text the captions are compared with; every column
    // of a found row must then be non-empty.
    for (const TTranslation::TRow& row : TTranslation::Dictionary())
        dictionary.insert(row[0], row);
    for (const QString& caption : captions) {
        const auto row = dictionary.constFind(caption);
        ASSERT_NE(row, dictionary.constEnd()) << "not in the dictionary: " << caption.toStdString();
        for (const QString& translated : *row)
            EXPECT_FALSE(translated.isEmpty()) << caption.toStdString();
    }
    // A lower bound, so that a collection finding almost nothing cannot pass the loop above
    // trivially.
    EXPECT_GE(captions.size(), 25);
}

} // namespace
