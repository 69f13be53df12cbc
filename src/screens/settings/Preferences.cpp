/*
 * Builds the preferences page from six group builders placed in a scrollable grid of two rows and
 * two columns. Every control writes to TPreferenceStore as soon as it is edited: it reads the
 * whole record, changes one member and writes the record back, so edits in other controls are
 * kept. ShowPreferences takes the opposite path and fills every control from the store in the
 * current units. It dereferences the controls the builders create, so the constructor calls the
 * builders before it. The room rows are table driven: member pointers let one lambda per field
 * write to the right TRoomDefs member.
 */
#include "screens/settings/Preferences.h"

#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Conversions.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "screens/settings/HumanPoints.h"
#include "widgets/UnitField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A row of the room defaults; temperatures have a summer and a winter value.
struct TRoomRow
{
    const char* Name;
    const char* Caption;
    // LengthUnit and its two siblings wrap the static Unit getters so that all three fit this one
    // function pointer type.
    TBaseUnit& (*Unit)();
    // Member read and written by the summer field, or by the only field of a single-value row.
    double TRoomDefs::*Summer;
    // Null for a single-value row; non-null splits the row into a summer and a winter field.
    double TRoomDefs::*Winter;
    int HelpMsgNr;
};

TBaseUnit& LengthUnit()
{
    return TLength::Unit();
}
TBaseUnit& TemperatureUnit()
{
    return TTemperature::Unit();
}
TBaseUnit& AirflowUnit()
{
    return TAirflow::Unit();
}

// The display order; v_RoomFields and v_UnitTexts are built in this same order, and
// ShowPreferences and DefineShortHelp index them by it.
const TRoomRow RoomRows[] = {
    {"Txt_Width", "Room width", LengthUnit, &TRoomDefs::Width, nullptr, 214},
    {"Txt_Depth", "Room depth", LengthUnit, &TRoomDefs::Depth, nullptr, 210},
    {"Txt_Height", "Room height", LengthUnit, &TRoomDefs::Height, nullptr, 211},
    {"Txt_DistLeft", "Distance from left wall", LengthUnit, &TRoomDefs::DistLeft, nullptr, 231},
    {"Txt_DistRight", "Distance from right wall", LengthUnit, &TRoomDefs::DistRight, nullptr, 232},
    {"Txt_DistFront", "Distance from front wall", LengthUnit, &TRoomDefs::DistFront, nullptr, 230},
    {"Txt_DistBack", "Distance from back wall", LengthUnit, &TRoomDefs::DistBack, nullptr, 229},
    {"Txt_ZoneHeight", "Comfort zone height", LengthUnit, &TRoomDefs::ZoneHeight, nullptr, 233},
    {"Txt_RoomTemp", "Room temperature", TemperatureUnit, &TRoomDefs::RoomSummerTemp,
     &TRoomDefs::RoomWinterTemp, 213},
    {"Txt_JetTemp", "Jet temperature", TemperatureUnit, &TRoomDefs::JetSummerTemp,
     &TRoomDefs::JetWinterTemp, 203},
    {"Txt_SupplyAirflow", "Supply airflow", AirflowUnit, &TRoomDefs::SupplyAirflow, nullptr, 209},
    {"Txt_ExhaustAirflow", "Exhaust airflow", AirflowUnit, &TRoomDefs::ExhaustAirflow, nullptr,
     209},
};

// Wide enough for a value such as "1000.0".
constexpr int FieldWidth = 72;
// Wide enough for a name prefix or a language.
constexpr int NameWidth = 260;

struct TChoice
{
    const char* Name;
    const char* Caption;
    int HelpMsgNr;
};

// The position gives the button id: Supply 1 and Exhaust 2, the mapping ShowPreferences and
// FilterChanged use for IsSupply.
const TChoice Kinds[] = {{"RB_Supply", "Supply", 218}, {"RB_Exhaust", "Exhaust", 196}};
// Ids 1 to 3 are stored unchanged as the filter's Segment.
const TChoice Segments[] = {{"RB_Tertiary", "Tertiary", 224},
                            {"RB_Industry", "Industry", 202},
                            {"RB_Hospital", "Hospital", 201}};
// The position is the bit in TertiaryApps: Offices is bit 0 (value 1) and Kitchen is bit 4 (value
// 16).
const TChoice Applications[] = {
    {"Chk_Offices", "Offices, Open spaces, Meeting rooms", 225},
    {"Chk_Commercial", "Commercial agencies, Shops, Restaurants, Multipurpose rooms", 225},
    {"Chk_LargeVolumes", "Large volumes, Halls, Auditorium, Cinema", 225},
    {"Chk_LargeDeltaT", "Large delta T air treatment", 225},
    {"Chk_Kitchen", "Kitchen", 225}};
// Ids 1 to 4 are stored unchanged as the filter's Mounting.
const TChoice Mountings[] = {{"RB_Ceiling", "Ceiling", 187},
                             {"RB_Wall", "Wall", 227},
                             {"RB_Floor", "Floor", 197},
                             {"RB_Duct", "Duct", 192}};

QGroupBox* Group(const char* Name, const char* Title, QWidget* Parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(Title), Parent);
    group->setObjectName(QString::fromLatin1(Name));
    return group;
}

QLabel* RowLabel(const char* Caption, QWidget* Parent)
{
    return new QLabel(QString::fromUtf8(Caption), Parent);
}

// Buttons of one choice, ids from 1 in the order given, added to Layout.
template <class TButton, std::size_t N>
QButtonGroup* ChoiceGroup(const TChoice (&Choices)[N], QBoxLayout* Layout, QWidget* Parent)
{
    auto* group = new QButtonGroup(Parent);
    // Radio buttons exclude each other; check boxes stay independent but still report their clicks
    // through the group.
    group->setExclusive(std::is_same_v<TButton, QRadioButton>);
    for (std::size_t i = 0; i < N; ++i) {
        auto* button = new TButton(QString::fromUtf8(Choices[i].Caption), Parent);
        button->setObjectName(QString::fromLatin1(Choices[i].Name));
        // Ids start at 1, so a button's table entry is id - 1, and the -1 that checkedId gives
        // when nothing is checked matches no button.
        group->addButton(button, static_cast<int>(i) + 1);
        Layout->addWidget(button);
    }
    return group;
}

} // namespace

const std::array<const char*, 5>& TFrm_Preferences::LanguageNames()
{
    // The order of TTranslation::LanguageCodes: EN, FR, PT, ES, RO.
    static const std::array<const char*, 5> names{"English", "French", "Portuguese", "Spanish",
                                                  "Romanian"};
    return names;
}

TFrm_Preferences::TFrm_Preferences(QWidget* Parent) : TScreen(Parent)
{
    setObjectName(QStringLiteral("FPreferences"));
    auto* title = new QLabel(QStringLiteral("Preferences"), this);
    title->setObjectName(QStringLiteral("Lbl_Title"));
    ShowAsTitle(title, 1.4);

    // Two rows of two columns, narrow enough for the smallest window in every language;
    // the page scrolls when the window is not high enough.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Rect_Preferences"));
    auto* grid = new QGridLayout(page);
    auto* defaults = new QVBoxLayout;
    defaults->addWidget(NameDefaults());
    defaults->addWidget(LanguageDefaults());
    defaults->addWidget(SimulationDefaults());
    defaults->addStretch();
    grid->addWidget(RoomDefaults(), 0, 0);
    grid->addLayout(defaults, 0, 1);
    grid->addWidget(FilterDefaults(), 1, 0);
    grid->addWidget(HumanFigure(), 1, 1);
    // Column 1 and row 1 take the spare room, so the cell of the human figure grows with the
    // window.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SB_Preferences"));
    // The page width follows the viewport; with the horizontal bar off, overflow can scroll only
    // vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The white of the work area shows through.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea#SB_Preferences, QWidget#Rect_Preferences { background: transparent; }"));
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    ShowPreferences();
}

QWidget* TFrm_Preferences::RoomDefaults()
{
    QGroupBox* group = Group("Grp_RoomDefaults", "Room defaults", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(RowLabel("Summer", group), 0, 1);
    grid->addWidget(RowLabel("Winter", group), 0, 2);
    int row = 1;
    for (const TRoomRow& def : RoomRows) {
        QLabel* label = RowLabel(def.Caption, group);
        std::array<TUnitField*, 2> fields{};
        // Runs once for a single-value row and twice for a temperature row.
        for (int season = 0; season < (def.Winter ? 2 : 1); ++season) {
            double TRoomDefs::*member = season == 0 ? def.Summer : def.Winter;
            auto* field = new TUnitField(def.Unit(), group);
            // Gives, for example, Txt_Width alone but Txt_RoomTempSummer and Txt_RoomTempWinter
            // for a temperature.
            field->setObjectName(
                QString::fromLatin1(def.Name) +
                (def.Winter ? QString::fromLatin1(season ? "Winter" : "Summer") : QString()));
            field->setFixedWidth(FieldWidth);
            // The member pointer is captured by value; re-reading the record on each edit keeps
            // what other fields wrote.
            connect(field, &TUnitField::ValueEdited, this, [member](double Value) {
                TRoomDefs defs = TPreferenceStore::GetRoomDefs();
                defs.*member = Value;
                TPreferenceStore::SetRoomDefs(defs);
            });
            grid->addWidget(field, row, 1 + season);
            fields[season] = field;
        }
        // Only single-value rows get a buddy; temperature fields get accessible names in
        // DefineShortHelp instead.
        if (!def.Winter)
            label->setBuddy(fields[0]);
        auto* unitText = new QLabel(group);
        grid->addWidget(label, row, 0);
        grid->addWidget(unitText, row, 3);
        // fields[1] stays null for single-value rows; DefineShortHelp checks for that, and
        // ShowPreferences touches it only for rows with a winter member.
        v_RoomFields.push_back(fields);
        v_UnitTexts.push_back(unitText);
        ++row;
    }
    QLabel* noiseLabel = RowLabel("Noise rate limit value", group);
    Txt_NoiseRate = new QLineEdit(group);
    Txt_NoiseRate->setObjectName(QStringLiteral("Txt_NoiseRate"));
    Txt_NoiseRate->setFixedWidth(FieldWidth);
    noiseLabel->setBuddy(Txt_NoiseRate);
    connect(Txt_NoiseRate, &QLineEdit::editingFinished, this, [this] {
        TRoomDefs defs = TPreferenceStore::GetRoomDefs();
        defs.RoomNoiseRate = TConversions::String2Number(Txt_NoiseRate->text());
        TPreferenceStore::SetRoomDefs(defs);
        // The store keeps the parsed value, but the field shows it rounded to a whole number: 45.6
        // is shown as 46.
        Txt_NoiseRate->setText(QString::number(std::lround(defs.RoomNoiseRate)));
    });
    grid->addWidget(noiseLabel, row, 0);
    grid->addWidget(Txt_NoiseRate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("NR"), group), row, 3);
    // The rows stay together when the group is higher than they are.
    grid->setRowStretch(row + 1, 1);
    return group;
}

QWidget* TFrm_Preferences::NameDefaults()
{
    QGroupBox* group = Group("Grp_NameDefaults", "Name defaults", this);
    auto* grid = new QGridLayout(group);
    // Captures group and grid by reference; this holds because the lambda is called only within
    // this function.
    const auto prefix = [&](const char* Name, const char* Caption, int Row) {
        QLabel* label = RowLabel(Caption, group);
        auto* field = new QLineEdit(group);
        field->setObjectName(QString::fromLatin1(Name));
        field->setMaximumWidth(NameWidth);
        label->setBuddy(field);
        // All three fields share one slot, which writes all three prefixes at once.
        connect(field, &QLineEdit::editingFinished, this, &TFrm_Preferences::NamesEdited);
        grid->addWidget(label, Row, 0);
        grid->addWidget(field, Row, 1);
        return field;
    };
    Txt_Building = prefix("Txt_Building", "Building", 0);
    Txt_Storey = prefix("Txt_Storey", "Storey", 1);
    Txt_Room = prefix("Txt_Room", "Room", 2);
    // The empty column 2 takes the spare width, so a field is never wider than NameWidth.
    grid->setColumnStretch(2, 1);
    return group;
}

// A field showing the current language's name for no prefix keeps no prefix, so that the
// name follows the language.
void TFrm_Preferences::NamesEdited()
{
    // Text equal to the current language's default name counts as no prefix, so the stored value
    // is empty and the shown name changes when the language does.
    const auto typed = [](const QLineEdit* Field, int DefaultMsgNr) {
        return Field->text() == TBaseMsg::GetUnicodeString(DefaultMsgNr) ? QString()
                                                                         : Field->text();
    };
    TPreferenceStore::SetNameDefs(
        {typed(Txt_Building, 453), typed(Txt_Storey, 455), typed(Txt_Room, 454)});
}

QWidget* TFrm_Preferences::FilterDefaults()
{
    QGroupBox* group = Group("Grp_FilterDefaults", "Filter defaults", this);
    auto* layout = new QVBoxLayout(group);
    // The radio buttons of a choice side by side; the applications' long names under
    // each other.
    const auto row = [&] {
        auto* buttons = new QHBoxLayout;
        layout->addLayout(buttons);
        return buttons;
    };
    QHBoxLayout* kinds = row();
    v_Kind = ChoiceGroup<QRadioButton>(Kinds, kinds, group);
    kinds->addStretch();
    layout->addWidget(RowLabel("Market", group));
    QHBoxLayout* segments = row();
    v_Segment = ChoiceGroup<QRadioButton>(Segments, segments, group);
    segments->addStretch();
    layout->addWidget(RowLabel("Tertiary applications", group));
    // Check boxes go straight into the vertical layout, so each long name gets its own line.
    QButtonGroup* applications = ChoiceGroup<QCheckBox>(Applications, layout, group);
    // The position of each box in v_Applications gives its bit in TertiaryApps; the group itself
    // lives on only as a child of the box.
    for (QAbstractButton* button : applications->buttons())
        v_Applications.push_back(static_cast<QCheckBox*>(button));
    layout->addWidget(RowLabel("Mounting", group));
    QHBoxLayout* mountings = row();
    v_Mounting = ChoiceGroup<QRadioButton>(Mountings, mountings, group);
    mountings->addStretch();
    // idClicked fires on user clicks and not on setChecked, so ShowPreferences does not write the
    // filter back.
    for (QButtonGroup* choice : {v_Kind, v_Segment, applications, v_Mounting})
        connect(choice, &QButtonGroup::idClicked, this, &TFrm_Preferences::FilterChanged);
    return group;
}

QWidget* TFrm_Preferences::SimulationDefaults()
{
    QGroupBox* group = Group("Grp_SimulationDefaults", "Simulation defaults", this);
    auto* grid = new QGridLayout(group);
    // Velocities above temperature differences: the column is narrow.
    grid->addWidget(RowLabel("Velocities", group), 0, 0, 1, 3);
    grid->addWidget(RowLabel("Temperature differences", group), 5, 0, 1, 3);
    for (int level = 0; level < 4; ++level) {
        const QString number = QString::number(level + 1);
        QLabel* speedLabel = new QLabel(QStringLiteral("Velocity ") + number, group);
        v_Speeds[level] = new TUnitField(TVelocity::Unit(), group);
        v_Speeds[level]->setObjectName(QStringLiteral("Txt_Velocity") + number);
        speedLabel->setBuddy(v_Speeds[level]);
        QLabel* deltaLabel = new QLabel(QStringLiteral("ΔT") + number, group);
        v_DeltaTs[level] = new TUnitField(TDeltaTemp::Unit(), group);
        v_DeltaTs[level]->setObjectName(QStringLiteral("Txt_DeltaT") + number);
        deltaLabel->setBuddy(v_DeltaTs[level]);
        for (TUnitField* field : {v_Speeds[level], v_DeltaTs[level]})
            field->setFixedWidth(FieldWidth);
        connect(v_Speeds[level], &TUnitField::ValueEdited, this,
                [this, level](double Value) { SpeedEdited(level, Value); });
        connect(v_DeltaTs[level], &TUnitField::ValueEdited, this,
                [this, level](double Value) { DeltaTEdited(level, Value); });
        grid->addWidget(speedLabel, level + 1, 0);
        grid->addWidget(v_Speeds[level], level + 1, 1);
        grid->addWidget(deltaLabel, level + 6, 0);
        grid->addWidget(v_DeltaTs[level], level + 6, 1);
    }
    // One unit label per block, beside its first field in rows 1 and 6.
    for (int i = 0; i < 2; ++i) {
        v_LevelUnits[i] = new QLabel(group);
        grid->addWidget(v_LevelUnits[i], 1 + 5 * i, 2);
    }
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* TFrm_Preferences::LanguageDefaults()
{
    QGroupBox* group = Group("Grp_LanguageDefaults", "Language defaults", this);
    auto* layout = new QVBoxLayout(group);
    QLabel* label = RowLabel("Language", group);
    CB_Language = new QComboBox(group);
    CB_Language->setObjectName(QStringLiteral("CB_Language"));
    CB_Language->setMaximumWidth(NameWidth);
    for (const char* name : LanguageNames())
        CB_Language->addItem(QString::fromUtf8(name));
    label->setBuddy(CB_Language);
    // The signal also fires on programmatic changes, which is why ShowPreferences blocks it while
    // setting the index.
    connect(CB_Language, &QComboBox::currentIndexChanged, this, &TFrm_Preferences::LanguageChosen);
    layout->addWidget(label);
    layout->addWidget(CB_Language, 0, Qt::AlignLeft);
    return group;
}

QWidget* TFrm_Preferences::HumanFigure()
{
    QGroupBox* group = Group("Grp_HumanFigure", "Human figure", this);
    auto* layout = new QVBoxLayout(group);
    auto* note = RowLabel("Add a maximum of 5 points on the human figure: add a point by clicking "
                          "a position and remove a point by clicking it.",
                          group);
    note->setWordWrap(true);
    v_Human = new TFrm_HumanPoints(group);
    Btn_ResetPoints = new QPushButton(QStringLiteral("Reset Points"), group);
    Btn_ResetPoints->setObjectName(QStringLiteral("Btn_ResetPoints"));
    connect(Btn_ResetPoints, &QPushButton::clicked, this, [this] {
        // Writes the default points and redraws the figure from the store.
        TPreferenceStore::SetHumanPoints(TPreferenceStore::DefaultHumanPoints);
        v_Human->ShowPoints();
    });
    layout->addWidget(note);
    layout->addWidget(v_Human, 1);
    layout->addWidget(Btn_ResetPoints, 0, Qt::AlignHCenter);
    return group;
}

void TFrm_Preferences::DefineShortHelp()
{
    // The null winter field of a single-value row is skipped.
    for (std::size_t row = 0; row < std::size(RoomRows); ++row)
        for (int season = 0; season < 2; ++season)
            if (TUnitField* field = v_RoomFields[row][season]) {
                SetHelp(field, RoomRows[row].HelpMsgNr);
                // A temperature field gets the row caption and season passed through Caption,
                // forming for example "Room temperature (Summer)".
                if (RoomRows[row].Winter)
                    field->setAccessibleName(
                        Caption(QString::fromUtf8(RoomRows[row].Caption)) + QStringLiteral(" (") +
                        Caption(QString::fromLatin1(season ? "Winter" : "Summer")) +
                        QStringLiteral(")"));
            }
    SetHelp(Txt_NoiseRate, 212);
    SetHelp(Txt_Building, 182);
    SetHelp(Txt_Storey, 186);
    SetHelp(Txt_Room, 184);
    // Each button's help is found at its table entry, id - 1.
    const std::pair<QButtonGroup*, const TChoice*> choices[] = {
        {v_Kind, Kinds}, {v_Segment, Segments}, {v_Mounting, Mountings}};
    for (const auto& [group, table] : choices)
        for (QAbstractButton* button : group->buttons())
            SetHelp(button, table[group->id(button) - 1].HelpMsgNr);
    for (QCheckBox* application : v_Applications)
        SetHelp(application, 225);
    for (int level = 0; level < 4; ++level) {
        SetHelp(v_Speeds[level], 216);
        SetHelp(v_DeltaTs[level], 191);
    }
    SetHelp(CB_Language, 366);
    ShowPreferences();
}

void TFrm_Preferences::ShowPreferences()
{
    const TRoomDefs room = TPreferenceStore::GetRoomDefs();
    // Row i of v_RoomFields belongs to RoomRows[i], since the fields were built in the table's
    // order.
    for (std::size_t row = 0; row < std::size(RoomRows); ++row) {
        v_RoomFields[row][0]->SetValue(room.*RoomRows[row].Summer);
        if (RoomRows[row].Winter)
            v_RoomFields[row][1]->SetValue(room.*RoomRows[row].Winter);
        // Read from the unit each time, so the text follows a change of units.
        v_UnitTexts[row]->setText(RoomRows[row].Unit().CurrentDimAsString());
    }
    Txt_NoiseRate->setText(QString::number(std::lround(room.RoomNoiseRate)));

    const TNameDefs names = TPreferenceStore::GetNameDefs();
    Txt_Building->setText(names.DefBuilding);
    Txt_Storey->setText(names.DefStorey);
    Txt_Room->setText(names.DefRoom);

    const TFilterDefs filter = TPreferenceStore::GetFilterDefs();
    // True selects id 1 (Supply) and false id 2 (Exhaust); button returns null for an unknown id,
    // which leaves the selection as it is.
    if (QAbstractButton* kind = v_Kind->button(filter.IsSupply ? 1 : 2))
        kind->setChecked(true);
    if (QAbstractButton* segment = v_Segment->button(filter.Segment))
        segment->setChecked(true);
    for (std::size_t bit = 0; bit < v_Applications.size(); ++bit)
        v_Applications[bit]->setChecked(filter.TertiaryApps & (1 << bit));
    if (QAbstractButton* mounting = v_Mounting->button(filter.Mounting))
        mounting->setChecked(true);

    const TSimVals speeds = TPreferenceStore::GetSpeedDefs();
    const TSimVals deltaTs = TPreferenceStore::GetDeltaTDefs();
    for (int level = 0; level < 4; ++level) {
        v_Speeds[level]->SetValue(speeds[level], true);
        v_DeltaTs[level]->SetValue(deltaTs[level], true);
    }
    v_LevelUnits[0]->setText(TVelocity::Unit().CurrentDimAsString());
    v_LevelUnits[1]->setText(TDeltaTemp::Unit().CurrentDimAsString());

    // The blocker is released at the end of the function, so setting the index does not reach
    // LanguageChosen.
    const QSignalBlocker block(CB_Language);
    // Stored language indexes start at 1 and combo entries at 0.
    CB_Language->setCurrentIndex(TPreferenceStore::GetLanguageIndex() - 1);
    v_Human->ShowPoints();
}

void TFrm_Preferences::SpeedEdited(int Level, double Value)
{
    TSimVals speeds = TPreferenceStore::GetSpeedDefs();
    // An out-of-range value is clamped first, so 12 becomes 10. Sorting can then move it to
    // another level, so all four fields are refreshed.
    speeds[Level] = std::clamp(Value, MinSpeed, MaxSpeed);
    TPreferenceStore::SortSpeeds(speeds);
    TPreferenceStore::SetSpeedsDefs(speeds);
    for (int level = 0; level < 4; ++level)
        v_Speeds[level]->SetValue(speeds[level], true);
}

void TFrm_Preferences::DeltaTEdited(int Level, double Value)
{
    TSimVals deltaTs = TPreferenceStore::GetDeltaTDefs();
    deltaTs[Level] = std::clamp(Value, MinDeltaT, MaxDeltaT);
    TPreferenceStore::SortDeltaTs(deltaTs);
    TPreferenceStore::SetDeltaTDefs(deltaTs);
    for (int level = 0; level < 4; ++level)
        v_DeltaTs[level]->SetValue(deltaTs[level], true);
}

void TFrm_Preferences::FilterChanged()
{
    TFilterDefs filter;
    // checkedId is -1 when nothing is checked, so anything but Exhaust counts as supply.
    filter.IsSupply = v_Kind->checkedId() != 2;
    // Turns the -1 of no checked button into the first choice.
    filter.Segment = std::max(1, v_Segment->checkedId());
    filter.TertiaryApps = 0;
    for (std::size_t bit = 0; bit < v_Applications.size(); ++bit)
        if (v_Applications[bit]->isChecked())
            filter.TertiaryApps |= 1 << bit;
    filter.Mounting = std::max(1, v_Mounting->checkedId());
    TPreferenceStore::SetFilterDefs(filter);
}

void TFrm_Preferences::LanguageChosen(int Entry)
{
    // Entry -1 comes from a cleared combo box, and choosing the stored language changes nothing.
    if (Entry < 0 || Entry + 1 == TPreferenceStore::GetLanguageIndex())
        return;
    // Entry i selects LanguageCodes()[i], stored in lower case.
    TPreferenceStore::SetLanguage(TTranslation::LanguageCodes().at(Entry).toLower());
    // Emitted only after the store holds the new language.
    Q_EMIT LanguageChanged();
}
