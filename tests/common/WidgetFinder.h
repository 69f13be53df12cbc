#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

// Finds controls as a person or a screen reader does: fields by their caption (their
// accessible name), buttons by their text; only what is shown counts.
inline QWidget* FindByAccessibleName(QWidget* Top, const QString& Name)
{
    for (QWidget* widget : Top->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible && accessible->text(QAccessible::Name) == Name &&
            widget->focusPolicy() != Qt::NoFocus)
            return widget;
    }
    return nullptr;
}

template <class TWidget> TWidget* FindField(QWidget* Top, const QString& Caption)
{
    return qobject_cast<TWidget*>(FindByAccessibleName(Top, Caption));
}

inline QAbstractButton* FindButton(QWidget* Top, const QString& Text)
{
    for (QAbstractButton* button : Top->findChildren<QAbstractButton*>())
        if (button->isVisible() && (button->text() == Text || button->accessibleName() == Text))
            return button;
    return nullptr;
}
