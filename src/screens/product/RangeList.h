#pragma once

#include "widgets/Screen.h"

#include <vector>

class Cls_Product;
class Cls_Room;
class QLabel;
class QPushButton;
class TTileGrid;

// The ranges of a sub-category as tiles, with their sizes in the current length unit.
class TFrm_RangeList : public TScreen
{
    Q_OBJECT

public:
    explicit TFrm_RangeList(QWidget* Parent = nullptr);

    void SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                              const QString& BuildingName);
    void ShowRanges(const Cls_Product& CurrentSubCat);
    void DefineShortHelp() override;

    const Cls_Product* CurrentRange() const { return v_CurrentRange; }
    TTileGrid* Ranges() const { return Grid_Ranges; }

    // The sizes of a range in the current length unit, as its tile shows them.
    static QString DimensionsText(const Cls_Product& Range);

Q_SIGNALS:
    // Continue: the range to dimension; nullptr when going back.
    void RangeChosen(const Cls_Product* Range);

private:
    void ChooseRange(int Index);

    QLabel* Lbl_Title = nullptr;
    TTileGrid* Grid_Ranges = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;
    Cls_Room* v_Room = nullptr;
    std::vector<const Cls_Product*> v_Ranges;
    const Cls_Product* v_CurrentRange = nullptr;
};
