#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QPushButton;
class QSlider;
class QToolButton;
class TViewport3D;

// The pictures of a room: a 2D picture and the 3D room, one large (Lay_Views) and one small
// (Lay_Thumbnail), with the controls that turn the 3D room (a track bar and a reset image
// per axis, a reset of all three) and "Swap views". A drag over the 3D room turns it by a
// degree per step, the wheel moves the camera. The area keeps the rotations (degrees) its
// owner stores and reports every change the user makes; the bars show them negated. It asks
// the viewport for a new frame after every change of rotation or camera.
class TPictureArea : public QWidget
{
    Q_OBJECT

public:
    // Picture2D is taken over; it starts large.
    explicit TPictureArea(QWidget* Picture2D, QWidget* Parent = nullptr);

    TViewport3D* Viewport() const { return VP_3D; }

    // The stored rotations about X, Y and Z; the bars show them negated. Emits nothing.
    void SetRotations(double X, double Y, double Z);
    // The camera's move along its axis since ResetCamera: the sum of the wheel's steps.
    double CameraShift() const { return v_CameraShift; }
    void ResetCamera();
    // Swaps the pictures back when the 3D room is the large one.
    void Show2DLarge();
    bool Is3DLarge() const;
    // Hover texts of the 3D room and its controls, given by SetHelp as message numbers.
    void DefineShortHelp(const std::function<void(QWidget*, int)>& SetHelp);

Q_SIGNALS:
    // The stored rotations after the user turned the room.
    void RotationsChanged(double X, double Y, double Z);

private:
    enum TAxis
    {
        AxisX,
        AxisY,
        AxisZ
    };

    void SwapViews();
    void BarMoved(int Axis, int Value);
    void ResetRotation(int Axis);
    void ResetAll();
    void Turn(int DX, int DY);
    void MoveCamera(int WheelDelta);
    // The bars follow the stored rotations without telling it.
    void ShowOnBars();
    void RotationsDone();

    QWidget* v_Picture2D;
    TViewport3D* VP_3D = nullptr;
    QWidget* Lay_Views = nullptr;
    QWidget* Lay_Thumbnail = nullptr;
    QPushButton* Btn_Swap = nullptr;
    // X, Y, Z.
    std::array<QSlider*, 3> TB_Rotate{};
    std::array<QToolButton*, 3> Img_Rotate{};
    QToolButton* Img_Reset = nullptr;

    std::array<double, 3> v_Rotations{};
    double v_CameraShift = 0;
};
