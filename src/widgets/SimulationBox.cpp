/*
 * Holds a borrowed room, setting and plane and, at each paint, builds a new TSimProjectionView on
 * the painter that draws them at the widget's size. The view outlives the paint, so the owner can
 * test hits against its mapping through Drawing(). Mouse events leave as raw pixel positions.
 */
#include "widgets/SimulationBox.h"

#include "room/Room.h"
#include "views/RoomPicture.h"
#include "views/SimProjectionView.h"

#include <QMouseEvent>
#include <QPainter>

TSimulationBox::TSimulationBox(QWidget* Parent) : QWidget(Parent)
{
    // Tracking makes Moved fire without a button too; LeftButtonDown tells a drag from a hover.
    setMouseTracking(true);
    setMinimumSize(160, 110);
}

TSimulationBox::~TSimulationBox() = default;

void TSimulationBox::ShowSimulation(Cls_Room* Room, const Cls_SimSetting* Setting,
                                    const TPlaneSimulation* Plane, const TSimColors& Colors)
{
    v_Room = Room;
    v_Setting = Setting;
    v_Plane = Plane;
    v_Colors = Colors;
    // With any input missing, the old drawing goes and Drawing() returns nullptr; otherwise it
    // stays until the next paint replaces it.
    if (!Room || !Setting || !Plane)
        v_Drawing.reset();
    update();
}

void TSimulationBox::ToggleContourFill()
{
    // Only the flag changes; the next paint hands it to the new view.
    v_ContourFill = !v_ContourFill;
    update();
}

void TSimulationBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!v_Room || !v_Setting || !v_Plane)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The drawing keeps the mapping of this paint for the hit tests that follow it.
    v_Drawing = std::make_unique<TSimProjectionView>(&painter);
    // Each new view starts with its own fill state, so it is toggled only when it differs from the
    // box's flag.
    if (v_Drawing->GetContourFill() != v_ContourFill)
        v_Drawing->ToggleContourFill();
    v_Drawing->SetFontName(TRoomPicture::FontName);
    v_Drawing->SetDimensions(width(), height());
    const int view = v_Setting->GetView();
    v_Drawing->DrawView(*v_Room, view, *v_Setting, v_Room->GetProjectionData(view),
                        Cls_Room::GetProjectionStrings(view), *v_Plane, v_Colors, false, false);
}

void TSimulationBox::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        Q_EMIT Pressed(Event->position());
}

void TSimulationBox::mouseMoveEvent(QMouseEvent* Event)
{
    Q_EMIT Moved(Event->position(), Event->buttons() & Qt::LeftButton);
}

void TSimulationBox::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        Q_EMIT Released(Event->position());
}
