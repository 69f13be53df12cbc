#pragma once

#include <QGroupBox>

#include <vector>

class QRadioButton;
class TBaseUnit;

// The units of one quantity as radio buttons. Each shows what one of the chosen unit is in
// that unit ("100Pa" beside "1mBar"); with the base unit chosen, the units' texts alone.
class TFrm_Quantity : public QGroupBox
{
    Q_OBJECT

public:
    TFrm_Quantity(TBaseUnit& Unit, QWidget* Parent = nullptr);

    // Checks the current unit and writes every button's text anew.
    void ShowUnits();
    TBaseUnit& Unit() const { return v_Unit; }

Q_SIGNALS:
    // The user chose another unit, which is current now.
    void DimChange();

private:
    TBaseUnit& v_Unit;
    std::vector<QRadioButton*> v_Buttons;
};
