/*
 * Builds one radio button per unit of a quantity and keeps their texts and check mark in step with
 * the unit's current index. When a button is turned on, its handler sets that index, rewrites
 * every text through ShowUnits and emits DimChange. ShowUnits blocks each button's signals while
 * it checks one, so redrawing never runs the handler again. When a unit other than index 0 is
 * current, the texts are examples that convert one of the current unit into each button's unit.
 */
#include "screens/settings/QuantityChoice.h"

#include "foundation/Conversions.h"
#include "foundation/Units.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

TFrm_Quantity::TFrm_Quantity(TBaseUnit& Unit, QWidget* Parent) : QGroupBox(Parent), v_Unit(Unit)
{
    auto* layout = new QVBoxLayout(this);
    for (int index = 0; index < Unit.UnitCount(); ++index) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("RB_Unit%1").arg(index));
        // Only the button being turned on acts, and only when its index is not already current;
        // the toggle of the button being turned off falls through.
        connect(button, &QRadioButton::toggled, this, [this, index](bool Checked) {
            if (!Checked || v_Unit.GetCurrentIndex() == index)
                return;
            v_Unit.SetCurrentIndex(index);
            ShowUnits();
            Q_EMIT DimChange();
        });
        layout->addWidget(button);
        v_Buttons.push_back(button);
    }
    layout->addStretch();
    ShowUnits();
}

namespace {

// An example conversion with the unit's decimals, or more where those would round it to
// nothing or to a false value (1 m³/h is 0.59 cfm, not "1 cfm"): two significant digits.
QString ExampleText(double Value, int Resolution)
{
    int decimals = Resolution;
    // Adds decimals until the value shows two significant digits, up to six. For Resolution 0 and
    // Value 0.59: 0.59 < 10 gives 1 decimal, 0.59 < 1 gives 2, 0.59 < 0.1 fails, so "0.59". A zero
    // value keeps the unit's own decimals.
    while (Value != 0 && std::fabs(Value) < std::pow(10.0, 1 - decimals) && decimals < 6)
        ++decimals;
    return TConversions::Number2String(decimals, Value);
}

} // namespace

void TFrm_Quantity::ShowUnits()
{
    setTitle(v_Unit.AsString());
    const int current = v_Unit.GetCurrentIndex();
    for (int index = 0; index < static_cast<int>(v_Buttons.size()); ++index) {
        // Index 0 is treated as the base unit: each button then shows only its unit's name.
        // Otherwise Convert(current, index, 1) gives what one current unit is in the button's
        // unit.
        const QString text = current == 0
                                 ? v_Unit.DimAsString(index)
                                 : v_Unit.WithUnit(ExampleText(v_Unit.Convert(current, index, 1),
                                                               v_Unit.GetResolution(index)),
                                                   index);
        // Without the blocker, setChecked would fire toggled and re-enter the handler built in the
        // constructor.
        const QSignalBlocker blocker(v_Buttons[index]);
        v_Buttons[index]->setText(text);
        v_Buttons[index]->setChecked(index == current);
    }
}
