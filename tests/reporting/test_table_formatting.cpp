/*
 * Tests the table layout class: a grid of cells is built with a row count, a column count and a
 * default font and colour, then filled by text, placeholder, merge, border and attribute setters.
 * CalcTblDimensions then lays it out using the fixture's shared text measuring manager. The tests
 * read the results back from each cell's CellRealWidth and CellRealHeight and from the table
 * totals. The fixture helpers rebuild the expected sizes from the same manager: the measured text
 * plus 0.5, rounded, plus 8 across and 6 down.
 */
#include "reporting/TableFormatting.h"
#include "reporting/TextAttrsManager.h"
#include "reporting/TextWrapping.h"

#include <gtest/gtest.h>

namespace {

class TableFormattingTest : public ::testing::Test
{
protected:
    // Every test starts at scale 1, so measured sizes are the font's own sizes at the cell's point
    // size; a test that wants another scale sets it before building its table.
    TableFormattingTest() { v_Manager.SetScale(1.0); }

    // Measures with cell (0,0)'s attributes whatever the text, so it only holds while every cell
    // keeps the table font. Example: a text 30.2 wide gives nearbyint(30.2 + 0.5 + 8) = 39.
    int NaturalWidth(const TTableFormatting& Table, const QString& Text)
    {
        return static_cast<int>(std::nearbyint(
            v_Manager.GetTextDims(Text, Table.GetCellTextAttrs(0, 0)).width() + 0.5 + 8));
    }
    // The expected height of a row whose cells each fit on one line: one line of "x" plus 0.5,
    // rounded, plus 6.
    int NaturalHeight(const TTableFormatting& Table)
    {
        return static_cast<int>(std::nearbyint(
            v_Manager.GetTextDims(u"x", Table.GetCellTextAttrs(0, 0)).height() + 0.5 + 6));
    }

    // Each table takes this manager by reference and measures with it, so a scale change here
    // reaches tables already built.
    TTextAttrsManager v_Manager{1.0};
};

TEST_F(TableFormattingTest, FreshCellIsALeadingTextCellOnWhiteWithBlackBorders)
{
    // The arguments are rows, columns, font size, font styles, font colour and the measuring
    // manager.
    TTableFormatting Table(2, 2, 12, TFontStyle::Bold, 0xFF123456, v_Manager);
    const TCellRep& Cell = Table.GetTable()[1][1];
    EXPECT_TRUE(Cell.CellIsText);
    EXPECT_FALSE(Cell.CellHidden);
    EXPECT_EQ(Cell.CellTextAlign, TTextAlign::Leading);
    EXPECT_EQ(Cell.CellBackground, 0xFFFFFFFFu);
    EXPECT_EQ(Cell.CellBorder, 0xFF000000u);
    const TCellBorders Borders = Table.GetCellBorders(1, 1);
    // Only the sum of the four sides is checked here.
    EXPECT_EQ(Borders.Left + Borders.Right + Borders.Top + Borders.Bottom, 4);
    const TTextDrawAttrs Attrs = Table.GetCellTextAttrs(1, 1);
    EXPECT_DOUBLE_EQ(Attrs.FontSize, 12);
    EXPECT_EQ(Attrs.FontStyles, TFontStyles(TFontStyle::Bold));
    EXPECT_EQ(Attrs.FontColor, 0xFF123456u);
}

TEST_F(TableFormattingTest, WritesPastTheEndGrowByOneRowOrColumn)
{
    TTableFormatting Table(3, 2, 12, {}, 0xFF000000, v_Manager);
    // Row 7 is past the end, so a single row is appended as row 3 rather than growing the table to
    // eight rows.
    Table.SetText(7, 0, QStringLiteral("row"));
    ASSERT_EQ(Table.GetRowCount(), 4);
    EXPECT_EQ(Table.GetText(3, 0), QStringLiteral("row"));
    // The third and fourth arguments are a class id and an object id. Column 9 becomes the new
    // column 2, and every row gets that column.
    Table.SetPlaceHolder(0, 9, 14, 2, {}, {});
    ASSERT_EQ(Table.GetColCount(), 3);
    for (const auto& Row : Table.GetTable())
        EXPECT_EQ(Row.size(), 3u);
    EXPECT_FALSE(Table.IsTextCell(0, 2));
    EXPECT_EQ(Table.GetPlaceHolder(0, 2).ObjId, 2);
    // The delta is outside the single-byte range, so writing it marks the cell's attributes as
    // Unicode.
    Table.SetText(0, 0, QStringLiteral("\u0394T"));
    EXPECT_TRUE(Table.GetCellTextAttrs(0, 0).FontIsUnicode);
    // Other operations outside the grid do nothing.
    Table.SetCellBackground(10, 10, 0xFF00FF00);
    // A negative row is not appended, unlike a row past the end.
    Table.SetText(-1, 0, QStringLiteral("no"));
    EXPECT_EQ(Table.GetRowCount(), 4);
}

TEST_F(TableFormattingTest, MergeCellsNeedsAValidAreaOfTwoCells)
{
    TTableFormatting Table(3, 3, 12, {}, 0xFF000000, v_Manager);
    // The arguments are first row, last row, first column and last column. This area is a single
    // cell, so nothing is merged.
    Table.MergeCells(0, 0, 1, 1);
    // Row 3 lies outside a three-row grid.
    Table.MergeCells(0, 3, 0, 1);
    // The first row comes after the last row.
    Table.MergeCells(1, 0, 0, 1);
    for (int Row = 0; Row < 3; ++Row)
        for (int Col = 0; Col < 3; ++Col)
            EXPECT_EQ(Table.IsMergedCell(Row, Col), CellIsNormal) << Row << "," << Col;

    // Merges rows 0 to 1 over columns 0 to 2.
    Table.MergeCells(0, 1, 0, 2);
    TMergeArea Area;
    // Only the top-left cell reports CellIsMerged and fills in the area's far corner.
    EXPECT_EQ(Table.IsMergedCell(0, 0, &Area), CellIsMerged);
    EXPECT_EQ(Area.RowTo, 1);
    EXPECT_EQ(Area.ColTo, 2);
    // Cells inside the area other than the top-left one are reported as IgnoreCell.
    EXPECT_EQ(Table.IsMergedCell(1, 2), IgnoreCell);
    EXPECT_EQ(Table.IsMergedCell(2, 0), CellIsNormal);
}

TEST_F(TableFormattingTest, LayoutGivesRowsOneHeightAndColumnsTheirWidestCell)
{
    TTableFormatting Table(2, 2, 12, {}, 0xFF000000, v_Manager);
    Table.SetText(0, 0, QStringLiteral("short"));
    Table.SetText(1, 0, QStringLiteral("a much longer text"));
    Table.SetText(0, 1, QStringLiteral("x"));
    Table.CalcTblDimensions({});
    const TCellGrid& Grid = Table.GetTable();
    // Column 0 takes the width of its widest text, the row 1 cell, even in row 0.
    EXPECT_EQ(Grid[0][0].CellRealWidth, NaturalWidth(Table, QStringLiteral("a much longer text")));
    EXPECT_EQ(Grid[0][0].CellRealWidth, Grid[1][0].CellRealWidth);
    // Cell (1,1) is empty, but it still gets the width of the "x" above it in column 1.
    EXPECT_EQ(Grid[1][1].CellRealWidth, NaturalWidth(Table, QStringLiteral("x")));
    EXPECT_EQ(Grid[0][1].CellRealHeight, NaturalHeight(Table));
    // Both rows hold single lines, so each row gets NaturalHeight and the table is twice that.
    EXPECT_EQ(Table.GetTableHeight(), 2 * NaturalHeight(Table));
    EXPECT_EQ(Table.GetTableWidth(), Grid[0][0].CellRealWidth + Grid[0][1].CellRealWidth);
}

TEST_F(TableFormattingTest, LayoutRunsOnlyWhenTheScaleChanged)
{
    TTableFormatting Table(1, 1, 12, {}, 0xFF000000, v_Manager);
    Table.SetText(0, 0, QStringLiteral("abc"));
    Table.CalcTblDimensions({});
    const int Width = Table.GetTable()[0][0].CellRealWidth;
    // The text changes but the scale does not, so the next layout call keeps the old widths.
    Table.SetText(0, 0, QStringLiteral("a far longer text"));
    Table.CalcTblDimensions({});
    EXPECT_EQ(Table.GetTable()[0][0].CellRealWidth, Width);
    // Only a scale change lets layout run again. The longer text is then wider even at 0.75.
    v_Manager.SetScale(0.75);
    Table.CalcTblDimensions({});
    EXPECT_GT(Table.GetTable()[0][0].CellRealWidth, Width);
}

TEST_F(TableFormattingTest, RequiredWidthWrapsTheTextAndCutsLongWords)
{
    TTableFormatting Table(1, 2, 12, {}, 0xFF000000, v_Manager);
    const QString Text = QStringLiteral("Supply and exhaust grilles");
    Table.SetText(0, 0, Text);
    Table.SetText(0, 1, QStringLiteral("Unbreakablewordwiderthanitscolumn"));
    // A set column width is used as is, with no natural-width measurement.
    Table.SetColWidth(0, 80);
    Table.SetColWidth(1, 40);
    Table.CalcTblDimensions({});
    const TCellGrid& Grid = Table.GetTable();
    EXPECT_EQ(Grid[0][0].CellRealWidth, 80);
    EXPECT_EQ(Grid[0][1].CellRealWidth, 40);
    const TTextDrawAttrs Attrs = Table.GetCellTextAttrs(0, 1);
    const double Wrapped = TTextWrapping::WrappedTextHeight(
        v_Manager, QStringLiteral("Unbreakablewordwiderthanitscolumn"), Attrs, 40 - 8);
    const double Line = v_Manager.GetTextDims(u"x", Attrs).height();
    EXPECT_GE(Wrapped, 6 * Line) << "the word is cut into many lines";
    // The row takes the height of its tallest cell, so cell (0,0) gets column 1's wrapped height
    // plus 0.5, rounded, plus 6.
    EXPECT_EQ(Grid[0][0].CellRealHeight, static_cast<int>(std::nearbyint(Wrapped + 0.5 + 6)));
}

TEST_F(TableFormattingTest, MergedAreaLosesInnerBordersAndKeepsItsOutline)
{
    TTableFormatting Table(2, 3, 12, {}, 0xFF000000, v_Manager);
    Table.MergeCells(0, 0, 0, 2);
    // Gives the right side of the area's last cell a width of 2.
    Table.SetCellRightBorder(0, 2, 2);
    Table.CalcTblDimensions({});
    const TCellGrid& Grid = Table.GetTable();
    // Within the merged row, layout clears the inner sides and keeps only the outer left and right
    // sides.
    EXPECT_EQ(Grid[0][0].CellLeftBorder, 1);
    EXPECT_EQ(Grid[0][0].CellRightBorder, 0);
    EXPECT_EQ(Grid[0][1].CellLeftBorder, 0);
    EXPECT_EQ(Grid[0][1].CellRightBorder, 0);
    EXPECT_EQ(Grid[0][2].CellLeftBorder, 0);
    EXPECT_EQ(Grid[0][2].CellRightBorder, 2);
    // Row 1 is outside the area and keeps its inner border.
    EXPECT_EQ(Grid[1][1].CellLeftBorder, 1);

    const TCellBorders Area = Table.GetAreaBorders(0, 0);
    EXPECT_EQ(Area.Left, 1);
    EXPECT_EQ(Area.Right, 2);
    // The area covers all three columns, so its extent is the table width.
    EXPECT_EQ(Table.GetCellExtent(0, 0).width(), Table.GetTableWidth());
}

TEST_F(TableFormattingTest, MergedTextWiderThanItsColumnsRaisesTheAreasLastRow)
{
    TTableFormatting Table(3, 2, 12, {}, 0xFF000000, v_Manager);
    Table.SetText(0, 0, QStringLiteral("A title much wider than both narrow columns below it"));
    // Merges rows 0 to 1 over columns 0 to 1, the whole width of the table.
    Table.MergeCells(0, 1, 0, 1);
    Table.SetText(2, 0, QStringLiteral("ab"));
    Table.SetText(2, 1, QStringLiteral("cd"));
    Table.CalcTblDimensions({});
    const TCellGrid& Grid = Table.GetTable();
    const int Single = NaturalHeight(Table);
    // The extra height the wrapped title needs goes to the area's last row, row 1, while row 0
    // keeps a single-line height.
    EXPECT_EQ(Grid[0][0].CellRealHeight, Single);
    EXPECT_GT(Grid[1][0].CellRealHeight, Single);
    EXPECT_EQ(Grid[1][1].CellRealHeight, Grid[1][0].CellRealHeight);
    EXPECT_EQ(Grid[2][0].CellRealHeight, Single);
    const double Wrapped = TTextWrapping::WrappedTextHeight(
        v_Manager, Table.GetText(0, 0), Table.GetCellTextAttrs(0, 0), Table.GetTableWidth() - 8);
    // The area's extent is rows 0 and 1 together, which equals the wrapped title height plus 0.5,
    // rounded, plus 6.
    EXPECT_EQ(Table.GetCellExtent(0, 0).height(), std::nearbyint(Wrapped + 0.5 + 6));
}

TEST_F(TableFormattingTest, PlaceHoldersTakeTheSizeOfTheirObject)
{
    v_Manager.SetScale(0.75);
    const QImage Logo(200, 100, QImage::Format_RGB32);
    TTableFormatting Table(1, 2, 12, {}, 0xFF000000, v_Manager);
    // Class id 1 has no size callback, so the cell takes its size from the object that the layout
    // callback returns.
    Table.SetPlaceHolder(0, 0, 1, 0, {}, {});
    // Class id 9 gets its size from this callback.
    Table.SetPlaceHolder(0, 1, 9, 0, [](const TPlaceHolderObject&, int) { return QSizeF(50, 30); },
                         {});
    // Layout asks this callback for each placeholder's object by class id; any class other than 1
    // gets an empty object.
    Table.CalcTblDimensions([&](int ClsId, int) -> TPlaceHolderObject {
        if (ClsId == 1)
            return &Logo;
        return std::monostate();
    });
    const TCellGrid& Grid = Table.GetTable();
    EXPECT_EQ(Grid[0][0].CellRealWidth, 156); // 200 x 0.75 + 6
    // The callback's 50 is used without the 0.75 scale, plus 6. The image's 200 is scaled.
    // Placeholder cells add 6 across, not the 8 that text cells get.
    EXPECT_EQ(Grid[0][1].CellRealWidth, 56);
    EXPECT_EQ(Grid[0][0].CellRealHeight, 81); // 100 x 0.75 + 6
}

// One border setter call with the expected sides of four cells after it runs.
struct TBorderCase
{
    const char* Name;
    // A plain function pointer, so the cases below must use lambdas that capture nothing.
    void (*Apply)(TTableFormatting&);
    // Expected left, right, top, bottom of the cells (0,0), (1,1), (2,2), (0,2).
    int Expected[4][4];
};

TEST_F(TableFormattingTest, BorderSettersReachTheirSides)
{
    // Table outline: only the outer sides become 2. Row: row 0's left, right, top and bottom
    // outline becomes 0, and its inner sides stay 1. Column: column 2's outline becomes 3, and
    // neighbouring cells such as (1,1) keep their own sides.
    const TBorderCase Cases[] = {
        {"table outline",
         [](TTableFormatting& T) { T.SetTblAllBorders(2); },
         {{2, 1, 2, 1}, {1, 1, 1, 1}, {1, 2, 1, 2}, {1, 2, 2, 1}}},
        {"row",
         [](TTableFormatting& T) { T.SetRowAllBorders(0, 0); },
         {{0, 1, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}}},
        {"column",
         [](TTableFormatting& T) { T.SetColAllBorders(2, 3); },
         {{1, 1, 1, 1}, {1, 1, 1, 1}, {3, 3, 1, 3}, {3, 3, 3, 1}}},
    };
    // The cell coordinates, in the same order as each case's Expected rows.
    const int Cells[4][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 2}};
    for (const TBorderCase& Case : Cases) {
        // Each case gets a new 3 x 3 table, so the setters' effects don't add up across cases.
        TTableFormatting Table(3, 3, 12, {}, 0xFF000000, v_Manager);
        Case.Apply(Table);
        for (int Index = 0; Index < 4; ++Index) {
            const TCellBorders B = Table.GetCellBorders(Cells[Index][0], Cells[Index][1]);
            // Comparing whole arrays makes a failure print all four sides at once.
            EXPECT_EQ((std::array<int, 4>{B.Left, B.Right, B.Top, B.Bottom}),
                      (std::array<int, 4>{Case.Expected[Index][0], Case.Expected[Index][1],
                                          Case.Expected[Index][2], Case.Expected[Index][3]}))
                << Case.Name << " cell " << Index;
        }
    }
}

TEST_F(TableFormattingTest, NonPositiveSizesKeepOrBorrowTheFont)
{
    TTableFormatting Table(2, 2, 12, {}, 0xFF000000, v_Manager);
    Table.SetCellTextAttrs(0, 0, 18, TFontStyle::Bold, 0xFFFF0000);
    // A size of 0 keeps the 18 already set, while the colour is still replaced.
    Table.SetCellTextAttrs(0, 0, 0, {}, 0xFF00FF00);
    EXPECT_DOUBLE_EQ(Table.GetCellTextAttrs(0, 0).FontSize, 18);
    EXPECT_EQ(Table.GetCellTextAttrs(0, 0).FontColor, 0xFF00FF00u);
    // A size of -1 gives (0,1) the 18 of cell (0,0), not the table's 12.
    Table.SetRowTextAttrs(0, -1, {}, 0xFF0000FF);
    EXPECT_DOUBLE_EQ(Table.GetCellTextAttrs(0, 1).FontSize, 18);
    // A size of 0 gives (1,1) the 18 that (0,1) has held since the row call.
    Table.SetColTextAttrs(1, 0, {}, 0xFF0000FF);
    EXPECT_DOUBLE_EQ(Table.GetCellTextAttrs(1, 1).FontSize, 18);
    // A positive size and new styles reach every cell, including cells that never had 18.
    Table.SetTblTextAttrs(9, TFontStyle::Italic, 0xFF000000);
    EXPECT_DOUBLE_EQ(Table.GetCellTextAttrs(1, 0).FontSize, 9);
    EXPECT_EQ(Table.GetCellTextAttrs(1, 0).FontStyles, TFontStyles(TFontStyle::Italic));
}

} // namespace
