#include "screens/settings/QuantityChoice.h"

#include "foundation/Conversions.h"
#include "foundation/Units.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrm_Quantity::TFrm_Quantity(TBaseUnit& Unit, QWidget* Parent) : QGroupBox(Parent), v_Unit(Unit)
{
    auto* layout = new QVBoxLayout(this);
    for (int index = 0; index < Unit.UnitCount(); ++index) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("RB_Unit%1").arg(index));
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

void TFrm_Quantity::ShowUnits()
{
    setTitle(v_Unit.AsString());
    const int current = v_Unit.GetCurrentIndex();
    for (int index = 0; index < static_cast<int>(v_Buttons.size()); ++index) {
        const QString text =
            current == 0
                ? v_Unit.DimAsString(index)
                : v_Unit.WithUnit(TConversions::Number2String(v_Unit.GetResolution(index),
                                                              v_Unit.Convert(current, index, 1)),
                                  index);
        const QSignalBlocker blocker(v_Buttons[index]);
        v_Buttons[index]->setText(text);
        v_Buttons[index]->setChecked(index == current);
    }
}
