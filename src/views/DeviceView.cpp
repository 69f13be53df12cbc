/*
 * Draws one device symbol in room coordinates. Displacement products get their own plan and wall
 * shapes. Other devices get a thin edge-on bar, or a face-on circle or rectangle with slot or
 * arrow hooks. Every shape goes through DrawRoomRectangle, DrawCircle or DrawSector, which pass y
 * through Turn, so callers always give room points rather than screen points.
 */
#include "views/DeviceView.h"

#include "catalogue/Product.h"
#include "room/Device.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

// Displacement units without a diameter still show.
constexpr double MinDisplacementDiam = 0.02;

} // namespace

void TDeviceView::DrawDevice(int View, int Side, const TDeviceInfo& Info, double X, double Y,
                             const Cls_Device& Device, bool Rotated)
{
    // Product may be null, and then the device is drawn as an ordinary grill. This check is the
    // only guard for the GetProduct dereference in DrawDisplacementUnit.
    const Cls_Product* Product = Device.GetProduct();
    if (Product && Product->GetCategory() == DisplacementCategory) {
        DrawDisplacementUnit(View, Side, Info, X, Y, Device);
        return;
    }
    if (Side != FaceOn) {
        // Extent is the symbol's length along the border: the diameter of round devices, otherwise
        // the side that lies along the view after rotation. Thickness converts the fixed pixel
        // thickness to room units; for example, 5 px at a scale of 100 px per m gives 0.05 m.
        const double Extent = Info.Diam > 0 ? Info.Diam : (Rotated ? Info.Width : Info.Length);
        const double Thickness = EdgeThickness / GetScaleX();
        // Each bar lies on the side of the point that the header gives for its border code.
        // RightBorder, and any other code not listed, takes the default branch.
        switch (Side) {
        case TopBorder:
            DrawRoomRectangle(X - Extent / 2, Y - Thickness, X + Extent / 2, Y);
            break;
        case BottomBorder:
            DrawRoomRectangle(X - Extent / 2, Y, X + Extent / 2, Y + Thickness);
            break;
        case LeftBorder:
            DrawRoomRectangle(X, Y - Extent / 2, X + Thickness, Y + Extent / 2);
            break;
        default:
            DrawRoomRectangle(X - Thickness, Y - Extent / 2, X, Y + Extent / 2);
            break;
        }
        return;
    }
    // Arrows are drawn only for diffusers that have at least one direction code.
    const bool Blows = Info.Directions != 0 && Device.GetIsDiffuser();
    if (Info.Diam > 0) {
        DrawCircle(X, Turn(Y), Info.Diam / 2);
        if (Blows)
            DrawDirectionArrows(Info, X, Y, Rotated, Device.GetIsSwapped());
        return;
    }
    // Rotated swaps length and width, so a 0.6 by 0.1 m grill drawn rotated spans 0.1 m in x and
    // 0.6 m in y.
    const double HalfX = (Rotated ? Info.Width : Info.Length) / 2;
    const double HalfY = (Rotated ? Info.Length : Info.Width) / 2;
    DrawRoomRectangle(X - HalfX, Y - HalfY, X + HalfX, Y + HalfY);
    // Slots take precedence, so a slotted device never gets arrows here.
    if (Info.Slots > 0)
        DrawSlots(Info, X, Y, Rotated, Device.GetIsSwapped());
    else if (Blows)
        DrawDirectionArrows(Info, X, Y, Rotated, Device.GetIsSwapped());
}

void TDeviceView::DrawDirectionArrows(const TDeviceInfo&, double, double, bool, bool) {}

void TDeviceView::DrawSlots(const TDeviceInfo&, double, double, bool, bool) {}

void TDeviceView::DrawDisplacementUnit(int View, int Side, const TDeviceInfo& Info, double X,
                                       double Y, const Cls_Device& Device)
{
    double PlanWidth = 0;
    double PlanDepth = 0;
    // The product fills PlanWidth and PlanDepth and returns a shape kind. Kinds 1 to 3 select the
    // special shapes below, and any other value selects the rectangles.
    const int Kind = Device.GetProduct()->GetAirDisplacementPosView(
        Info.Diam, Info.Length, Info.Width, PlanWidth, PlanDepth);
    // A missing diameter falls back to MinDisplacementDiam, so the radius-based shapes still have
    // a size.
    const double Diam = Info.Diam > 0 ? Info.Diam : MinDisplacementDiam;
    const double Radius = Diam / 2;

    if (Side == FaceOn) {
        if (Kind == 3) {
            // Kind 3 shows only half the plan width. It runs from X - PlanWidth/2 to X when X is
            // positive, and from X to X + PlanWidth/2 otherwise.
            const double Start = X > 0 ? X - PlanWidth / 2 : X;
            DrawRoomRectangle(Start, Y - PlanDepth / 2, Start + PlanWidth / 2, Y + PlanDepth / 2);
        } else {
            DrawRoomRectangle(X - PlanWidth / 2, Y - PlanDepth / 2, X + PlanWidth / 2,
                              Y + PlanDepth / 2);
        }
        return;
    }

    if (View == TRoomView::Ceiling || View == TRoomView::Floor) {
        if (Kind == 1) {
            // Kind 1 is a full circle pushed one radius away from the point toward the side of its
            // border code, so its edge touches the point.
            const double CenterX = Side == LeftBorder    ? X + Radius
                                   : Side == RightBorder ? X - Radius
                                                         : X;
            const double CenterY = Side == TopBorder      ? Y - Radius
                                   : Side == BottomBorder ? Y + Radius
                                                          : Y;
            DrawCircle(CenterX, Turn(CenterY), Radius);
        } else if (Kind == 2) {
            // The table is indexed by side code, and entry 0 is never read because face-on
            // returned above. TopBorder sweeps 0 to 180 degrees, which is the half below the point
            // on screen.
            constexpr double Starts[] = {0, 0, 180, 270, 90};
            DrawSector(X, Y, Radius, Starts[Side], 180);
        } else if (Kind == 3) {
            // Kind 3 is a quarter sector whose start depends on whether the point lies at
            // coordinate zero; for example, TopBorder at X = 0 sweeps 0 to 90 degrees.
            double Start = 0;
            switch (Side) {
            case TopBorder:
                Start = X == 0 ? 0 : 90;
                break;
            case BottomBorder:
                Start = X == 0 ? 270 : 180;
                break;
            case LeftBorder:
                Start = Y == 0 ? 270 : 0;
                break;
            default:
                Start = Y == 0 ? 180 : 90;
                break;
            }
            DrawSector(X, Y, Radius, Start, 90);
        } else {
            switch (Side) {
            case TopBorder:
                DrawRoomRectangle(X - PlanWidth / 2, Y - Diam, X + PlanWidth / 2, Y);
                break;
            case BottomBorder:
                DrawRoomRectangle(X - PlanWidth / 2, Y, X + PlanWidth / 2, Y + Diam);
                break;
            case LeftBorder:
                DrawRoomRectangle(X, Y - PlanWidth / 2, X + Diam, Y + PlanWidth / 2);
                break;
            default:
                DrawRoomRectangle(X - Diam, Y - PlanWidth / 2, X, Y + PlanWidth / 2);
                break;
            }
        }
        return;
    }

    // Wall views: the unit stands on the floor, PlanDepth high.
    double Left = Side == RightBorder ? X - Diam : X;
    double Right = Side == RightBorder ? X : X + Diam;
    // On the side walls, kinds 2 and 3 use half the plan width instead of the diameter, placed by
    // the same X test as the face-on case.
    if ((Side == LeftBorder || Side == RightBorder) && (Kind == 2 || Kind == 3)) {
        Left = X > 0 ? X - PlanWidth / 2 : X;
        Right = X > 0 ? X : X + PlanWidth / 2;
    }
    DrawRoomRectangle(Left, Y - PlanDepth / 2, Right, Y + PlanDepth / 2);
}

void TDeviceView::DrawSector(double X, double Y, double Radius, double StartAngle,
                             double SweepAngle)
{
    QPolygonF Points;
    // The centre opens the polygon and the 37 arc points close the fan. With Steps = 36, a 180
    // degree sweep advances 5 degrees per point.
    Points << QPointF(X, Turn(Y));
    constexpr int Steps = 36;
    for (int Step = 0; Step <= Steps; ++Step) {
        const double Angle = (StartAngle + SweepAngle * Step / Steps) * std::numbers::pi / 180;
        // The drawing's y runs down like the screen's, so clockwise angles map directly.
        Points << QPointF(X + Radius * std::cos(Angle), Turn(Y) + Radius * std::sin(Angle));
    }
    DrawPolygon(Points);
}

void TDeviceView::DrawRoomRectangle(double X1, double Y1, double X2, double Y2)
{
    // Only y passes through Turn here; x goes to DrawRectangle as given.
    DrawRectangle(X1, Turn(Y1), X2, Turn(Y2));
}
