#pragma once

#include <QString>

// Whether Host names this computer: "localhost" or an IPv4 (127.0.0.0/8) or IPv6 (::1)
// loopback address, with or without brackets around IPv6 and surrounding spaces. Plain
// HTTP is spoken and served only on such hosts.
bool IsLoopbackHost(const QString& Host);
