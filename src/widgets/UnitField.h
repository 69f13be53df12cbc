#pragma once

#include <QLineEdit>

class TBaseUnit;

// A value field of a quantity: shows a base-unit value in the current unit with the unit's
// resolution, reads what is typed in the current unit (the tolerant number reading) and
// writes it back when the field is left or Enter is pressed (which also moves on) after
// the text was changed. A field passed through keeps its value exactly, not the rounding
// it shows.
class TUnitField : public QLineEdit
{
    Q_OBJECT

public:
    // SetUnit must come before the field is used (Designer forms make it this way).
    explicit TUnitField(QWidget* Parent = nullptr);
    TUnitField(TBaseUnit& Unit, QWidget* Parent = nullptr);

    void SetUnit(TBaseUnit& Unit) { v_Unit = &Unit; }
    TBaseUnit& Unit() const { return *v_Unit; }

    // With EmptyForZero a value of exactly 0 shows as an empty field.
    void SetValue(double BaseValue, bool EmptyForZero = false);
    // The value in the base unit, read when the field was last left.
    double Value() const { return v_Value; }
    // The number shown, in the current unit.
    double TypedValue() const;

Q_SIGNALS:
    // What was typed, in the base unit; the field already shows it rewritten.
    void ValueEdited(double BaseValue);

private:
    void ReadText();

    TBaseUnit* v_Unit = nullptr;
    double v_Value = 0;
    bool v_EmptyForZero = false;
    QString v_ShownText;
};
