#include "widgets/UnitField.h"

#include "foundation/Units.h"

TUnitField::TUnitField(TBaseUnit& Unit, QWidget* Parent) : QLineEdit(Parent), v_Unit(Unit)
{
    connect(this, &QLineEdit::editingFinished, this, &TUnitField::ReadText);
    connect(this, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TUnitField::SetValue(double BaseValue, bool EmptyForZero)
{
    v_Value = BaseValue;
    v_EmptyForZero = EmptyForZero;
    v_ShownText = EmptyForZero && BaseValue == 0 ? QString() : v_Unit.DimValueAsString(BaseValue);
    setText(v_ShownText);
}

void TUnitField::ReadText()
{
    // Passing through the field changes nothing, not even by the rounding of what it shows.
    if (text() == v_ShownText)
        return;
    SetValue(v_Unit.ValueFromText(text()), v_EmptyForZero);
    Q_EMIT ValueEdited(v_Value);
}
