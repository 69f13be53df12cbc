/*
 * Runs the sizing step for one room and one product range: it shows the range, the room's noise,
 * airflow and temperature values, the jet request for supply units and a selection criterion, then
 * lists candidate sizes in a sortable table. Control flows from SetRoomFloorBuilding and SetRange
 * through ChooseUsage and Rebuild to ChooseCriterion, ListCandidates and ShowLines. A clicked line
 * is stored into the room by SelectLine, and Continue or a double click emits ToPositioning. Each
 * field edit writes the room, calls its Update and lists the candidates again. v_FieldSet is
 * raised while the screen writes its own fields, so their change handlers ignore those writes.
 */
#include "screens/product/DimProduct.h"

#include "catalogue/Product.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "objectstore/MetaDBException.h"
#include "room/Room.h"
#include "screens/product/Usage.h"
#include "screens/RoomPlace.h"
#include "widgets/Named.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"
#include "widgets/UnitField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Used as the given distance whenever ChooseJetMode switches to calculating the terminal velocity
// Vt.
constexpr double DefaultX = 2; // m

// The slowest of the terminal velocities at which throws are quoted.
double DefaultVt()
{
    // Used as the given velocity at construction and each time throw mode is chosen; back() needs
    // the list to be non-empty.
    return TDimensioning::ThrowVelocities().back();
}

// Writes both limits in the current length unit, joins them with " - ", and lets WithUnit add the
// unit label once for the whole range.
QString MinMax(int Min, int Max)
{
    const TBaseUnit& unit = TDimLength::Unit();
    return unit.WithUnit(unit.DimValueAsString(Min) + QStringLiteral(" - ") +
                             unit.DimValueAsString(Max),
                         unit.GetCurrentIndex());
}

} // namespace

// v_Error is bound to the shared error strip, so field errors and ErrorStrip messages appear in
// the same place.
TFrm_DimProduct::TFrm_DimProduct(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services), v_Error(Services.ErrorStrip())
{
    setObjectName(QStringLiteral("FDimProduct"));
    BuildControls();
}

// A field that loses the focus while the screen goes must not reach its handlers, whose
// data is gone by then.
TFrm_DimProduct::~TFrm_DimProduct()
{
    // TUnitField is handled as a QLineEdit elsewhere in this file, so this loop also catches the
    // unit fields; combo boxes and radio buttons keep their connections.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        disconnect(field, nullptr, this, nullptr);
}

// Label texts are left empty here and filled by UpdateTitles. The end of this method sets the
// start state: throw mode with the default Vt in the velocity unit, and the quantity criterion.
void TFrm_DimProduct::BuildControls()
{
    Lbl_Title = Named<QLabel>("Lbl_DimTitle", this);
    ShowAsTitle(Lbl_Title, 1.3);
    Lbl_RangeName = Named<QLabel>("Lbl_RangeName", this);
    ShowAsTitle(Lbl_RangeName, 1.1);
    Lbl_RangeDescription = Named<QLabel>("Lbl_RangeDescription", this);
    Lbl_RangeDescription->setWordWrap(true);
    Img_Range = Named<QLabel>("Img_Range", this);
    Img_Range->setFixedSize(100, 100);
    Lbl_SizeRange1 = Named<QLabel>("Lbl_SizeRange1", this);
    Lbl_SizeRange2 = Named<QLabel>("Lbl_SizeRange2", this);
    Frm_Usage = new TFrm_Usage(this);

    auto* room = Named<QGroupBox>("Grp_RoomData", this, QStringLiteral("Room data"));
    Lbl_MaxNR = Named<QLabel>("Lbl_MaxNR", room);
    Txt_MaxNR = Named<QLineEdit>("Txt_MaxNR", room);
    Lbl_Airflow = Named<QLabel>("Lbl_Airflow", room);
    Txt_Airflow = Named<TUnitField>("Txt_Airflow", room);
    Txt_Airflow->SetUnit(TAirflow::Unit());
    Lbl_RoomTemp = Named<QLabel>("Lbl_RoomTemp", room);
    Txt_RoomTemp = Named<TUnitField>("Txt_RoomTemp", room);
    Txt_RoomTemp->SetUnit(TTemperature::Unit());
    Lbl_JetTemp = Named<QLabel>("Lbl_JetTemp", room);
    Txt_JetTemp = Named<TUnitField>("Txt_JetTemp", room);
    Txt_JetTemp->SetUnit(TTemperature::Unit());
    auto* roomGrid = new QGridLayout(room);
    const std::pair<QLabel*, QLineEdit*> roomRows[] = {{Lbl_MaxNR, Txt_MaxNR},
                                                       {Lbl_Airflow, Txt_Airflow},
                                                       {Lbl_RoomTemp, Txt_RoomTemp},
                                                       {Lbl_JetTemp, Txt_JetTemp}};
    // row is the range-for init statement and is only incremented after the field is placed, so
    // each label and its field share one grid row.
    for (int row = 0; const auto& [label, field] : roomRows) {
        label->setBuddy(field);
        roomGrid->addWidget(label, row, 0);
        roomGrid->addWidget(field, row++, 1);
        field->setMaximumWidth(110);
    }

    // Shown only for supply units; ChooseUsage hides it for the other grill kind.
    Grp_Jet = Named<QGroupBox>("Grp_Jet", this, QStringLiteral("Jet"));
    RB_CalcX = Named<QRadioButton>("RB_CalcX", Grp_Jet, QStringLiteral("Calculate X"));
    RB_CalcVt = Named<QRadioButton>("RB_CalcVt", Grp_Jet, QStringLiteral("Calculate Vt"));
    Lbl_Given = Named<QLabel>("Lbl_Given", Grp_Jet);
    Txt_Given = Named<TUnitField>("Txt_Given", Grp_Jet);
    Txt_Given->setMaximumWidth(110);
    Lbl_Given->setBuddy(Txt_Given);
    auto* jetGrid = new QGridLayout(Grp_Jet);
    jetGrid->addWidget(RB_CalcX, 0, 0, 1, 2);
    jetGrid->addWidget(RB_CalcVt, 1, 0, 1, 2);
    jetGrid->addWidget(Lbl_Given, 2, 0);
    jetGrid->addWidget(Txt_Given, 2, 1);
    jetGrid->setRowStretch(3, 1);

    auto* criterion =
        Named<QGroupBox>("Grp_Criterion", this, QStringLiteral("Selection criterion"));
    RB_Quantity = Named<QRadioButton>("RB_Quantity", criterion, QStringLiteral("Quantity"));
    CB_Quantity = Named<QComboBox>("CB_Quantity", criterion);
    // The combo index is always the quantity minus one, which ChooseUsage relies on when it
    // restores a stored quantity.
    for (int quantity = 1; quantity <= TDimensioning::MaxQuantity; ++quantity)
        CB_Quantity->addItem(QString::number(quantity), quantity);
    RB_Sizes = Named<QRadioButton>("RB_Sizes", criterion, QStringLiteral("Sizes"));
    Lbl_Length = Named<QLabel>("Lbl_Length", criterion);
    Txt_Length = Named<TUnitField>("Txt_Length", criterion);
    Txt_Length->SetUnit(TDimLength::Unit());
    Lbl_Width = Named<QLabel>("Lbl_Width", criterion);
    Txt_Width = Named<TUnitField>("Txt_Width", criterion);
    Txt_Width->SetUnit(TDimLength::Unit());
    Lbl_Slots = Named<QLabel>("Lbl_Slots", criterion, QStringLiteral("Slots"));
    CB_Slots = Named<QComboBox>("CB_Slots", criterion);
    Lbl_Length->setBuddy(Txt_Length);
    Lbl_Width->setBuddy(Txt_Width);
    Lbl_Slots->setBuddy(CB_Slots);
    auto* criterionGrid = new QGridLayout(criterion);
    criterionGrid->addWidget(RB_Quantity, 0, 0);
    criterionGrid->addWidget(CB_Quantity, 0, 1);
    criterionGrid->addWidget(RB_Sizes, 1, 0, 1, 2);
    criterionGrid->addWidget(Lbl_Length, 2, 0);
    criterionGrid->addWidget(Txt_Length, 2, 1);
    criterionGrid->addWidget(Lbl_Width, 3, 0);
    criterionGrid->addWidget(Txt_Width, 3, 1);
    criterionGrid->addWidget(Lbl_Slots, 4, 0);
    criterionGrid->addWidget(CB_Slots, 4, 1);
    criterionGrid->setRowStretch(5, 1);
    for (QWidget* field :
         std::initializer_list<QWidget*>{CB_Quantity, Txt_Length, Txt_Width, CB_Slots})
        field->setMaximumWidth(110);

    // Sorting reorders rows, so each row finds its entry in v_Lines through the LineRole data of
    // its column 0 cell (see LineOfRow).
    Grid_Candidates = Named<QTableWidget>("Grid_Candidates", this);
    Grid_Candidates->setColumnCount(TFrm_SelProduct::ColumnCount);
    Grid_Candidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Candidates->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Candidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Candidates->verticalHeader()->hide();
    Grid_Candidates->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // "< 20 dBA" would wrap in a column of the others' width.
    Grid_Candidates->horizontalHeader()->setSectionResizeMode(TFrm_SelProduct::ColLwA,
                                                              QHeaderView::ResizeToContents);
    Grid_Candidates->horizontalHeader()->setSectionsClickable(true);
    // A chosen line would make every title bold, and too wide for its column.
    Grid_Candidates->horizontalHeader()->setHighlightSections(false);
    // ShowLines turns sorting off while it fills the table and turns it back on afterwards.
    Grid_Candidates->setSortingEnabled(true);
    Lbl_NoSize = Named<QLabel>("Lbl_NoSize", this,
                               QStringLiteral("No standard size matches your selection criteria "
                                              "(Lw: acoustic power). Modify the criteria or make "
                                              "a custom selection."));
    Lbl_NoSize->setWordWrap(true);
    Lbl_NoSize->hide();
    Btn_Back = Named<QPushButton>("Btn_Back", this, QStringLiteral("Back"));
    Btn_Continue = Named<QPushButton>("Btn_Continue", this, QStringLiteral("Continue"));
    // Stays disabled until a table line is selected or the room's stored choice is found in the
    // list.
    Btn_Continue->setEnabled(false);

    // Range picture, name, description and size limits; usage beside them.
    auto* rangeText = new QVBoxLayout;
    rangeText->addWidget(Lbl_RangeName);
    rangeText->addWidget(Lbl_RangeDescription);
    rangeText->addWidget(Lbl_SizeRange1);
    rangeText->addWidget(Lbl_SizeRange2);
    rangeText->addStretch();
    auto* usage = new QVBoxLayout;
    usage->addWidget(Frm_Usage);
    usage->addStretch();
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(Img_Range, 0, Qt::AlignTop);
    rangeRow->addLayout(rangeText, 1);
    rangeRow->addLayout(usage);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(room, 3);
    settingsRow->addWidget(Grp_Jet, 2);
    settingsRow->addWidget(criterion, 2);
    auto* commands = new QHBoxLayout;
    commands->addWidget(Btn_Back);
    commands->addStretch();
    commands->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(rangeRow);
    layout->addLayout(settingsRow);
    layout->addWidget(Lbl_NoSize);
    layout->addWidget(Grid_Candidates, 1);
    layout->addLayout(commands);

    connect(Frm_Usage, &TFrm_Usage::UsageChosen, this, &TFrm_DimProduct::ChooseUsage);
    // Each editingFinished handler returns early while v_FieldSet is set or no room or range is
    // loaded.
    connect(Txt_MaxNR, &QLineEdit::editingFinished, this, &TFrm_DimProduct::ApplyNoiseRate);
    connect(Txt_Airflow, &QLineEdit::editingFinished, this, &TFrm_DimProduct::ApplyAirflow);
    connect(Txt_RoomTemp, &QLineEdit::editingFinished, this,
            [this] { ApplyTemperature(Txt_RoomTemp, false); });
    connect(Txt_JetTemp, &QLineEdit::editingFinished, this,
            [this] { ApplyTemperature(Txt_JetTemp, true); });
    connect(RB_CalcX, &QRadioButton::clicked, this, [this] { ChooseJetMode(TJetRequest::Throw); });
    connect(RB_CalcVt, &QRadioButton::clicked, this,
            [this] { ChooseJetMode(TJetRequest::TerminalVelocity); });
    // A new given value changes the jet columns, so the list is rebuilt, but only after a range
    // has been loaded.
    connect(Txt_Given, &QLineEdit::editingFinished, this, [this] {
        if (!v_FieldSet && v_CurrRange)
            ListCandidates();
    });
    connect(RB_Quantity, &QRadioButton::clicked, this, [this] { ChooseCriterion(true); });
    connect(RB_Sizes, &QRadioButton::clicked, this, [this] { ChooseCriterion(false); });
    connect(CB_Quantity, &QComboBox::currentIndexChanged, this, &TFrm_DimProduct::QuantityChanged);
    connect(Txt_Length, &QLineEdit::editingFinished, this, &TFrm_DimProduct::ReadSizeFields);
    connect(Txt_Width, &QLineEdit::editingFinished, this, &TFrm_DimProduct::ReadSizeFields);
    // A slot count matters only to the size search; in quantity mode the change is ignored.
    connect(CB_Slots, &QComboBox::currentIndexChanged, this, [this] {
        if (!v_FieldSet && v_CurrRange && RB_Sizes->isChecked())
            ListCandidates();
    });
    connect(Grid_Candidates, &QTableWidget::cellClicked, this,
            [this](int Row, int) { RowClicked(Row); });
    connect(Grid_Candidates, &QTableWidget::cellDoubleClicked, this,
            [this](int Row, int) { RowDoubleClicked(Row); });
    connect(Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        Q_EMIT Back();
    });
    connect(Btn_Continue, &QPushButton::clicked, this, &TFrm_DimProduct::ToPositioning);

    // The radio button is checked directly, not through ChooseJetMode, so nothing tries to list
    // candidates before a range exists.
    RB_CalcX->setChecked(true);
    Txt_Given->SetUnit(TVelocity::Unit());
    Txt_Given->SetValue(DefaultVt());
    RB_Quantity->setChecked(true);
}

// Both the labels and the table headers depend on the modes. In throw mode the user gives a
// velocity Vt and the distance X is computed, and the reverse in the other mode. SizeKind 0 is the
// round kind, whose length field is labelled as a diameter.
void TFrm_DimProduct::UpdateTitles()
{
    Lbl_MaxNR->setText(Caption(QStringLiteral("Maximum NR")));
    Lbl_Airflow->setText(WithUnit(Caption(QStringLiteral("Airflow")), TAirflow::Unit()));
    Lbl_RoomTemp->setText(
        WithUnit(Caption(QStringLiteral("Room temperature")), TTemperature::Unit()));
    Lbl_JetTemp->setText(
        WithUnit(Caption(QStringLiteral("Jet temperature")), TTemperature::Unit()));
    const bool throwMode = RB_CalcX->isChecked();
    Lbl_Given->setText(
        WithUnit(Caption(throwMode ? QStringLiteral("Velocity Vt") : QStringLiteral("Distance X")),
                 Txt_Given->Unit()));
    const bool round = v_Sizes.Dims.SizeKind == 0;
    Lbl_Length->setText(
        WithUnit(Caption(round ? QStringLiteral("Diameter") : QStringLiteral("Length")),
                 TDimLength::Unit()));
    Lbl_Width->setText(WithUnit(Caption(QStringLiteral("Width")), TDimLength::Unit()));
    Grid_Candidates->setHorizontalHeaderLabels(
        TFrm_SelProduct::Headers(throwMode ? TJetRequest::Throw : TJetRequest::TerminalVelocity));
    // Each of these labels had a buddy set in BuildControls; the buddy takes the label text as its
    // accessible name.
    for (QLabel* label : {Lbl_MaxNR, Lbl_Airflow, Lbl_RoomTemp, Lbl_JetTemp, Lbl_Given, Lbl_Length,
                          Lbl_Width, Lbl_Slots})
        label->buddy()->setAccessibleName(label->text());

    CB_Quantity->setAccessibleName(RB_Quantity->text());
}

// The window asks for the help after the translation walk: the titles follow the language
// then too.
void TFrm_DimProduct::DefineShortHelp()
{
    // UpdateTitles must run first: it sets the header labels, which creates the header items the
    // loop below writes to.
    UpdateTitles();
    const bool throwMode = RB_CalcX->isChecked();
    const bool supply = v_GrillKind == GrillKindSupply;
    Frm_Usage->DefineShortHelp();
    // Message numbers of the help texts. The airflow help differs between supply and exhaust, and
    // the given-value help differs between the two jet modes.
    const std::pair<QWidget*, int> helps[] = {{Txt_MaxNR, 347},
                                              {Txt_Airflow, supply ? 349 : 344},
                                              {Txt_RoomTemp, 348},
                                              {Txt_JetTemp, 282},
                                              {RB_CalcX, 150},
                                              {RB_CalcVt, 149},
                                              {Txt_Given, throwMode ? 256 : 257},
                                              {RB_Quantity, 374},
                                              {CB_Quantity, 374},
                                              {RB_Sizes, 375},
                                              {Txt_Length, 377},
                                              {Txt_Width, 377},
                                              {CB_Slots, 378},
                                              {Btn_Back, 141},
                                              {Btn_Continue, 178}};
    for (const auto& [control, msgNr] : helps)
        SetHelp(control, msgNr);
    // One help message per table column, in column order; the throw-mode column gets 400 and
    // otherwise 399.
    const int columnHelps[TFrm_SelProduct::ColumnCount] = {
        395, 394, 390, 397, 398, throwMode ? 400 : 399, 392, 393, 396, 391};
    for (int column = 0; column < TFrm_SelProduct::ColumnCount; ++column) {
        QTableWidgetItem* header = Grid_Candidates->horizontalHeaderItem(column);
        header->setStatusTip(TBaseMsg::GetUnicodeString(columnHelps[column]));
        header->setToolTip(header->statusTip());
    }
}

void TFrm_DimProduct::SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                                           const QString& BuildingName)
{
    // A different room forgets the range, so ChooseUsage then looks up that room's own product for
    // the grill kind.
    if (TheRoom != v_CurrRoom)
        v_CurrRange = nullptr;
    v_CurrRoom = TheRoom;
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(482, {RoomPlace(TheRoom, FloorName, BuildingName)}));
}

// A room must already be set, since it is dereferenced here. The usage selector offers exhaust
// according to the room's supply-and-exhaust setting, and the range's own grill kind is then
// chosen.
void TFrm_DimProduct::SetRange(const Cls_Product* TheRange)
{
    v_Error.Clear();
    Frm_Usage->ShowExhaust(v_CurrRoom->GetSupplyAndExhaust());
    v_CurrRange = TheRange;
    ChooseUsage(TheRange->GetGrillKind());
}

// Keeps the loaded range if it already has this grill kind; otherwise it takes the room's product
// of that kind.
void TFrm_DimProduct::ChooseUsage(int GrillKind)
{
    const Cls_Product* product = v_CurrRange && v_CurrRange->GetGrillKind() == GrillKind
                                     ? v_CurrRange
                                     : v_CurrRoom->FindProduct(GrillKind);
    // No product for the kind: error 108 for supply, or 106 for the other kind, and the usage
    // selector returns to the kind that was shown.
    if (!product) {
        v_Services.ErrorStrip().ShowErrorMessage(GrillKind == GrillKindSupply ? 108 : 106);
        Frm_Usage->SetUsage(v_GrillKind);
        return;
    }
    v_CurrRange = product;
    v_GrillKind = GrillKind;
    Frm_Usage->SetUsage(GrillKind);
    v_FieldSet = true;
    // The quantity stored in the room's selection setting is restored without triggering
    // QuantityChanged. For example, a stored 3 selects index 2; a value outside 1..MaxQuantity
    // clears the combo, and Rebuild then picks the first entry.
    const int stored = v_CurrRoom->FindSelSetting(GrillKind).GetQuantity();
    CB_Quantity->setCurrentIndex(stored >= 1 && stored <= TDimensioning::MaxQuantity ? stored - 1
                                                                                     : -1);
    v_FieldSet = false;
    Grp_Jet->setVisible(GrillKind == GrillKindSupply);
    Rebuild();
}

// Reloads everything derived from the range. A database exception stops the sequence where it
// occurred and shows its message in the error strip.
void TFrm_DimProduct::Rebuild()
{
    try {
        v_Products = TVentoramaDB::GetProducts(*v_CurrRange);
        v_Sizes = TDimensioning::DescribeRange(*v_CurrRange, v_Products);
        ShowRange();
        ShowRoomValues();
        // Called after ShowRange because the titles depend on v_Sizes, which was just described,
        // for the diameter versus length label.
        DefineShortHelp();
        v_FieldSet = true;
        CB_Slots->clear();
        // Slot counts are offered only for the slotted kind 1, clamped to 1..MaxSlotCount. For
        // example, SlotMin 0 and SlotMax 4 give the entries 1 to 4.
        if (v_Sizes.Dims.SizeKind == 1)
            for (int slots = std::max(v_Sizes.SlotMin, 1);
                 slots <= std::min(v_Sizes.SlotMax, Cls_Product::MaxSlotCount); ++slots)
                CB_Slots->addItem(QString::number(slots), slots);
        v_FieldSet = false;
        RB_Quantity->setEnabled(v_Sizes.QuantityAvailable);
        RB_Sizes->setEnabled(v_Sizes.SizesAvailable);
        // The room's stored user sizes are loaded before ChooseCriterion shows them in the size
        // fields.
        v_UserLength = v_CurrRoom->GetUserLength(v_GrillKind, *v_CurrRange);
        v_UserWidth = v_CurrRoom->GetUserWidth(v_GrillKind, *v_CurrRange);
        if (v_Sizes.QuantityAvailable && CB_Quantity->currentIndex() < 0) {
            v_FieldSet = true;
            CB_Quantity->setCurrentIndex(0);
            v_FieldSet = false;
        }
        // Every rebuild starts with the quantity criterion when the range supports it, and with
        // the sizes criterion otherwise.
        ChooseCriterion(v_Sizes.QuantityAvailable);
    } catch (const TMetaDBException& Error) {
        v_Services.ErrorStrip().ShowText(Error.GetMessage());
    }
}

void TFrm_DimProduct::ShowRange()
{
    Lbl_RangeName->setText(v_CurrRange->GetRange());
    Lbl_RangeDescription->setText(v_CurrRange->GetRangeDescription());
    const QImage* picture = v_CurrRange->GetSmallPhoto();
    Img_Range->setPixmap(picture ? QPixmap::fromImage(*picture) : QPixmap());
    const TDiffuserDimensions& dims = v_Sizes.Dims;
    const auto line = [](const QString& Caption, const QString& Values) {
        return Caption + QStringLiteral(": ") + Values;
    };
    // SizeKind 0 shows a diameter range, 1 shows length and slot ranges, and any other kind shows
    // length and width ranges.
    switch (dims.SizeKind) {
    case 0:
        Lbl_SizeRange1->setText(line(Caption(QStringLiteral("Size (minimum - maximum)")),
                                     MinMax(dims.DiamMin, dims.DiamMax)));
        Lbl_SizeRange2->clear();
        break;
    case 1:
        Lbl_SizeRange1->setText(line(Caption(QStringLiteral("Length (minimum - maximum)")),
                                     MinMax(dims.LengthMin, dims.LengthMax)));
        Lbl_SizeRange2->setText(line(Caption(QStringLiteral("Slots (minimum - maximum)")),
                                     QString::number(v_Sizes.SlotMin) + QStringLiteral(" - ") +
                                         QString::number(v_Sizes.SlotMax)));
        break;
    default:
        Lbl_SizeRange1->setText(line(Caption(QStringLiteral("Length (minimum - maximum)")),
                                     MinMax(dims.LengthMin, dims.LengthMax)));
        Lbl_SizeRange2->setText(line(Caption(QStringLiteral("Width (minimum - maximum)")),
                                     MinMax(dims.WidthMin, dims.WidthMax)));
    }
    // Only kind 0 leaves the second line empty, so the second line is hidden only for that kind.
    Lbl_SizeRange2->setVisible(!Lbl_SizeRange2->text().isEmpty());
}

void TFrm_DimProduct::ShowRoomValues()
{
    // The room's noise rating is rounded to the nearest integer, for example 35.6 to 36; candidate
    // lists use this rounded value.
    v_SoundPowerNR = static_cast<int>(std::nearbyint(v_CurrRoom->GetMaxNoiseRate()));
    v_FieldSet = true;
    Txt_MaxNR->setText(QString::number(v_SoundPowerNR));
    Txt_Airflow->SetValue(RoomAirflow());
    Txt_RoomTemp->SetValue(v_CurrRoom->GetRoomSummerTemp());
    Txt_JetTemp->SetValue(v_CurrRoom->GetJetSummerTemp());
    // Written again in the conventions of the language, which may have changed meanwhile.
    Txt_Given->SetValue(Txt_Given->Value());
    v_FieldSet = false;
}

// The size fields are always refilled from v_UserLength and v_UserWidth. They are editable only
// under the sizes criterion, and length only where the range allows it. Width is shown only for
// kind 2 and slots only for kind 1.
void TFrm_DimProduct::ShowSizeFields()
{
    const int kind = v_Sizes.Dims.SizeKind;
    const bool bySize = RB_Sizes->isChecked();
    v_FieldSet = true;
    Txt_Length->SetValue(v_UserLength);
    Txt_Width->SetValue(v_UserWidth);
    v_FieldSet = false;
    Txt_Length->setEnabled(bySize && v_Sizes.LengthEditable);
    // A square diffuser is as wide as it is long.
    Txt_Width->setEnabled(bySize && v_CurrRange->GetCategory() != 3);
    CB_Slots->setEnabled(bySize);
    Lbl_Width->setVisible(kind == 2);
    Txt_Width->setVisible(kind == 2);
    Lbl_Slots->setVisible(kind == 1);
    CB_Slots->setVisible(kind == 1);
    CB_Quantity->setEnabled(!bySize);
}

// The quantity criterion lists candidates directly. The sizes criterion goes through
// ReadSizeFields, which first snaps the typed sizes to the product grid.
void TFrm_DimProduct::ChooseCriterion(bool ByQuantity)
{
    RB_Quantity->setChecked(ByQuantity);
    RB_Sizes->setChecked(!ByQuantity);
    ShowSizeFields();
    if (ByQuantity)
        ListCandidates();
    else
        ReadSizeFields();
}

// Switching modes also switches the given value's unit and resets the value to the mode's default:
// the slowest Vt in throw mode, or 2 m in Vt mode. The list is rebuilt because the jet columns
// change.
void TFrm_DimProduct::ChooseJetMode(TJetRequest::TMode Mode)
{
    const bool throwMode = Mode == TJetRequest::Throw;
    RB_CalcX->setChecked(throwMode);
    RB_CalcVt->setChecked(!throwMode);
    v_FieldSet = true;
    Txt_Given->SetUnit(throwMode ? static_cast<TBaseUnit&>(TVelocity::Unit())
                                 : static_cast<TBaseUnit&>(TLength::Unit()));
    Txt_Given->SetValue(throwMode ? DefaultVt() : DefaultX);
    v_FieldSet = false;
    DefineShortHelp();
    if (v_CurrRange)
        ListCandidates();
}

void TFrm_DimProduct::QuantityChanged()
{
    if (v_FieldSet || !v_CurrRange || !RB_Quantity->isChecked())
        return;
    ListCandidates();
}

// The typed values are rounded to integers and snapped to the grid of the range's products. The
// snapped values are written back into the fields by ShowSizeFields.
void TFrm_DimProduct::ReadSizeFields()
{
    if (v_FieldSet || !v_CurrRange)
        return;
    const auto typedMm = [](const TUnitField* Field) {
        return static_cast<int>(std::nearbyint(Field->Value()));
    };
    v_UserLength = TDimensioning::GridLength(v_Products, typedMm(Txt_Length));
    // For category 3 the width follows the length. The round kind 0 leaves the width as it was.
    if (v_CurrRange->GetCategory() == 3)
        v_UserWidth = v_UserLength;
    else if (v_Sizes.Dims.SizeKind != 0)
        v_UserWidth = TDimensioning::GridWidth(v_Products, v_UserLength, typedMm(Txt_Width));
    ShowSizeFields();
    if (RB_Sizes->isChecked())
        ListCandidates();
}

// Selection state is reset first; Continue comes back only if ShowLines finds the room's stored
// choice or the user clicks a line.
void TFrm_DimProduct::ListCandidates()
{
    v_ProductSelected = false;
    Btn_Continue->setEnabled(false);
    v_Error.Clear();
    try {
        TSelTable table;
        const bool byQuantity = RB_Quantity->isChecked();
        if (byQuantity) {
            const int quantity = CB_Quantity->currentData().toInt();
            table = TDimensioning::QuantityCandidates(
                v_Products, RoomAirflow(), TDimensioning::SoundLimit(v_SoundPowerNR), quantity);
            // A corner unit in a quantity that is not allowed gets error 120, but the candidates
            // are still listed.
            if (TDimensioning::IsCornerUnit(*v_CurrRange) &&
                !TDimensioning::CornerQuantityAllowed(quantity))
                v_Services.ErrorStrip().ShowErrorMessage(120);
        } else {
            table = TDimensioning::SizeCandidates(v_Products, v_UserLength, v_UserWidth,
                                                  CB_Slots->currentData().toInt());
        }
        // The no-size notice applies only to the quantity search; an empty size search just shows
        // an empty table.
        Lbl_NoSize->setVisible(byQuantity && table.empty());
        ShowLines(table);
    } catch (const TMetaDBException& Error) {
        v_Services.ErrorStrip().ShowText(Error.GetMessage());
    }
}

void TFrm_DimProduct::ShowLines(const TSelTable& Table)
{
    const TSelProductDims stored = v_CurrRoom->GetProductDims(v_GrillKind, *v_CurrRange);
    const TJetRequest::TMode mode =
        RB_CalcX->isChecked() ? TJetRequest::Throw : TJetRequest::TerminalVelocity;
    v_Lines.clear();
    // Sizes whose product id is not among the range's loaded products are skipped, so the table
    // may have fewer lines than the search returned.
    for (const TSelProductDims& dims : Table)
        if (const Cls_Product* product = ProductOf(dims.ProductId))
            v_Lines.emplace_back(TDimensioning::Evaluate(*product, dims, RoomAirflow(), Jet()),
                                 mode, v_SoundPowerNR);
    // With sorting off, each line is written at its own index as its row, so row and line index
    // match until sorting is enabled again and may reorder the rows.
    Grid_Candidates->setSortingEnabled(false);
    Grid_Candidates->clearContents();
    Grid_Candidates->setRowCount(static_cast<int>(v_Lines.size()));
    for (int index = 0; index < static_cast<int>(v_Lines.size()); ++index)
        v_Lines[static_cast<std::size_t>(index)].ShowIn(*Grid_Candidates, index, index);
    Grid_Candidates->setSortingEnabled(true);
    Grid_Candidates->clearSelection();
    // The first row whose line is the same choice as the one stored in the room is selected, and
    // this enables Continue.
    for (int row = 0; row < Grid_Candidates->rowCount(); ++row) {
        const TSelProductDims& line = v_Lines[static_cast<std::size_t>(LineOfRow(row))].Line().Dims;
        if (TDimensioning::SameChoice(line, stored)) {
            Grid_Candidates->selectRow(row);
            v_ProductSelected = true;
            break;
        }
    }
    Btn_Continue->setEnabled(v_ProductSelected);
}

// Returns -1 when the row has no cell, and SelectLine ignores -1.
int TFrm_DimProduct::LineOfRow(int Row) const
{
    const QTableWidgetItem* cell = Grid_Candidates->item(Row, 0);
    return cell ? cell->data(TFrm_SelProduct::LineRole).toInt() : -1;
}

// An empty text gives error 101. A value that is not above zero gives error 105; for example "0"
// or text that does not parse as a positive number. A valid value such as 32.4 is rounded to 32,
// shown, stored in the room and used to list the candidates again.
void TFrm_DimProduct::ApplyNoiseRate()
{
    if (v_FieldSet || !v_CurrRoom || !v_CurrRange)
        return;
    const QString text = Txt_MaxNR->text().trimmed();
    if (text.isEmpty()) {
        v_Error.Show(Lbl_MaxNR, Txt_MaxNR, 101);
        return;
    }
    const double rate = TConversions::String2Number(text);
    if (!(rate > 0)) {
        v_Error.Show(Lbl_MaxNR, Txt_MaxNR, 105);
        return;
    }
    v_Error.Clear();
    v_SoundPowerNR = static_cast<int>(std::nearbyint(rate));
    Txt_MaxNR->setText(QString::number(v_SoundPowerNR));
    v_CurrRoom->SetMaxNoiseRate(v_SoundPowerNR);
    v_CurrRoom->Update();
    ListCandidates();
}

void TFrm_DimProduct::ApplyAirflow()
{
    if (v_FieldSet || !v_CurrRoom || !v_CurrRange)
        return;
    // The check uses the typed value, while the stored value is Value(); a typed value of zero or
    // less gives error 662.
    if (!(Txt_Airflow->TypedValue() > 0)) {
        v_Error.Show(Lbl_Airflow, Txt_Airflow, 662);
        return;
    }
    v_Error.Clear();
    // The airflow belongs to the grill kind shown: supply airflow for supply, exhaust airflow
    // otherwise.
    if (v_GrillKind == GrillKindSupply)
        v_CurrRoom->SetRoomSupplyAirflow(Txt_Airflow->Value());
    else
        v_CurrRoom->SetRoomExhaustAirflow(Txt_Airflow->Value());
    v_CurrRoom->Update();
    ListCandidates();
}

// Temperatures are stored without a range check and, unlike the other room fields, do not rebuild
// the candidate list.
void TFrm_DimProduct::ApplyTemperature(TUnitField* Field, bool IsJet)
{
    if (v_FieldSet || !v_CurrRoom || !v_CurrRange)
        return;
    if (IsJet)
        v_CurrRoom->SetJetSummerTemp(Field->Value());
    else
        v_CurrRoom->SetRoomSummerTemp(Field->Value());
    v_CurrRoom->Update();
}

// An index outside v_Lines is ignored. Otherwise the line's sizes and the current noise rate are
// stored in the room for this grill kind and category.
void TFrm_DimProduct::SelectLine(int Line)
{
    if (Line < 0 || Line >= static_cast<int>(v_Lines.size()))
        return;
    const TCandidateLine& line = v_Lines[static_cast<std::size_t>(Line)].Line();
    v_ProductSelected = true;
    TSelProductDims dims = line.Dims;
    // A corner unit in another number cannot be simulated: the sizes stay, the product goes.
    if (TDimensioning::IsCornerUnit(*line.Product) &&
        !TDimensioning::CornerQuantityAllowed(dims.Quantity)) {
        v_Services.ErrorStrip().ShowErrorMessage(120);
        dims.ProductId = 0;
    }
    try {
        v_CurrRoom->SetMaxNoiseRate(v_SoundPowerNR);
        v_CurrRoom->SetProductDims(v_GrillKind, line.Product->GetCategory(), dims);
        v_CurrRoom->Update();
    } catch (const TMetaDBException& Error) {
        v_Services.ErrorStrip().ShowText(Error.GetMessage());
    }
    // Continue becomes available once a line has been chosen.
    Btn_Continue->setEnabled(true);
}

void TFrm_DimProduct::RowClicked(int Row)
{
    Grid_Candidates->selectRow(Row);
    SelectLine(LineOfRow(Row));
}

// Stores the line as a single click would, then goes on at once as Continue would.
void TFrm_DimProduct::RowDoubleClicked(int Row)
{
    RowClicked(Row);
    Q_EMIT ToPositioning();
}

// After a unit change every shown value is written again in the new unit. The given value is read
// first and set again under the guard, so no handler reacts to the rewrites.
void TFrm_DimProduct::UnitChanged()
{
    if (!v_CurrRoom || !v_CurrRange)
        return;
    const double given = Txt_Given->Value();
    ShowRange();
    ShowRoomValues();
    ShowSizeFields();
    v_FieldSet = true;
    Txt_Given->SetValue(given);
    v_FieldSet = false;
    DefineShortHelp();
    ListCandidates();
}

// The airflow that matches the grill kind shown: supply for supply units, exhaust otherwise.
double TFrm_DimProduct::RoomAirflow() const
{
    return v_GrillKind == GrillKindSupply ? v_CurrRoom->GetRoomSupplyAirflow()
                                          : v_CurrRoom->GetRoomExhaustAirflow();
}

// Exhaust grilles have no jet request. For supply units the request carries the current mode and
// the given value in the field's current unit.
std::optional<TJetRequest> TFrm_DimProduct::Jet() const
{
    if (v_GrillKind != GrillKindSupply)
        return std::nullopt;
    TJetRequest jet;
    jet.Mode = RB_CalcX->isChecked() ? TJetRequest::Throw : TJetRequest::TerminalVelocity;
    jet.Given = Txt_Given->Value();
    return jet;
}

// Linear search over the range's loaded products; returns nullptr when the id is not among them.
const Cls_Product* TFrm_DimProduct::ProductOf(int ProductId) const
{
    for (const Cls_Product* product : v_Products)
        if (product->GetID() == ProductId)
            return product;
    return nullptr;
}
