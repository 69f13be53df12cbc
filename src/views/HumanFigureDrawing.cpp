/*
 * Draws a human figure in world coordinates with its measured points. When asked, it also adds
 * labels for the points, the average draught data and the sound levels. SetParentSettings must be
 * called first, because it sets the scale and the pixel-derived radii that DrawFigure and AddTexts
 * use. Labels are collected in a TLabelLayout rather than drawn at once, so a caller can pass one
 * layout for several figures and arrange them together. Without a layout, DrawFigure makes its own
 * and draws it before returning.
 */
#include "views/HumanFigureDrawing.h"

#include "foundation/ColorStore.h"
#include "simulation/HumanFigure.h"
#include "views/LabelLayout.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;

} // namespace

THumanFigureDrawing::THumanFigureDrawing(QPainter* TheCanvas) : TWorldToCanvas(TheCanvas) {}

void THumanFigureDrawing::SetParentSettings(double Scale, double OriginY, double OriginX)
{
    SetScaleX(Scale);
    // The negative y scale makes world y grow upward on the canvas.
    SetScaleY(-Scale);
    SetOriginX(OriginX);
    SetOriginY(OriginY);
    SetFontSize(12);
    v_CharWidth = GetCharWidth();
    v_TextHeight = GetCharHeight();
    // A zero scale is treated as 1 to avoid dividing by zero. For example, an 8 px character width
    // at 200 px per m gives a point radius of 0.02 m.
    const double scale = Scale != 0 ? std::abs(Scale) : 1;
    v_WorldPointRadius = v_CharWidth / 2 / scale;
    v_WorldTextHeight = v_TextHeight / scale;
}

void THumanFigureDrawing::DrawBody(const THumanFigure& Human, double OriginY, double OriginX)
{
    // Every body measure is a THumanFigure reference value times the figure's height scale.
    // OriginX is the figure's left edge and OriginY its feet.
    const double s = Human.GetHeightScale();
    const double width = THumanFigure::Width * s;
    const double centre = OriginX + width / 2;
    const double head = THumanFigure::HeadDiameter * s;
    const double top = OriginY + THumanFigure::ReferenceHeight * s;
    const double torsoBottom = OriginY + THumanFigure::TorsoBottom * s;
    const double torsoTop = torsoBottom + THumanFigure::TorsoHeight * s;
    const double legs = THumanFigure::LegsWidth * s;
    const double limb = THumanFigure::LimbLineLength * s;

    SetPenColor(Black);
    SetBrushColor(Black);
    SetBrushStyle(TBrushKind::Solid);
    // Head, torso and legs are filled black, and the head ellipse runs down one head diameter from
    // the top of the figure.
    DrawEllipse(centre - head / 2, top, centre + head / 2, top - head);
    DrawRoundRectangle(OriginX, torsoTop, OriginX + width, torsoBottom,
                       THumanFigure::TorsoRadius * s, THumanFigure::TorsoRadius * s);
    DrawRectangle(centre - legs / 2, torsoBottom, centre + legs / 2, OriginY);

    // White strokes drawn over the black body mark the gap between the legs, the arms and the
    // feet.
    SetPenColor(White);
    SetBrushColor(White);
    DrawLine(centre, OriginY, centre, OriginY + limb);
    // The arms run down from the shoulders along the inner edges of the torso.
    const double armInset = (width - legs) / 2;
    for (const double x : {OriginX + armInset, OriginX + width - armInset})
        DrawLine(x, torsoTop, x, torsoTop - limb);
    const double foot = legs / 4;
    for (const double x : {centre - legs / 4, centre + legs / 4})
        DrawArc(x, OriginY, foot, foot, 0, 180);
}

void THumanFigureDrawing::DrawFigure(THumanFigure& Human, bool ForSpeed, double RoomTemp,
                                     bool ShowTexts, double OriginY, double OriginX,
                                     TLabelLayout* Labels)
{
    DrawBody(Human, OriginY, OriginX);
    // Draught rates are computed only for speed pictures, and before any point result is read.
    if (ForSpeed)
        Human.CalcDraughtRate(RoomTemp);

    const double s = Human.GetHeightScale();
    const double figureCentre = OriginX + THumanFigure::CenterLine * s;
    // Without texts the dots are drawn at half size.
    const double radius = ShowTexts ? v_WorldPointRadius : v_WorldPointRadius / 2;
    for (int i = 0; i < THumanFigure::PointCount; ++i) {
        if (!Human.IsPointUsed(i))
            continue;
        const TIntersection& point = Human.GetSimResults()[i];
        // Points with a speed above zero take the ColorWithSpeed colour, and the rest take
        // ColorWithoutSpeed.
        const TAlphaColor color =
            TColorStore::GetColor(point.SpeedAtPoint > 0 ? ColorWithSpeed : ColorWithoutSpeed);
        SetPenColor(color);
        SetBrushColor(color);
        SetBrushStyle(TBrushKind::Solid);
        DrawCircle(OriginX + point.Humanpoint.X * s, OriginY + point.Humanpoint.Y * s, radius);
    }

    // The chest dot sits on the centre line, at the chest height THumanFigure gives for this
    // figure's scaled height.
    const double chestY =
        OriginY + THumanFigure::GetHumanSoundHeights(THumanFigure::ReferenceHeight * s).Chest;
    SetPenColor(Black);
    SetBrushColor(Black);
    if (!ShowTexts) {
        DrawCircle(figureCentre, chestY, radius);
        return;
    }
    if (ForSpeed)
        DrawCircle(figureCentre, chestY, v_WorldPointRadius);

    TLabelLayout own;
    // Without a caller's layout, a local one covers the whole paint device, or an empty rectangle
    // when the painter has no device. That local layout is arranged and drawn here, while a
    // caller's layout is left for the caller to arrange and draw.
    if (!Labels) {
        const QPaintDevice* device = GetCanvas()->device();
        own.Reset(device ? QRectF(0, 0, device->width(), device->height()) : QRectF());
        Labels = &own;
    }
    AddTexts(Human, ForSpeed, OriginY, OriginX, *Labels);
    if (Labels == &own) {
        own.Arrange();
        own.Draw(*this);
    }
    // AddTexts switched to the label font, so the font is set back to 12 here.
    SetFontSize(12);
}

void THumanFigureDrawing::AddTexts(THumanFigure& Human, bool ForSpeed, double OriginY,
                                   double OriginX, TLabelLayout& Labels)
{
    const double s = Human.GetHeightScale();
    const double figureCentre = OriginX + THumanFigure::CenterLine * s;
    const double top = OriginY + THumanFigure::ReferenceHeight * s;
    // This is the figure's pixel box; it is normalized because the flipped world y axis swaps top
    // and bottom.
    const QRectF figure =
        QRectF(WorldToPixel(OriginX, top), WorldToPixel(OriginX + THumanFigure::Width * s, OriginY))
            .normalized();
    // The figure and each dot become obstacles so that the layout can keep labels off them.
    Labels.AddObstacle(figure);
    // The points' pixel radius.
    const double clearance = v_CharWidth / 2;
    // The label font must be set before AddLabel measures the text width and height.
    SetFontSize(v_LabelFontSize);
    for (int i = 0; i < THumanFigure::PointCount; ++i) {
        if (!Human.IsPointUsed(i))
            continue;
        const TIntersection& point = Human.GetSimResults()[i];
        const double x = OriginX + point.Humanpoint.X * s;
        const double y = OriginY + point.Humanpoint.Y * s;
        const QPointF dot = WorldToPixel(x, y);
        Labels.AddObstacle(
            QRectF(dot.x() - clearance, dot.y() - clearance, 2 * clearance, 2 * clearance));
        const bool hasSpeed = point.SpeedAtPoint > 0;
        QString label = QStringLiteral("P%1").arg(i + 1);
        if (hasSpeed)
            label += QStringLiteral(" (") +
                     THumanFigure::GetDraughtData(point.DRAtPoint, point.TempAtPoint,
                                                  point.SpeedAtPoint) +
                     QStringLiteral(")");
        // Points left of the centre line get labels on the figure's left, and the others on its
        // right.
        AddLabel(Labels, label,
                 TColorStore::GetColor(hasSpeed ? ColorWithSpeed : ColorWithoutSpeed), x, y,
                 clearance, figure, x < figureCentre ? TTextAlign::Trailing : TTextAlign::Leading);
    }
    if (!ForSpeed)
        return;

    const THumanAverages average = Human.GetAverageHuman();
    // The average draught data is centred above the figure with no clearance.
    AddLabel(
        Labels,
        THumanFigure::GetDraughtData(average.DraughtRate, average.Temperature, average.Velocity),
        TColorStore::GetColor(ColorWithoutSpeed), figureCentre, top, 0, figure, TTextAlign::Center);
    const THumanSoundHeights heights =
        THumanFigure::GetHumanSoundHeights(THumanFigure::ReferenceHeight * s);
    // Head sound goes to the left of the figure and chest sound to its right.
    AddLabel(Labels, TAcoustic::DBAToString(Human.GetSoundAtHead()), Black, figureCentre,
             OriginY + heights.Head, 0, figure, TTextAlign::Trailing);
    AddLabel(Labels, TAcoustic::DBAToString(Human.GetSoundAtChest()), Black, figureCentre,
             OriginY + heights.Chest, clearance, figure, TTextAlign::Leading);
}

void THumanFigureDrawing::AddLabel(TLabelLayout& Labels, const QString& Text, TAlphaColor Color,
                                   double X, double Y, double Clearance, const QRectF& Figure,
                                   TTextAlign Align)
{
    const double width = GetTextWidth(Text);
    const double height = GetCharHeight();
    TLabel label;
    label.Lines = {Text};
    label.Color = Color;
    label.Anchor = WorldToPixel(X, Y);
    label.Clearance = Clearance;
    const double gap = TLabelLayout::Gap;
    switch (Align) {
    case TTextAlign::Leading:
        // The preferred box lies beside the figure's pixel box, one gap away, and is centred
        // vertically on the anchor.
        label.Preferred =
            QRectF(Figure.right() + gap, label.Anchor.y() - height / 2, width, height);
        break;
    case TTextAlign::Trailing:
        label.Preferred =
            QRectF(Figure.left() - gap - width, label.Anchor.y() - height / 2, width, height);
        break;
    case TTextAlign::Center:
        // Centred labels go above the figure box, centred horizontally on the anchor.
        label.Preferred =
            QRectF(label.Anchor.x() - width / 2, Figure.top() - gap - height, width, height);
        break;
    }
    Labels.Add(label);
}
