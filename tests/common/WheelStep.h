#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// The mouse wheel turned over the middle of Widget by AngleDelta (120 a notch).
inline void TurnWheel(QWidget* Widget, QPoint AngleDelta)
{
    const QPointF at(Widget->width() / 2.0, Widget->height() / 2.0);
    QWheelEvent event(at, Widget->mapToGlobal(at), QPoint(), AngleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget, &event);
}
