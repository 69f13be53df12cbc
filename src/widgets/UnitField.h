#pragma once

#include <QLineEdit>

class TBaseUnit;

// A value field of a quantity: shows a base-unit value in the current unit with the unit's
// resolution, reads what is typed in the current unit (the tolerant number reading) and
// writes it back when the field is left or Enter is pressed (which also moves on) after
// the text was changed.
class TUnitField : public QLineEdit
{
    Q_OBJECT

public:
    TUnitField(TBaseUnit& Unit, QWidget* Parent = nullptr);

    // With EmptyForZero a value of exactly 0 shows as an empty field.
    void SetValue(double BaseValue, bool EmptyForZero = false);
    double Value() const { return v_Value; }
    TBaseUnit& Unit() const { return v_Unit; }

Q_SIGNALS:
    // What was typed, in the base unit; the field already shows it rewritten.
    void ValueEdited(double BaseValue);

private:
    void ReadText();

    TBaseUnit& v_Unit;
    double v_Value = 0;
    bool v_EmptyForZero = false;
    QString v_ShownText;
};
