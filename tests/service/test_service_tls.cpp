// HTTPS with a throwaway certificate authority made here: a client that trusts it gets its
// records, one that does not is refused; plain HTTP is served on loopback addresses only.

#include "foundation/LoopbackAddress.h"
#include "RawConnection.h"
#include "service/RecordApi.h"
#include "service/ServiceRouter.h"
#include "ServiceTestSupport.h"
#include "ThrowawayAuthority.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a TThrowawayAuthority in SetUp and a TServiceFolder inside its directory. Each test then
// starts TRecordService with TLS options and queries it through httplib's SSLClient, which trusts
// either the authority's ca.pem or other-ca.pem. The tests check that only a trusting client gets
// records, that stalled handshakes do not keep other clients from being served, that plain HTTP is
// refused away from loopback, and that incomplete certificate pairs are refused. GetVersions reads
// Tbl_Version with the API key header. Its one-second read timeout makes a server that never
// answers fail quickly instead of hanging the test.
class ServiceTls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The authority is made first because Path, and therefore the folder's location, lies in
        // its directory.
        v_Authority.Make();
        v_Folder =
            std::make_unique<TServiceFolder>(Path("service"), TestMetaData(), TCatalogueSource());
    }

    QString Path(const char* Name) const { return v_Authority.Path(Name); }

    httplib::Result GetVersions(int Port, const char* TrustedAuthority) const
    {
        httplib::SSLClient client("127.0.0.1", Port);
        client.set_ca_cert_path(Path(TrustedAuthority).toStdString());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(10);
        client.set_read_timeout(std::chrono::seconds(1));
        return client.Get("/api/v2/products/_table/Tbl_Version?fields=*&accept=application/xml",
                          {{TServiceRouter::ApiKeyHeader, v_Folder->GetApiKey().toStdString()}});
    }

    TThrowawayAuthority v_Authority;
    std::unique_ptr<TServiceFolder> v_Folder;
};

TEST_F(ServiceTls, ServesClientsThatTrustItsAuthorityOnly)
{
    TServiceOptions options;
    options.TlsCertFile = Path("server.pem");
    options.TlsKeyFile = Path("server.key");
    TRecordService service(*v_Folder, options);
    const int port = service.Start();

    const httplib::Result trusted = GetVersions(port, "ca.pem");
    ASSERT_TRUE(trusted) << httplib::to_string(trusted.error());
    EXPECT_EQ(trusted->status, 200);
    EXPECT_EQ(ReadXmlReply(trusted->body).Records.size(), 1u);

    const httplib::Result untrusted = GetVersions(port, "other-ca.pem");
    // The error shows that the client refused the server's certificate, not that the server
    // refused the client.
    EXPECT_FALSE(untrusted);
    EXPECT_EQ(untrusted.error(), httplib::Error::SSLServerVerification);

    // Plain HTTP gets no records from the HTTPS port.
    const THttpReply plain =
        TServiceClient(port, v_Folder->GetApiKey()).ReadTable(QStringLiteral("Tbl_Version"));
    EXPECT_NE(plain.Status, 200);
}

// Handshakes that never finish wait beside the others, not in a worker, and end with the
// head's time.
TEST_F(ServiceTls, StalledHandshakesHoldNoWorker)
{
    TServiceOptions options;
    options.TlsCertFile = Path("server.pem");
    options.TlsKeyFile = Path("server.key");
    options.Connections.Workers = 2;
    // Two workers against four stalled connections: if handshakes held workers, the request below
    // would have none to run on.
    options.Connections.Limits.HeadTime = std::chrono::milliseconds(1500);
    TRecordService service(*v_Folder, options);
    const int port = service.Start();

    std::vector<std::unique_ptr<TRawConnection>> stalled;
    // Each stalled connection comes from its own 127.0.4.x loopback address.
    for (int i = 0; i < 4; ++i) {
        stalled.push_back(
            std::make_unique<TRawConnection>(port, ("127.0.4." + std::to_string(i + 1)).c_str()));
        // The first bytes of a TLS record, and nothing more.
        ASSERT_TRUE(stalled.back()->Send(std::string("\x16\x03\x01", 3)));
    }
    const httplib::Result trusted = GetVersions(port, "ca.pem");
    ASSERT_TRUE(trusted) << httplib::to_string(trusted.error());
    EXPECT_EQ(trusted->status, 200);
    // Each stalled connection must be closed within 5 seconds, well after the 1.5-second head
    // time.
    for (const auto& connection : stalled)
        EXPECT_TRUE(connection->IsClosed(std::chrono::seconds(5)));
}

TEST_F(ServiceTls, PlainHttpOnlyOnLoopbackAddresses)
{
    // Without TLS files, wildcard, non-loopback, named and empty hosts must all make Start throw.
    for (const char* host : {"0.0.0.0", "::", "192.0.2.10", "2001:db8::1", "example.test", ""}) {
        TServiceOptions options;
        options.ListenHost = QLatin1String(host);
        TRecordService service(*v_Folder, options);
        EXPECT_THROW(service.Start(), std::runtime_error) << host;
    }
    for (const char* host : {"127.0.0.1", "127.3.2.1", "::1", "[::1]", "localhost", "LOCALHOST"})
        EXPECT_TRUE(IsLoopbackHost(QLatin1String(host))) << host;
    EXPECT_FALSE(IsLoopbackHost(QStringLiteral("128.0.0.1")));
    EXPECT_FALSE(IsLoopbackHost(QStringLiteral("::ffff:192.0.2.1")));
}

TEST_F(ServiceTls, RefusesHalfOrUnreadableCertificates)
{
    // The refused pairs are a certificate without a key, a key without a certificate, a missing
    // certificate file, and the authority's key paired with the server's certificate.
    const std::pair<QString, QString> refused[] = {{Path("server.pem"), {}},
                                                   {{}, Path("server.key")},
                                                   {Path("missing.pem"), Path("server.key")},
                                                   {Path("server.pem"), Path("ca.key")}};
    for (const auto& [certificate, key] : refused) {
        TServiceOptions options;
        options.TlsCertFile = certificate;
        options.TlsKeyFile = key;
        TRecordService service(*v_Folder, options);
        EXPECT_THROW(service.Start(), std::runtime_error)
            << certificate.toStdString() << " " << key.toStdString();
    }
}

} // namespace
