/*
 * Line edit that keeps a base-unit value and the text it last showed; editingFinished reads
 * changed text through the unit and rewrites the field.
 */
#include "widgets/UnitField.h"

#include "foundation/Conversions.h"
#include "foundation/Units.h"

TUnitField::TUnitField(QWidget* Parent) : QLineEdit(Parent)
{
    connect(this, &QLineEdit::editingFinished, this, &TUnitField::ReadText);
    connect(this, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

TUnitField::TUnitField(TBaseUnit& Unit, QWidget* Parent) : TUnitField(Parent)
{
    SetUnit(Unit);
}

void TUnitField::SetValue(double BaseValue, bool EmptyForZero)
{
    v_Value = BaseValue;
    v_EmptyForZero = EmptyForZero;
    // ReadText compares against v_ShownText, so it is set with every text shown.
    v_ShownText = EmptyForZero && BaseValue == 0 ? QString() : v_Unit->DimValueAsString(BaseValue);
    setText(v_ShownText);
}

double TUnitField::TypedValue() const
{
    // Reads the text as a plain number, without the unit's conversion.
    return TConversions::String2Number(text());
}

void TUnitField::ReadText()
{
    // Passing through the field changes nothing, not even by the rounding of what it shows.
    if (text() == v_ShownText)
        return;
    SetValue(v_Unit->ValueFromText(text()), v_EmptyForZero);
    Q_EMIT ValueEdited(v_Value);
}
