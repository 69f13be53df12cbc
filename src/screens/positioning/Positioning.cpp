/*
 * Lets the user place the supply or exhaust diffusers of one room. The left column holds the
 * choices: mounting, rows or ducts, rotate and swap, angle, slot orientation, view and grid step.
 * The right side shows a 2D projection and a 3D viewport. SetRoomFloorBuilding loads a room, and
 * FillForKind fills every list for the grill kind's selection setting while v_FieldSet silences
 * the change handlers. Each handler writes the selection setting or room and calls Update.
 * ApplyLayout rebuilds the walls when the layout no longer fits, and Repaint redraws. Pressing,
 * moving and releasing the pointer in the 2D view drags sections in grid steps.
 */
#include "screens/positioning/Positioning.h"

#include "catalogue/Product.h"
#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "room/Room.h"
#include "room/Section.h"
#include "screens/product/Usage.h"
#include "screens/RoomPlace.h"
#include "views/Frame3D.h"
#include "views/RoomPicture.h"
#include "widgets/ArrowKeyLists.h"
#include "widgets/Named.h"
#include "widgets/PictureArea.h"
#include "widgets/ProjectionBox.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"
#include "widgets/Viewport3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>

namespace {

// Catalogue category codes compared with Cls_Product::GetCategory.
constexpr int LinearCategory = 8;
constexpr int AirDisplacementCategory = 13;

// Product installations of the catalogue.
constexpr int InstallCeiling = 1;
constexpr int InstallWall = 2;
constexpr int InstallFloor = 3;
constexpr int InstallDuct = 4;
constexpr int InstallCeilingOrWall = 5;

// Index i of both arrays matches row i of Txt_Grid; the metric or imperial array is chosen by the
// length unit.
constexpr std::array<double, 3> GridStepsM{0.02, 0.05, 0.10};
// 0.05, 0.10 and 0.15 ft.
constexpr std::array<double, 3> GridStepsFt{0.01524, 0.03048, 0.04572};
// Used only when Txt_Grid is still empty, on the first fill.
constexpr int DefaultGridIndex = 1;

// The index of each name is stored as the item's view data.
const char* const ViewNames[] = {"Top view",   "Left view", "Right view",
                                 "Front view", "Back view", "Bottom view"};

// The mountings a product of that installation and category offers for Quantity units.
std::vector<int> OfferedMountings(const Cls_Product& Product, int Quantity)
{
    // Paired mountings (both walls, both duct sides) are offered only for an even quantity. For
    // example, 3 wall units offer every code from LeftWall to BackWall, while 4 units extend the
    // range to FrontBackWalls.
    const bool even = Quantity % 2 == 0;
    const auto range = [](int From, int To) {
        std::vector<int> codes;
        for (int code = From; code <= To; ++code)
            codes.push_back(code);
        return codes;
    };
    switch (Product.GetMounting()) {
    case InstallCeiling:
        return {TMounting::Ceiling};
    case InstallWall:
        // Air-displacement units with 3 directions: one unit gets the single walls, two units add
        // the pairs, and more units get only the pairs, whatever the parity.
        if (Product.GetCategory() == AirDisplacementCategory &&
            Product.GetAirDisplacementDirections() == 3) {
            if (Quantity == 1)
                return range(TMounting::LeftWall, TMounting::BackWall);
            if (Quantity == 2)
                return range(TMounting::LeftWall, TMounting::FrontBackWalls);
            return {TMounting::LeftRightWalls, TMounting::FrontBackWalls};
        }
        return range(TMounting::LeftWall, even ? TMounting::FrontBackWalls : TMounting::BackWall);
    case InstallFloor:
        return {TMounting::Floor};
    case InstallDuct:
        return range(TMounting::DuctBottom, even ? TMounting::DuctLeftRight : TMounting::DuctRight);
    case InstallCeilingOrWall: {
        std::vector<int> codes =
            range(TMounting::LeftWall, even ? TMounting::FrontBackWalls : TMounting::BackWall);
        // Ceiling goes first, ahead of the wall choices.
        codes.insert(codes.begin(), TMounting::Ceiling);
        return codes;
    }
    // Any other installation offers nothing, which leaves the mounting list empty; MountingChosen
    // then sees 0 and ignores it.
    default:
        return {};
    }
}

// Selects the item whose data is Value, else the first.
void SelectData(QComboBox* List, int Value)
{
    const int index = List->findData(Value);
    List->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TFrm_Positioning::TFrm_Positioning(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services), v_Error(Services.ErrorStrip())
{
    setObjectName(QStringLiteral("FPositioning"));
    BuildControls();
}

void TFrm_Positioning::BuildControls()
{
    Lbl_Title = Named<QLabel>("Lbl_Title", this);
    ShowAsTitle(Lbl_Title, 1.3);
    Frm_Usage = new TFrm_Usage(this);

    Lbl_Mounting = Named<QLabel>("Lbl_Mounting", this, QStringLiteral("Mounting"));
    Txt_MountingChoice = Named<QComboBox>("Txt_MountingChoice", this);

    Lay_RowsCols = Named<QWidget>("Lay_RowsCols", this);
    Lbl_Rows = Named<QLabel>("Lbl_Rows", Lay_RowsCols, QStringLiteral("Rows"));
    Txt_Rows = Named<QComboBox>("Txt_Rows", Lay_RowsCols);
    Lbl_Columns = Named<QLabel>("Lbl_Columns", Lay_RowsCols, QStringLiteral("Columns"));
    Txt_Columns = Named<QLabel>("Txt_Columns", Lay_RowsCols);
    auto* rowsGrid = new QGridLayout(Lay_RowsCols);
    rowsGrid->setContentsMargins(0, 0, 0, 0);
    rowsGrid->addWidget(Lbl_Rows, 0, 0);
    rowsGrid->addWidget(Txt_Rows, 0, 1);
    rowsGrid->addWidget(Lbl_Columns, 1, 0);
    rowsGrid->addWidget(Txt_Columns, 1, 1);

    Lay_Ducts = Named<QWidget>("Lay_Ducts", this);
    Lbl_Ducts = Named<QLabel>("Lbl_Ducts", Lay_Ducts, QStringLiteral("Ducts"));
    Txt_Ducts = Named<QComboBox>("Txt_Ducts", Lay_Ducts);
    Lbl_DiffusersPerDuct =
        Named<QLabel>("Lbl_DiffusersPerDuct", Lay_Ducts, QStringLiteral("Diffusers per duct"));
    Txt_DiffusersPerDuct = Named<QLabel>("Txt_DiffusersPerDuct", Lay_Ducts);
    RB_DuctRows = Named<QRadioButton>("RB_DuctRows", Lay_Ducts, QStringLiteral("Rows"));
    RB_DuctColumns = Named<QRadioButton>("RB_DuctColumns", Lay_Ducts, QStringLiteral("Columns"));
    RB_DuctRows->setChecked(true);
    auto* ductsGrid = new QGridLayout(Lay_Ducts);
    ductsGrid->setContentsMargins(0, 0, 0, 0);
    ductsGrid->addWidget(Lbl_Ducts, 0, 0);
    ductsGrid->addWidget(Txt_Ducts, 0, 1);
    ductsGrid->addWidget(RB_DuctRows, 1, 0);
    ductsGrid->addWidget(RB_DuctColumns, 1, 1);
    ductsGrid->addWidget(Lbl_DiffusersPerDuct, 2, 0);
    ductsGrid->addWidget(Txt_DiffusersPerDuct, 2, 1);

    Lbl_Angle = Named<QLabel>("Lbl_Angle", this, QStringLiteral("Angle"));
    Txt_Angle = Named<QComboBox>("Txt_Angle", this);
    Lbl_SlotOrientation =
        Named<QLabel>("Lbl_SlotOrientation", this, QStringLiteral("Slot orientation"));
    Txt_SlotOrientation = Named<QComboBox>("Txt_SlotOrientation", this);
    Chk_Rotate = Named<QCheckBox>("Chk_Rotate", this, QStringLiteral("Rotate diffusers"));
    Chk_Swap = Named<QCheckBox>("Chk_Swap", this, QStringLiteral("Swap diffusers"));
    Txt_Views = Named<QComboBox>("Txt_Views", this);
    for (int view = 0; const char* name : ViewNames)
        Txt_Views->addItem(QString::fromLatin1(name), view++);
    Lbl_Grid = Named<QLabel>("Lbl_Grid", this, QStringLiteral("Grid"));
    Txt_Grid = Named<QComboBox>("Txt_Grid", this);
    PB_2DViews = Named<TProjectionBox>("PB_2DViews", this);
    v_Pictures = new TPictureArea(PB_2DViews, this);
    VP_3D = v_Pictures->Viewport();
    // With no room there is no frame job. The 3D frame is rebuilt from the room on each render.
    VP_3D->SetRenderer([this](QSize Size) -> TViewport3D::TFrameJob {
        if (!v_CurrRoom)
            return nullptr;
        return T3DFrame::RenderJob(
            TRoomPicture::Room3DFrame(*v_CurrRoom, v_Pictures->CameraShift()), Size);
    });
    Btn_Back = Named<QPushButton>("Btn_Back", this, QStringLiteral("Back"));
    Btn_Continue = Named<QPushButton>("Btn_Continue", this, QStringLiteral("Continue"));

    const std::pair<QLabel*, QWidget*> buddies[] = {{Lbl_Mounting, Txt_MountingChoice},
                                                    {Lbl_Rows, Txt_Rows},
                                                    {Lbl_Ducts, Txt_Ducts},
                                                    {Lbl_Angle, Txt_Angle},
                                                    {Lbl_SlotOrientation, Txt_SlotOrientation},
                                                    {Lbl_Grid, Txt_Grid}};
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);

    // Choices on the left, the pictures beside them.
    auto* choices = new QGridLayout;
    int row = 0;
    choices->addWidget(Frm_Usage, row++, 0, 1, 2);
    choices->addWidget(Lbl_Mounting, row, 0);
    choices->addWidget(Txt_MountingChoice, row++, 1);
    choices->addWidget(Lay_RowsCols, row++, 0, 1, 2);
    choices->addWidget(Lay_Ducts, row++, 0, 1, 2);
    choices->addWidget(Chk_Rotate, row++, 0, 1, 2);
    choices->addWidget(Chk_Swap, row++, 0, 1, 2);
    choices->addWidget(Lbl_Angle, row, 0);
    choices->addWidget(Txt_Angle, row++, 1);
    choices->addWidget(Lbl_SlotOrientation, row, 0);
    choices->addWidget(Txt_SlotOrientation, row++, 1);
    choices->addWidget(Txt_Views, row++, 0, 1, 2);
    choices->addWidget(Lbl_Grid, row, 0);
    choices->addWidget(Txt_Grid, row++, 1);
    choices->setRowStretch(row, 1);
    choices->setColumnStretch(1, 1);
    auto* choicesBox = new QWidget(this);
    choicesBox->setLayout(choices);
    choicesBox->setFixedWidth(260);
    auto* work = new QHBoxLayout;
    work->addWidget(choicesBox);
    work->addWidget(v_Pictures, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(Btn_Back);
    commands->addStretch();
    commands->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(work, 1);
    layout->addLayout(commands);

    connect(Frm_Usage, &TFrm_Usage::UsageChosen, this, &TFrm_Positioning::ChooseUsage);
    // The handlers run only when no fill is in progress and a room is set. This keeps programmatic
    // list changes from being written back to the model.
    const auto onChange = [this](QComboBox* List, void (TFrm_Positioning::*Handler)()) {
        connect(List, &QComboBox::currentIndexChanged, this, [this, Handler] {
            if (!v_FieldSet && v_CurrRoom)
                (this->*Handler)();
        });
    };
    onChange(Txt_MountingChoice, &TFrm_Positioning::MountingChosen);
    onChange(Txt_Rows, &TFrm_Positioning::RowsChosen);
    onChange(Txt_Ducts, &TFrm_Positioning::DuctsChosen);
    onChange(Txt_Angle, &TFrm_Positioning::AngleChosen);
    onChange(Txt_SlotOrientation, &TFrm_Positioning::SlotOrientationChosen);
    onChange(Txt_Views, &TFrm_Positioning::ViewChosen);
    onChange(Txt_Grid, &TFrm_Positioning::GridChosen);
    // Switching radio buttons toggles both of them, so only the one that became checked reacts.
    for (QRadioButton* button : {RB_DuctRows, RB_DuctColumns})
        connect(button, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked && !v_FieldSet && v_CurrRoom)
                DuctsChosen();
        });
    connect(Chk_Rotate, &QCheckBox::toggled, this, [this] {
        if (!v_FieldSet && v_CurrRoom)
            RotateChanged();
    });
    connect(Chk_Swap, &QCheckBox::toggled, this, [this] {
        if (!v_FieldSet && v_CurrRoom)
            SwapChanged();
    });
    connect(PB_2DViews, &TProjectionBox::Pressed, this, &TFrm_Positioning::PointerPressed);
    connect(PB_2DViews, &TProjectionBox::Moved, this, &TFrm_Positioning::PointerMoved);
    connect(PB_2DViews, &TProjectionBox::Released, this, &TFrm_Positioning::PointerReleased);
    for (QComboBox* list : {Txt_MountingChoice, Txt_Rows, Txt_Ducts, Txt_Angle, Txt_SlotOrientation,
                            Txt_Views, Txt_Grid})
        AcceptArrowKeysOnly(list);
    connect(v_Pictures, &TPictureArea::RotationsChanged, this, &TFrm_Positioning::StoreRotations);
    // The error strip is cleared before leaving, so a position warning does not carry over to the
    // previous screen.
    connect(Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        Q_EMIT Back();
    });
    connect(Btn_Continue, &QPushButton::clicked, this, &TFrm_Positioning::ContinueClicked);
}

void TFrm_Positioning::DefineShortHelp()
{
    Frm_Usage->DefineShortHelp();
    const std::pair<QWidget*, int> helps[] = {
        {Txt_MountingChoice, 367}, {Txt_Rows, 371},  {Txt_Ducts, 364}, {RB_DuctRows, 363},
        {RB_DuctColumns, 363},     {Txt_Angle, 360}, {Txt_Views, 410}, {Chk_Rotate, 353},
        {Chk_Swap, 387},           {Txt_Grid, 279},  {Btn_Back, 133},  {Btn_Continue, 177}};
    for (const auto& [control, msgNr] : helps)
        SetHelp(control, msgNr);
    v_Pictures->DefineShortHelp(&TScreen::SetHelp);
    for (QLabel* label :
         {Lbl_Mounting, Lbl_Rows, Lbl_Ducts, Lbl_Angle, Lbl_SlotOrientation, Lbl_Grid})
        label->buddy()->setAccessibleName(label->text());
    Txt_Views->setAccessibleName(Txt_Views->currentText());
}

void TFrm_Positioning::SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                                            const QString& BuildingName)
{
    // Another room starts with the 2D view large and the camera where it first stands.
    if (TheRoom && TheRoom->GetID() != v_ShownRoomId) {
        v_Pictures->Show2DLarge();
        v_Pictures->ResetCamera();
        v_ShownRoomId = TheRoom->GetID();
    }
    v_CurrRoom = TheRoom;
    // Pointers into the previous room's data are cleared before anything can use them.
    v_Section = nullptr;
    v_CandidateSection = nullptr;
    v_SelSetting = nullptr;
    v_Product = nullptr;
    if (!TheRoom) {
        Repaint();
        return;
    }
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(483, {RoomPlace(TheRoom, FloorName, BuildingName)}));
    FillGridList();
    v_Error.Clear();
    const bool exhaust = TheRoom->GetSupplyAndExhaust();
    Frm_Usage->ShowExhaust(exhaust);
    bool exhaustUnplaced = false;
    // A room with exhaust whose exhaust setting has mounting 0 has no exhaust placed yet. Message
    // 452 is then shown in place of the position check.
    if (exhaust)
        exhaustUnplaced = TheRoom->FindSelSetting(GrillKindExhaust).GetMounting() == 0;
    else
        v_GrillKind = GrillKindSupply;
    Frm_Usage->SetUsage(v_GrillKind);
    FillForKind();
    ApplyLayout();
    if (exhaustUnplaced)
        v_Services.ErrorStrip().ShowErrorMessage(452);
    else
        ShowPositionCheck();
}

bool TFrm_Positioning::IsPerpendicularSlotted() const
{
    // Checks v_Product first. It is set together with v_SelSetting in FillForKind, so v_SelSetting
    // is set too.
    return v_Product && v_Product->BlowsPerpendicular() && v_SelSetting->GetSlots() > 0;
}

int TFrm_Positioning::UsedQuantity() const
{
    // At least 1, so the divisions by rows or ducts never divide 0 by a count or yield an empty
    // list of divisors.
    return std::max(v_CurrRoom->GetUsedQuantity(*v_SelSetting), 1);
}

// Linear products may rotate except on a single wall or a duct. Other products may rotate only
// when no duct layout is stored.
bool TFrm_Positioning::RotationAllowed() const
{
    if (!v_Product || v_Product->GetCategory() == AirDisplacementCategory)
        return false;
    const int mounting = v_SelSetting->GetMounting();
    if (v_Product->GetCategory() == LinearCategory)
        return !TMounting::IsSingleWall(mounting) && !TMounting::IsDuct(mounting);
    return v_SelSetting->GetDuctRowsOrCols() == 0;
}

void TFrm_Positioning::FillForKind()
{
    {
        // The first block fills every list without triggering any handler. Then MountingChosen
        // runs for real. It acts only when the stored mounting was not offered and SelectData fell
        // back to the first choice.
        const QScopedValueRollback filling(v_FieldSet, true);
        v_SelSetting = &v_CurrRoom->FindSelSetting(v_GrillKind);
        v_Product = v_SelSetting->GetProduct();
        const bool perpendicular = IsPerpendicularSlotted();
        FillMountingList();
        FillRowsOrDucts();
        FillRotateSwap();
        FillAngleList(perpendicular);
        FillSlotOrientation(perpendicular);
        v_Pictures->SetRotations(v_CurrRoom->GetRotatePosX(), v_CurrRoom->GetRotatePosY(),
                                 v_CurrRoom->GetRotatePosZ());
    }
    MountingChosen();
    // Writes the shown orientation back, because SelectData may have fallen back to the first
    // item.
    if (Txt_SlotOrientation->isVisibleTo(this))
        SlotOrientationChosen();
    {
        const QScopedValueRollback filling(v_FieldSet, true);
        // The view follows the mounting. Selection happens silently, and ViewChosen then updates
        // the name and repaints once.
        SelectData(Txt_Views, Cls_Room::MountingToView(v_SelSetting->GetMounting()));
    }
    ViewChosen();
}

void TFrm_Positioning::FillMountingList()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    Txt_MountingChoice->clear();
    if (!v_Product)
        return;
    for (int code : OfferedMountings(*v_Product, v_SelSetting->GetQuantity())) {
        const QString name = Cls_Room::GetProjectionName(code);
        // Codes without a projection name are left out of the list.
        if (!name.isEmpty())
            Txt_MountingChoice->addItem(name, code);
    }
    SelectData(Txt_MountingChoice, v_SelSetting->GetMounting());
}

void TFrm_Positioning::FillRowsOrDucts()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    const int used = UsedQuantity();
    const bool ducts = TMounting::IsDuct(v_SelSetting->GetMounting());
    Lay_Ducts->setVisible(ducts);
    Lay_RowsCols->setVisible(!ducts);
    QComboBox* list = ducts ? Txt_Ducts : Txt_Rows;
    // A wall mounting offers only 1 row. Otherwise the list holds each divisor of the used
    // quantity. For example, 6 units offer 1, 2, 3 and 6 rows, and 2 rows shows 3 columns.
    const int divided = !ducts && TMounting::IsWall(v_SelSetting->GetMounting()) ? 1 : used;
    list->clear();
    for (int divisor = 1; divisor <= divided; ++divisor)
        if (divided % divisor == 0)
            list->addItem(QString::number(divisor), divisor);
    if (ducts) {
        const int stored = v_SelSetting->GetDuctRowsOrCols();
        // The sign of the stored value chooses columns (negative) or rows, and its size is the
        // duct count. For example, -3 selects 3 ducts and the Columns button.
        SelectData(Txt_Ducts, std::abs(stored));
        Txt_DiffusersPerDuct->setNum(used / Txt_Ducts->currentData().toInt());
        (stored < 0 ? RB_DuctColumns : RB_DuctRows)->setChecked(true);
    } else {
        SelectData(Txt_Rows, v_SelSetting->GetRows());
        Txt_Columns->setNum(used / Txt_Rows->currentData().toInt());
    }
}

void TFrm_Positioning::FillRotateSwap()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    const bool allowed = RotationAllowed();
    Chk_Rotate->setEnabled(allowed);
    Chk_Swap->setEnabled(allowed);
    bool rotated = false;
    bool swapped = false;
    v_CurrRoom->GetRotationSettings(v_GrillKind, rotated, swapped);
    Chk_Rotate->setChecked(rotated);
    Chk_Swap->setChecked(swapped);
    // The stored rotation is applied again only when allowed. Otherwise the boxes show it disabled
    // and the room is left untouched.
    if (allowed)
        v_CurrRoom->RotateSwap(v_GrillKind, rotated, swapped);
}

void TFrm_Positioning::FillAngleList(bool Perpendicular)
{
    const QScopedValueRollback filling(v_FieldSet, true);
    Txt_Angle->clear();
    int minimum = 0;
    int maximum = 0;
    int step = 0;
    const bool supply = v_GrillKind == GrillKindSupply;
    // The angle appears only for supply, never for a perpendicular-slotted ceiling unit, and only
    // when the product reports a range. That range depends on whether Rotate is checked.
    const bool shown = supply && v_Product &&
                       !(Perpendicular && v_SelSetting->GetMounting() == TMounting::Ceiling) &&
                       v_Product->HasAngleRange(Chk_Rotate->isChecked(), minimum, maximum, step);
    if (shown) {
        // A step of at least 1 keeps a 0 step from looping forever. For example, 0 to 90 in steps
        // of 15 gives 7 angles.
        for (int angle = minimum; angle <= maximum; angle += std::max(step, 1))
            Txt_Angle->addItem(QString::number(angle) + QChar(0x00B0), angle);
        SelectData(Txt_Angle, v_CurrRoom->GetAngle());
    }
    Lbl_Angle->setVisible(shown);
    Txt_Angle->setVisible(shown);
}

void TFrm_Positioning::FillSlotOrientation(bool Perpendicular)
{
    const QScopedValueRollback filling(v_FieldSet, true);
    Txt_SlotOrientation->clear();
    const bool supply = v_GrillKind == GrillKindSupply;
    const int slots = v_SelSetting->GetSlots();
    bool shown = false;
    if (supply && Perpendicular && v_SelSetting->GetMounting() == TMounting::Ceiling) {
        // A perpendicular-slotted ceiling unit has its slot distribution set to 0, and no choice
        // is shown.
        v_SelSetting->SetSlotDistribution(0);
        v_SelSetting->Update();
    } else if (supply && slots > 0) {
        // One item for each number of left-leaning slots from 0 to slots. For example, 3 slots
        // with 1 left shows "/", two spaces, then two backslashes.
        for (int left = 0; left <= slots; ++left)
            Txt_SlotOrientation->addItem(QString(left, QLatin1Char('/')) +
                                             (left > 0 ? QStringLiteral("  ") : QString()) +
                                             QString(slots - left, QLatin1Char('\\')),
                                         Cls_SelSetting::EncodeSlotOrientation(slots, left));
        SelectData(Txt_SlotOrientation, v_SelSetting->GetSlotDistribution());
        shown = true;
    }
    Lbl_SlotOrientation->setVisible(shown);
    Txt_SlotOrientation->setVisible(shown);
}

void TFrm_Positioning::FillGridList()
{
    const QScopedValueRollback filling(v_FieldSet, true);
    // The chosen step survives refills, such as after a unit change. DefaultGridIndex applies only
    // on the first fill.
    const int index = Txt_Grid->count() > 0 ? Txt_Grid->currentIndex() : DefaultGridIndex;
    const TBaseUnit& unit = TLength::Unit();
    // Unit index 0 selects the metric steps.
    const auto& steps = unit.GetCurrentIndex() == 0 ? GridStepsM : GridStepsFt;
    Txt_Grid->clear();
    for (double step : steps)
        Txt_Grid->addItem(unit.DimValueAsUnitString(step));
    Txt_Grid->setCurrentIndex(index);
    v_GridStep = steps[index];
}

void TFrm_Positioning::GridChosen()
{
    const auto& steps = TLength::Unit().GetCurrentIndex() == 0 ? GridStepsM : GridStepsFt;
    // The 0 floor guards against the -1 index of a cleared list.
    v_GridStep = steps[std::max(Txt_Grid->currentIndex(), 0)];
}

void TFrm_Positioning::ChooseUsage(int GrillKind)
{
    if (!v_CurrRoom)
        return;
    // Exhaust without supply in the room is refused, and the usage falls back to supply.
    const bool refused = GrillKind != GrillKindSupply && !v_CurrRoom->RoomHasSupply();
    v_GrillKind = (GrillKind == GrillKindSupply || refused) ? GrillKindSupply : GrillKindExhaust;
    Frm_Usage->SetUsage(v_GrillKind);
    // The selected section belongs to the previous kind's layout.
    v_Section = nullptr;
    FillForKind();
    ApplyLayout();
    // After the layout, whose position check would clear it.
    if (refused)
        v_Services.ErrorStrip().ShowErrorMessage(450);
}

void TFrm_Positioning::MountingChosen()
{
    const int mounting = Txt_MountingChoice->currentData().toInt();
    // 0 comes from an empty list. An unchanged mounting needs no refill or new layout.
    if (mounting == 0 || mounting == v_SelSetting->GetMounting())
        return;
    v_SelSetting->SetMounting(mounting);
    v_SelSetting->Update();
    const bool perpendicular = IsPerpendicularSlotted();
    FillRowsOrDucts();
    FillRotateSwap();
    FillAngleList(perpendicular);
    FillSlotOrientation(perpendicular);
    ApplyLayout();
}

void TFrm_Positioning::RowsChosen()
{
    const int rows = Txt_Rows->currentData().toInt();
    // Columns are updated even when the row count is unchanged, for example when refilled.
    Txt_Columns->setNum(UsedQuantity() / std::max(rows, 1));
    if (rows == v_SelSetting->GetRows())
        return;
    {
        const QScopedValueRollback filling(v_FieldSet, true);
        // The boxes are cleared silently, so RotateChanged does not run for them.
        Chk_Rotate->setChecked(false);
        Chk_Swap->setChecked(false);
    }
    v_SelSetting->SetRows(rows);
    // Rows and duct counts exclude each other: setting rows clears the duct value, and DuctsChosen
    // does the reverse.
    v_SelSetting->SetDuctRowsOrCols(0);
    v_SelSetting->Update();
    ApplyLayout();
}

void TFrm_Positioning::DuctsChosen()
{
    const int ducts = std::max(Txt_Ducts->currentData().toInt(), 1);
    Txt_DiffusersPerDuct->setNum(UsedQuantity() / ducts);
    // Columns are stored negative and rows positive, as FillRowsOrDucts reads them back.
    const int value = RB_DuctColumns->isChecked() ? -ducts : ducts;
    if (value == v_SelSetting->GetDuctRowsOrCols())
        return;
    v_SelSetting->SetRows(0);
    v_SelSetting->SetDuctRowsOrCols(value);
    v_SelSetting->Update();
    ApplyLayout();
}

void TFrm_Positioning::AngleChosen()
{
    v_CurrRoom->SetAngle(Txt_Angle->currentData().toInt());
    v_CurrRoom->Update();
}

void TFrm_Positioning::SlotOrientationChosen()
{
    v_SelSetting->SetSlotDistribution(Cls_SelSetting::EncodeSlotOrientation(
        v_SelSetting->GetSlots(), Txt_SlotOrientation->currentIndex()));
    v_SelSetting->Update();
    Repaint();
}

void TFrm_Positioning::ViewChosen()
{
    Txt_Views->setAccessibleName(Txt_Views->currentText());
    Repaint();
}

void TFrm_Positioning::RotateChanged()
{
    v_CurrRoom->RotateSwap(v_GrillKind, Chk_Rotate->isChecked(), Chk_Swap->isChecked());
    ShowPositionCheck();
    // The allowed angles depend on the rotation.
    if (Txt_Angle->isVisibleTo(this))
        FillAngleList(false);
    // Unlike SwapChanged, a rotation also reruns the position check.
    Repaint();
}

void TFrm_Positioning::SwapChanged()
{
    v_CurrRoom->RotateSwap(v_GrillKind, Chk_Rotate->isChecked(), Chk_Swap->isChecked());
    Repaint();
}

void TFrm_Positioning::ApplyLayout()
{
    // Skipped during fills, and when there is no product to lay out.
    if (v_FieldSet || !v_Product)
        return;
    const int mounting = Txt_MountingChoice->currentData().toInt();
    int rows = 0;
    int ducts = 0;
    // Whichever block is visible says whether the layout is rows or ducts. The other value is
    // stored as 0.
    if (Lay_RowsCols->isVisibleTo(this))
        rows = Txt_Rows->currentData().toInt();
    else
        ducts = Txt_Ducts->currentData().toInt() * (RB_DuctColumns->isChecked() ? -1 : 1);
    v_SelSetting->SetMounting(mounting);
    v_SelSetting->SetRows(rows);
    v_SelSetting->SetDuctRowsOrCols(ducts);
    v_SelSetting->Update();
    const TRowsAndCols layout = v_CurrRoom->FindRowsAndCols(*v_SelSetting);
    // The walls are rebuilt only when the current ones no longer fit the layout. The old section
    // selection goes with them, and an enabled rotation is reset so that it is not applied to the
    // new walls.
    if (!v_CurrRoom->CheckWalls(v_GrillKind, *v_SelSetting, layout.Cols, layout.Rows)) {
        v_Section = nullptr;
        v_CurrRoom->AddWalls(v_GrillKind, *v_SelSetting, layout.Cols, layout.Rows);
        if (Chk_Rotate->isEnabled()) {
            v_CurrRoom->RotateSwap(v_GrillKind, false, false);
            const QScopedValueRollback filling(v_FieldSet, true);
            Chk_Rotate->setChecked(false);
            Chk_Swap->setChecked(false);
        }
        ShowPositionCheck();
    }
    Repaint();
}

void TFrm_Positioning::ShowPositionCheck()
{
    v_Services.ErrorStrip().ShowErrorMessage(v_CurrRoom->CheckDevicePositions());
}

void TFrm_Positioning::Repaint()
{
    Repaint2D();
    VP_3D->Invalidate();
}

void TFrm_Positioning::Repaint2D()
{
    PB_2DViews->ShowView(v_CurrRoom, Txt_Views->currentData().toInt(), v_Section);
}

void TFrm_Positioning::StoreRotations(double X, double Y, double Z)
{
    if (!v_CurrRoom)
        return;
    v_CurrRoom->SetRotatePosX(X);
    v_CurrRoom->SetRotatePosY(Y);
    v_CurrRoom->SetRotatePosZ(Z);
    v_CurrRoom->Update();
}

Cls_Section* TFrm_Positioning::SectionAt(QPointF World, bool& Valid, double& X, double& Y) const
{
    const int view = Txt_Views->currentData().toInt();
    const TProjectionData data = v_CurrRoom->GetProjectionData(view);
    X = World.x();
    // The world y axis runs opposite to the projection's. For example, with a height of 3, world y
    // 0.5 becomes Y 2.5.
    Y = data.ProjHeight - World.y();
    // A point outside the projection gives no section and marks Valid false. The moving code then
    // stops before setting any coordinates.
    Valid = World.x() > 0 && World.y() > 0 && X <= data.ProjWidth && Y <= data.ProjHeight;
    if (!Valid)
        return nullptr;
    if (Cls_Wall* wall = v_CurrRoom->FindWall(view))
        return wall->FindSection(Y, X);
    // Ducts under the ceiling are grabbed by their height in a side view.
    if (Cls_Wall* ceiling = v_CurrRoom->FindWall(TRoomView::Ceiling))
        return ceiling->FindDuctSection(Y, X);
    return nullptr;
}

void TFrm_Positioning::PointerPressed(QPointF World)
{
    if (!v_CurrRoom)
        return;
    bool valid = false;
    double x = 0;
    double y = 0;
    // Pressing only remembers the section under the pointer. Nothing moves until the pointer does.
    v_CandidateSection = SectionAt(World, valid, x, y);
}

void TFrm_Positioning::PointerMoved(QPointF World)
{
    if (!v_CurrRoom)
        return;
    bool valid = false;
    double x = 0;
    double y = 0;
    Cls_Section* under = SectionAt(World, valid, x, y);
    // The hand cursor appears over any grabbable section, even when nothing is being dragged.
    PB_2DViews->setCursor(under ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!v_CandidateSection)
        return;
    // The first move of a drag makes the grabbed section the selected one, even if the point is
    // then invalid.
    v_Section = v_CandidateSection;
    if (!valid)
        return;
    const int view = Txt_Views->currentData().toInt();
    const TProjectionData data = v_CurrRoom->GetProjectionData(view);
    // A row section moves within the projection's height, and any other section within its width.
    const double wallLimit = v_Section->GetIsRow() ? data.ProjHeight : data.ProjWidth;
    // A section with diffusers is treated as supply, and any other as exhaust.
    const int kind = v_Section->GetHasDiffusers() ? GrillKindSupply : GrillKindExhaust;
    const TDeviceInfo info = v_CurrRoom->GetDeviceInfo(kind);
    Cls_Wall* wall = v_CurrRoom->FindWall(view);
    // Only a view with its own wall has an opposite wall to mirror. Otherwise the ceiling is used,
    // for ducts seen from the side.
    Cls_Wall* partner = wall ? v_CurrRoom->FindWall(TRoomView::Opposite(view)) : nullptr;
    if (!wall)
        wall = v_CurrRoom->FindWall(TRoomView::Ceiling);
    if (!wall)
        return;
    const bool ductHeight = v_Section->GetIsDuct() && view != TRoomView::Ceiling;
    const TMoveRange range = wall->GetMoveRange(*v_Section, info, wallLimit);
    // A 0 step disables grid snapping when the range is a slot length.
    const double step = range.IsSlotLength ? 0 : v_GridStep;
    // When SetCoordinates reports no change, nothing is mirrored or repainted.
    if (!v_Section->SetCoordinates(ductHeight, range.Lowest, range.Highest, step, x, y))
        return;
    if (partner)
        partner->UpdateOppSection(*v_Section);
    if (ductHeight)
        wall->UpdateDuctHeight(kind, v_Section->GetDuctHeight());
    // Only the 2D view redraws while dragging. The 3D view and the position check wait for the
    // release.
    Repaint2D();
}

void TFrm_Positioning::PointerReleased(QPointF)
{
    if (!v_CurrRoom)
        return;
    // A drag ends with the section deselected. A click without a move selects the pressed section,
    // or clears the selection on empty space. Clicking the selected section again deselects it.
    v_Section = v_CandidateSection == v_Section ? nullptr : v_CandidateSection;
    v_CandidateSection = nullptr;
    ShowPositionCheck();
    Repaint();
}

void TFrm_Positioning::ContinueClicked()
{
    if (!v_CurrRoom)
        return;
    if (v_SelSetting && v_SelSetting->GetMounting() == TMounting::DuctBottom)
        v_CurrRoom->AlternateDuctSwap(RB_DuctRows->isChecked());
    Q_EMIT ContinueRoom(v_CurrRoom);
}
