/*
 * Checks the built-in English message table and how texts are filled in. Message numbers are
 * 1-based, so message n is EnglishTexts().at(n - 1). GetUnicodeString finds texts only through a
 * global load function: once Install has run it gives table texts, and with a null one it gives
 * empty strings.
 */
#include "foundation/BaseMsg.h"
#include "foundation/MessageTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageTable, HoldsEveryNumberedText)
{
    const QStringList& texts = TFrm_Msgs::EnglishTexts();
    ASSERT_EQ(texts.size(), 714);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_FALSE(texts.at(i).isEmpty()) << "message " << i + 1;
    EXPECT_EQ(texts.at(0), "Administration room");
    // The table holds texts as short as a single inch sign, so "not empty" is the only length rule
    // the loop above checks.
    EXPECT_EQ(texts.at(98), "\"");
    EXPECT_EQ(texts.at(700), QString::fromUtf8("m³"));
    // The same text may appear under two numbers, because the number, not the text, names a
    // message.
    EXPECT_EQ(texts.at(440), texts.at(652)) << "441 and 653 are both \"Back wall\"";
}

TEST(MessageTable, EmptyWithoutALookup)
{
    // The load function is global state, so clearing it here also affects any later test until
    // something installs a table again.
    TBaseMsg::SetLoadFunction(nullptr);
    EXPECT_EQ(TBaseMsg::GetUnicodeString(62), "");
}

struct TLookupCase
{
    int MsgNr;
    QStringList Params;
    const char* Expected;
};

TEST(MessageTable, FillsPlaceholdersOnce)
{
    TFrm_Msgs messages;
    messages.Install();
    // Each parameter is put in once: in the fourth case "$2" replaces $1 and is not then replaced
    // by "x". A missing parameter leaves its placeholder, and any number below 1 or above
    // MessageCount gives an empty text.
    const TLookupCase cases[] = {
        {62, {"Products", "x.bfs"}, "Cannot connect to database Products (filename: x.bfs)."},
        {62, {}, "Cannot connect to database $1 (filename: $2)."},
        {62, {"Products"}, "Cannot connect to database Products (filename: $2)."},
        {62, {"$2", "x"}, "Cannot connect to database $2 (filename: x)."},
        {482, {"AirLine"}, "Product Selection for \"AirLine\""},
        {437,
         {"6.6", "1.1", "2.1"},
         "Diffuser Simulation Ventorama 4D, Version 6.6 - Product Database Version 1.1 - User "
         "Database "
         "Version 2.1"},
        {0, {}, ""},
        {TFrm_Msgs::MessageCount + 1, {}, ""},
        {-5, {"a"}, ""},
    };
    for (const TLookupCase& c : cases)
        EXPECT_EQ(TBaseMsg::GetUnicodeString(c.MsgNr, c.Params), QString::fromUtf8(c.Expected))
            << c.MsgNr;
    // The installed load function would outlive the local messages object, so it is cleared before
    // the object goes out of scope.
    TBaseMsg::SetLoadFunction(nullptr);
}

} // namespace
