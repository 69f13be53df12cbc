/*
 * Exercises the Simulation step after signing in and opening the demo project. Choosing a demo
 * room by name through RoomChosen opens the screen. The tests then drive its combo boxes, level
 * edits, radio buttons, scroll bar and picture with QTest and read back the room's stored
 * simulation settings and the screen's runs. Several tests build a TPlaneSimulation from the same
 * room and setting, run it from scratch, and require the screen to show exactly the same values.
 * The temperature test puts the global unit choice back with a scope guard, because units are
 * shared across tests.
 */
#include "WindowFixture.h"

#include "demo/DemoProject.h"
#include "foundation/Units.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "screens/simulation/CompliancePanel.h"
#include "screens/simulation/Simulation.h"
#include "simulation/PlaneSimulation.h"
#include "views/SimProjectionView.h"
#include "widgets/PictureArea.h"
#include "widgets/SimulationBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

// Signed in with the demo project open; a demo room is opened in the Simulation step.
class TSimulationScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        SignIn();
        OpenDemoProject();
        ASSERT_NE(Window().GetCurrentSimProject(), nullptr);
    }

    // Searches the current project's rooms by name and returns the first match. When no room
    // matches, it records a non-fatal failure and returns null, so callers must check the result.
    Cls_Room* DemoRoom(const QString& Name)
    {
        std::vector<Cls_Room*> rooms;
        Window().GetCurrentSimProject()->CollectRooms(rooms);
        for (Cls_Room* room : rooms)
            if (room->GetName() == Name)
                return room;
        ADD_FAILURE() << "no demo room " << Name.toStdString();
        return nullptr;
    }

    // Chooses the room as the configuration screen does; a placed room opens Simulation.
    bool Open(const QString& Name)
    {
        v_Room = DemoRoom(Name);
        if (!v_Room)
            return false;
        Window().RoomChosen(v_Room);
        return Screen() && Window().CurrentScreen() == Screen() && Screen()->SimSetting();
    }

    // Null until the window has created the simulation screen.
    TFrm_Simulation* Screen() { return Window().findChild<TFrm_Simulation*>(); }
    template <class TWidget> TWidget* Control(const char* Name)
    {
        // A missing child records a non-fatal failure naming it and yields null.
        TWidget* control = Screen()->findChild<TWidget*>(QLatin1String(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }
    QComboBox* List(const char* Name) { return Control<QComboBox>(Name); }
    // Dereferences the screen's setting, so call it only after Open has succeeded.
    const Cls_SimSetting& Setting() { return *Screen()->SimSetting(); }
    // Enter in a level edit after typing Text over what it holds.
    void TypeLevel(const char* EditName, const QString& Text)
    {
        QLineEdit* edit = Control<QLineEdit>(EditName);
        edit->setFocus();
        edit->selectAll();
        // With no text to type, Delete clears the selected contents, since typing nothing would
        // leave the old value.
        if (Text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, Text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Reads Txt_<Stem>1 to Txt_<Stem>4 in order; for example, "Velocity" reads Txt_Velocity1 to
    // Txt_Velocity4.
    QStringList LevelTexts(const char* Stem)
    {
        QStringList texts;
        for (int k = 1; k <= 4; ++k)
            texts << Control<QLineEdit>(
                         QStringLiteral("Txt_%1%2").arg(QLatin1String(Stem)).arg(k).toLatin1())
                         ->text();
        return texts;
    }
    // A radio button answers on its mark, not across its width.
    void ClickRadio(const char* Name)
    {
        auto* button = Control<QRadioButton>(Name);
        // Clicks 8 px from the left edge, at mid height, where the indicator sits.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    TSimulationBox* Picture() { return Control<TSimulationBox>("PB_SimulViews"); }
    // The picture painted now, so its drawing maps the pointer.
    const TSimProjectionView& PaintedDrawing()
    {
        // repaint() paints at once, so Drawing() reflects the current setting and size when it is
        // read just after.
        Picture()->repaint();
        const TSimProjectionView* drawing = Picture()->Drawing();
        EXPECT_NE(drawing, nullptr);
        return *drawing;
    }

    // The room last chosen by Open; tests read its stored values directly.
    Cls_Room* v_Room = nullptr;
};

TEST_F(TSimulationScreen, TheViewListFollowsTheMountingAndTheRoomsView)
{
    // Wall nozzles blow in one plane: one view, no second simulation.
    ASSERT_TRUE(Open(QStringLiteral("Hall")));
    // Hall's list has a single view, and the second view is the setting's own view.
    EXPECT_EQ(List("Txt_SimViews")->count(), 1);
    EXPECT_EQ(Screen()->SecondView(), Setting().GetView());
    EXPECT_EQ(Screen()->SecondSimulation(), nullptr);
    ASSERT_NE(Screen()->PrimarySimulation(), nullptr);

    // A ceiling diffuser blows both ways: with the room's view 1 the left view is shown and
    // the front view is the second one.
    Cls_Room* office = DemoRoom(QStringLiteral("Office"));
    ASSERT_NE(office, nullptr);
    // The view is set and the room updated before opening, so the screen reads view 1 from the
    // room.
    office->SetSimView(1);
    office->Update();
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    QComboBox* views = List("Txt_SimViews");
    ASSERT_EQ(views->count(), 2);
    // Each list item's data is its view number, ordered front (3) then left (1), so view 1 sits at
    // index 1.
    EXPECT_EQ(views->currentData().toInt(), 1);
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_EQ(Setting().GetView(), 1);
    EXPECT_EQ(Screen()->SecondView(), 3);
    EXPECT_NE(Screen()->SecondSimulation(), nullptr);

    // Choosing the front view stores it with the room.
    views->setCurrentIndex(0);
    EXPECT_EQ(Setting().GetView(), 3);
    EXPECT_EQ(office->GetSimView(), 3);
    // Choosing the front view also swaps the second view to 1.
    EXPECT_EQ(Screen()->SecondView(), 1);
}

TEST_F(TSimulationScreen, OpeningARoomShowsThe2DPictureLarge)
{
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    auto* pictures = Screen()->findChild<TPictureArea*>();
    ASSERT_NE(pictures, nullptr);
    // TPictureArea holds both pictures; Btn_Swap makes the 3D one large.
    EXPECT_FALSE(pictures->Is3DLarge());
    QTest::mouseClick(Control<QPushButton>("Btn_Swap"), Qt::LeftButton);
    ASSERT_TRUE(pictures->Is3DLarge());
    // Turning the room stores the simulation's rotations, not the positioning's.
    const double positioningY = v_Room->GetRotatePosY();
    // Img_Reset sets the simulation's Y rotation to 30 and leaves the positioning rotation as it
    // was.
    QTest::mouseClick(Control<QToolButton>("Img_Reset"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v_Room->GetRotateSimY(), 30);
    EXPECT_DOUBLE_EQ(v_Room->GetRotatePosY(), positioningY);

    // Opening another room, and then Office again, shows the 2D picture large each time.
    ASSERT_TRUE(Open(QStringLiteral("Hall")));
    EXPECT_FALSE(pictures->Is3DLarge());
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    EXPECT_FALSE(pictures->Is3DLarge());
}

TEST_F(TSimulationScreen, TheAirflowIsHeldToOnePointOneTimesTheDesignAirflow)
{
    Cls_Room* office = DemoRoom(QStringLiteral("Office"));
    ASSERT_NE(office, nullptr);
    const int quantity = office->FindSelSetting(GrillKindSupply).GetQuantity();
    // Design airflow per unit: the room's supply airflow divided by the supply grille quantity. A
    // stored 1.5 × design is capped at 1.1 × design when the room is opened.
    const double design = office->GetRoomSupplyAirflow() / quantity;
    office->SyncAirflowVal(true, 1.5 * design);
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    EXPECT_NEAR(Setting().GetUnitAirflow(), 1.1 * design, 1e-9);
    const TAirflow& unit = TAirflow::Unit();
    EXPECT_EQ(Control<QLabel>("Lbl_UnitAirflowSet")->text(), unit.DimValueAsString(1.1 * design));
    EXPECT_EQ(Control<QLabel>("Lbl_UnitAirflowSel")->text(),
              QLatin1Char('[') + unit.DimValueAsString(design) + QLatin1Char(']'));
    QScrollBar* bar = Control<QScrollBar>("SB_Airflow");
    // The bar counts tenths of the current unit. Its maximum is round(10 × the capped airflow
    // converted from index 0 to the current index); for example, a capped 55.0 in the current unit
    // gives 550. A single step of 10 is one whole unit.
    EXPECT_EQ(bar->maximum(),
              std::lround(10 * unit.Convert(0, unit.GetCurrentIndex(), 1.1 * design)));
    // The airflow sits at the cap, so the bar starts at its maximum.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->singleStep(), 10);

    // Less air than the room needs turns both brackets crimson; a reset gives it all back.
    bar->setValue(bar->minimum());
    // The minimum divided by 10 and converted back to index 0 is the lowest airflow that can be
    // stored.
    const double lowest = unit.Convert(unit.GetCurrentIndex(), 0, bar->minimum() / 10.0);
    EXPECT_NEAR(Setting().GetUnitAirflow(), lowest, 1e-9);
    const auto bracketColor = [this](const char* Name) {
        return Control<QLabel>(Name)->palette().color(QPalette::WindowText);
    };
    // Crimson marks too little air; after a reset, both brackets go back to the grey 0xff4a4a4a.
    EXPECT_EQ(bracketColor("Lbl_UnitAirflowSel"), QColor(0xffdc143c));
    EXPECT_EQ(bracketColor("Lbl_RoomAirflowSel"), QColor(0xffdc143c));
    QTest::mouseClick(Control<QPushButton>("Btn_ResetAirflow"), Qt::LeftButton);
    EXPECT_NEAR(Setting().GetUnitAirflow(), design, 1e-9);
    EXPECT_EQ(bracketColor("Lbl_UnitAirflowSel"), QColor(0xff4a4a4a));
    EXPECT_EQ(bracketColor("Lbl_RoomAirflowSel"), QColor(0xff4a4a4a));
    // Every setting of the season follows.
    for (int view : {1, 3})
        EXPECT_NEAR(office->FindSimSetting(view, true, false)->GetUnitAirflow(), design, 1e-9);
}

TEST_F(TSimulationScreen, TemperaturesAreListedInWholeUnitsAndStoredInCelsius)
{
    TTemperature& unit = TTemperature::Unit();
    const int previous = unit.GetCurrentIndex();
    const auto restore = qScopeGuard([&] { unit.SetCurrentIndex(previous); });
    // Index 1 is °F here; the room list then holds every whole degree from 50 to 104, which makes
    // 55 entries.
    unit.SetCurrentIndex(1); // °F
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    QComboBox* roomTemps = List("Txt_RoomTemp");
    ASSERT_EQ(roomTemps->count(), 104 - 50 + 1);
    EXPECT_EQ(roomTemps->itemText(0), QStringLiteral("50.0"));
    EXPECT_EQ(roomTemps->itemText(roomTemps->count() - 1), QStringLiteral("104.0"));
    QComboBox* jetTemps = List("Txt_JetTemp");
    // The jet temperature list spans 41 to 113 °F.
    EXPECT_EQ(jetTemps->itemText(0), QStringLiteral("41.0"));
    EXPECT_EQ(jetTemps->itemText(jetTemps->count() - 1), QStringLiteral("113.0"));

    // 72 °F is 22.2… °C exactly, in every setting of the season.
    const int index = roomTemps->findText(QStringLiteral("72.0"));
    ASSERT_GE(index, 0);
    roomTemps->setCurrentIndex(index);
    // (72 − 32) × 5 / 9 = 22.22… °C, which is the value that must be stored.
    const double expected = (72.0 - 32) * 5 / 9;
    EXPECT_NEAR(Setting().GetRoomTemp(), expected, 1e-9);
    for (int view : {1, 3})
        for (bool speed : {true, false})
            EXPECT_NEAR(v_Room->FindSimSetting(view, true, speed)->GetRoomTemp(), expected, 1e-9);
    // The room's own summer temperature stays, now shown in crimson beside the list.
    EXPECT_EQ(Control<QLabel>("Lbl_RoomTempSel")->palette().color(QPalette::WindowText),
              QColor(0xffdc143c));
    // The room's own summer temperature keeps its value, which differs from the chosen one.
    EXPECT_NE(v_Room->GetRoomSummerTemp(), expected);
}

TEST_F(TSimulationScreen, TypedLevelsAreLimitedSortedAndStored)
{
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    ASSERT_TRUE(Setting().GetForSpeed());
    // Velocity levels are clamped to the range 0.05 to 10: a typed 0.01 becomes 0.05 and a typed
    // 12 becomes 10.00, and both are stored that way.
    TypeLevel("Txt_Velocity4", QStringLiteral("0.01"));
    EXPECT_EQ(LevelTexts("Velocity").last(), QStringLiteral("0.05"));
    TypeLevel("Txt_Velocity1", QStringLiteral("12"));
    EXPECT_EQ(LevelTexts("Velocity").first(), QStringLiteral("10.00"));
    const TSimVals typed = Setting().GetSpeeds();
    EXPECT_DOUBLE_EQ(typed[0], 10);
    EXPECT_DOUBLE_EQ(typed[3], 0.05);
    // A cleared level goes last, empty; the others are shown descending.
    TypeLevel("Txt_Velocity2", QString());
    const QStringList shown = LevelTexts("Velocity");
    EXPECT_EQ(shown.last(), QString());
    const TSimVals stored = Setting().GetSpeeds();
    // The cleared level is stored as 0 in the last slot.
    EXPECT_DOUBLE_EQ(stored[3], 0);
    // Checks stored[0] > stored[1] > stored[2].
    for (int k = 0; k + 1 < 3; ++k)
        EXPECT_GT(stored[k], stored[k + 1]);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(shown[k], TVelocity::Unit().DimValueAsString(stored[k]));

    // Temperature differences: 0.1 … 15 K.
    ClickRadio("RB_Temperature");
    ASSERT_FALSE(Setting().GetForSpeed());
    // The temperature plane shows its own level group and hides the velocity group.
    EXPECT_TRUE(Control<QWidget>("Rect_Temperature")->isVisible());
    EXPECT_FALSE(Control<QWidget>("Rect_Velocities")->isVisible());
    // Temperature differences clamp to 0.1 to 15: a typed 40 becomes 15 and a typed 0 becomes 0.1.
    TypeLevel("Txt_DeltaT1", QStringLiteral("40"));
    TypeLevel("Txt_DeltaT4", QStringLiteral("0"));
    const TSimVals deltaTs = Setting().GetDeltaTs();
    EXPECT_DOUBLE_EQ(deltaTs[0], 15);
    EXPECT_DOUBLE_EQ(deltaTs[3], 0.1);
}

TEST_F(TSimulationScreen, ChoosingWhatIsInForceDoesNothingAndLettersAreSwallowed)
{
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    // Keeps the run's address; clicking the season and plane already in force must leave the same
    // run object, so no new run is made.
    const TPlaneSimulation* before = Screen()->PrimarySimulation();
    ClickRadio("RB_Summer");
    ClickRadio("RB_Velocities");
    EXPECT_EQ(Screen()->PrimarySimulation(), before);

    for (const char* name : {"Txt_SimViews", "Txt_RoomTemp", "Txt_JetTemp", "Txt_HumanSize"}) {
        QComboBox* list = List(name);
        const int index = list->currentIndex();
        // Typing "x1" into each list leaves its current index unchanged.
        QTest::keyClicks(list, QStringLiteral("x1"));
        EXPECT_EQ(list->currentIndex(), index) << name;
    }
    EXPECT_EQ(Screen()->PrimarySimulation(), before);

    // Down chooses the next height, which is stored, and the run follows.
    QComboBox* heights = List("Txt_HumanSize");
    heights->setCurrentIndex(0);
    // Down from index 0 selects height 1.6, which is stored and becomes the figure's height in the
    // next run.
    QTest::keyClick(heights, Qt::Key_Down);
    EXPECT_EQ(heights->currentIndex(), 1);
    EXPECT_NEAR(Setting().GetHumanSize(), 1.6, 1e-9);
    EXPECT_NEAR(Screen()->PrimarySimulation()->GetHuman().GetHumanHeight(), 1.6, 1e-9);

    // Another season is another setting and another run.
    ClickRadio("RB_Winter");
    EXPECT_FALSE(Setting().GetForSummer());
    // The winter setting has its jet temperature above the room temperature.
    EXPECT_GT(Setting().GetJetTemp(), Setting().GetRoomTemp());
}

TEST_F(TSimulationScreen, TheFigureIsDraggedAlongTheComfortZoneWithItsValues)
{
    ASSERT_TRUE(Open(QStringLiteral("Office")));
    const TSimProjectionView& drawing = PaintedDrawing();
    const double start = Setting().GetHumanPos();
    const THumanFigure& figure = Screen()->PrimarySimulation()->GetHuman();
    // Grab the figure by its middle at chest height.
    const double height = v_Room->GetProjectionData(Setting().GetView()).ProjHeight;
    // x is the figure's horizontal middle at its stored position; y is ProjHeight minus half the
    // figure's height.
    const QPointF grip = drawing.WorldToPixel(start + figure.GetHumanWidth() / 2,
                                              height - figure.GetHumanHeight() / 2);
    ASSERT_NE(drawing.IsInHumanFigure(grip.x(), grip.y(), start), TSimProjectionView::NotOnFigure);
    // Pixel offset of 0.5 m along x, taken as a difference so that the drawing's origin cancels
    // out.
    const QPointF halfMetre = drawing.WorldToPixel(0.5, 0) - drawing.WorldToPixel(0, 0);

    // Pressing on the figure and moving by half a metre moves the stored position by 0.5 m, within
    // 0.05 m for pixel rounding. The cursor shows a pointing hand during the drag.
    QTest::mousePress(Picture(), Qt::LeftButton, {}, grip.toPoint());
    QTest::mouseMove(Picture(), (grip + halfMetre).toPoint());
    const double moved = Setting().GetHumanPos();
    EXPECT_NEAR(moved, start + 0.5, 0.05);
    EXPECT_EQ(Picture()->cursor().shape(), Qt::PointingHandCursor);
    // The values at the figure are those of a full run with the figure standing there.
    TPlaneSimulation fresh(*v_Room, Setting());
    fresh.Run();
    const THumanAverages dragged = Screen()->PrimarySimulation()->GetHuman().GetAverageHuman();
    const THumanAverages expected = fresh.GetHuman().GetAverageHuman();
    EXPECT_DOUBLE_EQ(dragged.Velocity, expected.Velocity);
    EXPECT_DOUBLE_EQ(dragged.Temperature, expected.Temperature);
    EXPECT_DOUBLE_EQ(Screen()->PrimarySimulation()->GetHuman().GetSoundAtHead(),
                     fresh.GetHuman().GetSoundAtHead());

    // Far beyond the comfort zone's edge the figure stays.
    QTest::mouseMove(Picture(), (grip + 40 * halfMetre).toPoint());
    EXPECT_DOUBLE_EQ(Setting().GetHumanPos(), moved);
    QTest::mouseRelease(Picture(), Qt::LeftButton, {}, (grip + 40 * halfMetre).toPoint());
    // Without a press on the figure nothing is dragged.
    QTest::mouseMove(Picture(), grip.toPoint());
    EXPECT_DOUBLE_EQ(Setting().GetHumanPos(), moved);
}

TEST_F(TSimulationScreen, TheDesignChecksOfThePlaneShownAreListed)
{
    // In summer the cold air falls out of the hall's nozzle jets into the occupied zone: too
    // much draught there, while its nozzles are quiet enough.
    ASSERT_TRUE(Open(QStringLiteral("Hall")));
    auto* panel = Control<TCompliancePanel>("Grp_Compliance");
    // The Hall in summer lists more than five checks, with at least one failure.
    EXPECT_GT(panel->CheckCount(), 5);
    EXPECT_GE(panel->FailedCount(), 1);
    // Each check has three labels with the same object name. A failed check's first label starts
    // with "✗ " and turns crimson, and the third label gives the limit, for example "≤ NR " and
    // the room's maximum noise rate.
    const QList<QLabel*> draught =
        panel->findChildren<QLabel*>(QStringLiteral("Lbl_Check_maxDraughtRateSummer"));
    ASSERT_EQ(draught.size(), 3);
    EXPECT_TRUE(draught[0]->text().startsWith(QStringLiteral("✗ ")));
    EXPECT_EQ(draught[0]->palette().color(QPalette::WindowText), QColor(0xffdc143c));
    const QList<QLabel*> noise =
        panel->findChildren<QLabel*>(QStringLiteral("Lbl_Check_soundPowerSupply"));
    ASSERT_EQ(noise.size(), 3);
    EXPECT_FALSE(noise[0]->text().startsWith(QStringLiteral("✗ ")));
    EXPECT_NE(noise[0]->palette().color(QPalette::WindowText), QColor(0xffdc143c));
    EXPECT_EQ(noise[2]->text(),
              QStringLiteral("≤ NR ") + QString::number(v_Room->GetMaxNoiseRate()));
    // A winter temperature plane keeps the checks that need no velocities.
    ClickRadio("RB_Temperature");
    ClickRadio("RB_Winter");
    EXPECT_EQ(panel->findChildren<QLabel*>(QStringLiteral("Lbl_Check_maxDraughtRateSummer")).size(),
              0);
    EXPECT_EQ(panel->findChildren<QLabel*>(QStringLiteral("Lbl_Check_jetTemperatureWinter")).size(),
              3);
}

TEST_F(TSimulationScreen, ShowsTheValuesOfTheCommandLinesSimulation)
{
    for (const char* name : {"Office", "Hall", "Classroom"}) {
        // SCOPED_TRACE tags each failure with the room's name.
        SCOPED_TRACE(name);
        ASSERT_TRUE(Open(QString::fromLatin1(name)));
        // The command line simulates a stored setting with the same engine, from scratch.
        TPlaneSimulation alone(*v_Room, Setting());
        alone.Run();
        const THumanFigure& shown = Screen()->PrimarySimulation()->GetHuman();
        const THumanFigure& expected = alone.GetHuman();
        // Compares the offset, the speed and draught rate at every one of the PointCount points,
        // and the sound at chest, all within EXPECT_DOUBLE_EQ's 4-ULP tolerance.
        EXPECT_DOUBLE_EQ(shown.GetSimOffset(), expected.GetSimOffset());
        for (int point = 0; point < THumanFigure::PointCount; ++point) {
            EXPECT_DOUBLE_EQ(shown.GetSimResults()[point].SpeedAtPoint,
                             expected.GetSimResults()[point].SpeedAtPoint);
            EXPECT_DOUBLE_EQ(shown.GetSimResults()[point].DRAtPoint,
                             expected.GetSimResults()[point].DRAtPoint);
        }
        EXPECT_DOUBLE_EQ(shown.GetSoundAtChest(), expected.GetSoundAtChest());
    }
}

} // namespace
