#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A field of colours, hue from left to right and brightness from top to bottom; a click
// or a drag picks the colour under the pointer.
class TColorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TColorPanel(QWidget* Parent = nullptr);

    // The colour at a point of the panel.
    QColor ColorAt(const QPoint& Point) const;

Q_SIGNALS:
    void ColorPicked(const QColor& Color);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
};
