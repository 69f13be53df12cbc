#pragma once

#include "widgets/FieldError.h"
#include "widgets/Screen.h"

#include <QPointF>

class Cls_Product;
class Cls_Room;
class Cls_Section;
class Cls_SelSetting;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFrm_Usage;
class TPictureArea;
class TProjectionBox;
class TScreenServices;
class TViewport3D;

// The positioning step: where the room's supply diffusers and exhaust grilles are mounted,
// how they are arranged, turned and swapped, and where their rows, columns and ducts lie
// in a 2D projection of the room. Every choice goes at once into the room's selection
// setting and walls; position problems are shown in the error strip.
class TFrm_Positioning : public TScreen
{
    Q_OBJECT

public:
    TFrm_Positioning(TScreenServices& Services, QWidget* Parent = nullptr);

    // Opens the screen for a room (nullptr drops the room shown); the title names it with
    // its storey and building.
    void SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                              const QString& BuildingName);
    void DefineShortHelp() override;

    int GrillKind() const { return v_GrillKind; }
    double GridStep() const { return v_GridStep; }
    const Cls_Section* SelectedSection() const { return v_Section; }

Q_SIGNALS:
    // Back to the sizing screen.
    void Back();
    // The room is placed: the window goes on to the simulation when the positions are sound.
    void ContinueRoom(Cls_Room* Room);

private:
    void BuildControls();
    void ChooseUsage(int GrillKind);
    // The controls of the grill kind from its selection setting.
    void FillForKind();
    void FillMountingList();
    void FillRowsOrDucts();
    void FillRotateSwap();
    void FillAngleList(bool Perpendicular);
    void FillSlotOrientation(bool Perpendicular);
    void FillGridList();

    void MountingChosen();
    void RowsChosen();
    void DuctsChosen();
    void AngleChosen();
    void SlotOrientationChosen();
    void ViewChosen();
    void GridChosen();
    void RotateChanged();
    void SwapChanged();
    // Stores the layout of the lists and rebuilds the walls when they no longer fit.
    void ApplyLayout();
    void ShowPositionCheck();
    // Both pictures; while a section is dragged only the 2D view follows.
    void Repaint();
    void Repaint2D();
    // The 3D room's rotations as the user turned them.
    void StoreRotations(double X, double Y, double Z);
    void ContinueClicked();

    // The section under a room point of the chosen view; Valid false outside the view.
    Cls_Section* SectionAt(QPointF World, bool& Valid, double& X, double& Y) const;
    void PointerPressed(QPointF World);
    void PointerMoved(QPointF World);
    void PointerReleased(QPointF World);

    // Whether the setting's product blows perpendicular with slots.
    bool IsPerpendicularSlotted() const;
    int UsedQuantity() const;
    bool RotationAllowed() const;

    TScreenServices& v_Services;
    TFieldError v_Error;

    QLabel* Lbl_Title = nullptr;
    TFrm_Usage* Frm_Usage = nullptr;
    QLabel* Lbl_Mounting = nullptr;
    QComboBox* Txt_MountingChoice = nullptr;
    QWidget* Lay_RowsCols = nullptr;
    QLabel* Lbl_Rows = nullptr;
    QComboBox* Txt_Rows = nullptr;
    QLabel* Lbl_Columns = nullptr;
    QLabel* Txt_Columns = nullptr;
    QWidget* Lay_Ducts = nullptr;
    QLabel* Lbl_Ducts = nullptr;
    QComboBox* Txt_Ducts = nullptr;
    QLabel* Lbl_DiffusersPerDuct = nullptr;
    QLabel* Txt_DiffusersPerDuct = nullptr;
    QRadioButton* RB_DuctRows = nullptr;
    QRadioButton* RB_DuctColumns = nullptr;
    QLabel* Lbl_Angle = nullptr;
    QComboBox* Txt_Angle = nullptr;
    QLabel* Lbl_SlotOrientation = nullptr;
    QComboBox* Txt_SlotOrientation = nullptr;
    QComboBox* Txt_Views = nullptr;
    QLabel* Lbl_Grid = nullptr;
    QComboBox* Txt_Grid = nullptr;
    QCheckBox* Chk_Rotate = nullptr;
    QCheckBox* Chk_Swap = nullptr;
    TProjectionBox* PB_2DViews = nullptr;
    // The 2D projection and the 3D room, one large and one small.
    TPictureArea* v_Pictures = nullptr;
    TViewport3D* VP_3D = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;

    Cls_Room* v_CurrRoom = nullptr;
    // The record id of the room shown last, kept when the room is dropped.
    int v_ShownRoomId = 0;
    int v_GrillKind = 1;
    Cls_SelSetting* v_SelSetting = nullptr;
    const Cls_Product* v_Product = nullptr;
    Cls_Section* v_Section = nullptr;
    Cls_Section* v_CandidateSection = nullptr;
    double v_GridStep = 0.05;
    // While the screen fills its own lists, their change handlers wait.
    bool v_FieldSet = false;
};
