/*
 * Tests pattern matching and ASCII-only case folding. In WildCardMatch a single '*' matches any
 * run of characters, "**" stands for one literal star, and every other character, '?' included,
 * matches only itself, with case. WildCardMatchText does the same with ASCII letters folded, and
 * CompareText and SameText compare the same way.
 */
#include "foundation/StringMatching.h"

#include <gtest/gtest.h>

namespace {

struct TMatchCase
{
    const char* Pattern;
    const char* Text;
    bool Matches;
};

TEST(WildCardMatch, FollowsTheStarRules)
{
    // "a**" matches "a*" but not "ab" or "a*x", so a doubled star is one literal '*' and must be
    // the last character. "?" matches only a question mark, and an empty pattern matches only
    // empty text.
    const TMatchCase cases[] = {
        {"a*c", "abcbc", true},
        {"a*c", "abcb", false},
        {"*", "", true},
        {"", "a", false},
        {"", "", true},
        {"a**", "a*", true},
        {"a**", "ab", false},
        {"a**", "a*x", false},
        {"st*", "Study", false},
        {"?", "x", false},
        {"?", "?", true},
        {"*room", "Meeting room", true},
        {"*room", "Meeting rooms", false},
        {"M*g*m", "Meeting room", true},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"*x", "", false},
    };
    for (const TMatchCase& c : cases)
        EXPECT_EQ(
            TStringMatching::WildCardMatch(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Text)),
            c.Matches)
            << c.Pattern << " ~ " << c.Text;
}

TEST(WildCardMatch, TextFormIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(TStringMatching::WildCardMatchText("st*", "Study"));
    EXPECT_TRUE(TStringMatching::WildCardMatchText("*LTD", "Acme ltd"));
    // Only ASCII letters are folded, so 'é' and 'É' stay different.
    EXPECT_FALSE(
        TStringMatching::WildCardMatchText(QString::fromUtf8("é*"), QString::fromUtf8("École")));
}

TEST(WildCardMatch, ManyStarsStayFast)
{
    // Exponential backtracking would not finish; the memo keeps it polynomial.
    const QString text = QString(2000, QLatin1Char('a'));
    // Eight stars over 2000 letters with a final 'b' that never matches forces every split to be
    // tried, which the memo keeps quick.
    EXPECT_FALSE(TStringMatching::WildCardMatch("*a*a*a*a*a*a*a*a*b", text));
}

TEST(CompareText, FoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(TStringMatching::SameText("Acme", "ACME"));
    EXPECT_FALSE(TStringMatching::SameText(QString::fromUtf8("é"), QString::fromUtf8("É")));
    // Case is folded first, so "abc" against "ABD" comes down to 'c' against 'D'; when one text is
    // a prefix of the other, the longer one sorts later.
    EXPECT_LT(TStringMatching::CompareText("abc", "ABD"), 0);
    EXPECT_GT(TStringMatching::CompareText("abcd", "ABC"), 0);
    // Letters are folded to upper case: if folded to lower, 'z' (122) would sort after '_' (95).
    EXPECT_LT(TStringMatching::CompareText("Z", "_"), 0) << "'_' (95) sorts after 'Z' (90)";
}

} // namespace
