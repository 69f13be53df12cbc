/*
 * Draws the base room projection: the wall-coloured surface, its comfort-zone shade, the border
 * captions and the dimension labels with their ticks. DrawView copies the projection data, works
 * out margins and one common scale in SetScale from the current font and the box given to
 * SetDimensions, and then paints. Captions are always written and their pixel boxes recorded;
 * labels written after them are dropped when their box meets a recorded one, so the order of
 * writing decides which text survives. Captions too wide for the surface move beside it, and the
 * surface is then centred. CalcBitmapSize sizes a bitmap with similar margins.
 */
#include "views/SimpleView.h"

#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TAlphaColor Black = 0xFF000000;

} // namespace

TSimpleView::TSimpleView(QPainter* FromCanvas) : TWorldToCanvas(FromCanvas)
{
    // Sizes are canvas pixels; the metrics must be taken again after any font change, which
    // SetScale does before each drawing.
    SetFontSize(12);
    MeasureFont();
}

void TSimpleView::MeasureFont()
{
    // Two pixels of spacing per text row; the margins and the world text height are counted in
    // these rows.
    v_TextHeight = GetCharHeight() + 2;
    v_CharWidth = GetCharWidth();
}

void TSimpleView::SetDimensions(double TheWidth, double TheHeight)
{
    v_Width = TheWidth;
    v_Height = TheHeight;
}

QString TSimpleView::LengthText(double Value)
{
    return TLength::Unit().DimValueAsUnitString(Value);
}

void TSimpleView::SetScale(const TProjectionStrings& StringData)
{
    // The font may have changed since the last drawing.
    MeasureFont();
    const TProjectionData& Data = v_ProjectionData;
    v_NarrowCaptions = false;
    double Scale = 0;
    // A thumbnail shows no text, so the surface fills the box from its top left corner at the
    // largest scale that fits both ways.
    if (IsThumbnail()) {
        SetOriginX(0);
        SetOriginY(0);
        Scale = std::min(v_Width / Data.ProjWidth, v_Height / Data.ProjHeight);
    } else {
        const double HeightTextWidth = GetTextWidth(LengthText(Data.ProjHeight));
        // Half the width label stands beyond the right edge; a pixel more keeps it whole.
        const double RightMargin = GetTextWidth(LengthText(Data.ProjWidth)) / 2 + 2;
        // The left margin holds the label of the surface's height plus one character; the top
        // margin holds one text row for the captions above the surface.
        SetOriginX(HeightTextWidth + v_CharWidth);
        SetOriginY(v_TextHeight);
        v_LegendLeft = GetOriginX();
        const double Across = v_Width - RightMargin - GetOriginX();
        // Text rows, the legend space and one character of slack come off the height; the smaller
        // of the two scales wins, so the surface keeps its aspect ratio.
        auto ScaleFor = [&](int TextRows) {
            return std::min(Across / Data.ProjWidth,
                            (v_Height - TextRows * v_TextHeight - GetLegendOffset() - v_CharWidth) /
                                Data.ProjHeight);
        };
        Scale = ScaleFor(3);
        // Captions that do not fit a narrow surface go beside it and under its labels, which
        // takes one text row more; the surface is then centred.
        if (!CaptionsFit(StringData, Data.ProjWidth * Scale)) {
            v_NarrowCaptions = true;
            Scale = ScaleFor(4);
            // Centring example: 400 pixels across and a 10 m surface at 30 pixels per metre leave
            // 100 spare pixels, so the origin moves 50 pixels right.
            if (Scale > 0 && std::isfinite(Scale))
                SetOriginX(GetOriginX() + (Across - Data.ProjWidth * Scale) / 2);
        }
    }
    // A surface without size, or a box too small for the margins, still draws somewhere.
    if (!std::isfinite(Scale) || Scale <= 0)
        Scale = 1;
    SetScaleX(Scale);
    SetScaleY(Scale);
    // The tick is half a character in pixels and none in thumbnails; both lengths are kept in
    // world units because labels are placed in world coordinates.
    v_WorldAxisTick = IsThumbnail() ? 0 : v_CharWidth / 2 / Scale;
    v_WorldTextHeight = v_TextHeight / Scale;
}

bool TSimpleView::CaptionsFit(const TProjectionStrings& StringData, double SurfaceWidth) const
{
    const double Gap = v_CharWidth;
    // The bottom row counts only half of the 0 and width labels, which are centred on the corners
    // and reach that far into the surface.
    const double TopRow = GetTextWidth(StringData.LeftStr) + GetTextWidth(StringData.TopStr) +
                          GetTextWidth(StringData.RightStr) + 2 * Gap;
    const double BottomRow = GetTextWidth(LengthText(0)) / 2 + GetTextWidth(StringData.BottomStr) +
                             GetTextWidth(LengthText(v_ProjectionData.ProjWidth)) / 2 + 2 * Gap;
    // Compared in pixels, so SurfaceWidth must be ProjWidth times the scale being tried.
    return std::max(TopRow, BottomRow) <= SurfaceWidth;
}

void TSimpleView::DrawView(const TProjectionData& ProjectionData,
                           const TProjectionStrings& StringData)
{
    // Clearing the boxes makes overlap checks see only this drawing's texts.
    v_ProjectionData = ProjectionData;
    v_LabelBoxes.clear();
    SetScale(StringData);
    const double Width = v_ProjectionData.ProjWidth;
    const double Height = v_ProjectionData.ProjHeight;

    SetPenColor(Black);
    SetPenWidth(1);
    SetPenOpacity(1);
    SetBrushColor(TColorStore::GetColor(TColorStore::Walls));
    SetBrushStyle(TBrushKind::Solid);
    // Turn(0) is ProjHeight and Turn(Height) is 0; the corners are normalised in pixels, so their
    // order does not matter.
    DrawRectangle(0, Turn(0), Width, Turn(Height));

    // The comfort zone shows as a shade, without an outline.
    const TZoneRect& Comfort = v_ProjectionData.Comfort;
    SetBrushColor(TColorStore::GetColor(TColorStore::ComfortZone));
    FillRectangle(Comfort.P1.X, Turn(Comfort.P1.Y), Comfort.P1.X + v_ProjectionData.ComfortWidth,
                  Turn(Comfort.P1.Y + v_ProjectionData.ComfortHeight));
    // Shapes drawn after this are outlines only until a brush style is set again.
    SetBrushStyle(TBrushKind::None);

    if (!IsThumbnail()) {
        // Captions go first; the height label is tried before 0 and 0 before the width, so when
        // two collide the later one is left out, such as the 0 height label on a very low surface.
        DrawCaptions(StringData);
        DrawVerticalLabel(Height);
        DrawVerticalLabel(0);
        DrawHorizontalLabel(0);
        DrawHorizontalLabel(Width);
    }
}

void TSimpleView::DrawCaptions(const TProjectionStrings& StringData)
{
    const double Width = v_ProjectionData.ProjWidth;
    const double Height = v_ProjectionData.ProjHeight;
    // One text row above the top edge: the text's top lands on pixel row 0, inside the top margin
    // SetScale keeps.
    const double CaptionY = Turn(Height + v_WorldTextHeight);
    SetFontColor(Black);
    CaptionOut(Width / 2, CaptionY, StringData.TopStr, TTextAlign::Center);
    if (!v_NarrowCaptions) {
        CaptionOut(0, CaptionY, StringData.LeftStr, TTextAlign::Leading);
        CaptionOut(Width, CaptionY, StringData.RightStr, TTextAlign::Trailing);
        CaptionOut(Width / 2, Turn(-2 * v_WorldAxisTick), StringData.BottomStr, TTextAlign::Center);
        return;
    }
    // Beside the surface at half its height, outside the column of the height labels.
    const double MiddleY = Turn(Height / 2 + v_WorldTextHeight / 2);
    // The left caption ends one tick further out than the height labels, which stand two ticks off
    // the edge.
    const double LabelColumn = GetTextSize(LengthText(Height)) + 3 * v_WorldAxisTick;
    CaptionOut(-LabelColumn, MiddleY, StringData.LeftStr, TTextAlign::Trailing);
    CaptionOut(Width + 2 * v_WorldAxisTick, MiddleY, StringData.RightStr, TTextAlign::Leading);
    // Two text rows below the first label row.
    CaptionOut(Width / 2, Turn(-2 * v_WorldAxisTick - 2 * v_WorldTextHeight), StringData.BottomStr,
               TTextAlign::Center);
}

void TSimpleView::CalcBitmapSize(double MaxWidth, double MaxHeight, bool AddLegend,
                                 double ProjWidth, double ProjHeight, int& RealWidth,
                                 int& RealHeight) const
{
    // Taken from the font set now rather than the sizes SetScale cached.
    const double TextHeight = GetCharHeight() + 2;
    const double CharWidth = GetCharWidth();
    double Vertical = 3 * TextHeight + CharWidth;
    if (AddLegend)
        Vertical += 2 * TextHeight + CharWidth;
    const double Horizontal =
        CharWidth + GetTextWidth(LengthText(ProjWidth)) / 2 + GetTextWidth(LengthText(ProjHeight));
    double Scale =
        std::min((MaxHeight - Vertical) / ProjHeight, (MaxWidth - Horizontal) / ProjWidth);
    // Margins wider than the box, or a projection without size, give a bitmap of just its margins.
    if (!std::isfinite(Scale) || Scale < 0)
        Scale = 0;
    RealWidth = static_cast<int>(std::nearbyint(Horizontal + ProjWidth * Scale));
    RealHeight = static_cast<int>(std::nearbyint(Vertical + ProjHeight * Scale));
}

void TSimpleView::DrawVerticalLabel(double V)
{
    if (IsThumbnail())
        return;
    const QString Text = LengthText(V);
    // Leading-aligned its own world width plus two ticks left of the edge, so its right side
    // stands two ticks off the surface; half a row up centres it on V.
    LabelOut(-GetTextSize(Text) - 2 * v_WorldAxisTick, Turn(V + v_WorldTextHeight / 2), Text,
             TTextAlign::Leading);
    SetPenColor(Black);
    DrawLine(-v_WorldAxisTick, Turn(V), 0, Turn(V));
}

void TSimpleView::DrawHorizontalLabel(double U, int Row)
{
    if (IsThumbnail())
        return;
    // Row 0 stands two ticks below the bottom edge; each further row is one text row lower.
    LabelOut(U, Turn(-2 * v_WorldAxisTick - Row * v_WorldTextHeight), LengthText(U),
             TTextAlign::Center);
    SetPenColor(Black);
    DrawLine(U, Turn(0), U, Turn(-v_WorldAxisTick));
}

QRectF TSimpleView::TextBox(double X, double Y, const QString& Text, TTextAlign Alignment) const
{
    const QPointF At = WorldToPixel(X, Y);
    const double Width = GetTextWidth(Text);
    // The same alignment arithmetic as DrawText, so the box matches the written text across; its
    // height is a character's height.
    const double Left = Alignment == TTextAlign::Leading    ? At.x()
                        : Alignment == TTextAlign::Trailing ? At.x() - Width
                                                            : At.x() - Width / 2;
    return {Left, At.y(), Width, GetCharHeight()};
}

void TSimpleView::CaptionOut(double X, double Y, const QString& Text, TTextAlign Alignment)
{
    // Captions are recorded but never checked, so they always appear and labels give way to them.
    v_LabelBoxes.push_back(TextBox(X, Y, Text, Alignment));
    AlignTextOut(X, Y, Text, Alignment);
}

void TSimpleView::LabelOut(double X, double Y, const QString& Text, TTextAlign Alignment)
{
    const QRectF Box = TextBox(X, Y, Text, Alignment);
    // A label whose box meets any caption or earlier label is dropped whole; the caller still
    // draws its tick.
    for (const QRectF& Taken : v_LabelBoxes)
        if (Taken.intersects(Box))
            return;
    v_LabelBoxes.push_back(Box);
    SetFontColor(Black);
    AlignTextOut(X, Y, Text, Alignment);
}

double TSimpleView::LegendTop() const
{
    // The bottom edge in pixels: origin plus height times scale.
    const double Floor = GetOriginY() + v_ProjectionData.ProjHeight * GetScaleY();
    // Under the labels of the bottom edge, two ticks below it, and the caption row under them
    // when the captions stand beside a narrow surface.
    return Floor + 2 * v_TextHeight + v_CharWidth + (v_NarrowCaptions ? v_TextHeight : 0);
}

void TSimpleView::DrawSurfaceOutline()
{
    SetPenColor(Black);
    SetPenStyle(TStrokeDash::Solid);
    SetBrushStyle(TBrushKind::None);
    DrawRectangle(0, Turn(0), v_ProjectionData.ProjWidth, Turn(v_ProjectionData.ProjHeight));
}
