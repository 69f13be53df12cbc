/*
 * Draws one room surface as a flat projection. DrawView keeps the room, the view and the selected
 * section only while it runs. For supply, and for exhaust when the room has both, it draws the
 * surface's own sections, ducts and devices face-on, then the devices of the four neighbouring
 * surfaces edge-on along the borders that BordersOf picks, then the outline. Positions are room
 * lengths with y up, every y passes through Turn before drawing, and pixel sizes become room
 * lengths through GetScaleX.
 */
#include "views/ProjectionView.h"

#include "room/Room.h"
#include "room/SelSetting.h"
#include "room/Wall.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;

// The surfaces along the left, right, top and bottom border of each view.
struct TBorders
{
    int Left;
    int Right;
    int Top;
    int Bottom;
};

// For the ceiling and floor the back wall is at the top; the right wall lists front and back the
// other way round from the left wall, and the front and back walls fall to the default case.
TBorders BordersOf(int View)
{
    switch (View) {
    case TRoomView::Ceiling:
    case TRoomView::Floor:
        return {TRoomView::LeftWall, TRoomView::RightWall, TRoomView::BackWall,
                TRoomView::FrontWall};
    case TRoomView::LeftWall:
        return {TRoomView::FrontWall, TRoomView::BackWall, TRoomView::Ceiling, TRoomView::Floor};
    case TRoomView::RightWall:
        return {TRoomView::BackWall, TRoomView::FrontWall, TRoomView::Ceiling, TRoomView::Floor};
    default:
        return {TRoomView::LeftWall, TRoomView::RightWall, TRoomView::Ceiling, TRoomView::Floor};
    }
}

bool IsPlanView(int View)
{
    return View == TRoomView::Ceiling || View == TRoomView::Floor;
}

// Unit vector of an arrow angle in room coordinates (y up): 0 points down on the screen.
QPointF ArrowDirection(int Angle)
{
    // E.g. 0 gives (0, -1), down; 90 gives (1, 0), right; 180 gives (0, 1), up.
    const double Rad = Angle * std::numbers::pi / 180;
    return {std::sin(Rad), -std::cos(Rad)};
}

} // namespace

// Rotated adds 90 and Swapped 180, so a rotated, swapped device starts at 270. Ceiling and floor
// devices go by AngleCount: one arrow, a perpendicular pair for two or more, none for zero. Wall
// devices go by Directions: 2 is an opposite pair, 3 a perpendicular pair, 4 three arrows without
// the one opposite the base, e.g. base 270 gives 270, 0, 180; any other count gives none.
std::vector<int> TProjectionView::ArrowAngles(const TDeviceInfo& Info, bool Rotated, bool Swapped)
{
    const int Base = (Rotated ? 90 : 0) + (Swapped ? 180 : 0);
    if (TMounting::IsCeilingOrFloor(Info.Mounting)) {
        if (Info.AngleCount == 1)
            return {Base};
        if (Info.AngleCount >= 2)
            return {Base, (Base + 90) % 360};
        return {};
    }
    switch (Info.Directions) {
    case 1:
        return {Base};
    case 2:
        return {Base, (Base + 180) % 360};
    case 3:
        return {Base, (Base + 90) % 360};
    case 4:
        return {Base, (Base + 90) % 360, (Base + 270) % 360};
    default:
        return {};
    }
}

void TProjectionView::DrawView(Cls_Room& Room, int View, const TProjectionData& ProjectionData,
                               const TProjectionStrings& StringData,
                               const Cls_Section* SelectedSection)
{
    TSimpleView::DrawView(ProjectionData, StringData);
    v_Room = &Room;
    v_View = View;
    v_SelSection = SelectedSection;

    // The sign of this value decides the drawing order in DrawSurfaceKind (negative means ducts in
    // columns) and the across or along drawing in DrawEndBorder.
    const int SupplyDucts = Room.FindSelSetting(GrillKindSupply).GetDuctRowsOrCols();
    // Exhaust ducts count only with an exhaust product; otherwise 0, which DrawEndBorder draws
    // across on every view.
    const bool HasExhaust =
        Room.GetSupplyAndExhaust() && Room.FindProduct(GrillKindExhaust) != nullptr;
    const int ExhaustDucts =
        HasExhaust ? Room.FindSelSetting(GrillKindExhaust).GetDuctRowsOrCols() : 0;
    std::vector<std::pair<TKindColors, int>> Kinds{
        {{GrillKindSupply, TColorStore::GetColor(TColorStore::SupplySections),
          TColorStore::GetColor(TColorStore::SupplyDevices)},
         SupplyDucts}};
    // Exhaust is added after supply, so it is drawn on top; without an exhaust product its duct
    // count stays 0.
    if (Room.GetSupplyAndExhaust())
        Kinds.push_back({{GrillKindExhaust, TColorStore::GetColor(TColorStore::ExhaustSections),
                          TColorStore::GetColor(TColorStore::ExhaustDevices)},
                         ExhaustDucts});

    if (Cls_Wall* Wall = Room.FindWall(View))
        for (const auto& Kind : Kinds)
            DrawSurfaceKind(*Wall, Kind.first, SupplyDucts);

    const TBorders Borders = BordersOf(View);
    for (const auto& [Kind, Ducts] : Kinds) {
        DrawSideBorder(View, Borders.Left, true, Kind);
        DrawSideBorder(View, Borders.Right, false, Kind);
        DrawEndBorder(View, Borders.Top, true, Kind, Ducts);
        DrawEndBorder(View, Borders.Bottom, false, Kind, Ducts);
    }
    DrawSurfaceOutline();
    // Both are raw pointers to the caller's objects, cleared so nothing touches them after the
    // call.
    v_Room = nullptr;
    v_SelSection = nullptr;
}

void TProjectionView::DrawSurfaceKind(Cls_Wall& Wall, const TKindColors& Kind, int DuctCount)
{
    const Cls_Wall::TWallData Data = Wall.GetAllWallData(Kind.GrillKind);
    const TDeviceInfo Info = v_Room->GetDeviceInfo(Kind.GrillKind);
    auto DrawList = [&](const TSectionList& Sections) {
        for (const auto& Section : Sections)
            DrawSection(*Section, Info, Kind.Section);
    };
    // Ducts in columns lie under the rows' lines.
    if (DuctCount < 0) {
        DrawList(Data.Cols);
        DrawList(Data.Rows);
    } else {
        DrawList(Data.Rows);
        DrawList(Data.Cols);
    }
    // The brush goes back to None afterwards so later shapes are drawn unfilled.
    SetPenColor(Kind.Device);
    SetBrushColor(Kind.Device);
    SetBrushStyle(TBrushKind::Solid);
    for (const auto& Device : Data.Devices)
        DrawDevice(v_View, FaceOn, Info, Device->GetX(), Device->GetY(), *Device,
                   Device->GetIsRotated());
    SetBrushStyle(TBrushKind::None);
}

// A duct section becomes a band twice the duct radius wide with its line on top; any other section
// is only its line.
void TProjectionView::DrawSection(const Cls_Section& Section, const TDeviceInfo& Info,
                                  TAlphaColor Color)
{
    const bool Horizontal = Section.GetIsRow();
    const double D = Section.GetDistanceFromRefWall();
    if (Section.GetIsDuct())
        DrawDuctBand(Section, Horizontal, D, Info.DuctRadius, Color);
    else
        DrawSectionLine(Section, Horizontal, D, Color);
}

void TProjectionView::DrawSectionLine(const Cls_Section& Section, bool Horizontal, double D,
                                      TAlphaColor Color)
{
    // The selection is matched by address, and the highlight takes the place of the dash-dot style
    // of an immovable section.
    if (&Section == v_SelSection) {
        SetPenColor(HighlightColor);
        SetPenWidth(HighlightWidth);
    } else {
        SetPenColor(Color);
        if (Section.GetIsImmovable())
            SetPenStyle(TStrokeDash::DashDot);
    }
    if (Horizontal)
        DrawLine(0, Turn(D), v_ProjectionData.ProjWidth, Turn(D));
    else
        DrawLine(D, Turn(0), D, Turn(v_ProjectionData.ProjHeight));
    // Width and style return to 1 and solid so the next drawing starts plain; the pen colour stays
    // as set.
    SetPenWidth(1);
    SetPenStyle(TStrokeDash::Solid);
    if (Horizontal)
        DrawVerticalLabel(D);
    else
        DrawHorizontalLabel(D, 1);
}

void TProjectionView::DrawDuctBand(const Cls_Section& Section, bool Horizontal, double D,
                                   double Radius, TAlphaColor Color)
{
    const TAlphaColor DuctColor = TColorStore::GetColor(TColorStore::Ducts);
    SetPenColor(DuctColor);
    SetBrushGradient(DuctColor, White);
    SetBrushGradientPosition(!Horizontal);
    SetBrushStyle(TBrushKind::Gradient);
    // The band spans D - Radius to D + Radius across the whole surface, e.g. D 1.2 and Radius 0.1
    // give 1.1 to 1.3.
    if (Horizontal)
        DrawRectangle(0, Turn(D - Radius), v_ProjectionData.ProjWidth, Turn(D + Radius));
    else
        DrawRectangle(D - Radius, Turn(0), D + Radius, Turn(v_ProjectionData.ProjHeight));
    SetBrushStyle(TBrushKind::None);
    // The line goes last so it shows over the band's middle.
    DrawSectionLine(Section, Horizontal, D, Color);
}

void TProjectionView::DrawSideBorder(int View, int WallView, bool AtLeft, const TKindColors& Kind)
{
    Cls_Wall* Wall = v_Room->FindWall(WallView);
    if (!Wall)
        return;
    const TDeviceInfo Info = v_Room->GetDeviceInfo(Kind.GrillKind);
    const Cls_Wall::TWallData Data = Wall->GetAllWallData(Kind.GrillKind);
    // Plan views find the neighbouring wall's devices through its columns, wall views through its
    // rows; each device goes at its section's distance along the border.
    const TSectionList& Sections = IsPlanView(View) ? Data.Cols : Data.Rows;
    const double X = AtLeft ? 0 : v_ProjectionData.ProjWidth;
    SetPenColor(Kind.Device);
    SetBrushColor(Kind.Device);
    SetBrushStyle(TBrushKind::Solid);
    // The != flips the device's rotation only in wall views, where !IsPlanView is true.
    for (const auto& Section : Sections)
        if (const Cls_Device* Device = Section->FindDevice(Data.Devices))
            DrawDevice(View, AtLeft ? LeftBorder : RightBorder, Info, X,
                       Section->GetDistanceFromRefWall(), *Device,
                       Device->GetIsRotated() != !IsPlanView(View));
    SetBrushStyle(TBrushKind::None);
}

void TProjectionView::DrawEndBorder(int View, int WallView, bool AtTop, const TKindColors& Kind,
                                    int DuctCount)
{
    Cls_Wall* Wall = v_Room->FindWall(WallView);
    if (!Wall)
        return;
    const Cls_Wall::TWallData Data = Wall->GetAllWallData(Kind.GrillKind);
    if (Data.Devices.empty())
        return;
    const TDeviceInfo Info = v_Room->GetDeviceInfo(Kind.GrillKind);
    // Left and right wall views take the wall's rows as Across and its columns as Along; the other
    // views do the opposite.
    const bool SideView = View == TRoomView::LeftWall || View == TRoomView::RightWall;
    const TSectionList& Across = SideView ? Data.Rows : Data.Cols;
    const TSectionList& Along = SideView ? Data.Cols : Data.Rows;
    const int Side = AtTop ? TopBorder : BottomBorder;
    const double BorderY = AtTop ? v_ProjectionData.ProjHeight : 0;
    const double R = Info.DuctRadius;
    const bool OnDuct = TMounting::IsDuct(Info.Mounting);
    const TAlphaColor DuctColor = TColorStore::GetColor(TColorStore::Ducts);
    const TAlphaColor WallColor = TColorStore::GetColor(TColorStore::Walls);

    // Invert flips the device's own rotation, as in DrawSideBorder.
    auto DrawDeviceIn = [&](int DeviceSide, double X, double Y, const Cls_Device& Device,
                            TAlphaColor Fill, bool Invert) {
        SetPenColor(Kind.Device);
        SetBrushColor(Fill);
        SetBrushStyle(TBrushKind::Solid);
        DrawDevice(View, DeviceSide, Info, X, Y, Device, Device.GetIsRotated() != Invert);
        SetBrushStyle(TBrushKind::None);
    };

    // Side views draw across for a duct value of zero or more, other views for zero or less, so 0
    // always draws across; the other sign draws the first Along section as one duct band instead.
    const bool AcrossOnly = SideView ? DuctCount >= 0 : DuctCount <= 0;
    if (AcrossOnly) {
        for (const auto& Section : Across) {
            const Cls_Device* Device = Section->FindDevice(Data.Devices);
            const double D = Section->GetDistanceFromRefWall();
            const double H = Section->GetDuctHeight();
            // Each across duct is shown in cross-section: a circle of radius R at duct height H, a
            // dash-dot line at that height and its label, even when the section has no device.
            if (OnDuct) {
                SetPenColor(DuctColor);
                SetBrushColor(WallColor);
                SetBrushStyle(TBrushKind::Solid);
                DrawCircle(D, Turn(H), R);
                SetBrushStyle(TBrushKind::None);
                SetPenColor(Kind.Section);
                SetPenStyle(TStrokeDash::DashDot);
                DrawLine(0, Turn(H), v_ProjectionData.ProjWidth, Turn(H));
                SetPenStyle(TStrokeDash::Solid);
                DrawVerticalLabel(H);
            }
            if (!Device)
                continue;
            // The right wall is seen from inside: its duct's left side faces right.
            const bool Mirrored = View == TRoomView::RightWall;
            // Duct mountings put the device at the circle's edge: DuctBottom below at H - R,
            // DuctLeft and DuctRight at D - R or D + R by view, DuctLeftRight on both sides;
            // others sit on the border line.
            switch (Info.Mounting) {
            case TMounting::DuctBottom:
                DrawDeviceIn(TopBorder, D, H - R, *Device, Kind.Device, true);
                break;
            case TMounting::DuctLeft:
                DrawDeviceIn(Mirrored ? LeftBorder : RightBorder, Mirrored ? D + R : D - R, H,
                             *Device, Kind.Device, true);
                break;
            case TMounting::DuctRight:
                if (View == TRoomView::LeftWall)
                    DrawDeviceIn(RightBorder, D + R, H, *Device, Kind.Device, true);
                else
                    DrawDeviceIn(LeftBorder, Mirrored ? D - R : D + R, H, *Device, Kind.Device,
                                 true);
                break;
            case TMounting::DuctLeftRight:
                DrawDeviceIn(RightBorder, D - R, H, *Device, Kind.Device, true);
                DrawDeviceIn(LeftBorder, D + R, H, *Device, Kind.Device, true);
                break;
            default:
                DrawDeviceIn(Side, D, BorderY, *Device, Kind.Device, false);
                break;
            }
        }
        return;
    }

    if (Along.empty())
        return;
    // Only the first Along section is drawn, as a horizontal band at its duct height.
    const Cls_Section& Duct = *Along.front();
    const double H = Duct.GetDuctHeight();
    if (OnDuct)
        DrawDuctBand(Duct, true, H, R, Kind.Section);
    for (const auto& Section : Across) {
        const Cls_Device* Device = Section->FindDevice(Data.Devices);
        if (!Device)
            continue;
        const double D = Section->GetDistanceFromRefWall();
        // DuctBottom devices hang at H - R, other duct mountings show face-on at the duct centre
        // filled in the wall colour, and the rest sit on the border.
        if (Info.Mounting == TMounting::DuctBottom)
            DrawDeviceIn(Side, D, H - R, *Device, Kind.Device, false);
        else if (OnDuct)
            DrawDeviceIn(FaceOn, D, H, *Device, WallColor, false);
        else
            DrawDeviceIn(Side, D, BorderY, *Device, Kind.Device, false);
    }
}

void TProjectionView::DrawDirectionArrows(const TDeviceInfo& Info, double X, double Y, bool Rotated,
                                          bool Swapped)
{
    // Round devices use half the diameter, others half the width, e.g. Diam 0 and Width 0.6 give
    // 0.3.
    const double HalfSize = Info.Diam > 0 ? Info.Diam / 2 : Info.Width / 2;
    for (const int Angle : ArrowAngles(Info, Rotated, Swapped))
        DrawArrow(X, Y, HalfSize, Angle);
}

void TProjectionView::DrawSlots(const TDeviceInfo& Info, double X, double Y, bool Rotated,
                                bool Swapped)
{
    const int Slots = Info.Slots;
    // Slots are spread evenly across the width: Width 0.6 with 2 slots gives Step 0.2 and offsets
    // -0.1 and +0.1; each runs the full length, vertical when rotated.
    const double Step = Info.Width / (Slots + 1);
    for (int Slot = 1; Slot <= Slots; ++Slot) {
        const double Offset = -Info.Width / 2 + Slot * Step;
        if (Rotated)
            DrawLine(X + Offset, Turn(Y - Info.Length / 2), X + Offset, Turn(Y + Info.Length / 2));
        else
            DrawLine(X - Info.Length / 2, Turn(Y + Offset), X + Info.Length / 2, Turn(Y + Offset));
    }
    // Zero or less means no arrows; otherwise each non-zero decoded count gets an arrow labelled
    // with it, right at the base angle and left opposite, with the base built as in ArrowAngles.
    if (Info.SlotDistribution <= 0)
        return;
    int Left = 0;
    int Right = 0;
    Cls_SelSetting::DecodeSlotOrientation(Info.SlotDistribution, Left, Right);
    const int Base = (Swapped ? 180 : 0) + (Rotated ? 90 : 0);
    const double HalfSize = Info.Width / 2;
    if (Right != 0)
        DrawArrow(X, Y, HalfSize, Base, QString::number(Right));
    if (Left != 0)
        DrawArrow(X, Y, HalfSize, (Base + 180) % 360, QString::number(Left));
}

void TProjectionView::DrawArrow(double X, double Y, double HalfSize, int Angle,
                                const QString& Label)
{
    const QPointF Direction = ArrowDirection(Angle);
    const QPointF Across(-Direction.y(), Direction.x());
    // Pixel is the room length of one screen pixel in x, so the arrow ends ArrowLength pixels past
    // the device at any zoom and its head is 6 pixels long and 4 wide.
    const double Pixel = 1 / GetScaleX();
    const double Reach = HalfSize + ArrowLength * Pixel;
    const QPointF Tip = QPointF(X, Y) + Direction * Reach;
    DrawLine(X, Turn(Y), Tip.x(), Turn(Tip.y()));
    const QPointF Back = Tip - Direction * 6 * Pixel;
    const QPointF Side1 = Back + Across * 2 * Pixel;
    const QPointF Side2 = Back - Across * 2 * Pixel;
    DrawPolygon(QPolygonF{QPointF(Tip.x(), Turn(Tip.y())), QPointF(Side1.x(), Turn(Side1.y())),
                          QPointF(Side2.x(), Turn(Side2.y())), QPointF(Tip.x(), Turn(Tip.y()))});
    if (Label.isEmpty() || IsThumbnail())
        return;
    SetFontColor(GetPenColor());
    const double Tick = v_WorldAxisTick;
    // Horizontal arrows place the label one tick off the tip in y, leading-aligned for 90 and
    // trailing for 270; others place it one tick right of the tip, raised half a text height.
    if (Angle == 90 || Angle == 270)
        AlignTextOut(Tip.x(), Turn(Tip.y() - Tick), Label,
                     Angle == 90 ? TTextAlign::Leading : TTextAlign::Trailing);
    else
        AlignTextOut(Tip.x() + Tick, Turn(Tip.y() + v_WorldTextHeight / 2), Label,
                     TTextAlign::Leading);
}
