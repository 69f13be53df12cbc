#pragma once

#include "reporting/TextAttrs.h"

#include <QStringView>

class QImage;

// What the report layout draws on: the PDF writer and the screen drawer each implement it.
// Coordinates are points on an A4 page, x to the right and y upwards from the paper's
// lower-left corner, as a PDF states them.
class TReportCanvas
{
public:
    virtual ~TReportCanvas() = default;

    // PageNumber counts from 1.
    virtual void BeginPage(int PageNumber) = 0;
    virtual void EndPage() = 0;
    // A run of one line whose characters are all single-byte or all beyond that range.
    virtual void TextRun(QStringView Run, bool Unicode, const TTextDrawAttrs& Attrs, double X,
                         double Baseline) = 0;
    // Filled with Fill and, when Outlined, stroked one point wide in Outline.
    virtual void Rectangle(double X, double Y, double Width, double Height, TAlphaColor Fill,
                           bool Outlined, TAlphaColor Outline) = 0;
    virtual void Line(double X1, double Y1, double X2, double Y2, int Width, TAlphaColor Color) = 0;
    // Picture ImageIndex of the layout's image list, Width x Height with its lower-left corner
    // at (X, Y).
    virtual void Image(int ImageIndex, const QImage& Bitmap, int Width, int Height, double X,
                       double Y) = 0;
};
