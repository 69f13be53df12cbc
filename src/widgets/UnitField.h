#pragma once

#include <QLineEdit>

class TBaseUnit;

// A value field in the user's current unit of one quantity: shows a base-unit value with
// the unit's resolution, reads what was typed with the tolerant number conversion, and
// rewrites the text with the resolution when the field is left or Enter is pressed.
class TUnitField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TUnitField(QWidget* Parent = nullptr);

    // Must be called once before the field is used.
    void SetUnit(const TBaseUnit& Unit) { v_Unit = &Unit; }
    const TBaseUnit& Unit() const { return *v_Unit; }

    // Shows Value, given in the base unit, in the current unit.
    void SetValue(double Value);
    // The typed number, in the current unit.
    double TypedValue() const;
    // The typed number converted to the base unit.
    double Value() const;
    // Rewrites the text with the current unit's resolution.
    void Rewrite();

private:
    const TBaseUnit* v_Unit = nullptr;
};
