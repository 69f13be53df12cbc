/*
 * Edits one room. It loads a room's values, or the stored defaults for a new room, into unit
 * fields. It sets the usage and the acoustic choice, and shows an acoustic check text for the
 * typed size and room type. Continue checks the fields in a fixed order and stops at the first
 * wrong one. It then checks the input of the acoustic choice, saves through the storey with
 * TypedDefs, and emits Closed with the room. Back emits Closed(nullptr). ChooseAcoustic keeps just
 * one acoustic input enabled and clears the others. UpdateTitles rebuilds captions and the
 * room-type list each time a room is displayed.
 */
#include "screens/config/EditRoom.h"

#include "catalogue/Acoustic.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/ColorStore.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "model/Floor.h"
#include "room/Room.h"
#include "room/RoomTypes.h"
#include "screens/config/ExplainRoomType.h"
#include "widgets/Screen.h"
#include "widgets/ScreenServices.h"

#include "ui_EditRoom.h"

#include <QGroupBox>
#include <QStyle>

#include <cmath>

namespace {

// The colour of the check text while it is in range; ShowCheckText switches to the alarm colour
// otherwise.
const QColor CheckColour(0xFF4A4A4A);
// Sums of typed values that are equal on paper may differ in their last bit.
constexpr double Tolerance = 1e-9;

// A stored time or factor: one decimal, more when the value has them, so that saving
// again does not round it.
QString ShortNumber(double Value)
{
    // Tries one, then two, then three decimals, and stops at the first whose text reads back
    // within Tolerance. Example: 1.25 is off at one decimal and is exact at two, so "1.25" is
    // returned. Three is the cap, so a value with more decimals is still written with three.
    int digits = 1;
    while (digits < 3 &&
           std::abs(TConversions::String2Number(TConversions::Number2String(digits, Value)) -
                    Value) > Tolerance)
        ++digits;
    return TConversions::Number2String(digits, Value);
}

void Colour(QLabel* Label, const QColor& Colour)
{
    // Only the text colour changes; the rest of the label's palette is kept.
    QPalette colours = Label->palette();
    colours.setColor(QPalette::WindowText, Colour);
    Label->setPalette(colours);
}

} // namespace

TFrm_EditRoom::TFrm_EditRoom(TScreenServices& Services, QWidget* Parent)
    : QFrame(Parent), v_Ui(std::make_unique<Ui::TFrm_EditRoom>()), v_Error(Services.ErrorStrip())
{
    v_Ui->setupUi(this);
    TScreen::ShowAsTitle(v_Ui->Lbl_Title, 1.2);
    v_Ui->Btn_Explain->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // Compact, so that the whole panel fits a 1024 x 800 window.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->setSpacing(4);
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->layout()->setContentsMargins(8, 6, 8, 6);
    // Long captions (French) wrap instead of pushing the fields out of the panel.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != v_Ui->Lbl_Title)
            label->setWordWrap(true);
    // Each measuring field is bound to its quantity's unit; UpdateTitles puts the same unit's
    // current dimension into the captions.
    const std::pair<TUnitField*, TBaseUnit*> units[] = {
        {v_Ui->Txt_SupplyAirflow, &TAirflow::Unit()},
        {v_Ui->Txt_ExhaustAirflow, &TAirflow::Unit()},
        {v_Ui->Txt_SummerRoomTemp, &TTemperature::Unit()},
        {v_Ui->Txt_SummerJetTemp, &TTemperature::Unit()},
        {v_Ui->Txt_WinterRoomTemp, &TTemperature::Unit()},
        {v_Ui->Txt_WinterJetTemp, &TTemperature::Unit()},
        {v_Ui->Txt_Width, &TLength::Unit()},
        {v_Ui->Txt_Depth, &TLength::Unit()},
        {v_Ui->Txt_Height, &TLength::Unit()},
        {v_Ui->Txt_Left, &TLength::Unit()},
        {v_Ui->Txt_Right, &TLength::Unit()},
        {v_Ui->Txt_Front, &TLength::Unit()},
        {v_Ui->Txt_Back, &TLength::Unit()},
        {v_Ui->Txt_ZoneHeight, &TLength::Unit()}};
    for (const auto& [field, unit] : units)
        field->SetUnit(*unit);

    // The order Return moves through. FocusNext skips hidden or disabled entries, so the exhaust
    // airflow is passed over while the room is supply-only.
    v_FocusChain = {v_Ui->Txt_Name,           v_Ui->Txt_SupplyAirflow, v_Ui->Txt_ExhaustAirflow,
                    v_Ui->Txt_SummerRoomTemp, v_Ui->Txt_SummerJetTemp, v_Ui->Txt_WinterRoomTemp,
                    v_Ui->Txt_WinterJetTemp,  v_Ui->Txt_Width,         v_Ui->Txt_Depth,
                    v_Ui->Txt_Height,         v_Ui->Txt_Left,          v_Ui->Txt_Right,
                    v_Ui->Txt_Front,          v_Ui->Txt_Back,          v_Ui->Txt_ZoneHeight,
                    v_Ui->CB_RoomType};
    // Only the line edits of the chain react to Return; CB_RoomType can be reached but does not
    // move on by itself.
    for (QWidget* widget : v_FocusChain)
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            connect(field, &QLineEdit::returnPressed, this, [this, field] { FocusNext(field); });
    // The time and the factor lead back to the name.
    for (QLineEdit* field : {v_Ui->Txt_Reverberation, v_Ui->Txt_Absorption})
        connect(field, &QLineEdit::returnPressed, v_Ui->Txt_Name,
                [this] { v_Ui->Txt_Name->setFocus(); });

    // The check text depends on the three sizes and the room type, so it is redone when a size,
    // the time or the factor is finished.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(v_Ui->Txt_Width), static_cast<QLineEdit*>(v_Ui->Txt_Depth),
          static_cast<QLineEdit*>(v_Ui->Txt_Height), v_Ui->Txt_Reverberation, v_Ui->Txt_Absorption})
        connect(field, &QLineEdit::editingFinished, this, &TFrm_EditRoom::UpdateCheckText);
    // activated comes only from the user's choice, not from setCurrentIndex; code that sets the
    // index calls UpdateCheckText itself.
    connect(v_Ui->CB_RoomType, &QComboBox::activated, this, &TFrm_EditRoom::UpdateCheckText);
    // The exhaust airflow is shown just while supply-only is unchecked.
    connect(v_Ui->RB_SupplyOnly, &QRadioButton::toggled, this,
            [this](bool Checked) { ShowUsage(!Checked); });
    // clicked, not toggled: setChecked inside ChooseAcoustic emits no clicked, so setting the
    // buttons there does not call ChooseAcoustic again.
    connect(v_Ui->RB_RoomType, &QRadioButton::clicked, this,
            [this] { ChooseAcoustic(ByRoomType); });
    connect(v_Ui->RB_Reverberation, &QRadioButton::clicked, this,
            [this] { ChooseAcoustic(ByReverberation); });
    connect(v_Ui->RB_Absorption, &QRadioButton::clicked, this,
            [this] { ChooseAcoustic(ByAbsorption); });
    connect(v_Ui->Btn_Explain, &QToolButton::clicked, this, &TFrm_EditRoom::ShowExplanation);
    connect(v_Ui->Btn_Continue, &QPushButton::clicked, this, &TFrm_EditRoom::Continue);
    connect(v_Ui->Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        // nullptr tells the screen that nothing was saved.
        Q_EMIT Closed(nullptr);
    });
}

TFrm_EditRoom::~TFrm_EditRoom() = default;

void TFrm_EditRoom::UpdateTitles()
{
    const auto withUnit = [](const QString& Text, const TBaseUnit& Unit) {
        return Text + QStringLiteral(" (") + Unit.CurrentDimAsString() + QLatin1Char(')');
    };
    // Each caption is the message text, then the unit's current dimension in brackets, so a unit
    // change shows after the next DisplayRoomData.
    const auto title = [&](int MsgNr, const TBaseUnit& Unit) {
        return withUnit(TBaseMsg::GetUnicodeString(MsgNr), Unit);
    };
    const std::pair<QLabel*, std::pair<int, const TBaseUnit*>> titles[] = {
        {v_Ui->Lbl_SummerRoomTemp, {671, &TTemperature::Unit()}},
        {v_Ui->Lbl_SummerJetTemp, {666, &TTemperature::Unit()}},
        {v_Ui->Lbl_WinterRoomTemp, {671, &TTemperature::Unit()}},
        {v_Ui->Lbl_WinterJetTemp, {666, &TTemperature::Unit()}},
        {v_Ui->Lbl_Width, {673, &TLength::Unit()}},
        {v_Ui->Lbl_Depth, {655, &TLength::Unit()}},
        {v_Ui->Lbl_Height, {661, &TLength::Unit()}},
        {v_Ui->Lbl_ZoneHeight, {674, &TLength::Unit()}},
        {v_Ui->Lbl_Left, {667, &TLength::Unit()}},
        {v_Ui->Lbl_Right, {668, &TLength::Unit()}},
        {v_Ui->Lbl_Front, {660, &TLength::Unit()}},
        {v_Ui->Lbl_Back, {653, &TLength::Unit()}}};
    for (const auto& [label, text] : titles)
        label->setText(title(text.first, *text.second));
    // Two fields with one caption could not be told apart, by eye or by a screen reader.
    v_Ui->Lbl_SupplyAirflow->setText(
        withUnit(Caption(QStringLiteral("Supply airflow")), TAirflow::Unit()));
    v_Ui->Lbl_ExhaustAirflow->setText(
        withUnit(Caption(QStringLiteral("Exhaust airflow")), TAirflow::Unit()));
    v_Ui->Lbl_Name->setText(Caption(QStringLiteral("Room name")));
    v_Ui->Txt_Reverberation->setAccessibleName(v_Ui->RB_Reverberation->text());
    v_Ui->Txt_Absorption->setAccessibleName(v_Ui->RB_Absorption->text());
    v_Ui->CB_RoomType->setAccessibleName(v_Ui->RB_RoomType->text());
    v_Ui->Btn_Explain->setAccessibleName(Caption(QStringLiteral("Explanation")));

    // The choice is read before the list is cleared and found again by its index data, not its
    // row, so it survives a new sort order. With no choice ChosenRoomType gives -1, and findData
    // then leaves the box without a selection unless an item carries -1.
    const int chosen = ChosenRoomType();
    v_Ui->CB_RoomType->clear();
    for (const TRoomTypeName& type : TAcoustic::GetSortedRoomsTypes())
        v_Ui->CB_RoomType->addItem(type.Name, type.Index);
    v_Ui->CB_RoomType->setCurrentIndex(v_Ui->CB_RoomType->findData(chosen));
}

void TFrm_EditRoom::DefineShortHelp()
{
    const std::pair<QWidget*, int> helps[] = {
        {v_Ui->Txt_Name, 346},           {v_Ui->RB_SupplyOnly, 385},
        {v_Ui->RB_SupplyExhaust, 384},   {v_Ui->Txt_Width, 351},
        {v_Ui->Txt_Depth, 342},          {v_Ui->Txt_Height, 345},
        {v_Ui->Txt_SupplyAirflow, 349},  {v_Ui->Txt_ExhaustAirflow, 344},
        {v_Ui->Txt_SummerRoomTemp, 348}, {v_Ui->Txt_SummerJetTemp, 282},
        {v_Ui->Txt_WinterRoomTemp, 352}, {v_Ui->Txt_WinterJetTemp, 283},
        {v_Ui->Txt_ZoneHeight, 414},     {v_Ui->Txt_Left, 415},
        {v_Ui->Txt_Right, 416},          {v_Ui->Txt_Front, 413},
        {v_Ui->Txt_Back, 412},           {v_Ui->RB_RoomType, 307},
        {v_Ui->Btn_Explain, 258},        {v_Ui->CB_RoomType, 350},
        {v_Ui->RB_Reverberation, 306},   {v_Ui->Txt_Reverberation, 338},
        {v_Ui->RB_Absorption, 305},      {v_Ui->Txt_Absorption, 124},
        {v_Ui->Btn_Back, 139},           {v_Ui->Btn_Continue, 180}};
    for (const auto& [control, msgNr] : helps)
        TScreen::SetHelp(control, msgNr);
}

void TFrm_EditRoom::DisplayRoomData(Cls_Floor& TheFloor, Cls_Room* TheRoom,
                                    const QString& DefaultName)
{
    v_Error.Clear();
    v_Floor = &TheFloor;
    v_Room = TheRoom;
    // The titles and the room-type list are rebuilt first, since ShowAcoustics looks a room type
    // up in that list.
    UpdateTitles();
    // An existing room's values are copied into v_Defs; a new room takes the stored defaults.
    // ShowAcoustics later uses the sizes in v_Defs.
    if (TheRoom) {
        v_Defs.RoomNoiseRate = TheRoom->GetMaxNoiseRate();
        v_Defs.SupplyAirflow = TheRoom->GetRoomSupplyAirflow();
        v_Defs.ExhaustAirflow = TheRoom->GetRoomExhaustAirflow();
        v_Defs.RoomSummerTemp = TheRoom->GetRoomSummerTemp();
        v_Defs.RoomWinterTemp = TheRoom->GetRoomWinterTemp();
        v_Defs.JetSummerTemp = TheRoom->GetJetSummerTemp();
        v_Defs.JetWinterTemp = TheRoom->GetJetWinterTemp();
        v_Defs.Width = TheRoom->GetWidth();
        v_Defs.Depth = TheRoom->GetDepth();
        v_Defs.Height = TheRoom->GetHeight();
        v_Defs.DistLeft = TheRoom->GetComfortDistanceLeft();
        v_Defs.DistRight = TheRoom->GetComfortDistanceRight();
        v_Defs.DistFront = TheRoom->GetComfortDistanceFront();
        v_Defs.DistBack = TheRoom->GetComfortDistanceBack();
        v_Defs.ZoneHeight = TheRoom->GetComfortHeight();
    } else {
        v_Defs = TPreferenceStore::GetRoomDefs();
    }
    v_Ui->Txt_Name->setText(TheRoom ? TheRoom->GetName() : DefaultName);
    ShowValues(v_Defs);
    // A new room starts supply-only.
    const bool supplyAndExhaust = TheRoom && TheRoom->GetSupplyAndExhaust();
    v_Ui->RB_SupplyExhaust->setChecked(supplyAndExhaust);
    v_Ui->RB_SupplyOnly->setChecked(!supplyAndExhaust);
    // Called directly, since setChecked emits toggled only when the state changes, and the exhaust
    // field might otherwise keep the previous room's visibility.
    ShowUsage(supplyAndExhaust);
    // A new room starts with the choice by room type.
    if (TheRoom)
        ShowAcoustics(TheRoom->GetAcousticType(), TheRoom->GetAcousticData());
    else
        ChooseAcoustic(ByRoomType);
    v_Ui->Txt_Name->setFocus();
}

void TFrm_EditRoom::ShowValues(const TRoomDefs& Defs)
{
    v_Ui->Txt_SupplyAirflow->SetValue(Defs.SupplyAirflow);
    v_Ui->Txt_ExhaustAirflow->SetValue(Defs.ExhaustAirflow);
    v_Ui->Txt_SummerRoomTemp->SetValue(Defs.RoomSummerTemp);
    v_Ui->Txt_SummerJetTemp->SetValue(Defs.JetSummerTemp);
    v_Ui->Txt_WinterRoomTemp->SetValue(Defs.RoomWinterTemp);
    v_Ui->Txt_WinterJetTemp->SetValue(Defs.JetWinterTemp);
    v_Ui->Txt_Width->SetValue(Defs.Width);
    v_Ui->Txt_Depth->SetValue(Defs.Depth);
    v_Ui->Txt_Height->SetValue(Defs.Height);
    v_Ui->Txt_Left->SetValue(Defs.DistLeft);
    v_Ui->Txt_Right->SetValue(Defs.DistRight);
    v_Ui->Txt_Front->SetValue(Defs.DistFront);
    v_Ui->Txt_Back->SetValue(Defs.DistBack);
    v_Ui->Txt_ZoneHeight->SetValue(Defs.ZoneHeight);
}

// AcousticData is the time, the factor or the room-type index, by AcousticType. ChooseAcoustic
// comes first in each case because it clears the other inputs and redoes the check text, which the
// lines after it then overwrite.
void TFrm_EditRoom::ShowAcoustics(int AcousticType, double AcousticData)
{
    bool outOfRange = false;
    switch (AcousticType) {
    case ByReverberation:
        ChooseAcoustic(ByReverberation);
        v_Ui->Txt_Reverberation->setText(ShortNumber(AcousticData));
        // The check is made with the stored sizes in v_Defs, not the fields, though both hold the
        // same values after ShowValues.
        ShowCheckText(TAcoustic::CheckReverberationTime(v_Defs.Width, v_Defs.Depth, v_Defs.Height,
                                                        AcousticData, false, outOfRange),
                      outOfRange);
        break;
    case ByAbsorption:
        ChooseAcoustic(ByAbsorption);
        v_Ui->Txt_Absorption->setText(ShortNumber(AcousticData));
        break;
    // Any type other than reverberation or absorption is read as a room type. The index is stored
    // as a double and rounded, so 4.9999999 finds the item of type 5. UpdateCheckText is needed
    // because setCurrentIndex emits no activated.
    default:
        ChooseAcoustic(ByRoomType);
        v_Ui->CB_RoomType->setCurrentIndex(
            v_Ui->CB_RoomType->findData(static_cast<int>(std::lround(AcousticData))));
        UpdateCheckText();
    }
}

void TFrm_EditRoom::ShowUsage(bool SupplyAndExhaust)
{
    v_Ui->Lbl_ExhaustAirflow->setVisible(SupplyAndExhaust);
    v_Ui->Txt_ExhaustAirflow->setVisible(SupplyAndExhaust);
}

void TFrm_EditRoom::ChooseAcoustic(TAcousticChoice Choice)
{
    v_Ui->RB_RoomType->setChecked(Choice == ByRoomType);
    v_Ui->RB_Reverberation->setChecked(Choice == ByReverberation);
    v_Ui->RB_Absorption->setChecked(Choice == ByAbsorption);
    // Exactly one input is enabled. The other two are emptied, so switching the choice drops what
    // was typed for the previous one.
    v_Ui->CB_RoomType->setEnabled(Choice == ByRoomType);
    v_Ui->Txt_Reverberation->setEnabled(Choice == ByReverberation);
    v_Ui->Txt_Absorption->setEnabled(Choice == ByAbsorption);
    if (Choice != ByRoomType)
        v_Ui->CB_RoomType->setCurrentIndex(-1);
    if (Choice != ByReverberation)
        v_Ui->Txt_Reverberation->clear();
    if (Choice != ByAbsorption)
        v_Ui->Txt_Absorption->clear();
    // With the choice by reverberation or absorption the box has no current type, so this empties
    // the check text.
    UpdateCheckText();
}

TFrm_EditRoom::TAcousticChoice TFrm_EditRoom::AcousticChoice() const
{
    if (v_Ui->RB_Reverberation->isChecked())
        return ByReverberation;
    // When neither the time nor the factor is checked, the result is ByRoomType, even with no
    // button checked.
    return v_Ui->RB_Absorption->isChecked() ? ByAbsorption : ByRoomType;
}

int TFrm_EditRoom::ChosenRoomType() const
{
    const QVariant data = v_Ui->CB_RoomType->currentData();
    // No current item gives invalid data, and so -1.
    return data.isValid() ? data.toInt() : -1;
}

void TFrm_EditRoom::UpdateCheckText()
{
    const double width = v_Ui->Txt_Width->Value();
    const double depth = v_Ui->Txt_Depth->Value();
    const double height = v_Ui->Txt_Height->Value();
    // Shown only with a chosen type and three positive sizes; !(x > 0) also rejects NaN. Example:
    // a depth of 0 empties the text.
    if (ChosenRoomType() < 0 || !(width > 0 && depth > 0 && height > 0)) {
        ShowCheckText(QString(), false);
        return;
    }
    bool outOfRange = false;
    const QString text =
        TAcoustic::CheckRoomType(width, depth, height, ChosenRoomType(), outOfRange);
    ShowCheckText(text, outOfRange);
}

void TFrm_EditRoom::ShowCheckText(const QString& Text, bool OutOfRange)
{
    v_Ui->Lbl_Check->setText(Text);
    Colour(v_Ui->Lbl_Check, OutOfRange ? QColor(TColorStore::Alarm) : CheckColour);
}

void TFrm_EditRoom::FocusNext(QWidget* From)
{
    // A widget outside the chain moves nothing.
    const auto at = std::find(v_FocusChain.begin(), v_FocusChain.end(), From);
    if (at == v_FocusChain.end())
        return;
    for (auto next = std::next(at); next != v_FocusChain.end(); ++next) {
        // isVisibleTo(this) judges visibility against the panel, so the hidden exhaust airflow is
        // skipped. From supply airflow in a supply-only room, the focus lands on the summer room
        // temperature.
        if ((*next)->isVisibleTo(this) && (*next)->isEnabled()) {
            (*next)->setFocus();
            return;
        }
    }
    // After the zone height: the input of the acoustic choice, then the name.
    for (QWidget* field : {static_cast<QWidget*>(v_Ui->Txt_Reverberation),
                           static_cast<QWidget*>(v_Ui->Txt_Absorption)})
        if (field->isEnabled()) {
            field->setFocus();
            return;
        }
    v_Ui->Txt_Name->setFocus();
}

void TFrm_EditRoom::ShowExplanation()
{
    // The explanation is made once, owned by the panel and reused. The single connection gives
    // back the commands on each close.
    if (!v_Explain) {
        v_Explain = new TFrm_ExplainRoomType(this);
        connect(v_Explain, &TFrm_ExplainRoomType::Closed, this, [this] { EnableCommands(true); });
    }
    // Back, Continue and the explanation button wait until the explanation is closed.
    EnableCommands(false);
    v_Explain->ShowOver();
}

void TFrm_EditRoom::EnableCommands(bool Enabled)
{
    for (QWidget* command :
         std::initializer_list<QWidget*>{v_Ui->Btn_Back, v_Ui->Btn_Continue, v_Ui->Btn_Explain})
        command->setEnabled(Enabled);
}

bool TFrm_EditRoom::CheckTemperature(TUnitField* Field, QLabel* Label, bool IsJet)
{
    QStringList limits;
    // The typed value is checked against the room or jet limits. The check fills limits, which go
    // into the message; true means the value passes.
    const double typed = Field->TypedValue();
    if (!(IsJet ? Cls_Room::CheckJetTemp(typed, limits) : Cls_Room::CheckRoomTemp(typed, limits)))
        return true;
    v_Error.Show(Label, Field, IsJet ? 665 : 670, limits);
    return false;
}

bool TFrm_EditRoom::CheckValues()
{
    Ui::TFrm_EditRoom& ui = *v_Ui;
    // The checks run in this order and stop at the first failure, so only one field at a time is
    // marked.
    const QString name = ui.Txt_Name->text().trimmed();
    if (name.isEmpty()) {
        v_Error.Show(ui.Lbl_Name, ui.Txt_Name, 658);
        return false;
    }
    if (const int msgNr = v_Floor->CheckRoomName(name, v_Room); msgNr != 0) {
        v_Error.Show(ui.Lbl_Name, ui.Txt_Name, msgNr);
        return false;
    }
    // !(x > 0) refuses zero, negative values and NaN.
    if (!(ui.Txt_SupplyAirflow->TypedValue() > 0)) {
        v_Error.Show(ui.Lbl_SupplyAirflow, ui.Txt_SupplyAirflow, 662);
        return false;
    }
    // The exhaust airflow is checked only when supply and exhaust is chosen, the only case in
    // which it is shown.
    if (ui.RB_SupplyExhaust->isChecked() && !(ui.Txt_ExhaustAirflow->TypedValue() > 0)) {
        v_Error.Show(ui.Lbl_ExhaustAirflow, ui.Txt_ExhaustAirflow, 662);
        return false;
    }
    if (!CheckTemperature(ui.Txt_SummerRoomTemp, ui.Lbl_SummerRoomTemp, false) ||
        !CheckTemperature(ui.Txt_SummerJetTemp, ui.Lbl_SummerJetTemp, true) ||
        !CheckTemperature(ui.Txt_WinterRoomTemp, ui.Lbl_WinterRoomTemp, false) ||
        !CheckTemperature(ui.Txt_WinterJetTemp, ui.Lbl_WinterJetTemp, true))
        return false;
    for (const auto& [field, label] :
         {std::pair{ui.Txt_Width, ui.Lbl_Width}, std::pair{ui.Txt_Depth, ui.Lbl_Depth},
          std::pair{ui.Txt_Height, ui.Lbl_Height}})
        if (!(field->TypedValue() > 0)) {
            v_Error.Show(label, field, 663);
            return false;
        }
    const auto typed = [](const TUnitField* Field) { return Field->TypedValue(); };
    // Left and right may not take more than the width. Width 3, left 1.5 and right 1.5 gives 0 and
    // passes; right 1.6 gives -0.1 and fails, with the three captions marked. Tolerance lets sums
    // such as 0.1 + 0.2 pass.
    if (typed(ui.Txt_Width) - typed(ui.Txt_Left) - typed(ui.Txt_Right) < -Tolerance) {
        v_Error.Show({ui.Lbl_Width, ui.Lbl_Left, ui.Lbl_Right}, ui.Txt_Left, 677);
        return false;
    }
    if (typed(ui.Txt_Depth) - typed(ui.Txt_Front) - typed(ui.Txt_Back) < -Tolerance) {
        v_Error.Show({ui.Lbl_Depth, ui.Lbl_Front, ui.Lbl_Back}, ui.Txt_Front, 675);
        return false;
    }
    if (!(typed(ui.Txt_ZoneHeight) > 0)) {
        v_Error.Show(ui.Lbl_ZoneHeight, ui.Txt_ZoneHeight, 664);
        return false;
    }
    // The comfort zone may not be higher than the room: height 2.7 with zone 1.8 passes, zone 3
    // fails.
    if (typed(ui.Txt_Height) - typed(ui.Txt_ZoneHeight) < -Tolerance) {
        v_Error.Show({ui.Lbl_Height, ui.Lbl_ZoneHeight}, ui.Txt_ZoneHeight, 676);
        return false;
    }
    return true;
}

TRoomDefs TFrm_EditRoom::TypedDefs() const
{
    const Ui::TFrm_EditRoom& ui = *v_Ui;
    TRoomDefs defs;
    // The noise rate has no field here: it is kept from the room, or taken from the defaults for a
    // new room.
    defs.RoomNoiseRate =
        v_Room ? v_Room->GetMaxNoiseRate() : TPreferenceStore::GetRoomDefs().RoomNoiseRate;
    defs.SupplyAirflow = ui.Txt_SupplyAirflow->Value();
    // A supply-only room stores its exhaust equal to its supply: 300 supplied gives 300 exhausted.
    defs.ExhaustAirflow =
        ui.RB_SupplyExhaust->isChecked() ? ui.Txt_ExhaustAirflow->Value() : defs.SupplyAirflow;
    defs.RoomSummerTemp = ui.Txt_SummerRoomTemp->Value();
    defs.JetSummerTemp = ui.Txt_SummerJetTemp->Value();
    defs.RoomWinterTemp = ui.Txt_WinterRoomTemp->Value();
    defs.JetWinterTemp = ui.Txt_WinterJetTemp->Value();
    defs.Width = ui.Txt_Width->Value();
    defs.Depth = ui.Txt_Depth->Value();
    defs.Height = ui.Txt_Height->Value();
    defs.DistLeft = ui.Txt_Left->Value();
    defs.DistRight = ui.Txt_Right->Value();
    defs.DistFront = ui.Txt_Front->Value();
    defs.DistBack = ui.Txt_Back->Value();
    defs.ZoneHeight = ui.Txt_ZoneHeight->Value();
    return defs;
}

void TFrm_EditRoom::Continue()
{
    v_Error.Clear();
    if (!CheckValues())
        return;
    Ui::TFrm_EditRoom& ui = *v_Ui;
    // The sizes are read again for the acoustic check shown before saving.
    const double width = ui.Txt_Width->Value();
    const double depth = ui.Txt_Depth->Value();
    const double height = ui.Txt_Height->Value();
    bool outOfRange = false;
    int acousticType = AcousticChoice();
    double acousticData = 0;
    switch (acousticType) {
    case ByRoomType:
        // By room type, a type must be chosen. Its index is stored as the acoustic data.
        if (ChosenRoomType() < 0) {
            v_Error.Show(nullptr, ui.RB_RoomType, 669);
            return;
        }
        acousticData = ChosenRoomType();
        // The check text is shown but does not stop the save, even when it is out of range.
        ShowCheckText(TAcoustic::CheckRoomType(width, depth, height, ChosenRoomType(), outOfRange),
                      outOfRange);
        break;
    case ByReverberation:
        acousticData = TConversions::String2Number(ui.Txt_Reverberation->text());
        // A room without reverberation would absorb nothing: the time must be given.
        if (!(acousticData > 0)) {
            v_Error.Show(nullptr, ui.Txt_Reverberation, 338);
            return;
        }
        ShowCheckText(TAcoustic::CheckReverberationTime(width, depth, height, acousticData, false,
                                                        outOfRange),
                      outOfRange);
        break;
    default:
        acousticData = TConversions::String2Number(ui.Txt_Absorption->text());
        // The factor must lie strictly between 0 and 1: 0.5 passes, 0 and 1 are refused.
        if (!(acousticData > 0 && acousticData < 1)) {
            v_Error.Show(nullptr, ui.Txt_Absorption, 651);
            return;
        }
    }
    v_Error.Clear();
    // SaveRoom creates the room when v_Room is nullptr and returns the room to use. The usage is
    // set after it, and Update then runs with that usage.
    Cls_Room* room = v_Floor->SaveRoom(v_Room, acousticData, acousticType, TypedDefs(),
                                       ui.Txt_Name->text().trimmed());
    const bool supplyAndExhaust = ui.RB_SupplyExhaust->isChecked();
    room->SetSupplyAndExhaust(supplyAndExhaust);
    room->Update();
    // For a supply-only room, the exhaust kind's selection settings and room content are removed.
    if (!supplyAndExhaust) {
        room->RemoveSelSettings(GrillKindExhaust);
        room->ClearRoom(GrillKindExhaust);
    }
    // The panel now holds the saved room, so a second Continue edits it instead of making another.
    v_Room = room;
    Q_EMIT Closed(room);
}
