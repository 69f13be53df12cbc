/*
 * Draws a formatted table through the TWorldToCanvas drawing calls, limited to a vertical band.
 * SetDimensions sets that band. DrawTable recomputes the table's size, takes the table's
 * text-attribute manager and the paddings scaled from it, then walks the rows. It skips rows above
 * YOffset, stops past the band, and hands each cell that is not hidden to DrawCell. DrawCell fills
 * the cell and draws its border, then draws its text through CellTextBlock, which wraps lines, or
 * its placeholder picture through CellPicture, which shrinks pictures that are too wide. The cell
 * helpers read v_TextAttrsManager and the paddings, so DrawTable sets these first.
 */
#include "reporting/TableDrawing.h"

#include "reporting/TableFormatting.h"
#include "reporting/TextAttrsManager.h"
#include "reporting/TextWrapping.h"

#include <QImage>

TTableDrawing::TTableDrawing(QPainter* FromCanvas, CB_GetPlaceHolder GetPlaceHolder)
    : TWorldToCanvas(FromCanvas), v_GetPlaceHolder(std::move(GetPlaceHolder))
{
}

void TTableDrawing::SetDimensions(double TheWidth, double TheHeight, double YOffset)
{
    v_Width = TheWidth;
    v_Height = TheHeight;
    v_YOffset = YOffset;
}

QSizeF TTableDrawing::GetTableSizes(TTableFormatting& FormattedTable)
{
    // The size is measured with the same placeholder callback that DrawTable uses, so both agree
    // on the table's size.
    FormattedTable.CalcTblDimensions(v_GetPlaceHolder);
    return {double(FormattedTable.GetTableWidth()), double(FormattedTable.GetTableHeight())};
}

void TTableDrawing::DrawTable(TTableFormatting& FormattedTable, double InitX, double InitY)
{
    FormattedTable.CalcTblDimensions(v_GetPlaceHolder);
    v_TextAttrsManager = &FormattedTable.GetTextAttrsManager();
    const double Scale = v_TextAttrsManager->GetScale();
    // The paddings follow the table's scale: at scale 2 they are 8 horizontally and 6 vertically.
    v_XPadding = 4 * Scale;
    v_YPadding = 3 * Scale;
    SetPenWidth(1);
    SetBrushStyle(TBrushKind::Solid);

    const TCellGrid& Grid = FormattedTable.GetTable();
    double Y = InitY;
    for (int Row = 0; Row < FormattedTable.GetRowCount(); ++Row) {
        // A row's height comes from its first cell; a row without cells adds 0.
        const double RowHeight = Grid[Row].empty() ? 0 : Grid[Row][0].CellRealHeight;
        // A row whose top lies above YOffset is skipped whole, even when its lower part reaches
        // into the band. Its height still advances Y.
        if (Y < v_YOffset) {
            Y += RowHeight;
            continue;
        }
        double X = InitX;
        for (int Col = 0; Col < FormattedTable.GetColCount(); ++Col) {
            if (!Grid[Row][Col].CellHidden)
                DrawCell(FormattedTable, Row, Col, X, Y);
            // X advances past hidden cells too, so the later columns keep their positions.
            X += Grid[Row][Col].CellRealWidth;
        }
        Y += RowHeight;
        // The row that crosses the band's bottom is still drawn; the loop stops after it.
        if (Y > v_YOffset + v_Height)
            break;
    }
}

void TTableDrawing::DrawCell(TTableFormatting& Table, int Row, int Col, double X, double Y)
{
    const TCellState State = Table.IsMergedCell(Row, Col);
    // A merged area is drawn only once, with its first cell.
    if (State == IgnoreCell)
        return; // covered by a merged area, drawn with its first cell
    const TCellRep& Cell = Table.GetTable()[Row][Col];
    const QSizeF Extent = Table.GetCellExtent(Row, Col);
    const double Width = Extent.width();
    const double Height = Extent.height();

    // Four equal borders outline the rectangle; otherwise each side gets its own line. No
    // border at all is no outline (a pen of width 0 would still draw one pixel).
    const TCellBorders Borders = Table.GetAreaBorders(Row, Col);
    const bool Uniform = Borders.Left == Borders.Right && Borders.Left == Borders.Top &&
                         Borders.Left == Borders.Bottom;
    SetBrushColor(Cell.CellBackground);
    // Borders 1, 1, 1, 1 draw a width-1 outline in the border colour. Borders 2, 0, 2, 0 outline
    // the cell in its background colour instead, and the sides are drawn below at width 2.
    SetPenColor(Uniform && Borders.Left > 0 ? Cell.CellBorder : Cell.CellBackground);
    SetPenWidth(Uniform && Borders.Left > 0 ? Borders.Left : 1);
    DrawRectangle(X, Y, X + Width, Y + Height);

    // A normal cell with its own width wraps text to that width. A merged cell uses the whole
    // extent of its area.
    const double ContentWidth =
        State == CellIsNormal && Cell.CellWidth > 0 ? Cell.CellWidth : Width;
    if (Cell.CellIsText) {
        CellTextBlock(Cell.CellText, Table.GetCellTextAttrs(Row, Col), ContentWidth,
                      Cell.CellTextAlign, Y + v_YPadding, X);
    } else {
        const TPlaceHolderObject Object = v_GetPlaceHolder
                                              ? v_GetPlaceHolder(Cell.CellClsId, Cell.CellObjId)
                                              : TPlaceHolderObject{};
        // A non-empty bitmap placeholder is drawn as a picture. Any other non-empty placeholder
        // goes to the cell's draw callback, if the cell has one.
        if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object);
            Bitmap && *Bitmap && !(*Bitmap)->isNull())
            CellPicture(**Bitmap, Width, Cell.CellTextAlign, Y, X);
        else if (Cell.CellDrawObj && !std::holds_alternative<std::monostate>(Object)) {
            // A merged area gets the bare origin. A normal cell is inset by the horizontal padding
            // and by 3 units that do not scale.
            if (State == CellIsMerged)
                Cell.CellDrawObj(Object, X, Y, Cell.CellTextAlign, int(Width));
            else
                Cell.CellDrawObj(Object, X + v_XPadding, Y + 3, Cell.CellTextAlign, int(Width));
        }
    }

    if (!Uniform) {
        const struct
        {
            uint8_t Value;
            double X1, Y1, X2, Y2;
        } Sides[] = {
            {Borders.Left, X, Y, X, Y + Height},
            {Borders.Right, X + Width, Y, X + Width, Y + Height},
            {Borders.Top, X, Y, X + Width, Y},
            {Borders.Bottom, X, Y + Height, X + Width, Y + Height},
        };
        SetPenColor(Cell.CellBorder);
        for (const auto& Side : Sides) {
            if (Side.Value == 0)
                continue;
            SetPenWidth(Side.Value);
            DrawLine(Side.X1, Side.Y1, Side.X2, Side.Y2);
        }
    }
    // The pen goes back to width 1 so the next cell starts from the same state.
    SetPenWidth(1);
}

void TTableDrawing::CellTextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Width,
                                  TTextAlign Align, double Y, double X)
{
    QString Rest = TheText;
    while (!Rest.isEmpty()) {
        QString Line;
        QSizeF Dims = v_TextAttrsManager->GetTextDims(Rest, Attrs);
        // The rest of the text fits within the width minus both paddings, so it becomes the last
        // line.
        if (Width >= Dims.width() + 2 * v_XPadding) {
            Line = std::move(Rest);
            Rest.clear();
        } else {
            TTextWrapping::TLineSplit Split = TTextWrapping::SplitFirstLine(
                *v_TextAttrsManager, Rest, Attrs, Width - 2 * v_XPadding);
            Line = std::move(Split.Line);
            Rest = std::move(Split.Rest);
            // The split-off line is measured again so that Y advances by that line's height, not
            // by the rest's.
            Dims = v_TextAttrsManager->GetTextDims(Line, Attrs);
        }
        v_TextAttrsManager->SetDrawingAttrs(Attrs, *this);
        if (Align == TTextAlign::Center)
            AlignTextOut(X + Width / 2, Y, Line, Align);
        else if (Align == TTextAlign::Trailing)
            AlignTextOut(X + Width - v_XPadding, Y, Line, Align);
        else
            AlignTextOut(X + v_XPadding, Y, Line, Align);
        Y += Dims.height();
    }
}

void TTableDrawing::CellPicture(const QImage& Bitmap, double Width, TTextAlign Align, double Y,
                                double X)
{
    // A picture that fits keeps its size. Centring uses the full width and ignores the padding.
    if (Width >= Bitmap.width() + 2 * v_XPadding) {
        double Left = X + v_XPadding;
        if (Align == TTextAlign::Center)
            Left = X + (Width - Bitmap.width()) / 2;
        else if (Align == TTextAlign::Trailing)
            Left = X + Width - v_XPadding - Bitmap.width();
        DrawBitmap(Left, Y + v_YPadding, Bitmap);
        return;
    }
    // A picture that is too wide is shrunk with its aspect ratio kept. Width 100 with padding 4
    // and a 200 by 50 bitmap gives 92 by 23. The width never drops below 1.
    const double Fitted = std::max(1.0, RoundHalfEven(Width - 2 * v_XPadding));
    DrawResizeBitmap(X + v_XPadding, Y + v_YPadding, Bitmap, Fitted,
                     RoundHalfEven(Bitmap.height() * Fitted / Bitmap.width()));
}
