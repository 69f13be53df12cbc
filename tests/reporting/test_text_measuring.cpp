/*
 * Tests the font metrics, the text measuring and the line wrapping used by reports.
 * TReportFonts::Get supplies faces whose widths are in thousandths of an em. GetTextDims adds up
 * the character widths, times the size and the manager's scale, taking characters beyond the
 * single-byte range from the Unicode face. SetDrawingAttrs sends only changed font attributes to a
 * drawing object. Lines repeats SplitFirstLine to show where breaks fall, and WrappedTextHeight
 * turns a line count into a height.
 */
#include "reporting/ReportFonts.h"
#include "reporting/TextAttrsManager.h"
#include "reporting/TextWrapping.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Plain, not Unicode, opaque black attributes at the given size and styles.
TTextDrawAttrs Attrs(double Size, TFontStyles Styles = {})
{
    return {false, Size, Styles, 0xFF000000};
}

TEST(ReportFonts, SingleByteFacesHaveTheHelveticaWidths)
{
    const TReportFonts& Fonts = TReportFonts::Get();
    // Widths of the standard Helvetica faces, in thousandths of an em.
    EXPECT_EQ(Fonts.Face(RegularFont).CharWidth(U'A'), 667);
    EXPECT_EQ(Fonts.Face(RegularFont).CharWidth(U'a'), 556);
    EXPECT_EQ(Fonts.Face(RegularFont).CharWidth(U' '), 278);
    EXPECT_EQ(Fonts.Face(RegularFont).CharWidth(U'\u00e9'), 556);
    EXPECT_EQ(Fonts.Face(BoldFont).CharWidth(U'a'), 556);
    EXPECT_EQ(Fonts.Face(BoldFont).CharWidth(U'r'), 389);
    EXPECT_EQ(Fonts.Face(ItalicFont).CharWidth(U'W'), 944);
    EXPECT_EQ(Fonts.Face(BoldItalicsFont).CharWidth(U'm'), 889);
}

TEST(ReportFonts, UnicodeFaceKnowsGlyphsAndLacksNone)
{
    const TFontFace& Unicode = TReportFonts::Get().Face(UnicodeFont);
    EXPECT_EQ(Unicode.GetPostScriptName(), "DejaVuSans");
    // A glyph index of 0 means the face has no glyph for the character.
    const uint16_t Delta = Unicode.GlyphIndex(U'\u0394');
    EXPECT_GT(Delta, 0);
    EXPECT_GT(Unicode.GlyphWidth(Delta), 0);
    // A character outside the 16-bit range is still found.
    EXPECT_GT(Unicode.GlyphIndex(U'\U0001F600'), 0);
    EXPECT_EQ(Unicode.GlyphIndex(U'\u4E2D'), 0) << "DejaVu Sans has no CJK characters";
    // A character with no glyph measures 0 wide.
    EXPECT_EQ(Unicode.CharWidth(U'\u4E2D'), 0);
}

TEST(ReportFonts, MissingFontFileIsAClearError)
{
    try {
        // The loader reports a missing file by throwing a runtime_error that names the path.
        TFontFace::Load(QStringLiteral("/nonexistent/NoSuchFont.ttf"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& Error) {
        EXPECT_NE(std::string(Error.what()).find("/nonexistent/NoSuchFont.ttf is missing"),
                  std::string::npos);
    }
}

TEST(TextMeasuring, WidthsAreTheFontWidthsAtTheSize)
{
    TTextAttrsManager Manager(1.0);
    const QSizeF A = Manager.GetTextDims(u"A", Attrs(10));
    // 667 thousandths of an em at size 10 give 6.67.
    EXPECT_NEAR(A.width(), 6.67, 1e-9);
    // The bold widths of 'A' and 'a', 722 and 556, at size 10 add up to 7.22 + 5.56.
    EXPECT_NEAR(Manager.GetTextDims(u"Aa", Attrs(10, TFontStyle::Bold)).width(), 7.22 + 5.56, 1e-9);

    // An empty text has no width but still has a full line height, the same as a space.
    const QSizeF Empty = Manager.GetTextDims(u"", Attrs(10));
    EXPECT_EQ(Empty.width(), 0);
    EXPECT_EQ(Empty.height(), Manager.GetTextDims(u" ", Attrs(10)).height());
    EXPECT_GT(Empty.height(), 10);

    TTextAttrsManager Doubled(2.0);
    // Scale 2 doubles the width: 2 x 6.67.
    EXPECT_NEAR(Doubled.GetTextDims(u"A", Attrs(10)).width(), 13.34, 1e-9);
}

TEST(TextMeasuring, CharactersBeyondLatin1UseTheUnicodeFace)
{
    TTextAttrsManager Manager(1.0);
    const TFontFace& Unicode = TReportFonts::Get().Face(UnicodeFont);
    // The two 'A's keep the regular widths while the delta takes the Unicode face's width, all
    // times 10 / 1000.
    const double Expected = (667 + Unicode.CharWidth(U'\u0394') + 667) * 10 / 1000.0;
    EXPECT_NEAR(Manager.GetTextDims(u"A\u0394A", Attrs(10)).width(), Expected, 1e-9);
    // Mixing in the Unicode face never makes the line lower.
    EXPECT_GE(Manager.GetTextDims(u"A\u0394A", Attrs(10)).height(),
              Manager.GetTextDims(u"AA", Attrs(10)).height());
}

// Records each font setter that SetDrawingAttrs calls as a line of text, so a test can compare
// which attributes were sent.
struct TFakeDrawing
{
    QStringList Calls;
    void SetFontName(const QString& Name) { Calls << QStringLiteral("name ") + Name; }
    void SetFontSize(double Size) { Calls << QStringLiteral("size %1").arg(Size); }
    void SetFontStyles(TFontStyles) { Calls << QStringLiteral("styles"); }
    void SetFontColor(TAlphaColor) { Calls << QStringLiteral("color"); }
};

TEST(TextMeasuring, DrawingAttributesAreAppliedOnlyWhenTheyChange)
{
    TTextAttrsManager Manager(1.0);
    Manager.SetFontFamilies(QStringLiteral("Arial"), QStringLiteral("Arial Unicode MS"));
    TFakeDrawing Drawing;
    Manager.SetDrawingAttrs(Attrs(12), Drawing);
    // The first call sends all four attributes.
    EXPECT_EQ(Drawing.Calls.size(), 4);

    Drawing.Calls.clear();
    // 12.005 counts as the same size as 12, so nothing is sent again.
    Manager.SetDrawingAttrs(Attrs(12.005), Drawing);
    EXPECT_TRUE(Drawing.Calls.isEmpty()) << Drawing.Calls.join(u',').toStdString();

    TTextDrawAttrs Unicode = Attrs(14);
    Unicode.FontIsUnicode = true;
    // Unicode text switches to the second family, and the new size is sent; styles and colour are
    // unchanged and are not sent.
    Manager.SetDrawingAttrs(Unicode, Drawing);
    EXPECT_EQ(Drawing.Calls,
              QStringList({QStringLiteral("name Arial Unicode MS"), QStringLiteral("size 14")}));

    Drawing.Calls.clear();
    // ResetTextAttrs forgets what was last sent, so the next call sends all four again.
    Manager.ResetTextAttrs();
    Manager.SetDrawingAttrs(Unicode, Drawing);
    EXPECT_EQ(Drawing.Calls.size(), 4);
}

// Splits a text into all its lines at the given width.
QStringList Lines(const TTextAttrsManager& Manager, QString Text, double Width)
{
    QStringList Result;
    // The 1000-line cap ends the loop even if a split never shortens the rest.
    while (!Text.isEmpty() && Result.size() < 1000) {
        // The rest goes out as the last line only when it is strictly narrower than the width.
        if (Manager.GetTextDims(Text, Attrs(10)).width() < Width) {
            Result << Text;
            break;
        }
        TTextWrapping::TLineSplit Split =
            TTextWrapping::SplitFirstLine(Manager, Text, Attrs(10), Width);
        Result << Split.Line;
        Text = Split.Rest;
    }
    return Result;
}

TEST(TextWrapping, BreaksAtWordEndsWhereAWordFits)
{
    TTextAttrsManager Manager(1.0);
    // "gamma" no longer fits after "alpha beta", so the break falls after "beta" and the space is
    // dropped.
    const double Width = Manager.GetTextDims(u"alpha beta gam", Attrs(10)).width();
    EXPECT_EQ(Lines(Manager, QStringLiteral("alpha beta gamma delta"), Width),
              QStringList({QStringLiteral("alpha beta"), QStringLiteral("gamma delta")}));
    // The break falls on the space after a word that fits exactly.
    const double Exact = Manager.GetTextDims(u"alpha beta", Attrs(10)).width() + 0.001;
    EXPECT_EQ(Lines(Manager, QStringLiteral("alpha beta gamma"), Exact).front(),
              QStringLiteral("alpha beta"));
}

TEST(TextWrapping, WordLongerThanTheWidthIsCutBetweenCharacters)
{
    TTextAttrsManager Manager(1.0);
    // Four W's fit; the 0.001 keeps the exact width from failing the strict comparison.
    const double Width = Manager.GetTextDims(u"WWWW", Attrs(10)).width() + 0.001;
    EXPECT_EQ(
        Lines(Manager, QStringLiteral("WWWWWWWWWW xy"), Width),
        QStringList({QStringLiteral("WWWW"), QStringLiteral("WWWW"), QStringLiteral("WW xy")}));
}

TEST(TextWrapping, WidthBelowOneCharacterStillAdvancesOneCharacterPerLine)
{
    TTextAttrsManager Manager(1.0);
    for (double Width : {0.0, 1.0, -5.0})
        EXPECT_EQ(Lines(Manager, QStringLiteral("Wide text"), Width),
                  QStringList({"W", "i", "d", "e", "t", "e", "x", "t"}))
            << "width " << Width;
    // A surrogate pair is one character and never split.
    EXPECT_EQ(Lines(Manager, QStringLiteral("\U0001F600\U0001F600"), 0).size(), 2);
}

TEST(TextWrapping, WrappedHeightCountsTheLines)
{
    TTextAttrsManager Manager(1.0);
    const double Line = Manager.GetTextDims(u"x", Attrs(10)).height();
    const double Width = Manager.GetTextDims(u"WWW WWW", Attrs(10)).width() + 0.001;
    // A text that fits is one line high.
    EXPECT_NEAR(
        TTextWrapping::WrappedTextHeight(Manager, QStringLiteral("alpha"), Attrs(10), Width), Line,
        1e-9);
    // Two "WWW" words fit on a line, so five words take three lines.
    EXPECT_NEAR(TTextWrapping::WrappedTextHeight(Manager, QStringLiteral("WWW WWW WWW WWW WWW"),
                                                 Attrs(10), Width),
                3 * Line, 1e-9);
    // Width 0 puts each of the three characters on its own line.
    EXPECT_NEAR(TTextWrapping::WrappedTextHeight(Manager, QStringLiteral("abc"), Attrs(10), 0),
                3 * Line, 1e-9);
}

} // namespace
