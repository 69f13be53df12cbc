#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class Cls_Room;
class T3DFrame;
class Cls_SimSetting;
class TPlaneSimulation;

// Pictures of a room as the report and the command line use them: white bitmaps of the asked
// size, antialiased, with the report font.
class TRoomPicture
{
public:
    static const QString FontName;
    // The shape (width / height) the 3D frames fill when the picture's is not known; a
    // picture of any other shape shows as much of them.
    static constexpr double FrameAspect = 1.5;

    // Projection View (0..5) of Room with the names of the neighbouring surfaces as captions.
    static QImage Projection(Cls_Room& Room, int View, QSize Size);
    // The air jets of Setting's section plane simulated and drawn over that projection, with
    // the full legend.
    static QImage Simulation(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size);
    // The draught-rate map of a velocity setting's plane against the room's limit.
    static QImage DraughtRateMap(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size);
    // The same for a simulation already run; AddJetEndOnly marks only the jets' ends instead
    // of every intersection.
    static QImage DrawSimulation(Cls_Room& Room, const Cls_SimSetting& Setting,
                                 const TPlaneSimulation& Plane, QSize Size, bool AddJetEndOnly);
    // The room in 3D, turned as the positioning view last showed it, filling the picture.
    static QImage Room3D(Cls_Room& Room, QSize Size);
    // The same scene with the camera moved by CameraShift (m, + away from the room) from
    // where it first stands, where the room fills a picture of Aspect; ready to be rendered
    // without the room.
    static std::unique_ptr<T3DFrame> Room3DFrame(Cls_Room& Room, double CameraShift,
                                                 double Aspect = FrameAspect);
    // The jets of Main's plane in 3D, with those of Second's plane when given (the same
    // season and profile), turned as the simulation view last showed it; the room fills the
    // picture but for the title and legend.
    static QImage Simulation3D(Cls_Room& Room, const Cls_SimSetting& Main,
                               const Cls_SimSetting* Second, QSize Size);
    // The frame of that picture for planes already run (Second, when given, is the other
    // plane's simulation), the camera moved by CameraShift from where it first stands, as for
    // Room3DFrame; it renders on any thread, with a title saying what it shows (profile,
    // season, planes) and the colour legend of the contours.
    static std::unique_ptr<T3DFrame> Simulation3DFrame(Cls_Room& Room, const Cls_SimSetting& Main,
                                                       const TPlaneSimulation& MainPlane,
                                                       const TPlaneSimulation* SecondPlane,
                                                       double CameraShift,
                                                       double Aspect = FrameAspect);
    // The room's setting of the other plane with Setting's season and profile; nullptr when
    // the room simulates in one plane only.
    static const Cls_SimSetting* OtherPlaneSetting(Cls_Room& Room, const Cls_SimSetting& Setting);
    // A white bitmap of Size for drawing.
    static QImage NewBitmap(QSize Size);
};
