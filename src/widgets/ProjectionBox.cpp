/*
 * Paints one projection of a room through TProjectionView and turns mouse positions into world
 * coordinates for the Pressed, Moved and Released signals. The pixel-to-world mapping is sampled
 * during each paint, so the conversions follow the last painted frame.
 */
#include "widgets/ProjectionBox.h"

#include "room/Room.h"
#include "views/ProjectionView.h"
#include "views/RoomPicture.h"

#include <QMouseEvent>
#include <QPainter>

TProjectionBox::TProjectionBox(QWidget* Parent) : QWidget(Parent)
{
    // Moves are reported even with no button held.
    setMouseTracking(true);
    setMinimumSize(160, 110);
}

void TProjectionBox::ShowView(Cls_Room* Room, int View, const Cls_Section* Selected)
{
    v_Room = Room;
    v_View = View;
    // The room and section are only pointed to and must stay alive while shown.
    v_Selected = Selected;
    update();
}

QPointF TProjectionBox::PixelToWorld(QPointF Pixel) const
{
    return {v_WorldOrigin.x() + Pixel.x() * v_WorldPerPixel.x(),
            v_WorldOrigin.y() + Pixel.y() * v_WorldPerPixel.y()};
}

QPointF TProjectionBox::WorldToPixel(QPointF World) const
{
    return {(World.x() - v_WorldOrigin.x()) / v_WorldPerPixel.x(),
            (World.y() - v_WorldOrigin.y()) / v_WorldPerPixel.y()};
}

void TProjectionBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Without a room, the earlier mapping is kept.
    if (!v_Room)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TProjectionView drawing(&painter);
    drawing.SetFontName(TRoomPicture::FontName);
    drawing.SetDimensions(width(), height());
    drawing.DrawView(*v_Room, v_View, v_Room->GetProjectionData(v_View),
                     Cls_Room::GetProjectionStrings(v_View), v_Selected);
    // The mapping is linear: two pixels give it.
    v_WorldOrigin = drawing.PixelToWorld(0, 0);
    // Example: pixel (0,0) at world (-2, 5) and (1,1) at (-1.99, 4.99) give (0.01, -0.01) per
    // pixel, so pixel (100, 50) maps to (-1, 4.5).
    v_WorldPerPixel = drawing.PixelToWorld(1, 1) - v_WorldOrigin;
}

void TProjectionBox::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        Q_EMIT Pressed(PixelToWorld(Event->position()));
}

void TProjectionBox::mouseMoveEvent(QMouseEvent* Event)
{
    Q_EMIT Moved(PixelToWorld(Event->position()));
}

void TProjectionBox::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        Q_EMIT Released(PixelToWorld(Event->position()));
}
