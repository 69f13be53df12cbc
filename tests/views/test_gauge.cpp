#include "views/Gauge.h"

#include "GuiEnvironment.h"
#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace PictureTest;

// The report's gauge bitmap: 320 x 130 pixels, outer radius 106.67, inner radius 64.
struct TDial
{
    double Width = 320;
    double Height = 130;
    double Outer() const { return (Width - Width / 3) / 2; }
    double Inner() const { return Outer() - Width * 40 / 300; }
    QPoint At(double Radius, double Angle) const
    {
        const double Rad = (180 - Angle) * std::numbers::pi / 180;
        return QPoint(qRound(Width / 2 + Radius * std::cos(Rad)),
                      qRound(Height - Radius * std::sin(Rad)));
    }
};

QImage DrawGauge(int Zones, double MinValue, double Marker, const QString& Titles,
                 const TDial& Dial = {})
{
    TCanvas Canvas(qRound(Dial.Width), qRound(Dial.Height));
    TGauge Gauge(Canvas.Painter.get());
    Gauge.SetFontName(QStringLiteral("DejaVu Sans"));
    Gauge.DrawFigure(Zones, MinValue, Dial.Width, Dial.Height, Marker, Titles);
    return Canvas.Finish();
}

struct TNeedleCase
{
    int Zones;
    double MinValue;
    double Marker;
    int Angle;
};

class GaugeNeedle : public ::testing::TestWithParam<TNeedleCase>
{
};

TEST_P(GaugeNeedle, EachZoneSpansTenUnitsOfTheValue)
{
    const TNeedleCase& Case = GetParam();
    EXPECT_EQ(TGauge::NeedleAngle(Case.Zones, Case.MinValue, Case.Marker), Case.Angle);
}

INSTANTIATE_TEST_SUITE_P(Markers, GaugeNeedle,
                         ::testing::Values(TNeedleCase{5, 10, 35, 90},   // noise rating NR 35
                                           TNeedleCase{3, 0, 12.5, 75},  // draught rate 12.5 %
                                           TNeedleCase{5, 10, 60, 180},  // right end
                                           TNeedleCase{5, 10, 5, -18},   // below the dial
                                           TNeedleCase{4, 0, 0.5, 2},    // 2.25 rounds to 2
                                           TNeedleCase{0, 0, 10, 180})); // taken as one zone

TEST(Gauge, ThreeZonesAreGreenYellowAndRed)
{
    EXPECT_EQ(TGauge::ZoneColor(3, 0), 0xFF80FF00u);
    EXPECT_EQ(TGauge::ZoneColor(3, 1), 0xFFFFFF5Cu);
    EXPECT_EQ(TGauge::ZoneColor(3, 2), 0xFFDC143Cu);
    EXPECT_EQ(TGauge::ZoneColor(5, 4), 0xFFDC143Cu);
    EXPECT_EQ(TGauge::ZoneColor(6, 5), 0xFFC00000u);
}

TEST(Gauge, DrawsEachZoneInItsColourAlongTheRing)
{
    const TDial Dial;
    const QImage Image = DrawGauge(5, 10, 12, QStringLiteral("NR20;NR30;NR40;NR50;NR 12"));
    const double Middle = (Dial.Outer() + Dial.Inner()) / 2;
    for (int Zone = 0; Zone < 5; ++Zone) {
        const QPoint At = Dial.At(Middle, Zone * 36 + 18);
        EXPECT_TRUE(Near(Image.pixel(At), TGauge::ZoneColor(5, Zone)))
            << "zone " << Zone << " at " << At.x() << "," << At.y();
    }
    // Inside the inner radius and outside the outer one the dial leaves the surface white
    // (the shadow lies to the right of the ring).
    EXPECT_EQ(Image.pixel(Dial.At(Dial.Inner() - 20, 135)), White);
    EXPECT_EQ(Image.pixel(Dial.At(Dial.Outer() + 20, 45)), White);
    EXPECT_TRUE(Near(Image.pixel(Dial.At(Dial.Outer() + 4, 170)), 0xFFC0C0C0));
}

TEST(Gauge, NeedlePointsAtTheMarkerValueWithItsTextInsideTheRing)
{
    const TDial Dial;
    const QImage Image = DrawGauge(3, 0, 12.5, QStringLiteral("10%DR;20%DR;12.50 %DR"));
    // The needle at 75 degrees crosses the ring.
    const double Middle = (Dial.Outer() + Dial.Inner()) / 2;
    EXPECT_TRUE(IsDark(Image.pixel(Dial.At(Middle, 75))));
    EXPECT_FALSE(IsDark(Image.pixel(Dial.At(Middle, 90))));
    // The marker text starts at the needle's inner end, less the shadow offset, and runs right.
    const QPoint TextAt = Dial.At(Dial.Inner() - Dial.Width * 10 / 300, 75);
    EXPECT_GT(DarkPixels(Image, QRect(TextAt.x(), TextAt.y(), 60, 14)), 20);
    EXPECT_EQ(DarkPixels(Image, QRect(TextAt.x() - 40, TextAt.y(), 38, 14)), 0);
}

TEST(Gauge, BorderLabelsStandOutsideTheRingOnTheirSides)
{
    const TDial Dial;
    const QImage Image = DrawGauge(3, 0, 12.5, QStringLiteral("10%DR;20%DR;12.50 %DR"));
    const int TextHeight = 16;
    // "10%DR" ends at 60 degrees, "20%DR" starts at 120 degrees, both one text height out.
    const QPoint First = Dial.At(Dial.Outer() + TextHeight, 60);
    const QPoint Second = Dial.At(Dial.Outer() + TextHeight, 120);
    EXPECT_GT(DarkPixels(Image, QRect(First.x() - 45, First.y(), 43, 14)), 20);
    EXPECT_EQ(DarkPixels(Image, QRect(First.x() + 2, First.y(), 30, 14)), 0);
    EXPECT_GT(DarkPixels(Image, QRect(Second.x() + 2, Second.y(), 43, 14)), 20);
    EXPECT_EQ(DarkPixels(Image, QRect(Second.x() - 32, Second.y(), 30, 14)), 0);
}

TEST(Gauge, MarkerTextNeverReachesBelowTheBottomEdge)
{
    const TDial Dial;
    // Near the left end the text's top would lie 3 pixels above the bottom edge; raised, it
    // shows in full inside the inner radius.
    const QImage Image = DrawGauge(3, 0, 0.5, QStringLiteral("10%DR;20%DR;0.50 %DR"));
    const QPoint TextAt = Dial.At(Dial.Inner() - Dial.Width * 10 / 300, 3);
    EXPECT_GT(DarkPixels(Image, QRect(TextAt.x(), Image.height() - 14, 50, 10)), 20);
}

TEST(Gauge, ScalesWithTheSurface)
{
    const TDial Large{640, 260};
    const QImage Image = DrawGauge(5, 10, 35, QStringLiteral("NR20;NR30;NR40;NR50;NR 35"), Large);
    const double Middle = (Large.Outer() + Large.Inner()) / 2;
    EXPECT_TRUE(Near(Image.pixel(Large.At(Middle, 18)), TGauge::ZoneColor(5, 0)));
    EXPECT_TRUE(Near(Image.pixel(Large.At(Middle, 162)), TGauge::ZoneColor(5, 4)));
    EXPECT_TRUE(IsDark(Image.pixel(Large.At(Middle, 90))));
}

} // namespace
