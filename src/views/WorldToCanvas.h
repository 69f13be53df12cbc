#pragma once

#include "foundation/ColorStore.h"
#include "foundation/TextStyle.h"

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>
#include <cstdint>
#include <optional>

class QBrush;
class QFont;
class QImage;
class QPainter;
class QPainterPath;
class QPen;
class QRectF;

enum class TStrokeDash
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot
};

enum class TBrushKind
{
    None, // shapes are not filled
    Solid,
    Gradient
};

// The pen, brush and font of a drawing, as a saved set; the defaults are those of
// SetDefaultProperties.
struct WCDrawProperties
{
    TAlphaColor PenColor = 0xFF000000;
    TStrokeDash PenStyle = TStrokeDash::Solid;
    double PenWidth = 0.75;
    double PenOpacity = 1;
    TAlphaColor BrushColor = 0xFF000000;
    TBrushKind BrushStyle = TBrushKind::None;
    double BrushOpacity = 1;
    TAlphaColor FontColor = 0xFF000000;
    double FontSize = 14;
    TFontStyles FontStyles;
    QString FontName;
};

// Saved sets are numbered WCDrawPropFirst to WCDrawPropLast.
constexpr int WCDrawPropFirst = 1;
constexpr int WCDrawPropLast = 5;
using WCDrawSaveSet = std::array<WCDrawProperties, WCDrawPropLast - WCDrawPropFirst + 1>;

// The drawing layer under every two-dimensional picture: callers draw in world units (metres
// of a room, report units) and one set of pen, brush and font properties; each world point
// becomes the pixel (WX * ScaleX + OriginX, WY * ScaleY + OriginY), so a negative scale turns an
// axis (a room's Y up on a canvas whose Y runs down).
//
// The painter is borrowed, not owned, and must be active while drawing. Every primitive leaves
// the painter's own pen, brush, font and opacity as they were; render hints (antialiasing) are
// the painter owner's choice. Shapes are filled first, unless the brush is None, with the brush
// opacity and then outlined with the pen opacity; the Fill forms only fill.
class TWorldToCanvas
{
public:
    explicit TWorldToCanvas(QPainter* TheCanvas);

    // Another painter; the drawing properties, origin and scales stay.
    void Reassign(QPainter* TheCanvas);
    QPainter* GetCanvas() const { return v_Canvas; }

    // Black pen 0.75 wide, solid and opaque; black brush of kind None; black font of size 14
    // without styles. The font name stays.
    void SetDefaultProperties();
    // Saves the pen, brush and font into set Location, or applies a set saved before; a
    // Location outside WCDrawPropFirst..WCDrawPropLast is ignored.
    void SetProperties(int Location);
    void GetProperties(int Location);

    double GetOriginX() const { return v_OriginX; }
    double GetOriginY() const { return v_OriginY; }
    double GetScaleX() const { return v_ScaleX; }
    double GetScaleY() const { return v_ScaleY; }
    void SetOriginX(double Value) { v_OriginX = Value; }
    void SetOriginY(double Value) { v_OriginY = Value; }
    void SetScaleX(double Value) { v_ScaleX = Value; }
    void SetScaleY(double Value) { v_ScaleY = Value; }

    TAlphaColor GetPenColor() const { return v_Drawing.PenColor; }
    TStrokeDash GetPenStyle() const { return v_Drawing.PenStyle; }
    double GetPenWidth() const { return v_Drawing.PenWidth; }
    double GetPenOpacity() const { return v_Drawing.PenOpacity; }
    void SetPenColor(TAlphaColor Value) { v_Drawing.PenColor = Value; }
    void SetPenStyle(TStrokeDash Value) { v_Drawing.PenStyle = Value; }
    void SetPenWidth(double Value) { v_Drawing.PenWidth = Value; }
    void SetPenOpacity(double Value) { v_Drawing.PenOpacity = Value; }

    TAlphaColor GetBrushColor() const { return v_Drawing.BrushColor; }
    TBrushKind GetBrushStyle() const { return v_Drawing.BrushStyle; }
    double GetBrushOpacity() const { return v_Drawing.BrushOpacity; }
    void SetBrushColor(TAlphaColor Value) { v_Drawing.BrushColor = Value; }
    void SetBrushStyle(TBrushKind Value) { v_Drawing.BrushStyle = Value; }
    // Also the opacity of texts and bitmaps.
    void SetBrushOpacity(double Value) { v_Drawing.BrushOpacity = Value; }
    // The two colours of brush kind Gradient, from its start to its stop. The gradient runs
    // within each shape's bounds from the start (0, 0), or (1, 1) when Vertical, to the stop
    // (0, 1): top to bottom, or right to left.
    void SetBrushGradient(TAlphaColor BrushColor1, TAlphaColor BrushColor2);
    void SetBrushGradientPosition(bool Vertical);

    const QString& GetFontName() const { return v_Drawing.FontName; }
    TAlphaColor GetFontColor() const { return v_Drawing.FontColor; }
    double GetFontSize() const { return v_Drawing.FontSize; }
    TFontStyles GetFontStyles() const { return v_Drawing.FontStyles; }
    void SetFontName(const QString& Value) { v_Drawing.FontName = Value; }
    void SetFontColor(TAlphaColor Value) { v_Drawing.FontColor = Value; }
    // In canvas pixels.
    void SetFontSize(double Value) { v_Drawing.FontSize = Value; }
    void SetFontStyles(TFontStyles Value) { v_Drawing.FontStyles = Value; }

    static TAlphaColor ComposeColor(uint8_t R, uint8_t G, uint8_t B);
    static void DecomposeColor(TAlphaColor TheColor, uint8_t& R, uint8_t& G, uint8_t& B);

    QPointF WorldToPixel(double WX, double WY) const;
    QPointF PixelToWorld(double X, double Y) const;
    // Both scales take the smaller size; each keeps its sign.
    void EqualizeScales();
    // Rotates the following drawing by Angle degrees (clockwise on screen) about the pixel
    // point of (CenterX + sin(Angle) Radius, CenterY - cos(Angle) Radius), which becomes the
    // world origin, until ResetMatrix.
    void SetRotationMatrix(double Angle, double CenterX, double CenterY, double Radius);
    void ResetMatrix();

    // Pixel sizes of "W" and of a text in the current font.
    double GetCharHeight() const;
    double GetCharWidth() const;
    double GetTextWidth(const QString& TheStr) const;
    // The same in world units.
    double GetTextSize(const QString& TheStr) const;
    double GetTextHeight() const;

    void MoveTo(double X, double Y);
    void LineTo(double X, double Y);
    void DrawLine(double X1, double Y1, double X2, double Y2);
    void DrawRectangle(double X1, double Y1, double X2, double Y2);
    void FillRectangle(double X1, double Y1, double X2, double Y2);
    // Corner radii RadiusX * ScaleX and RadiusY * ScaleY pixels.
    void DrawRoundRectangle(double X1, double Y1, double X2, double Y2, double RadiusX,
                            double RadiusY);
    void FillRoundRectangle(double X1, double Y1, double X2, double Y2, double RadiusX,
                            double RadiusY);
    // A rectangle of Size world units centred on (X, Y); WithCross adds both diagonals.
    void DrawSquare(double X, double Y, double Size, bool WithCross);
    void DrawEllipse(double X1, double Y1, double X2, double Y2);
    void FillEllipse(double X1, double Y1, double X2, double Y2);
    // A circle of pixel radius Radius * ScaleX, round whatever ScaleY is.
    void DrawCircle(double X, double Y, double Radius);
    void FillCircle(double X, double Y, double Radius);
    // A circle of pixel radius Diameter * ScaleX / 2; WithCross adds an X through the centre.
    void DrawCircle(double X, double Y, double Diameter, bool WithCross);
    // The arc of the ellipse in the rectangle that runs counter-clockwise on screen from the
    // direction of the start point to that of the end point; a full ellipse when the two
    // directions are the same.
    void DrawArc(double X1, double Y1, double X2, double Y2, double StartX, double StartY,
                 double EndX, double EndY);
    // Pixel radii RadiusX * ScaleX and RadiusY * ScaleY; angles in degrees from 3 o'clock,
    // positive clockwise on screen.
    void DrawArc(double CenterX, double CenterY, double RadiusX, double RadiusY, double StartAngle,
                 double SweepAngle);
    void DrawPolygon(const QPolygonF& Points);
    void FillPolygon(const QPolygonF& Points);
    void DrawPixelPolygon(const QPolygonF& Pixels);
    // At the bitmap's own pixel size, or stretched to NewWidth x NewHeight pixels; the top-left
    // corner at the pixel point of (X, Y).
    void DrawBitmap(double X, double Y, const QImage& TheBitmap);
    void DrawResizeBitmap(double X, double Y, const QImage& TheBitmap, double NewWidth,
                          double NewHeight);
    // A text whose top edge lies at the pixel point of (X, Y) and which starts there (Leading),
    // ends there (Trailing) or is centred on it; in the font colour with the brush opacity.
    void TextOut(double X, double Y, const QString& TheText);
    void AlignTextOut(double X, double Y, const QString& TheText, TTextAlign Alignment);
    // The same on a box of the text's size filled with Background.
    void AlignBGTextOut(double X, double Y, const QString& TheText, TTextAlign Alignment,
                        TAlphaColor Background);

private:
    enum class TPaint
    {
        Fill,
        Stroke,
        FillAndStroke
    };

    QRectF PixelRect(double X1, double Y1, double X2, double Y2) const;
    QPolygonF WorldToPixel(const QPolygonF& Points) const;
    QPainterPath RoundRectanglePath(double X1, double Y1, double X2, double Y2, double RadiusX,
                                    double RadiusY) const;
    QPainterPath CirclePath(double X, double Y, double Radius) const;
    static QPainterPath PolygonPath(const QPolygonF& Pixels);
    QPen CurrentPen() const;
    QBrush CurrentBrush() const;
    QFont CurrentFont() const;
    // Width and height of one line of text, as drawn.
    QSizeF MeasureText(const QString& TheText) const;
    void PaintPath(const QPainterPath& Path, TPaint Paint);
    // Angles clockwise on screen, in degrees.
    void StrokeArc(QPointF Center, double RadiusX, double RadiusY, double StartAngle,
                   double SweepAngle);
    void DrawText(double X, double Y, const QString& TheText, TTextAlign Alignment,
                  std::optional<TAlphaColor> Background);

    QPainter* v_Canvas;
    WCDrawProperties v_Drawing;
    TAlphaColor v_GradientColor1 = 0xFF000000;
    TAlphaColor v_GradientColor2 = 0xFFFFFFFF;
    QPointF v_GradientStart{0, 0};
    double v_OriginX = 0;
    double v_OriginY = 0;
    double v_ScaleX = 1;
    double v_ScaleY = 1;
    double v_CurrX = 0;
    double v_CurrY = 0;
    WCDrawSaveSet v_UserSets;
    double v_SaveOriginX = 0;
    double v_SaveOriginY = 0;
    QTransform v_SaveMatrix;
};
