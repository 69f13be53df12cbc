#include "widgets/Viewport3D.h"

#include <QMouseEvent>
#include <QPainter>

TViewport3D::TViewport3D(QWidget* Parent) : QWidget(Parent)
{
    setMinimumSize(160, 120);
}

void TViewport3D::SetRenderer(TRenderer Renderer)
{
    v_Renderer = std::move(Renderer);
    Invalidate();
}

void TViewport3D::Invalidate()
{
    v_Picture = QImage();
    update();
}

void TViewport3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!v_Renderer)
        return;
    if (v_Picture.isNull()) {
        v_Picture = v_Renderer(size() * devicePixelRatioF());
        v_Picture.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawImage(QPoint(0, 0), v_Picture);
}

void TViewport3D::resizeEvent(QResizeEvent*)
{
    v_Picture = QImage();
}

void TViewport3D::mousePressEvent(QMouseEvent* Event)
{
    v_LastPointer = Event->position().toPoint();
}

void TViewport3D::mouseMoveEvent(QMouseEvent* Event)
{
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint pointer = Event->position().toPoint();
    const QPoint step = pointer - v_LastPointer;
    v_LastPointer = pointer;
    if (!step.isNull())
        Q_EMIT Dragged(step.x(), step.y());
}
