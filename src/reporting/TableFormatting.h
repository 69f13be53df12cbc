#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/TextAttrs.h"

#include <QSizeF>
#include <QString>

#include <vector>

class TTextAttrsManager;

enum TCellState : uint8_t
{
    CellIsNormal = 0,
    CellIsMerged = 1,
    IgnoreCell = 2
};

struct TCellRep
{
    bool CellHidden = false;
    bool CellIsText = true;
    bool CellIsUnicode = false;
    uint16_t CellHMergeFromIndex = 0;
    uint16_t CellHMergeToIndex = 0;
    uint16_t CellVMergeFromIndex = 0;
    uint16_t CellVMergeToIndex = 0;
    int CellWidth = 0; // required width; 0 = free
    int CellRealWidth = 0;
    int CellRealHeight = 0;
    uint8_t CellLeftBorder = 1; // 1 draws that side, 0 not; more draws a thicker line
    uint8_t CellRightBorder = 1;
    uint8_t CellTopBorder = 1;
    uint8_t CellBottomBorder = 1;
    int CellClsId = 0;
    int CellObjId = 0;
    int CellFontIndex = 0;
    TFontStyles CellFontStyles;
    TAlphaColor CellFontColor = ReportBlack;
    TTextAlign CellTextAlign = TTextAlign::Leading;
    QString CellText;
    TAlphaColor CellBackground = ReportWhite;
    TAlphaColor CellBorder = ReportBlack;
    CB_TblCalcDimensions CellCalcdimensions;
    CB_TblDrawObject CellDrawObj;
};

using TCellGrid = std::vector<std::vector<TCellRep>>;

// The rows and columns a merged area spans.
struct TMergeArea
{
    int RowFrom = 0;
    int RowTo = 0;
    int ColFrom = 0;
    int ColTo = 0;
};

struct TCellBorders
{
    uint8_t Left = 1;
    uint8_t Right = 1;
    uint8_t Top = 1;
    uint8_t Bottom = 1;
};

// One table of the report: a grid of text or placeholder cells, each with its font,
// alignment, colours and borders, with merged areas, hidden cells and fixed column widths.
// Writes outside the grid's rows or columns grow it by one row or column; other operations
// on a cell outside the grid do nothing.
class TTableFormatting
{
public:
    // The manager is shared with the report's markup and must outlive the table.
    TTableFormatting(int Rows, int Columns, double TblFontSize, TFontStyles TblFontStyles,
                     TAlphaColor TblFontColor, TTextAttrsManager& SharedTextAttrsManager);

    const TCellGrid& GetTable() const { return v_Table; }
    int GetRowCount() const { return static_cast<int>(v_Table.size()); }
    int GetColCount() const { return v_Table.empty() ? 0 : static_cast<int>(v_Table[0].size()); }
    TTextAttrsManager& GetTextAttrsManager() const { return v_TextAttrsManager; }

    void SetText(int TheRow, int TheCol, const QString& TheText);
    QString GetText(int TheRow, int TheCol) const;
    void SetPlaceHolder(int TheRow, int TheCol, int ClsId, int ObjId,
                        CB_TblCalcDimensions CalcDimensions, CB_TblDrawObject DrawObject);
    TPlaceHolderId GetPlaceHolder(int TheRow, int TheCol) const;

    void MergeCells(int RowFrom, int RowTo, int ColFrom, int ColTo);
    TCellState IsMergedCell(int TheRow, int TheCol, TMergeArea* Area = nullptr) const;

    // A font size <= 0 keeps the cell's font.
    void SetCellTextAttrs(int TheRow, int TheCol, double FontSize, TFontStyles FontStyles,
                          TAlphaColor FontColor);
    TTextDrawAttrs GetCellTextAttrs(int TheRow, int TheCol) const;
    void SetCellFontColor(int TheRow, int TheCol, TAlphaColor FontColor);
    void SetCellTextAlign(int TheRow, int TheCol, TTextAlign TextAlign);
    TTextAlign GetCellTextAlign(int TheRow, int TheCol) const;
    void SetCellBackground(int TheRow, int TheCol, TAlphaColor Background);
    TAlphaColor GetCellBackground(int TheRow, int TheCol) const;
    void SetCellBorderColor(int TheRow, int TheCol, TAlphaColor BorderColor);
    TAlphaColor GetCellBorderColor(int TheRow, int TheCol) const;
    void SetCellHidden(int TheRow, int TheCol, bool Hidden);
    bool GetCellHidden(int TheRow, int TheCol) const;
    void SetCellAllBorders(int TheRow, int TheCol, uint8_t TheVal);
    void SetCellLeftBorder(int TheRow, int TheCol, uint8_t TheVal);
    void SetCellRightBorder(int TheRow, int TheCol, uint8_t TheVal);
    void SetCellTopBorder(int TheRow, int TheCol, uint8_t TheVal);
    void SetCellBottomBorder(int TheRow, int TheCol, uint8_t TheVal);
    TCellBorders GetCellBorders(int TheRow, int TheCol) const;
    int GetCellWidth(int TheRow, int TheCol) const;
    bool IsTextCell(int TheRow, int TheCol) const;

    // A font size <= 0 takes the font of the row's first cell.
    void SetRowTextAttrs(int TheRow, double FontSize, TFontStyles FontStyles,
                         TAlphaColor FontColor);
    void SetRowTextAlign(int TheRow, TTextAlign TextAlign);
    void SetRowBackground(int TheRow, TAlphaColor Background);
    // Top and bottom of every cell, left of the first, right of the last.
    void SetRowAllBorders(int TheRow, uint8_t TheVal);
    void SetRowTopBorder(int TheRow, uint8_t TheVal);
    void SetRowBottomBorder(int TheRow, uint8_t TheVal);

    void SetColWidth(int TheCol, int TheWidth);
    // A font size <= 0 takes the font of the column's cell in the first row.
    void SetColTextAttrs(int TheCol, double FontSize, TFontStyles FontStyles,
                         TAlphaColor FontColor);
    void SetColTextAlign(int TheCol, TTextAlign TextAlign);
    void SetColBackground(int TheCol, TAlphaColor Background);
    // Left and right of every cell, top of the first row's cell, bottom of the last row's.
    void SetColAllBorders(int TheCol, uint8_t TheVal);
    void SetColLeftBorder(int TheCol, uint8_t TheVal);
    void SetColRightBorder(int TheCol, uint8_t TheVal);

    void SetTblTextAttrs(double FontSize, TFontStyles FontStyles, TAlphaColor FontColor);
    void SetTblBackground(TAlphaColor Background);
    void SetTblBorderColor(TAlphaColor BorderColor);
    // The table's outline.
    void SetTblAllBorders(uint8_t TheVal);

    // Computes every cell's real width and height at the manager's current scale; does
    // nothing when the table was laid out at that scale already.
    void CalcTblDimensions(const CB_GetPlaceHolder& GetPlaceHolder);

    // After layout: the sum of the first row's widths and of the rows' heights.
    int GetTableWidth() const;
    int GetTableHeight() const;
    // After layout: the width and height a cell covers, the whole area for a merged one.
    QSizeF GetCellExtent(int TheRow, int TheCol) const;
    // The borders of what a cell covers: its own, or for the first cell of a merged area the
    // area's outer sides (taken from the cells along each side).
    TCellBorders GetAreaBorders(int TheRow, int TheCol) const;

private:
    TCellRep* Cell(int TheRow, int TheCol);
    const TCellRep* Cell(int TheRow, int TheCol) const;
    TCellRep& GrowToCell(int TheRow, int TheCol);
    TMergeArea ClampedArea(const TCellRep& TheCell) const;
    void ApplyTextAttrs(TCellRep& TheCell, int FontIndex, TFontStyles FontStyles,
                        TAlphaColor FontColor);
    template <typename TChange> void ForRow(int TheRow, TChange Change);
    template <typename TChange> void ForCol(int TheCol, TChange Change);
    template <typename TChange> void ForAll(TChange Change);

    QSizeF NaturalPlaceHolderSize(const TCellRep& TheCell, const TPlaceHolderObject& Object,
                                  int ReqWidth) const;
    void MeasureCells(const CB_GetPlaceHolder& GetPlaceHolder);
    void ClearInnerBorders();
    void FitMergedAreas(const CB_GetPlaceHolder& GetPlaceHolder);

    int v_FontIndex;
    TFontStyles v_FontStyles;
    TAlphaColor v_FontColor;
    TTextAttrsManager& v_TextAttrsManager;
    TCellGrid v_Table;
    double v_CalcedWithScale = -1;
};
