#pragma once

#include <QString>
#include <QWidget>

#include <utility>

// A new child widget carrying a component name, which tests and screen readers find it by.
template <class TWidget, class... TArgs>
TWidget* Named(const char* Name, QWidget* Parent, TArgs&&... Args)
{
    auto* widget = new TWidget(std::forward<TArgs>(Args)..., Parent);
    widget->setObjectName(QLatin1String(Name));
    return widget;
}
