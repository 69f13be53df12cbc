/*
 * Holds a report table as a grid of cell records and lays it out in pixels for drawing. Setters
 * for one cell, a row, a column or the whole table write into the records; writing text or a
 * placeholder past the end grows the grid by one row or column. Font sizes are registered with the
 * shared text attribute manager and stored as indices. CalcTblDimensions runs MeasureCells,
 * ClearInnerBorders and FitMergedAreas in that order, and GetTableWidth, GetTableHeight,
 * GetCellExtent and GetAreaBorders read the results. The layout is cached by scale, so edits made
 * later at the same scale are not measured again.
 */
#include "reporting/TableFormatting.h"

#include "reporting/TextAttrsManager.h"
#include "reporting/TextWrapping.h"

#include <algorithm>

// Registers the table font size with the shared manager and keeps the returned index as the
// default for every cell, including cells that GrowToCell adds later.
TTableFormatting::TTableFormatting(int Rows, int Columns, double TblFontSize,
                                   TFontStyles TblFontStyles, TAlphaColor TblFontColor,
                                   TTextAttrsManager& SharedTextAttrsManager)
    : v_FontIndex(SharedTextAttrsManager.AddFontSize(TblFontSize)), v_FontStyles(TblFontStyles),
      v_FontColor(TblFontColor), v_TextAttrsManager(SharedTextAttrsManager)
{
    // Each initial cell starts from this record: a text cell with all four borders, leading
    // alignment and the table font. Negative row or column counts give an empty grid.
    TCellRep Default;
    Default.CellFontIndex = v_FontIndex;
    Default.CellFontStyles = v_FontStyles;
    Default.CellFontColor = v_FontColor;
    v_Table.assign(std::max(Rows, 0), std::vector<TCellRep>(std::max(Columns, 0), Default));
}

// Returns null for any index outside the grid. This is how the setters and getters below turn
// out-of-range access into doing nothing or returning a default.
TCellRep* TTableFormatting::Cell(int TheRow, int TheCol)
{
    if (TheRow < 0 || TheRow >= GetRowCount() || TheCol < 0 || TheCol >= GetColCount())
        return nullptr;
    return &v_Table[TheRow][TheCol];
}

// Shares the bounds check of the non-const overload; the result is handed back as const, so
// nothing is written through the cast.
const TCellRep* TTableFormatting::Cell(int TheRow, int TheCol) const
{
    return const_cast<TTableFormatting*>(this)->Cell(TheRow, TheCol);
}

// Adds at most one row and one column, whatever the indices. In a 3 x 2 grid, GrowToCell(7, 5)
// appends row 3 and column 2 and returns cell (3, 2). The added cells get the table font, not any
// row or column attributes set earlier.
TCellRep& TTableFormatting::GrowToCell(int TheRow, int TheCol)
{
    TCellRep Default;
    Default.CellFontIndex = v_FontIndex;
    Default.CellFontStyles = v_FontStyles;
    Default.CellFontColor = v_FontColor;
    if (TheRow >= GetRowCount()) {
        // The new row copies the current column count, so the grid stays rectangular. On an empty
        // grid the row has no columns, and the step below adds the first one.
        v_Table.emplace_back(GetColCount(), Default);
        TheRow = GetRowCount() - 1;
    }
    if (TheCol >= GetColCount()) {
        // Every row gets the new column, so GetColCount, which reads row 0, stays correct for all
        // rows.
        for (auto& Row : v_Table)
            Row.push_back(Default);
        TheCol = GetColCount() - 1;
    }
    return v_Table[TheRow][TheCol];
}

void TTableFormatting::SetText(int TheRow, int TheCol, const QString& TheText)
{
    // Negative indices are dropped here because GrowToCell only handles indices at or past the
    // end.
    if (TheRow < 0 || TheCol < 0)
        return;
    TCellRep& Target = GrowToCell(TheRow, TheCol);
    Target.CellIsText = true;
    Target.CellIsUnicode = IsUnicodeText(TheText);
    Target.CellText = TheText;
}

QString TTableFormatting::GetText(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target ? Target->CellText : QString();
}

void TTableFormatting::SetPlaceHolder(int TheRow, int TheCol, int ClsId, int ObjId,
                                      CB_TblCalcDimensions CalcDimensions,
                                      CB_TblDrawObject DrawObject)
{
    if (TheRow < 0 || TheCol < 0)
        return;
    TCellRep& Target = GrowToCell(TheRow, TheCol);
    // Switching a cell to a placeholder keeps its earlier CellText; the layout and IsTextCell look
    // only at CellIsText.
    Target.CellIsText = false;
    Target.CellClsId = ClsId;
    Target.CellObjId = ObjId;
    Target.CellCalcdimensions = std::move(CalcDimensions);
    Target.CellDrawObj = std::move(DrawObject);
}

TPlaceHolderId TTableFormatting::GetPlaceHolder(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target ? TPlaceHolderId{Target->CellClsId, Target->CellObjId} : TPlaceHolderId{};
}

void TTableFormatting::MergeCells(int RowFrom, int RowTo, int ColFrom, int ColTo)
{
    // Rejects ranges that leave the grid, run backwards or cover a single cell. Unlike SetText,
    // this never grows the grid.
    if (RowFrom < 0 || ColFrom < 0 || RowTo >= GetRowCount() || ColTo >= GetColCount() ||
        RowFrom > RowTo || ColFrom > ColTo || (RowFrom == RowTo && ColFrom == ColTo))
        return;
    // Every cell of the rectangle stores the whole area, so IsMergedCell can judge any cell from
    // its own record. A later overlapping merge overwrites the area only in the cells it covers.
    for (int Row = RowFrom; Row <= RowTo; ++Row)
        for (int Col = ColFrom; Col <= ColTo; ++Col) {
            TCellRep& Target = v_Table[Row][Col];
            Target.CellHMergeFromIndex = static_cast<uint16_t>(ColFrom);
            Target.CellHMergeToIndex = static_cast<uint16_t>(ColTo);
            Target.CellVMergeFromIndex = static_cast<uint16_t>(RowFrom);
            Target.CellVMergeToIndex = static_cast<uint16_t>(RowTo);
        }
}

// The state comes from the cell's own stored area. The area's top-left cell gives CellIsMerged and
// its other cells give IgnoreCell. CellIsNormal is returned for an unmerged cell, for a cell
// outside its stored area, and for a cell outside the grid, in which case Area is left untouched.
TCellState TTableFormatting::IsMergedCell(int TheRow, int TheCol, TMergeArea* Area) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    if (!Target)
        return CellIsNormal;
    const TMergeArea Merge{Target->CellVMergeFromIndex, Target->CellVMergeToIndex,
                           Target->CellHMergeFromIndex, Target->CellHMergeToIndex};
    // Area is filled even when the result is CellIsNormal; for an unmerged cell it holds the
    // stored indices, which are 0 to 0 by default.
    if (Area)
        *Area = Merge;
    const bool SeveralCells = Merge.RowTo > Merge.RowFrom || Merge.ColTo > Merge.ColFrom;
    const bool Inside = TheRow >= Merge.RowFrom && TheRow <= Merge.RowTo &&
                        TheCol >= Merge.ColFrom && TheCol <= Merge.ColTo;
    if (!SeveralCells || !Inside)
        return CellIsNormal;
    return TheRow == Merge.RowFrom && TheCol == Merge.ColFrom ? CellIsMerged : IgnoreCell;
}

// Caps the end indices at the grid's last row and column, so loops over the area stay in range.
TMergeArea TTableFormatting::ClampedArea(const TCellRep& TheCell) const
{
    return {
        TheCell.CellVMergeFromIndex, std::min<int>(TheCell.CellVMergeToIndex, GetRowCount() - 1),
        TheCell.CellHMergeFromIndex, std::min<int>(TheCell.CellHMergeToIndex, GetColCount() - 1)};
}

// Calls Change for each cell of one row, passing the column index; a row outside the grid does
// nothing.
template <typename TChange> void TTableFormatting::ForRow(int TheRow, TChange Change)
{
    if (TheRow < 0 || TheRow >= GetRowCount())
        return;
    for (int Col = 0; Col < GetColCount(); ++Col)
        Change(v_Table[TheRow][Col], Col);
}

template <typename TChange> void TTableFormatting::ForCol(int TheCol, TChange Change)
{
    if (TheCol < 0 || TheCol >= GetColCount())
        return;
    for (int Row = 0; Row < GetRowCount(); ++Row)
        Change(v_Table[Row][TheCol], Row);
}

// Visits the rows in order and the columns within each row, passing both indices.
template <typename TChange> void TTableFormatting::ForAll(TChange Change)
{
    for (int Row = 0; Row < GetRowCount(); ++Row)
        for (int Col = 0; Col < GetColCount(); ++Col)
            Change(v_Table[Row][Col], Row, Col);
}

void TTableFormatting::ApplyTextAttrs(TCellRep& TheCell, int FontIndex, TFontStyles FontStyles,
                                      TAlphaColor FontColor)
{
    TheCell.CellFontIndex = FontIndex;
    TheCell.CellFontStyles = FontStyles;
    TheCell.CellFontColor = FontColor;
}

void TTableFormatting::SetCellTextAttrs(int TheRow, int TheCol, double FontSize,
                                        TFontStyles FontStyles, TAlphaColor FontColor)
{
    // A size of 0 or less keeps the cell's font index. A positive size is registered with the
    // manager, which returns the index to store.
    if (TCellRep* Target = Cell(TheRow, TheCol)) {
        const int Index =
            FontSize > 0 ? v_TextAttrsManager.AddFontSize(FontSize) : Target->CellFontIndex;
        ApplyTextAttrs(*Target, Index, FontStyles, FontColor);
    }
}

TTextDrawAttrs TTableFormatting::GetCellTextAttrs(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    if (!Target)
        return {};
    // The size is looked up in the manager by index, so a font index only has meaning together
    // with the manager that issued it.
    return {Target->CellIsUnicode, v_TextAttrsManager.GetFontSize(Target->CellFontIndex),
            Target->CellFontStyles, Target->CellFontColor};
}

void TTableFormatting::SetCellFontColor(int TheRow, int TheCol, TAlphaColor FontColor)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellFontColor = FontColor;
}

void TTableFormatting::SetCellTextAlign(int TheRow, int TheCol, TTextAlign TextAlign)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellTextAlign = TextAlign;
}

TTextAlign TTableFormatting::GetCellTextAlign(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target ? Target->CellTextAlign : TTextAlign::Leading;
}

void TTableFormatting::SetCellBackground(int TheRow, int TheCol, TAlphaColor Background)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellBackground = Background;
}

TAlphaColor TTableFormatting::GetCellBackground(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    // Outside the grid, the getters return the defaults of a fresh TCellRep.
    return Target ? Target->CellBackground : TCellRep().CellBackground;
}

void TTableFormatting::SetCellBorderColor(int TheRow, int TheCol, TAlphaColor BorderColor)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellBorder = BorderColor;
}

TAlphaColor TTableFormatting::GetCellBorderColor(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target ? Target->CellBorder : TCellRep().CellBorder;
}

void TTableFormatting::SetCellHidden(int TheRow, int TheCol, bool Hidden)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellHidden = Hidden;
}

bool TTableFormatting::GetCellHidden(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target && Target->CellHidden;
}

void TTableFormatting::SetCellAllBorders(int TheRow, int TheCol, uint8_t TheVal)
{
    if (TCellRep* Target = Cell(TheRow, TheCol)) {
        Target->CellLeftBorder = TheVal;
        Target->CellRightBorder = TheVal;
        Target->CellTopBorder = TheVal;
        Target->CellBottomBorder = TheVal;
    }
}

void TTableFormatting::SetCellLeftBorder(int TheRow, int TheCol, uint8_t TheVal)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellLeftBorder = TheVal;
}

void TTableFormatting::SetCellRightBorder(int TheRow, int TheCol, uint8_t TheVal)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellRightBorder = TheVal;
}

void TTableFormatting::SetCellTopBorder(int TheRow, int TheCol, uint8_t TheVal)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellTopBorder = TheVal;
}

void TTableFormatting::SetCellBottomBorder(int TheRow, int TheCol, uint8_t TheVal)
{
    if (TCellRep* Target = Cell(TheRow, TheCol))
        Target->CellBottomBorder = TheVal;
}

TCellBorders TTableFormatting::GetCellBorders(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    if (!Target)
        return {};
    return {Target->CellLeftBorder, Target->CellRightBorder, Target->CellTopBorder,
            Target->CellBottomBorder};
}

int TTableFormatting::GetCellWidth(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target ? Target->CellWidth : 0;
}

bool TTableFormatting::IsTextCell(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    return Target && Target->CellIsText;
}

void TTableFormatting::SetRowTextAttrs(int TheRow, double FontSize, TFontStyles FontStyles,
                                       TAlphaColor FontColor)
{
    // Checks that the row exists and has at least one column before v_Table[TheRow][0] is read for
    // the font to keep.
    if (!Cell(TheRow, 0))
        return;
    const int Index =
        FontSize > 0 ? v_TextAttrsManager.AddFontSize(FontSize) : v_Table[TheRow][0].CellFontIndex;
    ForRow(TheRow,
           [&](TCellRep& Target, int) { ApplyTextAttrs(Target, Index, FontStyles, FontColor); });
}

void TTableFormatting::SetRowTextAlign(int TheRow, TTextAlign TextAlign)
{
    ForRow(TheRow, [&](TCellRep& Target, int) { Target.CellTextAlign = TextAlign; });
}

void TTableFormatting::SetRowBackground(int TheRow, TAlphaColor Background)
{
    ForRow(TheRow, [&](TCellRep& Target, int) { Target.CellBackground = Background; });
}

void TTableFormatting::SetRowAllBorders(int TheRow, uint8_t TheVal)
{
    const int LastCol = GetColCount() - 1;
    // Only the first cell's left side and the last cell's right side are set, so the vertical
    // lines between the row's cells keep their values.
    ForRow(TheRow, [&](TCellRep& Target, int Col) {
        Target.CellTopBorder = TheVal;
        Target.CellBottomBorder = TheVal;
        if (Col == 0)
            Target.CellLeftBorder = TheVal;
        if (Col == LastCol)
            Target.CellRightBorder = TheVal;
    });
}

void TTableFormatting::SetRowTopBorder(int TheRow, uint8_t TheVal)
{
    ForRow(TheRow, [&](TCellRep& Target, int) { Target.CellTopBorder = TheVal; });
}

void TTableFormatting::SetRowBottomBorder(int TheRow, uint8_t TheVal)
{
    ForRow(TheRow, [&](TCellRep& Target, int) { Target.CellBottomBorder = TheVal; });
}

// Sets the required width of each cell in the column, and 0 frees it. MeasureCells uses this as
// the cell width and wraps or scales the content to fit.
void TTableFormatting::SetColWidth(int TheCol, int TheWidth)
{
    ForCol(TheCol, [&](TCellRep& Target, int) { Target.CellWidth = TheWidth; });
}

void TTableFormatting::SetColTextAttrs(int TheCol, double FontSize, TFontStyles FontStyles,
                                       TAlphaColor FontColor)
{
    // Checks that the column exists in a non-empty grid before row 0's font index is read.
    if (!Cell(0, TheCol))
        return;
    const int Index =
        FontSize > 0 ? v_TextAttrsManager.AddFontSize(FontSize) : v_Table[0][TheCol].CellFontIndex;
    ForCol(TheCol,
           [&](TCellRep& Target, int) { ApplyTextAttrs(Target, Index, FontStyles, FontColor); });
}

void TTableFormatting::SetColTextAlign(int TheCol, TTextAlign TextAlign)
{
    ForCol(TheCol, [&](TCellRep& Target, int) { Target.CellTextAlign = TextAlign; });
}

void TTableFormatting::SetColBackground(int TheCol, TAlphaColor Background)
{
    ForCol(TheCol, [&](TCellRep& Target, int) { Target.CellBackground = Background; });
}

void TTableFormatting::SetColAllBorders(int TheCol, uint8_t TheVal)
{
    const int LastRow = GetRowCount() - 1;
    ForCol(TheCol, [&](TCellRep& Target, int Row) {
        Target.CellLeftBorder = TheVal;
        Target.CellRightBorder = TheVal;
        if (Row == 0)
            Target.CellTopBorder = TheVal;
        if (Row == LastRow)
            Target.CellBottomBorder = TheVal;
    });
}

void TTableFormatting::SetColLeftBorder(int TheCol, uint8_t TheVal)
{
    ForCol(TheCol, [&](TCellRep& Target, int) { Target.CellLeftBorder = TheVal; });
}

void TTableFormatting::SetColRightBorder(int TheCol, uint8_t TheVal)
{
    ForCol(TheCol, [&](TCellRep& Target, int) { Target.CellRightBorder = TheVal; });
}

void TTableFormatting::SetTblTextAttrs(double FontSize, TFontStyles FontStyles,
                                       TAlphaColor FontColor)
{
    // Unlike the row and column setters, the size is always registered as given; no value keeps
    // the current font.
    const int Index = v_TextAttrsManager.AddFontSize(FontSize);
    ForAll(
        [&](TCellRep& Target, int, int) { ApplyTextAttrs(Target, Index, FontStyles, FontColor); });
}

void TTableFormatting::SetTblBackground(TAlphaColor Background)
{
    ForAll([&](TCellRep& Target, int, int) { Target.CellBackground = Background; });
}

void TTableFormatting::SetTblBorderColor(TAlphaColor BorderColor)
{
    ForAll([&](TCellRep& Target, int, int) { Target.CellBorder = BorderColor; });
}

// Sets only the outline: cells on the first or last row or column get the matching outer side, and
// inner borders are left alone. In a 1 x 1 table all four sides are set.
void TTableFormatting::SetTblAllBorders(uint8_t TheVal)
{
    const int LastRow = GetRowCount() - 1;
    const int LastCol = GetColCount() - 1;
    ForAll([&](TCellRep& Target, int Row, int Col) {
        if (Col == 0)
            Target.CellLeftBorder = TheVal;
        if (Col == LastCol)
            Target.CellRightBorder = TheVal;
        if (Row == 0)
            Target.CellTopBorder = TheVal;
        if (Row == LastRow)
            Target.CellBottomBorder = TheVal;
    });
}

void TTableFormatting::CalcTblDimensions(const CB_GetPlaceHolder& GetPlaceHolder)
{
    // v_CalcedWithScale starts at -1, so the first call always lays the table out; later calls
    // redo it only when the manager's scale has changed.
    const double Scale = v_TextAttrsManager.GetScale();
    if (Scale == v_CalcedWithScale)
        return;
    v_CalcedWithScale = Scale;
    // MeasureCells must run first, because FitMergedAreas sums the per-row heights and per-column
    // widths it writes. ClearInnerBorders changes only borders, not sizes.
    MeasureCells(GetPlaceHolder);
    ClearInnerBorders();
    FitMergedAreas(GetPlaceHolder);
}

// A non-null bitmap reports its pixel size times the scale. Any other object is measured by the
// cell's dimension callback at the required width, and with no callback the size is zero.
QSizeF TTableFormatting::NaturalPlaceHolderSize(const TCellRep& TheCell,
                                                const TPlaceHolderObject& Object,
                                                int ReqWidth) const
{
    const double Scale = v_TextAttrsManager.GetScale();
    if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object); Bitmap && *Bitmap)
        return {(*Bitmap)->width() * Scale, (*Bitmap)->height() * Scale};
    if (TheCell.CellCalcdimensions)
        return TheCell.CellCalcdimensions(Object, ReqWidth);
    return {0, 0};
}

namespace {

// With no lookup callback, the cell is measured with a default-constructed object.
TPlaceHolderObject ResolvePlaceHolder(const CB_GetPlaceHolder& GetPlaceHolder,
                                      const TCellRep& TheCell)
{
    return GetPlaceHolder ? GetPlaceHolder(TheCell.CellClsId, TheCell.CellObjId)
                          : TPlaceHolderObject{};
}

// Every layout size passes through here: it is rounded by RoundHalfEven, then converted to int.
int RoundToInt(double Value)
{
    return static_cast<int>(RoundHalfEven(Value));
}

} // namespace

// Measures each visible cell at its natural size plus padding. It then makes every row as tall as
// its tallest measured cell and every column as wide as its widest one. Hidden cells and the rows
// of a merged area below its first row are skipped.
void TTableFormatting::MeasureCells(const CB_GetPlaceHolder& GetPlaceHolder)
{
    const double Scale = v_TextAttrsManager.GetScale();
    // Padding is 8 by 6 at scale 1 and grows with the scale.
    const double PadH = 8 * Scale;
    const double PadV = 6 * Scale;
    std::vector<int> RowHeights(GetRowCount(), 0);
    std::vector<int> ColWidths(GetColCount(), 0);
    for (int Row = 0; Row < GetRowCount(); ++Row)
        for (int Col = 0; Col < GetColCount(); ++Col) {
            TCellRep& Target = v_Table[Row][Col];
            TMergeArea Area;
            const TCellState State = IsMergedCell(Row, Col, &Area);
            // The cells in a merged area's first row are still measured, including the IgnoreCell
            // ones to the right of the top-left cell.
            if (Target.CellHidden || (State != CellIsNormal && Row > Area.RowFrom))
                continue;
            const TTextDrawAttrs Attrs = GetCellTextAttrs(Row, Col);
            int Width;
            int Height;
            if (Target.CellIsText) {
                const QSizeF Dims = v_TextAttrsManager.GetTextDims(Target.CellText, Attrs);
                // Example at scale 1: text 37.3 wide and 12.2 tall gives round(45.8) = 46 by
                // round(18.7) = 19.
                Width = RoundToInt(Dims.width() + 0.5 + PadH);
                Height = RoundToInt(Dims.height() + 0.5 + PadV);
            } else {
                const QSizeF Size = NaturalPlaceHolderSize(
                    Target, ResolvePlaceHolder(GetPlaceHolder, Target), Target.CellWidth);
                // Placeholder sizes get no extra half pixel, and their height is padded with PadH,
                // not PadV.
                Width = RoundToInt(Size.width() + PadH);
                Height = RoundToInt(Size.height() + PadH);
            }
            const bool MergedAcross = State != CellIsNormal && Area.ColTo > Area.ColFrom;
            const int Required = Target.CellWidth;
            // A fixed width applies only to cells that are not merged across columns; a merged
            // area takes its width from its columns instead.
            if (!MergedAcross && Required != 0) {
                Target.CellRealWidth = Required;
                // When the content is wider than the fixed width, text is rewrapped to that width
                // minus padding. A placeholder's padded height is scaled with the width: natural
                // 108 by 58 squeezed into 58 gives 8 + 58 * 50 / 100 = 37.
                if (Required >= Width)
                    Target.CellRealHeight = Height;
                else if (Target.CellIsText)
                    // The vertical padding of a one-line cell applies to a wrapped one too.
                    Target.CellRealHeight = RoundToInt(
                        TTextWrapping::WrappedTextHeight(v_TextAttrsManager, Target.CellText, Attrs,
                                                         Required - PadH) +
                        0.5 + PadV);
                else if (Width > PadH)
                    Target.CellRealHeight = RoundToInt(
                        std::max(0.0, PadH + Height * (Required - PadH) / (Width - PadH)));
                else
                    Target.CellRealHeight = Height;
            } else {
                Target.CellRealWidth = Width;
                Target.CellRealHeight = Height;
            }
            // Every measured cell counts toward its row height, merged ones included; only cells
            // not merged across columns count toward column widths.
            RowHeights[Row] = std::max(RowHeights[Row], Target.CellRealHeight);
            if (!MergedAcross)
                ColWidths[Col] = std::max(ColWidths[Col], Target.CellRealWidth);
        }
    // Every cell, hidden ones too, gets its row's height and its column's width. Rows or columns
    // with no measured cell get 0, and the later steps rely on this uniformity.
    ForAll([&](TCellRep& Target, int Row, int Col) {
        Target.CellRealHeight = RowHeights[Row];
        Target.CellRealWidth = ColWidths[Col];
    });
}

// For each cell in a merged area, zeroes the borders that face into the area, leaving only the
// area's outline. The stored border values are overwritten, so an inner border set before layout
// does not come back on a later layout.
void TTableFormatting::ClearInnerBorders()
{
    for (int Row = 0; Row < GetRowCount(); ++Row)
        for (int Col = 0; Col < GetColCount(); ++Col) {
            TMergeArea Area;
            // The area from IsMergedCell is not clamped, but every cell tested here lies inside
            // the grid.
            if (IsMergedCell(Row, Col, &Area) == CellIsNormal)
                continue;
            TCellRep& Target = v_Table[Row][Col];
            if (Col > Area.ColFrom)
                Target.CellLeftBorder = 0;
            if (Col < Area.ColTo)
                Target.CellRightBorder = 0;
            if (Row > Area.RowFrom)
                Target.CellTopBorder = 0;
            if (Row < Area.RowTo)
                Target.CellBottomBorder = 0;
        }
}

// Makes each merged area tall enough for its content at the combined width of the columns it
// spans, by lengthening the area's last row.
void TTableFormatting::FitMergedAreas(const CB_GetPlaceHolder& GetPlaceHolder)
{
    const double Scale = v_TextAttrsManager.GetScale();
    const double PadH = 8 * Scale;
    const double PadV = 6 * Scale;
    for (int Row = 0; Row < GetRowCount(); ++Row)
        for (int Col = 0; Col < GetColCount(); ++Col) {
            const TCellRep& Target = v_Table[Row][Col];
            // Only the top-left cell of each area is handled; the area's other cells are skipped
            // by this test or by the column jump below.
            if (Target.CellHidden || IsMergedCell(Row, Col) != CellIsMerged)
                continue;
            const TMergeArea Area = ClampedArea(Target);
            int Total = 0;
            // Sums the widths of the area's columns along this row; after MeasureCells, every cell
            // in a column has the same width.
            for (int AreaCol = Area.ColFrom; AreaCol <= Area.ColTo; ++AreaCol)
                Total += v_Table[Row][AreaCol].CellRealWidth;

            int Needed;
            if (Target.CellIsText) {
                const TTextDrawAttrs Attrs = GetCellTextAttrs(Row, Col);
                const QSizeF Dims = v_TextAttrsManager.GetTextDims(Target.CellText, Attrs);
                Needed = RoundToInt(Dims.height() + 0.5 + PadV);
                // Text wider than the area is rewrapped to the area's width minus padding.
                if (Total < RoundToInt(Dims.width() + 0.5 + PadH))
                    Needed =
                        RoundToInt(TTextWrapping::WrappedTextHeight(
                                       v_TextAttrsManager, Target.CellText, Attrs, Total - PadH) +
                                   0.5 + PadV);
            } else {
                const TPlaceHolderObject Object = ResolvePlaceHolder(GetPlaceHolder, Target);
                const QSizeF Size = NaturalPlaceHolderSize(Target, Object, Total);
                // A bitmap wider than the area is scaled down to fit: 200 by 100 into 108 at scale
                // 1 needs round(100 * 100 / 200 + 8) = 58. A bitmap that fits gets PadV, and other
                // placeholders, measured by their callback at the area width, get PadH.
                if (std::holds_alternative<const QImage*>(Object) && Total < Size.width())
                    Needed = RoundToInt(Size.height() * (Total - PadH) / Size.width() + PadH);
                else if (std::holds_alternative<const QImage*>(Object))
                    Needed = RoundToInt(Size.height() + PadV);
                else
                    Needed = RoundToInt(Size.height() + PadH);
            }

            // Sums the heights of the area's rows down this column; after MeasureCells these equal
            // the row heights.
            int Height = 0;
            for (int AreaRow = Area.RowFrom; AreaRow <= Area.RowTo; ++AreaRow)
                Height += v_Table[AreaRow][Col].CellRealHeight;
            // The whole last row grows, not only this cell, so each row keeps a single height. For
            // example, rows of 20 and 20 with 55 needed give the last row 35.
            if (Height <= Needed)
                for (TCellRep& LastRowCell : v_Table[Area.RowTo])
                    LastRowCell.CellRealHeight += Needed - Height;
            // Jumps past the area's columns in this row; the loop's increment then moves to the
            // column after the area.
            Col = Area.ColTo;
        }
}

// Relies on MeasureCells giving every row the same column widths, so row 0 stands for all rows. An
// empty grid is 0 wide.
int TTableFormatting::GetTableWidth() const
{
    int Width = 0;
    if (!v_Table.empty())
        for (const TCellRep& Target : v_Table[0])
            Width += Target.CellRealWidth;
    return Width;
}

// Takes each row's first cell as that row's height; rows without columns add nothing.
int TTableFormatting::GetTableHeight() const
{
    int Height = 0;
    for (const auto& Row : v_Table)
        if (!Row.empty())
            Height += Row[0].CellRealHeight;
    return Height;
}

// Outside the grid the result is a default-constructed QSizeF. The covered cells of a merged area
// report their own cell size, not the area's.
QSizeF TTableFormatting::GetCellExtent(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    if (!Target)
        return {};
    if (IsMergedCell(TheRow, TheCol) != CellIsMerged)
        return QSizeF(Target->CellRealWidth, Target->CellRealHeight);
    const TMergeArea Area = ClampedArea(*Target);
    double Width = 0;
    double Height = 0;
    for (int Col = Area.ColFrom; Col <= Area.ColTo; ++Col)
        Width += v_Table[TheRow][Col].CellRealWidth;
    for (int Row = Area.RowFrom; Row <= Area.RowTo; ++Row)
        Height += v_Table[Row][TheCol].CellRealHeight;
    return {Width, Height};
}

// Left and top come from the top-left cell, right from the top row's last cell, and bottom from
// the last row's first cell. These are the outer sides that ClearInnerBorders keeps.
TCellBorders TTableFormatting::GetAreaBorders(int TheRow, int TheCol) const
{
    const TCellRep* Target = Cell(TheRow, TheCol);
    if (!Target || IsMergedCell(TheRow, TheCol) != CellIsMerged)
        return GetCellBorders(TheRow, TheCol);
    const TMergeArea Area = ClampedArea(*Target);
    return {Target->CellLeftBorder, v_Table[Area.RowFrom][Area.ColTo].CellRightBorder,
            Target->CellTopBorder, v_Table[Area.RowTo][Area.ColFrom].CellBottomBorder};
}
