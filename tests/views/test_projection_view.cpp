#include "views/ProjectionView.h"

#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "PictureTestSupport.h"
#include "room/Wall.h"
#include "views/RoomPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace PictureTest;

// A projection of a demo room drawn on a white canvas, with the view kept for its mapping.
struct TDrawnView
{
    TDrawnView(Cls_Room& Room, int View, QSize Size, const Cls_Section* Selected = nullptr)
        : Canvas(Size.width(), Size.height()), Drawing(Canvas.Painter.get()),
          Data(Room.GetProjectionData(View))
    {
        Drawing.SetFontName(TRoomPicture::FontName);
        Drawing.SetDimensions(Size.width(), Size.height());
        Drawing.DrawView(Room, View, Data, Cls_Room::GetProjectionStrings(View), Selected);
        Canvas.Finish();
    }
    // The pixel of a point of the surface (y up from its bottom edge).
    QPoint At(double X, double Y) const
    {
        return Drawing.WorldToPixel(X, Data.ProjHeight - Y).toPoint();
    }
    QRgb Pixel(double X, double Y) const { return Canvas.Image.pixel(At(X, Y)); }

    TCanvas Canvas;
    TProjectionView Drawing;
    TProjectionData Data;
};

QRgb Color(int Index)
{
    return TColorStore::GetColor(Index);
}

class ProjectionView : public TDemoRooms
{
};

TEST_F(ProjectionView, DevicesAppearWhereTheWallPlacesThem)
{
    // The office has four ceiling diffusers and one ceiling exhaust grille.
    Cls_Room& Office = Room("Office");
    const TDrawnView View(Office, TRoomView::Ceiling, {800, 600});
    Cls_Wall* Ceiling = Office.FindWall(TRoomView::Ceiling);
    ASSERT_NE(Ceiling, nullptr);
    const TDeviceList& Supply = Ceiling->GetDevices(GrillKindSupply);
    const TDeviceList& Exhaust = Ceiling->GetDevices(GrillKindExhaust);
    ASSERT_EQ(Supply.size(), 4u);
    ASSERT_EQ(Exhaust.size(), 1u);
    for (const auto& Device : Supply)
        EXPECT_TRUE(
            Near(View.Pixel(Device->GetX(), Device->GetY()), Color(TColorStore::SupplyDevices)))
            << Device->GetX() << ", " << Device->GetY();
    const Cls_Device& Grille = *Exhaust.front();
    EXPECT_TRUE(Near(View.Pixel(Grille.GetX(), Grille.GetY()), Color(TColorStore::ExhaustDevices)));
    // Half way between two diffusers of a row there is no device, only the row's line.
    const Cls_Device& First = *Supply[0];
    const Cls_Device& Second = *Supply[1];
    const double Between = (First.GetX() + Second.GetX()) / 2;
    EXPECT_FALSE(Near(View.Pixel(Between, First.GetY() + 0.3), Color(TColorStore::SupplyDevices)));
}

TEST_F(ProjectionView, ShowsTheComfortZoneWallsAndSectionLinesInTheUsersColours)
{
    TColorStore::SetColor(TColorStore::Walls, 0xFFFFF0D0);
    TColorStore::SetColor(TColorStore::ComfortZone, 0xFFB0E0B0);
    TColorStore::SetColor(TColorStore::SupplySections, 0xFFFF00FF);
    TColorStore::SetColor(TColorStore::SupplyDevices, 0xFFFF8000);
    Cls_Room& Office = Room("Office");
    const TDrawnView View(Office, TRoomView::Ceiling, {800, 600});
    const TZoneRect& Comfort = View.Data.Comfort;
    // Between the wall and the comfort zone, and inside the zone away from lines and devices.
    EXPECT_TRUE(Near(View.Pixel(Comfort.P1.X / 2, View.Data.ProjHeight / 3), 0xFFFFF0D0, 4));
    EXPECT_TRUE(Near(View.Pixel(Comfort.P1.X + 0.3, Comfort.P1.Y + 0.4), 0xFFB0E0B0, 4));
    // A supply row runs across the whole surface.
    const Cls_Wall* Ceiling = Office.FindWall(TRoomView::Ceiling);
    const Cls_Section& Row = *Ceiling->GetRows(GrillKindSupply).front();
    const QPoint OnRow = View.At(Comfort.P1.X / 2, Row.GetDistanceFromRefWall());
    EXPECT_GT(
        PixelsNear(View.Canvas.Image, QRect(OnRow - QPoint(0, 1), QSize(1, 3)), 0xFFFF00FF, 60), 0);
    const Cls_Device& Device = *Ceiling->GetDevices(GrillKindSupply).front();
    EXPECT_TRUE(Near(View.Pixel(Device.GetX(), Device.GetY()), 0xFFFF8000));
}

TEST_F(ProjectionView, ShowsTheNeighbouringSurfacesDevicesEdgeOnAlongItsBorders)
{
    // The office has no wall record for the front view: its ceiling devices still hang under
    // the top border, at their columns.
    Cls_Room& Office = Room("Office");
    ASSERT_EQ(Office.FindWall(TRoomView::FrontWall), nullptr);
    const TDrawnView View(Office, TRoomView::FrontWall, {800, 600});
    const Cls_Wall* Ceiling = Office.FindWall(TRoomView::Ceiling);
    const double Top = View.Data.ProjHeight;
    const QPoint Below(0, 3);
    for (const auto& Column : Ceiling->GetCols(GrillKindSupply))
        EXPECT_TRUE(
            Near(View.Canvas.Image.pixel(View.At(Column->GetDistanceFromRefWall(), Top) + Below),
                 Color(TColorStore::SupplyDevices)));
    // Nothing hangs between them, and nothing stands on the floor.
    const double Gap = (Ceiling->GetCols(GrillKindSupply).front()->GetDistanceFromRefWall() +
                        Ceiling->GetCols(GrillKindExhaust).front()->GetDistanceFromRefWall()) /
                       2;
    EXPECT_TRUE(
        Near(View.Canvas.Image.pixel(View.At(Gap, Top) + Below), Color(TColorStore::Walls)));
    EXPECT_EQ(PixelsNear(View.Canvas.Image,
                         QRect(View.At(0, 0) - QPoint(0, 6), View.At(View.Data.ProjWidth, 0)),
                         Color(TColorStore::SupplyDevices), 30),
              0);
}

TEST_F(ProjectionView, HighlightsTheSelectedSectionFivePixelsWide)
{
    Cls_Room& Office = Room("Office");
    const Cls_Section& Row = *Office.FindWall(TRoomView::Ceiling)->GetRows(GrillKindSupply).front();
    const TDrawnView View(Office, TRoomView::Ceiling, {800, 600}, &Row);
    const QPoint OnRow = View.At(0.3, Row.GetDistanceFromRefWall());
    const int Highlighted = PixelsNear(View.Canvas.Image, QRect(OnRow - QPoint(0, 4), QSize(1, 9)),
                                       TProjectionView::HighlightColor, 30);
    EXPECT_GE(Highlighted, 4);
    EXPECT_LE(Highlighted, 6);
    // The other row keeps a thin line in the section colour.
    const Cls_Section& Other =
        *Office.FindWall(TRoomView::Ceiling)->GetRows(GrillKindSupply).back();
    const QPoint OnOther = View.At(0.3, Other.GetDistanceFromRefWall());
    EXPECT_EQ(PixelsNear(View.Canvas.Image, QRect(OnOther - QPoint(0, 4), QSize(1, 9)),
                         TProjectionView::HighlightColor, 30),
              0);
}

TEST_F(ProjectionView, DrawsDuctsAsBandsInTheDuctColour)
{
    // The corridor's diffusers sit on one duct column along the ceiling.
    Cls_Room& Corridor = Room("Corridor");
    const TDrawnView View(Corridor, TRoomView::Ceiling, {800, 600});
    const Cls_Wall* Ceiling = Corridor.FindWall(TRoomView::Ceiling);
    const Cls_Section& Duct = *Ceiling->GetCols(GrillKindSupply).front();
    ASSERT_TRUE(Duct.GetIsDuct());
    const double Radius = Corridor.GetDeviceInfo(GrillKindSupply).DuctRadius;
    // Inside the band, half way between two diffusers, the gradient runs from the duct colour
    // on its right side to white on its left.
    const QRgb Right = View.Pixel(Duct.GetDistanceFromRefWall() + Radius * 0.8, 10);
    const QRgb Left = View.Pixel(Duct.GetDistanceFromRefWall() - Radius * 0.8, 10);
    EXPECT_GT(qBlue(Right), qRed(Right) + 60) << Hex(Right);
    EXPECT_GT(qRed(Left), qRed(Right) + 60) << Hex(Left);
    // Outside the band the ceiling shows.
    const QRgb Outside = View.Pixel(Duct.GetDistanceFromRefWall() - Radius * 1.5, 10);
    EXPECT_FALSE(qBlue(Outside) > qRed(Outside) + 30) << Hex(Outside);
}

TEST_F(ProjectionView, ScalesWithTheSizeAsked)
{
    Cls_Room& Office = Room("Office");
    const TDrawnView Small(Office, TRoomView::Ceiling, {400, 300});
    const TDrawnView Large(Office, TRoomView::Ceiling, {1600, 1200});
    EXPECT_EQ(Small.Canvas.Image.size(), QSize(400, 300));
    EXPECT_EQ(Large.Canvas.Image.size(), QSize(1600, 1200));
    const Cls_Device& Device =
        *Office.FindWall(TRoomView::Ceiling)->GetDevices(GrillKindSupply).front();
    EXPECT_TRUE(Near(Small.Pixel(Device.GetX(), Device.GetY()), Color(TColorStore::SupplyDevices)));
    EXPECT_TRUE(Near(Large.Pixel(Device.GetX(), Device.GetY()), Color(TColorStore::SupplyDevices)));
    const double SmallWidth = Small.At(6, 0).x() - Small.At(0, 0).x();
    const double LargeWidth = Large.At(6, 0).x() - Large.At(0, 0).x();
    EXPECT_GT(LargeWidth, 4 * SmallWidth);
    // A device keeps its size relative to the room.
    auto DeviceWidth = [&](const TDrawnView& View) {
        const QPoint Centre = View.At(Device.GetX(), Device.GetY());
        return PixelsNear(View.Canvas.Image, QRect(Centre.x() - 200, Centre.y(), 400, 1),
                          Color(TColorStore::SupplyDevices), 30);
    };
    EXPECT_NEAR(double(DeviceWidth(Large)) / DeviceWidth(Small), LargeWidth / SmallWidth, 0.5);
}

TEST_F(ProjectionView, NarrowSurfacesKeepTheirCaptionsApart)
{
    // The corridor's ceiling is 2.4 x 20 m: the side captions stand beside the surface.
    Cls_Room& Corridor = Room("Corridor");
    const TDrawnView View(Corridor, TRoomView::Ceiling, {800, 600});
    const QPoint TopLeft = View.At(0, View.Data.ProjHeight);
    const QPoint BottomRight = View.At(View.Data.ProjWidth, 0);
    const int Middle = (TopLeft.y() + BottomRight.y()) / 2;
    EXPECT_GT(DarkPixels(View.Canvas.Image, QRect(0, Middle - 10, TopLeft.x() - 50, 20)), 20);
    EXPECT_GT(DarkPixels(View.Canvas.Image, QRect(BottomRight.x() + 4, Middle - 10, 150, 20)), 20);
    // The surface stands in the middle of the picture.
    EXPECT_NEAR((TopLeft.x() + BottomRight.x()) / 2.0, 400, 60);
}

struct TArrowCase
{
    int Mounting;
    int AngleCount;
    int Directions;
    bool Rotated;
    bool Swapped;
    std::vector<int> Angles;
};

class ProjectionArrows : public ::testing::TestWithParam<TArrowCase>
{
};

TEST_P(ProjectionArrows, PointWhereTheDeviceBlows)
{
    const TArrowCase& Case = GetParam();
    TDeviceInfo Info;
    Info.Mounting = Case.Mounting;
    Info.AngleCount = Case.AngleCount;
    Info.Directions = Case.Directions;
    EXPECT_EQ(TProjectionView::ArrowAngles(Info, Case.Rotated, Case.Swapped), Case.Angles);
}

// 0 points down on the screen, 90 right, 180 up, 270 left.
INSTANTIATE_TEST_SUITE_P(
    Devices, ProjectionArrows,
    ::testing::Values(
        TArrowCase{6, 0, 4, false, false, {0, 90, 270}}, // wall diffuser, no "up"
        TArrowCase{6, 0, 2, true, false, {90, 270}}, TArrowCase{6, 0, 1, false, true, {180}},
        TArrowCase{6, 0, 3, true, true, {270, 0}}, TArrowCase{6, 0, 5, false, false, {}},
        TArrowCase{1, 1, 4, false, false, {0}}, // ceiling: by angle count
        TArrowCase{1, 2, 0, true, false, {90, 180}}, TArrowCase{2, 0, 4, false, false, {}}));

} // namespace
