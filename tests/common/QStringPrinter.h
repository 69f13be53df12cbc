#pragma once

#include <QString>

#include <ostream>

// Lets a failed check show a text (and a list of texts) as text, not as UTF-16 code units.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
