// The room as a 3D scene: camera distance, comfort zone, shapes reused from one drawing to the
// next, displacement units against their walls and in corners, and the picture it gives.

#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "room/Device.h"
#include "room/Room.h"
#include "views/Frame3D.h"
#include "views/Projection3D.h"
#include "views/Renderer3D.h"
#include "views/RoomPicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

namespace {

class Projection3D : public TDemoRooms
{
protected:
    // The devices of both kinds the scene shows for a room.
    static std::vector<Cls_Device*> ShownDevices(Cls_Room& Room)
    {
        std::vector<Cls_Device*> Devices;
        for (int Kind : {GrillKindSupply, GrillKindExhaust}) {
            if (Kind == GrillKindExhaust && !Room.GetSupplyAndExhaust())
                continue;
            for (int View = TRoomView::Ceiling; View <= TRoomView::Floor; ++View)
                if (const TDeviceList* OnWall = Room.GetDevices(Kind, View))
                    for (const auto& Device : *OnWall)
                        Devices.push_back(Device.get());
        }
        return Devices;
    }
};

TEST_F(Projection3D, TheCameraStandsBackByTheRoomsSize)
{
    ASSERT_FALSE(s_Rooms.empty());
    Cls_Room& Room = *s_Rooms.front();
    const double Saved[] = {Room.GetWidth(), Room.GetHeight(), Room.GetDepth()};
    Room.SetWidth(6);
    Room.SetHeight(3);
    Room.SetDepth(4);
    TScene3D Scene;
    {
        T3DProjection View(Scene);
        View.DrawRoom(Room, true);
        // max(4/2 + 1.5 * 3, 4/2 + 0.75 * 6) = 6.5
        EXPECT_FLOAT_EQ(View.GetCamera().Position.z(), -6.5f);
        // A wheel step moves it at the next drawing only.
        View.MoveCamera(0.5);
        EXPECT_FLOAT_EQ(View.GetCamera().Position.z(), -6.5f);
        View.DrawRoom(Room, true);
        EXPECT_FLOAT_EQ(View.GetCamera().Position.z(), -6.0f);
    }
    // The view took its camera and room box out of the scene again.
    EXPECT_TRUE(Scene.GetRoot().GetChildren().empty());
    Room.SetWidth(Saved[0]);
    Room.SetHeight(Saved[1]);
    Room.SetDepth(Saved[2]);
}

TEST_F(Projection3D, TheComfortZoneStandsOnTheFloorBetweenItsDistances)
{
    Cls_Room& Room = *s_Rooms.front();
    const double Saved[] = {Room.GetComfortDistanceLeft(), Room.GetComfortDistanceRight(),
                            Room.GetComfortDistanceFront(), Room.GetComfortDistanceBack()};
    Room.SetComfortDistanceLeft(1);
    Room.SetComfortDistanceRight(0.5);
    Room.SetComfortDistanceFront(0.2);
    Room.SetComfortDistanceBack(0.6);
    TScene3D Scene;
    T3DProjection View(Scene);
    View.DrawRoom(Room, true);
    const TObject3D* Comfort = nullptr;
    for (const auto& Child : View.GetRoomBox()->GetChildren())
        if (Child->Name == QLatin1String("Comfort"))
            Comfort = Child.get();
    ASSERT_NE(Comfort, nullptr);
    EXPECT_FLOAT_EQ(Comfort->Position.x(), 0.25f); // (1 - 0.5) / 2
    EXPECT_FLOAT_EQ(Comfort->Position.z(), -0.2f); // (0.2 - 0.6) / 2
    EXPECT_FLOAT_EQ(Comfort->Width, float(Room.GetWidth() - 1.5));
    EXPECT_FLOAT_EQ(Comfort->Depth, float(Room.GetDepth() - 0.8));
    // Its bottom is the floor, at y = H/2 in the scene.
    EXPECT_NEAR(Comfort->Position.y() + Comfort->Height / 2, Room.GetHeight() / 2, 1e-6);
    EXPECT_FLOAT_EQ(Comfort->Height, float(Room.GetComfortHeight()));
    Room.SetComfortDistanceLeft(Saved[0]);
    Room.SetComfortDistanceRight(Saved[1]);
    Room.SetComfortDistanceFront(Saved[2]);
    Room.SetComfortDistanceBack(Saved[3]);
}

TEST_F(Projection3D, EveryDeviceGetsOneShapeAtItsPointAndKeepsItWhenDrawnAgain)
{
    for (Cls_Room* Room : s_Rooms) {
        SCOPED_TRACE(Room->GetName().toStdString());
        TScene3D Scene;
        T3DProjection View(Scene);
        View.DrawRoom(*Room, false);
        const size_t Objects = View.GetRoomBox()->GetChildren().size();
        const std::vector<Cls_Device*> Devices = ShownDevices(*Room);
        ASSERT_FALSE(Devices.empty());
        for (Cls_Device* Device : Devices) {
            const TShape3D* Shape = View.FindDeviceShape(Device->GetID());
            ASSERT_NE(Shape, nullptr);
            const QVector3D Point = T3DProjection::ToScene(Device->Get3D(), Room->GetWidth(),
                                                           Room->GetHeight(), Room->GetDepth());
            // Inside the room box, near the device's own point (displacement units stand
            // off their wall by half their depth).
            EXPECT_LE((Shape->Position - Point).length(), 0.8f);
            EXPECT_LE(std::abs(Shape->Position.x()), Room->GetWidth() / 2 + 1e-3);
            EXPECT_LE(std::abs(Shape->Position.y()), Room->GetHeight() / 2 + 1e-3);
            EXPECT_LE(std::abs(Shape->Position.z()), Room->GetDepth() / 2 + 1e-3);
        }
        View.DrawRoom(*Room, false);
        EXPECT_EQ(View.GetRoomBox()->GetChildren().size(), Objects);
    }
}

struct TPlacementCase
{
    const char* Name;
    int View;
    int Directions;
    TRoomPoint RoomPoint;
    QVector3D ScenePoint;
    double Angle;
    QVector3D Offset; // in units of the half depth
};

TEST(DisplacementPlacement, UnitsStandOffTheirWallAndQuartersFillTheNearestCorner)
{
    const TPlacementCase Cases[] = {
        {"quarter, left wall, front-left corner", 1, 3, {0, 0, 0}, {-3, 1.5f, -2}, 0, {1, 0, 1}},
        {"quarter, left wall, back-left corner", 1, 3, {0, 0, 4}, {-3, 1.5f, 2}, 90, {1, 0, -1}},
        {"quarter, right wall, back", 2, 3, {6, 0, 4}, {3, 1.5f, 2}, 180, {-1, 0, -1}},
        {"quarter, right wall, front", 2, 3, {6, 0, 0}, {3, 1.5f, -2}, 270, {-1, 0, 1}},
        {"quarter, back wall, right", 4, 3, {6, 0, 4}, {3, 1.5f, 2}, 180, {-1, 0, -1}},
        {"quarter, back wall, left", 4, 3, {0, 0, 4}, {-3, 1.5f, 2}, 90, {1, 0, -1}},
        {"quarter, front wall, right", 3, 3, {6, 0, 0}, {3, 1.5f, -2}, 270, {-1, 0, 1}},
        {"quarter, front wall, left", 3, 3, {0, 0, 0}, {-3, 1.5f, -2}, 0, {1, 0, 1}},
        {"half, left wall", 1, 2, {0, 0, 2}, {-3, 1.5f, 0}, 90, {1, 0, 0}},
        {"half, right wall", 2, 2, {6, 0, 2}, {3, 1.5f, 0}, 270, {-1, 0, 0}},
        {"half, back wall", 4, 2, {3, 0, 4}, {0, 1.5f, 2}, 180, {0, 0, -1}},
        {"box, front wall", 3, 4, {3, 0, 0}, {0, 1.5f, -2}, 0, {0, 0, 1}},
    };
    for (const TPlacementCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TUnitPlacement Placement = T3DProjection::DisplacementPlacement(
            Case.View, Case.Directions, Case.RoomPoint, Case.ScenePoint, 0.25);
        EXPECT_EQ(Placement.Angle, Case.Angle);
        EXPECT_EQ(Placement.Offset, Case.Offset * 0.25f);
    }
}

TEST_F(Projection3D, ThePictureShowsTheRoomsDevicesAndComfortZone)
{
    Cls_Room& Room = *s_Rooms.front();
    TScene3D Scene;
    T3DProjection View(Scene);
    View.DrawRoom(Room, true);
    View.SetAllRotations(0, 30, 0);
    TRenderer3D Renderer;
    const QImage Picture = Renderer.Render(Scene, QSize(320, 200), 1);
    int Blue = 0;
    int Comfort = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QColor Pixel = Picture.pixelColor(X, Y);
            if (Pixel.blue() > 150 && Pixel.red() < 60 && Pixel.green() < 140)
                ++Blue;
            if (Pixel.blue() > 150 && Pixel.red() > 120 && Pixel.green() > 160 && Pixel.red() < 235)
                ++Comfort;
        }
    EXPECT_GT(Blue, 5);      // the supply devices
    EXPECT_GT(Comfort, 500); // the translucent comfort zone over a white background
}

TEST_F(Projection3D, TheRoomsFrameNeedsNoRoomAndRendersOnAnyThread)
{
    Cls_Room& Room = *s_Rooms.front();
    const QSize Size(240, 160);
    const QImage Expected = TRoomPicture::Room3D(Room, Size);
    std::unique_ptr<T3DFrame> Frame = TRoomPicture::Room3DFrame(Room, 0);
    ASSERT_NE(Frame->Scene().Camera, nullptr);
    const float CameraZ = Frame->Scene().Camera->Position.z();
    const std::function<QImage()> Job = T3DFrame::RenderJob(std::move(Frame), Size);

    // The room changes after the frame was made: the frame shows it as it was.
    const double SavedY = Room.GetRotatePosY();
    const double SavedWidth = Room.GetWidth();
    Room.SetRotatePosY(SavedY + 45);
    Room.SetWidth(SavedWidth + 2);
    // Two threads at once, as a worker may render while another frame is made.
    auto First = std::async(std::launch::async, Job);
    auto Second = std::async(std::launch::async, Job);
    EXPECT_EQ(First.get(), Expected);
    EXPECT_EQ(Second.get(), Expected);
    Room.SetRotatePosY(SavedY);
    Room.SetWidth(SavedWidth);

    // A wheel step's shift moves the camera at once: the frame is not drawn again.
    const std::unique_ptr<T3DFrame> Closer = TRoomPicture::Room3DFrame(Room, 1.5);
    EXPECT_FLOAT_EQ(Closer->Scene().Camera->Position.z(), CameraZ + 1.5f);
    EXPECT_NE(Closer->Render(Size), Expected);
}

} // namespace
