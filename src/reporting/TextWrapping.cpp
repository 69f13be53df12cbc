/*
 * Splits text into lines by what the attributes manager says fits: LineEnd picks the break from a
 * fitting character count, SplitFirstLine trims both sides of that break, and WrappedTextHeight
 * repeats the split until the rest fits on one line, adding up the line heights.
 */
#include "reporting/TextWrapping.h"

#include "reporting/TextAttrsManager.h"

namespace {

// Where the first line of TheText ends, given that its first FitCount characters fit.
qsizetype LineEnd(const QString& TheText, qsizetype FitCount)
{
    // Leading blanks are skipped so that a break never falls before the first visible character.
    qsizetype FirstVisible = 0;
    while (FirstVisible < TheText.size() && TheText[FirstVisible].isSpace())
        ++FirstVisible;
    // A blank right after the fitting part ends the line there; "hello world" with FitCount 5
    // breaks at 5.
    if (FitCount < TheText.size() && TheText[FitCount].isSpace() && FirstVisible < FitCount)
        return FitCount;
    // Otherwise the last blank inside the fitting part ends the line, kept on it and trimmed
    // later: FitCount 8 gives "hello wo", the blank at 5 returns 6, so the line is "hello" and the
    // rest "world".
    for (qsizetype Index = FitCount - 1; Index > FirstVisible; --Index)
        if (TheText[Index].isSpace())
            return Index + 1;
    // No word fits whole: cut inside the word, keeping at least one visible character.
    qsizetype End = std::max(FitCount, FirstVisible + 1);
    // A cut between a high and a low surrogate moves one on, so a pair is never split.
    if (End < TheText.size() && TheText[End].isLowSurrogate() && TheText[End - 1].isHighSurrogate())
        ++End;
    return std::min(End, TheText.size());
}

} // namespace

TTextWrapping::TLineSplit TTextWrapping::SplitFirstLine(const TTextAttrsManager& Manager,
                                                        const QString& TheText,
                                                        const TTextDrawAttrs& TextAttrs,
                                                        double AvailableWidth)
{
    const qsizetype End =
        LineEnd(TheText, Manager.FitCharCount(TheText, TextAttrs, AvailableWidth));
    return {TheText.left(End).trimmed(), TheText.mid(End).trimmed()};
}

double TTextWrapping::WrappedTextHeight(const TTextAttrsManager& Manager, const QString& TheText,
                                        const TTextDrawAttrs& TextAttrs, double AvailableWidth)
{
    double Height = 0;
    QString Rest = TheText;
    for (;;) {
        const QSizeF Dims = Manager.GetTextDims(Rest, TextAttrs);
        // Text that already fits, or nothing left, adds one line height and ends the loop.
        if (Dims.width() < AvailableWidth || Rest.isEmpty())
            return Height + Dims.height();
        TLineSplit Split = SplitFirstLine(Manager, Rest, TextAttrs, AvailableWidth);
        Height += Manager.GetTextDims(Split.Line, TextAttrs).height();
        if (Split.Rest.isEmpty())
            return Height;
        Rest = std::move(Split.Rest);
    }
}
