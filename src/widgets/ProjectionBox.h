#pragma once

#include <QPointF>
#include <QWidget>

class Cls_Room;
class Cls_Section;

// The 2D projection of one room surface (TProjectionView) painted at the widget's size.
// The pointer reaches its owner as room coordinates of the last painted picture.
class TProjectionBox : public QWidget
{
    Q_OBJECT

public:
    explicit TProjectionBox(QWidget* Parent = nullptr);

    // Room is borrowed; nullptr shows an empty box. Selected, when not null, is highlighted.
    void ShowView(Cls_Room* Room, int View, const Cls_Section* Selected);
    int View() const { return v_View; }
    // Room coordinates (m) of a pixel of the last painted picture, as the projection view
    // maps them, and back.
    QPointF PixelToWorld(QPointF Pixel) const;
    QPointF WorldToPixel(QPointF World) const;

Q_SIGNALS:
    void Pressed(QPointF World);
    void Moved(QPointF World);
    void Released(QPointF World);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    Cls_Room* v_Room = nullptr;
    int v_View = 0;
    const Cls_Section* v_Selected = nullptr;
    // World point of pixel (0, 0) and the world length of one pixel along each axis, as the
    // last paint mapped them.
    QPointF v_WorldOrigin;
    QPointF v_WorldPerPixel{1, 1};
};
