#include "Walkthrough.h"

#include "PdfTestSupport.h"
#include "QStringPrinter.h"
#include "StoredRoom.h"

#include "catalogue/Product.h"
#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "screens/product/DimProduct.h"
#include "screens/reporting/Reporting.h"
#include "screens/simulation/Simulation.h"
#include "simulation/PlaneSimulation.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

const QString ClientName = QStringLiteral("Aker Property AS");
const QString ProjectName = QStringLiteral("Harbour Offices");
const QString RoomName = QStringLiteral("Pier Lab");
// A new project's room lies in its first building and storey.
const QString RoomPlace = QStringLiteral("Building_1 > Storey_1 > Pier Lab");
const QString SupplyRange = QStringLiteral("Kvadrat 4");
const QString ExhaustRange = QStringLiteral("Tak EC");
constexpr int SupplyQuantity = 4;

// Only keeps a broken step from hanging: the sanitizer builds are slow.
constexpr int Patience = 300000;

QString Msg(int MsgNr, const QStringList& Params = {})
{
    return TBaseMsg::GetUnicodeString(MsgNr, Params);
}

// The captions of the fields of a kind that are shown, for a step that misses one.
template <class TWidget> QString ShownCaptions(QWidget* Top)
{
    QStringList captions;
    for (TWidget* widget : Top->findChildren<TWidget*>())
        if (widget->isVisible())
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
                captions << QLatin1Char('"') + accessible->text(QAccessible::Name) +
                                QLatin1Char('"');
    return captions.join(QStringLiteral(", "));
}

} // namespace

void TWalkthrough::ExpectStep(TFrm_Ventorama::TStep Step, const char* ScreenName)
{
    ASSERT_EQ(Window().SelectedStep(), Step);
    EXPECT_EQ(Window().Commands()->item(Step)->foreground().color(), QColor(0xFFFF0000))
        << "the open step is the red one of the command list";
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(Screen()->objectName(), QString::fromLatin1(ScreenName));
    ASSERT_TRUE(Screen()->isVisible());
}

QString TWalkthrough::Label(const char* Name) const
{
    const auto* label = Named<QLabel>(Name);
    return label ? label->text() : QString();
}

bool TWalkthrough::IsShown(const char* Name) const
{
    const auto* widget = Named<QWidget>(Name);
    return widget && widget->isVisible();
}

bool TWalkthrough::IsChecked(const char* Name) const
{
    const auto* button = Named<QAbstractButton>(Name);
    return button && button->isChecked();
}

template <class TWidget> TWidget* TWalkthrough::Field(const QString& Caption, QWidget* Scope)
{
    QWidget* top = Scope ? Scope : Screen();
    auto* field = FindField<TWidget>(top, Caption);
    EXPECT_NE(field, nullptr) << "no field " << Caption.toStdString() << " among "
                              << ShownCaptions<TWidget>(top).toStdString();
    return field;
}

template <class TWidget> TWidget* TWalkthrough::Named(const char* Name) const
{
    auto* widget = Screen()->findChild<TWidget*>(QLatin1String(Name));
    EXPECT_NE(widget, nullptr) << "no " << Name;
    return widget;
}

void TWalkthrough::ClickOn(const QString& Text, QWidget* Scope)
{
    QAbstractButton* button = FindButton(Scope ? Scope : Screen(), Text);
    ASSERT_NE(button, nullptr) << "no button " << Text.toStdString();
    ASSERT_TRUE(button->isEnabled()) << Text.toStdString() << " is disabled";
    // A radio button or check box answers on its mark, not across its whole width.
    const bool marked = button->isCheckable() && !qobject_cast<QPushButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      marked ? QPoint(8, button->height() / 2) : button->rect().center());
}

void TWalkthrough::Type(const QString& Caption, const QString& Text, QWidget* Scope)
{
    auto* field = Field<QLineEdit>(Caption, Scope);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, Text);
    QTest::keyClick(field, Qt::Key_Return);
}

Cls_Room* TWalkthrough::ProjectRoom() const
{
    Cls_SimProject* project = v_Window->GetCurrentSimProject();
    if (!project)
        return nullptr;
    std::vector<Cls_Room*> rooms;
    project->CollectRooms(rooms);
    const auto room = std::find_if(rooms.begin(), rooms.end(), [](const Cls_Room* Room) {
        return Room->GetName() == RoomName;
    });
    return room == rooms.end() ? nullptr : *room;
}

void TWalkthrough::SignIn()
{
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Login, "FLogin"));
    ASSERT_NO_FATAL_FAILURE(TWindowFixture::SignIn());
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Manage, "FClients"));
    const auto* connection = Window().findChild<QLabel*>(QStringLiteral("Lbl_Connection"));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->text(), Window().GetCurrentUser()->GetDisplayName());
}

void TWalkthrough::CreateClientAndProject()
{
    ClickOn(QStringLiteral("New Project"));
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Project, "FEditProj"));
    Type(QStringLiteral("Project name"), ProjectName);
    Type(QStringLiteral("Client name"), ClientName);
    ClickOn(QStringLiteral("Continue"));

    // A new project opens on its configuration, its first room in the room panel.
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Config, "FConfig"));
    EXPECT_EQ(Label("Lbl_ConfigTitle"), Msg(38, {ClientName + " > " + ProjectName}));
    ASSERT_TRUE(IsShown("RoomEdit"));
    const QLineEdit* name = Field<QLineEdit>(QStringLiteral("Room name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Room_1"));
    ASSERT_NE(Window().GetCurrentClient(), nullptr);
    EXPECT_EQ(Window().GetCurrentClient()->GetName(), ClientName);
    ASSERT_NE(Window().GetOpenProject(), nullptr);
    EXPECT_EQ(Window().GetOpenProject()->GetName(), ProjectName);
}

void TWalkthrough::AddRoom()
{
    auto* panel = Named<QWidget>("RoomEdit");
    ASSERT_NE(panel, nullptr);
    Type(QStringLiteral("Room name"), RoomName, panel);
    ClickOn(QStringLiteral("Supply and Exhaust"), panel);
    const std::pair<const char*, const char*> values[] = {
        {"Supply airflow (m³/h)", "540"}, {"Exhaust airflow (m³/h)", "504"},
        {"Room width (m)", "6"},          {"Room depth (m)", "5"},
        {"Room height (m)", "2.8"},       {"Left wall (m)", "0.6"},
        {"Right wall (m)", "0.6"},        {"Front wall (m)", "0.6"},
        {"Back wall (m)", "0.6"},         {"Zone height (m)", "1.8"}};
    for (const auto& [caption, value] : values)
        ASSERT_NO_FATAL_FAILURE(
            Type(QString::fromUtf8(caption), QString::fromLatin1(value), panel));
    // Summer and winter each have a room and a jet temperature.
    const std::pair<const char*, std::pair<const char*, const char*>> seasons[] = {
        {"Grp_Summer", {"24", "16"}}, {"Grp_Winter", {"21", "29"}}};
    for (const auto& [group, temperatures] : seasons) {
        auto* box = panel->findChild<QWidget*>(QLatin1String(group));
        ASSERT_NE(box, nullptr);
        Type(QStringLiteral("Room temperature (°C)"), QString::fromLatin1(temperatures.first), box);
        Type(QStringLiteral("Jet temperature (°C)"), QString::fromLatin1(temperatures.second), box);
    }
    auto* roomType = Field<QComboBox>(QStringLiteral("Select room type"), panel);
    ASSERT_NE(roomType, nullptr);
    QTest::keyClicks(roomType, QStringLiteral("Meeting"));
    EXPECT_EQ(roomType->currentText(), QStringLiteral("Meeting room"));
    ClickOn(QStringLiteral("Continue"), panel);

    // A room without products goes on to choosing its supply.
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Product, "FProduct"));
    EXPECT_EQ(Label("Lbl_ProductTitle"), Msg(482, {RoomPlace}));
    EXPECT_TRUE(IsChecked("Btn_Supply"));
    EXPECT_TRUE(IsShown("Btn_Exhaust")) << "the room has an exhaust";
    Cls_Room* room = Window().GetCurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetName(), RoomName);
    EXPECT_TRUE(room->GetSupplyAndExhaust());
    EXPECT_NEAR(room->GetRoomSupplyAirflow(), 150, 1e-9) << "l/s";
    EXPECT_NEAR(room->GetRoomExhaustAirflow(), 140, 1e-9);
    EXPECT_DOUBLE_EQ(room->GetHeight(), 2.8);
    EXPECT_DOUBLE_EQ(room->GetJetWinterTemp(), 29);
    EXPECT_DOUBLE_EQ(room->GetComfortHeight(), 1.8);
}

void TWalkthrough::ChooseRange(const QString& Category, const QString& SubCategory,
                               const QString& Range)
{
    ClickOn(QStringLiteral("Tertiary"));
    ClickOn(QStringLiteral("Ceiling"));
    ClickOn(Category);
    ClickOn(SubCategory);
    ClickOn(QStringLiteral("Continue"));
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Product, "FRangeList"));
    ClickOn(Range);
    ClickOn(QStringLiteral("Continue"));
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Product, "FDimProduct"));
    EXPECT_EQ(Label("Lbl_DimTitle"), Msg(482, {RoomPlace}));
    EXPECT_EQ(Label("Lbl_RangeName"), Range);
}

void TWalkthrough::ChooseSupply()
{
    ASSERT_NO_FATAL_FAILURE(ChooseRange(QStringLiteral("Square diffuser"),
                                        QStringLiteral("Square multi-way diffusers"), SupplyRange));
    EXPECT_TRUE(IsChecked("Btn_Supply"));
}

void TWalkthrough::ChooseExhaust()
{
    ASSERT_NO_FATAL_FAILURE(ChooseRange(QStringLiteral("False ceiling grill"),
                                        QStringLiteral("Egg-crate grilles"), ExhaustRange));
    EXPECT_TRUE(IsChecked("Btn_Exhaust"));
}

void TWalkthrough::SizeProduct(int GrillKind)
{
    auto* sizing = qobject_cast<TFrm_DimProduct*>(Screen());
    ASSERT_NE(sizing, nullptr);
    if (GrillKind == GrillKindSupply) {
        auto* quantity = Field<QComboBox>(QStringLiteral("Quantity"));
        ASSERT_NE(quantity, nullptr);
        QTest::keyClicks(quantity, QString::number(SupplyQuantity));
        EXPECT_EQ(quantity->currentText(), QString::number(SupplyQuantity));
    }
    auto* table = Named<QTableWidget>("Grid_Candidates");
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->rowCount(), 0) << "no size of the range fits the room";
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    const TSelProductDims chosen = sizing->Lines().at(sizing->LineOfRow(0)).Line().Dims;
    ClickOn(QStringLiteral("Continue"));

    Cls_Room* room = Window().GetCurrentRoom();
    ASSERT_NE(room, nullptr);
    const Cls_SelSetting& stored = room->FindSelSetting(GrillKind);
    EXPECT_EQ(stored.GetProductId(), chosen.ProductId);
    EXPECT_EQ(stored.GetQuantity(), chosen.Quantity);
    if (GrillKind == GrillKindSupply) {
        EXPECT_EQ(chosen.Quantity, SupplyQuantity);
        // The room still lacks its exhaust: the guided screen asks for it.
        ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Product, "FProduct"));
        EXPECT_EQ(ErrorText(), Msg(110));
        EXPECT_TRUE(IsChecked("Btn_Exhaust"));
    } else {
        ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Positioning, "FPositioning"));
        EXPECT_EQ(Label("Lbl_Title"), Msg(483, {RoomPlace}));
    }
}

void TWalkthrough::Place()
{
    EXPECT_TRUE(IsChecked("Btn_Supply"));
    EXPECT_EQ(ErrorText(), Msg(452)) << "the exhaust is not placed yet";
    // The four diffusers in two rows instead of one.
    auto* rows = Field<QComboBox>(QStringLiteral("Rows"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->currentText(), QStringLiteral("1"));
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rows->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Label("Txt_Columns"), QStringLiteral("2"));
    ClickOn(QStringLiteral("Exhaust"));
    EXPECT_TRUE(IsChecked("Btn_Exhaust"));
    EXPECT_EQ(ErrorText(), QString()) << "every device in its place";

    Cls_Room* room = Window().GetCurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->FindSelSetting(GrillKindSupply).GetMounting(), TMounting::Ceiling);
    EXPECT_EQ(room->FindSelSetting(GrillKindSupply).GetRows(), 2);
    EXPECT_EQ(room->FindSelSetting(GrillKindExhaust).GetMounting(), TMounting::Ceiling);
    EXPECT_EQ(room->GetDeviceCount().Supply, SupplyQuantity);
    ClickOn(QStringLiteral("Continue"));

    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Simulation, "FSimulation"));
    EXPECT_EQ(Label("Lbl_Title"), Msg(484, {RoomPlace}));
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Reporting));
}

void TWalkthrough::Simulate(TSeason Season)
{
    const bool summer = Season == TSeason::Summer;
    ClickOn(summer ? QStringLiteral("Summer") : QStringLiteral("Winter"));
    auto* simulation = qobject_cast<TFrm_Simulation*>(Screen());
    ASSERT_NE(simulation, nullptr);
    ASSERT_NE(simulation->SimSetting(), nullptr);
    EXPECT_EQ(simulation->SimSetting()->GetForSummer(), summer);
    EXPECT_TRUE(simulation->SimSetting()->GetForSpeed()) << "velocities unless asked otherwise";

    // Summer: a room one degree warmer; winter: a jet one degree cooler.
    const QString caption =
        summer ? QStringLiteral("Room temperature (°C)") : QStringLiteral("Jet temperature (°C)");
    auto* temperatures = Field<QComboBox>(caption);
    ASSERT_NE(temperatures, nullptr);
    const double before = summer ? 24 : 29;
    const double after = summer ? 25 : 28;
    EXPECT_EQ(temperatures->currentText().toDouble(), before);
    QTest::keyClick(temperatures, summer ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(temperatures->currentText().toDouble(), after);

    const Cls_SimSetting* setting = simulation->SimSetting();
    EXPECT_DOUBLE_EQ(summer ? setting->GetRoomTemp() : setting->GetJetTemp(), after);
    const TPlaneSimulation* run = simulation->PrimarySimulation();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->GetZones().empty()) << "the supply jets were followed";
    EXPECT_FALSE(run->GetProbes().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Simulation, "FSimulation"));
}

void TWalkthrough::WritePdf()
{
    ClickOn(QStringLiteral("Continue"));
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Reporting, "FReporting"));
    auto* reporting = qobject_cast<TFrm_Reporting*>(Screen());
    ASSERT_NE(reporting, nullptr);
    ASSERT_TRUE(ServeUntil([&] { return !reporting->IsWorking(); }, Patience));
    ASSERT_NE(reporting->ShownReport(), nullptr);
    EXPECT_EQ(Label("Lbl_Title"), Msg(649, {ClientName + " > " + ProjectName}));
    EXPECT_TRUE(IsChecked("RB_CurrRoom")) << "the room's report";

    // The save dialog is answered as the reporting screen's tests answer it: the file is
    // chosen (typing into the platform's dialog is at the mercy of its completer), then
    // its Save button is pressed.
    const QString pdf = v_Output.filePath(QStringLiteral("pier-lab.pdf"));
    // Local: a step that stops early leaves no answer behind for a later one.
    QTimer answer;
    answer.setSingleShot(true);
    bool answered = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        answered = true;
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no save dialog";
            return;
        }
        dialog->selectFile(pdf);
        if (QAbstractButton* save = FindButton(dialog, dialog->labelText(QFileDialog::Accept)))
            QTest::mouseClick(save, Qt::LeftButton);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the save dialog did not take the file";
            dialog->reject();
        }
    });
    answer.start(0);
    ClickOn(QStringLiteral("Create pdf report"));
    ASSERT_TRUE(ServeUntil([&] { return answered; }, Patience));
    ASSERT_TRUE(ServeUntil([&] { return !reporting->IsWorking(); }, Patience));
    EXPECT_EQ(ErrorText(), Msg(618));

    const QByteArray bytes = ReadBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
    const QString text =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).Output);
    EXPECT_TRUE(text.contains(RoomName)) << text.left(2000).toStdString();
}

void TWalkthrough::SaveProject()
{
    ClickOn(QStringLiteral("Save Project"));
    EXPECT_EQ(ErrorText(), Msg(491));
    EXPECT_FALSE(Window().HasUnsavedProject());
    Cls_Room* room = ProjectRoom();
    ASSERT_NE(room, nullptr);
    v_Saved = StoredRoom(*room);
}

void TWalkthrough::RestartAndCheck()
{
    ASSERT_NO_FATAL_FAILURE(RestartWindow());
    ASSERT_NO_FATAL_FAILURE(SignIn());
    EXPECT_EQ(Window().ShownMessage(), QString()) << "a saved project needs no recovery";
    ClickOn(ClientName);
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Project, "FProjects"));
    ClickOn(ProjectName);
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Config, "FConfig"));
    EXPECT_EQ(Label("Lbl_ConfigTitle"), Msg(38, {ClientName + " > " + ProjectName}));
    EXPECT_FALSE(IsShown("RoomEdit")) << "the project has its room";

    // Read before any screen shows the room: what the service kept.
    Cls_Room* room = ProjectRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(StoredRoom(*room), v_Saved);
    for (const auto& [kind, range] :
         {std::pair{GrillKindSupply, SupplyRange}, std::pair{GrillKindExhaust, ExhaustRange}}) {
        const Cls_Product* product = room->FindProduct(kind);
        ASSERT_NE(product, nullptr) << kind;
        EXPECT_EQ(product->GetRange(), range);
    }
    EXPECT_EQ(room->FindSelSetting(GrillKindSupply).GetRows(), 2);
    const Cls_SimSetting* summer = room->FindSimSetting(TRoomView::FrontWall, true, true);
    const Cls_SimSetting* winter = room->FindSimSetting(TRoomView::FrontWall, false, true);
    ASSERT_NE(summer, nullptr);
    ASSERT_NE(winter, nullptr);
    EXPECT_DOUBLE_EQ(summer->GetRoomTemp(), 25);
    EXPECT_DOUBLE_EQ(winter->GetJetTemp(), 28);

    // A placed room opens on its simulation.
    QAbstractButton* row = FindButton(Screen(), RoomName);
    ASSERT_NE(row, nullptr);
    QTest::mouseDClick(row, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ExpectStep(TFrm_Ventorama::Item_Simulation, "FSimulation"));
    EXPECT_EQ(Label("Lbl_Title"), Msg(484, {RoomPlace}));
    const QComboBox* roomTemperature = Field<QComboBox>(QStringLiteral("Room temperature (°C)"));
    ASSERT_NE(roomTemperature, nullptr);
    EXPECT_EQ(roomTemperature->currentText().toDouble(), 25) << "summer, as it was left";
}
