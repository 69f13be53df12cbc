/*
 * Renders a room and its air-jet simulations into QImage bitmaps. The 2D projections and
 * section-plane simulations are painted with QPainter onto a white canvas made by NewBitmap and
 * set up by PrepareCanvas. The 3D pictures are built as T3DFrame scenes and then rendered at the
 * asked size. The entry points that take only settings run each TPlaneSimulation themselves and
 * pass the finished simulation to DrawSimulation or Simulation3DFrame, so callers already holding
 * a run simulation can call those directly. Every drawing and caption here uses FontName.
 */
#include "views/RoomPicture.h"

#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"
#include "views/DraughtMap.h"
#include "views/Frame3D.h"
#include "views/ProjectionView.h"
#include "views/SimPictureTexts.h"
#include "views/SimProjection3D.h"
#include "views/SimProjectionView.h"

#include <QPainter>

// The one font family given to every drawing and caption built here.
const QString TRoomPicture::FontName = QStringLiteral("DejaVu Sans");

QImage TRoomPicture::NewBitmap(QSize Size)
{
    // QImage leaves its pixels uninitialised, so the fill is what gives every picture its white
    // background wherever a drawing paints nothing.
    QImage Bitmap(Size, QImage::Format_ARGB32_Premultiplied);
    Bitmap.fill(Qt::white);
    return Bitmap;
}

namespace {

// What the 3D pictures keep free around the room box, shares of their width and height: the
// room's for its dimension lines, a simulation's for its title above and its legend below.
constexpr double Margin3D = 0.03;
// FitCamera gets Margin3D together with one of the next two: the dimension share for the bare
// room, the caption share for a simulation.
constexpr double DimensionMargin3D = 0.07;
constexpr double CaptionMargin3D = 0.09;

double AspectOf(QSize Size)
{
    // An empty QSize would divide by zero, so FrameAspect is used instead; e.g. 900 x 600 gives
    // 1.5, the same shape as FrameAspect.
    return Size.height() > 0 ? double(Size.width()) / Size.height() : TRoomPicture::FrameAspect;
}

void PrepareCanvas(QPainter& Painter)
{
    // Smooths both shape edges and glyphs in each painted picture.
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace

QImage TRoomPicture::Projection(Cls_Room& Room, int View, QSize Size)
{
    QImage Bitmap = NewBitmap(Size);
    QPainter Painter(&Bitmap);
    PrepareCanvas(Painter);
    // The drawing gets its font and its size in pixels before DrawView, which draws the view's
    // projection data and captions into the whole bitmap.
    TProjectionView Drawing(&Painter);
    Drawing.SetFontName(FontName);
    Drawing.SetDimensions(Size.width(), Size.height());
    Drawing.DrawView(Room, View, Room.GetProjectionData(View), Cls_Room::GetProjectionStrings(View),
                     nullptr);
    return Bitmap;
}

// Runs a new simulation of Setting's plane on each call, then draws it with every intersection
// marked (AddJetEndOnly false).
QImage TRoomPicture::Simulation(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size)
{
    TPlaneSimulation Plane(Room, Setting);
    Plane.Run();
    return DrawSimulation(Room, Setting, Plane, Size, false);
}

QImage TRoomPicture::DraughtRateMap(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size)
{
    TPlaneSimulation Plane(Room, Setting);
    Plane.Run();
    // With no residual from the run there is nothing to map, so a blank white bitmap of the asked
    // size is returned.
    if (!Plane.GetResidual())
        return NewBitmap(Size);
    // Colours the residual against the room's design limit for draught rate.
    return DraughtMap::Draw(*Plane.GetResidual(), Room.GetDesignLimits().MaxDraughtRate, Size);
}

QImage TRoomPicture::DrawSimulation(Cls_Room& Room, const Cls_SimSetting& Setting,
                                    const TPlaneSimulation& Plane, QSize Size, bool AddJetEndOnly)
{
    const int View = Setting.GetView();
    QImage Bitmap = NewBitmap(Size);
    QPainter Painter(&Bitmap);
    PrepareCanvas(Painter);
    TSimProjectionView Drawing(&Painter);
    Drawing.SetFontName(FontName);
    Drawing.SetDimensions(Size.width(), Size.height());
    // The colour table is the velocity one or the temperature one, as Setting's profile says, and
    // the view drawn is the plane Setting names.
    Drawing.DrawView(Room, View, Setting, Room.GetProjectionData(View),
                     Cls_Room::GetProjectionStrings(View), Plane,
                     Setting.LoadColorTable(Setting.GetForSpeed()), true, AddJetEndOnly);
    return Bitmap;
}

QImage TRoomPicture::Room3D(Cls_Room& Room, QSize Size)
{
    // No camera shift and the picture's own shape, so the room fills exactly this size; the frame
    // is rendered at once and then released.
    return Room3DFrame(Room, 0, AspectOf(Size))->Render(Size);
}

std::unique_ptr<T3DFrame> TRoomPicture::Room3DFrame(Cls_Room& Room, double CameraShift,
                                                    double Aspect)
{
    // The frame owns the view it makes. The room is drawn first, turned by the stored positioning
    // rotations (z, y, x), and only then is the camera fitted with the dimension margin.
    auto Frame = std::make_unique<T3DFrame>();
    T3DProjection& View = Frame->MakeView<T3DProjection>();
    View.DrawRoom(Room, true);
    View.SetAllRotations(Room.GetRotatePosZ(), Room.GetRotatePosY(), Room.GetRotatePosX());
    View.FitCamera(Aspect, Margin3D, DimensionMargin3D);
    // A zero shift leaves the camera where the fit placed it.
    if (CameraShift != 0)
        View.MoveCameraNow(CameraShift);
    return Frame;
}

QImage TRoomPicture::Simulation3D(Cls_Room& Room, const Cls_SimSetting& Main,
                                  const Cls_SimSetting* Second, QSize Size)
{
    TPlaneSimulation MainPlane(Room, Main);
    MainPlane.Run();
    // The second simulation lives on the heap so that it can be absent; both simulations stay
    // alive until Render returns, because the frame is rendered in the same statement.
    std::unique_ptr<TPlaneSimulation> SecondPlane;
    if (Second) {
        SecondPlane = std::make_unique<TPlaneSimulation>(Room, *Second);
        SecondPlane->Run();
    }
    return Simulation3DFrame(Room, Main, MainPlane, SecondPlane.get(), 0, AspectOf(Size))
        ->Render(Size);
}

std::unique_ptr<T3DFrame> TRoomPicture::Simulation3DFrame(Cls_Room& Room,
                                                          const Cls_SimSetting& Main,
                                                          const TPlaneSimulation& MainPlane,
                                                          const TPlaneSimulation* SecondPlane,
                                                          double CameraShift, double Aspect)
{
    // Draws the room for Main, adds the jets of both planes, turns and fits the camera with the
    // caption margin, then attaches a title and a legend.
    auto Frame = std::make_unique<T3DFrame>();
    T3DSimProjection& View = Frame->MakeView<T3DSimProjection>();
    View.DrawRoom(Room, Main);
    // The empty list given for the second plane when there is none; it lives to the end of the
    // function, past AddSimulation's call.
    const TZoneList NoZones;
    View.AddSimulation(Main.GetView(), MainPlane.GetZones(),
                       SecondPlane ? SecondPlane->GetZones() : NoZones,
                       SecondPlane ? SecondPlane->GetSource().SimView : Main.GetView());
    View.SetAllRotations(Room.GetRotateSimZ(), Room.GetRotateSimY(), Room.GetRotateSimX());
    View.FitCamera(Aspect, Margin3D, CaptionMargin3D);
    if (CameraShift != 0)
        View.MoveCameraNow(CameraShift);

    const bool ForSpeed = Main.GetForSpeed();
    // The title lists Main's plane and adds the second only when it differs; e.g. views 3 and 1
    // give "Front view + Left view".
    std::vector<int> Planes{Main.GetView()};
    if (SecondPlane && SecondPlane->GetSource().SimView != Main.GetView())
        Planes.push_back(SecondPlane->GetSource().SimView);
    TPictureCaption Caption;
    Caption.Title = SimPictureTexts::Title(ForSpeed, Main.GetForSummer(), Planes);
    Caption.LevelsCaption = SimPictureTexts::LevelsCaption(ForSpeed);
    // The legend uses the speeds or the temperature differences with their colour table; Levels
    // drops values of 0 or below.
    Caption.Levels = SimPictureTexts::Levels(
        ForSpeed, ForSpeed ? Main.GetSpeeds() : Main.GetDeltaTs(), Main.LoadColorTable(ForSpeed));
    // The swatches look like the translucent jets.
    for (SimPictureTexts::TLevel& Level : Caption.Levels)
        Level.Color = T3DSimProjection::SeenOverWhite(Level.Color);
    Caption.FontName = FontName;
    Frame->SetCaption(std::move(Caption));
    return Frame;
}

const Cls_SimSetting* TRoomPicture::OtherPlaneSetting(Cls_Room& Room, const Cls_SimSetting& Setting)
{
    // Returns the first stored simulation that lies in another view and has the same season and
    // profile.
    for (const TStoredSimulation& Stored : StoredSimulations(Room))
        if (Stored.View != Setting.GetView() && Stored.ForSummer == Setting.GetForSummer() &&
            Stored.ForSpeed == Setting.GetForSpeed())
            return Stored.Setting;
    return nullptr;
}
