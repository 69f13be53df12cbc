#pragma once

#include "foundation/ColorStore.h"
#include "foundation/TextStyle.h"
#include "reporting/ReportStyle.h"

#include <QString>
#include <QStringView>

#include <cmath>

// What a text is measured and drawn with; the size is already scaled.
struct TTextDrawAttrs
{
    bool FontIsUnicode = false;
    double FontSize = 0;
    TFontStyles FontStyles;
    TAlphaColor FontColor = ReportBlack;
};

// True when a character of the text lies beyond the single-byte range.
inline bool IsUnicodeText(QStringView TheText)
{
    for (QChar Ch : TheText)
        if (Ch.unicode() > 255)
            return true;
    return false;
}

// Layout sizes round half to even, as every number of the program does.
inline double RoundHalfEven(double Value)
{
    return std::nearbyint(Value);
}
