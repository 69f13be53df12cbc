// Fifty well-behaved clients, each from a loopback address of its own as the users of a team
// come from their own machines, reading a small table from the record service on loopback,
// first alone, then beside attackers: clients trickling their heads from one address, the same
// from sixteen addresses, and clients sending oversized heads and records with 128k
// attributes. Prints the well-behaved clients' p50 and p99 latency and error rate for each.
// Bounded: a few seconds per phase, 127.0.0.0/8 only.

#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "objectstore/DBAccess.h"
#include "service/RecordService.h"
#include "service/ServiceFolder.h"
#include "service/ServiceRouter.h"

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto PhaseTime = 5s;
constexpr int WellBehavedClients = 50;

// A socket to 127.0.0.1:Port from the loopback address From; -1 when none.
int Connect(int Port, const std::string& From)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, From.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(std::uint16_t(Port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    timeval timeout{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(socket, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

bool SendAll(int Socket, const std::string& Bytes)
{
    return ::send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL) == ssize_t(Bytes.size());
}

// Connections from From that send a request head a byte every 200 ms, reopened when the
// service ends them.
void Trickle(int Port, const std::string& From, int Connections, const std::atomic<bool>& Done)
{
    std::vector<int> sockets(std::size_t(Connections), -1);
    const std::string head = "GET / HTTP/1.1\r\nX-Slow: " + std::string(1000, 'a');
    std::size_t at = 0;
    while (!Done) {
        for (int& socket : sockets) {
            if (socket < 0)
                socket = Connect(Port, From);
            if (socket >= 0 && !SendAll(socket, head.substr(at % head.size(), 1))) {
                ::close(socket);
                socket = -1;
            }
        }
        ++at;
        std::this_thread::sleep_for(200ms);
    }
    for (const int socket : sockets)
        if (socket >= 0)
            ::close(socket);
}

// Oversized heads and record bodies the parser would take long over, one after the other.
void Flood(int Port, const std::string& ApiKey, const std::atomic<bool>& Done)
{
    std::string attributes;
    for (int i = 0; i < 128 * 1024; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    const std::string body = "<RecordsRequest><resource" + attributes +
                             "><Fld_Name>a</Fld_Name></resource></RecordsRequest>";
    const std::string bomb = "POST /api/v2/products/_table/Tbl_Client HTTP/1.1\r\n" +
                             std::string(TServiceRouter::ApiKeyHeader) + ": " + ApiKey +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                             body;
    std::string heads = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 1000; ++i)
        heads += "X-H" + std::to_string(i) + ": 1\r\n";
    for (int round = 0; !Done; ++round) {
        const int socket = Connect(Port, "127.0.0.3");
        if (socket < 0)
            continue;
        SendAll(socket, round % 2 == 0 ? bomb : heads);
        char reply[512];
        [[maybe_unused]] const ssize_t received = ::recv(socket, reply, sizeof(reply), 0);
        ::close(socket);
    }
}

struct TResult
{
    std::vector<double> LatenciesMs;
    int Errors = 0;
};

// Requests from the loopback address From until Done.
TResult WellBehaved(int Port, const std::string& From, const std::atomic<bool>& Done)
{
    TResult result;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, From.c_str(), &local.sin_addr);
    while (!Done) {
        httplib::Client client("127.0.0.1", Port);
        // Called before the connection is made: the request leaves from From.
        client.set_socket_options([local](socket_t Socket) {
            ::bind(Socket, reinterpret_cast<const sockaddr*>(&local), sizeof(local));
        });
        client.set_connection_timeout(5s);
        client.set_read_timeout(5s);
        const TClock::time_point start = TClock::now();
        const httplib::Result reply = client.Get("/api/v2/products/_table/Tbl_Version");
        const std::chrono::duration<double, std::milli> took = TClock::now() - start;
        // The version table is public but for the key: 401 counts as answered.
        if (reply && (reply->status == 200 || reply->status == 401))
            result.LatenciesMs.push_back(took.count());
        else
            ++result.Errors;
    }
    return result;
}

double Percentile(std::vector<double> Values, double Share)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    return Values[std::min(Values.size() - 1, std::size_t(Share * double(Values.size())))];
}

void Phase(const char* Name, int Port, const std::function<void(const std::atomic<bool>&)>& Attack)
{
    std::atomic<bool> done = false;
    std::vector<std::thread> attackers;
    if (Attack)
        attackers.emplace_back([&] { Attack(done); });
    std::this_thread::sleep_for(500ms);
    std::vector<TResult> results(WellBehavedClients);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < results.size(); ++i)
        clients.emplace_back([&results, i, Port, &done] {
            results[i] = WellBehaved(Port, "127.0.2." + std::to_string(i + 1), done);
        });
    std::this_thread::sleep_for(PhaseTime);
    done = true;
    for (std::thread& thread : clients)
        thread.join();
    for (std::thread& thread : attackers)
        thread.join();
    TResult all;
    for (const TResult& result : results) {
        all.LatenciesMs.insert(all.LatenciesMs.end(), result.LatenciesMs.begin(),
                               result.LatenciesMs.end());
        all.Errors += result.Errors;
    }
    const double total = double(all.LatenciesMs.size() + std::size_t(all.Errors));
    std::printf("%-34s requests %6zu  p50 %8.2f ms  p99 %8.2f ms  errors %5.1f %%\n", Name,
                all.LatenciesMs.size() + std::size_t(all.Errors), Percentile(all.LatenciesMs, 0.5),
                Percentile(all.LatenciesMs, 0.99), total > 0 ? 100.0 * all.Errors / total : 0.0);
    std::fflush(stdout);
}

} // namespace

int main()
{
    TFrm_Msgs messages;
    messages.Install();
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDBAccess>(*metaData->GetDatabase(TAppMetaData::Products));
    QTemporaryDir dir;
    TServiceFolder folder(dir.filePath(QStringLiteral("service")), *metaData, TCatalogueSource());
    TRecordService service(folder, TServiceOptions());
    const int port = service.Start();
    const std::string apiKey = folder.GetApiKey().toStdString();

    Phase("alone", port, {});
    Phase("beside 40 trickling, 1 address", port,
          [port](const std::atomic<bool>& Done) { Trickle(port, "127.0.0.2", 40, Done); });
    Phase("beside 64 trickling, 16 addresses", port, [port](const std::atomic<bool>& Done) {
        std::vector<std::thread> addresses;
        for (int i = 0; i < 16; ++i)
            addresses.emplace_back(
                [port, i, &Done] { Trickle(port, "127.0.1." + std::to_string(i + 1), 4, Done); });
        for (std::thread& address : addresses)
            address.join();
    });
    Phase("beside oversized heads and bodies", port,
          [port, apiKey](const std::atomic<bool>& Done) { Flood(port, apiKey, Done); });
    return 0;
}
