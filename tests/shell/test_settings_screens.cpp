/*
 * Exercises the Units and Colors settings screens through the main window fixture. Each fixture
 * opens its step in SetUp and fails the test unless the current screen has the expected object
 * name. TearDown then undoes the global state the tests change: every unit goes back to its
 * default index, and the colour store is reset, so each test starts from the defaults. Unit tests
 * click radio buttons and compare the button captions and the unit's current index. Colour tests
 * type into the editor's component fields, press Back or Continue, and check what the colour
 * store, the swatches and the saved settings hold. The last test counts magenta pixels in a
 * rendered room picture to link the colour store to what gets drawn.
 */
#include "WindowFixture.h"

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/ColorStore.h"
#include "foundation/SettingsManager.h"
#include "foundation/Units.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "room/RoomTypes.h"
#include "screens/settings/ColorEditor.h"
#include "screens/settings/Colors.h"
#include "screens/settings/QuantityChoice.h"
#include "screens/settings/Units.h"
#include "views/RoomPicture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture for the Units step; SetUp stops the test unless the current screen is named "FUnits".
class TUnitsScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        Window().OpenStep(TFrm_Ventorama::Item_Units);
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FUnits");
    }

    void TearDown() override
    {
        // Unit choices live in the global units rather than in the window, so a changed choice
        // would carry into every later test in the process unless each unit is set back to its
        // DefaultIndex here.
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(unit->DefaultIndex());
    }

    // Dereferences the first TFrm_Units child without a null check, so only call it while the
    // units screen exists.
    TFrm_Units& Units() { return *Window().findChild<TFrm_Units*>(); }

    // Captions of the frame's radio buttons in findChildren order; the tests treat that order as
    // the unit order, so the button at position 1 stands for current index 1.
    static QStringList Texts(const TFrm_Quantity& Frame)
    {
        QStringList texts;
        for (const QRadioButton* button : Frame.findChildren<QRadioButton*>())
            texts << button->text();
        return texts;
    }
};

TEST_F(TUnitsScreen, EachUnitShowsWhatOneOfTheChosenUnitIs)
{
    // The assertion right after pins Quantity(8) to the pressure unit, so the test fails loudly if
    // the frame order changes.
    TFrm_Quantity& pressure = *Units().Quantity(8);
    ASSERT_EQ(&pressure.Unit(), &TPressure::Unit());
    // With the base unit (index 0) chosen, each button shows only its unit name.
    EXPECT_EQ(Texts(pressure), QStringList({"Pa", "mBar", "mmH2O", "inH2O"}))
        << "the base unit chosen: the units alone";

    // Choosing index 1 (mBar) changes the global unit's current index. It also relabels every
    // button with what one mBar is in that unit: 100.0 Pa, 1.000 mBar, 10.197 mmH2O, 0.401 inH2O.
    pressure.findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 1);
    EXPECT_EQ(Texts(pressure),
              QStringList({"100.0 Pa", "1.000 mBar", "10.197 mmH2O", "0.401 inH2O"}));
    // The same frame is reachable from the window by its object name "FPressure".
    EXPECT_EQ(Window().findChild<QWidget*>(QStringLiteral("FPressure")), &pressure);

    // Units of whole numbers or few decimals still show a true example.
    TFrm_Quantity& airflow = *Units().Quantity(6);
    // Airflow is at its default index 1 here (see the defaults table below), so the labels give
    // one m³/h in each unit. Small results keep their significant digits, such as 0.00028 m³/s,
    // instead of rounding to zero.
    ASSERT_EQ(&airflow.Unit(), &TAirflow::Unit());
    EXPECT_EQ(Texts(airflow), QStringList({"0.28 l/s", "1.0 m³/h", "0.017 m³/min", "0.00028 m³/s",
                                           "35.3 cfh", "0.59 cfm", "0.0098 cfs"}));
}

TEST_F(TUnitsScreen, RestoreDefaultsSetsTheDefaultUnitsAndTheirButtons)
{
    // Moves every unit away from its default, to its last index, before the reset.
    for (TBaseUnit* unit : TBaseUnit::AllUnits())
        unit->SetCurrentIndex(unit->UnitCount() - 1);
    // ShowUnits re-syncs the buttons with the moved indexes first, so the check below also proves
    // that Restore defaults updates the buttons and not just the units.
    Units().ShowUnits();
    Click("Restore defaults");
    // Expected default index for each entry of AllUnits, in that order; the loop indexes it by i,
    // so it must have one entry per unit.
    const int defaults[] = {0, 1, 0, 0, 0, 0, 1, 0, 0};
    const std::vector<TBaseUnit*>& units = TBaseUnit::AllUnits();
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->GetCurrentIndex(), defaults[i]) << units[i]->AsString().toStdString();
        // Quantity(i) is assumed to show units[i]; the checked button must be the one at the
        // default index.
        const QList<QRadioButton*> buttons = Units().Quantity(i)->findChildren<QRadioButton*>();
        EXPECT_TRUE(buttons.at(defaults[i])->isChecked()) << i;
    }
}

TEST_F(TUnitsScreen, LeavingTheScreenKeepsTheChoiceInTheSettings)
{
    // Chooses index 1 in Quantity(2), the frame whose choice is saved under the "Units"/"Velocity"
    // key read below.
    Units().Quantity(2)->findChildren<QRadioButton*>().at(1)->click();
    // The click alone writes nothing: the fallback -1 comes back, so the key is still absent.
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), -1);
    // Leaving the step, here for Login, is what stores the choice.
    Window().OpenStep(TFrm_Ventorama::Item_Login);
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), 1);
}

} // namespace

namespace {

// Fixture for the Colors step; TearDown resets the colour store so an edited colour never reaches
// the next test.
class TColorsScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        Window().OpenStep(TFrm_Ventorama::Item_Colors);
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FColors");
    }
    void TearDown() override { TColorStore::ResetColors(); }

    TFrm_Colors& Colors() { return *Window().findChild<TFrm_Colors*>(); }
    // Finds a line edit by its caption through the fixture's Field; the result is null when no
    // such field is shown.
    QLineEdit* Component(const char* Caption) { return Field(QString::fromLatin1(Caption)); }

    // Replaces the field's whole text and presses Return to commit it. The checks after each call
    // expect the field to already show the clamped value.
    void Type(const char* Caption, const QString& Text)
    {
        QLineEdit* field = Component(Caption);
        ASSERT_NE(field, nullptr) << Caption;
        field->selectAll();
        QTest::keyClicks(field, Text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST(ColorEditor, ReadsATypedComponentWithinItsRange)
{
    // Each case pairs typed text with the component it must give. Surrounding spaces are ignored.
    // Values above 255 clamp to 255 and negatives to 0. Text that is not a whole number (letters,
    // empty, "12.5") gives 0.
    const struct
    {
        const char* Typed;
        int Component;
    } cases[] = {{"0", 0},  {" 128 ", 128}, {"255", 255}, {"300", 255},
                 {"-5", 0}, {"abc", 0},     {"", 0},      {"12.5", 0}};
    for (const auto& test : cases)
        EXPECT_EQ(TFrm_ColorEditor::ComponentFromText(QString::fromUtf8(test.Typed)),
                  test.Component)
            << test.Typed;
}

TEST_F(TColorsScreen, EditingAColourStoresItOnContinueOnly)
{
    const int walls = TColorStore::Walls;
    QTest::mouseClick(Colors().Swatch(walls), Qt::LeftButton);
    ASSERT_TRUE(Colors().Editor().isVisible());
    // While the editor is open, the reset button stays disabled.
    EXPECT_FALSE(Button("Reset Colors")->isEnabled()) << "no reset while a colour is edited";
    EXPECT_EQ(Component("Red")->text(), "255") << "the walls are white";

    // 300 clamps to 255 and "abc" turns into 0, so the preview is (255, 0, 17) even though nothing
    // has been stored yet.
    Type("Red", QStringLiteral("300"));
    EXPECT_EQ(Component("Red")->text(), "255");
    Type("Green", QStringLiteral("abc"));
    EXPECT_EQ(Component("Green")->text(), "0");
    Type("Blue", QStringLiteral("17"));
    EXPECT_EQ(Colors().Editor().Preview(), QColor(255, 0, 17));
    // Back closes the editor and drops the preview; the stored walls colour stays opaque white.
    Click("Back");
    EXPECT_FALSE(Colors().Editor().isVisible());
    EXPECT_EQ(TColorStore::GetColor(walls), 0xFFFFFFFFu) << "Back changes nothing";

    // The reopened editor starts from the stored white rather than the dropped preview, so only
    // green changes: 0xFFFF00FF, magenta, whose swatch name is "#ff00ff". The earlier blue 17 is
    // not carried over.
    QTest::mouseClick(Colors().Swatch(walls), Qt::LeftButton);
    Type("Green", QStringLiteral("abc"));
    Click("Continue");
    EXPECT_EQ(TColorStore::GetColor(walls), 0xFFFF00FFu);
    EXPECT_EQ(Colors().Swatch(walls)->accessibleName(), "#ff00ff");
    // Once the editor is closed, the reset button is enabled again.
    EXPECT_TRUE(Button("Reset Colors")->isEnabled());

    Window().OpenStep(TFrm_Ventorama::Item_Login);
    // The test only checks that the "Color16" key is no longer empty after leaving the screen.
    EXPECT_FALSE(TSettingsManager::GetKey("Colors", "Color16", "").isEmpty())
        << "leaving the screen keeps the colours in the settings";
}

TEST_F(TColorsScreen, ResetColorsRestoresEveryDefault)
{
    // Sets every colour to one value that is not a default; ShowColors then repaints the swatches,
    // so the reset has to update them as well as the store.
    for (int index = 0; index < TColorStore::ColorCount; ++index)
        TColorStore::SetColor(index, 0xFF123456);
    Colors().ShowColors();
    Click("Reset Colors");
    for (int index = 0; index < TColorStore::ColorCount; ++index) {
        EXPECT_EQ(TColorStore::GetColor(index), TColorStore::DefaultColors()[index]) << index;
        // Swatch accessible names follow QColor::name, a lowercase #rrggbb without the alpha.
        EXPECT_EQ(Colors().Swatch(index)->accessibleName(),
                  QColor::fromRgba(TColorStore::DefaultColors()[index]).name());
    }
}

// What the colours screen stores is what the next picture of a room (the report's too)
// is drawn with.
TEST_F(TColorsScreen, AChangedColourShowsInTheNextSimulationPicture)
{
    // The products a signed-in user is offered, which the demo rooms use.
    TVentoramaDB::SetupUserProducts(0);
    // Builds the demo project on its own, apart from the window, and finds the room named "Office"
    // in it.
    const std::unique_ptr<Cls_SimProject> project = TDemoProject::BuildSimProject();
    std::vector<Cls_Room*> rooms;
    project->CollectRooms(rooms);
    Cls_Room* office = nullptr;
    for (Cls_Room* room : rooms)
        if (room->GetName() == QStringLiteral("Office"))
            office = room;
    ASSERT_NE(office, nullptr);
    // Picks the Office setting found with view 3 and both flags true; the test needs only that
    // such a setting exists.
    const Cls_SimSetting* setting = office->FindSimSetting(3, true, true);
    ASSERT_NE(setting, nullptr);
    // Renders the room at 600×400 and counts pixels that are exactly opaque magenta. The picture
    // is rebuilt at each call, so each count reflects the colour store at that moment.
    const auto magentaPixels = [&] {
        const QImage picture = TRoomPicture::Simulation(*office, *setting, QSize(600, 400));
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, y) == 0xFFFF00FFu;
        return count;
    };
    // The zero baseline shows that any magenta found later comes from the changed walls colour.
    ASSERT_EQ(magentaPixels(), 0);

    QTest::mouseClick(Colors().Swatch(TColorStore::Walls), Qt::LeftButton);
    // Green 0 on the white walls gives magenta, which must then cover more than 100 pixels of the
    // next picture.
    Type("Green", QStringLiteral("0"));
    Click("Continue");
    ASSERT_EQ(TColorStore::GetColor(TColorStore::Walls), 0xFFFF00FFu);
    EXPECT_GT(magentaPixels(), 100);
}

} // namespace
