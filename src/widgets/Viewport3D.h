#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

// A 3D picture drawn by its owner's renderer at the widget's size and device pixel ratio.
// The picture is kept until the owner asks for a new one or the size changes; a drag with
// the left button reports its steps in whole pixels so the owner can turn its scene.
class TViewport3D : public QWidget
{
    Q_OBJECT

public:
    using TRenderer = std::function<QImage(QSize PixelSize)>;

    explicit TViewport3D(QWidget* Parent = nullptr);

    // An empty renderer shows a blank area.
    void SetRenderer(TRenderer Renderer);
    // Draws the picture again at the next paint.
    void Invalidate();

Q_SIGNALS:
    // The pointer moved by (DX, DY) pixels with the left button down.
    void Dragged(int DX, int DY);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    TRenderer v_Renderer;
    QImage v_Picture;
    QPoint v_LastPointer;
};
