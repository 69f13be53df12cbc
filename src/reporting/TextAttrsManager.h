#pragma once

#include "reporting/TextAttrs.h"

#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The fonts of one report: the table of distinct font sizes shared by its paragraphs, tables
// and page structures, the font scale (1.0 on screen, 0.75 in the PDF, so that PDF sizes are
// points), the two font families of the drawing layer, and text measuring.
//
// Measuring uses the metrics of the faces the PDF shows: characters below 256 with the
// Liberation Sans face of the styles (the widths of the standard Helvetica faces), all others
// with DejaVu Sans. Kerning is not applied, as a PDF text string does not apply it.
class TTextAttrsManager
{
public:
    explicit TTextAttrsManager(double ScreenScale);

    void SetScale(double TheScale) { v_Scale = TheScale; }
    double GetScale() const { return v_Scale; }

    // The index of an entry within 0.01 of FontSize, else of the newly appended size.
    int AddFontSize(double FontSize);
    // The size at FontIndex times the scale; 0 for an index outside the table.
    double GetFontSize(int FontIndex) const;

    void SetFontFamilies(const QString& ASCIIFamily, const QString& UnicodeFamily);
    const QString& GetFontFamily(bool FontIsUnicode) const;

    // Forgets what was last applied to the drawing layer, so that all is applied again.
    void ResetTextAttrs() { v_LastDrawingAttrs.reset(); }

    // One line, no wrapping; an empty text has width 0 and the height of " ".
    // Throws std::runtime_error when the font files are missing.
    QSizeF GetTextDims(QStringView TheText, const TTextDrawAttrs& TextAttrs) const;

    // The number of leading characters of TheText that measure narrower than AvailableWidth;
    // a surrogate pair is never split.
    int FitCharCount(QStringView TheText, const TTextDrawAttrs& TextAttrs,
                     double AvailableWidth) const;

    // Applies family (by FontIsUnicode), size, styles and colour to a drawing layer that offers
    // SetFontName, SetFontSize, SetFontStyles and SetFontColor, each only when it differs from
    // what was applied last (sizes within 0.01 count as equal).
    template <typename TDrawing>
    void SetDrawingAttrs(const TTextDrawAttrs& TextAttrs, TDrawing& Drawing);

private:
    double ToWidth(long Thousandths, double FontSize) const;

    double v_ScreenScale;
    std::vector<double> v_FontSizes;
    QString v_ASCIIFontFamily = QStringLiteral("Arial");
    QString v_UnicodeFontFamily = QStringLiteral("Arial Unicode MS");
    double v_Scale = 0;
    std::optional<TTextDrawAttrs> v_LastDrawingAttrs;
};

template <typename TDrawing>
void TTextAttrsManager::SetDrawingAttrs(const TTextDrawAttrs& TextAttrs, TDrawing& Drawing)
{
    TTextDrawAttrs Applied = v_LastDrawingAttrs.value_or(TextAttrs);
    const bool All = !v_LastDrawingAttrs;
    if (All || Applied.FontIsUnicode != TextAttrs.FontIsUnicode)
        Drawing.SetFontName(GetFontFamily(TextAttrs.FontIsUnicode));
    if (All || std::abs(Applied.FontSize - TextAttrs.FontSize) > 0.01) {
        Drawing.SetFontSize(TextAttrs.FontSize);
        Applied.FontSize = TextAttrs.FontSize;
    }
    if (All || Applied.FontStyles != TextAttrs.FontStyles)
        Drawing.SetFontStyles(TextAttrs.FontStyles);
    if (All || Applied.FontColor != TextAttrs.FontColor)
        Drawing.SetFontColor(TextAttrs.FontColor);
    Applied.FontIsUnicode = TextAttrs.FontIsUnicode;
    Applied.FontStyles = TextAttrs.FontStyles;
    Applied.FontColor = TextAttrs.FontColor;
    v_LastDrawingAttrs = Applied;
}
