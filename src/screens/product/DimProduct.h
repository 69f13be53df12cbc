#pragma once

#include "catalogue/Dimensioning.h"
#include "screens/product/SelProduct.h"
#include "widgets/FieldError.h"
#include "widgets/Screen.h"

#include <vector>

class Cls_Room;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TFrm_Usage;
class TScreenServices;
class TUnitField;

// The dimensioning step of the product selection: the room's design values, quantity or
// size as the criterion, and every candidate of the chosen range as a line of a table.
// Choosing a line stores it in the room's selection setting of its usage.
class TFrm_DimProduct : public TScreen
{
    Q_OBJECT

public:
    TFrm_DimProduct(TScreenServices& Services, QWidget* Parent = nullptr);
    ~TFrm_DimProduct() override;

    // The room to dimension for; the title names it with its storey and building.
    void SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                              const QString& BuildingName);
    // Opens the screen for a range (its representative product) in the range's usage.
    void SetRange(const Cls_Product* TheRange);
    // The units changed: values and lines are shown again in the new units.
    void UnitChanged();
    void DefineShortHelp() override;

    const Cls_Product* CurrentRange() const { return v_CurrRange; }
    int GrillKind() const { return v_GrillKind; }
    // The candidate lines in the engine's order (the table may show them sorted).
    const std::vector<TFrm_SelProduct>& Lines() const { return v_Lines; }
    // The line a table row shows.
    int LineOfRow(int Row) const;

Q_SIGNALS:
    void Back();
    void ToPositioning();

private:
    void BuildControls();
    // The captions and column titles with the current units and jet choice.
    void UpdateTitles();
    void ChooseUsage(int GrillKind);
    void Rebuild();
    void ShowRange();
    void ShowRoomValues();
    void ShowSizeFields();
    void ChooseCriterion(bool ByQuantity);
    void ChooseJetMode(TJetRequest::TMode Mode);
    void ListCandidates();
    void ShowLines(const TSelTable& Table);
    // The size fields snapped to the range's grid.
    void ReadSizeFields();
    void QuantityChanged();

    void ApplyNoiseRate();
    void ApplyAirflow();
    void ApplyTemperature(TUnitField* Field, bool IsJet);

    void SelectLine(int Line);
    void RowClicked(int Row);
    void RowDoubleClicked(int Row);

    double RoomAirflow() const;
    std::optional<TJetRequest> Jet() const;
    const Cls_Product* ProductOf(int ProductId) const;

    TScreenServices& v_Services;
    TFieldError v_Error;

    QLabel* Lbl_Title = nullptr;
    QLabel* Lbl_RangeName = nullptr;
    QLabel* Lbl_RangeDescription = nullptr;
    QLabel* Img_Range = nullptr;
    QLabel* Lbl_SizeRange1 = nullptr;
    QLabel* Lbl_SizeRange2 = nullptr;
    TFrm_Usage* Frm_Usage = nullptr;
    QLabel* Lbl_MaxNR = nullptr;
    QLineEdit* Txt_MaxNR = nullptr;
    QLabel* Lbl_Airflow = nullptr;
    TUnitField* Txt_Airflow = nullptr;
    QLabel* Lbl_RoomTemp = nullptr;
    TUnitField* Txt_RoomTemp = nullptr;
    QLabel* Lbl_JetTemp = nullptr;
    TUnitField* Txt_JetTemp = nullptr;
    QGroupBox* Grp_Jet = nullptr;
    QRadioButton* RB_CalcX = nullptr;
    QRadioButton* RB_CalcVt = nullptr;
    QLabel* Lbl_Given = nullptr;
    TUnitField* Txt_Given = nullptr;
    QRadioButton* RB_Quantity = nullptr;
    QComboBox* CB_Quantity = nullptr;
    QRadioButton* RB_Sizes = nullptr;
    QLabel* Lbl_Length = nullptr;
    TUnitField* Txt_Length = nullptr;
    QLabel* Lbl_Width = nullptr;
    TUnitField* Txt_Width = nullptr;
    QLabel* Lbl_Slots = nullptr;
    QComboBox* CB_Slots = nullptr;
    QTableWidget* Grid_Candidates = nullptr;
    QLabel* Lbl_NoSize = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;

    Cls_Room* v_CurrRoom = nullptr;
    const Cls_Product* v_CurrRange = nullptr;
    TProductList v_Products;
    TRangeSizes v_Sizes;
    int v_GrillKind = 1;
    int v_SoundPowerNR = 0;
    int v_UserLength = 0;
    int v_UserWidth = 0;
    bool v_ProductSelected = false;
    // While the screen fills its own fields, their change handlers wait.
    bool v_FieldSet = false;
    std::vector<TFrm_SelProduct> v_Lines;
};
