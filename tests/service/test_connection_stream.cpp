// A reply to a client that takes it too slowly is abandoned while the client still reads,
// so that slow readers hold no worker for long.

#include "service/ConnectionStream.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(ConnectionStream, AbandonsRepliesTakenTooSlowly)
{
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    TConnectionLimits limits;
    limits.RateWindow = 1s;
    limits.MinBytesPerSecond = 4 * 1024 * 1024;
    const std::atomic<bool> stopping = false;
    std::atomic<bool> readerGaveUp = false;
    // 64 KiB every 20 ms, below the rate but often enough that the reply never stalls for
    // long; for ten seconds at most.
    std::thread reader([&] {
        std::vector<char> buffer(64 * 1024);
        for (int i = 0; i < 500; ++i) {
            if (::recv(sockets[1], buffer.data(), buffer.size(), MSG_DONTWAIT) == 0)
                break;
            std::this_thread::sleep_for(20ms);
        }
        readerGaveUp = true;
        ::close(sockets[1]);
    });
    bool abandonedWhileRead = false;
    {
        TConnectionStream stream(sockets[0], nullptr, limits, stopping);
        const std::string reply(64 * 1024 * 1024, 'x');
        EXPECT_EQ(stream.write(reply.data(), reply.size()), -1);
        abandonedWhileRead = !readerGaveUp;
    }
    reader.join();
    EXPECT_TRUE(abandonedWhileRead);
}

} // namespace
