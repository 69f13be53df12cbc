// The texts the record service engine writes and reads.
#include "OnlineTestSupport.h"

#include "model/Client.h"
#include "model/Content.h"
#include "model/Project.h"
#include "objectstore/MetaDBException.h"
#include "online/DreamFactory.h"
#include "online/DreamFactoryXml.h"
#include "online/PlainReply.h"

#include <QUrl>

namespace {

class DreamFactoryXmlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }
};

TEST_F(DreamFactoryXmlTest, DoublesAreWrittenWithAPointAndAtMost15Digits)
{
    // At most 15 significant digits: 138.88888888888889 becomes 138.888888888889; exponents are
    // written with a capital E and no plus sign (5.83E-7, 1E15), while 0.00001 and the 15-digit
    // 123456789012345 stay in plain notation.
    const struct
    {
        double Value;
        const char* Text;
    } cases[] = {{0.5, "0.5"},         {0, "0"},
                 {-2.25, "-2.25"},     {138.88888888888889, "138.888888888889"},
                 {5.83e-7, "5.83E-7"}, {0.00001, "0.00001"},
                 {1e15, "1E15"},       {123456789012345.0, "123456789012345"}};
    for (const auto& c : cases)
        EXPECT_EQ(DreamFactoryXml::DoubleText(c.Value), c.Text) << c.Value;
}

TEST_F(DreamFactoryXmlTest, TheRecordRequestEscapesTextsAndLeavesOutTheIdentity)
{
    // ID 17 is set so that its absence from the request shows the identity is left out, not merely
    // empty.
    Cls_Client client;
    client.SetID(17);
    client.SetName(QStringLiteral("R&D <\"x\">"));
    // The name holds each of the characters &, <, > and the double quote so that every escape can
    // be checked in the element text.
    const QString xml = QString::fromUtf8(DreamFactoryXml::RecordRequest(client));
    EXPECT_TRUE(xml.contains("<Fld_Name>R&amp;D &lt;&quot;x&quot;&gt;</Fld_Name>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("Fld_ID"));
    EXPECT_TRUE(xml.contains("<RecordsRequest><resource>"));
}

TEST_F(DreamFactoryXmlTest, BinaryValuesTravelInBase64LinesOf76)
{
    Cls_Content content;
    // 200 bytes give 268 Base64 characters, so the text needs more than one line, and the first
    // line must hold exactly 76.
    const QByteArray bytes(200, '\x7f');
    content.SetData(bytes);
    const QString text = DreamFactoryXml::FieldText(content, Cls_Content::Fld_Data.Index);
    EXPECT_EQ(text.split("\r\n").first().size(), 76);
    // QByteArray::fromBase64 skips the line breaks by default, so the whole text decodes back to
    // the 200 bytes.
    EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()), bytes);

    Cls_Content read;
    // The lowercase key "fld_data" shows that FillObject matches field names without regard to
    // case.
    DreamFactoryXml::FillObject(read, read.GetMetaTable(), {{"fld_data", text}});
    EXPECT_EQ(read.Get(Cls_Content::Fld_Data), bytes);
}

TEST_F(DreamFactoryXmlTest, RepliesAreReadByTheirElements)
{
    // "RESOURCE" counts as a record despite its case and "<other/>" is skipped, giving two
    // records; FirstId is taken from the first record, 4.
    const TDreamFactoryReply records = DreamFactoryXml::ReadReply(
        "<dfapi><RESOURCE><Fld_ID>4</Fld_ID><Fld_Name>A</Fld_Name></RESOURCE>"
        "<other/><resource><Fld_ID>5</Fld_ID></resource></dfapi>",
        "Fld_ID");
    EXPECT_TRUE(records.IsReadable);
    EXPECT_FALSE(records.HasError);
    EXPECT_EQ(records.Records.size(), 2u);
    EXPECT_EQ(records.FirstId, 4);

    const TDreamFactoryReply error = DreamFactoryXml::ReadReply(
        "<dfapi><error><code>401</code><message>no</message></error></dfapi>", "Fld_ID");
    EXPECT_TRUE(error.HasError);
    EXPECT_EQ(error.ErrorCode, 401);
    // An error element with no code still marks the reply as an error; a reply cut off after
    // "<resource>" and an empty one are unreadable.
    EXPECT_TRUE(DreamFactoryXml::ReadReply("<dfapi><error/></dfapi>", "Fld_ID").HasError);
    EXPECT_FALSE(DreamFactoryXml::ReadReply("<dfapi><resource>", "Fld_ID").IsReadable);
    EXPECT_FALSE(DreamFactoryXml::ReadReply("", "Fld_ID").IsReadable);
}

// Replies are read without the parser when they are as plain as the service writes them;
// either way they read the same as with the parser.
TEST_F(DreamFactoryXmlTest, PlainRepliesReadAsTheParserReadsThem)
{
    // Plain bodies include entities, empty and self-closing elements, surrounding whitespace and
    // multibyte text; anything the plain reader does not take, such as comments, character
    // references, CDATA, attributes, case mismatches, nesting, mixed text, an unclosed root, error
    // replies, a byte-order mark, a DOCTYPE or leading space, falls back to the parser.
    const struct
    {
        const char* Body;
        bool Plain;
    } cases[] = {
        {R"(<?xml version="1.0" encoding="UTF-8"?><dfapi><resource><Fld_ID>4</Fld_ID>)"
         "<Fld_Name>R&amp;D &lt;&quot;N&apos;&gt; \xC3\x86 "
         "\xF0\x9F\x98\x80</Fld_Name><Fld_X></Fld_X>"
         "<Fld_Y/></resource><resource><Fld_ID>5</Fld_ID><Fld_Name> a\tb\nc </Fld_Name>"
         "</resource></dfapi>",
         true},
        {"<dfapi>\n  <resource>\n    <Fld_ID> 7 </Fld_ID>\n  </resource>\n</dfapi>\n", true},
        {"<dfapi><resource><Fld_ID>\xEF\xBB\xBFx &amp; \xC3\xA9\x7F</Fld_ID></resource></dfapi>",
         true},
        {"<dfapi/>", true},
        {"<dfapi></dfapi>", true},
        {"<dfapi><resource><Fld_ID>1</Fld_ID></resource></dfapi><!-- after -->", false},
        {"<dfapi><resource><Fld_ID>a\r\nb\rc</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>&#65;&#x42;</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID><![CDATA[<x>]]></Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>x]]>y</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID a=\"1\">2</Fld_ID></resource></dfapi>", false},
        {"<dfapi><Resource><Fld_ID>2</Fld_ID></Resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>2</fld_id></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID><b>2</b></Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>2</Fld_ID>text</resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>\x01</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>\xC3</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>\xEF\xBF\xBE</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>&bogus;</Fld_ID></resource></dfapi>", false},
        {"<dfapi><resource><1x>2</1x></resource></dfapi>", false},
        {"<dfapi><resource><Fld_ID>2</Fld_ID></resource>", false},
        {"<dfapi><error><code>401</code></error></dfapi>", false},
        {"\xEF\xBB\xBF<dfapi/>", false},
        {"<!DOCTYPE dfapi><dfapi/>", false},
        {" <?xml version=\"1.0\"?><dfapi/>", false},
        {"", false},
    };
    // Every body is read both ways and all reply fields must agree, so the plain path may change
    // only the speed, never the result.
    for (const auto& [body, plain] : cases) {
        const TDreamFactoryReply fast = DreamFactoryXml::ReadReply(body, "Fld_ID");
        const TDreamFactoryReply parsed = DreamFactoryXml::ReadReplyWithParser(body, "Fld_ID");
        EXPECT_EQ(PlainReply::Records(body).has_value(), plain) << body;
        EXPECT_EQ(fast.IsReadable, parsed.IsReadable) << body;
        EXPECT_EQ(fast.HasError, parsed.HasError) << body;
        EXPECT_EQ(fast.ErrorCode, parsed.ErrorCode) << body;
        EXPECT_EQ(fast.FirstId, parsed.FirstId) << body;
        EXPECT_EQ(fast.Records, parsed.Records) << body;
    }
}

TEST_F(DreamFactoryXmlTest, FillingSetsKnownFieldsAndRefusesBadNumbers)
{
    Cls_Project project;
    project.SetName(QStringLiteral("Before"));
    // "FLD_NAME" matches despite its case, "0,5" is read with a decimal comma as 0.5, and
    // "Fld_Unknown" has no field in the table and changes nothing.
    DreamFactoryXml::FillObject(
        project, project.GetMetaTable(),
        {{"FLD_NAME", ""}, {"Fld_Rooms", "12"}, {"Fld_LastChange", "0,5"}, {"Fld_Unknown", "x"}});
    EXPECT_EQ(project.GetName(), "") << "an empty element gives the initial value";
    EXPECT_EQ(project.Get(Cls_Project::Fld_Rooms), 12);
    EXPECT_DOUBLE_EQ(project.Get(Cls_Project::Fld_LastChange), 0.5);
    try {
        // "1x" is refused as a whole rather than read as 1; the exception carries message number
        // 68.
        DreamFactoryXml::FillObject(project, project.GetMetaTable(), {{"Fld_Rooms", "1x"}});
        FAIL() << "an integer field needs an integer";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 68);
    }
}

TEST_F(DreamFactoryXmlTest, FiltersQuoteTextsAndFoldTheCaseWhereAsked)
{
    const TMetaTable& table = Cls_Client().GetMetaTable();
    // The name value holds a quote and parentheses, to show they cannot close the literal and
    // change the filter's logic.
    const TQueryList query{
        TQuery::CreateIntegerQuery(Cls_Client::Fld_User.Index, TQuery::Equal, 3),
        TQuery::CreateStringQuery(Cls_Client::Fld_Name.Index, TQuery::SameText, "o'Hara) OR (1=1")};
    const QString filter = TDreamFactory::FilterText(table, query);
    // The integer reference field is written with the _CLS_REF suffix; SameText wraps the field in
    // Upper and upper-cases the value, and the quote is doubled, so o'Hara) OR (1=1 stays one
    // literal.
    EXPECT_EQ(filter, "(Fld_User_CLS_REF=3) AND (Upper(Fld_Name)='O''HARA) OR (1=1')");
    // Percent-encoded in the address, nothing of it reaches the query string unencoded.
    EXPECT_FALSE(QUrl::toPercentEncoding(filter).contains('&'));
}

} // namespace
