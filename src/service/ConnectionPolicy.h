#pragma once

#include <chrono>
#include <cstddef>

// What one connection may take of the service, whatever its client sends.
struct TConnectionLimits
{
    // The request line and headers of a request must arrive within HeadTime, the whole
    // request with its body within RequestTime; both counted from its first byte.
    std::chrono::milliseconds HeadTime{std::chrono::seconds(10)};
    std::chrono::milliseconds RequestTime{std::chrono::seconds(60)};
    // While a body comes or a reply goes, every RateWindow must move MinBytesPerSecond on
    // average, so that a client that sends or takes a byte now and then holds no worker.
    std::chrono::milliseconds RateWindow{std::chrono::seconds(5)};
    std::size_t MinBytesPerSecond = 4 * 1024;
    std::size_t MaxHeadBytes = 16 * 1024;
    // The request line and the header lines.
    std::size_t MaxHeadLines = 64;
};

// How many connections the service holds and for how long.
struct TConnectionPolicy
{
    std::size_t Workers = 8;
    // Connections held, waiting for a request or served; more are refused with 503. A
    // waiting connection costs a socket and a buffer, no worker.
    std::size_t MaxConnections = 512;
    // Offices reach the service through one address; a client that sends slowly only
    // holds a place here, no worker.
    std::size_t MaxPerAddress = 32;
    // A connection serves this many requests at most, waiting this long for each next one.
    std::size_t MaxRequestsPerConnection = 5;
    std::chrono::milliseconds KeepAliveTime{std::chrono::seconds(5)};
    TConnectionLimits Limits;
};
