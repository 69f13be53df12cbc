// The transport: certificates always checked (a CA file of one's own through the settings),
// plain HTTP only towards loopback, replies bounded in size.
#include "OnlineTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/SettingsManager.h"
#include "model/Version.h"
#include "online/DreamFactory.h"
#include "online/HttpsTransport.h"
#include "online/ServiceSettings.h"
#include "ThrowawayAuthority.h"

#include <QFile>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

// The answer to every GET; its version field, 6, is what the settings test reads back through
// Cls_Version::Find.
const std::string VersionReply = "<dfapi><resource><Fld_ID>1</Fld_ID>"
                                 "<Fld_ProgramName>Ventorama 4D</Fld_ProgramName>"
                                 "<Fld_ProgramVersion>6</Fld_ProgramVersion>"
                                 "<Fld_ProgramSubVersion>6</Fld_ProgramSubVersion>"
                                 "</resource></dfapi>";

// An HTTPS stand-in whose certificate comes from a throwaway authority "ca.pem"; a second
// authority "other-ca.pem" signed nothing.
class HttpsTransport : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }

    void SetUp() override
    {
        // Make writes the authorities and the server's certificate and key into the folder that
        // Path reads from.
        v_Authority.Make();
        v_Server =
            std::make_unique<httplib::SSLServer>(Path("server.pem").toLocal8Bit().constData(),
                                                 Path("server.key").toLocal8Bit().constData());
        ASSERT_TRUE(v_Server->is_valid());
        v_Server->Get(".*", [this](const httplib::Request& Request, httplib::Response& Response) {
            v_LastClientPort = Request.remote_port;
            Response.set_content(VersionReply, "application/xml");
        });
        // The server is bound to a free loopback port first, so Url is known before the listening
        // thread runs.
        v_Port = v_Server->bind_to_any_port("127.0.0.1");
        v_Thread = std::thread([this] { v_Server->listen_after_bind(); });
    }

    void TearDown() override
    {
        // The loop waits until the server runs so that stop reaches the listening loop; then join
        // can return.
        if (v_Server) {
            while (!v_Server->is_running())
                std::this_thread::yield();
            v_Server->stop();
            v_Thread.join();
        }
    }

    QString Path(const char* Name) const { return v_Authority.Path(Name); }
    QString Url() const { return QStringLiteral("https://127.0.0.1:%1/x").arg(v_Port); }

    // Returns the kind of the TTransportError the request raises; a request that succeeds fails
    // the test and returns Other, and other exceptions pass through to the caller.
    static TTransportError::TKind FailureOf(const TTransportSettings& Settings, const QString& Url)
    {
        THttpRequest request;
        request.Url = Url;
        try {
            THttpsTransport(Settings).Execute(request);
        } catch (const TTransportError& error) {
            return error.GetKind();
        }
        ADD_FAILURE() << "the request should have failed: " << Url.toStdString();
        return TTransportError::Other;
    }

    TThrowawayAuthority v_Authority;
    std::unique_ptr<httplib::SSLServer> v_Server;
    std::thread v_Thread;
    int v_Port = 0;
    // The client's end of the connection that carried the last request.
    std::atomic<int> v_LastClientPort = 0;
};

TEST_F(HttpsTransport, VerifiesCertificatesAgainstTheAuthoritiesTrusted)
{
    TTransportSettings trusting;
    trusting.CaFile = Path("ca.pem");
    THttpRequest request;
    request.Url = Url();
    const THttpReply reply = THttpsTransport(trusting).Execute(request);
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body.toStdString(), VersionReply);

    // Empty settings use the system's authorities, which do not know the throwaway one, so the
    // handshake fails with Tls.
    EXPECT_EQ(FailureOf({}, Url()), TTransportError::Tls) << "the system's authorities";
    TTransportSettings other;
    other.CaFile = Path("other-ca.pem");
    EXPECT_EQ(FailureOf(other, Url()), TTransportError::Tls);

    TTransportSettings small = trusting;
    // A limit of 16 bytes is below the size of VersionReply, so the otherwise valid reply is
    // refused as too large.
    small.MaxReplyBytes = 16;
    EXPECT_EQ(FailureOf(small, Url()), TTransportError::ReplyTooLarge);
}

// The requests of one load go one after the other on one thread: they share a connection
// (one TLS handshake), while another thread opens its own.
TEST_F(HttpsTransport, RequestsOfAThreadShareItsConnection)
{
    TTransportSettings trusting;
    trusting.CaFile = Path("ca.pem");
    THttpRequest request;
    request.Url = Url();
    // Returns the client port the server saw for this request; the same port twice means the
    // connection was reused.
    const auto clientPort = [&] {
        EXPECT_EQ(THttpsTransport(trusting).Execute(request).Status, 200);
        return v_LastClientPort.load();
    };
    const int first = clientPort();
    EXPECT_EQ(clientPort(), first);
    int other = 0;
    // The new thread must open a connection of its own, while the main thread's first connection
    // is still used afterwards.
    std::thread([&] { other = clientPort(); }).join();
    EXPECT_NE(other, first);
    EXPECT_EQ(clientPort(), first);
}

TEST_F(HttpsTransport, TheServiceSettingsNameTheServiceItsKeyAndItsAuthority)
{
    QFile keyFile(Path("api-key"));
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    // The key file ends in a newline that the loaded ApiKey no longer contains.
    keyFile.write(QByteArray(64, 'b') + '\n');
    keyFile.close();
    const QString section = TServiceSettings::Section;
    TSettingsManager::SetKey(section, "RecordService",
                             QStringLiteral("https://127.0.0.1:%1").arg(v_Port));
    TSettingsManager::SetKey(section, "ApiKeyFile", Path("api-key"));
    TSettingsManager::SetKey(section, "CaFile", Path("ca.pem"));
    // The timeout is given in seconds in the settings and read as 7000 milliseconds.
    TSettingsManager::SetKey(section, "TransferTimeout", "7");
    const TServiceSettings services = TServiceSettings::Load();
    // The record service is cleared right after loading so that later tests do not find a service
    // configured; `services` already holds the values.
    TSettingsManager::SetKey(section, "RecordService", "");
    EXPECT_TRUE(services.IsConfigured());
    EXPECT_EQ(services.ApiKey, QString(64, 'b'));
    EXPECT_EQ(services.Transport.TransferTimeoutMs, 7000);
    EXPECT_EQ(services.PortalAddress(), services.RecordService);

    // With the service set, Find goes over HTTPS to the test server, which answers with
    // VersionReply, hence version 6.
    TDreamFactory::SetService(services.RecordService, services.ApiKey, services.Transport);
    const std::unique_ptr<Cls_Version> version = Cls_Version::Find("Ventorama 4D");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetProgramVersion(), 6);
}

TEST(HttpsTransportAddresses, PlainHttpOnlyTowardsThisComputer)
{
    const struct
    {
        const char* Url;
        bool Allowed;
    } cases[] = {{"https://records.example.com", true},
                 {"https://127.0.0.1:8443/api", true},
                 {"http://127.0.0.1:8080", true},
                 {"http://127.5.6.7", true},
                 {"http://localhost:1", true},
                 {"http://[::1]:80", true},
                 {"http://records.example.com", false},
                 {"http://192.0.2.1", false},
                 {"ftp://127.0.0.1", false},
                 {"file:///etc/passwd", false},
                 {"records.example.com", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(THttpsTransport::IsAllowedUrl(QString::fromLatin1(c.Url)), c.Allowed) << c.Url;
}

} // namespace
