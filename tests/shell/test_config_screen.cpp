#include "WindowFixture.h"

#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "screens/config/Config.h"
#include "widgets/CardMenu.h"
#include "widgets/UnitField.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using TStep = TFrm_Ventorama::TStep;

// Signed in; the project is made through the project panel or is the demo's.
class TConfigScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        SignIn();
    }

    void TearDown() override
    {
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(unit->DefaultIndex());
    }

    // A new, empty project made as a person makes it: the configuration opens on it.
    void NewProject()
    {
        Window().NewProject();
        Field(QStringLiteral("Project name"))->setText(QStringLiteral("Harbour Offices"));
        Field(QStringLiteral("Client name"))->setText(QStringLiteral("Aker Property AS"));
        Click(QStringLiteral("Continue"));
        ASSERT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    }

    void OpenDemoProject()
    {
        TWindowFixture::OpenDemoProject();
        ASSERT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    }

    TFrm_Config& Config() { return *Window().findChild<TFrm_Config*>(); }
    TProjectTree& Tree() { return *Config().Tree(); }
    Cls_SimProject& Project() { return *Window().GetCurrentSimProject(); }
    QWidget* Panel(const char* Name) { return Window().findChild<QWidget*>(QLatin1String(Name)); }
    template <class TWidget> TWidget* In(const char* PanelName, const char* Name)
    {
        return Panel(PanelName)->findChild<TWidget*>(QLatin1String(Name));
    }
    TUnitField* RoomField(const char* Name) { return In<TUnitField>("RoomEdit", Name); }

    int RowOf(const QString& Name)
    {
        for (int i = 0; i < Tree().RowCount(); ++i)
            if (Tree().RowAt(i)->findChild<QPushButton*>(QStringLiteral("Btn_Name"))->text() ==
                Name)
                return i;
        return -1;
    }
    QStringList RowNames()
    {
        QStringList names;
        for (int i = 0; i < Tree().RowCount(); ++i)
            names << Tree().RowAt(i)->findChild<QPushButton*>(QStringLiteral("Btn_Name"))->text();
        return names;
    }
    void ClickRow(const QString& Name)
    {
        const int row = RowOf(Name);
        ASSERT_GE(row, 0) << Name.toStdString();
        QTest::mouseClick(Tree().RowAt(row)->findChild<QPushButton*>(QStringLiteral("Btn_Name")),
                          Qt::LeftButton);
    }
    void MenuCommand(const QString& RowName, TCardMenu::TCommand Command)
    {
        const int row = RowOf(RowName);
        ASSERT_GE(row, 0) << RowName.toStdString();
        QTest::mouseClick(Tree().RowAt(row)->findChild<QToolButton*>(QStringLiteral("Btn_Menu")),
                          Qt::LeftButton);
        const char* const menus[] = {"BuildingMenu", "FloorMenu", "RoomMenu"};
        auto* menu =
            Window().findChild<TCardMenu*>(QLatin1String(menus[Tree().RowAt(row)->Kind()]));
        ASSERT_TRUE(menu->isVisible());
        menu->Action(Command)->trigger();
        menu->hide();
    }
    void Type(QLineEdit* Field, const QString& Text)
    {
        Field->setFocus();
        Field->clear();
        QTest::keyClicks(Field, Text);
    }
    // A room is saved with its acoustics: the first room type unless one is chosen.
    void ChooseRoomType()
    {
        auto* types = In<QComboBox>("RoomEdit", "CB_RoomType");
        if (types->currentIndex() < 0)
            types->setCurrentIndex(0);
    }
    void ContinueRoom()
    {
        QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Continue"), Qt::LeftButton);
    }
    bool RoomPanelShown() { return Panel("RoomEdit")->isVisible(); }

    std::vector<Cls_Room*> Rooms()
    {
        std::vector<Cls_Room*> rooms;
        Project().CollectRooms(rooms);
        return rooms;
    }
};

TEST_F(TConfigScreen, AnEmptyProjectGetsItsFirstBuildingStoreyAndRoomInTheRoomPanel)
{
    NewProject();
    EXPECT_EQ(RowNames(), (QStringList{"Building_1", "Storey_1", "Room_1"}));
    ASSERT_TRUE(RoomPanelShown());
    EXPECT_EQ(In<QLineEdit>("RoomEdit", "Txt_Name")->text(), QStringLiteral("Room_1"));
    EXPECT_TRUE(In<QRadioButton>("RoomEdit", "RB_SupplyOnly")->isChecked());
    EXPECT_FALSE(RoomField("Txt_ExhaustAirflow")->isVisible());
    EXPECT_FALSE(Button(QStringLiteral("New Building"))->isEnabled()) << "the tree waits";

    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);
    EXPECT_FALSE(RoomPanelShown());
    EXPECT_TRUE(Button(QStringLiteral("New Building"))->isEnabled());
    EXPECT_TRUE(Tree().RowAt(RowOf(QStringLiteral("Room_1")))->IsSelected());
    EXPECT_EQ(Window().GetOpenProject()->GetRooms(), 1) << "the counts are kept";
}

TEST_F(TConfigScreen, EnterWalksTheFieldsInTheirOrderAndRewritesTheValue)
{
    NewProject();
    // Supply only: the exhaust airflow is skipped.
    const char* const chain[] = {"Txt_Name",          "Txt_SupplyAirflow",  "Txt_SummerRoomTemp",
                                 "Txt_SummerJetTemp", "Txt_WinterRoomTemp", "Txt_WinterJetTemp",
                                 "Txt_Width",         "Txt_Depth",          "Txt_Height",
                                 "Txt_Left",          "Txt_Right",          "Txt_Front",
                                 "Txt_Back",          "Txt_ZoneHeight"};
    In<QLineEdit>("RoomEdit", chain[0])->setFocus();
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(chain[i]));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), In<QComboBox>("RoomEdit", "CB_RoomType"));

    Type(RoomField("Txt_Width"), QStringLiteral("5,5"));
    QTest::keyClick(RoomField("Txt_Width"), Qt::Key_Return);
    EXPECT_EQ(RoomField("Txt_Width")->text(), QStringLiteral("5.50"));
}

TEST_F(TConfigScreen, NewBuildingProposesTheNextFreeNumberAndBackGivesItBack)
{
    NewProject();
    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);
    Cls_Building::SaveBuilding(Project(), nullptr, QStringLiteral("Building_4"));
    Window().OpenStep(TFrm_Ventorama::Item_Config);

    auto* name = In<QLineEdit>("BuildingEdit", "Txt_Name");
    Click(QStringLiteral("New Building"));
    EXPECT_EQ(name->text(), QStringLiteral("Building_5"));
    QTest::mouseClick(In<QPushButton>("BuildingEdit", "Btn_Back"), Qt::LeftButton);
    Click(QStringLiteral("New Building"));
    EXPECT_EQ(name->text(), QStringLiteral("Building_5"));

    QTest::mouseClick(In<QPushButton>("BuildingEdit", "Btn_Continue"), Qt::LeftButton);
    EXPECT_TRUE(Tree().RowAt(RowOf(QStringLiteral("Building_5")))->IsSelected());
    Click(QStringLiteral("New Building"));
    EXPECT_EQ(name->text(), QStringLiteral("Building_6"));
}

TEST_F(TConfigScreen, BuildingAndStoreyNamesAreChecked)
{
    NewProject();
    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);
    struct TCase
    {
        const char* Panel;
        const char* Name;
        int MsgNr;
    };
    const TCase cases[] = {
        {"BuildingEdit", "  ", 36},
        {"BuildingEdit", "building_1", 680},
        {"FloorEdit", "", 121},
        {"FloorEdit", "STOREY_1", 37},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        if (QLatin1String(test.Panel) == QLatin1String("BuildingEdit"))
            Click(QStringLiteral("New Building"));
        else
            QTest::mouseClick(Tree()
                                  .RowAt(RowOf(QStringLiteral("Building_1")))
                                  ->findChild<QPushButton*>(QStringLiteral("Btn_Add")),
                              Qt::LeftButton);
        Type(In<QLineEdit>(test.Panel, "Txt_Name"), QString::fromLatin1(test.Name));
        QTest::mouseClick(In<QPushButton>(test.Panel, "Btn_Continue"), Qt::LeftButton);
        EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(test.MsgNr));
        EXPECT_TRUE(Panel(test.Panel)->isVisible());
        QTest::mouseClick(In<QPushButton>(test.Panel, "Btn_Back"), Qt::LeftButton);
    }
    EXPECT_EQ(RowNames(), (QStringList{"Building_1", "Storey_1", "Room_1"}));
}

TEST_F(TConfigScreen, TheComfortZoneMustFitTheRoomWidth)
{
    struct TCase
    {
        const char* Left;
        const char* Right;
        bool Accepted;
    };
    const TCase cases[] = {{"2", "3.5", false}, {"2", "3", true}};
    NewProject();
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Right);
        ASSERT_TRUE(RoomPanelShown());
        Type(RoomField("Txt_Width"), QStringLiteral("5"));
        Type(RoomField("Txt_Left"), QString::fromLatin1(test.Left));
        Type(RoomField("Txt_Right"), QString::fromLatin1(test.Right));
        ChooseRoomType();
        ContinueRoom();
        Cls_Room* room = Rooms().front();
        if (test.Accepted) {
            EXPECT_FALSE(RoomPanelShown());
            EXPECT_DOUBLE_EQ(room->GetWidth(), 5);
            EXPECT_DOUBLE_EQ(room->GetComfortDistanceRight(), 3);
            EXPECT_EQ(Window().GetCurrentRoom(), room) << "the saved room goes on";
        } else {
            EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(677));
            EXPECT_TRUE(RoomPanelShown());
            EXPECT_TRUE(RoomField("Txt_Left")->hasFocus());
            EXPECT_DOUBLE_EQ(room->GetWidth(), 6) << "nothing is saved";
        }
    }
}

TEST_F(TConfigScreen, ARoomNeedsItsAcousticsAndAValidFactor)
{
    NewProject();
    ContinueRoom();
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(669));
    ASSERT_TRUE(RoomPanelShown());

    QTest::mouseClick(In<QRadioButton>("RoomEdit", "RB_Absorption"), Qt::LeftButton, {},
                      QPoint(8, 8));
    EXPECT_FALSE(In<QComboBox>("RoomEdit", "CB_RoomType")->isEnabled());
    for (const char* factor : {"0", "1", "abc"}) {
        Type(In<QLineEdit>("RoomEdit", "Txt_Absorption"), QString::fromLatin1(factor));
        ContinueRoom();
        EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(651)) << factor;
    }
    Type(In<QLineEdit>("RoomEdit", "Txt_Absorption"), QStringLiteral("0.25"));
    ContinueRoom();
    EXPECT_FALSE(RoomPanelShown());
    Cls_Room* room = Rooms().front();
    EXPECT_EQ(room->GetAcousticType(), 2);
    EXPECT_DOUBLE_EQ(room->GetAcousticData(), 0.25);

    // Shown again, the factor keeps its second decimal.
    Window().OpenStep(TFrm_Ventorama::Item_Config);
    MenuCommand(QStringLiteral("Room_1"), TCardMenu::Edit);
    EXPECT_EQ(In<QLineEdit>("RoomEdit", "Txt_Absorption")->text(), QStringLiteral("0.25"));
}

TEST_F(TConfigScreen, RoomTemperaturesOutOfRangeShowTheLimitsInTheCurrentUnit)
{
    struct TCase
    {
        int Unit;
        const char* Typed;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, "45", "The room temperature is outside the range of 10.0 °C to 40.0 °C."},
        {1, "113", "The room temperature is outside the range of 50.0 °F to 104.0 °F."},
    };
    NewProject();
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Typed);
        TTemperature::Unit().SetCurrentIndex(test.Unit);
        Window().UnitChanged();
        MenuCommand(QStringLiteral("Room_1"), TCardMenu::Edit);
        Type(RoomField("Txt_SummerRoomTemp"), QString::fromLatin1(test.Typed));
        ContinueRoom();
        EXPECT_EQ(ErrorText(), QString::fromUtf8(test.Expected));
        EXPECT_TRUE(RoomField("Txt_SummerRoomTemp")->hasFocus());
        EXPECT_DOUBLE_EQ(Rooms().front()->GetRoomSummerTemp(), 20);
    }
}

TEST_F(TConfigScreen, SupplyOnlyRemovesTheExhaustDevicesAndSelection)
{
    OpenDemoProject();
    Cls_Room* room = nullptr;
    for (Cls_Room* candidate : Rooms())
        if (candidate->GetSupplyAndExhaust() && candidate->GetDeviceCount().Exhaust > 0)
            room = candidate;
    ASSERT_NE(room, nullptr);
    const int supply = room->GetDeviceCount().Supply;
    ASSERT_GT(supply, 0);

    MenuCommand(room->GetName(), TCardMenu::Edit);
    EXPECT_TRUE(RoomField("Txt_ExhaustAirflow")->isVisible());
    QTest::mouseClick(In<QRadioButton>("RoomEdit", "RB_SupplyOnly"), Qt::LeftButton, {},
                      QPoint(8, 8));
    EXPECT_FALSE(RoomField("Txt_ExhaustAirflow")->isVisible());
    ChooseRoomType();
    ContinueRoom();

    EXPECT_FALSE(room->GetSupplyAndExhaust());
    EXPECT_EQ(room->GetDeviceCount().Exhaust, 0);
    EXPECT_EQ(room->GetDeviceCount().Supply, supply);
    for (const auto& setting : room->GetSelSettings())
        EXPECT_NE(setting->GetGrillKind(), GrillKindExhaust);
    EXPECT_DOUBLE_EQ(room->GetRoomExhaustAirflow(), room->GetRoomSupplyAirflow());
}

TEST_F(TConfigScreen, TheReverberationCheckIsTheSameInFeetAndMetres)
{
    NewProject();
    auto* types = In<QComboBox>("RoomEdit", "CB_RoomType");
    auto* check = In<QLabel>("RoomEdit", "Lbl_Check");
    ASSERT_GT(types->count(), 1);
    types->setCurrentIndex(1);
    Q_EMIT types->activated(1);
    const QString metres = check->text();
    ASSERT_FALSE(metres.isEmpty());
    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);

    TLength::Unit().SetCurrentIndex(1);
    Window().UnitChanged();
    MenuCommand(QStringLiteral("Room_1"), TCardMenu::Edit);
    EXPECT_EQ(In<QLabel>("RoomEdit", "Lbl_Width")->text(), QStringLiteral("Room width (ft)"));
    EXPECT_EQ(RoomField("Txt_Width")->text(), QStringLiteral("19.69"));
    types->setCurrentIndex(1);
    Q_EMIT types->activated(1);
    EXPECT_EQ(check->text(), metres);
}

TEST_F(TConfigScreen, SelectingAStoreyDisablesContinueAndDropsTheWindowsRoom)
{
    OpenDemoProject();
    Cls_Room* room = Rooms().front();
    const int row = RowOf(room->GetName());
    ASSERT_GE(row, 0);
    QTest::mouseDClick(Tree().RowAt(row)->findChild<QPushButton*>(QStringLiteral("Btn_Name")),
                       Qt::LeftButton);
    EXPECT_EQ(Window().GetCurrentRoom(), room);
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Product));

    Window().OpenStep(TFrm_Ventorama::Item_Config);
    EXPECT_TRUE(Button(QStringLiteral("Continue"))->isEnabled());
    const auto [floorName, buildingName] = Config().GetRoomParents(room);
    EXPECT_FALSE(floorName.isEmpty());
    ClickRow(floorName);
    EXPECT_FALSE(Button(QStringLiteral("Continue"))->isEnabled());
    EXPECT_EQ(Window().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Product));
}

TEST_F(TConfigScreen, EachKindIsCopiedAndDeletedAfterTheQuestion)
{
    struct TCase
    {
        const char* Row;
        int MsgNr;
    };
    const TCase cases[] = {{"Room_1", 504}, {"Storey_1", 502}, {"Building_1", 500}};
    NewProject();
    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Row);
        const QString original = QString::fromLatin1(test.Row);
        const int rowsBefore = Tree().RowCount();
        MenuCommand(original, TCardMenu::Copy);
        ASSERT_GT(Tree().RowCount(), rowsBefore);
        QString copy;
        for (int i = 0; i < Tree().RowCount(); ++i)
            if (Tree().RowAt(i)->IsSelected())
                copy = RowNames().at(i);
        EXPECT_NE(copy, original);
        EXPECT_TRUE(copy.startsWith(original)) << copy.toStdString();

        MenuCommand(copy, TCardMenu::Delete);
        EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(test.MsgNr, {copy}));
        Click(QStringLiteral("Yes"));
        EXPECT_EQ(Tree().RowCount(), rowsBefore);
        EXPECT_EQ(RowOf(copy), -1);
    }
}

TEST_F(TConfigScreen, DeletingTheChosenRoomsBuildingTakesTheRoomFromTheWindow)
{
    NewProject();
    ChooseRoomType();
    ContinueRoom();
    ASSERT_NE(Window().GetCurrentRoom(), nullptr);
    Window().OpenStep(TFrm_Ventorama::Item_Config);
    MenuCommand(QStringLiteral("Building_1"), TCardMenu::Delete);
    Click(QStringLiteral("Yes"));
    EXPECT_EQ(Window().GetCurrentRoom(), nullptr);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Product));
    EXPECT_EQ(Tree().RowCount(), 0);

    // The screen keeps nothing of a closed project.
    Window().CloseOpenProject(false);
    Window().UnitChanged();
    EXPECT_EQ(Tree().RowCount(), 0);
}

TEST_F(TConfigScreen, MoreInformationShowsTheRoomsValuesWithUnits)
{
    NewProject();
    QTest::mouseClick(In<QPushButton>("RoomEdit", "Btn_Back"), Qt::LeftButton);
    TTreeRow* row = Tree().RowAt(RowOf(QStringLiteral("Room_1")));
    const int closedHeight = row->height();
    QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("Btn_More")), Qt::LeftButton);
    auto* information = row->findChild<QLabel*>(QStringLiteral("Lbl_Information"));
    ASSERT_TRUE(information->isVisible());
    EXPECT_GT(row->height(), closedHeight);
    const QString text = information->text();
    for (const char* part : {"Room temperature: 20.0 °C", "Width: 6.00 m", "Exhaust airflow: N/A",
                             "Zone height: 2.00 m"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

} // namespace
