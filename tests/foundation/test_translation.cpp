/*
 * Tests the translation dictionary and the language look-ups built on it. Each row holds the
 * English text in cell 0 and one cell per further language. Language indexes are 1-based, with
 * English as 1. CheckDictionary returns one message per problem and an empty list for a sound
 * table. TermFor looks a text up in one language column and returns the matching cell of another.
 * TFormTranslation applies a language to a message table, so a message keeps its placeholders in
 * every language.
 */
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/Translation.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(Dictionary, IsSortedUniqueAndKeepsPlaceholders)
{
    const auto& rows = TTranslation::Dictionary();
    EXPECT_EQ(rows.size(), 985u);
    // An empty list means no ordering, duplicate, empty-key or placeholder problem was found.
    EXPECT_EQ(TTranslation::CheckDictionary(rows), QStringList());
}

TEST(Dictionary, HoldsEveryMessageText)
{
    QSet<QString> keys;
    for (const auto& row : TTranslation::Dictionary())
        keys.insert(row[0]);
    const QStringList& texts = TFrm_Msgs::EnglishTexts();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(keys.contains(texts.at(i))) << "message " << i + 1;
}

TEST(Dictionary, CheckFindsBrokenRows)
{
    using TRow = TTranslation::TRow;
    // Placeholders must survive in every translation, in number as well as presence: "De $1 a $1"
    // loses $2. Empty translation cells are allowed by CheckDictionary, which only needs the
    // English cell.
    const std::vector<std::vector<TRow>> broken = {
        {{"b", "", "", "", ""}, {"a", "", "", "", ""}}, // out of order
        {{"a", "", "", "", ""}, {"a", "", "", "", ""}}, // duplicate
        {{"", "x", "", "", ""}},                        // no English text
        {{"File $1", "Fichier", "", "", ""}},           // placeholder lost
        {{"From $1 to $2", "", "", "De $1 a $1", ""}},  // placeholder swapped
        {{"B", "", "", "", ""},
         {"a", "", "", "", ""},
         {"_", "", "", "", ""}}, // '_' sorts before 'a'
    };
    for (const auto& rows : broken)
        EXPECT_FALSE(TTranslation::CheckDictionary(rows).isEmpty())
            << rows.front()[0].toStdString();
    // Rows are ordered by raw character codes, 'B' (66) < '_' (95) < 'a' (97), unlike CompareText,
    // which would put "a" before "B".
    EXPECT_TRUE(TTranslation::CheckDictionary(
                    {{"B", "", "", "", ""}, {"_", "", "", "", ""}, {"a", "", "", "", ""}})
                    .isEmpty());
}

TEST(Translation, NameToIndexIgnoresCase)
{
    // Any unknown name, "DE" and the empty string among them, falls back to 1, the same as
    // English.
    const std::pair<const char*, int> cases[] = {{"en", 1}, {"EN", 1}, {"Fr", 2}, {"pt", 3},
                                                 {"es", 4}, {"ro", 5}, {"DE", 1}, {"", 1}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(TTranslation::NameToIndex(QString::fromLatin1(name)), index) << name;
}

TEST(Translation, UnknownTermsStayAsTheyAre)
{
    EXPECT_EQ(TTranslation::TermFor("No such caption", 1, 2), "No such caption");
    // Translating into the same language, or from or to an index outside 1 to LanguageCount, gives
    // the text back unchanged.
    EXPECT_EQ(TTranslation::TermFor("Close", 3, 3), "Close");
    EXPECT_EQ(TTranslation::TermFor("Close", 0, 9), "Close");
}

TEST(Translation, CurrentLanguageIsAnUpperCaseCode)
{
    const QString code = TTranslation::CurrentLanguage();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_EQ(code, code.toUpper());
}

} // namespace

namespace {

TEST(Dictionary, EveryCellIsFilled)
{
    const auto& rows = TTranslation::Dictionary();
    for (size_t i = 0; i < rows.size(); ++i)
        for (int language = 0; language < TTranslation::LanguageCount; ++language)
            EXPECT_FALSE(rows[i][static_cast<size_t>(language)].isEmpty())
                << rows[i][0].toStdString() << " in "
                << TTranslation::LanguageCodes().at(language).toStdString();
}

TEST(Translation, TermsChainFromLanguageToLanguage)
{
    const QString french = TTranslation::TermFor("Close", 1, 2);
    EXPECT_NE(french, "Close");
    // A translated term is itself a key in its column, so going through French to Spanish gives
    // the same result as going directly.
    const QString spanish = TTranslation::TermFor(french, 2, 4);
    EXPECT_EQ(spanish, TTranslation::TermFor("Close", 1, 4));
    EXPECT_EQ(TTranslation::TermFor(spanish, 4, 1), "Close");
    EXPECT_EQ(TTranslation::TermFor(TTranslation::TermFor("Storey", 1, 5), 5, 3),
              TTranslation::TermFor("Storey", 1, 3));
}

TEST(Translation, MessagesOfEveryLanguageKeepTheirPlaceholders)
{
    TFrm_Msgs messages;
    for (int language = 2; language <= TTranslation::LanguageCount; ++language) {
        // Each language is applied to the same object in turn, so the table must be fully
        // rewritten every time and not stacked on the last translation.
        TFormTranslation::FormToTranslate(&messages, language);
        EXPECT_EQ(TFormTranslation::LanguageMarker(&messages), language);
        const QString text = messages.GetUnicodeString(62, {"Products", "x.bfs"});
        EXPECT_TRUE(text.contains("Products") && text.contains("x.bfs")) << text.toStdString();
        // Message 62 lies at index 61; a translated text equal to the English one would mean the
        // language was not applied.
        EXPECT_NE(text, TFrm_Msgs::EnglishTexts().at(61));
    }
}

} // namespace
