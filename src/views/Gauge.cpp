/*
 * Draws a half-dial gauge with the canvas's drawing helpers: a shadow, the coloured zone ring, the
 * border labels, then the needle and its text. DrawFigure stores the height before anything else,
 * because DialPoint measures every point up from that bottom edge. The static helpers give a
 * zone's colour and the needle angle without drawing.
 */
#include "views/Gauge.h"

#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr std::array<TAlphaColor, TGauge::MaxZones> ZoneColors{0xFF80FF00, 0xFF007F00, 0xFFFFFF5C,
                                                               0xFFFFA500, 0xFFDC143C, 0xFFC00000};
constexpr TAlphaColor ShadowColor = 0xFFC0C0C0;

int ZoneCount(int NrofZones)
{
    // Every count goes through this clamp, so zone counts outside 1..MaxZones never index past the
    // colour table.
    return std::clamp(NrofZones, 1, TGauge::MaxZones);
}

// Degrees of one zone.
int ZoneSweep(int NrofZones)
{
    // The sweep is in whole degrees, and 180 divides exactly for each count from 1 to 6; for
    // example, 4 zones give 45.
    return 180 / ZoneCount(NrofZones);
}

} // namespace

TGauge::TGauge(QPainter* FromCanvas) : TWorldToCanvas(FromCanvas)
{
    SetFontSize(12);
    v_TextHeight = GetCharHeight();
}

TAlphaColor TGauge::ZoneColor(int NrofZones, int Zone)
{
    const int Zones = ZoneCount(NrofZones);
    // Zone is clamped too, so an out-of-range zone takes the first or last colour. With three
    // zones, indices 0, 1 and 2 read table entries 0, 2 and 4.
    const int Index = std::clamp(Zone, 0, Zones - 1);
    // Three zones read best as green, yellow and red.
    return ZoneColors[Zones == 3 ? 2 * Index : Index];
}

int TGauge::NeedleAngle(int NrofZones, double MinValue, double MarkerValue)
{
    // Each zone holds 10 units, so the angle is the distance from MinValue in zones times the
    // sweep. For example, 3 zones, MinValue 20 and marker 35 give 15 * 60 / 10 = 90, straight up.
    return static_cast<int>(std::nearbyint((MarkerValue - MinValue) * ZoneSweep(NrofZones) / 10));
}

void TGauge::DrawFigure(int NrofZones, double MinValue, double Width, double Height,
                        double MarkerValue, const QString& Titles)
{
    const int Zones = ZoneCount(NrofZones);
    const int Sweep = ZoneSweep(Zones);
    v_Height = Height;
    // The radii are fractions of the width. For Width 300 this gives Outer 100, Inner 60 and a
    // shadow offset of 10, with the centre at x 150.
    const double Inset = Width * 100 / 300;
    const double Outer = (Width - Inset) / 2;
    const double Inner = Outer - Width * 40 / 300;
    const double Shadow = Width * 10 / 300;
    const double CenterX = Width / 2;

    DrawShadow(CenterX, Shadow, Outer, Inner);
    for (int Zone = 0; Zone < Zones; ++Zone) {
        SetPenColor(ZoneColor(Zones, Zone));
        SetBrushColor(ZoneColor(Zones, Zone));
        SetBrushStyle(TBrushKind::Solid);
        DrawZone(CenterX, Outer, Inner, Zone * Sweep, (Zone + 1) * Sweep);
    }
    SetBrushStyle(TBrushKind::None);

    const QStringList Parts = Titles.split(QLatin1Char(';'));
    SetFontColor(0xFF000000);
    // Labels sit one text height outside the ring at each inner border. Parts.value gives an empty
    // string when Titles has too few parts.
    for (int Border = 1; Border < Zones; ++Border) {
        const int Angle = Border * Sweep;
        const QPointF At = DialPoint(CenterX, Outer + v_TextHeight, Angle);
        const TTextAlign Align =
            Border == 1 ? TTextAlign::Trailing
                        : AlignAround(Angle, TTextAlign::Trailing, TTextAlign::Leading);
        AlignTextOut(At.x(), At.y(), Parts.value(Border - 1), Align);
    }

    const int Needle = NeedleAngle(Zones, MinValue, MarkerValue);
    SetPenColor(0xFF000000);
    SetPenWidth(2);
    const QPointF From = DialPoint(CenterX, Inner, Needle);
    const QPointF To = DialPoint(CenterX, Outer, Needle);
    DrawLine(From.x(), From.y(), To.x(), To.y());

    // Everything after the border labels is rejoined, so a marker text that itself contains ';'
    // comes through the split whole.
    const QString MarkerText = Parts.mid(Zones - 1).join(QLatin1Char(';'));
    QPointF TextAt = DialPoint(CenterX, Inner - Shadow, Needle);
    // This keeps the marker text from running below the drawing surface.
    if (TextAt.y() + v_TextHeight > Height)
        TextAt.setY(Height - v_TextHeight);
    AlignTextOut(TextAt.x(), TextAt.y(), MarkerText,
                 AlignAround(Needle, TTextAlign::Leading, TTextAlign::Trailing));
}

QPointF TGauge::DialPoint(double CenterX, double Radius, double Angle) const
{
    // Angle 0 maps to 180 degrees in the usual sense, which is the left end, and y is measured up
    // from v_Height. For example, Angle 90 with Radius 100 gives (CenterX, v_Height - 100).
    const double Rad = (180 - Angle) * std::numbers::pi / 180;
    return {CenterX + Radius * std::cos(Rad), v_Height - Radius * std::sin(Rad)};
}

void TGauge::DrawShadow(double CenterX, double Offset, double Outer, double Inner)
{
    SetPenColor(ShadowColor);
    SetBrushColor(ShadowColor);
    SetBrushStyle(TBrushKind::Solid);
    // The arcs are shifted right; the ends close on the dial's own ends, so the shadow shows
    // along the top and right only.
    QPolygonF Points;
    for (int Angle = 0; Angle <= 177; ++Angle)
        Points << DialPoint(CenterX + Offset, Outer, Angle);
    Points << QPointF(CenterX + Outer, v_Height);
    for (int Angle = 180; Angle >= 3; --Angle)
        Points << DialPoint(CenterX + Offset, Inner, Angle);
    Points << QPointF(CenterX - Inner, v_Height);
    DrawPolygon(Points);
}

void TGauge::DrawZone(double CenterX, double Outer, double Inner, int FromAngle, int ToAngle)
{
    QPolygonF Points;
    // The outer arc runs forward and the inner arc backward, so the polygon outlines the ring
    // segment without crossing itself.
    for (int Angle = FromAngle; Angle <= ToAngle; ++Angle)
        Points << DialPoint(CenterX, Outer, Angle);
    for (int Angle = ToAngle; Angle >= FromAngle; --Angle)
        Points << DialPoint(CenterX, Inner, Angle);
    DrawPolygon(Points);
}

TTextAlign TGauge::AlignAround(int Angle, TTextAlign BeforeTop, TTextAlign AfterTop)
{
    // Angles left of the top take BeforeTop, the top itself is centred, and angles to the right
    // take AfterTop.
    if (Angle < 90)
        return BeforeTop;
    return Angle == 90 ? TTextAlign::Center : AfterTop;
}
