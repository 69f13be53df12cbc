#pragma once

#include "widgets/Screen.h"

#include <vector>

class Cls_Product;
class Cls_Room;
class Cls_SelSetting;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TFrm_Usage;
class TScreenServices;
class TTileGrid;

// The guided product selection: usage, market, tertiary applications, mounting, category
// and sub-category, each narrowing the next, and a direct lookup of a range by its name.
class TFrm_Product : public TScreen
{
    Q_OBJECT

public:
    TFrm_Product(TScreenServices& Services, QWidget* Parent = nullptr);

    void SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                              const QString& BuildingName);
    // Prepares the screen for the room: usage, filters and the room's present product.
    void SetupProductSelection();
    void DefineShortHelp() override;

    int GrillKind() const { return v_GrillKind; }
    int ProductCount() const { return v_ProductCount; }
    const Cls_Product* CurrentSubCat() const { return v_CurrentSubCat; }
    TTileGrid* Categories() const { return Grid_Categories; }
    TTileGrid* SubCategories() const { return Grid_SubCategories; }

Q_SIGNALS:
    // Continue: the range list of this sub-category.
    void SubCategoryChosen(const Cls_Product* SubCategory);
    // "Open Range": the range dimensioned at once.
    void RangeChosen(const Cls_Product* Range);
    void ToConfiguration();

private:
    void ChooseUsage(int GrillKind);
    void ChooseSegment(int Segment);
    void SubSegmentsChanged();
    void ChooseMounting(int Mounting);
    void ChooseCategory(int Category);
    void ChooseSubCategory(int Index);
    void LookupRanges();
    void OpenRange();
    void EnableContinue();

    TScreenServices& v_Services;
    QLabel* Lbl_Title = nullptr;
    TFrm_Usage* Frm_Usage = nullptr;
    QButtonGroup* v_Segments = nullptr;
    QWidget* Rect_Applications = nullptr;
    std::vector<QCheckBox*> v_Applications;
    QLabel* Lbl_ProductCount = nullptr;
    QButtonGroup* v_Mountings = nullptr;
    TTileGrid* Grid_Categories = nullptr;
    TTileGrid* Grid_SubCategories = nullptr;
    QLineEdit* Txt_Range = nullptr;
    QListWidget* LB_Ranges = nullptr;
    QPushButton* Btn_OpenRange = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;

    Cls_Room* v_Room = nullptr;
    Cls_SelSetting* v_SelSetting = nullptr;
    int v_GrillKind = 1;
    int v_Segment = 1;
    int v_SubSegments = 0;
    int v_Mounting = 1;
    int v_Category = 1;
    int v_ProductCount = 0;
    std::vector<int> v_ShownCategories;
    std::vector<const Cls_Product*> v_SubCategories;
    std::vector<const Cls_Product*> v_FoundRanges;
    const Cls_Product* v_CurrentSubCat = nullptr;
};
