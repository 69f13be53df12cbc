/*
 * Runs the simulation screen for one room: a scrolling column of choices beside a 2D and 3D
 * picture area. SetRoomFloorBuilding takes the supply selection, fills the view list, finds the
 * setting for view, season and profile, and calls FullRefresh, which fills every control while
 * v_FieldSet is true and then runs. User changes are written into the room through its Sync calls
 * and followed by Run, which builds the primary plane simulation, possibly a second one for the
 * other view, and repaints. A new view, season or profile looks up another setting and refreshes
 * everything.
 */
#include "screens/simulation/Simulation.h"

#include "catalogue/Product.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Units.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "screens/RoomPlace.h"
#include "screens/simulation/CompliancePanel.h"
#include "screens/simulation/ContourLevels.h"
#include "screens/simulation/SimulationChoices.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomCompliance.h"
#include "views/Frame3D.h"
#include "views/RoomPicture.h"
#include "views/SimProjectionView.h"
#include "widgets/ArrowKeyLists.h"
#include "widgets/Named.h"
#include "widgets/PictureArea.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"
#include "widgets/SimulationBox.h"
#include "widgets/Viewport3D.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using namespace SimulationChoices;

namespace {

// Colours of the bracketed room values: Grey when they match what is simulated, Crimson when
// MarkBracket is told they differ.
const QColor Grey(0xff4a4a4a);
const QColor Crimson(0xffdc143c);
constexpr int ChoicesWidth = 330;
// Stored and shown temperatures that differ by less than this are the same, °C.
constexpr double SameTemperature = 0.01;

QString Bracketed(const QString& Value)
{
    return QLatin1Char('[') + Value + QLatin1Char(']');
}

// Each item carries its value as item data, read back later through currentData; clear and the new
// current index both fire currentIndexChanged, so callers hold v_FieldSet while filling.
void FillList(QComboBox* List, const TChoiceList& Choices)
{
    List->clear();
    for (const TChoice& choice : Choices.Items)
        List->addItem(choice.Text, choice.Value);
    List->setCurrentIndex(Choices.Selected);
}

} // namespace

TFrm_Simulation::TFrm_Simulation(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FSimulation"));
    // The controls must exist before ConnectControls refers to them.
    BuildControls();
    ConnectControls();
}

TFrm_Simulation::~TFrm_Simulation() = default;

void TFrm_Simulation::BuildControls()
{
    Lbl_Title = Named<QLabel>("Lbl_Title", this);
    ShowAsTitle(Lbl_Title, 1.3);
    Txt_SimViews = Named<QComboBox>("Txt_SimViews", this);

    RB_Velocities = Named<QRadioButton>("RB_Velocities", this, QStringLiteral("Velocity profile"));
    RB_Temperature =
        Named<QRadioButton>("RB_Temperature", this, QStringLiteral("Temperature profile"));
    RB_Summer = Named<QRadioButton>("RB_Summer", this, QStringLiteral("Summer"));
    RB_Winter = Named<QRadioButton>("RB_Winter", this, QStringLiteral("Winter"));
    // Two groups of two: a season and a kind of contour are always chosen.
    for (const auto& [first, second] :
         {std::pair{RB_Velocities, RB_Temperature}, std::pair{RB_Summer, RB_Winter}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        // The first of each pair starts checked, so a new screen asks for velocities in summer; no
        // handler is connected yet, so these checks run nothing.
        first->setChecked(true);
    }

    Lbl_UnitAirflow = Named<QLabel>("Lbl_UnitAirflow", this);
    Lbl_RoomAirflow = Named<QLabel>("Lbl_RoomAirflow", this);
    Lbl_UnitAirflowSel = Named<QLabel>("Lbl_UnitAirflowSel", this);
    Lbl_RoomAirflowSel = Named<QLabel>("Lbl_RoomAirflowSel", this);
    Lbl_UnitAirflowSet = Named<QLabel>("Lbl_UnitAirflowSet", this);
    Lbl_RoomAirflowSet = Named<QLabel>("Lbl_RoomAirflowSet", this);
    SB_Airflow = Named<QScrollBar>("SB_Airflow", this, Qt::Horizontal);
    SB_Airflow->setSingleStep(10);
    Btn_ResetAirflow =
        Named<QPushButton>("Btn_ResetAirflow", this, QStringLiteral("Reset airflow"));

    Lbl_RoomTemp = Named<QLabel>("Lbl_RoomTemp", this);
    Lbl_RoomTempSel = Named<QLabel>("Lbl_RoomTempSel", this);
    Txt_RoomTemp = Named<QComboBox>("Txt_RoomTemp", this);
    Lbl_JetTemp = Named<QLabel>("Lbl_JetTemp", this);
    Lbl_JetTempSel = Named<QLabel>("Lbl_JetTempSel", this);
    Txt_JetTemp = Named<QComboBox>("Txt_JetTemp", this);
    Lbl_Angle = Named<QLabel>("Lbl_Angle", this, QStringLiteral("Angle"));
    Lbl_AngleSel = Named<QLabel>("Lbl_AngleSel", this);
    Txt_Angle = Named<QComboBox>("Txt_Angle", this);
    Lbl_HumanSize = Named<QLabel>("Lbl_HumanSize", this);
    Txt_HumanSize = Named<QComboBox>("Txt_HumanSize", this);

    Rect_Velocities = new TContourLevels(TContourLevels::Velocities(), this);
    Rect_Temperature = new TContourLevels(TContourLevels::TemperatureDifferences(), this);
    Rect_Temperature->hide();
    Grp_Compliance = new TCompliancePanel(this);

    PB_SimulViews = Named<TSimulationBox>("PB_SimulViews", this);
    v_Pictures = new TPictureArea(PB_SimulViews, this);
    VP_3D = v_Pictures->Viewport();
    // Every change runs the simulation again: the 2D picture must not wait for the 3D one.
    VP_3D->SetAlwaysOnWorker(true);
    // Returns no job until room, setting and primary simulation all exist; the second simulation
    // may be null and is passed as such.
    VP_3D->SetRenderer([this](QSize Size) -> TViewport3D::TFrameJob {
        if (!v_CurrRoom || !v_SimSetting || !v_PrimSim)
            return nullptr;
        return T3DFrame::RenderJob(TRoomPicture::Simulation3DFrame(*v_CurrRoom, *v_SimSetting,
                                                                   *v_PrimSim, v_SecSim.get(),
                                                                   v_Pictures->CameraShift()),
                                   Size);
    });
    Btn_Back = Named<QPushButton>("Btn_Back", this, QStringLiteral("Back"));
    Btn_Continue = Named<QPushButton>("Btn_Continue", this, QStringLiteral("Continue"));

    // Each label's shortcut focuses its field; DefineShortHelp later reads these buddies to give
    // each field its label's text as accessible name.
    const std::pair<QLabel*, QWidget*> buddies[] = {{Lbl_RoomTemp, Txt_RoomTemp},
                                                    {Lbl_JetTemp, Txt_JetTemp},
                                                    {Lbl_Angle, Txt_Angle},
                                                    {Lbl_HumanSize, Txt_HumanSize},
                                                    {Lbl_UnitAirflow, SB_Airflow}};
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);

    // Caption, the room's value in brackets, the simulated value or its list.
    auto* choices = new QGridLayout;
    int row = 0;
    // row++ moves on after each row's last widget: the view list spans row 0, the profile pair is
    // row 1, the season pair row 2, then the airflow rows.
    choices->addWidget(Txt_SimViews, row++, 0, 1, 3);
    choices->addWidget(RB_Velocities, row, 0);
    choices->addWidget(RB_Temperature, row++, 1, 1, 2);
    choices->addWidget(RB_Summer, row, 0);
    choices->addWidget(RB_Winter, row++, 1, 1, 2);
    choices->addWidget(Lbl_UnitAirflow, row, 0);
    choices->addWidget(Lbl_UnitAirflowSel, row, 1);
    choices->addWidget(Lbl_UnitAirflowSet, row++, 2);
    choices->addWidget(Lbl_RoomAirflow, row, 0);
    choices->addWidget(Lbl_RoomAirflowSel, row, 1);
    choices->addWidget(Lbl_RoomAirflowSet, row++, 2);
    choices->addWidget(SB_Airflow, row++, 0, 1, 3);
    choices->addWidget(Btn_ResetAirflow, row++, 0, 1, 3, Qt::AlignRight);
    choices->addWidget(Lbl_RoomTemp, row, 0);
    choices->addWidget(Lbl_RoomTempSel, row, 1);
    choices->addWidget(Txt_RoomTemp, row++, 2);
    choices->addWidget(Lbl_JetTemp, row, 0);
    choices->addWidget(Lbl_JetTempSel, row, 1);
    choices->addWidget(Txt_JetTemp, row++, 2);
    choices->addWidget(Lbl_Angle, row, 0);
    choices->addWidget(Lbl_AngleSel, row, 1);
    choices->addWidget(Txt_Angle, row++, 2);
    choices->addWidget(Lbl_HumanSize, row, 0);
    choices->addWidget(Txt_HumanSize, row++, 2);
    choices->addWidget(Rect_Velocities, row++, 0, 1, 3);
    choices->addWidget(Rect_Temperature, row++, 0, 1, 3);
    choices->addWidget(Grp_Compliance, row++, 0, 1, 3);
    choices->setRowStretch(row, 1);
    choices->setColumnStretch(0, 1);
    for (QComboBox* list : {Txt_RoomTemp, Txt_JetTemp, Txt_Angle, Txt_HumanSize})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* choicesBox = new QWidget;
    choicesBox->setLayout(choices);
    // The pictures take what the choices leave; on a small screen the choices scroll.
    auto* choicesScroll = Named<QScrollArea>("Scr_Choices", this);
    choicesScroll->setWidget(choicesBox);
    choicesScroll->setWidgetResizable(true);
    choicesScroll->setFrameShape(QFrame::NoFrame);
    choicesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The choices keep a fixed width; the picture area in the same row gets stretch 1 and so takes
    // the rest.
    choicesScroll->setFixedWidth(ChoicesWidth);

    auto* work = new QHBoxLayout;
    work->addWidget(choicesScroll);
    work->addWidget(v_Pictures, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(Btn_Back);
    commands->addStretch();
    commands->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(work, 1);
    layout->addLayout(commands);
}

void TFrm_Simulation::ConnectControls()
{
    // Wraps a handler so that it runs only when no fill is under way and a room and setting exist;
    // every list, bar and edit change that the Fill methods make therefore stays silent.
    const auto unlessFilling = [this](void (TFrm_Simulation::*Handler)()) {
        return [this, Handler] {
            if (!v_FieldSet && v_CurrRoom && v_SimSetting)
                (this->*Handler)();
        };
    };
    for (QComboBox* list : {Txt_SimViews, Txt_RoomTemp, Txt_JetTemp, Txt_Angle, Txt_HumanSize})
        AcceptArrowKeysOnly(list);
    connect(Txt_SimViews, &QComboBox::currentIndexChanged, this,
            unlessFilling(&TFrm_Simulation::ViewChosen));
    connect(Txt_RoomTemp, &QComboBox::currentIndexChanged, this,
            unlessFilling(&TFrm_Simulation::TemperatureChosen));
    connect(Txt_JetTemp, &QComboBox::currentIndexChanged, this,
            unlessFilling(&TFrm_Simulation::TemperatureChosen));
    connect(Txt_Angle, &QComboBox::currentIndexChanged, this,
            unlessFilling(&TFrm_Simulation::AngleChosen));
    connect(Txt_HumanSize, &QComboBox::currentIndexChanged, this,
            unlessFilling(&TFrm_Simulation::HumanSizeChosen));
    // One of the pair always comes on: that one acts.
    for (QRadioButton* button : {RB_Summer, RB_Winter})
        connect(button, &QRadioButton::toggled, this,
                [this, seasonChosen = unlessFilling(&TFrm_Simulation::SeasonChosen)](bool Checked) {
                    if (Checked)
                        seasonChosen();
                });
    for (QRadioButton* button : {RB_Velocities, RB_Temperature})
        connect(
            button, &QRadioButton::toggled, this,
            [this, profileChosen = unlessFilling(&TFrm_Simulation::ProfileChosen)](bool Checked) {
                if (Checked)
                    profileChosen();
            });
    connect(SB_Airflow, &QScrollBar::valueChanged, this,
            unlessFilling(&TFrm_Simulation::AirflowMoved));
    connect(Btn_ResetAirflow, &QPushButton::clicked, this,
            unlessFilling(&TFrm_Simulation::ResetAirflow));
    connect(Rect_Velocities, &TContourLevels::LevelsTyped, this,
            unlessFilling(&TFrm_Simulation::SpeedsTyped));
    connect(Rect_Temperature, &TContourLevels::LevelsTyped, this,
            unlessFilling(&TFrm_Simulation::DeltaTsTyped));
    // The picture signals are not wrapped: each handler checks for itself what it needs.
    connect(PB_SimulViews, &TSimulationBox::Pressed, this, &TFrm_Simulation::PicturePressed);
    connect(PB_SimulViews, &TSimulationBox::Moved, this, &TFrm_Simulation::PictureMoved);
    // Releasing the mouse ends any drag of the human figure.
    connect(PB_SimulViews, &TSimulationBox::Released, this, [this] { v_StartHuman = NoDrag; });
    connect(v_Pictures, &TPictureArea::RotationsChanged, this, &TFrm_Simulation::StoreRotations);
    connect(Btn_Back, &QPushButton::clicked, this, &TFrm_Simulation::Back);
    connect(Btn_Continue, &QPushButton::clicked, this, &TFrm_Simulation::Continue);
}

void TFrm_Simulation::DefineShortHelp()
{
    const std::pair<QWidget*, int> helps[] = {
        {SB_Airflow, 406}, {Btn_ResetAirflow, 333}, {Txt_RoomTemp, 409}, {Txt_JetTemp, 408},
        {Txt_Angle, 407},  {Txt_SimViews, 372},     {Btn_Back, 133},     {Btn_Continue, 172}};
    for (const auto& [control, msgNr] : helps)
        SetHelp(control, msgNr);
    v_Pictures->DefineShortHelp(&TScreen::SetHelp);
    Rect_Velocities->DefineShortHelp(381, 379);
    Rect_Temperature->DefineShortHelp(0, 379);
    // The captions carry the current units.
    Lbl_UnitAirflow->setText(
        WithUnit(Caption(QStringLiteral("Airflow per unit")), TAirflow::Unit()));
    Lbl_RoomAirflow->setText(WithUnit(Caption(QStringLiteral("Room airflow")), TAirflow::Unit()));
    Lbl_RoomTemp->setText(
        WithUnit(Caption(QStringLiteral("Room temperature")), TTemperature::Unit()));
    Lbl_JetTemp->setText(
        WithUnit(Caption(QStringLiteral("Jet temperature")), TTemperature::Unit()));
    Lbl_HumanSize->setText(WithUnit(Caption(QStringLiteral("Human height")), TLength::Unit()));
    // Runs after the captions above are set, so the accessible names carry the current units.
    for (QLabel* label : {Lbl_RoomTemp, Lbl_JetTemp, Lbl_Angle, Lbl_HumanSize, Lbl_UnitAirflow})
        label->buddy()->setAccessibleName(label->text());
    Txt_SimViews->setAccessibleName(Txt_SimViews->currentText());
}

void TFrm_Simulation::SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                                           const QString& BuildingName)
{
    // Each opening starts with the 2D picture large and the camera where it first stands.
    v_Pictures->Show2DLarge();
    v_Pictures->ResetCamera();
    // Everything from the previous room is dropped first, so a null room leaves an empty,
    // repainted screen.
    v_CurrRoom = TheRoom;
    v_SelSetting = nullptr;
    v_SimSetting = nullptr;
    v_StartHuman = NoDrag;
    v_PrimSim.reset();
    v_SecSim.reset();
    if (!TheRoom) {
        Repaint();
        return;
    }
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(484, {RoomPlace(TheRoom, FloorName, BuildingName)}));
    // Only the supply selection is used; it must be set before FillViewList, which asks the room
    // which views it allows.
    v_SelSetting = &TheRoom->FindSelSetting(GrillKindSupply);
    FillViewList();
    FindSetting();
    FullRefresh();
}

void TFrm_Simulation::ToggleContourFill()
{
    PB_SimulViews->ToggleContourFill();
}

void TFrm_Simulation::FillViewList()
{
    // v_FieldSet stays true until this method returns, so clear and addItem do not reach
    // ViewChosen.
    const QScopedValueRollback filling(v_FieldSet, true);
    Txt_SimViews->clear();
    const TSimViewSet allowed = v_CurrRoom->GetAllowedSimViews(*v_SelSetting);
    // The list is never empty: view 3 is added when allowed or when view 1 is not, and view 1 when
    // allowed, so with both allowed it holds 3 then 1.
    if (allowed & SimView3Only || !(allowed & SimView1Only))
        Txt_SimViews->addItem(TBaseMsg::GetUnicodeString(681), 3);
    if (allowed & SimView1Only)
        Txt_SimViews->addItem(TBaseMsg::GetUnicodeString(682), 1);
    // The bool becomes index 1 only when both views are listed and the room's view is 1; otherwise
    // the first item is chosen.
    Txt_SimViews->setCurrentIndex(Txt_SimViews->count() == 2 && v_CurrRoom->GetSimView() == 1);
    v_SimWallView = Txt_SimViews->currentData().toInt();
    // The room is set to the view shown when it had another.
    if (v_SimWallView != v_CurrRoom->GetSimView()) {
        v_CurrRoom->SetSimView(v_SimWallView);
        v_CurrRoom->Update();
    }
}

void TFrm_Simulation::FindSetting()
{
    // The result may be null; FullRefresh then clears both simulations and repaints.
    v_SimSetting = v_CurrRoom->FindSimSetting(v_SimWallView, RB_Summer->isChecked(),
                                              RB_Velocities->isChecked());
}

void TFrm_Simulation::FullRefresh()
{
    if (!v_SimSetting) {
        v_PrimSim.reset();
        v_SecSim.reset();
        Repaint();
        return;
    }
    {
        // All fills run inside this scope, so none of them triggers a handler; Run follows once,
        // after every control holds its value.
        const QScopedValueRollback filling(v_FieldSet, true);
        ShowProductState();
        FillAirflow();
        FillTemperatures();
        FillAngleList();
        FillHumanSizes();
        FillLevels();
        ShowColors();
        v_Pictures->SetRotations(v_CurrRoom->GetRotateSimX(), v_CurrRoom->GetRotateSimY(),
                                 v_CurrRoom->GetRotateSimZ());
    }
    Run();
}

void TFrm_Simulation::ShowProductState()
{
    const Cls_Product* product = v_SelSetting->GetProduct();
    // msgNr stays 0 when there is no product or its state is neither of the two checked, and that
    // 0 is still passed to the error strip.
    int msgNr = 0;
    if (product && product->GetProductState() == TProductState::Abolished)
        msgNr = 650;
    else if (product && product->GetProductState() == TProductState::InTest)
        msgNr = 672;
    v_Services.ErrorStrip().ShowErrorMessage(msgNr);
}

void TFrm_Simulation::FillAirflow()
{
    const TAirflow& unit = TAirflow::Unit();
    const double roomAirflow = v_CurrRoom->GetRoomSupplyAirflow();
    const int quantity = v_SelSetting->GetQuantity();
    // The bar gives its range, position, the simulated airflow per device and the design airflow
    // per device.
    const TAirflowBar bar = AirflowBar(roomAirflow, quantity, v_SimSetting->GetUnitAirflow());
    {
        // A nested rollback: the bar's valueChanged must not reach AirflowMoved, and the previous
        // value of v_FieldSet is restored afterwards.
        const QScopedValueRollback filling(v_FieldSet, true);
        SB_Airflow->setRange(bar.Minimum, bar.Maximum);
        SB_Airflow->setValue(bar.Position);
    }
    Lbl_UnitAirflowSel->setText(Bracketed(unit.DimValueAsString(bar.DesignPerDevice)));
    Lbl_RoomAirflowSel->setText(Bracketed(unit.DimValueAsString(roomAirflow)));
    Lbl_UnitAirflowSet->setText(unit.DimValueAsString(bar.Simulated));
    // A quantity of 0 counts as one device; with 4 devices at 150 the room total is 600.
    const double total = std::max(quantity, 1) * bar.Simulated;
    Lbl_RoomAirflowSet->setText(unit.DimValueAsString(total));
    v_CurrRoom->SyncAirflowVal(v_SimSetting->GetForSummer(), bar.Simulated);
    // The room gets less air than it needs: both bracketed values warn.
    const bool tooLittle = roomAirflow > total * (1 + 1e-9);
    MarkBracket(Lbl_UnitAirflowSel, tooLittle);
    MarkBracket(Lbl_RoomAirflowSel, tooLittle);
}

void TFrm_Simulation::MarkBracket(QLabel* Label, bool Differs)
{
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, Differs ? Crimson : Grey);
    Label->setPalette(palette);
}

void TFrm_Simulation::FillTemperatures()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    const bool summer = v_SimSetting->GetForSummer();
    FillList(Txt_RoomTemp, Temperatures(RoomTempLow, RoomTempHigh, v_SimSetting->GetRoomTemp()));
    FillList(Txt_JetTemp, Temperatures(JetTempLow, JetTempHigh, v_SimSetting->GetJetTemp()));
    // The room takes whatever value each list ends up showing for this season.
    v_CurrRoom->SyncRoomTempVal(summer, Txt_RoomTemp->currentData().toDouble());
    v_CurrRoom->SyncJetTempVal(summer, Txt_JetTemp->currentData().toDouble());
    const TTemperature& unit = TTemperature::Unit();
    const double roomTemp =
        summer ? v_CurrRoom->GetRoomSummerTemp() : v_CurrRoom->GetRoomWinterTemp();
    const double jetTemp = summer ? v_CurrRoom->GetJetSummerTemp() : v_CurrRoom->GetJetWinterTemp();
    Lbl_RoomTempSel->setText(Bracketed(unit.DimValueAsString(roomTemp)));
    Lbl_JetTempSel->setText(Bracketed(unit.DimValueAsString(jetTemp)));
    // More than 0.01 °C apart marks the bracket: a room at 24 against a setting of 23.5 turns
    // crimson.
    MarkBracket(Lbl_RoomTempSel,
                std::abs(roomTemp - v_SimSetting->GetRoomTemp()) > SameTemperature);
    MarkBracket(Lbl_JetTempSel, std::abs(jetTemp - v_SimSetting->GetJetTemp()) > SameTemperature);
}

void TFrm_Simulation::FillAngleList()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    bool rotated = false;
    bool swapped = false;
    v_CurrRoom->GetRotationSettings(GrillKindSupply, rotated, swapped);
    const Cls_Product* product = v_SelSetting->GetProduct();
    int minimum = 0;
    int maximum = 0;
    int step = 0;
    // With no product, no range, or a step that is not positive, the angle controls are hidden;
    // the loop below needs a positive step to end.
    if (!product || !product->HasAngleRange(rotated, minimum, maximum, step) || step <= 0) {
        ShowAngle(false);
        return;
    }
    int angle = v_SimSetting->GetAngle();
    // Example: minimum 0, maximum 30, step 10 lists 0°, 10°, 20°, 30°; an angle of 40 falls back
    // to 0, and an angle of 25 is in range but not listed, so findData gives -1 and index 0 is
    // chosen.
    if (angle < minimum || angle > maximum)
        angle = minimum;
    Txt_Angle->clear();
    for (int n = minimum; n <= maximum; n += step)
        Txt_Angle->addItem(QString::number(n) + QStringLiteral("°"), n);
    const int index = Txt_Angle->findData(angle);
    Txt_Angle->setCurrentIndex(std::max(index, 0));
    v_CurrRoom->SyncAngleVal(v_SimWallView, v_SimSetting->GetForSummer(),
                             Txt_Angle->currentData().toInt());
    Lbl_AngleSel->setText(Bracketed(QString::number(v_CurrRoom->GetAngle()) + QStringLiteral("°")));
    // The bracket shows the room's angle after syncing and turns crimson when it differs from the
    // setting's angle.
    MarkBracket(Lbl_AngleSel, v_CurrRoom->GetAngle() != v_SimSetting->GetAngle());
    ShowAngle(true);
}

void TFrm_Simulation::ShowAngle(bool Shown)
{
    for (QWidget* control : std::initializer_list<QWidget*>{Lbl_Angle, Lbl_AngleSel, Txt_Angle})
        control->setVisible(Shown);
}

void TFrm_Simulation::FillHumanSizes()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    FillList(Txt_HumanSize, HumanHeights(v_SimSetting->GetHumanSize()));
    v_CurrRoom->SyncHumanSize(v_SimSetting->GetHumanSize());
}

void TFrm_Simulation::FillLevels()
{
    // Only the group for the setting's profile is shown.
    const bool forSpeed = v_SimSetting->GetForSpeed();
    Rect_Velocities->setVisible(forSpeed);
    Rect_Temperature->setVisible(!forSpeed);
    if (forSpeed) {
        Rect_Velocities->ShowLevels(v_SimSetting->GetSpeeds());
        v_CurrRoom->SyncSpeeds(Rect_Velocities->Levels());
    } else {
        // Temperature differences are sorted before they are shown and synced; speeds are shown as
        // stored and the room gets them back from the group.
        TSimVals deltaTs = v_SimSetting->GetDeltaTs();
        TPreferenceStore::SortDeltaTs(deltaTs);
        Rect_Temperature->ShowLevels(deltaTs);
        v_CurrRoom->SyncDeltaT(deltaTs);
    }
}

void TFrm_Simulation::ShowColors()
{
    const bool forSpeed = v_SimSetting->GetForSpeed();
    // The table is kept for Repaint, which hands it to the picture.
    v_SimColors = v_SimSetting->LoadColorTable(forSpeed);
    (forSpeed ? Rect_Velocities : Rect_Temperature)->ShowColors(v_SimColors);
}

void TFrm_Simulation::Run()
{
    // A new primary simulation on every run; the human position it settles on is written back to
    // the room when it differs from the setting's.
    v_CurrRoom->DistributeAirflowAndProducts();
    v_PrimSim = std::make_unique<TPlaneSimulation>(*v_CurrRoom, *v_SimSetting);
    v_PrimSim->Run();
    const double humanPos = v_PrimSim->GetHuman().GetSimOffset();
    if (humanPos != v_SimSetting->GetHumanPos())
        v_CurrRoom->SyncHumanPosition(v_SimWallView, v_SimSetting->GetForSummer(), humanPos);
    // The room is brought to this screen's view when it has another.
    if (v_CurrRoom->GetSimView() != v_SimWallView) {
        v_CurrRoom->SetSimView(v_SimWallView);
        v_CurrRoom->Update();
    }
    // The other plane only adds its jets to the 3D room.
    v_SecSim.reset();
    v_SecWallView = v_SimWallView;
    // With two views listed, the other one is 3 for 1 and 1 for 3; its simulation is built only
    // when the room has a setting for it.
    if (Txt_SimViews->count() == 2) {
        v_SecWallView = v_SimWallView == 3 ? 1 : 3;
        if (const Cls_SimSetting* second = v_CurrRoom->FindSimSetting(
                v_SecWallView, v_SimSetting->GetForSummer(), v_SimSetting->GetForSpeed())) {
            v_SecSim = std::make_unique<TPlaneSimulation>(*v_CurrRoom, *second);
            v_SecSim->Run();
        }
    }
    Repaint();
}

void TFrm_Simulation::Repaint()
{
    // Without a room or simulation the checks are cleared rather than shown.
    if (v_CurrRoom && v_PrimSim)
        Grp_Compliance->ShowChecks(RoomCompliance::CheckShown(*v_CurrRoom, *v_PrimSim));
    else
        Grp_Compliance->Clear();
    PB_SimulViews->ShowSimulation(v_CurrRoom, v_SimSetting, v_PrimSim.get(), v_SimColors);
    VP_3D->Invalidate();
}

void TFrm_Simulation::ViewChosen()
{
    v_SimWallView = Txt_SimViews->currentData().toInt();
    Txt_SimViews->setAccessibleName(Txt_SimViews->currentText());
    // Choosing the view already simulated does nothing.
    if (v_SimWallView == v_SimSetting->GetView())
        return;
    FindSetting();
    FullRefresh();
}

void TFrm_Simulation::SeasonChosen()
{
    // The handler runs for each button turned on, including the one matching the setting, so an
    // unchanged season returns here.
    if (v_SimSetting->GetForSummer() == RB_Summer->isChecked())
        return;
    FindSetting();
    FullRefresh();
}

void TFrm_Simulation::ProfileChosen()
{
    // Same as the season: only a profile differing from the setting's looks up a new setting.
    if (v_SimSetting->GetForSpeed() == RB_Velocities->isChecked())
        return;
    FindSetting();
    FullRefresh();
}

void TFrm_Simulation::AirflowMoved()
{
    const double airflow = AirflowAt(SB_Airflow->value());
    v_CurrRoom->SyncAirflowVal(v_SimSetting->GetForSummer(), airflow);
    // FillAirflow reads the airflow back, resets the bar and labels, and its own rollback keeps
    // the bar change silent.
    FillAirflow();
    Run();
}

void TFrm_Simulation::ResetAirflow()
{
    // The design airflow itself, not its nearest bar position: a reset room gets all its air.
    const int quantity = std::max(v_SelSetting->GetQuantity(), 1);
    v_CurrRoom->SyncAirflowVal(v_SimSetting->GetForSummer(),
                               v_CurrRoom->GetRoomSupplyAirflow() / quantity);
    FillAirflow();
    Run();
}

void TFrm_Simulation::TemperatureChosen()
{
    const double roomTemp = Txt_RoomTemp->currentData().toDouble();
    const double jetTemp = Txt_JetTemp->currentData().toDouble();
    // Both lists share this handler; only the values that changed are synced.
    const bool roomChanged = roomTemp != v_SimSetting->GetRoomTemp();
    const bool jetChanged = jetTemp != v_SimSetting->GetJetTemp();
    if (!roomChanged && !jetChanged)
        return;
    const bool summer = v_SimSetting->GetForSummer();
    if (roomChanged)
        v_CurrRoom->SyncRoomTempVal(summer, roomTemp);
    if (jetChanged)
        v_CurrRoom->SyncJetTempVal(summer, jetTemp);
    // Refilled to show the new values and bracket colours.
    FillTemperatures();
    // Cooling or heating decides the contour colours.
    ShowColors();
    Run();
}

void TFrm_Simulation::AngleChosen()
{
    const int angle = Txt_Angle->currentData().toInt();
    if (angle == v_SimSetting->GetAngle())
        return;
    v_CurrRoom->SyncAngleVal(v_SimWallView, v_SimSetting->GetForSummer(), angle);
    // Only the bracket colour is updated; the list keeps the choice.
    MarkBracket(Lbl_AngleSel, v_CurrRoom->GetAngle() != angle);
    Run();
}

void TFrm_Simulation::HumanSizeChosen()
{
    const double size = Txt_HumanSize->currentData().toDouble();
    if (size == v_SimSetting->GetHumanSize())
        return;
    v_CurrRoom->SyncHumanSize(size);
    // The new size is synced and the simulation run again.
    Run();
}

void TFrm_Simulation::SpeedsTyped()
{
    v_CurrRoom->SyncSpeeds(Rect_Velocities->Levels());
    Run();
}

void TFrm_Simulation::DeltaTsTyped()
{
    v_CurrRoom->SyncDeltaT(Rect_Temperature->Levels());
    Run();
}

void TFrm_Simulation::PicturePressed(QPointF Pixel)
{
    // Stays NoDrag unless the press lands on the figure; what IsInHumanFigure returns is the start
    // of the drag.
    v_StartHuman = NoDrag;
    if (const TSimProjectionView* drawing = PB_SimulViews->Drawing(); drawing && v_SimSetting)
        v_StartHuman = drawing->IsInHumanFigure(Pixel.x(), Pixel.y(), v_SimSetting->GetHumanPos());
}

void TFrm_Simulation::PictureMoved(QPointF Pixel, bool LeftButtonDown)
{
    const TSimProjectionView* drawing = PB_SimulViews->Drawing();
    if (!drawing || !v_SimSetting || !v_PrimSim)
        return;
    // After each accepted move v_StartHuman takes the new pixel, so the next move is measured from
    // there.
    if (LeftButtonDown && v_StartHuman != NoDrag) {
        double pixelX = 0;
        const double left = drawing->MoveHumanFigure(Pixel.x(), Pixel.y(), v_StartHuman,
                                                     v_SimSetting->GetHumanPos(), pixelX);
        // Beyond the comfort zone the figure stays where it is.
        if (left != 0) {
            // The new position is synced for the setting's view and season, then placed in the
            // existing simulation without running it again.
            v_CurrRoom->SyncHumanPosition(v_SimSetting->GetView(), v_SimSetting->GetForSummer(),
                                          left);
            v_PrimSim->PlaceHuman(left);
            v_StartHuman = pixelX;
            Repaint();
        }
    }
    // The cursor shows a pointing hand whenever the mouse is over the figure, dragging or not.
    const bool onFigure =
        drawing->IsInHumanFigure(Pixel.x(), Pixel.y(), v_SimSetting->GetHumanPos()) !=
        TSimProjectionView::NotOnFigure;
    PB_SimulViews->setCursor(onFigure ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFrm_Simulation::StoreRotations(double X, double Y, double Z)
{
    // Rotations can be reported while no room is set; they are then dropped.
    if (!v_CurrRoom)
        return;
    v_CurrRoom->SetRotateSimX(X);
    v_CurrRoom->SetRotateSimY(Y);
    v_CurrRoom->SetRotateSimZ(Z);
    // The room's Update follows its three rotation setters.
    v_CurrRoom->Update();
}
