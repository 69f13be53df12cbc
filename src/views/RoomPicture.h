#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class Cls_Room;
class Cls_SimSetting;

// Pictures of a room as the report and the command line use them: white bitmaps of the asked
// size, antialiased, with the report font.
class TRoomPicture
{
public:
    static const QString FontName;

    // Projection View (0..5) of Room with the names of the neighbouring surfaces as captions.
    static QImage Projection(Cls_Room& Room, int View, QSize Size);
    // The air jets of Setting's section plane simulated and drawn over that projection, with
    // the full legend.
    static QImage Simulation(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size);
    // The room in 3D, turned as the positioning view last showed it.
    static QImage Room3D(Cls_Room& Room, QSize Size);
    // The jets of Setting's plane in 3D, with those of the other plane of the same season and
    // profile when the room offers both, turned as the simulation view last showed it.
    static QImage Simulation3D(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size);
    // A white bitmap of Size for drawing.
    static QImage NewBitmap(QSize Size);
};
