#include "foundation/LoopbackAddress.h"

#include <arpa/inet.h>

bool IsLoopbackHost(const QString& Host)
{
    QString address = Host.trimmed();
    if (address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    const QByteArray text = address.toLatin1();
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.constData(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6{};
    return inet_pton(AF_INET6, text.constData(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
}
