// One rule for "this computer", shared by the transport (plain HTTP only there) and the
// record service (served without TLS only there).
#include "foundation/LoopbackAddress.h"
#include "online/HttpsTransport.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopbackAddress, NamesThisComputerOnlyAndTheTransportFollowsIt)
{
    // Spellings that must count as this computer (any 127.x address, bracketed IPv6, upper case,
    // surrounding spaces) sit beside near misses such as the unspecified addresses and an
    // IPv4-mapped IPv6 address.
    const struct
    {
        const char* Host;
        bool Loopback;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.3.2.1", true},
        {"::1", true},
        {"[::1]", true},
        {"localhost", true},
        {"LOCALHOST", true},
        {" 127.0.0.1 ", true},
        {"128.0.0.1", false},
        {"0.0.0.0", false},
        {"::", false},
        {"192.0.2.10", false},
        {"2001:db8::1", false},
        {"::ffff:192.0.2.1", false},
        {"example.test", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QString host = QString::fromLatin1(c.Host);
        EXPECT_EQ(IsLoopbackHost(host), c.Loopback) << c.Host;
        const QString trimmed = host.trimmed();
        // No URL can be built from a blank host, so only IsLoopbackHost is checked for it.
        if (trimmed.isEmpty())
            continue;
        // Bare IPv6 addresses get brackets for the URL, so "::1" becomes "[::1]", while "[::1]"
        // and host names pass unchanged.
        const QString urlHost =
            trimmed.contains(QLatin1Char(':')) && !trimmed.startsWith(QLatin1Char('['))
                ? QLatin1Char('[') + trimmed + QLatin1Char(']')
                : trimmed;
        EXPECT_EQ(THttpsTransport::IsAllowedUrl(QStringLiteral("http://%1:8080/api").arg(urlHost)),
                  c.Loopback)
            << c.Host;
        // HTTPS must pass for every host, so only plain HTTP depends on the loopback rule.
        EXPECT_TRUE(THttpsTransport::IsAllowedUrl(QStringLiteral("https://%1/api").arg(urlHost)))
            << c.Host;
    }
}

} // namespace
