#pragma once

#include "views/SimpleView.h"

class Cls_Device;
class Cls_Room;

// A projection that shows devices: one device's symbol, face-on on the surface drawn or
// edge-on along one of its borders. The room drawn is borrowed for one drawing.
class TDeviceView : public TSimpleView
{
public:
    using TSimpleView::TSimpleView;

    // Side codes of a device symbol.
    static constexpr int FaceOn = 0;
    static constexpr int TopBorder = 1;    // edge-on, hanging below the point
    static constexpr int BottomBorder = 2; // edge-on, standing above the point
    static constexpr int LeftBorder = 3;   // edge-on, right of the point
    static constexpr int RightBorder = 4;  // edge-on, left of the point
    // Edge-on symbols are this many pixels thick.
    static constexpr double EdgeThickness = 5;
    // The product category of displacement units.
    static constexpr int DisplacementCategory = 13;

    // The symbol of Device centred on room point (X, Y) of view View, with the current pen and
    // brush, turned when Rotated.
    void DrawDevice(int View, int Side, const TDeviceInfo& Info, double X, double Y,
                    const Cls_Device& Device, bool Rotated);

protected:
    // Hooks drawn on face-on diffusers; nothing here.
    virtual void DrawDirectionArrows(const TDeviceInfo& Info, double X, double Y, bool Rotated,
                                     bool Swapped);
    virtual void DrawSlots(const TDeviceInfo& Info, double X, double Y, bool Rotated, bool Swapped);

    Cls_Room* v_Room = nullptr;

private:
    void DrawDisplacementUnit(int View, int Side, const TDeviceInfo& Info, double X, double Y,
                              const Cls_Device& Device);
    // A filled sector of radius Radius about room point (X, Y); angles in degrees clockwise
    // on the screen from +x.
    void DrawSector(double X, double Y, double Radius, double StartAngle, double SweepAngle);
    // A rectangle given in room coordinates.
    void DrawRoomRectangle(double X1, double Y1, double X2, double Y2);
};
