// Every request form of the record API over HTTP and its reply: reads of a table, of a
// query and of one record; inserts answering the new identity; updates overwriting;
// deletes; the filter operators, raw and percent-encoded; error elements.

#include "foundation/ProgramVersion.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using TFields = std::vector<std::pair<QString, QString>>;
// Client table used by most tests; the signed-in client may read and write it.
const QString Clients = QStringLiteral("Tbl_Client");

class RecordApi : public TServiceFixture
{
protected:
    // The base SetUp runs first, since the service must be running before a client can sign in.
    void SetUp() override
    {
        TServiceFixture::SetUp();
        // A signed-in client, so writes to the record tables are allowed. The anonymous test
        // further down shows what reads need no session.
        v_User = std::make_unique<TServiceClient>(SignedIn(QStringLiteral("jane@example.test")));
    }

    // Clients "Alpha" (0.5), "beta" (1.5), "Gamma R&D" (2.5), "delta" (5.83E-7).
    std::vector<int> InsertClients() const
    {
        // Identities are returned in insertion order, so ids[1] is "beta". The LastChange values
        // put one client in each band the filter tests compare against, and "delta" is written in
        // the scientific form.
        std::vector<int> ids;
        const std::pair<const char*, const char*> clients[] = {
            {"Alpha", "0.5"}, {"beta", "1.5"}, {"Gamma R&D", "2.5"}, {"delta", "5.83E-7"}};
        // Each client is inserted through InsertOk, which returns the new identity collected into
        // ids.
        for (const auto& [name, lastChange] : clients)
            ids.push_back(v_User->InsertOk(
                Clients, {{QStringLiteral("Fld_Name"), QLatin1String(name)},
                          {QStringLiteral("Fld_LastChange"), QLatin1String(lastChange)}}));
        return ids;
    }

    // Names come back in the reply's order. An empty Filter reads the whole table.
    QStringList NamesFor(const std::string& Filter) const
    {
        QStringList names;
        for (const auto& record : v_User->ReadOk(Clients, Filter))
            names << record.value(QStringLiteral("Fld_Name"));
        return names;
    }

    // A unique_ptr, so the body limit test can replace the client after restarting the service.
    std::unique_ptr<TServiceClient> v_User;
};

TEST_F(RecordApi, InsertsAnswerNewIdentitiesAndReadsGiveTheRecordsBack)
{
    // The explicit length of 16 is needed because the literal starts with a NUL byte, which would
    // otherwise end it at once. The bytes travel as base64 since XML text cannot carry NUL or
    // 0xff.
    const QByteArray data("\0\x01\x02project file\xff", 16);
    const int content =
        v_User->InsertOk(QStringLiteral("Tbl_Content"),
                         {{QStringLiteral("Fld_Data"), QString::fromLatin1(data.toBase64())}});
    const int first =
        v_User->InsertOk(Clients, {{QStringLiteral("Fld_Name"), QStringLiteral("A")}});
    const int second =
        v_User->InsertOk(Clients, {{QStringLiteral("Fld_Name"), QStringLiteral("B")}});
    // Identities grow with each insert.
    EXPECT_GT(second, first);

    // The name mixes a non-ASCII letter with XML-special characters to check the escaping round
    // trip. The two OBJ_REF fields carry the identities returned above.
    const int project = v_User->InsertOk(
        QStringLiteral("Tbl_Project"),
        {{QStringLiteral("Fld_Name"), QString::fromUtf8("H\xc3\xb4pital <Nord> & Co")},
         {QStringLiteral("Fld_LastChange"), QStringLiteral("45365.75")},
         {QStringLiteral("Fld_CreationDate"), QStringLiteral("45365")},
         {QStringLiteral("Fld_Client_CLS_REF"), QStringLiteral("0")},
         {QStringLiteral("Fld_Client_OBJ_REF"), QString::number(second)},
         {QStringLiteral("Fld_Content_CLS_REF"), QStringLiteral("1")},
         {QStringLiteral("Fld_Content_OBJ_REF"), QString::number(content)}});

    // The program's read of one record.
    const auto records =
        v_User->ReadOk(QStringLiteral("Tbl_Project"), "(Fld_ID=" + std::to_string(project) + ")");
    // One record, because the filter compares the identity.
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records.front();
    EXPECT_EQ(record.value(QStringLiteral("Fld_ID")).toInt(), project);
    EXPECT_EQ(record.value(QStringLiteral("Fld_Name")),
              QString::fromUtf8("H\xc3\xb4pital <Nord> & Co"));
    EXPECT_EQ(record.value(QStringLiteral("Fld_LastChange")), QStringLiteral("45365.75"));
    // Fld_Rooms was not sent, so it reads back as the initial value "0".
    EXPECT_EQ(record.value(QStringLiteral("Fld_Rooms")), QStringLiteral("0"));
    EXPECT_EQ(record.value(QStringLiteral("Fld_Client_OBJ_REF")).toInt(), second);
    // A read without a fields list answers every field, 18 for this table, sent or not.
    EXPECT_EQ(record.keys().size(), 18); // every field of the table

    const auto stored =
        v_User->ReadOk(QStringLiteral("Tbl_Content"), "(Fld_ID=" + std::to_string(content) + ")");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(stored.front().value(QStringLiteral("Fld_Data")).toLatin1()),
              data);

    // The program's read of a whole table lists the records in the order they were stored.
    const auto all = v_User->ReadOk(Clients);
    // The project insert added nothing to the client table, so only the two clients are listed.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].value(QStringLiteral("Fld_ID")).toInt(), first);
    EXPECT_EQ(all[1].value(QStringLiteral("Fld_ID")).toInt(), second);
}

TEST_F(RecordApi, UpdatesOverwriteTheFieldsTheyGive)
{
    const int id =
        v_User->InsertOk(Clients, {{QStringLiteral("Fld_Name"), QStringLiteral("Old")},
                                   {QStringLiteral("Fld_Address"), QStringLiteral("Street 1")},
                                   {QStringLiteral("Fld_Telephone"), QStringLiteral("123")}});
    // The program sends every field from index 1, touched or not.
    const THttpReply reply =
        v_User->Update(Clients, id,
                       {{QStringLiteral("Fld_Name"), QStringLiteral("New")},
                        {QStringLiteral("Fld_LastChange"), QStringLiteral("1.25")},
                        {QStringLiteral("Fld_Address"), QString()},
                        {QStringLiteral("Fld_Telephone"), QStringLiteral("456")},
                        {QStringLiteral("Fld_User_CLS_REF"), QStringLiteral("0")},
                        {QStringLiteral("Fld_User_OBJ_REF"), QStringLiteral("0")},
                        {QStringLiteral("Fld_Image_CLS_REF"), QStringLiteral("0")},
                        {QStringLiteral("Fld_Image_OBJ_REF"), QStringLiteral("0")}});
    // An update answers 200, error code 0, and one record carrying the updated identity.
    EXPECT_EQ(reply.Status, 200);
    const TXmlReply xml = ReadXmlReply(reply.Body);
    EXPECT_EQ(xml.ErrorCode, 0);
    ASSERT_EQ(xml.Records.size(), 1u);
    EXPECT_EQ(xml.Records[0].value(QStringLiteral("Fld_ID")).toInt(), id);

    auto record = v_User->ReadOk(Clients, "(Fld_ID=" + std::to_string(id) + ")").at(0);
    EXPECT_EQ(record.value(QStringLiteral("Fld_Name")), QStringLiteral("New"));
    EXPECT_EQ(record.value(QStringLiteral("Fld_LastChange")), QStringLiteral("1.25"));
    // An empty value overwrites the stored address with empty text instead of leaving it alone.
    EXPECT_EQ(record.value(QStringLiteral("Fld_Address")), QString());
    EXPECT_EQ(record.value(QStringLiteral("Fld_Telephone")), QStringLiteral("456"));

    // A request that leaves fields out leaves them as they are.
    EXPECT_EQ(
        v_User->Update(Clients, id, {{QStringLiteral("Fld_Address"), QStringLiteral("Street 2")}})
            .Status,
        200);
    // The name set by the first update survives the second update, which did not give it.
    record = v_User->ReadOk(Clients, "(Fld_ID=" + std::to_string(id) + ")").at(0);
    EXPECT_EQ(record.value(QStringLiteral("Fld_Name")), QStringLiteral("New"));
    EXPECT_EQ(record.value(QStringLiteral("Fld_Address")), QStringLiteral("Street 2"));
}

TEST_F(RecordApi, DeletesAndAnswersMissingRecordsWithAnErrorElement)
{
    const std::vector<int> ids = InsertClients();
    // ids[1] is "beta".
    const THttpReply deleted = v_User->Remove(Clients, ids[1]);
    EXPECT_EQ(deleted.Status, 200);
    EXPECT_EQ(ReadXmlReply(deleted.Body).ErrorCode, 0);
    // The remaining records keep their insertion order.
    EXPECT_EQ(NamesFor({}), (QStringList{"Alpha", "Gamma R&D", "delta"}));

    // Braced list elements are evaluated left to right, so the second delete of ids[1] runs before
    // the update of it. Each of the three requests, including a delete of an identity never
    // issued, must answer 404 with a matching error element.
    for (const THttpReply& missing :
         {v_User->Remove(Clients, ids[1]),
          v_User->Update(Clients, ids[1], {{QStringLiteral("Fld_Name"), QStringLiteral("x")}}),
          v_User->Remove(Clients, 999999)}) {
        EXPECT_EQ(missing.Status, 404);
        EXPECT_EQ(ReadXmlReply(missing.Body).ErrorCode, 404) << missing.Body;
    }
    // A read of a missing identity is an empty list rather than a 404, unlike update and delete.
    EXPECT_TRUE(v_User->ReadOk(Clients, "(Fld_ID=" + std::to_string(ids[1]) + ")").empty());
    // A new record never takes the identity of a deleted one.
    EXPECT_GT(v_User->InsertOk(Clients, {{QStringLiteral("Fld_Name"), QStringLiteral("E")}}),
              ids.back());
}

TEST_F(RecordApi, FiltersEveryOperator)
{
    // Identities ascend in insertion order, so Fld_ID below the second id matches only "Alpha".
    const std::vector<int> ids = InsertClients();
    const std::string second = std::to_string(ids[1]);
    // %20 is a space and %25 a '%', so the LIKE pattern is '%a', which matches names ending in a
    // lower-case a. Upper() is applied to the field only: the value "beta" matches nothing. %26 is
    // '&', which raw would split the query string. The last case matches all four clients, since
    // their user references were never set and hold 0.
    const std::pair<std::string, QStringList> cases[] = {
        {"(Fld_ID=" + second + ")", {"beta"}},
        {"(Fld_ID<>" + second + ")", {"Alpha", "Gamma R&D", "delta"}},
        {"(Fld_ID<" + second + ")", {"Alpha"}},
        {"(Fld_ID<=" + second + ")", {"Alpha", "beta"}},
        {"(Fld_ID>" + second + ")", {"Gamma R&D", "delta"}},
        {"(Fld_ID>=" + second + ")", {"beta", "Gamma R&D", "delta"}},
        {"(Fld_LastChange<0.00001)", {"delta"}},
        {"(Fld_LastChange>=1.5)", {"beta", "Gamma R&D"}},
        {"(Fld_Name%20LIKE%20'%25a')", {"Alpha", "beta", "delta"}},
        {"(Upper(Fld_Name)=BETA)", {"beta"}},
        {"(Upper(Fld_Name)=beta)", {}},
        {"(Fld_Name='Gamma%20R%26D')", {"Gamma R&D"}},
        {"((Fld_LastChange>0.1)%20AND%20(Fld_LastChange<2))", {"Alpha", "beta"}},
        {"((Fld_User_CLS_REF=0)%20AND%20(Fld_User_OBJ_REF=0))",
         {"Alpha", "beta", "Gamma R&D", "delta"}},
    };
    // The filter text is added to each failure message, so a failing case shows which one it was.
    for (const auto& [filter, names] : cases)
        EXPECT_EQ(NamesFor(filter), names) << filter;
}

TEST_F(RecordApi, TakesFiltersRawOrPercentEncoded)
{
    InsertClients();
    // Between 0.1 and 2 lie Alpha (0.5) and beta (1.5) only.
    const QStringList expected{"Alpha", "beta"};
    // The same condition as %20, as '+', fully percent-encoded, and with lower-case hex, a
    // lower-case field name and a lower-case "and". Each must give the same two names.
    for (const std::string filter :
         {"((Fld_LastChange>0.1)%20AND%20(Fld_LastChange<2))",
          "((Fld_LastChange>0.1)+AND+(Fld_LastChange<2))",
          "%28%28Fld_LastChange%3E0.1%29%20AND%20%28Fld_LastChange%3C2%29%29",
          "%28%28fld_lastchange%3e0.1%29+and+%28Fld_LastChange%3c2%29%29"})
        EXPECT_EQ(NamesFor(filter), expected) << filter;

    // Updates and deletes carry their filter without parentheses.
    const auto delta = v_User->ReadOk(Clients, "(Fld_Name='delta')");
    ASSERT_EQ(delta.size(), 1u);
    // %3D is '=', giving the filter Fld_ID=<id> with no parentheses.
    EXPECT_EQ(v_User
                  ->Delete(TServiceClient::TablePath(Clients) + "?filter=Fld_ID%3D" +
                           delta[0].value(QStringLiteral("Fld_ID")).toStdString() +
                           "&accept=application/xml")
                  .Status,
              200);
    // Only the deleted client is gone.
    EXPECT_EQ(NamesFor({}).size(), 3);
}

TEST_F(RecordApi, ReadsTheVersionRecordAndAFieldListWithoutSession)
{
    // No session: version and product reads need only what an anonymous client carries.
    const TServiceClient anonymous = Anonymous();
    const auto versions = anonymous.ReadOk(QStringLiteral("Tbl_Version"));
    ASSERT_EQ(versions.size(), 1u);
    const auto& version = versions.front();
    EXPECT_EQ(version.value(QStringLiteral("Fld_ProgramName")),
              QLatin1String(ProgramVersion::ProgramName));
    // Each version is split into a major and a minor field. A major of 6 with a minor of 7 gives 6
    // * 10 + 7 = 67, compared against the single number in ProgramVersion.
    EXPECT_EQ(version.value(QStringLiteral("Fld_ProgramVersion")).toInt() * 10 +
                  version.value(QStringLiteral("Fld_ProgramSubVersion")).toInt(),
              ProgramVersion::Program);
    EXPECT_EQ(version.value(QStringLiteral("Fld_ProductDBVersion")).toInt() * 10 +
                  version.value(QStringLiteral("Fld_ProductDBSubVersion")).toInt(),
              ProgramVersion::ProductDatabase);
    EXPECT_EQ(version.value(QStringLiteral("Fld_UserDBVersion")).toInt() * 10 +
                  version.value(QStringLiteral("Fld_UserDBSubVersion")).toInt(),
              ProgramVersion::UserDatabase);

    // A fields list restricts the reply to those fields.
    const THttpReply some = anonymous.Get(TServiceClient::TablePath(QStringLiteral("Tbl_Version")) +
                                          "?fields=Fld_ProgramName&accept=application/xml");
    const TXmlReply xml = ReadXmlReply(some.Body);
    ASSERT_EQ(xml.Records.size(), 1u);
    // The identity is always answered along with the named field, and comes first.
    EXPECT_EQ(xml.Records[0].keys(), (QStringList{"Fld_ID", "Fld_ProgramName"}));
    // The product table is readable anonymously, and empty here.
    EXPECT_TRUE(anonymous.ReadOk(QStringLiteral("Tbl_Product")).empty());
}

TEST_F(RecordApi, AnswersBadRequestsWithErrorElements)
{
    const std::string table = TServiceClient::TablePath(Clients);
    // Unknown tables and tables not served (such as one from the project file) answer 404. Unknown
    // fields in a filter or fields list, a repeated filter, unreadable XML, and a PUT or DELETE
    // without a filter answer 400. Paths outside the record API answer 404.
    const std::pair<THttpReply, int> cases[] = {
        {v_User->ReadTable(QStringLiteral("Tbl_Nothing")), 404},
        {v_User->ReadTable(QStringLiteral("Tbl_Room")), 404}, // a table of the project file
        {v_User->ReadTable(Clients, "(Fld_Nope=1)"), 400},
        {v_User->Get(table + "?fields=Fld_Nope&accept=application/xml"), 400},
        {v_User->Get(table + "?filter=(Fld_ID=1)&filter=(Fld_ID=2)&accept=application/xml"), 400},
        {v_User->Post(table + "?accept=application/xml", "<RecordsRequest>"), 400},
        {v_User->Put(table + "?accept=application/xml", RecordRequest({{"Fld_Name", "x"}})), 400},
        {v_User->Delete(table + "?accept=application/xml"), 400},
        {v_User->Get("/api/v2/products/_table/"), 404},
        {v_User->Get("/api/v2/elsewhere"), 404},
    };
    for (const auto& [reply, status] : cases) {
        EXPECT_EQ(reply.Status, status) << reply.Body;
        EXPECT_EQ(ReadXmlReply(reply.Body).ErrorCode, status) << reply.Body;
        // Errors come as XML on every path, including those outside the record API.
        EXPECT_EQ(reply.ContentType, "application/xml");
    }
    // None of the refused requests inserted or changed a record.
    EXPECT_EQ(NamesFor({}).size(), 0);
}

TEST_F(RecordApi, RefusesBodiesOverTheLimit)
{
    TServiceOptions options;
    // 4096 bytes, so a body of about twice that is over the limit and one of a quarter is under
    // it.
    options.MaxBodyBytes = 4096;
    Restart(options);
    // A new signed-in client is made after Restart, just as SetUp made one after starting the
    // service.
    v_User = std::make_unique<TServiceClient>(SignedIn(QStringLiteral("jane@example.test")));
    // 8192 'A' characters are valid base64, so the 413 comes from size alone.
    const THttpReply large =
        v_User->Insert(QStringLiteral("Tbl_Content"),
                       {{QStringLiteral("Fld_Data"), QString(8192, QLatin1Char('A'))}});
    EXPECT_EQ(large.Status, 413);
    EXPECT_EQ(ReadXmlReply(large.Body).ErrorCode, 413);
    // The same insert with 1024 characters fits under the limit and is stored.
    EXPECT_GT(v_User->InsertOk(QStringLiteral("Tbl_Content"),
                               {{QStringLiteral("Fld_Data"), QString(1024, QLatin1Char('A'))}}),
              0);
}

} // namespace
