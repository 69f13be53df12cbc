#include "foundation/MessageTable.h"
#include "foundation/Units.h"
#include "GuiEnvironment.h"
#include "simulation/DraughtRate.h"
#include "simulation/HumanFigure.h"
#include "views/HumanFigureDrawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

// Draught rate of ISO 7730 (2005), section 6 / formula (5):
//   DR = (34 - ta)(v - 0.05)^0.62 (0.37 v Tu + 3.14), v held to 0.05-0.5 m/s, DR to 0-100 %.
// With Tu = 40 %: at 22 °C and 0.3 m/s, 12 * 0.25^0.62 * (4.44 + 3.14) = 12 * 0.42338 * 7.58
// = 38.51 %.

namespace {

double Iso7730(double Temp, double Speed, double Tu)
{
    return (34 - Temp) * std::pow(Speed - 0.05, 0.62) * (0.37 * Speed * Tu + 3.14);
}

} // namespace

TEST(DraughtRate, FollowsIso7730WithTheTurbulenceIntensityOf40Percent)
{
    EXPECT_DOUBLE_EQ(DraughtRate::TurbulenceIntensity, 40);
    struct TCase
    {
        double Temp;
        double Speed;
        double Expected;
    };
    for (const TCase& c :
         {TCase{22, 0.3, Iso7730(22, 0.3, 40)}, TCase{22, 0.3, 38.51},
          TCase{24, 0.15, Iso7730(24, 0.15, 40)}, TCase{20, 0.5, Iso7730(20, 0.5, 40)},
          // above 0.5 m/s the speed is held at 0.5
          TCase{22, 0.6, Iso7730(22, 0.5, 40)},
          // still air and slower count as 0.05: no draught
          TCase{22, 0.04, 0}, TCase{22, 0.05, 0}, TCase{22, 0, 0},
          // warmer than 34 °C: no draught; very cold air: at most 100 %
          TCase{36, 0.3, 0}, TCase{-60, 0.5, 100}}) {
        SCOPED_TRACE(testing::Message() << c.Temp << " °C, " << c.Speed << " m/s");
        EXPECT_NEAR(DraughtRate::Calc(c.Temp, c.Speed), c.Expected, 0.01);
    }
    EXPECT_NEAR(DraughtRate::Calc(22, 0.3, 20), Iso7730(22, 0.3, 20), 1e-9);
    EXPECT_DOUBLE_EQ(DraughtRate::Calc(22, std::nan("")), 0);
}

TEST(HumanFigure, DraughtRatesAndAveragesOverThePointsInUse)
{
    THumanFigure human;
    human.SetHumanPoints({{{0.3, 1.5},
                           {0.1, 1.0},
                           {0.5, 0.1},
                           THumanFigure::UnusedPoint,
                           THumanFigure::UnusedPoint}});
    human.SetSpeedAndTemp(0, 22, 0.3);
    human.SetSpeedAndTemp(1, 24, 0.04);
    // Point 3 got no value: it takes the room's 25 °C and still air.
    human.CalcDraughtRate(25);
    const TIntersections& points = human.GetSimResults();
    EXPECT_NEAR(points[0].DRAtPoint, Iso7730(22, 0.3, 40), 1e-9);
    EXPECT_DOUBLE_EQ(points[1].DRAtPoint, 0);
    EXPECT_DOUBLE_EQ(points[2].DRAtPoint, 0);
    EXPECT_DOUBLE_EQ(points[2].TempAtPoint, 25);
    EXPECT_DOUBLE_EQ(points[3].DRAtPoint, 0);

    // Means over three points; speeds below 0.05 count as 0.05:
    // (0.3 + 0.05 + 0.05) / 3 = 0.1333 -> 0.13; (22 + 24 + 25) / 3 = 23.67 -> 23.7;
    // 38.51 / 3 = 12.84 -> 12.8.
    const THumanAverages average = human.GetAverageHuman();
    EXPECT_DOUBLE_EQ(average.Velocity, 0.13);
    EXPECT_DOUBLE_EQ(average.Temperature, 23.7);
    EXPECT_DOUBLE_EQ(average.DraughtRate, 12.8);
}

TEST(HumanFigure, NoPointInUseGivesNoAverages)
{
    THumanFigure human;
    const THumanAverages average = human.GetAverageHuman();
    EXPECT_DOUBLE_EQ(average.Velocity, 0);
    EXPECT_DOUBLE_EQ(average.DraughtRate, 0);
}

TEST(HumanFigure, AddsAndRemovesPointsOnTheFigure)
{
    THumanFigure human;
    human.SetHeightScale(1.7);
    human.SetSimOffset(2);
    human.AddRemovePoint(1.0, 2.3);
    human.AddRemovePoint(0.5, 2.1);
    human.AddRemovePoint(1.0, 3.0); // beside the figure (2 .. 2.654)
    human.AddRemovePoint(1.8, 2.3); // above its head
    ASSERT_EQ(human.UsedPointCount(), 2);
    EXPECT_NEAR(human.GetSimResults()[0].Humanpoint.X, 0.3, 1e-12);
    EXPECT_EQ(human.AnyPointIntersect(1.005, 2.305), 1);
    EXPECT_EQ(human.AnyPointIntersect(0.5, 2.1), 2);
    EXPECT_EQ(human.AnyPointIntersect(1.1, 2.3), -1);
    human.AddRemovePoint(1.0, 2.3); // removes point 1; point 2 moves up
    ASSERT_EQ(human.UsedPointCount(), 1);
    EXPECT_NEAR(human.GetSimResults()[0].Humanpoint.Y, 0.5, 1e-12);
    EXPECT_FALSE(human.IsPointUsed(4));
}

TEST(HumanFigure, PointsScaleWithTheFigure)
{
    THumanFigure human;
    human.SetHumanPoints(TPreferenceStore::DefaultHumanPoints);
    human.SetHeightScale(1.87); // 1.1 times the reference
    human.SetSimOffset(1);
    const TZonePoint head = human.GetPoint(0);
    EXPECT_NEAR(head.X, 1 + 1.1 * 0.32692305, 1e-9);
    EXPECT_NEAR(head.Y, 1.1 * 1.55989015, 1e-9);
    EXPECT_EQ(human.AnyPointIntersect(head.Y, head.X), 1);
}

TEST(HumanFigure, SoundHeightsAndPositions)
{
    // Head and chest of a 1.7 m figure: 1.55989 m and 1.17070 m; they scale with the size.
    const THumanSoundHeights standard = THumanFigure::GetHumanSoundHeights(1.7);
    EXPECT_NEAR(standard.Head, 1.55989015, 1e-12);
    EXPECT_NEAR(standard.Chest, 1.1706960666666666668, 1e-12);
    const THumanSoundHeights tall = THumanFigure::GetHumanSoundHeights(1.87);
    EXPECT_NEAR(tall.Head, 1.1 * 1.55989015, 1e-12);

    // In view 3 the figure stands at x = position + 0.32692305 (its centre line); across the
    // depth at the other view's position, or in the middle of the room less 0.1120879.
    const double other = 2.0;
    const TRoomPoint withOther = THumanFigure::GetHuman3DPos(3, 1.7, 1.5, &other, 6, 8);
    EXPECT_NEAR(withOther.X, 1.82692305, 1e-12);
    EXPECT_NEAR(withOther.Z, 2.32692305, 1e-12);
    EXPECT_NEAR(withOther.Y, 1.7, 1e-12);
    const TRoomPoint alone = THumanFigure::GetHuman3DPos(1, 1.7, 1.5, nullptr, 6, 8);
    EXPECT_NEAR(alone.Z, 1.82692305, 1e-12);
    EXPECT_NEAR(alone.X, 4 - 0.1120879, 1e-12);
    const auto sound = THumanFigure::GetHuman3DSoundPoints(3, 1.7, 1.5, &other, 6, 8);
    EXPECT_NEAR(sound[0].Y, 1.55989015, 1e-12);
    EXPECT_NEAR(sound[1].Y, 1.1706960666666666668, 1e-12);
    EXPECT_NEAR(sound[1].X, withOther.X, 1e-12);
}

TEST(HumanFigure, DraughtTextInTheUsersUnits)
{
    TFrm_Msgs messages;
    messages.Install();
    TVelocity::Unit().SetCurrentIndex(0);
    TTemperature::Unit().SetCurrentIndex(0);
    const QString slow = THumanFigure::GetDraughtData(0, 22, 0.04);
    EXPECT_TRUE(slow.startsWith(QStringLiteral("<"))) << slow.toStdString();
    EXPECT_TRUE(slow.contains(QStringLiteral("0.05")) || slow.contains(QStringLiteral("0,05")))
        << slow.toStdString();
    EXPECT_TRUE(slow.endsWith(QStringLiteral("%DR"))) << slow.toStdString();
    const QString draught = THumanFigure::GetDraughtData(38.52, 22, 0.3);
    EXPECT_FALSE(draught.startsWith(QStringLiteral("<")));
    EXPECT_TRUE(draught.contains(QStringLiteral("38.5%DR")) ||
                draught.contains(QStringLiteral("38,5%DR")))
        << draught.toStdString();
}

TEST(HumanFigureDrawing, DrawsTheFigureOnAnImageWithoutAWindow)
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        THumanFigureDrawing drawing(&painter);
        // 200 px per metre, floor line at pixel row 380, x = 0 at pixel column 50.
        drawing.SetParentSettings(200, 380, 50);
        THumanFigure human;
        human.SetHumanPoints(TPreferenceStore::DefaultHumanPoints);
        human.SetSpeedAndTemp(0, 22, 0.3);
        drawing.DrawFigure(human, true, 24, false, 0, 0);
        EXPECT_NEAR(human.GetSimResults()[0].DRAtPoint, Iso7730(22, 0.3, 40), 1e-9);
    }
    // The head: centred at x = 0.327 m, 1.56 m up -> pixel (115, 68); black.
    EXPECT_EQ(image.pixelColor(115, 72), QColor(Qt::black));
    // The torso at 1.0 m: pixel row 180; the legs' parting line is white at 0.2 m.
    EXPECT_EQ(image.pixelColor(80, 180), QColor(Qt::black));
    // Beside the figure (0.8 m) all stays white.
    EXPECT_EQ(image.pixelColor(210, 180), QColor(Qt::white));
}
