#include "views/SimpleView.h"

#include "foundation/MessageTable.h"
#include "foundation/Units.h"
#include "GuiEnvironment.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace PictureTest;

// A room wall of 5 x 3 m with a comfort zone 0.5 m from each side and 2 m high.
TProjectionData Wall5x3()
{
    TProjectionData Data;
    Data.ProjWidth = 5;
    Data.ProjHeight = 3;
    Data.ComfortWidth = 4;
    Data.ComfortHeight = 2;
    Data.Comfort = {{0.5, 0}, {4.5, 2}};
    return Data;
}

const TProjectionStrings Captions{QStringLiteral("Left wall"), QStringLiteral("Right wall"),
                                  QStringLiteral("Ceiling"), QStringLiteral("Floor")};

// The pixel of a room point (Y up) of the last drawing.
QPoint Pixel(const TSimpleView& View, double X, double Y, double ProjHeight)
{
    return View.WorldToPixel(X, ProjHeight - Y).toPoint();
}

class SimpleView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        v_Messages.Install();
        TLength::Unit().SetCurrentIndex(0);
    }

    QImage Draw(int Width, int Height, const TProjectionData& Data = Wall5x3())
    {
        TCanvas Canvas(Width, Height);
        View = std::make_unique<TSimpleView>(Canvas.Painter.get());
        View->SetDimensions(Width, Height);
        View->DrawView(Data, Captions);
        return Canvas.Finish();
    }

    TFrm_Msgs v_Messages;
    std::unique_ptr<TSimpleView> View;
};

TEST_F(SimpleView, DrawsTheSurfaceInTheWallColourAndTheComfortZoneAsAShade)
{
    const QImage Image = Draw(800, 600);
    const QRgb Wall = TColorStore::GetColor(TColorStore::Walls);
    const QRgb Comfort = TColorStore::GetColor(TColorStore::ComfortZone);
    // Above the comfort zone, beside it, and inside it.
    EXPECT_TRUE(Near(Image.pixel(Pixel(*View, 2.5, 2.5, 3)), Wall));
    EXPECT_TRUE(Near(Image.pixel(Pixel(*View, 0.25, 1, 3)), Wall));
    EXPECT_TRUE(Near(Image.pixel(Pixel(*View, 4.75, 1, 3)), Wall));
    EXPECT_TRUE(Near(Image.pixel(Pixel(*View, 2.5, 1, 3)), Comfort, 2));
    EXPECT_TRUE(Near(Image.pixel(Pixel(*View, 0.55, 1.95, 3)), Comfort, 2));
    // The comfort zone has no outline: its top edge is shade, not ink.
    const QPoint TopEdge = Pixel(*View, 2.5, 2, 3);
    EXPECT_FALSE(IsDark(Image.pixel(TopEdge)));
    EXPECT_FALSE(IsDark(Image.pixel(TopEdge - QPoint(0, 1))));
    // The surface has a black outline.
    EXPECT_TRUE(InkAt(Image, Pixel(*View, 2.5, 3, 3)));
    EXPECT_TRUE(InkAt(Image, Pixel(*View, 0, 1.5, 3)));
}

TEST_F(SimpleView, KeepsTheRoomsProportionsAndLeavesMarginsForTheTexts)
{
    const QImage Image = Draw(800, 600);
    const QPoint TopLeft = Pixel(*View, 0, 3, 3);
    const QPoint BottomRight = Pixel(*View, 5, 0, 3);
    EXPECT_NEAR(double(BottomRight.x() - TopLeft.x()) / (BottomRight.y() - TopLeft.y()), 5.0 / 3,
                0.01);
    // Captions above the surface, length labels left of it and below it.
    EXPECT_GT(TopLeft.y(), 10);
    EXPECT_GT(TopLeft.x(), 20);
    EXPECT_LT(BottomRight.y(), Image.height() - 25);
    EXPECT_LE(BottomRight.x(), Image.width() - 1);
    // Everything stays on the picture: no ink on its last column and row.
    EXPECT_EQ(DarkPixels(Image, QRect(Image.width() - 1, 0, 1, Image.height())), 0);
    EXPECT_EQ(DarkPixels(Image, QRect(0, Image.height() - 1, Image.width(), 1)), 0);
}

TEST_F(SimpleView, WritesTheBorderCaptionsAndTheLengthLabels)
{
    const QImage Image = Draw(800, 600);
    const QPoint TopLeft = Pixel(*View, 0, 3, 3);
    const QPoint TopRight = Pixel(*View, 5, 3, 3);
    const QPoint BottomLeft = Pixel(*View, 0, 0, 3);
    const QPoint BottomMiddle = Pixel(*View, 2.5, 0, 3);
    // Left, right and top captions in the row above the surface.
    EXPECT_GT(DarkPixels(Image, QRect(TopLeft.x(), 0, 60, TopLeft.y() - 1)), 30);
    EXPECT_GT(DarkPixels(Image, QRect(TopRight.x() - 60, 0, 60, TopRight.y() - 1)), 30);
    EXPECT_GT(DarkPixels(Image, QRect(BottomMiddle.x() - 30, 0, 60, TopLeft.y() - 1)), 30);
    // The bottom caption under the middle.
    EXPECT_GT(DarkPixels(Image, QRect(BottomMiddle.x() - 30, BottomMiddle.y() + 3, 60, 20)), 30);
    // "3.00 m" left of the top edge and "0.00 m" left of the bottom edge, each with a tick.
    EXPECT_GT(DarkPixels(Image, QRect(0, TopLeft.y() - 8, TopLeft.x() - 5, 16)), 20);
    EXPECT_GT(DarkPixels(Image, QRect(0, BottomLeft.y() - 8, BottomLeft.x() - 5, 16)), 20);
    EXPECT_TRUE(InkAt(Image, TopLeft - QPoint(3, 0)));
    // Nothing is written inside the surface.
    EXPECT_EQ(DarkPixels(Image, QRect(TopLeft + QPoint(3, 3), BottomMiddle - QPoint(0, 3))), 0);
}

TEST_F(SimpleView, ScalesWithTheSizeAsked)
{
    Draw(400, 300);
    const double Small = Pixel(*View, 5, 0, 3).x() - Pixel(*View, 0, 0, 3).x();
    Draw(1600, 1200);
    const double Large = Pixel(*View, 5, 0, 3).x() - Pixel(*View, 0, 0, 3).x();
    // The margins for the texts stay the same, so the surface grows a little more than 4 x.
    EXPECT_GT(Large, 4 * Small);
    EXPECT_LT(Large, 5 * Small);
}

TEST_F(SimpleView, AThumbnailFillsItsBoxFromTheCornerWithoutTexts)
{
    const QImage Image = Draw(180, 120);
    EXPECT_DOUBLE_EQ(View->GetOriginX(), 0);
    EXPECT_DOUBLE_EQ(View->GetOriginY(), 0);
    EXPECT_DOUBLE_EQ(View->GetScaleX(), 36); // min(180 / 5, 120 / 3)
    // The outline runs along the box's top and left edge, and no ink lies outside it.
    EXPECT_TRUE(IsDark(Image.pixel(90, 0)));
    EXPECT_TRUE(IsDark(Image.pixel(0, 50)));
    EXPECT_EQ(DarkPixels(Image, QRect(0, 110, 180, 10)), 0);
    const QRgb Comfort = TColorStore::GetColor(TColorStore::ComfortZone);
    EXPECT_TRUE(Near(Image.pixel(90, 90), Comfort, 2));
}

TEST_F(SimpleView, TheBitmapSizeHoldsTheProjectionAtTheLargestScale)
{
    TCanvas Canvas(10, 10);
    TSimpleView Sizer(Canvas.Painter.get());
    int Width = 0;
    int Height = 0;
    Sizer.CalcBitmapSize(800, 600, false, 5, 3, Width, Height);
    EXPECT_LE(Width, 800);
    EXPECT_LE(Height, 600);
    EXPECT_TRUE(Width == 800 || Height == 600) << Width << " x " << Height;
    // In a flat box the height bounds the scale, and a legend takes height from the surface.
    int Flat = 0;
    int FlatHeight = 0;
    Sizer.CalcBitmapSize(800, 400, false, 5, 3, Flat, FlatHeight);
    EXPECT_EQ(FlatHeight, 400);
    int WithLegend = 0;
    Sizer.CalcBitmapSize(800, 400, true, 5, 3, WithLegend, FlatHeight);
    EXPECT_EQ(FlatHeight, 400);
    EXPECT_LT(WithLegend, Flat);
    Sizer.CalcBitmapSize(800, 600, false, 3, 5, Width, Height);
    EXPECT_EQ(Height, 600) << "a tall surface is bounded by the height";
}

TEST_F(SimpleView, ASurfaceWithoutSizeStillDraws)
{
    TProjectionData Empty;
    const QImage Image = Draw(300, 200, Empty);
    EXPECT_TRUE(std::isfinite(View->GetScaleX()));
    EXPECT_GT(View->GetScaleX(), 0);
    EXPECT_FALSE(Image.isNull());
}

} // namespace
