#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/ReportCanvas.h"
#include "reporting/ReportLayout.h"

class QPainter;
class TTextMarkup;

// Shows a composed report on a painter as the PDF has it: the same layout, page under page,
// each A4 page scaled to the drawing width, with a gap between pages. Only what falls inside
// the visible band, from the scroll position down by the drawing height, is painted.
class TScreenReporting : public TReportCanvas
{
public:
    // Returns the pixel height of all pages and the gaps between them. The painter, markup,
    // placeholders' objects and frames are borrowed for the call.
    static double DrawPages(QPainter& Painter, double Width, double Height, double YOffset,
                            TTextMarkup& Structure, const CB_GetPlaceHolder& GetPlaceHolder,
                            const TPdfPageFrames& Frames, const TPdfMargins& Margins = {});

    // Pixels between two pages.
    static constexpr double PageGap = 12;

private:
    TScreenReporting(QPainter& Painter, double Width, double Height, double YOffset);

    void BeginPage(int PageNumber) override;
    void EndPage() override;
    void TextRun(QStringView Run, bool Unicode, const TTextDrawAttrs& Attrs, double X,
                 double Baseline) override;
    void Rectangle(double X, double Y, double Width, double Height, TAlphaColor Fill, bool Outlined,
                   TAlphaColor Outline) override;
    void Line(double X1, double Y1, double X2, double Y2, int Width, TAlphaColor Color) override;
    void Image(int ImageIndex, const QImage& Bitmap, int Width, int Height, double X,
               double Y) override;

    double PageStride() const;

    QPainter& v_Painter;
    double v_Zoom; // pixels per point
    double v_Height;
    double v_YOffset;
    bool v_PageVisible = false;
};
