#pragma once

#include "simulation/HumanFigure.h"

#include <QWidget>

// The human figure of the preferences with the user's measuring points: a click on the
// figure adds a point (at most five), a click on a point removes it. The points are kept
// in the preferences at once.
class TFrm_HumanPoints : public QWidget
{
    Q_OBJECT

public:
    explicit TFrm_HumanPoints(QWidget* Parent = nullptr);

    // Shows the points of the preferences.
    void ShowPoints();
    // The pixel of a point of the figure (m from its lower left corner) at the present size.
    QPointF PixelOf(const TZonePoint& Point) const;
    QSize sizeHint() const override { return {140, 220}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    // Pixels per metre: the whole figure fits.
    double Scale() const;
    // The figure's left edge, m from the widget's left edge: it stands in the middle.
    double FigureLeft() const;

    THumanFigure v_Human;
};
