#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/TextAttrs.h"
#include "views/WorldToCanvas.h"

#include <QSizeF>

class TMarkupParagraph;
class TTextAttrsManager;
class TTextMarkup;

// Draws a report's markup tree as one long page in pixels (y grows downwards), wrapping texts
// to the drawing width; pictures and tables are drawn only inside the visible band from the
// scroll position down by the drawing height, though their heights always count.
class TTextDrawing : public TWorldToCanvas
{
public:
    TTextDrawing(QPainter* FromCanvas, CB_GetPlaceHolder GetPlaceHolder);

    void SetDimensions(double TheWidth, double TheHeight, double YOffset);
    // The width (larger than the drawing width when a table is wider) and the height drawn.
    QSizeF DrawTextMarkup(TTextMarkup& TheMarkup, double InitX, double InitY);

private:
    double LayoutParagraph(TMarkupParagraph& Para, double X, double Y);
    double LayoutIconText(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
                          double Y, double& ChildIndent);
    double LayoutPlaceHolder(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
                             double Y);
    // Returns the y under the block. A Leading block continues its lines at Continuation
    // when that is above 0.
    double TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, TTextAlign Align,
                     double Continuation, double Y, double X);
    bool InView(double Top, double Height) const;

    double v_Width = 0;
    double v_Height = 0;
    double v_YOffset = 0;
    TTextMarkup* v_Markup = nullptr;
    TTextAttrsManager* v_TextAttrsManager = nullptr;
    CB_GetPlaceHolder v_GetPlaceHolder;
};
