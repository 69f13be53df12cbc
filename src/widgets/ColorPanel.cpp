/*
 * Paints a hue and brightness field pixel by pixel from ColorAt, and emits the colour under the
 * pointer on a press and while dragging with the left button.
 */
#include "widgets/ColorPanel.h"

#include <QMouseEvent>
#include <QPainter>

TColorPanel::TColorPanel(QWidget* Parent) : QWidget(Parent)
{
    setMinimumSize(200, 140);
    setCursor(Qt::CrossCursor);
}

QColor TColorPanel::ColorAt(const QPoint& Point) const
{
    const int x = qBound(0, Point.x(), qMax(1, width() - 1));
    const int y = qBound(0, Point.y(), qMax(1, height() - 1));
    // Example: width 201 and x 100 give hue 359*100/200 = 179; y 0 gives value 255 and the bottom
    // row gives 0.
    const int hue = 359 * x / qMax(1, width() - 1);
    const int value = 255 - 255 * y / qMax(1, height() - 1);
    return QColor::fromHsv(hue, 255, value);
}

void TColorPanel::paintEvent(QPaintEvent*)
{
    QImage field(size(), QImage::Format_RGB32);
    // Every pixel is recomputed on each paint.
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            field.setPixelColor(x, y, ColorAt(QPoint(x, y)));
    QPainter(this).drawImage(0, 0, field);
}

void TColorPanel::mousePressEvent(QMouseEvent* Event)
{
    Q_EMIT ColorPicked(ColorAt(Event->position().toPoint()));
}

void TColorPanel::mouseMoveEvent(QMouseEvent* Event)
{
    if (Event->buttons() & Qt::LeftButton)
        Q_EMIT ColorPicked(ColorAt(Event->position().toPoint()));
}
