#pragma once

#include "room/SimSetting.h"

#include <QPointF>
#include <QWidget>

#include <memory>

class Cls_Room;
class TPlaneSimulation;
class TSimProjectionView;

// The 2D picture of a simulated section plane: the contours of the jets, the devices and the
// human figure with its values. The pointer reaches the owner in pixels, which the drawing of
// the last paint turns into positions on the figure.
class TSimulationBox : public QWidget
{
    Q_OBJECT

public:
    explicit TSimulationBox(QWidget* Parent = nullptr);
    ~TSimulationBox() override;

    // Everything is borrowed until the next call; a null room shows an empty box.
    void ShowSimulation(Cls_Room* Room, const Cls_SimSetting* Setting,
                        const TPlaneSimulation* Plane, const TSimColors& Colors);
    // Switches between filled and outlined contours.
    void ToggleContourFill();
    // The drawing of the last paint, for its hit tests of the figure (its canvas is gone);
    // nullptr before the first paint of a simulation.
    const TSimProjectionView* Drawing() const { return v_Drawing.get(); }

Q_SIGNALS:
    void Pressed(QPointF Pixel);
    void Moved(QPointF Pixel, bool LeftButtonDown);
    void Released(QPointF Pixel);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    Cls_Room* v_Room = nullptr;
    const Cls_SimSetting* v_Setting = nullptr;
    const TPlaneSimulation* v_Plane = nullptr;
    TSimColors v_Colors{};
    bool v_ContourFill = true;
    std::unique_ptr<TSimProjectionView> v_Drawing;
};
