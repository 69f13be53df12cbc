/*
 * Tests the paragraph tree of the markup. AddParagraph takes ownership of each new paragraph and
 * returns a pointer to it, hanging it under a parent that depends on its type and on the paragraph
 * added before it. ParentLevelUp moves that current parent up the tree. Numbering, prefixes and
 * indents come from NumberSections and GetParagraphLead, and text attributes come per type or from
 * a styled paragraph scaled by the font scale. The font size table of the measuring manager and
 * the single-byte test of IsUnicodeText are checked as well.
 */
#include "reporting/TextMarkup.h"

#include <gtest/gtest.h>

namespace {

// Ownership passes to the markup through AddParagraph.
std::unique_ptr<TMarkupParagraph> Para(TParagraphType Type,
                                       const QString& Text = QStringLiteral("x"))
{
    return std::make_unique<TMarkupParagraph>(Type, TTextAlign::Leading, Text);
}

class TextMarkupTest : public ::testing::Test
{
protected:
    // Returns the markup's pointer to the new paragraph, so tests can check parent links and
    // types.
    TMarkupParagraph* Add(TParagraphType Type, const QString& Text = QStringLiteral("x"))
    {
        return v_Markup.AddParagraph(Para(Type, Text));
    }

    TTextMarkup v_Markup{nullptr, 1.0};
};

TEST_F(TextMarkupTest, TextIntoEmptyMarkupGetsAnEmptyTitleFirst)
{
    // The first paragraph is text, so the markup first creates an empty title as the root.
    TMarkupParagraph* Text = Add(PText, QStringLiteral("hello"));
    TMarkupParagraph* Top = v_Markup.GetTopParagraph();
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->GetType(), PTitle);
    EXPECT_TRUE(Top->GetParaText().isEmpty());
    EXPECT_EQ(Text->GetParent(), Top);
    ASSERT_EQ(Top->GetChildren().size(), 1u);
}

TEST_F(TextMarkupTest, TitleOfEmptyMarkupBecomesTheRoot)
{
    // A title added first becomes the root itself, with no empty title before it.
    TMarkupParagraph* Title = Add(PTitle, QStringLiteral("Report"));
    EXPECT_EQ(v_Markup.GetTopParagraph(), Title);
    EXPECT_EQ(Add(PHeading1)->GetParent(), Title);
}

TEST_F(TextMarkupTest, HeadingsNestAndSameLevelHeadingsAreSiblings)
{
    TMarkupParagraph* First = Add(PHeading1);
    TMarkupParagraph* Sub = Add(PHeading2);
    TMarkupParagraph* SubSub = Add(PHeading3);
    // A second level 1 heading climbs from under SubSub back to the root and becomes a sibling of
    // First.
    TMarkupParagraph* Second = Add(PHeading1);
    TMarkupParagraph* Top = v_Markup.GetTopParagraph();
    EXPECT_EQ(First->GetParent(), Top);
    EXPECT_EQ(Sub->GetParent(), First);
    EXPECT_EQ(SubSub->GetParent(), Sub);
    EXPECT_EQ(Second->GetParent(), Top);
    EXPECT_EQ(Second->GetType(), PHeading1);
    EXPECT_EQ(Add(PHeading2)->GetParent(), Second);
}

TEST_F(TextMarkupTest, ListContinuesUnderTheTextThatIntroducesIt)
{
    TMarkupParagraph* Heading = Add(PHeading1);
    TMarkupParagraph* Intro = Add(PText);
    // Each bullet item hangs under the text that comes just before the list, not under the
    // heading.
    TMarkupParagraph* Item1 = Add(PBulleted1);
    TMarkupParagraph* Item2 = Add(PBulleted1);
    // A level 2 item goes under the last level 1 item.
    TMarkupParagraph* Sub = Add(PNumbered2);
    // Text after a list item goes under that item.
    TMarkupParagraph* After = Add(PText);
    // A heading leaves the list and goes back to its own level under the root.
    TMarkupParagraph* Next = Add(PHeading1);

    EXPECT_EQ(Intro->GetParent(), Heading);
    EXPECT_EQ(Item1->GetParent(), Intro);
    EXPECT_EQ(Item2->GetParent(), Intro);
    EXPECT_EQ(Sub->GetParent(), Item2);
    EXPECT_EQ(After->GetParent(), Sub);
    EXPECT_EQ(Next->GetParent(), v_Markup.GetTopParagraph());
}

TEST_F(TextMarkupTest, PlaceHolderStaysUnderTheCurrentHeading)
{
    Add(PHeading1);
    TMarkupParagraph* Heading = Add(PHeading2);
    // A centred placeholder with default-constructed size and draw callbacks.
    TMarkupParagraph* Picture = v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
        20, 0, CB_TxtCalcDims(), CB_TxtDrawObject(), TTextAlign::Center));
    // A placeholder goes under the current heading, like a text.
    EXPECT_EQ(Picture->GetParent(), Heading);
    EXPECT_EQ(Picture->GetType(), PPlaceHolder);
}

TEST_F(TextMarkupTest, MisplacedHeadingKeepsItsText)
{
    TMarkupParagraph* Heading = Add(PHeading1);
    // Level 3 directly under level 1 skips a level. The paragraph is still attached under the
    // heading, with another type, and its text is kept.
    TMarkupParagraph* Misplaced = Add(PHeading3, QStringLiteral("lost?"));
    EXPECT_EQ(Misplaced->GetParent(), Heading);
    EXPECT_NE(Misplaced->GetType(), PPlaceHolder);
    EXPECT_NE(Misplaced->GetType(), PHeading3);
    EXPECT_EQ(Misplaced->GetParaText(), QStringLiteral("lost?"));
}

TEST_F(TextMarkupTest, ParentLevelUpStopsAtTheTitle)
{
    Add(PHeading1);
    Add(PHeading2);
    // Moves the current parent up one level, from the level 2 heading to the level 1 heading.
    v_Markup.ParentLevelUp(1);
    // The current parent is the level 1 heading now: a text goes under it.
    TMarkupParagraph* Text = Add(PText);
    EXPECT_EQ(Text->GetParent()->GetType(), PHeading1);
    // Asking for more levels than there are stops at the title.
    v_Markup.ParentLevelUp(5);
    EXPECT_EQ(Add(PText)->GetParent(), v_Markup.GetTopParagraph());
}

TEST_F(TextMarkupTest, NumbersSiblingsOfTheSameTypeAndCountsChildren)
{
    TMarkupParagraph* First = Add(PHeading1);
    Add(PText);
    v_Markup.ParentLevelUp(1);
    TMarkupParagraph* Second = Add(PHeading1);
    // Numbers Second together with its siblings of the same type, in order, so First also gets 1.
    v_Markup.NumberSections(*Second);
    EXPECT_EQ(First->GetNumbering(), 1);
    EXPECT_EQ(Second->GetNumbering(), 2);
    // Counts the level 1 headings under Second's parent. The title has no parent and counts 0.
    EXPECT_EQ(v_Markup.SectionCount(*Second), 2);
    EXPECT_EQ(v_Markup.SectionCount(*v_Markup.GetTopParagraph()), 0);
}

TEST_F(TextMarkupTest, HeadingPrefixesFollowTheNumbering)
{
    v_Markup.SetFontScale(1.0);
    v_Markup.SetHeadingNumbering(HNumbering);
    Add(PHeading1);
    TMarkupParagraph* Second = Add(PHeading1);
    TMarkupParagraph* Sub = Add(PHeading2);
    TMarkupParagraph* SubSub = Add(PHeading3);
    // With HNumbering, the prefix joins the numbers of the heading and its ancestors with dots and
    // adds a space; no NumberSections call was needed first.
    EXPECT_EQ(v_Markup.GetParagraphLead(*SubSub).Prefix, QStringLiteral("2.1.1 "));
    EXPECT_EQ(v_Markup.GetParagraphLead(*Sub).Prefix, QStringLiteral("2.1 "));
    const TParagraphLead Lead = v_Markup.GetParagraphLead(*Second);
    EXPECT_EQ(Lead.Prefix, QStringLiteral("2 "));
    // Lines after the first are indented, while children of the heading are not indented.
    EXPECT_GT(Lead.ContinuationIndent, 0);
    EXPECT_EQ(Lead.ChildIndent, 0);

    v_Markup.SetHeadingNumbering(HSpacing);
    const TParagraphLead Spaced = v_Markup.GetParagraphLead(*Second);
    EXPECT_TRUE(Spaced.Prefix.isEmpty());
    // With HSpacing there is no prefix, and children are indented by the width of "WW" in the
    // heading's attributes.
    EXPECT_NEAR(Spaced.ChildIndent,
                v_Markup.GetTextAttrsManager()
                    .GetTextDims(u"WW", v_Markup.GetParagraphTextAttr(*Second))
                    .width(),
                1e-9);
    v_Markup.SetHeadingNumbering(HNone);
    EXPECT_EQ(v_Markup.GetParagraphLead(*Second).ChildIndent, 0);
}

TEST_F(TextMarkupTest, ListPrefixesByLevelStyle)
{
    v_Markup.SetFontScale(1.0);
    Add(PHeading1);
    Add(PNumbered1);
    TMarkupParagraph* Digit = Add(PNumbered1);
    Add(PNumbered2);
    TMarkupParagraph* Lower = Add(PNumbered2);
    TMarkupParagraph* Bullet = Add(PBulleted3);
    // Level 1 numbered items count in digits, level 2 items in lower-case letters, and level 3
    // bullets use a fixed character.
    EXPECT_EQ(v_Markup.GetParagraphLead(*Digit).Prefix, QStringLiteral("2. "));
    EXPECT_EQ(v_Markup.GetParagraphLead(*Lower).Prefix, QStringLiteral("b. "));
    EXPECT_EQ(v_Markup.GetParagraphLead(*Bullet).Prefix, QString(QChar(0x25AB)) + u' ');

    // Changing the level 2 style changes the existing prefix on the next lookup.
    v_Markup.SetNumbered2(IsUppercaseAlpha);
    const TParagraphLead Upper = v_Markup.GetParagraphLead(*Lower);
    EXPECT_EQ(Upper.Prefix, QStringLiteral("B. "));
    EXPECT_GT(Upper.ChildIndent, 0);
    // For an upper-case list item, children and following lines are indented equally.
    EXPECT_EQ(Upper.ChildIndent, Upper.ContinuationIndent);
}

TEST_F(TextMarkupTest, ParagraphAttributesComeFromTypeOrStyledParagraph)
{
    v_Markup.SetFontScale(0.75);
    // The size is stored unscaled; with a font scale of 0.75 it is read back as 9.
    v_Markup.SetParagraphTextAttrs(PText, 12, {}, 0xFF112233);
    // The accented character is in the single-byte range, so the paragraph is not marked Unicode.
    TMarkupParagraph* Plain = Add(PText, QStringLiteral("caf\u00e9"));
    // A styled paragraph brings its own style and colour instead of the type's. Its bullet
    // character puts it outside the single-byte range.
    TMarkupParagraph* Styled = v_Markup.AddParagraph(std::make_unique<TMarkupStyledTextParagraph>(
        QStringLiteral("\u2022 styled"), TFontStyle::Bold, 0xFF006FAD, TTextAlign::Leading));

    const TTextDrawAttrs PlainAttrs = v_Markup.GetParagraphTextAttr(*Plain);
    EXPECT_DOUBLE_EQ(PlainAttrs.FontSize, 9);
    EXPECT_EQ(PlainAttrs.FontColor, 0xFF112233u);
    EXPECT_FALSE(PlainAttrs.FontIsUnicode);
    const TTextDrawAttrs StyledAttrs = v_Markup.GetParagraphTextAttr(*Styled);
    EXPECT_EQ(StyledAttrs.FontColor, 0xFF006FADu);
    EXPECT_EQ(StyledAttrs.FontStyles, TFontStyles(TFontStyle::Bold));
    EXPECT_TRUE(StyledAttrs.FontIsUnicode);

    const TTextDrawAttrs Title =
        v_Markup.GetParagraphTextAttr(TMarkupParagraph(PTitle, TTextAlign::Leading, {}));
    EXPECT_DOUBLE_EQ(Title.FontSize, 18 * 0.75);
    EXPECT_EQ(Title.FontStyles, TFontStyles(TFontStyle::Bold));
    EXPECT_FALSE(v_Markup.GetDefaultTextAttr().FontIsUnicode);
}

TEST(TextAttrsManagerSizes, AddFontSizeReusesNearEntriesAndScales)
{
    TTextAttrsManager Manager(1.0);
    // AddFontSize returns the index of the size in the table, appending sizes it hasn't seen.
    EXPECT_EQ(Manager.AddFontSize(14), 0);
    EXPECT_EQ(Manager.AddFontSize(18), 1);
    // A size this close to 14 reuses index 0 instead of adding an entry.
    EXPECT_EQ(Manager.AddFontSize(14.004), 0);
    // The manager was built with scale 1.0, yet sizes read as 0 until SetScale is called.
    EXPECT_EQ(Manager.GetFontSize(1), 0) << "no scale set yet";
    Manager.SetScale(0.75);
    // 18 x 0.75 = 13.5.
    EXPECT_DOUBLE_EQ(Manager.GetFontSize(1), 13.5);
    // An index with no entry reads as 0.
    EXPECT_EQ(Manager.GetFontSize(7), 0);
}

TEST(TextAttrs, UnicodeMeansBeyondTheSingleByteRange)
{
    // Characters up to the end of the single-byte range, such as e with an accent, are not
    // Unicode; the bullet is beyond it.
    EXPECT_FALSE(IsUnicodeText(u"caf\u00e9"));
    EXPECT_TRUE(IsUnicodeText(u"\u2022 item"));
    EXPECT_FALSE(
        TMarkupParagraph(PText, TTextAlign::Leading, QStringLiteral("\u00e9")).GetIsUnicodeText());
    EXPECT_TRUE(
        TMarkupParagraph(PText, TTextAlign::Leading, QStringLiteral("\u0394T")).GetIsUnicodeText());
}

} // namespace
