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
    setText(EmptyForZero && BaseValue == 0 ? QString() : v_Unit.DimValueAsString(BaseValue));
}

void TUnitField::ReadText()
{
    SetValue(v_Unit.ValueFromText(text()), v_EmptyForZero);
    Q_EMIT ValueEdited(v_Value);
}
