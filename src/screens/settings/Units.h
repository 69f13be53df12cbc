#pragma once

#include "widgets/Screen.h"

#include <vector>

class QPushButton;
class TFrm_Quantity;

// The Units / Dimensions step: the current unit of each of the nine quantities.
class TFrm_Units : public TScreen
{
    Q_OBJECT

public:
    explicit TFrm_Units(QWidget* Parent = nullptr);

    void DefineShortHelp() override;
    // Shows the current units (they may have been loaded or restored meanwhile).
    void ShowUnits();
    TFrm_Quantity* Quantity(int Index) const { return v_Quantities.at(Index); }

Q_SIGNALS:
    void UnitChanged();

private:
    void RestoreDefaults();

    std::vector<TFrm_Quantity*> v_Quantities;
    QPushButton* Btn_RestoreDefaults = nullptr;
};
