#pragma once

#include <QWidget>

#include <utility>

// A new child of Parent with its component name as object name; Args go before the parent.
template <class TWidget, class... TArgs>
TWidget* Named(const char* Name, QWidget* Parent, TArgs&&... Args)
{
    auto* widget = new TWidget(std::forward<TArgs>(Args)..., Parent);
    widget->setObjectName(QLatin1String(Name));
    return widget;
}
