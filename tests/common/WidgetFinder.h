#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

// Finds controls as a person or a screen reader does: fields by their caption (their
// accessible name), buttons by their text; only what is shown counts. A field is looked
// for among the widgets of its kind: a radio button may carry the caption of the list
// beside it. The caption a screen gave a list counts too: on Linux a list's accessible
// name is the item it shows.
template <class TWidget = QWidget> TWidget* FindByAccessibleName(QWidget* Top, const QString& Name)
{
    for (TWidget* widget : Top->findChildren<TWidget*>()) {
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if ((accessible && accessible->text(QAccessible::Name) == Name) ||
            widget->accessibleName() == Name)
            return widget;
    }
    return nullptr;
}

template <class TWidget> TWidget* FindField(QWidget* Top, const QString& Caption)
{
    return FindByAccessibleName<TWidget>(Top, Caption);
}

inline QAbstractButton* FindButton(QWidget* Top, const QString& Text)
{
    for (QAbstractButton* button : Top->findChildren<QAbstractButton*>())
        if (button->isVisible() && (button->text() == Text || button->accessibleName() == Text))
            return button;
    return nullptr;
}
