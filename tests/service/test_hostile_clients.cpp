// Clients that hold connections open, trickle their requests, send endless heads or
// announce bodies larger than their route takes: each is refused or cut off, and a
// well-behaved client on another address is answered meanwhile.

#include "RawConnection.h"
#include "service/ServiceRouter.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Tbl_Version can be read without a session, so the well-behaved client needs only the API key.
const QString Catalogue = QStringLiteral("Tbl_Version");

class HostileClients : public TServiceFixture
{
protected:
    void SetUp() override
    {
        TServiceFixture::SetUp();
        // The fixture's default service is replaced by one with small limits, so the tests reach
        // them quickly.
        Restart(SmallOptions());
    }

    static TServiceOptions SmallOptions()
    {
        TServiceOptions options;
        // With 3 workers and 4 connections per address, six slow clients on separate addresses
        // outnumber the workers, and eight from one address exceed its share by four.
        options.Connections.Workers = 3;
        options.Connections.MaxConnections = 16;
        options.Connections.MaxPerAddress = 4;
        // The head may take 1.5 s and the whole request 3 s; the slow clients below send far
        // slower than that.
        options.Connections.Limits.HeadTime = 1500ms;
        options.Connections.Limits.RequestTime = 3s;
        options.Connections.Limits.RateWindow = 1s;
        // 64 KiB is 65536 bytes, so a table body announced as 70000 bytes is over the limit.
        options.MaxBodyBytes = 64 * 1024;
        return options;
    }

    // A client from 127.0.0.1 that waits one second at most.
    void ExpectWellBehavedClientAnswered() const
    {
        TServiceClient client = Anonymous();
        // One second: if slow clients held every worker, the request would time out and Status
        // would be 0.
        client.SetTimeout(1s);
        EXPECT_EQ(client.ReadTable(Catalogue).Status, 200);
    }

    std::vector<std::unique_ptr<TRawConnection>> Open(int Count) const
    {
        std::vector<std::unique_ptr<TRawConnection>> connections;
        for (int i = 0; i < Count; ++i) {
            connections.push_back(std::make_unique<TRawConnection>(v_Port));
            EXPECT_TRUE(connections.back()->IsConnected());
        }
        return connections;
    }
};

TEST_F(HostileClients, RefusesConnectionsBeyondTheAddressLimitAndServesOthers)
{
    // Eight connections from one address with a limit of four: exactly four are answered 503 and
    // closed within 300 ms, and the other four stay open.
    const auto attackers = Open(8);
    int refused = 0;
    for (const auto& attacker : attackers)
        if (attacker->IsClosed(300ms)) {
            EXPECT_EQ(attacker->GetStatus(), 503);
            ++refused;
        }
    EXPECT_EQ(refused, 4);
    ExpectWellBehavedClientAnswered();
}

TEST_F(HostileClients, CutsOffRequestsTrickledByteByByte)
{
    const auto attackers = Open(2);
    // No blank line follows the last header, so the head never ends and only the service's timers
    // can close the connection.
    const std::string request = "GET " + TServiceClient::TablePath(Catalogue) +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(40, 'a');
    std::vector<bool> cut(attackers.size(), false);
    // A byte every 250 ms for ten seconds at most: far longer than the head may take.
    for (std::size_t sent = 0; sent < request.size(); ++sent) {
        for (std::size_t i = 0; i < attackers.size(); ++i)
            if (!cut[i] && !attackers[i]->Send(request.substr(sent, 1)))
                cut[i] = true;
        // After three bytes both connections are partway through a head, and a well-behaved client
        // must still be answered.
        if (sent == 2)
            ExpectWellBehavedClientAnswered();
        bool allCut = true;
        for (std::size_t i = 0; i < attackers.size(); ++i) {
            // A connection the service has closed stays marked, so no more bytes are sent to it.
            cut[i] = cut[i] || attackers[i]->IsClosed(250ms / attackers.size());
            allCut = allCut && cut[i];
        }
        if (allCut)
            break;
    }
    for (const auto& attacker : attackers) {
        EXPECT_TRUE(attacker->IsClosed(0ms));
        EXPECT_EQ(attacker->GetStatus(), 408);
    }
    ExpectWellBehavedClientAnswered();
}

TEST_F(HostileClients, TricklingFromManyAddressesTakesNoWorker)
{
    // More slow clients than workers, each from an address of its own.
    std::vector<std::unique_ptr<TRawConnection>> attackers;
    for (int i = 0; i < 6; ++i) {
        attackers.push_back(
            std::make_unique<TRawConnection>(v_Port, ("127.0.3." + std::to_string(i + 1)).c_str()));
        // A head that is started but never ended.
        ASSERT_TRUE(attackers.back()->Send("GET / HTTP/1.1\r\nX-Slow: a"));
    }
    for (int round = 0; round < 3; ++round) {
        ExpectWellBehavedClientAnswered();
        for (const auto& attacker : attackers)
            attacker->Send("a");
    }
    for (const auto& attacker : attackers) {
        // Five seconds is well past both the head and the request time, so every connection must
        // have been cut off with 408 by then.
        EXPECT_TRUE(attacker->IsClosed(5s));
        EXPECT_EQ(attacker->GetStatus(), 408);
    }
}

TEST_F(HostileClients, CutsOffBodiesSentTooSlowly)
{
    TServiceOptions options = SmallOptions();
    // Long enough for a large body, not for one that hardly moves.
    options.Connections.Limits.RequestTime = 60s;
    // Only the request time is raised, so the cut must come from a limit other than the
    // whole-request time.
    Restart(options);
    TRawConnection attacker(v_Port);
    // Content-Length announces 10000 bytes but only one is sent, so the body stays incomplete.
    ASSERT_TRUE(attacker.Send("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
                              "10000\r\n\r\n{"));
    bool cut = false;
    // A byte every 100 ms would take a quarter of an hour.
    for (int i = 0; i < 100 && !cut; ++i)
        cut = !attacker.Send(" ") || attacker.IsClosed(100ms);
    EXPECT_TRUE(cut);
    EXPECT_EQ(attacker.GetStatus(), 408);
    ExpectWellBehavedClientAnswered();
}

TEST_F(HostileClients, RefusesHeadsBeyondTheirLimits)
{
    struct TCase
    {
        const char* Name;
        std::string Head;
        int Status;
    };
    std::string manyHeaders;
    for (int i = 0; i < 100; ++i)
        manyHeaders += "X-H" + std::to_string(i) + ": 1\r\n";
    const std::string path = TServiceClient::TablePath(Catalogue);
    // Each case breaks a different head limit: 100 headers, a 20000-byte header or request line,
    // 1048576 bytes with no line end, or a head that is never finished. Only that last case has to
    // wait for the head time.
    const std::vector<TCase> cases = {
        {"many headers", "GET " + path + " HTTP/1.1\r\n" + manyHeaders + "\r\n", 431},
        {"head never ended", "GET " + path + " HTTP/1.1\r\nX-A: 1\r\n", 408},
        {"one long header",
         "GET " + path + " HTTP/1.1\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"long request line", "GET " + path + "?" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
         431},
        {"endless head", "GET " + path + " HTTP/1.1\r\n" + std::string(1 << 20, 'a'), 431},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRawConnection attacker(v_Port);
        // The result is ignored because the service may close before it has taken every byte of a
        // large head.
        attacker.Send(test.Head);
        // Refused at once, but for the head that never ends: once its time is up.
        EXPECT_TRUE(attacker.IsClosed(5s));
        EXPECT_EQ(attacker.GetStatus(), test.Status);
        // Checked after every case, so that each refused connection is seen to leave other clients
        // served.
        ExpectWellBehavedClientAnswered();
    }
}

TEST_F(HostileClients, RefusesBodiesLargerThanTheirRouteBeforeReadingThem)
{
    struct TCase
    {
        std::string Method;
        std::string Path;
        std::string Framing;
        int Status;
    };
    const std::string table = TServiceClient::TablePath(QStringLiteral("Tbl_Client"));
    // The limits differ by route: 70000 bytes exceed this fixture's 64 KiB table limit, login and
    // account creation refuse 100000, a length beyond 64 bits must also be refused, and chunked
    // framing on login gets 411.
    const std::vector<TCase> cases = {
        {"POST", "/api/login", "Content-Length: 100000", 413},
        {"POST", "/customer/account/create/", "Content-Length: 100000", 413},
        {"POST", table, "Content-Length: 70000", 413},
        {"PUT", table, "Content-Length: 99999999999999999999", 413},
        {"POST", "/api/login", "Transfer-Encoding: chunked", 411},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Method + " " + test.Path + " " + test.Framing);
        // The body never comes: a service waiting for it would not answer.
        TRawConnection attacker(v_Port);
        // The API key is sent so that refusals come from the body limits and not from missing
        // authentication.
        attacker.Send(test.Method + " " + test.Path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                      TServiceRouter::ApiKeyHeader + ": " + v_Folder->GetApiKey().toStdString() +
                      "\r\n" + test.Framing + "\r\n\r\n");
        EXPECT_TRUE(attacker.IsClosed(1s));
        EXPECT_EQ(attacker.GetStatus(), test.Status);
    }
    ExpectWellBehavedClientAnswered();
}

TEST_F(HostileClients, RefusesRecordsWithMarkupBeyondTheLimits)
{
    // The small options are dropped, so the 400 is expected from the record's markup and not from
    // the 64 KiB body limit.
    Restart(TServiceOptions());
    const TServiceClient attacker = SignedIn(QStringLiteral("mallory@example.test"));
    std::string attributes;
    // 131072 attributes on one element, each between 7 and 12 bytes, make a body of over a
    // megabyte.
    for (int i = 0; i < 128 * 1024; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    THttpReply refused;
    // The post runs on its own thread so that a well-behaved client can be checked while the
    // service handles it.
    std::thread attack([&] {
        refused = attacker.Post(TServiceClient::TablePath(QStringLiteral("Tbl_Client")),
                                "<RecordsRequest><resource" + attributes +
                                    "><Fld_Name>a</Fld_Name></resource></RecordsRequest>");
    });
    ExpectWellBehavedClientAnswered();
    attack.join();
    EXPECT_EQ(refused.Status, 400);
    EXPECT_EQ(ReadXmlReply(refused.Body).ErrorCode, 400);
}

TEST_F(HostileClients, StopEndsRequestsThatAreStillBeingRead)
{
    TServiceOptions options;
    // A 60 s head time keeps the head timer from ending the connection, so only Stop can.
    options.Connections.Limits.HeadTime = 60s;
    Restart(options);
    TRawConnection attacker(v_Port);
    ASSERT_TRUE(attacker.Send("GET / HTTP/1.1\r\nX-Slow: "));
    // Let a worker take the connection.
    EXPECT_FALSE(attacker.IsClosed(300ms));
    // Stop runs on another thread because it may wait for workers; the connection must close
    // within 3 s.
    std::thread stopping([this] { v_Service->Stop(); });
    EXPECT_TRUE(attacker.IsClosed(3s));
    stopping.join();
}

} // namespace
