// The texts the record service engine writes and reads.
#include "OnlineTestSupport.h"

#include "model/Client.h"
#include "model/Content.h"
#include "model/Project.h"
#include "objectstore/MetaDBException.h"
#include "online/DreamFactory.h"
#include "online/DreamFactoryXml.h"

#include <QUrl>

namespace {

class DreamFactoryXmlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }
};

TEST_F(DreamFactoryXmlTest, DoublesAreWrittenWithAPointAndAtMost15Digits)
{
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
    Cls_Client client;
    client.SetID(17);
    client.SetName(QStringLiteral("R&D <\"x\">"));
    const QString xml = QString::fromUtf8(DreamFactoryXml::RecordRequest(client));
    EXPECT_TRUE(xml.contains("<Fld_Name>R&amp;D &lt;&quot;x&quot;&gt;</Fld_Name>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("Fld_ID"));
    EXPECT_TRUE(xml.contains("<RecordsRequest><resource>"));
}

TEST_F(DreamFactoryXmlTest, BinaryValuesTravelInBase64LinesOf76)
{
    Cls_Content content;
    const QByteArray bytes(200, '\x7f');
    content.SetData(bytes);
    const QString text = DreamFactoryXml::FieldText(content, Cls_Content::Fld_Data.Index);
    EXPECT_EQ(text.split("\r\n").first().size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()), bytes);

    Cls_Content read;
    DreamFactoryXml::FillObject(read, read.GetMetaTable(), {{"fld_data", text}});
    EXPECT_EQ(read.Get(Cls_Content::Fld_Data), bytes);
}

TEST_F(DreamFactoryXmlTest, RepliesAreReadByTheirElements)
{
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
    EXPECT_TRUE(DreamFactoryXml::ReadReply("<dfapi><error/></dfapi>", "Fld_ID").HasError);
    EXPECT_FALSE(DreamFactoryXml::ReadReply("<dfapi><resource>", "Fld_ID").IsReadable);
    EXPECT_FALSE(DreamFactoryXml::ReadReply("", "Fld_ID").IsReadable);
}

TEST_F(DreamFactoryXmlTest, FillingSetsKnownFieldsAndRefusesBadNumbers)
{
    Cls_Project project;
    project.SetName(QStringLiteral("Before"));
    DreamFactoryXml::FillObject(
        project, project.GetMetaTable(),
        {{"FLD_NAME", ""}, {"Fld_Rooms", "12"}, {"Fld_LastChange", "0,5"}, {"Fld_Unknown", "x"}});
    EXPECT_EQ(project.GetName(), "") << "an empty element gives the initial value";
    EXPECT_EQ(project.Get(Cls_Project::Fld_Rooms), 12);
    EXPECT_DOUBLE_EQ(project.Get(Cls_Project::Fld_LastChange), 0.5);
    try {
        DreamFactoryXml::FillObject(project, project.GetMetaTable(), {{"Fld_Rooms", "1x"}});
        FAIL() << "an integer field needs an integer";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 68);
    }
}

TEST_F(DreamFactoryXmlTest, FiltersQuoteTextsAndFoldTheCaseWhereAsked)
{
    const TMetaTable& table = Cls_Client().GetMetaTable();
    const TQueryList query{
        TQuery::CreateIntegerQuery(Cls_Client::Fld_User.Index, TQuery::Equal, 3),
        TQuery::CreateStringQuery(Cls_Client::Fld_Name.Index, TQuery::SameText, "o'Hara) OR (1=1")};
    const QString filter = TDreamFactory::FilterText(table, query);
    EXPECT_EQ(filter, "(Fld_User_CLS_REF=3) AND (Upper(Fld_Name)='O''HARA) OR (1=1')");
    // Percent-encoded in the address, nothing of it reaches the query string unencoded.
    EXPECT_FALSE(QUrl::toPercentEncoding(filter).contains('&'));
}

} // namespace
