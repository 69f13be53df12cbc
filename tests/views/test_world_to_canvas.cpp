#include "views/WorldToCanvas.h"

#include "GuiEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr TAlphaColor Red = 0xFFFF0000;
constexpr TAlphaColor Blue = 0xFF0000FF;
constexpr TAlphaColor Green = 0xFF00FF00;
constexpr QRgb White = 0xFFFFFFFF;

bool Near(QRgb Actual, QRgb Expected, int Tolerance = 40)
{
    return std::abs(qRed(Actual) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Actual) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Actual) - qBlue(Expected)) <= Tolerance;
}

std::string Hex(QRgb Color)
{
    return QString::number(Color, 16).toStdString();
}

// A white canvas and a room-like world on it: 10 pixels per metre, Y up, world (0, 0) at
// pixel (20, 130). World (1, 1)-(5, 4) is then pixels x 30..70, y 90..120.
class WorldToCanvas : public ::testing::Test
{
protected:
    void SetUp() override { Start(200, 150); }

    void Start(int Width, int Height)
    {
        Drawing.reset();
        Painter.reset();
        Image = QImage(Width, Height, QImage::Format_ARGB32);
        Image.fill(White);
        Painter = std::make_unique<QPainter>(&Image);
        Drawing = std::make_unique<TWorldToCanvas>(Painter.get());
        Drawing->SetOriginX(20);
        Drawing->SetOriginY(130);
        Drawing->SetScaleX(10);
        Drawing->SetScaleY(-10);
        Drawing->SetFontName(QStringLiteral("DejaVu Sans"));
    }

    // Ends the drawing; the pixels can be read afterwards.
    const QImage& Picture()
    {
        if (Painter->isActive())
            Painter->end();
        return Image;
    }

    void RedPen(double Width)
    {
        Drawing->SetPenColor(Red);
        Drawing->SetPenWidth(Width);
    }

    void BlueBrush()
    {
        Drawing->SetBrushColor(Blue);
        Drawing->SetBrushStyle(TBrushKind::Solid);
    }

    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TWorldToCanvas> Drawing;
};

TEST_F(WorldToCanvas, MapsWorldPointsToPixelsAndBack)
{
    EXPECT_EQ(Drawing->WorldToPixel(2.5, 4), QPointF(45, 90));
    EXPECT_EQ(Drawing->PixelToWorld(45, 90), QPointF(2.5, 4));

    Drawing->SetScaleX(30);
    Drawing->SetScaleY(80);
    Drawing->EqualizeScales();
    EXPECT_EQ(Drawing->GetScaleX(), 30);
    EXPECT_EQ(Drawing->GetScaleY(), 30);
    // A turned axis stays turned.
    Drawing->SetScaleX(100);
    Drawing->SetScaleY(-50);
    Drawing->EqualizeScales();
    EXPECT_EQ(Drawing->GetScaleX(), 50);
    EXPECT_EQ(Drawing->GetScaleY(), -50);
}

TEST_F(WorldToCanvas, LinesAppearWhereTheWorldSays)
{
    RedPen(3);
    Drawing->DrawLine(1, 1, 9, 1); // pixels (30, 120) to (110, 120)
    Drawing->LineTo(9, 4);         // on to (110, 90)
    Drawing->MoveTo(1, 9);
    Drawing->LineTo(3, 9); // (30, 40) to (50, 40)
    const QImage& P = Picture();
    EXPECT_TRUE(Near(P.pixel(70, 120), Red)) << Hex(P.pixel(70, 120));
    EXPECT_TRUE(Near(P.pixel(110, 100), Red));
    EXPECT_TRUE(Near(P.pixel(40, 40), Red));
    EXPECT_EQ(P.pixel(70, 125), White);
    EXPECT_EQ(P.pixel(25, 120), White);
    EXPECT_EQ(P.pixel(115, 110), White);
    EXPECT_EQ(P.pixel(55, 40), White);
}

TEST_F(WorldToCanvas, ShapesAreFilledOnlyWithABrush)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TWorldToCanvas&)> Draw;
        QPoint Outline;
        QPoint Inside;
    };
    const TCase Cases[] = {
        {"rectangle", [](TWorldToCanvas& D) { D.DrawRectangle(1, 1, 5, 4); }, {30, 105}, {50, 105}},
        {"round rectangle",
         [](TWorldToCanvas& D) { D.DrawRoundRectangle(1, 1, 5, 4, 1, 1); },
         {50, 90},
         {50, 105}},
        {"ellipse", [](TWorldToCanvas& D) { D.DrawEllipse(1, 1, 5, 4); }, {30, 105}, {50, 105}},
        {"circle", [](TWorldToCanvas& D) { D.DrawCircle(3, 2.5, 1.5); }, {35, 105}, {50, 105}},
        {"circle by diameter",
         [](TWorldToCanvas& D) { D.DrawCircle(3, 2.5, 3.0, false); },
         {65, 105},
         {50, 105}},
        {"square", [](TWorldToCanvas& D) { D.DrawSquare(3, 2.5, 2, false); }, {40, 105}, {50, 105}},
        {"polygon",
         [](TWorldToCanvas& D) {
             D.DrawPolygon(QPolygonF{{1, 1}, {5, 1}, {3, 4}});
         },
         {50, 120},
         {50, 110}},
        {"pixel polygon",
         [](TWorldToCanvas& D) {
             D.DrawPixelPolygon(QPolygonF{{30, 120}, {70, 120}, {50, 90}});
         },
         {50, 120},
         {50, 110}},
    };
    for (const TCase& Case : Cases) {
        for (const bool Filled : {false, true}) {
            Start(200, 150);
            RedPen(2);
            if (Filled)
                BlueBrush();
            Case.Draw(*Drawing);
            const QImage& P = Picture();
            EXPECT_TRUE(Near(P.pixel(Case.Outline), Red))
                << Case.Name << ": " << Hex(P.pixel(Case.Outline));
            EXPECT_EQ(P.pixel(Case.Inside), Filled ? 0xFF0000FF : White)
                << Case.Name << (Filled ? ", filled" : ", outline only");
        }
    }
}

TEST_F(WorldToCanvas, RoundedCornersAndCrossesGoWhereTheyShould)
{
    RedPen(2);
    BlueBrush();
    Drawing->FillRoundRectangle(1, 1, 5, 4, 1, 1); // corner circles of 10 pixels
    Drawing->DrawSquare(12, 2.5, 2, true);         // pixels 130..150, 95..115
    const QImage& P = Picture();
    EXPECT_EQ(P.pixel(31, 91), White) << "outside the rounded corner";
    EXPECT_EQ(P.pixel(36, 96), 0xFF0000FF);
    EXPECT_TRUE(Near(P.pixel(135, 100), Red)) << "on one diagonal";
    EXPECT_TRUE(Near(P.pixel(145, 100), Red)) << "on the other";
    EXPECT_EQ(P.pixel(147, 105), 0xFF0000FF) << "between them";
}

TEST_F(WorldToCanvas, FillFormsOnlyFill)
{
    RedPen(4);
    BlueBrush();
    Drawing->FillRectangle(1, 1, 5, 4);
    Drawing->FillEllipse(8, 1, 12, 4);
    Drawing->FillCircle(16, 2.5, 1.5);
    Drawing->FillPolygon(QPolygonF{{1, 6}, {5, 6}, {3, 9}});
    Drawing->SetBrushStyle(TBrushKind::None);
    Drawing->FillRectangle(8, 6, 12, 9);
    const QImage& P = Picture();
    EXPECT_EQ(P.pixel(30, 105), 0xFF0000FF) << "the edge has no outline";
    EXPECT_EQ(P.pixel(101, 105), 0xFF0000FF);
    EXPECT_EQ(P.pixel(166, 105), 0xFF0000FF);
    EXPECT_EQ(P.pixel(50, 69), 0xFF0000FF);
    EXPECT_EQ(P.pixel(140, 55), White) << "brush None fills nothing";
    EXPECT_EQ(P.pixel(120, 55), White);
}

TEST_F(WorldToCanvas, PenAndBrushOpacitiesApplySeparately)
{
    RedPen(4);
    BlueBrush();
    Drawing->SetBrushOpacity(0.5);
    Drawing->SetPenOpacity(0);
    Drawing->DrawRectangle(1, 1, 5, 4);
    // A fully transparent pen colour hides the outline too.
    Drawing->SetBrushOpacity(1);
    Drawing->SetPenOpacity(1);
    Drawing->SetPenColor(0x00FF0000);
    Drawing->DrawRectangle(8, 1, 12, 4);
    const QImage& P = Picture();
    EXPECT_TRUE(Near(P.pixel(50, 105), qRgb(127, 127, 255), 3)) << Hex(P.pixel(50, 105));
    EXPECT_TRUE(Near(P.pixel(29, 105), White, 0)) << "no outline";
    EXPECT_EQ(P.pixel(99, 105), White);
    EXPECT_EQ(P.pixel(101, 105), 0xFF0000FF);
}

TEST_F(WorldToCanvas, CircleStaysRoundWhenTheScalesDiffer)
{
    Drawing->SetOriginX(100);
    Drawing->SetOriginY(75);
    Drawing->SetScaleX(100);
    Drawing->SetScaleY(-50);
    BlueBrush();
    Drawing->FillCircle(0, 0, 0.5); // radius 50 pixels both ways
    const QImage& P = Picture();
    for (const QPoint Inside : {QPoint(145, 75), QPoint(55, 75), QPoint(100, 30), QPoint(100, 120)})
        EXPECT_EQ(P.pixel(Inside), 0xFF0000FF) << Inside.x() << "," << Inside.y();
    for (const QPoint Outside :
         {QPoint(155, 75), QPoint(45, 75), QPoint(100, 20), QPoint(100, 130)})
        EXPECT_EQ(P.pixel(Outside), White) << Outside.x() << "," << Outside.y();
}

TEST_F(WorldToCanvas, CircleWithCrossHasItsDiagonals)
{
    RedPen(2);
    Drawing->DrawCircle(5, 5, 8.0, true); // centre (70, 80), radius 40
    const QImage& P = Picture();
    EXPECT_TRUE(Near(P.pixel(90, 100), Red));
    EXPECT_TRUE(Near(P.pixel(50, 100), Red));
    EXPECT_TRUE(Near(P.pixel(90, 60), Red));
    EXPECT_TRUE(Near(P.pixel(110, 80), Red)) << "the circle itself";
    EXPECT_EQ(P.pixel(90, 80), White);
    // The X reaches r cos 45 from the centre, not beyond.
    EXPECT_EQ(P.pixel(70 + 36, 80 + 36), White);
}

// Points of the circle of radius 40 about pixel (70, 80) at 45 degrees in each quadrant.
struct TQuadrants
{
    bool UpperRight, UpperLeft, LowerLeft, LowerRight;
};

TQuadrants DrawnQuadrants(const QImage& P)
{
    const auto Drawn = [&](int X, int Y) { return Near(P.pixel(X, Y), Red); };
    return {Drawn(98, 52), Drawn(42, 52), Drawn(42, 108), Drawn(98, 108)};
}

TEST_F(WorldToCanvas, ArcRunsCounterClockwiseFromStartToEnd)
{
    struct TCase
    {
        const char* Name;
        QPointF Start;
        QPointF End;
        TQuadrants Expected;
    };
    // World Y runs up: (20, 5) lies east of the centre (5, 5), (5, 20) north, (-10, 5) west.
    const TCase Cases[] = {
        {"east to north", {20, 5}, {5, 20}, {true, false, false, false}},
        {"north to east", {5, 20}, {20, 5}, {false, true, true, true}},
        {"east to west", {20, 5}, {-10, 5}, {true, true, false, false}},
        {"same direction", {20, 5}, {30, 5}, {true, true, true, true}},
    };
    for (const TCase& Case : Cases) {
        Start(200, 150);
        RedPen(3);
        Drawing->DrawArc(1, 1, 9, 9, Case.Start.x(), Case.Start.y(), Case.End.x(), Case.End.y());
        const TQuadrants Drawn = DrawnQuadrants(Picture());
        EXPECT_EQ(Drawn.UpperRight, Case.Expected.UpperRight) << Case.Name;
        EXPECT_EQ(Drawn.UpperLeft, Case.Expected.UpperLeft) << Case.Name;
        EXPECT_EQ(Drawn.LowerLeft, Case.Expected.LowerLeft) << Case.Name;
        EXPECT_EQ(Drawn.LowerRight, Case.Expected.LowerRight) << Case.Name;
    }
}

TEST_F(WorldToCanvas, ArcByAnglesTurnsClockwiseOnScreen)
{
    RedPen(3);
    Drawing->DrawArc(5, 5, 4, 4, 0, 90); // from 3 o'clock to 6 o'clock
    const TQuadrants Drawn = DrawnQuadrants(Picture());
    EXPECT_TRUE(Drawn.LowerRight);
    EXPECT_FALSE(Drawn.UpperRight);
    EXPECT_FALSE(Drawn.UpperLeft);
    EXPECT_FALSE(Drawn.LowerLeft);
}

// The extent of the pixels that are not white.
QRect InkBox(const QImage& P)
{
    QRect Box;
    for (int Y = 0; Y < P.height(); ++Y)
        for (int X = 0; X < P.width(); ++X)
            if (!Near(P.pixel(X, Y), White, 60))
                Box |= QRect(X, Y, 1, 1);
    return Box;
}

TEST_F(WorldToCanvas, TextHangsFromItsAnchorByTheAlignment)
{
    struct TCase
    {
        TTextAlign Alignment;
        const char* Name;
    };
    for (const TCase Case :
         {TCase{TTextAlign::Leading, "leading"}, TCase{TTextAlign::Trailing, "trailing"},
          TCase{TTextAlign::Center, "center"}}) {
        Start(200, 150);
        Drawing->SetFontSize(20);
        Drawing->SetFontColor(Red);
        const double Width = Drawing->GetTextWidth(QStringLiteral("HWH"));
        const double Height = Drawing->GetCharHeight();
        Drawing->AlignTextOut(10, 5, QStringLiteral("HWH"), Case.Alignment); // pixel (120, 80)
        const QImage& P = Picture();
        const QRect Ink = InkBox(P);
        ASSERT_FALSE(Ink.isEmpty()) << Case.Name;
        EXPECT_GT(Ink.width(), Width * 0.8) << Case.Name;
        EXPECT_GE(Ink.top(), 80) << Case.Name;
        EXPECT_LE(Ink.bottom(), 80 + Height) << Case.Name;
        EXPECT_LE(Ink.top(), 80 + Height / 2) << Case.Name;
        if (Case.Alignment == TTextAlign::Leading) {
            EXPECT_GE(Ink.left(), 119) << Case.Name;
            EXPECT_LE(Ink.left(), 124) << Case.Name;
        } else if (Case.Alignment == TTextAlign::Trailing) {
            EXPECT_LE(Ink.right(), 121) << Case.Name;
            EXPECT_GE(Ink.right(), 116) << Case.Name;
        } else {
            EXPECT_NEAR((Ink.left() + Ink.right()) / 2.0, 120, 3) << Case.Name;
        }
        // In the font colour.
        const QPoint Middle = Ink.center();
        bool SawRed = false;
        for (int X = Ink.left(); X <= Ink.right(); ++X)
            SawRed = SawRed || Near(P.pixel(X, Middle.y()), Red, 10);
        EXPECT_TRUE(SawRed) << Case.Name;
    }
}

TEST_F(WorldToCanvas, TextLeavesTheBrushAsItWas)
{
    BlueBrush();
    Drawing->SetFontColor(Red);
    Drawing->TextOut(1, 9, QStringLiteral("W"));
    EXPECT_EQ(Drawing->GetBrushColor(), Blue);
    EXPECT_EQ(Drawing->GetBrushStyle(), TBrushKind::Solid);
    Drawing->FillRectangle(10, 1, 12, 3);
    EXPECT_EQ(Picture().pixel(130, 115), 0xFF0000FF);
}

TEST_F(WorldToCanvas, TextBackgroundFillsTheTextBox)
{
    Drawing->SetFontSize(20);
    const double Width = Drawing->GetTextWidth(QStringLiteral("HWH"));
    Drawing->AlignBGTextOut(5, 5, QStringLiteral("HWH"), TTextAlign::Leading, Green); // (70, 80)
    const QImage& P = Picture();
    EXPECT_EQ(P.pixel(71, 81), 0xFF00FF00) << "the box starts at the anchor";
    EXPECT_EQ(P.pixel(int(70 + Width) - 1, 81), 0xFF00FF00);
    EXPECT_EQ(P.pixel(int(70 + Width) + 2, 81), White);
    EXPECT_EQ(P.pixel(68, 81), White);
    EXPECT_EQ(P.pixel(71, 78), White) << "nor above the anchor";
}

TEST_F(WorldToCanvas, ScalingFollowsTheImageSize)
{
    for (const int Size : {100, 400}) {
        Start(Size, Size);
        // A 10 m square world filling the image, Y up.
        Drawing->SetOriginX(0);
        Drawing->SetOriginY(Size);
        Drawing->SetScaleX(Size / 10.0);
        Drawing->SetScaleY(-Size / 10.0);
        BlueBrush();
        Drawing->FillRectangle(2, 2, 5, 5); // x 0.2..0.5, y 0.5..0.8 of the image
        const QImage& P = Picture();
        const auto At = [&](double FX, double FY) {
            return P.pixel(int(FX * Size), int(FY * Size));
        };
        EXPECT_EQ(At(0.35, 0.65), 0xFF0000FF) << Size;
        EXPECT_EQ(At(0.21, 0.51), 0xFF0000FF) << Size;
        EXPECT_EQ(At(0.49, 0.79), 0xFF0000FF) << Size;
        EXPECT_EQ(At(0.15, 0.65), White) << Size;
        EXPECT_EQ(At(0.55, 0.65), White) << Size;
        EXPECT_EQ(At(0.35, 0.45), White) << Size;
        EXPECT_EQ(At(0.35, 0.85), White) << Size;
    }
}

TEST_F(WorldToCanvas, MeasuresTextInPixelsAndWorldUnits)
{
    Drawing->SetFontSize(14);
    const double Char = Drawing->GetCharWidth();
    EXPECT_GT(Char, 7);
    EXPECT_LT(Char, 20);
    EXPECT_NEAR(Drawing->GetTextWidth(QStringLiteral("WW")), 2 * Char, 1);
    EXPECT_GE(Drawing->GetCharHeight(), 14);
    EXPECT_LT(Drawing->GetCharHeight(), 24);
    EXPECT_DOUBLE_EQ(Drawing->GetTextSize(QStringLiteral("WW")),
                     Drawing->GetTextWidth(QStringLiteral("WW")) / 10);
    EXPECT_DOUBLE_EQ(Drawing->GetTextHeight(), Drawing->GetCharHeight() / 10);
    Drawing->SetFontSize(28);
    EXPECT_NEAR(Drawing->GetCharWidth() / Char, 2, 0.2);
    Drawing->SetFontStyles(TFontStyle::Bold);
    EXPECT_GT(Drawing->GetCharWidth(), 0);
}

TEST_F(WorldToCanvas, PropertySetsAreSavedAndApplied)
{
    RedPen(3);
    Drawing->SetPenStyle(TStrokeDash::Dot);
    Drawing->SetPenOpacity(0.5);
    BlueBrush();
    Drawing->SetBrushOpacity(0.25);
    Drawing->SetFontColor(Green);
    Drawing->SetFontSize(9);
    Drawing->SetFontStyles(TFontStyle::Italic);
    Drawing->SetProperties(2);

    Drawing->SetDefaultProperties();
    EXPECT_EQ(Drawing->GetPenColor(), 0xFF000000);
    EXPECT_EQ(Drawing->GetPenStyle(), TStrokeDash::Solid);
    EXPECT_EQ(Drawing->GetPenWidth(), 0.75);
    EXPECT_EQ(Drawing->GetPenOpacity(), 1);
    EXPECT_EQ(Drawing->GetBrushColor(), 0xFF000000);
    EXPECT_EQ(Drawing->GetBrushStyle(), TBrushKind::None);
    EXPECT_EQ(Drawing->GetBrushOpacity(), 1);
    EXPECT_EQ(Drawing->GetFontColor(), 0xFF000000);
    EXPECT_EQ(Drawing->GetFontSize(), 14);
    EXPECT_EQ(Drawing->GetFontStyles(), TFontStyles());
    EXPECT_EQ(Drawing->GetFontName(), "DejaVu Sans") << "the font name stays";

    Drawing->GetProperties(0);
    Drawing->GetProperties(6);
    Drawing->SetProperties(6);
    EXPECT_EQ(Drawing->GetPenColor(), 0xFF000000) << "sets are numbered 1 to 5";

    Drawing->GetProperties(2);
    EXPECT_EQ(Drawing->GetPenColor(), Red);
    EXPECT_EQ(Drawing->GetPenStyle(), TStrokeDash::Dot);
    EXPECT_EQ(Drawing->GetPenWidth(), 3);
    EXPECT_EQ(Drawing->GetPenOpacity(), 0.5);
    EXPECT_EQ(Drawing->GetBrushColor(), Blue);
    EXPECT_EQ(Drawing->GetBrushStyle(), TBrushKind::Solid);
    EXPECT_EQ(Drawing->GetBrushOpacity(), 0.25);
    EXPECT_EQ(Drawing->GetFontColor(), Green);
    EXPECT_EQ(Drawing->GetFontSize(), 9);
    EXPECT_EQ(Drawing->GetFontStyles(), TFontStyles(TFontStyle::Italic));
}

TEST_F(WorldToCanvas, RotationTurnsTheFollowingDrawingAboutItsPivot)
{
    Drawing->SetOriginX(0);
    Drawing->SetOriginY(0);
    Drawing->SetScaleX(1);
    Drawing->SetScaleY(1);
    RedPen(3);
    // 90 degrees about the point 40 pixels from (100, 75) in that direction: (140, 75).
    Drawing->SetRotationMatrix(90, 100, 75, 40);
    EXPECT_EQ(Drawing->GetOriginX(), 0);
    Drawing->DrawLine(0, 0, 0, -30); // up before the rotation, so to the right after it
    Drawing->ResetMatrix();
    Drawing->DrawLine(10, 10, 30, 10);
    const QImage& P = Picture();
    EXPECT_TRUE(Near(P.pixel(160, 75), Red)) << Hex(P.pixel(160, 75));
    EXPECT_EQ(P.pixel(140, 60), White);
    EXPECT_EQ(P.pixel(175, 75), White);
    EXPECT_TRUE(Near(P.pixel(20, 10), Red)) << "no rotation after the reset";
}

TEST_F(WorldToCanvas, RotationKeepsTheOriginUntilReset)
{
    Drawing->SetRotationMatrix(30, 1, 1, 2);
    Drawing->ResetMatrix();
    EXPECT_EQ(Drawing->GetOriginX(), 20);
    EXPECT_EQ(Drawing->GetOriginY(), 130);
    EXPECT_TRUE(Painter->worldTransform().isIdentity());
}

TEST_F(WorldToCanvas, BitmapsLandAtTheirWorldPoint)
{
    QImage Tile(4, 4, QImage::Format_ARGB32);
    Tile.fill(QColor::fromRgba(Green));
    Drawing->DrawBitmap(1, 4, Tile);               // top left at pixel (30, 90)
    Drawing->DrawResizeBitmap(6, 4, Tile, 20, 10); // (80, 90) to (100, 100)
    Drawing->SetBrushOpacity(0.5);
    Drawing->DrawBitmap(12, 4, Tile); // (140, 90), half covering
    const QImage& P = Picture();
    EXPECT_EQ(P.pixel(30, 90), 0xFF00FF00);
    EXPECT_EQ(P.pixel(33, 93), 0xFF00FF00);
    EXPECT_EQ(P.pixel(34, 93), White);
    EXPECT_EQ(P.pixel(29, 90), White);
    EXPECT_EQ(P.pixel(98, 98), 0xFF00FF00);
    EXPECT_EQ(P.pixel(101, 95), White);
    EXPECT_EQ(P.pixel(90, 101), White);
    EXPECT_TRUE(Near(P.pixel(141, 91), qRgb(127, 255, 127), 3)) << Hex(P.pixel(141, 91));
}

TEST_F(WorldToCanvas, GradientRunsTopToBottomOrRightToLeft)
{
    for (const bool Vertical : {false, true}) {
        Start(200, 150);
        Drawing->SetBrushStyle(TBrushKind::Gradient);
        Drawing->SetBrushGradient(Red, 0xFFFFFFFF);
        Drawing->SetBrushGradientPosition(Vertical);
        Drawing->FillRectangle(1, 1, 9, 9); // pixels 30..110, 40..120
        const QImage& P = Picture();
        const QPoint RedEnd = Vertical ? QPoint(109, 80) : QPoint(70, 41);
        const QPoint WhiteEnd = Vertical ? QPoint(31, 80) : QPoint(70, 119);
        EXPECT_TRUE(Near(P.pixel(RedEnd), Red, 10)) << Vertical << " " << Hex(P.pixel(RedEnd));
        EXPECT_TRUE(Near(P.pixel(WhiteEnd), White, 10))
            << Vertical << " " << Hex(P.pixel(WhiteEnd));
        EXPECT_TRUE(Near(P.pixel(70, 80), qRgb(255, 127, 127), 10)) << Vertical;
    }
}

TEST_F(WorldToCanvas, DashedLinesHaveGaps)
{
    for (const TStrokeDash Dash : {TStrokeDash::Solid, TStrokeDash::Dash, TStrokeDash::Dot,
                                   TStrokeDash::DashDot, TStrokeDash::DashDotDot}) {
        Start(200, 150);
        RedPen(2);
        Drawing->SetPenStyle(Dash);
        Drawing->DrawLine(1, 5, 15, 5); // pixels 30..170 along y = 80
        const QImage& P = Picture();
        int Inked = 0;
        for (int X = 32; X < 168; ++X)
            Inked += Near(P.pixel(X, 80), Red) || Near(P.pixel(X, 79), Red);
        if (Dash == TStrokeDash::Solid)
            EXPECT_EQ(Inked, 136);
        else
            EXPECT_TRUE(Inked > 20 && Inked < 120) << int(Dash) << ": " << Inked;
    }
}

TEST_F(WorldToCanvas, ReassignDrawsOnTheOtherCanvas)
{
    QImage Other(200, 150, QImage::Format_ARGB32);
    Other.fill(White);
    {
        QPainter OtherPainter(&Other);
        Drawing->Reassign(&OtherPainter);
        BlueBrush();
        Drawing->FillRectangle(1, 1, 5, 4);
    }
    EXPECT_EQ(Other.pixel(50, 105), 0xFF0000FF) << "same origin and scales";
    EXPECT_EQ(Picture().pixel(50, 105), White);
}

TEST(WorldToCanvasColors, ComposeAndDecompose)
{
    EXPECT_EQ(TWorldToCanvas::ComposeColor(0x12, 0x34, 0x56), 0xFF123456u);
    uint8_t R = 0, G = 0, B = 0;
    TWorldToCanvas::DecomposeColor(0x80ABCDEF, R, G, B);
    EXPECT_EQ(R, 0xAB);
    EXPECT_EQ(G, 0xCD);
    EXPECT_EQ(B, 0xEF);
}

} // namespace
