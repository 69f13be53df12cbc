// Jets in the 3D room: which zones get a surface, how its bands are coloured, how secondary
// surfaces spread, the human figure's size, and the surfaces of the demo rooms' simulations
// lying inside their rooms with one copy per device that shares a jet.

#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/HumanFigure.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"
#include "views/Frame3D.h"
#include "views/Renderer3D.h"
#include "views/RoomPicture.h"
#include "views/SimPictureTexts.h"
#include "views/SimProjection3D.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

TContour Outline(double Velocity, int Side0, int Side1)
{
    TContour Contour;
    Contour.Velocity = Velocity;
    for (int Index = 0; Index < Side0; ++Index)
        Contour.Points[0].push_back({double(Index), 1});
    for (int Index = 0; Index < Side1; ++Index)
        Contour.Points[1].push_back({double(Index), 2});
    return Contour;
}

TEST(JetSurface, OnlyZonesWithAnOutlineOnBothSidesGetOne)
{
    const TContourTable Unused{};
    EXPECT_FALSE(TJetSurface::IsDrawn(Unused));
    EXPECT_EQ(TJetSurface::OutermostContour(Unused), -1);

    // The outermost contour, the last used one, decides: the surface follows it.
    const TContourTable OneSided{Outline(2.0, 3, 2), Outline(1.0, 5, 5), Outline(0.5, 9, 1),
                                 Outline(0, 0, 0)};
    EXPECT_FALSE(TJetSurface::IsDrawn(OneSided));
    const TContourTable Drawn{Outline(2.0, 3, 2), Outline(1.0, 5, 5), Outline(0.5, 9, 8),
                              Outline(0, 0, 0)};
    EXPECT_TRUE(TJetSurface::IsDrawn(Drawn));
    EXPECT_EQ(TJetSurface::OutermostContour(Drawn), 2);
    // A jet slower than the first levels (a displacement unit at 0.2 m/s) keeps the slower.
    const TContourTable Slow{Outline(0.5, 0, 0), Outline(0.25, 0, 0), Outline(0.12, 9, 9),
                             Outline(0, 0, 0)};
    EXPECT_TRUE(TJetSurface::IsDrawn(Slow));
}

TEST(JetSurface, BandsGoFromTheFastestContourNearTheDeviceToTheSlowestFarOut)
{
    // Last point indices 2, 4 and 8: samples 0-2 band 0, 3-4 band 1, 5-7 band 2.
    const TContourTable Contours{Outline(2.0, 3, 2), Outline(1.0, 5, 5), Outline(0.5, 9, 8),
                                 Outline(0.25, 12, 12)};
    EXPECT_EQ(TJetSurface::SampleBands(Contours, 2, 8), (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2}));
}

TEST(JetSurface, KeepsTheSamplesAPictureNeeds)
{
    // 21 samples 0.01 m apart, the band changing at sample 12: every fifth sample is kept,
    // the first of the new band and the last.
    TZonePoints Side0, Side1;
    for (int Index = 0; Index <= 20; ++Index) {
        Side0.push_back({0.01 * Index, 1});
        Side1.push_back({0.01 * Index, 2});
    }
    std::vector<int> Bands(21, 0);
    std::fill(Bands.begin() + 12, Bands.end(), 1);
    EXPECT_EQ(TJetSurface::KeptSamples(Side0, Side1, Bands, 0.0499),
              (std::vector<int>{0, 5, 10, 12, 17, 20}));
    // A step finer than the samples keeps them all.
    EXPECT_EQ(TJetSurface::KeptSamples(Side0, Side1, Bands, 0.001).size(), 21u);
}

TEST(JetSurface, SecondarySurfacesSpreadAtSixDegrees)
{
    // 1 m after a parent 0.3 m deep: 2 x 1 x sin 6 deg + (0.3 - 0.04) = 0.20906 + 0.26.
    EXPECT_NEAR(TJetSurface::SecondaryWidth(1.0, 0.26), 0.469057, 1e-6);
    EXPECT_DOUBLE_EQ(TJetSurface::SecondaryWidth(0, 0.26), 0.26);
}

class SimProjection3D : public TDemoRooms
{
};

// A stored simulation of a room run and shown in 3D with its jets.
struct TJetScene
{
    TJetScene(Cls_Room& Room, const TStoredSimulation& Stored)
        : Simulation(Room, *Stored.Setting), View(Scene)
    {
        Simulation.Run();
        View.DrawRoom(Room, *Stored.Setting);
        View.AddSimulation(Stored.View, Simulation.GetZones(), {}, Stored.View);
    }

    TPlaneSimulation Simulation;
    TScene3D Scene;
    T3DSimProjection View;
};

TEST_F(SimProjection3D, TheFigureIsScaledToTheSettingsHumanSize)
{
    Cls_Room& Room = *s_Rooms.front();
    Cls_SimSetting* Setting = Room.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    const double Saved = Setting->GetHumanSize();
    for (const auto& [Size, Scale] : {std::pair{1.7, 1.0f}, std::pair{1.19, 0.7f}}) {
        Setting->SetHumanSize(Size);
        TScene3D Scene;
        T3DSimProjection View(Scene);
        View.DrawRoom(Room, *Setting);
        ASSERT_NE(View.GetHuman(), nullptr);
        EXPECT_FLOAT_EQ(View.GetHuman()->Scale.x(), Scale);
        // Standing on the floor: its centre half its height above it.
        EXPECT_NEAR(View.GetHuman()->Position.y(), (Room.GetHeight() - Size) / 2, 1e-5);
    }
    Setting->SetHumanSize(Saved);
}

// A figure stored beyond the comfort zone stands where the section and the simulation hold
// it, at the zone's end.
TEST_F(SimProjection3D, AFigureStoredBeyondTheComfortZoneStandsAtItsEnd)
{
    Cls_Room& Room = *s_Rooms.front();
    Cls_SimSetting* Setting = Room.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    const double Saved = Setting->GetHumanPos();
    const TProjectionData Data = Room.GetProjectionData(3);
    THumanFigure Sized;
    Sized.SetHeightScale(Setting->GetHumanSize());
    const double Held = Data.Comfort.P1.X + Data.ComfortWidth - Sized.GetHumanWidth();
    const auto FigureAt = [&](double Pos) {
        Setting->SetHumanPos(Pos);
        TScene3D Scene;
        T3DSimProjection View(Scene);
        View.DrawRoom(Room, *Setting);
        return View.GetHuman()->Position;
    };
    const QVector3D AtEnd = FigureAt(Held);
    EXPECT_EQ(FigureAt(Held + 1), AtEnd);
    EXPECT_NE(FigureAt(Held - 0.5), AtEnd);
    Setting->SetHumanPos(Saved);
}

TEST_F(SimProjection3D, EveryRoomsJetsLieInsideItOnePerSharingDevice)
{
    int RoomsWithJets = 0;
    for (Cls_Room* Room : s_Rooms) {
        SCOPED_TRACE(Room->GetName().toStdString());
        for (const TStoredSimulation& Stored : StoredSimulations(*Room)) {
            if (!Stored.ForSummer || !Stored.ForSpeed)
                continue;
            const TJetScene Jets(*Room, Stored);
            const T3DSimProjection& View = Jets.View;
            const TPlaneSimulation& Simulation = Jets.Simulation;
            if (!View.GetJetMeshes().empty())
                ++RoomsWithJets;
            std::set<int> Devices;
            for (const TMesh3D* Jet : View.GetJetMeshes()) {
                Devices.insert(Jet->Tag);
                for (const QVector3D& Vertex : Jet->GetMesh().Vertices) {
                    EXPECT_LE(std::abs(Vertex.x()), Room->GetWidth() / 2 + 1e-4);
                    EXPECT_LE(std::abs(Vertex.y()), Room->GetHeight() / 2 + 1e-4);
                    EXPECT_LE(std::abs(Vertex.z()), Room->GetDepth() / 2 + 1e-4);
                }
            }
            // Each device that shares a drawn jet shows its own copy.
            for (const auto& Zone : Simulation.GetZones()) {
                if (!TJetSurface::IsDrawn(Zone->GetContours()))
                    continue;
                for (int View3 = TRoomView::Ceiling; View3 <= TRoomView::Floor; ++View3)
                    if (const TDeviceList* OnWall = Room->GetDevices(GrillKindSupply, View3))
                        for (const auto& Device : *OnWall)
                            if (Device->GetID() == Zone->GetDevice().Id) {
                                int InstallView = 0;
                                for (Cls_Device* Similar : Room->GetSimilarJetDevices(
                                         Stored.View, *Device, false, InstallView))
                                    EXPECT_TRUE(Devices.count(Similar->GetID()))
                                        << "device " << Similar->GetID();
                            }
            }
        }
    }
    EXPECT_GE(RoomsWithJets, 6);
}

TEST_F(SimProjection3D, ANewRunReplacesTheJetsButKeepsTheRoom)
{
    Cls_Room& Room = *s_Rooms.front();
    Cls_SimSetting* Setting = Room.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    TPlaneSimulation Simulation(Room, *Setting);
    Simulation.Run();
    TScene3D Scene;
    T3DSimProjection View(Scene);
    View.DrawRoom(Room, *Setting);
    const size_t RoomObjects = View.GetRoomBox()->GetChildren().size();
    View.AddSimulation(3, Simulation.GetZones(), {}, 3);
    const size_t Jets = View.GetJetMeshes().size();
    ASSERT_GT(Jets, 0u);
    EXPECT_EQ(View.GetRoomBox()->GetChildren().size(), RoomObjects + Jets);
    View.ClearJetMeshes();
    EXPECT_TRUE(View.GetJetMeshes().empty());
    EXPECT_EQ(View.GetRoomBox()->GetChildren().size(), RoomObjects);
    ASSERT_NE(View.GetHuman(), nullptr);
}

// Rendered with the figure shown and hidden, the jets' pixels where the figure stands differ:
// however many jets lie in front of it, the figure shows through.
TEST_F(SimProjection3D, TheFigureShowsThroughEveryJetInFrontOfIt)
{
    const QSize Size(280, 200);
    int Covered = 0;
    for (Cls_Room* Room : s_Rooms)
        for (const TStoredSimulation& Stored : StoredSimulations(*Room)) {
            if (!Stored.ForSpeed)
                continue;
            SCOPED_TRACE(Room->GetName().toStdString() + " view " + std::to_string(Stored.View));
            TJetScene Jets(*Room, Stored);
            T3DSimProjection& View = Jets.View;
            View.SetAllRotations(Room->GetRotateSimZ(), Room->GetRotateSimY(),
                                 Room->GetRotateSimX());
            View.FitCamera(double(Size.width()) / Size.height(), 0.03, 0.03);
            TObject3D* Human = nullptr;
            for (const auto& Child : View.GetRoomBox()->GetChildren())
                if (Child.get() == View.GetHuman())
                    Human = Child.get();
            ASSERT_NE(Human, nullptr);
            auto Render = [&](bool WithHuman, bool WithJets) {
                Human->Visible = WithHuman;
                for (TMesh3D* Jet : View.GetJetMeshes())
                    Jet->Visible = WithJets;
                return TRenderer3D().Render(Jets.Scene, Size);
            };
            const QImage Figure = Render(true, false);
            const QImage Empty = Render(false, false);
            const QImage JetsAndFigure = Render(true, true);
            const QImage JetsOnly = Render(false, true);
            int FigurePixels = 0;
            int Hidden = 0;
            int UnderJets = 0;
            for (int Y = 0; Y < Size.height(); ++Y)
                for (int X = 0; X < Size.width(); ++X) {
                    if (Figure.pixel(X, Y) == Empty.pixel(X, Y))
                        continue;
                    ++FigurePixels;
                    UnderJets += JetsOnly.pixel(X, Y) != Empty.pixel(X, Y);
                    const QRgb With = JetsAndFigure.pixel(X, Y);
                    const QRgb Without = JetsOnly.pixel(X, Y);
                    const int Change = std::max({std::abs(qRed(With) - qRed(Without)),
                                                 std::abs(qGreen(With) - qGreen(Without)),
                                                 std::abs(qBlue(With) - qBlue(Without))});
                    Hidden += Change < 12;
                }
            ASSERT_GT(FigurePixels, 20);
            Covered += UnderJets > FigurePixels / 4;
            // Edges drawn half over the background and parts as light as the jets may blend in.
            EXPECT_LT(Hidden, FigurePixels / 10) << Hidden << " of " << FigurePixels;
        }
    EXPECT_GE(Covered, 2) << "pictures where jets stand in front of the figure were checked";
}

// The report's and the command line's pictures say what they show, carry the colour legend
// of their contours, and keep the turned room inside their frame.
TEST_F(SimProjection3D, AStillPictureNamesWhatItShowsAndKeepsTheRoomInside)
{
    const QSize Size(700, 350);
    auto BorderIsBlank = [](const QImage& Image) {
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, 0) != 0xFFFFFFFF || Image.pixel(X, Image.height() - 1) != 0xFFFFFFFF)
                return false;
        for (int Y = 0; Y < Image.height(); ++Y)
            if (Image.pixel(0, Y) != 0xFFFFFFFF || Image.pixel(Image.width() - 1, Y) != 0xFFFFFFFF)
                return false;
        return true;
    };
    int Checked = 0;
    for (Cls_Room* Room : s_Rooms) {
        SCOPED_TRACE(Room->GetName().toStdString());
        EXPECT_TRUE(BorderIsBlank(TRoomPicture::Room3D(*Room, Size))) << "the room";
        for (const TStoredSimulation& Stored : StoredSimulations(*Room)) {
            if (Stored.ForSummer)
                continue;
            SCOPED_TRACE("view " + std::to_string(Stored.View) +
                         (Stored.ForSpeed ? " velocity" : " temperature"));
            const Cls_SimSetting& Setting = *Stored.Setting;
            TPlaneSimulation Simulation(*Room, Setting);
            Simulation.Run();
            const std::unique_ptr<T3DFrame> Frame =
                TRoomPicture::Simulation3DFrame(*Room, Setting, Simulation, nullptr, 0);
            const TPictureCaption& Caption = Frame->GetCaption();
            EXPECT_EQ(Caption.Title, SimPictureTexts::Title(Stored.ForSpeed, false, {Stored.View}));
            EXPECT_TRUE(Caption.Title.contains(SimPictureTexts::PlaneName(Stored.View)));
            EXPECT_EQ(Caption.LevelsCaption, SimPictureTexts::LevelsCaption(Stored.ForSpeed));
            ASSERT_FALSE(Caption.Levels.empty());

            const QImage Picture = TRoomPicture::Simulation3D(*Room, Setting, nullptr, Size);
            EXPECT_TRUE(BorderIsBlank(Picture));
            // The title's letters at the top left, a swatch of each level at the bottom.
            int Ink = 0;
            for (int Y = 0; Y < 25; ++Y)
                for (int X = 0; X < 200; ++X)
                    Ink += qGray(Picture.pixel(X, Y)) < 100;
            EXPECT_GT(Ink, 40);
            for (const SimPictureTexts::TLevel& Level : Caption.Levels) {
                int Swatch = 0;
                for (int Y = Size.height() - 30; Y < Size.height(); ++Y)
                    for (int X = 0; X < Size.width(); ++X)
                        Swatch += Picture.pixel(X, Y) == (Level.Color | 0xFF000000u);
                EXPECT_GT(Swatch, 20) << Level.Text.toStdString();
            }
            ++Checked;
        }
    }
    EXPECT_GE(Checked, 8);
}

} // namespace
