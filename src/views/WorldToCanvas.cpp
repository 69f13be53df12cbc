/*
 * Maps world coordinates onto a QPainter and draws shapes, texts and images there. A world point
 * becomes a pixel by scaling each axis and adding the origin; each shape is built as a pixel-space
 * QPainterPath and handed to PaintPath, which fills with the current brush and strokes with the
 * current pen inside a saved painter state. The drawing properties live in v_Drawing and can be
 * stored in and recalled from numbered slots. SetRotationMatrix and ResetMatrix go in pairs: the
 * first saves the painter transform and origin and rotates about a pivot, the second restores
 * both. Font sizes are canvas pixels, turned into points for the device.
 */
#include "views/WorldToCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <numbers>

namespace {

// Keeps the painter's pen, brush, font and opacity around one primitive.
class TPainterStateGuard
{
public:
    // Each primitive sets opacity, pen or font on the painter directly; restoring on scope exit
    // keeps those settings from leaking into the next primitive. Copying is deleted so each save
    // is restored once.
    explicit TPainterStateGuard(QPainter& Painter) : v_Painter(Painter) { v_Painter.save(); }
    ~TPainterStateGuard() { v_Painter.restore(); }
    TPainterStateGuard(const TPainterStateGuard&) = delete;
    TPainterStateGuard& operator=(const TPainterStateGuard&) = delete;

private:
    QPainter& v_Painter;
};

// Solid, and any value not listed, draws a solid line.
Qt::PenStyle ToQt(TStrokeDash Dash)
{
    switch (Dash) {
    case TStrokeDash::Dash:
        return Qt::DashLine;
    case TStrokeDash::Dot:
        return Qt::DotLine;
    case TStrokeDash::DashDot:
        return Qt::DashDotLine;
    case TStrokeDash::DashDotDot:
        return Qt::DashDotDotLine;
    case TStrokeDash::Solid:
        break;
    }
    return Qt::SolidLine;
}

Qt::Alignment ToQt(TTextAlign Alignment)
{
    switch (Alignment) {
    case TTextAlign::Center:
        return Qt::AlignHCenter;
    case TTextAlign::Trailing:
        return Qt::AlignRight;
    case TTextAlign::Leading:
        break;
    }
    return Qt::AlignLeft;
}

// The direction of (Dx, Dy) from the centre of an ellipse with radii Rx, Ry, in degrees
// clockwise on screen from 3 o'clock, 0..360.
double EllipseAngle(double Dx, double Dy, double Rx, double Ry)
{
    double Angle;
    // Dy/Dx is stretched by Rx/Ry, giving the point's angle as if the ellipse were a circle: Dx 1,
    // Dy 1, Rx 2, Ry 1 gives atan(2), about 63.4 degrees.
    if (Dx != 0)
        Angle = qRadiansToDegrees(std::atan(Dy / Dx * Rx / Ry));
    else
        Angle = Dy > 0 ? 90 : -90;
    // atan covers only -90..90: the left half gets 180 added (Dx -1, Dy 0 gives 180), and the
    // upper right quarter, where atan is negative, gets 360 (Dx 1, Dy -1 with equal radii gives
    // 315).
    if (Dx < 0)
        Angle += 180;
    else if (Dy < 0)
        Angle += 360;
    return Angle;
}

// The gradient's end in object-mode coordinates: the bottom left corner of the filled shape's
// bounding box.
constexpr QPointF GradientStop{0, 1};

} // namespace

// This transform is what ResetMatrix restores if SetRotationMatrix never ran.
TWorldToCanvas::TWorldToCanvas(QPainter* TheCanvas)
    : v_Canvas(TheCanvas), v_SaveMatrix(TheCanvas->worldTransform())
{
    v_Drawing.FontName = TheCanvas->font().family();
}

void TWorldToCanvas::Reassign(QPainter* TheCanvas)
{
    v_Canvas = TheCanvas;
}

void TWorldToCanvas::SetDefaultProperties()
{
    // Everything back to defaults except the font family now in use.
    WCDrawProperties Defaults;
    Defaults.FontName = v_Drawing.FontName;
    v_Drawing = Defaults;
}

void TWorldToCanvas::SetProperties(int Location)
{
    // Slots outside WCDrawPropFirst..WCDrawPropLast are ignored without notice; a slot holds a
    // full copy of the properties.
    if (Location >= WCDrawPropFirst && Location <= WCDrawPropLast)
        v_UserSets[Location - WCDrawPropFirst] = v_Drawing;
}

void TWorldToCanvas::GetProperties(int Location)
{
    if (Location >= WCDrawPropFirst && Location <= WCDrawPropLast)
        v_Drawing = v_UserSets[Location - WCDrawPropFirst];
}

void TWorldToCanvas::SetBrushGradient(TAlphaColor BrushColor1, TAlphaColor BrushColor2)
{
    v_GradientColor1 = BrushColor1;
    v_GradientColor2 = BrushColor2;
}

void TWorldToCanvas::SetBrushGradientPosition(bool Vertical)
{
    // In object mode (0,0) is the shape box's top left and (1,1) its bottom right; with the fixed
    // end at the bottom left, false runs the colours top to bottom and true right to left.
    v_GradientStart = Vertical ? QPointF(1, 1) : QPointF(0, 0);
}

TAlphaColor TWorldToCanvas::ComposeColor(uint8_t R, uint8_t G, uint8_t B)
{
    // Alpha is always opaque: R 255, G 128, B 0 gives 0xFFFF8000.
    return 0xFF000000 | TAlphaColor(R) << 16 | TAlphaColor(G) << 8 | TAlphaColor(B);
}

void TWorldToCanvas::DecomposeColor(TAlphaColor TheColor, uint8_t& R, uint8_t& G, uint8_t& B)
{
    // The alpha byte is dropped.
    R = uint8_t(TheColor >> 16);
    G = uint8_t(TheColor >> 8);
    B = uint8_t(TheColor);
}

QPointF TWorldToCanvas::WorldToPixel(double WX, double WY) const
{
    // A negative scale flips that axis.
    return {WX * v_ScaleX + v_OriginX, WY * v_ScaleY + v_OriginY};
}

QPointF TWorldToCanvas::PixelToWorld(double X, double Y) const
{
    // The inverse of WorldToPixel; a zero scale gives infinities.
    return {(X - v_OriginX) / v_ScaleX, (Y - v_OriginY) / v_ScaleY};
}

void TWorldToCanvas::EqualizeScales()
{
    // Both take the smaller magnitude and keep their own signs: 30 and -20 become 20 and -20.
    const double Scale = std::min(std::abs(v_ScaleX), std::abs(v_ScaleY));
    v_ScaleX = std::copysign(Scale, v_ScaleX);
    v_ScaleY = std::copysign(Scale, v_ScaleY);
}

void TWorldToCanvas::SetRotationMatrix(double Angle, double CenterX, double CenterY, double Radius)
{
    // Saved anew on each call, so ResetMatrix undoes only the last one; nested rotations cannot be
    // unwound one by one.
    v_SaveMatrix = v_Canvas->worldTransform();
    v_SaveOriginX = v_OriginX;
    v_SaveOriginY = v_OriginY;
    const double Radians = qDegreesToRadians(Angle);
    const double Sin = std::sin(Radians);
    const double Cos = std::cos(Radians);
    // Angle 0 gives the point (CenterX, CenterY - Radius); Angle 90 gives (CenterX + Radius,
    // CenterY).
    const QPointF Pivot = WorldToPixel(CenterX + Sin * Radius, CenterY - Cos * Radius);
    // Rotation by Angle with the pivot as translation, combined with the transform already in
    // place.
    v_Canvas->setWorldTransform(QTransform(Cos, Sin, -Sin, Cos, Pivot.x(), Pivot.y()), true);
    // With the origin zeroed, later world coordinates are scaled offsets from the pivot in the
    // rotated frame; the scale is kept.
    v_OriginX = 0;
    v_OriginY = 0;
}

void TWorldToCanvas::ResetMatrix()
{
    v_Canvas->setWorldTransform(v_SaveMatrix);
    v_OriginX = v_SaveOriginX;
    v_OriginY = v_SaveOriginY;
}

double TWorldToCanvas::GetCharHeight() const
{
    return MeasureText(QStringLiteral("W")).height();
}

double TWorldToCanvas::GetCharWidth() const
{
    return MeasureText(QStringLiteral("W")).width();
}

double TWorldToCanvas::GetTextWidth(const QString& TheStr) const
{
    return MeasureText(TheStr).width();
}

double TWorldToCanvas::GetTextSize(const QString& TheStr) const
{
    // The absolute value keeps a text's world width positive under a flipped axis.
    return GetTextWidth(TheStr) / std::abs(v_ScaleX);
}

double TWorldToCanvas::GetTextHeight() const
{
    return GetCharHeight() / std::abs(v_ScaleY);
}

void TWorldToCanvas::MoveTo(double X, double Y)
{
    v_CurrX = X;
    v_CurrY = Y;
}

void TWorldToCanvas::LineTo(double X, double Y)
{
    // Each segment is stroked as its own path and DrawLine moves the current point to its end, so
    // repeated calls draw a polyline whose dash pattern restarts at each vertex.
    DrawLine(v_CurrX, v_CurrY, X, Y);
}

void TWorldToCanvas::DrawLine(double X1, double Y1, double X2, double Y2)
{
    QPainterPath Path(WorldToPixel(X1, Y1));
    Path.lineTo(WorldToPixel(X2, Y2));
    PaintPath(Path, TPaint::Stroke);
    MoveTo(X2, Y2);
}

void TWorldToCanvas::DrawRectangle(double X1, double Y1, double X2, double Y2)
{
    // PixelRect normalises the corners, so they may come in any order, as the y-flipped corners of
    // TSimpleView do.
    PaintPath(RoundRectanglePath(X1, Y1, X2, Y2, 0, 0), TPaint::FillAndStroke);
}

void TWorldToCanvas::FillRectangle(double X1, double Y1, double X2, double Y2)
{
    PaintPath(RoundRectanglePath(X1, Y1, X2, Y2, 0, 0), TPaint::Fill);
}

void TWorldToCanvas::DrawRoundRectangle(double X1, double Y1, double X2, double Y2, double RadiusX,
                                        double RadiusY)
{
    PaintPath(RoundRectanglePath(X1, Y1, X2, Y2, RadiusX, RadiusY), TPaint::FillAndStroke);
}

void TWorldToCanvas::FillRoundRectangle(double X1, double Y1, double X2, double Y2, double RadiusX,
                                        double RadiusY)
{
    PaintPath(RoundRectanglePath(X1, Y1, X2, Y2, RadiusX, RadiusY), TPaint::Fill);
}

void TWorldToCanvas::DrawSquare(double X, double Y, double Size, bool WithCross)
{
    const QPointF Center = WorldToPixel(X, Y);
    // Size is the side in world units, centred on (X, Y); the cross joins opposite corners.
    const QPointF Half(std::abs(Size * v_ScaleX / 2), std::abs(Size * v_ScaleY / 2));
    QPainterPath Path;
    Path.addRect(QRectF(Center - Half, Center + Half));
    if (WithCross) {
        Path.moveTo(Center - Half);
        Path.lineTo(Center + Half);
        Path.moveTo(Center.x() - Half.x(), Center.y() + Half.y());
        Path.lineTo(Center.x() + Half.x(), Center.y() - Half.y());
    }
    PaintPath(Path, TPaint::FillAndStroke);
}

void TWorldToCanvas::DrawEllipse(double X1, double Y1, double X2, double Y2)
{
    QPainterPath Path;
    Path.addEllipse(PixelRect(X1, Y1, X2, Y2));
    PaintPath(Path, TPaint::FillAndStroke);
}

void TWorldToCanvas::FillEllipse(double X1, double Y1, double X2, double Y2)
{
    QPainterPath Path;
    Path.addEllipse(PixelRect(X1, Y1, X2, Y2));
    PaintPath(Path, TPaint::Fill);
}

void TWorldToCanvas::DrawCircle(double X, double Y, double Radius)
{
    PaintPath(CirclePath(X, Y, Radius), TPaint::FillAndStroke);
}

void TWorldToCanvas::FillCircle(double X, double Y, double Radius)
{
    PaintPath(CirclePath(X, Y, Radius), TPaint::Fill);
}

void TWorldToCanvas::DrawCircle(double X, double Y, double Diameter, bool WithCross)
{
    QPainterPath Path = CirclePath(X, Y, Diameter / 2);
    if (WithCross) {
        const QPointF Center = WorldToPixel(X, Y);
        // Radius times cos 45 degrees puts the cross ends on the circle: a 2 m diameter at 10
        // pixels per metre gives ends about 7.07 pixels off the centre on each axis.
        const double D = std::abs(Diameter * v_ScaleX / 2) * std::cos(std::numbers::pi / 4);
        Path.moveTo(Center.x() - D, Center.y() - D);
        Path.lineTo(Center.x() + D, Center.y() + D);
        Path.moveTo(Center.x() - D, Center.y() + D);
        Path.lineTo(Center.x() + D, Center.y() - D);
    }
    PaintPath(Path, TPaint::FillAndStroke);
}

void TWorldToCanvas::DrawArc(double X1, double Y1, double X2, double Y2, double StartX,
                             double StartY, double EndX, double EndY)
{
    const QRectF Box = PixelRect(X1, Y1, X2, Y2);
    const double Rx = Box.width() / 2;
    const double Ry = Box.height() / 2;
    // A degenerate box draws nothing and keeps a zero radius out of EllipseAngle.
    if (Rx == 0 || Ry == 0)
        return;
    const QPointF Center = Box.center();
    const QPointF Start = WorldToPixel(StartX, StartY) - Center;
    const QPointF End = WorldToPixel(EndX, EndY) - Center;
    // Clockwise on screen from the end point to the start point is counter-clockwise from
    // the start to the end.
    const double EndAngle = EllipseAngle(End.x(), End.y(), Rx, Ry);
    double Sweep = EllipseAngle(Start.x(), Start.y(), Rx, Ry) - EndAngle;
    // Equal start and end give a full ellipse; start 0 and end 90 give a sweep of 270.
    if (Sweep <= 0)
        Sweep += 360;
    StrokeArc(Center, Rx, Ry, EndAngle, Sweep);
}

void TWorldToCanvas::DrawArc(double CenterX, double CenterY, double RadiusX, double RadiusY,
                             double StartAngle, double SweepAngle)
{
    // Angles are degrees clockwise on screen; each radius is scaled by its own axis.
    StrokeArc(WorldToPixel(CenterX, CenterY), std::abs(RadiusX * v_ScaleX),
              std::abs(RadiusY * v_ScaleY), StartAngle, SweepAngle);
}

void TWorldToCanvas::DrawPolygon(const QPolygonF& Points)
{
    PaintPath(PolygonPath(WorldToPixel(Points)), TPaint::FillAndStroke);
}

void TWorldToCanvas::FillPolygon(const QPolygonF& Points)
{
    PaintPath(PolygonPath(WorldToPixel(Points)), TPaint::Fill);
}

void TWorldToCanvas::DrawPixelPolygon(const QPolygonF& Pixels)
{
    // Already pixels; not transformed.
    PaintPath(PolygonPath(Pixels), TPaint::FillAndStroke);
}

void TWorldToCanvas::DrawBitmap(double X, double Y, const QImage& TheBitmap)
{
    TPainterStateGuard Guard(*v_Canvas);
    // Images take the brush opacity and keep their own pixel size, top left at the world point.
    v_Canvas->setOpacity(v_Drawing.BrushOpacity);
    v_Canvas->drawImage(WorldToPixel(X, Y), TheBitmap);
}

void TWorldToCanvas::DrawResizeBitmap(double X, double Y, const QImage& TheBitmap, double NewWidth,
                                      double NewHeight)
{
    TPainterStateGuard Guard(*v_Canvas);
    v_Canvas->setOpacity(v_Drawing.BrushOpacity);
    // NewWidth and NewHeight are pixels, not world lengths.
    v_Canvas->drawImage(QRectF(WorldToPixel(X, Y), QSizeF(NewWidth, NewHeight)), TheBitmap);
}

void TWorldToCanvas::TextOut(double X, double Y, const QString& TheText)
{
    AlignTextOut(X, Y, TheText, TTextAlign::Leading);
}

void TWorldToCanvas::AlignTextOut(double X, double Y, const QString& TheText, TTextAlign Alignment)
{
    DrawText(X, Y, TheText, Alignment, std::nullopt);
}

void TWorldToCanvas::AlignBGTextOut(double X, double Y, const QString& TheText,
                                    TTextAlign Alignment, TAlphaColor Background)
{
    DrawText(X, Y, TheText, Alignment, Background);
}

QRectF TWorldToCanvas::PixelRect(double X1, double Y1, double X2, double Y2) const
{
    // Normalised, so flipped corners or a negative scale still give a box of positive size.
    return QRectF(WorldToPixel(X1, Y1), WorldToPixel(X2, Y2)).normalized();
}

QPolygonF TWorldToCanvas::WorldToPixel(const QPolygonF& Points) const
{
    QPolygonF Pixels;
    Pixels.reserve(Points.size());
    for (const QPointF& Point : Points)
        Pixels.append(WorldToPixel(Point.x(), Point.y()));
    return Pixels;
}

QPainterPath TWorldToCanvas::RoundRectanglePath(double X1, double Y1, double X2, double Y2,
                                                double RadiusX, double RadiusY) const
{
    QPainterPath Path;
    Path.addRoundedRect(PixelRect(X1, Y1, X2, Y2), std::abs(RadiusX * v_ScaleX),
                        std::abs(RadiusY * v_ScaleY));
    return Path;
}

QPainterPath TWorldToCanvas::CirclePath(double X, double Y, double Radius) const
{
    // Scaled by ScaleX only, so the circle stays round in pixels even when the two scales differ.
    const double R = std::abs(Radius * v_ScaleX);
    QPainterPath Path;
    Path.addEllipse(WorldToPixel(X, Y), R, R);
    return Path;
}

QPainterPath TWorldToCanvas::PolygonPath(const QPolygonF& Pixels)
{
    QPainterPath Path;
    Path.addPolygon(Pixels);
    Path.closeSubpath();
    return Path;
}

QPen TWorldToCanvas::CurrentPen() const
{
    // Flat caps stop line ends exactly at their end points.
    return QPen(QBrush(QColor::fromRgba(v_Drawing.PenColor)), v_Drawing.PenWidth,
                ToQt(v_Drawing.PenStyle), Qt::FlatCap, Qt::MiterJoin);
}

QBrush TWorldToCanvas::CurrentBrush() const
{
    if (v_Drawing.BrushStyle != TBrushKind::Gradient)
        return QBrush(QColor::fromRgba(v_Drawing.BrushColor));
    // ObjectMode stretches the gradient over the bounding box of whatever shape is filled.
    QLinearGradient Gradient(v_GradientStart, GradientStop);
    Gradient.setCoordinateMode(QGradient::ObjectMode);
    Gradient.setColorAt(0, QColor::fromRgba(v_GradientColor1));
    Gradient.setColorAt(1, QColor::fromRgba(v_GradientColor2));
    return QBrush(Gradient);
}

QFont TWorldToCanvas::CurrentFont() const
{
    QFont Font(v_Drawing.FontName);
    // Sizes are canvas pixels; a point is 1/72 of the device's inch.
    const QPaintDevice* Device = v_Canvas->device();
    // Without a device 96 is assumed: 12 pixels at 96 dpi becomes 9 points. A size of 0 or less
    // keeps the font's default size.
    const int Dpi = Device ? Device->logicalDpiY() : 96;
    if (v_Drawing.FontSize > 0)
        Font.setPointSizeF(v_Drawing.FontSize * 72 / Dpi);
    Font.setBold(v_Drawing.FontStyles.testFlag(TFontStyle::Bold));
    Font.setItalic(v_Drawing.FontStyles.testFlag(TFontStyle::Italic));
    Font.setUnderline(v_Drawing.FontStyles.testFlag(TFontStyle::Underline));
    Font.setStrikeOut(v_Drawing.FontStyles.testFlag(TFontStyle::StrikeOut));
    return Font;
}

QSizeF TWorldToCanvas::MeasureText(const QString& TheText) const
{
    const QFontMetricsF Metrics(CurrentFont(), v_Canvas->device());
    return Metrics
        .boundingRect(QRectF(0, 0, 5000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      TheText)
        .size();
}

void TWorldToCanvas::PaintPath(const QPainterPath& Path, TPaint Paint)
{
    TPainterStateGuard Guard(*v_Canvas);
    // The fill comes first so the outline lies over it, each with its own opacity; brush style
    // None skips the fill even when only a fill is asked for.
    if (Paint != TPaint::Stroke && v_Drawing.BrushStyle != TBrushKind::None) {
        v_Canvas->setOpacity(v_Drawing.BrushOpacity);
        v_Canvas->fillPath(Path, CurrentBrush());
    }
    if (Paint != TPaint::Fill) {
        v_Canvas->setOpacity(v_Drawing.PenOpacity);
        v_Canvas->strokePath(Path, CurrentPen());
    }
}

void TWorldToCanvas::StrokeArc(QPointF Center, double RadiusX, double RadiusY, double StartAngle,
                               double SweepAngle)
{
    // Qt counts angles counter-clockwise on screen.
    const QRectF Box(Center.x() - RadiusX, Center.y() - RadiusY, 2 * RadiusX, 2 * RadiusY);
    QPainterPath Path;
    // Moving to the arc's start first keeps the path from opening with a line from the path's
    // origin.
    Path.arcMoveTo(Box, -StartAngle);
    Path.arcTo(Box, -StartAngle, -SweepAngle);
    PaintPath(Path, TPaint::Stroke);
}

void TWorldToCanvas::DrawText(double X, double Y, const QString& TheText, TTextAlign Alignment,
                              std::optional<TAlphaColor> Background)
{
    const QSizeF Size = MeasureText(TheText);
    const QPointF Anchor = WorldToPixel(X, Y);
    double Left = Anchor.x();
    if (Alignment == TTextAlign::Center)
        Left -= Size.width() / 2;
    else if (Alignment == TTextAlign::Trailing)
        Left -= Size.width();
    // Y is the top of the text box, not its baseline.
    const QRectF Box(QPointF(Left, Anchor.y()), Size);

    TPainterStateGuard Guard(*v_Canvas);
    // Text and its background take the brush opacity, not the pen's.
    v_Canvas->setOpacity(v_Drawing.BrushOpacity);
    if (Background)
        v_Canvas->fillRect(Box, QColor::fromRgba(*Background));
    v_Canvas->setFont(CurrentFont());
    v_Canvas->setPen(QColor::fromRgba(v_Drawing.FontColor));
    v_Canvas->drawText(Box, ToQt(Alignment) | Qt::AlignVCenter | Qt::TextSingleLine, TheText);
}
