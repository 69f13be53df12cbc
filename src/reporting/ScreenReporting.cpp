/*
 * Implements a report canvas that paints the PDF layout of a report on a QPainter for the screen.
 * DrawPages creates a TReportLayout over this canvas. The layout calls BeginPage, the drawing
 * primitives and EndPage for each page. A page's top is its index times the stride, minus the
 * scroll offset. For a page outside the visible band, v_PageVisible is false and every primitive
 * returns without painting. Positions arrive in points with y pointing up, so each primitive
 * negates y inside the transform that BeginPage sets up.
 */
#include "reporting/ScreenReporting.h"

#include "reporting/ReportStyle.h"
#include "reporting/TextMarkup.h"

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double PageWidth = TReportLayout::PageWidth;
constexpr double PageHeight = TReportLayout::PageHeight;

QColor ToQColor(TAlphaColor Color)
{
    // QColor::fromRgba reads the value as 0xAARRGGBB, keeping its alpha.
    return QColor::fromRgba(Color);
}

// The installed faces whose metrics the layout measures with.
QFont ReportFont(bool Unicode, const TTextDrawAttrs& Attrs, double DeviceDpi)
{
    QFont Font(Unicode ? QStringLiteral("DejaVu Sans") : QStringLiteral("Liberation Sans"));
    // The painter is scaled to points: a size of FontSize units.
    Font.setPointSizeF(Attrs.FontSize * 72.0 / DeviceDpi);
    Font.setBold(Attrs.FontStyles.testFlag(TFontStyle::Bold));
    Font.setItalic(Attrs.FontStyles.testFlag(TFontStyle::Italic));
    // The layout measures without kerning, as a PDF string shows its text.
    Font.setKerning(false);
    // Unhinted advances keep a line as wide as it was measured.
    Font.setHintingPreference(QFont::PreferNoHinting);
    return Font;
}

} // namespace

double TScreenReporting::DrawPages(QPainter& Painter, double Width, double Height, double YOffset,
                                   TTextMarkup& Structure, const CB_GetPlaceHolder& GetPlaceHolder,
                                   const TPdfPageFrames& Frames, const TPdfMargins& Margins)
{
    // A width of zero or less draws nothing and reports a height of 0.
    if (Width <= 0)
        return 0;
    TScreenReporting Canvas(Painter, Width, Height, YOffset);
    TReportLayout Layout(Canvas, Structure, GetPlaceHolder, Frames, Margins);
    // BeginPage resets the transform, so the caller's painter state is saved here and restored
    // after layout.
    Painter.save();
    Layout.LayoutDocument();
    Painter.restore();
    // There is no gap after the last page, so three pages measure three page heights plus two
    // gaps.
    return Layout.GetPageCount() * Canvas.PageStride() - PageGap;
}

TScreenReporting::TScreenReporting(QPainter& Painter, double Width, double Height, double YOffset)
    : v_Painter(Painter), v_Zoom(Width / PageWidth), v_Height(Height), v_YOffset(YOffset)
{
}

double TScreenReporting::PageStride() const
{
    return PageHeight * v_Zoom + PageGap;
}

void TScreenReporting::BeginPage(int PageNumber)
{
    // Page 1 starts at -YOffset. A page counts as visible when its height plus its gap overlaps
    // the band from 0 to v_Height.
    const double Top = (PageNumber - 1) * PageStride() - v_YOffset;
    v_PageVisible = Top < v_Height && Top + PageStride() > 0;
    if (!v_PageVisible)
        return;
    // Page coordinates: points, y upwards from the paper's bottom.
    v_Painter.resetTransform();
    // The origin moves to the page's bottom edge, so points above it have negative painter y.
    v_Painter.translate(0, Top + PageHeight * v_Zoom);
    v_Painter.scale(v_Zoom, v_Zoom);
    v_Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    v_Painter.fillRect(QRectF(0, -PageHeight, PageWidth, PageHeight), ToQColor(PaperColor));
    // The strip below the page is PageGap / zoom points high, which is exactly PageGap pixels
    // after scaling.
    v_Painter.fillRect(QRectF(0, 0, PageWidth, PageGap / v_Zoom), ToQColor(PageGapColor));
}

void TScreenReporting::EndPage()
{
    v_PageVisible = false;
}

void TScreenReporting::TextRun(QStringView Run, bool Unicode, const TTextDrawAttrs& Attrs, double X,
                               double Baseline)
{
    if (!v_PageVisible)
        return;
    v_Painter.setFont(ReportFont(Unicode, Attrs, v_Painter.device()->logicalDpiY()));
    v_Painter.setPen(ToQColor(Attrs.FontColor));
    v_Painter.drawText(QPointF(X, -Baseline), Run.toString());
}

void TScreenReporting::Rectangle(double X, double Y, double Width, double Height, TAlphaColor Fill,
                                 bool Outlined, TAlphaColor Outline)
{
    if (!v_PageVisible)
        return;
    // Y is the bottom edge in y-up coordinates, so the painter rectangle's top is at -Y - Height.
    const QRectF Box(X, -Y - Height, Width, Height);
    v_Painter.setPen(Outlined ? QPen(ToQColor(Outline), 1) : QPen(Qt::NoPen));
    v_Painter.setBrush(ToQColor(Fill));
    v_Painter.drawRect(Box);
    // The brush is cleared so later primitives do not fill.
    v_Painter.setBrush(Qt::NoBrush);
}

void TScreenReporting::Line(double X1, double Y1, double X2, double Y2, int Width,
                            TAlphaColor Color)
{
    if (!v_PageVisible)
        return;
    v_Painter.setPen(QPen(ToQColor(Color), Width));
    v_Painter.drawLine(QPointF(X1, -Y1), QPointF(X2, -Y2));
}

// The image index is not used. The bitmap is stretched to Width by Height points.
void TScreenReporting::Image(int, const QImage& Bitmap, int Width, int Height, double X, double Y)
{
    if (v_PageVisible)
        v_Painter.drawImage(QRectF(X, -Y - Height, Width, Height), Bitmap);
}
