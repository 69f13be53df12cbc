// The API key on every API route and the session on the user tables: missing, wrong and
// ended ones are refused with 401 and an error element, before anything is read or written.

#include "service/AccountStore.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString Clients = QStringLiteral("Tbl_Client");

class ApiAccess : public TServiceFixture
{
protected:
    void SetUp() override
    {
        TServiceFixture::SetUp();
        v_Jane = std::make_unique<TServiceClient>(SignedIn(QStringLiteral("jane@example.test")));
        v_Client = v_Jane->InsertOk(Clients, {{"Fld_Name", "Acme"}});
    }

    // Every record request form, and a program file, with the client's headers.
    static std::vector<THttpReply> EveryForm(const TServiceClient& Client, int Id)
    {
        return {Client.ReadTable(Clients),
                Client.ReadTable(QStringLiteral("Tbl_Product")),
                Client.ReadTable(Clients, "(Fld_ID=" + std::to_string(Id) + ")"),
                Client.Insert(Clients, {{"Fld_Name", "Intruder"}}),
                Client.Update(Clients, Id, {{"Fld_Name", "Taken"}}),
                Client.Remove(Clients, Id),
                Client.Get("/api/v2/ventoprojects/versions/ventorama/PROD/Ventorama_PV6.7")};
    }

    static void ExpectUnauthorized(const std::vector<THttpReply>& Replies)
    {
        for (const THttpReply& reply : Replies) {
            EXPECT_EQ(reply.Status, 401) << reply.Body;
            EXPECT_EQ(ReadXmlReply(reply.Body).ErrorCode, 401) << reply.Body;
        }
    }

    void ExpectUntouched() const
    {
        const auto clients = v_Jane->ReadOk(Clients);
        ASSERT_EQ(clients.size(), 1u);
        EXPECT_EQ(clients[0].value(QStringLiteral("Fld_Name")), QStringLiteral("Acme"));
    }

    std::unique_ptr<TServiceClient> v_Jane;
    int v_Client = 0;
};

TEST_F(ApiAccess, EveryApiRouteNeedsTheApiKey)
{
    const QString key = v_Folder->GetApiKey();
    QString otherKey = key;
    otherKey[63] = otherKey[63] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    for (const QString& wrong : {QString(), otherKey, key.left(63), key + QLatin1Char('0'),
                                 key.toUpper(), QStringLiteral("x")}) {
        TServiceClient client = *v_Jane;
        client.SetApiKey(wrong);
        ExpectUnauthorized(EveryForm(client, v_Client));
        ExpectUnauthorized({client.Get("/api/v2/anything")});
    }
    ExpectUntouched();
}

TEST_F(ApiAccess, UserTablesNeedALiveSession)
{
    // Without a session the catalogue and version tables can be read, the user tables not.
    const TServiceClient anonymous = Anonymous();
    EXPECT_EQ(anonymous.ReadTable(QStringLiteral("Tbl_Version")).Status, 200);
    for (const char* table : {"Tbl_User", "Tbl_Client", "Tbl_Project", "Tbl_Image", "Tbl_Content"})
        ExpectUnauthorized({anonymous.ReadTable(QLatin1String(table)),
                            anonymous.Insert(QLatin1String(table), {{"Fld_ID", "1"}}),
                            anonymous.Update(QLatin1String(table), v_Client, {{"Fld_ID", "1"}}),
                            anonymous.Remove(QLatin1String(table), v_Client)});

    // A token that is not one is refused everywhere, also where none is needed.
    TServiceClient forged = *v_Jane;
    forged.SetSession(QString(64, QLatin1Char('0')));
    const std::vector<THttpReply> forms = EveryForm(forged, v_Client);
    ExpectUnauthorized({forms.begin(), forms.end() - 1});
    ExpectUntouched();

    // A new password ends the account's sessions.
    v_Folder->GetAccounts().SetAccount(QStringLiteral("jane@example.test"),
                                       QStringLiteral("a new password"), 1);
    TServiceClient ended = *v_Jane;
    const std::vector<THttpReply> afterReset = EveryForm(ended, v_Client);
    ExpectUnauthorized({afterReset.begin(), afterReset.end() - 1});
    ended.SetSession(
        ended.LoginToken(QStringLiteral("jane@example.test"), QStringLiteral("a new password")));
    EXPECT_EQ(ended.ReadOk(Clients).size(), 1u);
}

} // namespace
