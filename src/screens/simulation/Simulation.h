#pragma once

#include "room/SimSetting.h"
#include "widgets/Screen.h"

#include <QPointF>

#include <memory>

class Cls_Room;
class Cls_SelSetting;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class TCompliancePanel;
class TContourLevels;
class TPlaneSimulation;
class TScreenServices;
class TSimulationBox;
class TPictureArea;
class TViewport3D;

// The simulation step: the supply jets of the room in its section plane, summer or winter,
// as velocity or temperature contours with the values at a human figure, and the room with
// its jets in 3D. Every value the engineer varies (airflow per device, temperatures, angle,
// the figure's height and place, the contour levels) goes at once into the room's
// simulation settings and the simulation runs again.
class TFrm_Simulation : public TScreen
{
    Q_OBJECT

public:
    TFrm_Simulation(TScreenServices& Services, QWidget* Parent = nullptr);
    ~TFrm_Simulation() override;

    // Opens the screen for a room (nullptr drops the room shown); the title names it with
    // its storey and building.
    void SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                              const QString& BuildingName);
    void DefineShortHelp() override;
    // Switches the 2D picture between filled and outlined contours.
    void ToggleContourFill();

    // The setting shown and the simulation of its plane; nullptr before a room is open.
    const Cls_SimSetting* SimSetting() const { return v_SimSetting; }
    const TPlaneSimulation* PrimarySimulation() const { return v_PrimSim.get(); }
    const TPlaneSimulation* SecondSimulation() const { return v_SecSim.get(); }
    int SecondView() const { return v_SecWallView; }

Q_SIGNALS:
    // Back to the positioning screen.
    void Back();
    // On to the reporting screen.
    void Continue();

private:
    void BuildControls();
    void ConnectControls();

    void FillViewList();
    void FindSetting();
    // Fills every control from the room and its setting, then builds and runs.
    void FullRefresh();
    void ShowProductState();
    void FillAirflow();
    void FillTemperatures();
    void FillAngleList();
    // The angle row: hidden for a product without an angle range.
    void ShowAngle(bool Shown);
    void FillHumanSizes();
    void FillLevels();
    void ShowColors();
    void MarkBracket(QLabel* Label, bool Differs);

    // Builds both planes' simulations and runs them; draws both pictures.
    void Run();
    void Repaint();

    void ViewChosen();
    void SeasonChosen();
    void ProfileChosen();
    void AirflowMoved();
    void ResetAirflow();
    void TemperatureChosen();
    void AngleChosen();
    void HumanSizeChosen();
    void SpeedsTyped();
    void DeltaTsTyped();

    void PicturePressed(QPointF Pixel);
    void PictureMoved(QPointF Pixel, bool LeftButtonDown);
    void StoreRotations(double X, double Y, double Z);

    TScreenServices& v_Services;

    QLabel* Lbl_Title = nullptr;
    QComboBox* Txt_SimViews = nullptr;
    QRadioButton* RB_Velocities = nullptr;
    QRadioButton* RB_Temperature = nullptr;
    QRadioButton* RB_Summer = nullptr;
    QRadioButton* RB_Winter = nullptr;
    QLabel* Lbl_UnitAirflow = nullptr;
    QLabel* Lbl_RoomAirflow = nullptr;
    QScrollBar* SB_Airflow = nullptr;
    QLabel* Lbl_UnitAirflowSel = nullptr;
    QLabel* Lbl_RoomAirflowSel = nullptr;
    QLabel* Lbl_UnitAirflowSet = nullptr;
    QLabel* Lbl_RoomAirflowSet = nullptr;
    QPushButton* Btn_ResetAirflow = nullptr;
    QLabel* Lbl_RoomTemp = nullptr;
    QLabel* Lbl_RoomTempSel = nullptr;
    QComboBox* Txt_RoomTemp = nullptr;
    QLabel* Lbl_JetTemp = nullptr;
    QLabel* Lbl_JetTempSel = nullptr;
    QComboBox* Txt_JetTemp = nullptr;
    QLabel* Lbl_Angle = nullptr;
    QLabel* Lbl_AngleSel = nullptr;
    QComboBox* Txt_Angle = nullptr;
    QLabel* Lbl_HumanSize = nullptr;
    QComboBox* Txt_HumanSize = nullptr;
    TContourLevels* Rect_Velocities = nullptr;
    TContourLevels* Rect_Temperature = nullptr;
    TCompliancePanel* Grp_Compliance = nullptr;
    TSimulationBox* PB_SimulViews = nullptr;
    TPictureArea* v_Pictures = nullptr;
    TViewport3D* VP_3D = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;

    Cls_Room* v_CurrRoom = nullptr;
    Cls_SelSetting* v_SelSetting = nullptr;
    Cls_SimSetting* v_SimSetting = nullptr;
    int v_SimWallView = 3;
    int v_SecWallView = 3;
    std::unique_ptr<TPlaneSimulation> v_PrimSim;
    std::unique_ptr<TPlaneSimulation> v_SecSim;
    TSimColors v_SimColors{};
    // While the screen fills its own controls, their change handlers wait.
    bool v_FieldSet = false;
    // The world x the figure is being dragged from; NoDrag when it is not.
    static constexpr double NoDrag = 2147483647;
    double v_StartHuman = NoDrag;
};
