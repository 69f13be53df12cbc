// Value texts and the record XML: what the program sends is read back exactly, what the
// service writes reads back exactly under the program's rules, and any other XML is
// refused with 400.

#include "service/RecordXml.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"
#include "service/ValueText.h"
#include "ServiceTestSupport.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Same shared schema lookup as in the filter tests: built once, and only names the schema holds
// may be passed.
const TServedTable& Table(const char* Name)
{
    static const TServedSchema schema(TestMetaData());
    return *schema.FindTable(QLatin1String(Name));
}

TEST(ValueText, WritesDoublesInThePlainOrScientificFormOfTheProgram)
{
    // Plain form up to 123456789012345 and down to 0.00001. Scientific form from 1E15 and at
    // 5.83E-7, with an upper-case E, no plus sign and no leading exponent zeros.
    // 138.88888888888889 shows the shortest digits that still give back the same double.
    const std::pair<double, const char*> cases[] = {{0.5, "0.5"},
                                                    {-0.5, "-0.5"},
                                                    {0.0, "0"},
                                                    {138.88888888888889, "138.88888888888889"},
                                                    {1e-5, "0.00001"},
                                                    {5.83e-7, "5.83E-7"},
                                                    {-1.5e-9, "-1.5E-9"},
                                                    {123456789012345.0, "123456789012345"},
                                                    {1e15, "1E15"},
                                                    {1.25e20, "1.25E20"},
                                                    {45000.75, "45000.75"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ValueText::Format(value), QLatin1String(text)) << text;
}

TEST(ValueText, DoublesReadBackExactly)
{
    // 0.1 + 0.2 is not 0.3 exactly. The list includes the largest double, the smallest normal
    // negative double and the smallest subnormal, all of which must survive the text form.
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, -2.2250738585072014e-308,
                               1.7976931348623157e308, 5e-324, 123.456e-10})
        EXPECT_EQ(std::get<double>(*ValueText::Parse(ValueText::Format(value), TFieldType::Double)),
                  value);
}

TEST(ValueText, ReadsEachTypeAndRefusesWhatItCannotTake)
{
    using T = TFieldType;
    // Parse gives an empty result for refused text. For Boolean, any non-zero integer reads as 1,
    // so "-2" gives 1.
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("1"), T::Boolean), TFieldValue(qint64(1)));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("0"), T::Boolean), TFieldValue(qint64(0)));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("-2"), T::Boolean), TFieldValue(qint64(1)));
    // Integers are trimmed of surrounding spaces, and 2147483647 is the largest accepted;
    // 2147483648 is refused below. Texts keep their spaces. An empty binary text gives the empty
    // value.
    EXPECT_EQ(*ValueText::Parse(QStringLiteral(" -17 "), T::Integer), TFieldValue(qint64(-17)));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("2147483647"), T::Integer),
              TFieldValue(qint64(2147483647)));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("5.83E-7"), T::Double), TFieldValue(5.83e-7));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral("3"), T::Double), TFieldValue(3.0));
    EXPECT_EQ(*ValueText::Parse(QStringLiteral(" R&D "), T::UnicodeString),
              TFieldValue(QStringLiteral(" R&D ")));
    EXPECT_EQ(*ValueText::Parse(QString(), T::VarBinary), TFieldValue());

    // Refused: words for Booleans, fractions, out-of-range values and empty text for integers,
    // comma decimals, grouped digits, nan, inf and overflow for doubles, and characters outside
    // base64 for binary.
    const std::pair<const char*, T> refused[] = {
        {"true", T::Boolean}, {"1.5", T::Integer},   {"2147483648", T::Integer}, {"", T::Integer},
        {"1,5", T::Double},   {"1 000", T::Double},  {"nan", T::Double},         {"inf", T::Double},
        {"1e999", T::Double}, {"AB$=", T::VarBinary}};
    for (const auto& [text, type] : refused)
        EXPECT_FALSE(ValueText::Parse(QLatin1String(text), type)) << text;
}

TEST(RecordXml, ReadsTheProgramsRecordRequest)
{
    // Every byte value, sent in 76-character lines as the program does.
    QByteArray bytes;
    // 512 bytes, covering each byte value twice.
    for (int i = 0; i < 512; ++i)
        bytes += char(i % 256);
    QByteArray wrapped;
    const QByteArray base64 = bytes.toBase64();
    // Line breaks between 76-character chunks must be ignored by the reader.
    for (qsizetype i = 0; i < base64.size(); i += 76)
        wrapped += base64.mid(i, 76) + "\r\n";
    const TRecordValues image = TRecordXml::ReadRequest(
        QByteArray::fromStdString(
            RecordRequest({{QStringLiteral("Fld_ImageData"), QString::fromLatin1(wrapped)},
                           {QStringLiteral("Fld_Width"), QStringLiteral("120")},
                           {QStringLiteral("Fld_Height"), QString()}})),
        Table("Tbl_Image"));
    // Indices follow the table's field order; index 0 is the identity.
    EXPECT_EQ(image[1], TFieldValue(bytes));
    EXPECT_EQ(image[2], TFieldValue(qint64(120)));
    EXPECT_EQ(image[3], TFieldValue(qint64(0))); // empty: the initial value

    // The identity 99 is ignored and the unknown field is skipped. The lower-case element name
    // still matches Fld_Name. Entities and UTF-8 are decoded, and whitespace between elements is
    // allowed.
    const TRecordValues client = TRecordXml::ReadRequest(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RecordsRequest>  <resource>"
        "<Fld_ID>99</Fld_ID><fld_name>R&amp;D \xc3\xa9tudes &lt;Nord&gt;</fld_name>"
        "<Fld_LastChange>45000.5</Fld_LastChange><Fld_Unknown>1</Fld_Unknown>"
        "  </resource></RecordsRequest>",
        Table("Tbl_Client"));
    EXPECT_FALSE(client[0]); // the identity never comes from a request
    EXPECT_EQ(client[1], TFieldValue(QString::fromUtf8("R&D \xc3\xa9tudes <Nord>")));
    EXPECT_EQ(client[2], TFieldValue(45000.5));
    // A field left out is an empty optional, unlike a field sent empty, which holds a value.
    EXPECT_FALSE(client[3]); // left out: left alone
}

TEST(RecordXml, AnEmptyBinaryElementIsNoBytes)
{
    const TRecordValues content = TRecordXml::ReadRequest(
        QByteArray::fromStdString(RecordRequest({{QStringLiteral("Fld_Data"), QString()}})),
        Table("Tbl_Content"));
    // The element was present, so the optional is set, and it holds the empty value rather than
    // being left out.
    ASSERT_TRUE(content[1]);
    EXPECT_EQ(*content[1], TFieldValue());
}

TEST(RecordXml, RefusesRequestsThatAreNoSingleRecord)
{
    // Refused: no body, no XML, no record, two records, an unclosed record, an element inside a
    // field, values the field type cannot take, content after the root, a DTD with entity
    // expansion, and an undeclared entity.
    const char* refused[] = {
        "",
        "not xml",
        "<RecordsRequest></RecordsRequest>",
        "<RecordsRequest><resource><Fld_Name>a</Fld_Name></resource>"
        "<resource><Fld_Name>b</Fld_Name></resource></RecordsRequest>",
        "<RecordsRequest><resource><Fld_Name>a</Fld_Name></RecordsRequest>",
        "<RecordsRequest><resource><Fld_Name><b>a</b></Fld_Name></resource></RecordsRequest>",
        "<RecordsRequest><resource><Fld_LastChange>soon</Fld_LastChange></resource></"
        "RecordsRequest>",
        "<RecordsRequest><resource><Fld_User_OBJ_REF>1.5</Fld_User_OBJ_REF></resource></"
        "RecordsRequest>",
        "<RecordsRequest><resource><Fld_Name>a</Fld_Name></resource></RecordsRequest><x/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<RecordsRequest><resource><Fld_Name>&b;</Fld_Name></resource></RecordsRequest>",
        "<RecordsRequest><resource><Fld_Name>&undeclared;</Fld_Name></resource></RecordsRequest>",
    };
    for (const char* body : refused) {
        try {
            // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining bodies.
            TRecordXml::ReadRequest(QByteArray(body), Table("Tbl_Client"));
            ADD_FAILURE() << "accepted: " << body;
        } catch (const TServiceError& error) {
            EXPECT_EQ(error.GetStatus(), 400) << body;
        }
    }
}

// Markup the parser would take long over, or that no record needs, is refused before it
// is parsed: one start tag with 128k attributes took the parser half a minute.
TEST(RecordXml, RefusesMarkupBeyondItsLimits)
{
    // Repeats Text Count times.
    const auto times = [](int Count, const std::string& Text) {
        std::string all;
        for (int i = 0; i < Count; ++i)
            all += Text;
        return all;
    };
    // Count empty attributes with distinct names, a0 to a(Count-1).
    const auto attributes = [](int Count) {
        std::string all;
        for (int i = 0; i < Count; ++i)
            all += " a" + std::to_string(i) + "=\"\"";
        return all;
    };
    // An otherwise valid single record; only the attributes of resource or the extra Content break
    // a limit.
    const auto request = [](const std::string& ResourceAttributes, const std::string& Content) {
        return "<RecordsRequest><resource" + ResourceAttributes + "><Fld_Name>a</Fld_Name>" +
               Content + "</resource></RecordsRequest>";
    };
    // Seventeen attributes, or seventeen levels of nesting inside the record, are already over the
    // limits. Five thousand empty elements exceed the element count.
    const std::pair<const char*, std::string> refused[] = {
        {"128k attributes", request(attributes(128 * 1024), {})},
        {"17 attributes", request(attributes(17), {})},
        {"deep nesting", request({}, times(17, "<a>") + times(17, "</a>"))},
        {"many elements", request({}, times(5000, "<x/>"))},
    };
    for (const auto& [name, body] : refused) {
        try {
            TRecordXml::ReadRequest(QByteArray::fromStdString(body), Table("Tbl_Client"));
            ADD_FAILURE() << "accepted: " << name;
        } catch (const TServiceError& error) {
            EXPECT_EQ(error.GetStatus(), 400) << name;
        }
    }
}

TEST(RecordXml, MarkupInsideTextCommentsAndAttributeValuesIsNoElement)
{
    // Twenty '=' and attribute-like text sit in an attribute value, a comment and a CDATA section,
    // more than the 17 attributes refused above. The limits must count only real markup for this
    // body to pass.
    const std::string body = "<?xml version=\"1.0\"?><RecordsRequest a=\"x=y=z>b\"><resource>"
                             "<!-- <a b=1 c=2> --><Fld_Name><![CDATA[" +
                             std::string(20, '=') + "<a b=1>" +
                             "]]></Fld_Name></resource></RecordsRequest>";
    const TRecordValues client =
        TRecordXml::ReadRequest(QByteArray::fromStdString(body), Table("Tbl_Client"));
    // Looked up by name, so the check does not depend on the field's position.
    const int name = Table("Tbl_Client").FieldIndex(QStringLiteral("Fld_Name"));
    ASSERT_TRUE(client[name]);
    EXPECT_EQ(*client[name],
              TFieldValue(QString(20, QLatin1Char('=')) + QStringLiteral("<a b=1>")));
}

TEST(RecordXml, RepliesReadBackUnderTheProgramsRules)
{
    const TServedTable& content = Table("Tbl_Content");
    // Six bytes with NUL, markup characters and 0xff; the explicit length keeps the leading NUL.
    const QByteArray bytes("\0\x01<&>\xff", 6);
    // WriteRecords takes the table, the indices of the fields to write, and the rows. Binary is
    // written as base64, and an empty value as an empty element.
    const std::string reply =
        TRecordXml::WriteRecords(content, {0, 1}, {{qint64(7), bytes}, {qint64(8), TFieldValue()}})
            .toStdString();
    const TXmlReply read = ReadXmlReply(reply);
    ASSERT_TRUE(read.WellFormed);
    EXPECT_EQ(read.ErrorCode, 0);
    ASSERT_EQ(read.Records.size(), 2u);
    EXPECT_EQ(read.Records[0][QStringLiteral("Fld_ID")], QStringLiteral("7"));
    EXPECT_EQ(QByteArray::fromBase64(read.Records[0][QStringLiteral("Fld_Data")].toLatin1()),
              bytes);
    EXPECT_TRUE(read.Records[1][QStringLiteral("Fld_Data")].isEmpty());

    const TServedTable& clients = Table("Tbl_Client");
    // Quotes and markup characters in text must come back unchanged, and the double must use the
    // plain form.
    const TXmlReply names =
        ReadXmlReply(TRecordXml::WriteRecords(clients, {0, 1, 2},
                                              {{qint64(1), QStringLiteral("R&D <\"Nord\">"), 0.5}})
                         .toStdString());
    ASSERT_EQ(names.Records.size(), 1u);
    EXPECT_EQ(names.Records[0][QStringLiteral("Fld_Name")], QStringLiteral("R&D <\"Nord\">"));
    EXPECT_EQ(names.Records[0][QStringLiteral("Fld_LastChange")], QStringLiteral("0.5"));

    // An insert reply carries the new identity. An error reply carries the status as its code.
    EXPECT_EQ(ReadXmlReply(TRecordXml::WriteIds(clients, {42}).toStdString()).NewId, 42);
    EXPECT_EQ(
        ReadXmlReply(TRecordXml::WriteError(403, QStringLiteral("no")).toStdString()).ErrorCode,
        403);
}

// Replies of texts that hold every kind of character come out as Qt's stream writer writes
// them, the ones it cannot write included.
TEST(RecordXml, RepliesAreTheStreamWritersBytes)
{
    const TServedTable& clients = Table("Tbl_Client");
    // Besides ordinary and escaped characters, the list holds characters XML cannot carry (control
    // characters, 0xFFFE, 0xFFFF, lone surrogates). Whatever the stream writer does with them,
    // WriteRecords must give the same bytes.
    const QString texts[] = {QString(),
                             QStringLiteral("plain"),
                             QStringLiteral("R&D <\"Nord\"> ]]> 'x'"),
                             QStringLiteral("tab\tline\ncr\r\nend"),
                             QStringLiteral("Ærø € 20 °C ünïcode"),
                             QString::fromUtf8("\xF0\x9F\x98\x80 pair and \xEF\xBF\xBD"),
                             QString(QChar(0x7F)) + QChar(0xD7FF) + QChar(0xE000) + QChar(0xFFFD),
                             QStringLiteral("bell \x07"),
                             QString(QChar(0xFFFE)),
                             QString(QChar(0xFFFF)),
                             QString(QChar(0xD800)) + QStringLiteral("lone high"),
                             QStringLiteral("lone low ") + QChar(0xDC00),
                             QString(QChar(0x0B))};
    for (const QString& text : texts) {
        // A second row with empty text checks that each row is written as its own resource
        // element.
        const std::vector<TRecordRow> rows{{qint64(1), text, 0.5}, {qint64(2), QString(), 2.0}};
        QByteArray expected;
        // The expected reply: root dfapi, one resource per row, and one text element per field
        // named as in the schema, in index order.
        QXmlStreamWriter writer(&expected);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("dfapi"));
        for (const TRecordRow& row : rows) {
            writer.writeStartElement(QStringLiteral("resource"));
            for (std::size_t i = 0; i < row.size(); ++i)
                writer.writeTextElement(clients.Fields[i].Name, ValueText::Format(row[i]));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
        EXPECT_EQ(TRecordXml::WriteRecords(clients, {0, 1, 2}, rows).toStdString(),
                  expected.toStdString());
    }
    // No rows give a document with an empty dfapi element.
    QByteArray empty;
    QXmlStreamWriter writer(&empty);
    writer.writeStartDocument();
    writer.writeEmptyElement(QStringLiteral("dfapi"));
    writer.writeEndDocument();
    EXPECT_EQ(TRecordXml::WriteRecords(clients, {0, 1}, {}), empty);
}

} // namespace
