/*
 * Builds the units screen: one TFrm_Quantity for each entry of TBaseUnit::AllUnits in a grid three
 * wide, and a button that puts every unit back to its default. Each frame's DimChange is passed on
 * as this screen's UnitChanged. Frames is read with the same index as AllUnits for object names
 * and help numbers, so both must list the quantities in the same order, and Frames must have at
 * least as many entries.
 */
#include "screens/settings/Units.h"

#include "foundation/Units.h"
#include "screens/settings/QuantityChoice.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The frames in the order of TBaseUnit::AllUnits, with their names and hover help.
struct TQuantityFrame
{
    const char* Name;
    int HelpMsgNr;
};

// Nine entries; entry i names the i-th frame and gives its help number.
constexpr TQuantityFrame Frames[] = {
    {"FTemperature", 389}, {"FDeltaTemp", 237}, {"FVelocity", 380},
    {"FDimLength", 238},   {"FLength", 285},    {"FEffectiveSurface", 386},
    {"FAirflow", 132},     {"FVolume", 411},    {"FPressure", 315},
};
constexpr int Columns = 3;

} // namespace

TFrm_Units::TFrm_Units(QWidget* Parent) : TScreen(Parent)
{
    setObjectName(QStringLiteral("FUnits"));
    auto* intro = new QLabel(
        QStringLiteral(
            "Each unit shows its possible dimensions, together with a conversion example."),
        this);
    intro->setObjectName(QStringLiteral("Lbl_Units"));
    intro->setWordWrap(true);
    auto* grid = new QGridLayout;
    const std::vector<TBaseUnit*>& units = TBaseUnit::AllUnits();
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto* frame = new TFrm_Quantity(*units[i], this);
        frame->setObjectName(QString::fromLatin1(Frames[i].Name));
        // Signal to signal: a choice in any frame is emitted again as UnitChanged with nothing
        // added.
        connect(frame, &TFrm_Quantity::DimChange, this, &TFrm_Units::UnitChanged);
        // Fills the grid row by row: with Columns 3, frame 4 goes to row 1, column 1, and frame 8
        // to row 2, column 2.
        grid->addWidget(frame, static_cast<int>(i) / Columns, static_cast<int>(i) % Columns);
        v_Quantities.push_back(frame);
    }
    Btn_RestoreDefaults = new QPushButton(QStringLiteral("Restore defaults"), this);
    Btn_RestoreDefaults->setObjectName(QStringLiteral("Btn_RestoreDefaults"));
    connect(Btn_RestoreDefaults, &QPushButton::clicked, this, &TFrm_Units::RestoreDefaults);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_RestoreDefaults);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch();
}

void TFrm_Units::DefineShortHelp()
{
    for (std::size_t i = 0; i < v_Quantities.size(); ++i) {
        SetHelp(v_Quantities[i], Frames[i].HelpMsgNr);
        // The radio buttons inside a frame get the same help as the frame itself.
        for (QWidget* button : v_Quantities[i]->findChildren<QRadioButton*>())
            SetHelp(button, Frames[i].HelpMsgNr);
    }
    SetHelp(Btn_RestoreDefaults, 183);
    // Also rewrites every frame's button texts.
    ShowUnits();
}

void TFrm_Units::ShowUnits()
{
    for (TFrm_Quantity* frame : v_Quantities)
        frame->ShowUnits();
}

// The radio buttons follow, and every screen hears of it at once.
void TFrm_Units::RestoreDefaults()
{
    // The units are changed directly, so no frame's toggle handler runs; ShowUnits must redraw
    // them before the signal goes out.
    for (TBaseUnit* unit : TBaseUnit::AllUnits())
        unit->SetCurrentIndex(unit->DefaultIndex());
    ShowUnits();
    Q_EMIT UnitChanged();
}
