/*
 * Draws the section picture of a simulation. DrawView stores the room, view and legend choice, and
 * builds the legend before the base view is drawn, so the scale leaves room for it. It then draws
 * ducts, jet contours, the human figure, diffusers, exhausts, probes and legend, and arranges and
 * draws the collected labels last. v_Room is set only for the span of DrawView and is null again
 * at its end, so the helpers that read it must run inside that call. Everything drawn earlier
 * registers obstacles in v_Labels so the final arrangement keeps labels clear of it.
 */
#include "views/SimProjectionView.h"

#include "room/Device.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/ZoneBuilder.h"

#include <QPolygonF>

#include <ranges>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;

// Devices seen from the side in the section turn the other way.
bool TurnsInSection(int Side, int View)
{
    // True for left and right border devices in every view, and for top and bottom ones only in
    // the left wall view; callers combine it with the device's rotated flag by inequality, so true
    // flips that flag.
    return Side == TDeviceView::LeftBorder || Side == TDeviceView::RightBorder ||
           ((Side == TDeviceView::TopBorder || Side == TDeviceView::BottomBorder) &&
            View == TRoomView::LeftWall);
}

} // namespace

// The human drawing paints on the same painter as the view.
TSimProjectionView::TSimProjectionView(QPainter* FromCanvas)
    : TDeviceView(FromCanvas), v_HumanDrawing(FromCanvas)
{
}

void TSimProjectionView::DrawView(Cls_Room& Room, int View, const Cls_SimSetting& SimSetting,
                                  const TProjectionData& ProjectionData,
                                  const TProjectionStrings& StringData,
                                  const TPlaneSimulation& Simulation, const TSimColors& SimColors,
                                  bool AddLegend, bool AddJetEndOnly)
{
    v_FullLegend = AddLegend;
    v_View = View;
    v_Room = &Room;
    // The legend's rows are known before the scale, which leaves room for them.
    v_Legend = SimSetting.GetForSpeed()
                   ? SpeedLegend(Simulation.GetZones(), SimColors, AddJetEndOnly)
                   : DeltaTLegend(SimSetting, SimColors);
    TSimpleView::DrawView(ProjectionData, StringData);
    // Pixel Y of the projection's bottom edge: the origin plus the room height times the vertical
    // scale; the figure stands on it and the label area ends just below it.
    const double FloorLine = GetOriginY() + v_ProjectionData.ProjHeight * GetScaleY();
    // Labels stay above the labels of the bottom edge, away from the legend.
    v_Labels.Reset(QRectF(0, 0, v_Width, FloorLine + v_CharWidth));
    // The base view's text boxes become obstacles, so probe and figure labels are arranged around
    // them.
    for (const QRectF& Box : GetTextBoxes())
        v_Labels.AddObstacle(Box);
    v_Human = Simulation.GetHuman();
    // A temperature picture has no values at the figure's points.
    if (!SimSetting.GetForSpeed())
        SetupHumanFigure(SimSetting, ProjectionData, v_Human);
    const int SimView = SimSetting.GetView();
    // The supply devices are taken for the setting's own view, while the drawing calls below use
    // the View argument.
    const TSimDevices Supply = ZoneBuilder::GetSimDevices(Room, GrillKindSupply, SimView);

    DrawSupplyDucts(Supply);
    DrawContours(Simulation.GetZones(), SimColors);

    v_HumanDrawing.SetFontName(GetFontName());
    v_HumanDrawing.SetLabelFontSize(GetLabelFontSize());
    // The figure gets the view's horizontal scale, floor line and origin so it lands in the same
    // pixel space, and it receives v_Labels so its labels join the arrangement.
    v_HumanDrawing.SetParentSettings(GetScaleX(), FloorLine, GetOriginX());
    v_HumanDrawing.DrawFigure(v_Human, SimSetting.GetForSpeed(), SimSetting.GetRoomTemp(),
                              !IsThumbnail(), 0, v_Human.GetSimOffset(), &v_Labels);

    DrawDiffusers(View, Supply);
    if (Room.GetSupplyAndExhaust())
        DrawExhausts(View, ZoneBuilder::GetSimDevices(Room, GrillKindExhaust, SimView));

    // Thumbnails get neither probes nor the legend.
    if (!IsThumbnail()) {
        if (SimSetting.GetForSpeed())
            DrawPointMarkers(Simulation.GetProbes(), AddJetEndOnly);
        DrawLegend();
    }
    SetFontColor(Black);
    DrawSurfaceOutline();
    // The labels last, over the outline too.
    v_Labels.Arrange();
    const double ViewFontSize = GetFontSize();
    SetFontSize(GetLabelFontSize());
    v_Labels.Draw(*this);
    SetFontSize(ViewFontSize);
    SetFontColor(Black);
    v_Room = nullptr;
}

void TSimProjectionView::DrawSupplyDucts(const TSimDevices& Supply)
{
    // One radius, from the room's supply device info, serves every duct; each circle is filled
    // white at its distance from the reference wall and its turned duct height.
    const double Radius = v_Room->GetDeviceInfo(GrillKindSupply).DuctRadius;
    SetBrushColor(White);
    SetBrushStyle(TBrushKind::Solid);
    SetPenColor(TColorStore::GetColor(TColorStore::Ducts));
    for (const Cls_Section* Duct : Supply.Ducts)
        DrawCircle(Duct->GetDistanceFromRefWall(), Turn(Duct->GetDuctHeight()), Radius);
    SetBrushStyle(TBrushKind::None);
}

void TSimProjectionView::DrawContours(const TZoneList& Zones, const TSimColors& SimColors)
{
    // The outer contours first, so that the inner ones cover them.
    for (const auto& Zone : Zones) {
        // Within each zone the levels go from index 3 down to 0, so level 0 is painted last and on
        // top; for each level the secondary zones come first, each list in reverse, and the
        // primary zone last.
        for (int Index = 3; Index >= 0; --Index) {
            SetPenColor(SimColors[Index]);
            SetBrushColor(SimColors[Index]);
            // v_ContourFill chooses between filled bands and bare outlines.
            SetBrushStyle(v_ContourFill ? TBrushKind::Solid : TBrushKind::None);
            for (const auto& Secondary : Zone->GetSecZone1() | std::views::reverse)
                DrawOutline(Secondary->GetContours()[Index]);
            for (const auto& Secondary : Zone->GetSecZone2() | std::views::reverse)
                DrawOutline(Secondary->GetContours()[Index]);
            DrawOutline(Zone->GetContours()[Index]);
        }
    }
    SetBrushStyle(TBrushKind::None);
}

void TSimProjectionView::DrawOutline(const TContour& Contour)
{
    // Written as a negation so that a zero, negative or NaN velocity all skip the contour.
    if (!(Contour.Velocity > 0))
        return;
    QPolygonF Outline;
    // The ring runs out along the first side and back along the reversed second side, so both
    // sides of the jet form one closed polygon.
    for (const TZonePoint& Point : Contour.Points[0])
        Outline << QPointF(Point.X, Turn(Point.Y));
    for (const TZonePoint& Point : Contour.Points[1] | std::views::reverse)
        Outline << QPointF(Point.X, Turn(Point.Y));
    // Fewer than two points make no polygon; otherwise the first point is repeated to close it.
    if (Outline.size() < 2)
        return;
    Outline << Outline.first();
    DrawPolygon(Outline);
}

void TSimProjectionView::DrawDiffusers(int View, const TSimDevices& Supply)
{
    const TDeviceInfo Info = v_Room->GetDeviceInfo(GrillKindSupply);
    // When the supply setting has any duct rows or columns, every device is drawn inverted;
    // otherwise only those TurnsInSection picks. The inequality with Sim.Rotated then acts as an
    // exclusive or.
    const bool OnDucts = v_Room->FindSelSetting(GrillKindSupply).GetDuctRowsOrCols() != 0;
    const TAlphaColor Color = TColorStore::GetColor(TColorStore::SupplyDevices);
    SetPenColor(Color);
    SetBrushColor(Color);
    SetBrushStyle(TBrushKind::Solid);
    for (const Cls_Device* Device : Supply.Devices) {
        const TDeviceSimData Sim = Device->GetSimData();
        const bool Invert = OnDucts || TurnsInSection(Sim.View, View);
        DrawDevice(View, Sim.View, Info, Sim.X, Sim.Y, *Device, Sim.Rotated != Invert);
    }
    SetBrushStyle(TBrushKind::None);
}

void TSimProjectionView::DrawExhausts(int View, const TSimDevices& Exhaust)
{
    const TDeviceInfo Info = v_Room->GetDeviceInfo(GrillKindExhaust);
    const TAlphaColor Color = TColorStore::GetColor(TColorStore::ExhaustDevices);
    for (const Cls_Device* Device : Exhaust.Devices) {
        const TDeviceSimData Sim = Device->GetSimData();
        const bool Rotated = Sim.Rotated != TurnsInSection(Sim.View, View);
        SetPenColor(Color);
        // A device that is not face on gets a dotted suction box. The box's extent is the diameter
        // when it is positive, otherwise the width when rotated or the length when not. Its brush
        // is set only after DrawSuctionBox, which clears it, so the device itself is filled in the
        // exhaust colour. Face-on devices are filled white.
        if (Sim.View != FaceOn) {
            const double Extent = Info.Diam > 0 ? Info.Diam : (Rotated ? Info.Width : Info.Length);
            DrawSuctionBox(Sim.View, Sim.X, Sim.Y, Extent / 2);
            SetBrushColor(Color);
        } else {
            SetBrushColor(White);
        }
        SetBrushStyle(TBrushKind::Solid);
        DrawDevice(View, Sim.View, Info, Sim.X, Sim.Y, *Device, Rotated);
    }
    SetBrushStyle(TBrushKind::None);
}

void TSimProjectionView::DrawSuctionBox(int Side, double X, double Y, double HalfExtent)
{
    SetPenStyle(TStrokeDash::Dot);
    SetBrushStyle(TBrushKind::None);
    const double Depth = SuctionBoxDepth;
    // The box reaches Depth from the device point in world coordinates before turning: top border
    // from Y−Depth to Y, bottom from Y to Y+Depth, left from X to X+Depth, and any other side from
    // X−Depth to X.
    switch (Side) {
    case TopBorder:
        DrawRectangle(X - HalfExtent, Turn(Y - Depth), X + HalfExtent, Turn(Y));
        break;
    case BottomBorder:
        DrawRectangle(X - HalfExtent, Turn(Y), X + HalfExtent, Turn(Y + Depth));
        break;
    case LeftBorder:
        DrawRectangle(X, Turn(Y - HalfExtent), X + Depth, Turn(Y + HalfExtent));
        break;
    default:
        DrawRectangle(X - Depth, Turn(Y - HalfExtent), X, Turn(Y + HalfExtent));
        break;
    }
    SetPenStyle(TStrokeDash::Solid);
}

double TSimProjectionView::SetupHumanFigure(const Cls_SimSetting& SimSetting,
                                            const TProjectionData& ProjectionData,
                                            THumanFigure& Human) const
{
    // The height scale is set before placement, and PlaceInComfortZone's result is what this
    // method returns.
    Human.SetHeightScale(SimSetting.GetHumanSize());
    if (SimSetting.GetForSpeed())
        Human.SetHumanPoints(SimSetting.GetHumanPoints());
    else
        Human.ClearIntersections();
    return Human.PlaceInComfortZone(SimSetting.GetHumanPos(), ProjectionData);
}

double TSimProjectionView::IsInHumanFigure(double PixelX, double PixelY, double HumanX) const
{
    const QPointF World = PixelToWorld(PixelX, PixelY);
    const double X = World.x();
    const double TurnedY = World.y();
    const double Height = v_ProjectionData.ProjHeight;
    // Hit test in world coordinates. The figure spans HumanX to HumanX plus its width, and
    // vertically from the room height less the figure height up to the room height. Points with X
    // or Y not above 0 always miss. A hit returns the world X; a miss returns NotOnFigure.
    if (X > 0 && TurnedY > 0 && HumanX <= X && X <= HumanX + v_Human.GetHumanWidth() &&
        Height - v_Human.GetHumanHeight() <= TurnedY && TurnedY <= Height)
        return X;
    return NotOnFigure;
}

double TSimProjectionView::MoveHumanFigure(double PixelX, double PixelY, double PrevWX,
                                           double HumanX, double& WX) const
{
    // WX returns the pointer's world X, for use as PrevWX in the next call.
    WX = PixelToWorld(PixelX, PixelY).x();
    const double NewX = HumanX + (WX - PrevWX);
    const TZoneRect& Comfort = v_ProjectionData.Comfort;
    // The figure moves by the pointer's world X delta and is kept only if its whole width stays
    // within the comfort range; otherwise 0 is returned. Example: with HumanX 1.0, PrevWX 2.0 and
    // WX 2.3, NewX is 1.3. With width 0.5 and comfort from 0.5 to 2.0, the right edge at 1.8 fits,
    // so 1.3 is returned.
    if (Comfort.P1.X <= NewX &&
        NewX + v_Human.GetHumanWidth() <= Comfort.P1.X + v_ProjectionData.ComfortWidth)
        return NewX;
    return 0;
}
