// What goes wrong with the service: nobody listening, an error element, HTTP 500, an
// insert without identity, a reply that does not come in time, a refused address. Each
// gives its message and loses nothing.
#include "OnlineTestSupport.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/MetaDBException.h"
#include "online/DreamFactory.h"
#include "online/OnlineCatalogue.h"
#include "online/ORO_Connection.h"

#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A stand-in service answering every request with one reply.
class TStandIn
{
public:
    // Every method and path gets the same status and body after the delay; the port is bound
    // before the thread listens, so BaseUrl works as soon as the constructor returns.
    TStandIn(int Status, std::string Body, std::chrono::milliseconds Delay = {})
    {
        // Captures by copy, so the server thread has its own status, body and delay.
        const auto answer = [=](const httplib::Request&, httplib::Response& Response) {
            std::this_thread::sleep_for(Delay);
            Response.status = Status;
            Response.set_content(Body, "application/xml");
        };
        v_Server.Get(".*", answer);
        v_Server.Post(".*", answer);
        v_Server.Put(".*", answer);
        v_Server.Delete(".*", answer);
        v_Port = v_Server.bind_to_any_port("127.0.0.1");
        v_Thread = std::thread([this] { v_Server.listen_after_bind(); });
    }
    // Stop must come first: listen_after_bind returns only after stop, so joining first would
    // block forever.
    ~TStandIn()
    {
        v_Server.stop();
        v_Thread.join();
    }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(v_Port); }

private:
    httplib::Server v_Server;
    std::thread v_Thread;
    int v_Port = 0;
};

const QString ApiKey(64, QLatin1Char('a'));

// A port that nobody listens on: bound once and released.
int ClosedPort()
{
    // Binding to port 0 lets the system choose a free loopback port, which getsockname reads back;
    // after close nothing listens there, so a connection to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Returns the message number of a thrown TMetaDBException, or 0 when nothing is thrown; every
// thrown error must carry a non-empty message, and other exception types pass through to the test.
int MsgNrOf(const std::function<void()>& Operation)
{
    try {
        Operation();
    } catch (const TMetaDBException& error) {
        EXPECT_FALSE(error.GetMessage().isEmpty());
        return error.GetMsgNr();
    }
    return 0;
}

class OnlineFailures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }
    void SetUp() override { v_Catalogue = std::make_unique<TOnlineCatalogue>(); }
    // Clears the catalogue, the cached users and the chain callbacks, so no callback that captured
    // a finished test's locals runs later.
    void TearDown() override
    {
        v_Catalogue.reset();
        TVentoramaDB::ReleaseCatalogue();
        Cls_User::ReleaseUsers();
        TOnlineCatalogue::SetChainReports({}, {});
    }

    // A content not yet stored, as a project's save would insert it.
    static std::unique_ptr<Cls_Content> NewContent()
    {
        auto content = std::make_unique<Cls_Content>();
        content->SetData(QByteArray("Kept"));
        return content;
    }

    std::unique_ptr<TOnlineCatalogue> v_Catalogue;
};

TEST_F(OnlineFailures, EachFailureGivesItsMessage)
{
    const std::string records = "<dfapi><resource><Fld_ID>3</Fld_ID></resource></dfapi>";
    const std::string errorWithoutCode = "<dfapi><error><message>no</message></error></dfapi>";
    const std::string noIdentity = "<dfapi><resource><Fld_ID>0</Fld_ID></resource></dfapi>";
    // Each case gives the message number expected from a read and from an insert, with 0 meaning
    // the read succeeds; every insert fails, even a well-formed reply whose Fld_ID is 0.
    const struct
    {
        const char* Case;
        int Status;
        std::string Body;
        int ReadMsgNr;
        int InsertMsgNr;
    } cases[] = {
        {"HTTP 500", 500, records, 64, 70},
        {"error element without code", 200, errorWithoutCode, 64, 70},
        {"insert without identity", 200, noIdentity, 0, 70},
        {"no XML", 200, "<dfapi><resource>", 702, 70},
    };
    for (const auto& c : cases) {
        // Each case gets a new server on its own port, which is destroyed at the end of the
        // iteration.
        const TStandIn standIn(c.Status, c.Body);
        UseService(standIn.BaseUrl(), ApiKey);
        EXPECT_EQ(MsgNrOf([] { Cls_Client::GetRecords(); }), c.ReadMsgNr) << c.Case;
        std::unique_ptr<Cls_Content> content = NewContent();
        EXPECT_EQ(MsgNrOf([&] { content->Insert(); }), c.InsertMsgNr) << c.Case;
        // After a failed insert the content must keep ID 0 and its data.
        EXPECT_EQ(content->GetID(), 0) << c.Case;
        EXPECT_EQ(content->GetData(), QByteArray("Kept")) << c.Case;
    }
}

TEST_F(OnlineFailures, AServerThatIsDownOrTooSlowIsReportedAsSuch)
{
    // A refused connection, a reply slower than the timeout (3000 ms against 300 ms) and plain
    // HTTP away from loopback each give their own message number.
    UseService(QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()), ApiKey);
    EXPECT_EQ(MsgNrOf([] { Cls_Client::GetRecords(); }), 93);

    const TStandIn slow(200, "<dfapi/>", std::chrono::milliseconds(3000));
    TTransportSettings impatient;
    impatient.TransferTimeoutMs = 300;
    UseService(slow.BaseUrl(), ApiKey, impatient);
    EXPECT_EQ(MsgNrOf([] { Cls_Client::GetRecords(); }), 95);

    UseService(QStringLiteral("http://example.com"), ApiKey);
    EXPECT_EQ(MsgNrOf([] { Cls_Client::GetRecords(); }), 91) << "plain HTTP only on loopback";
}

TEST_F(OnlineFailures, AFailedCatalogueLoadIsReportedAndKeepsTheCatalogue)
{
    // One product is installed first, so the later size check shows that a failed load keeps the
    // existing catalogue rather than emptying it.
    std::vector<std::unique_ptr<Cls_Product>> products;
    products.push_back(std::make_unique<Cls_Product>());
    TVentoramaDB::InstallProducts(std::move(products), QStringLiteral("2024-03-07"));
    QString reported;
    // Only the failure callback is set; it keeps the reported message.
    TOnlineCatalogue::SetChainReports({}, [&](const QString& Message) { reported = Message; });

    UseService(QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()), ApiKey);
    TOnlineCatalogue::LoadProductDB();
    // The failure arrives through the callback, so the test serves events until it comes.
    ASSERT_TRUE(ServeUntil([&] { return !reported.isEmpty(); }));
    EXPECT_TRUE(reported.contains("Products")) << reported.toStdString();
    EXPECT_EQ(TOnlineCatalogue::GetLastFailure(), reported);
    EXPECT_FALSE(TOnlineCatalogue::IsCatalogueLoaded());
    EXPECT_EQ(TVentoramaDB::GetAllProducts().size(), 1u);
    // Closing is not held up by the failed chain.
    TOnlineCatalogue::GracefullStopThread(true);
}

TEST_F(OnlineFailures, AFailedDownloadIsReportedAndWritesNoFile)
{
    const TStandIn missing(404, "<dfapi><error><code>404</code></error></dfapi>");
    UseService(missing.BaseUrl(), ApiKey);
    // The directory and anything in it are removed with the test.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1"));
    QString failure;
    bool downloaded = false;
    // Either callback ends the wait; afterwards only the failure path may have run, and no file
    // may exist at the target.
    TOnlineCatalogue::DownloadVersion(
        std::make_unique<Cls_Version>(), target, {}, [&] { downloaded = true; },
        [&](const QString& Message) { failure = Message; });
    ASSERT_TRUE(ServeUntil([&] { return downloaded || !failure.isEmpty(); }));
    EXPECT_FALSE(downloaded);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(OnlineFailures, TheLoginNeedsStatus200AndATokenInJson)
{
    // Each reply lacks one thing the login needs: status 200, a JSON body, or an apiKey inside
    // meta; none of them may leave a session behind.
    const struct
    {
        const char* Case;
        int Status;
        std::string Body;
    } cases[] = {
        {"500 with a token", 500, R"({"meta": {"apiKey": "abc"}})"},
        {"200 with apiKey only in text", 200, R"(apiKey)"},
        {"200 without token", 200, R"({"meta": {}})"},
    };
    for (const auto& c : cases) {
        const TStandIn portal(c.Status, c.Body);
        TORO_Connection connection(portal.BaseUrl(), {});
        EXPECT_FALSE(connection.Login(QStringLiteral("anna@example.com"), QStringLiteral("pw")))
            << c.Case;
        EXPECT_FALSE(TDreamFactory::HasSession()) << c.Case;
    }
    // A port nobody listens on must also fail, and it must leave a failure text to read.
    TORO_Connection down(QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()), {});
    EXPECT_FALSE(down.Login(QStringLiteral("anna@example.com"), QStringLiteral("pw")));
    EXPECT_FALSE(down.GetFailure().isEmpty());
}

} // namespace
