/*
 * Draws the preferences' human figure with its measuring points and toggles a point on a left
 * click, writing the list straight back to TPreferenceStore. Scale and FigureLeft derive the
 * geometry from the current widget size, and painting, PixelOf and click handling all use them, so
 * drawn and clicked positions agree.
 */
#include "screens/settings/HumanPoints.h"

#include "foundation/PreferenceStore.h"
#include "views/HumanFigureDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TFrm_HumanPoints::TFrm_HumanPoints(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PB_Human"));
    setMinimumSize(100, 160);
    ShowPoints();
}

void TFrm_HumanPoints::ShowPoints()
{
    v_Human.SetHumanPoints(TPreferenceStore::GetHumanPoints());
    update();
}

double TFrm_HumanPoints::Scale() const
{
    // The smaller ratio wins, so the figure fits both the height and the width.
    return std::min(height() / THumanFigure::ReferenceHeight, width() / THumanFigure::Width);
}

double TFrm_HumanPoints::FigureLeft() const
{
    // Half of the spare width in metres, so the figure stands in the middle.
    return (width() / Scale() - THumanFigure::Width) / 2;
}

QPointF TFrm_HumanPoints::PixelOf(const TZonePoint& Point) const
{
    // Metres grow upward from the bottom edge, while pixel y grows downward.
    return {(FigureLeft() + Point.X) * Scale(), height() - Point.Y * Scale()};
}

void TFrm_HumanPoints::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    THumanFigureDrawing drawing(&painter);
    drawing.SetParentSettings(Scale(), height(), 0);
    drawing.DrawFigure(v_Human, false, 0, true, 0, FigureLeft());
}

void TFrm_HumanPoints::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    v_Human.SetSimOffset(FigureLeft());
    // The click in metres: height above the bottom edge first, then distance from the widget's
    // left edge.
    v_Human.AddRemovePoint((height() - Event->position().y()) / Scale(),
                           Event->position().x() / Scale());
    TPreferenceStore::SetHumanPoints(v_Human.GetHumanPoints());
    update();
}
