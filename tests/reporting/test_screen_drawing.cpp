// The report drawn on screen: texts wrapped to the drawing width, pictures scaled into it,
// tables widening it, cell borders, and rows above the scroll position left out. Checked by
// the pixels of a white image.

#include "GuiEnvironment.h"
#include "reporting/TableDrawing.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextDrawing.h"
#include "reporting/TextMarkup.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int PictureCls = 1;
constexpr int TableCls = 2;

bool IsDark(QRgb Pixel)
{
    return qRed(Pixel) < 128 && qGreen(Pixel) < 128 && qBlue(Pixel) < 128;
}

bool IsColour(QRgb Pixel, QRgb Expected)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) < 40 &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) < 40 &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) < 40;
}

// A screen report: a markup tree whose placeholders resolve to pictures and tables kept here,
// drawn by one text drawer and one table drawer connected as the report builder connects them.
class ScreenDrawing : public ::testing::Test
{
protected:
    ScreenDrawing()
    {
        v_Markup.SetFontScale(1.0);
        v_Markup.AddTitle(std::make_unique<TMarkupParagraph>(PTitle, TTextAlign::Leading,
                                                             QStringLiteral("Report")));
    }

    TMarkupParagraph* AddText(TParagraphType Type, const QString& Text)
    {
        return v_Markup.AddParagraph(
            std::make_unique<TMarkupParagraph>(Type, TTextAlign::Leading, Text));
    }

    void AddPicture(const QImage& Picture, TTextAlign Align = TTextAlign::Leading)
    {
        v_Pictures.push_back(Picture);
        v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
            PictureCls, int(v_Pictures.size()) - 1, CB_TxtCalcDims(), CB_TxtDrawObject(), Align));
    }

    TTableFormatting& AddTable(int Rows, int Cols)
    {
        v_Tables.push_back(std::make_unique<TTableFormatting>(
            Rows, Cols, 12, TFontStyles(), 0xFF000000, v_Markup.GetTextAttrsManager()));
        v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
            TableCls, int(v_Tables.size()) - 1,
            [this](const TPlaceHolderObject& Object, int) {
                return v_TableDrawing->GetTableSizes(*std::get<TTableFormatting*>(Object));
            },
            [this](const TPlaceHolderObject& Object, double X, double Y, TTextAlign, int) {
                v_TableDrawing->DrawTable(*std::get<TTableFormatting*>(Object), X, Y);
            },
            TTextAlign::Leading));
        return *v_Tables.back();
    }

    // Draws the whole markup into a white image of the given size, scrolled by YOffset.
    QSizeF Draw(int Width, int Height, double YOffset = 0)
    {
        v_Image = QImage(Width, Height, QImage::Format_ARGB32);
        v_Image.fill(Qt::white);
        QPainter Painter(&v_Image);
        const CB_GetPlaceHolder Resolve = [this](int ClsId, int ObjId) -> TPlaceHolderObject {
            if (ClsId == PictureCls && ObjId >= 0 && ObjId < int(v_Pictures.size()))
                return &v_Pictures[ObjId];
            if (ClsId == TableCls && ObjId >= 0 && ObjId < int(v_Tables.size()))
                return v_Tables[ObjId].get();
            return std::monostate();
        };
        TTextDrawing TextDrawing(&Painter, Resolve);
        v_TableDrawing = std::make_unique<TTableDrawing>(&Painter, Resolve);
        // The page scrolls: both drawers work in page coordinates, shifted up by the offset.
        TextDrawing.SetOriginY(-YOffset);
        v_TableDrawing->SetOriginY(-YOffset);
        TextDrawing.SetDimensions(Width, Height, YOffset);
        v_TableDrawing->SetDimensions(Width, Height, YOffset);
        const QSizeF Size = TextDrawing.DrawTextMarkup(v_Markup, 0, 0);
        v_TableDrawing.reset();
        return Size;
    }

    // The first column from the left with a dark pixel between rows Top and Bottom.
    std::optional<int> LeftmostInk(int Top, int Bottom) const
    {
        for (int X = 0; X < v_Image.width(); ++X)
            for (int Y = std::max(0, Top); Y < std::min(Bottom, v_Image.height()); ++Y)
                if (IsDark(v_Image.pixel(X, Y)))
                    return X;
        return std::nullopt;
    }

    // The rows that hold dark pixels, as [top, bottom) bands.
    std::vector<std::pair<int, int>> InkBands() const
    {
        std::vector<std::pair<int, int>> Bands;
        for (int Y = 0; Y < v_Image.height(); ++Y) {
            bool Ink = false;
            for (int X = 0; X < v_Image.width() && !Ink; ++X)
                Ink = IsDark(v_Image.pixel(X, Y));
            if (!Ink)
                continue;
            if (!Bands.empty() && Bands.back().second == Y)
                Bands.back().second = Y + 1;
            else
                Bands.emplace_back(Y, Y + 1);
        }
        return Bands;
    }

    double LineHeight(TParagraphType Type, const QString& Text = QStringLiteral(" "))
    {
        TMarkupParagraph Probe(Type, TTextAlign::Leading, Text);
        return v_Markup.GetTextAttrsManager()
            .GetTextDims(Text, v_Markup.GetParagraphTextAttr(Probe))
            .height();
    }

    TTextMarkup v_Markup{nullptr, 1.0};
    std::vector<QImage> v_Pictures;
    std::vector<std::unique_ptr<TTableFormatting>> v_Tables;
    std::unique_ptr<TTableDrawing> v_TableDrawing;
    QImage v_Image;
};

TEST_F(ScreenDrawing, TextsWrapAtWordEndsAndListItemsContinueAfterTheirPrefix)
{
    const QString Words = QStringLiteral("supply air flows along the ceiling and mixes with the "
                                         "room air before it reaches the occupied zone");
    AddText(PText, Words);
    const double Height = Draw(300, 400).height();

    const double Title = LineHeight(PTitle, QStringLiteral("Report"));
    const double Line = LineHeight(PText);
    // Every line is narrower than 300 pixels, so the text takes several lines.
    const int Lines = int(std::lround((Height - Title) / Line));
    EXPECT_GE(Lines, 3);
    // No ink beyond the drawing width.
    for (int Y = 0; Y < v_Image.height(); ++Y)
        EXPECT_FALSE(IsDark(v_Image.pixel(299, Y))) << "row " << Y;

    // A numbered item's second line starts under its text, not under its number.
    v_Markup.AddTitle(std::make_unique<TMarkupParagraph>(PTitle, TTextAlign::Leading, QString()));
    AddText(PText, QStringLiteral("Steps:"));
    AddText(PNumbered1, Words);
    Draw(300, 400);
    const std::vector<std::pair<int, int>> Bands = InkBands();
    ASSERT_GE(Bands.size(), 3u);
    const int FirstLineStart = *LeftmostInk(Bands[1].first, Bands[1].second);
    const int SecondLineStart = *LeftmostInk(Bands[2].first, Bands[2].second);
    EXPECT_LE(FirstLineStart, 2); // the number "1." at the left edge
    EXPECT_GT(SecondLineStart, FirstLineStart + 5);
}

TEST_F(ScreenDrawing, AWidePictureIsScaledIntoTheView)
{
    QImage Picture(900, 300, QImage::Format_ARGB32);
    Picture.fill(qRgb(200, 0, 0));
    AddPicture(Picture);
    const QSizeF Size = Draw(600, 800);

    const double Title = LineHeight(PTitle, QStringLiteral("Report"));
    const double Third = LineHeight(PPlaceHolder) / 3;
    const int Top = int(std::ceil(Title + Third));
    // 600 pixels wide, height scaled by 2/3 to 200.
    EXPECT_NEAR(Size.height(), Title + Third + 200 + Third, 0.01);
    EXPECT_TRUE(IsColour(v_Image.pixel(1, Top + 1), qRgb(200, 0, 0)));
    EXPECT_TRUE(IsColour(v_Image.pixel(598, Top + 198), qRgb(200, 0, 0)));
    EXPECT_TRUE(IsColour(v_Image.pixel(300, Top + 203), qRgb(255, 255, 255)));
}

TEST_F(ScreenDrawing, PicturesAreAlignedInTheView)
{
    QImage Picture(100, 50, QImage::Format_ARGB32);
    Picture.fill(qRgb(0, 0, 200));
    AddPicture(Picture, TTextAlign::Center);
    AddPicture(Picture, TTextAlign::Trailing);
    Draw(400, 300);
    const std::vector<std::pair<int, int>> Rows = [&] {
        std::vector<std::pair<int, int>> Found;
        for (int Y = 0; Y < v_Image.height(); ++Y)
            for (int X = 0; X < v_Image.width(); ++X)
                if (IsColour(v_Image.pixel(X, Y), qRgb(0, 0, 200))) {
                    if (Found.empty() || Found.back().second + 1 < Y)
                        Found.emplace_back(X, Y);
                    else
                        Found.back().second = Y;
                    break;
                }
        return Found;
    }();
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Rows[0].first, 150); // (400 - 100) / 2
    EXPECT_EQ(Rows[1].first, 300); // 400 - 100
}

TEST_F(ScreenDrawing, AWideTableWidensTheDrawing)
{
    TTableFormatting& Table = AddTable(2, 3);
    for (int Col = 0; Col < 3; ++Col) {
        Table.SetColWidth(Col, 250);
        Table.SetText(0, Col, QStringLiteral("Column %1").arg(Col));
        Table.SetText(1, Col, QStringLiteral("%1").arg(Col * 10));
    }
    const QSizeF Size = Draw(500, 400);
    EXPECT_EQ(Size.width(), Table.GetTableWidth());
    EXPECT_GE(Size.width(), 750);
}

TEST_F(ScreenDrawing, UniformBordersOutlineTheCellAndThickOnesAreDrawnSeparately)
{
    TTableFormatting& Table = AddTable(1, 2);
    Table.SetColWidth(0, 100);
    Table.SetColWidth(1, 100);
    Table.SetTblBackground(0xFFFFFFFF);
    Table.SetTblBorderColor(0xFF000000);
    Table.SetText(0, 0, QStringLiteral("a"));
    Table.SetText(0, 1, QStringLiteral("b"));
    Table.SetCellRightBorder(0, 1, 6);
    Draw(400, 300);
    Table.CalcTblDimensions({});
    const int Top =
        int(std::ceil(LineHeight(PTitle, QStringLiteral("Report")) + LineHeight(PPlaceHolder) / 3));
    const int Middle = Top + Table.GetTable()[0][0].CellRealHeight / 2;
    const int Width0 = Table.GetTable()[0][0].CellRealWidth;
    const int Width1 = Table.GetTable()[0][1].CellRealWidth;

    // The first cell's left edge is a thin dark line.
    EXPECT_TRUE(IsDark(v_Image.pixel(0, Middle)));
    EXPECT_FALSE(IsDark(v_Image.pixel(3, Middle)));
    // The thick right border covers pixels on both sides of the cell's right edge.
    const int Right = Width0 + Width1;
    EXPECT_TRUE(IsDark(v_Image.pixel(Right - 2, Middle)));
    EXPECT_TRUE(IsDark(v_Image.pixel(Right + 2, Middle)));
    // The thin borders of the same cell stay thin.
    EXPECT_FALSE(IsDark(v_Image.pixel(Width0 + 4, Middle)));
}

TEST_F(ScreenDrawing, RowsAboveTheScrollPositionAreLeftOut)
{
    TTableFormatting& Table = AddTable(3, 1);
    Table.SetColWidth(0, 200);
    for (int Row = 0; Row < 3; ++Row) {
        Table.SetText(Row, 0, QStringLiteral("row %1").arg(Row));
        Table.SetRowBackground(Row, 0xFF00A000);
    }
    Table.CalcTblDimensions({});
    const double Title = LineHeight(PTitle, QStringLiteral("Report"));
    const double TableTop = Title + LineHeight(PPlaceHolder) / 3;
    const int RowHeight = Table.GetTable()[0][0].CellRealHeight;

    // Scrolled to the middle of the first row: its lower half would show, but the row starts
    // above the view and is not drawn; the second row is.
    const double Offset = TableTop + RowHeight / 2.0;
    Draw(300, 300, Offset);
    EXPECT_TRUE(IsColour(v_Image.pixel(100, 2), qRgb(255, 255, 255)));
    const int SecondRowTop = int(std::ceil(TableTop + RowHeight - Offset));
    EXPECT_TRUE(IsColour(v_Image.pixel(100, SecondRowTop + 2), qRgb(0, 160, 0)));

    // Without scrolling, the first row is there.
    Draw(300, 300, 0);
    EXPECT_TRUE(IsColour(v_Image.pixel(100, int(TableTop) + 2), qRgb(0, 160, 0)));
}

TEST_F(ScreenDrawing, IconTextsIndentTheirTextAfterTheIcon)
{
    TImageList Icons{QImage(20, 20, QImage::Format_ARGB32)};
    Icons[0].fill(qRgb(0, 0, 0));
    TTextMarkup Markup(&Icons, 1.0);
    Markup.AddTitle(std::make_unique<TMarkupParagraph>(PTitle, TTextAlign::Leading, QString()));
    // Icon texts live under a text paragraph.
    Markup.AddParagraph(
        std::make_unique<TMarkupParagraph>(PText, TTextAlign::Leading, QStringLiteral("Legend:")));
    Markup.AddParagraph(std::make_unique<TMarkupIconTextParagraph>(QStringLiteral("Warning"), 0,
                                                                   TTextAlign::Leading));
    QImage Image(300, 100, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    TTextDrawing Drawing(&Painter, {});
    Drawing.SetDimensions(300, 100, 0);
    const double Height = Drawing.DrawTextMarkup(Markup, 0, 0).height();
    Painter.end();

    // The icon at the left, then a gap of one space, then the text.
    EXPECT_TRUE(IsDark(Image.pixel(10, int(Height) - 5)));
    EXPECT_TRUE(IsColour(Image.pixel(21, int(Height) - 10), qRgb(255, 255, 255)));
    bool TextAfterIcon = false;
    for (int X = 23; X < 120 && !TextAfterIcon; ++X)
        for (int Y = 0; Y < int(Height) && !TextAfterIcon; ++Y)
            TextAfterIcon = IsDark(Image.pixel(X, Y));
    EXPECT_TRUE(TextAfterIcon);
}

} // namespace
