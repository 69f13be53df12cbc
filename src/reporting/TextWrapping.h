#pragma once

#include "reporting/TextAttrs.h"

#include <QString>

class TTextAttrsManager;

// Breaking a text into lines, shared by the table layout, the page structures and the
// drawers, so that all of them wrap a text the same way.
class TTextWrapping
{
public:
    struct TLineSplit
    {
        QString Line; // trimmed
        QString Rest; // trimmed; empty when nothing is left
    };

    // The first line of TheText that measures narrower than AvailableWidth: it ends at a word
    // end where a whole word fits, else inside the word. It holds at least one character, so
    // that a block always advances, even in a width that cannot hold one character.
    static TLineSplit SplitFirstLine(const TTextAttrsManager& Manager, const QString& TheText,
                                     const TTextDrawAttrs& TextAttrs, double AvailableWidth);

    // The height of TheText written in lines narrower than AvailableWidth: one line height when
    // it fits, else the sum of the heights of its lines.
    static double WrappedTextHeight(const TTextAttrsManager& Manager, const QString& TheText,
                                    const TTextDrawAttrs& TextAttrs, double AvailableWidth);
};
