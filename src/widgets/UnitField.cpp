#include "widgets/UnitField.h"

#include "foundation/Conversions.h"
#include "foundation/Units.h"

TUnitField::TUnitField(QWidget* Parent) : QLineEdit(Parent)
{
    connect(this, &QLineEdit::editingFinished, this, &TUnitField::Rewrite);
}

void TUnitField::SetValue(double Value)
{
    setText(v_Unit->DimValueAsString(Value));
}

double TUnitField::TypedValue() const
{
    return TConversions::String2Number(text());
}

double TUnitField::Value() const
{
    return v_Unit->ValueFromText(text());
}

void TUnitField::Rewrite()
{
    setText(TConversions::Number2String(v_Unit->GetResolution(v_Unit->GetCurrentIndex()),
                                        TypedValue()));
}
