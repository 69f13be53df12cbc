#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/TextAttrs.h"
#include "views/WorldToCanvas.h"

#include <QSizeF>

class TTableFormatting;
class TTextAttrsManager;

// Draws the cells of a laid-out report table in pixels (y grows downwards); only the rows
// inside the visible band from the scroll position down by the drawing height are drawn.
class TTableDrawing : public TWorldToCanvas
{
public:
    TTableDrawing(QPainter* FromCanvas, CB_GetPlaceHolder GetPlaceHolder);

    void SetDimensions(double TheWidth, double TheHeight, double YOffset);
    // Lays the table out at its manager's current scale.
    QSizeF GetTableSizes(TTableFormatting& FormattedTable);
    void DrawTable(TTableFormatting& FormattedTable, double InitX, double InitY);

private:
    void DrawCell(TTableFormatting& Table, int Row, int Col, double X, double Y);
    void CellTextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Width,
                       TTextAlign Align, double Y, double X);
    void CellPicture(const QImage& Bitmap, double Width, TTextAlign Align, double Y, double X);

    double v_Width = 0;
    double v_Height = 0;
    double v_YOffset = 0;
    TTextAttrsManager* v_TextAttrsManager = nullptr;
    CB_GetPlaceHolder v_GetPlaceHolder;
    double v_XPadding = 4;
    double v_YPadding = 3;
};
