// The report shown on screen: the PDF's pages one under another, scaled to the drawing
// width, texts inside the page body, cell borders, and only the visible band painted.
// Checked by the pixels of a white image.

#include "GuiEnvironment.h"
#include "reporting/ReportLayout.h"
#include "reporting/ScreenReporting.h"
#include "SampleReport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double PointsPerCm = 28.346456692913385827;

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

class ScreenDrawing : public ::testing::Test
{
protected:
    // Draws the report into a white image Width wide, scrolled by YOffset.
    double Draw(int Width, int Height, double YOffset = 0)
    {
        v_Image = QImage(Width, Height, QImage::Format_ARGB32);
        v_Image.fill(Qt::white);
        QPainter Painter(&v_Image);
        return TScreenReporting::DrawPages(Painter, Width, Height, YOffset, v_Report.Markup(),
                                           v_Report.GetPlaceHolder(), v_Report.Frames());
    }

    double Zoom() const { return v_Image.width() / TReportLayout::PageWidth; }
    // The pixel of a page point on the first page.
    QPoint Pixel(double X, double Y) const
    {
        return QPoint(int(X * Zoom()), int((TReportLayout::PageHeight - Y) * Zoom()));
    }

    // The leftmost column with ink.
    std::optional<int> InkColumn() const
    {
        for (int X = 0; X < v_Image.width(); ++X) {
            for (int Y = 0; Y < v_Image.height(); ++Y)
                if (IsDark(v_Image.pixel(X, Y)))
                    return X;
        }
        return std::nullopt;
    }

    TSampleReport v_Report;
    QImage v_Image;
};

TEST_F(ScreenDrawing, PagesFollowOneAnotherWithAGapAndTextsStayInTheBody)
{
    for (int Index = 0; Index < 80; ++Index)
        v_Report.Add(PText, QStringLiteral("Supply air flows along the ceiling and mixes with "
                                           "the room air before it reaches the occupied zone %1")
                                .arg(Index));
    const double Height = Draw(600, 2000);
    const double PageHeight = TReportLayout::PageHeight * Zoom();
    ASSERT_NEAR(Height, 2 * PageHeight + TScreenReporting::PageGap, 0.01);
    // The gap between the pages is grey, the paper white.
    EXPECT_TRUE(IsColour(v_Image.pixel(300, int(PageHeight) + 5), qRgb(200, 200, 200)));
    EXPECT_TRUE(IsColour(v_Image.pixel(5, int(PageHeight) - 5), qRgb(255, 255, 255)));
    // Texts start at the left margin of 2 cm.
    EXPECT_GE(*InkColumn(), int(2 * PointsPerCm * Zoom()));
}

TEST_F(ScreenDrawing, AWidePictureIsScaledIntoTheBody)
{
    QImage Picture(1200, 300, QImage::Format_ARGB32);
    Picture.fill(qRgb(200, 0, 0));
    v_Report.AddPicture(Picture);
    Draw(794, 1200);
    const QPoint Left = Pixel(2 * PointsPerCm + 2, 0);
    const QPoint Right = Pixel(TReportLayout::PageWidth - 2 * PointsPerCm - 2, 0);
    const QPoint Top = Pixel(0, TReportLayout::PageHeight - 2 * PointsPerCm - 20);
    EXPECT_TRUE(IsColour(v_Image.pixel(Left.x(), Top.y()), qRgb(200, 0, 0)));
    EXPECT_TRUE(IsColour(v_Image.pixel(Right.x(), Top.y()), qRgb(200, 0, 0)));
    EXPECT_TRUE(IsColour(v_Image.pixel(Right.x() + 8, Top.y()), qRgb(255, 255, 255)));
}

TEST_F(ScreenDrawing, PlainBordersOutlineTheCellAndThickOnesAreDrawnSeparately)
{
    TTableFormatting& Table = v_Report.NewTable(1, 2);
    Table.SetColWidth(0, 100);
    Table.SetColWidth(1, 100);
    Table.SetText(0, 0, QStringLiteral("a"));
    Table.SetText(0, 1, QStringLiteral("b"));
    Table.SetCellRightBorder(0, 1, 6);
    v_Report.AddTable(Table);
    Draw(794, 1200);
    const double Left = 2 * PointsPerCm;
    const double Top = TReportLayout::PageHeight - 2 * PointsPerCm;
    const int Middle = Pixel(0, Top - Table.GetTable()[0][0].CellRealHeight / 2.0 - 8).y();
    // The first cell's left edge is a thin dark line.
    EXPECT_TRUE(IsDark(v_Image.pixel(Pixel(Left, 0).x(), Middle)));
    EXPECT_FALSE(IsDark(v_Image.pixel(Pixel(Left, 0).x() + 4, Middle)));
    // The thick right border covers pixels on both sides of the cell's right edge.
    const int Right = Pixel(Left + 200, 0).x();
    EXPECT_TRUE(IsDark(v_Image.pixel(Right - 3, Middle)));
    EXPECT_TRUE(IsDark(v_Image.pixel(Right + 3, Middle)));
    // The thin borders of the same cell stay thin.
    EXPECT_FALSE(IsDark(v_Image.pixel(Pixel(Left + 100, 0).x() + 4, Middle)));
}

TEST_F(ScreenDrawing, OnlyTheVisibleBandIsPainted)
{
    TTableFormatting& Table = v_Report.NewTable(1, 1);
    Table.SetColWidth(0, 200);
    Table.SetText(0, 0, QStringLiteral("green"));
    Table.SetRowBackground(0, 0xFF00A000);
    v_Report.AddTable(Table);
    Draw(794, 1200);
    const QPoint Cell =
        Pixel(2 * PointsPerCm + 150, TReportLayout::PageHeight - 2 * PointsPerCm - 12);
    ASSERT_TRUE(IsColour(v_Image.pixel(Cell), qRgb(0, 160, 0)));

    // Scrolled down by a page and a half, the view shows nothing of the first page.
    const double Offset = 1.5 * TReportLayout::PageHeight * Zoom();
    Draw(794, 300, Offset);
    for (int Y = 0; Y < 300; Y += 10)
        EXPECT_TRUE(IsColour(v_Image.pixel(Cell.x(), Y), qRgb(255, 255, 255))) << Y;
}

} // namespace
