/*
 * Holds a report's font-size table and family names, and measures text in drawing units. Each
 * distinct size is stored once and referred to by its index, and GetFontSize multiplies the stored
 * size by the current scale. GetTextDims and FitCharCount walk the text one code point at a time.
 * Widths come in thousandths of the font size, from the styled single-byte face for code points
 * below 256 and from the Unicode face for all others. ToWidth then converts the sum into drawing
 * units.
 */
#include "reporting/TextAttrsManager.h"

#include "reporting/ReportFonts.h"

namespace {

// The code point starting at Index and the number of code units it takes.
std::pair<char32_t, int> CodePointAt(QStringView TheText, qsizetype Index)
{
    const QChar Ch = TheText[Index];
    // An unpaired high surrogate, or one at the very end, counts as one unit with its own value,
    // so every step advances by at least one.
    if (Ch.isHighSurrogate() && Index + 1 < TheText.size() && TheText[Index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(Ch, TheText[Index + 1]), 2};
    return {Ch.unicode(), 1};
}

} // namespace

TTextAttrsManager::TTextAttrsManager(double ScreenScale) : v_ScreenScale(ScreenScale) {}

int TTextAttrsManager::AddFontSize(double FontSize)
{
    // A linear search: adding 14.005 when 14 is already stored returns the index of 14 and appends
    // nothing.
    for (size_t Index = 0; Index < v_FontSizes.size(); ++Index)
        if (std::abs(v_FontSizes[Index] - FontSize) <= 0.01)
            return static_cast<int>(Index);
    v_FontSizes.push_back(FontSize);
    return static_cast<int>(v_FontSizes.size()) - 1;
}

double TTextAttrsManager::GetFontSize(int FontIndex) const
{
    if (FontIndex < 0 || FontIndex >= static_cast<int>(v_FontSizes.size()))
        return 0;
    // v_Scale starts at 0, so until SetScale is called every valid index reads as size 0.
    return v_FontSizes[FontIndex] * v_Scale;
}

void TTextAttrsManager::SetFontFamilies(const QString& ASCIIFamily, const QString& UnicodeFamily)
{
    v_ASCIIFontFamily = ASCIIFamily;
    v_UnicodeFontFamily = UnicodeFamily;
}

const QString& TTextAttrsManager::GetFontFamily(bool FontIsUnicode) const
{
    return FontIsUnicode ? v_UnicodeFontFamily : v_ASCIIFontFamily;
}

double TTextAttrsManager::ToWidth(long Thousandths, double FontSize) const
{
    // For example, 556 thousandths at size 14 with screen scale 1 gives 7.784.
    return Thousandths * FontSize / 1000.0 * v_ScreenScale;
}

QSizeF TTextAttrsManager::GetTextDims(QStringView TheText, const TTextDrawAttrs& TextAttrs) const
{
    const TReportFonts& Fonts = TReportFonts::Get();
    const TFontFace& SingleByte = Fonts.Face(TReportFonts::SingleByteFace(TextAttrs.FontStyles));
    const TFontFace& Unicode = Fonts.Face(UnicodeFont);
    long Width = 0;
    bool HasUnicode = false;
    for (qsizetype Index = 0; Index < TheText.size();) {
        const auto [Ch, Units] = CodePointAt(TheText, Index);
        if (Ch < 256) {
            Width += SingleByte.CharWidth(Ch);
        } else {
            Width += Unicode.CharWidth(Ch);
            HasUnicode = true;
        }
        Index += Units;
    }
    // The taller Unicode line height counts only when a Unicode character was measured. An empty
    // text still gets the single-byte line height.
    const int LineHeight = HasUnicode
                               ? std::max(SingleByte.GetLineHeight(), Unicode.GetLineHeight())
                               : SingleByte.GetLineHeight();
    return {ToWidth(Width, TextAttrs.FontSize), ToWidth(LineHeight, TextAttrs.FontSize)};
}

int TTextAttrsManager::FitCharCount(QStringView TheText, const TTextDrawAttrs& TextAttrs,
                                    double AvailableWidth) const
{
    const TReportFonts& Fonts = TReportFonts::Get();
    const TFontFace& SingleByte = Fonts.Face(TReportFonts::SingleByteFace(TextAttrs.FontStyles));
    const TFontFace& Unicode = Fonts.Face(UnicodeFont);
    long Width = 0;
    qsizetype Index = 0;
    while (Index < TheText.size()) {
        const auto [Ch, Units] = CodePointAt(TheText, Index);
        Width += Ch < 256 ? SingleByte.CharWidth(Ch) : Unicode.CharWidth(Ch);
        // The code point whose width brings the total to or past AvailableWidth is not counted.
        // Index then holds only the code units before it, so an exact fit is excluded.
        if (!(ToWidth(Width, TextAttrs.FontSize) < AvailableWidth))
            break;
        Index += Units;
    }
    return static_cast<int>(Index);
}
