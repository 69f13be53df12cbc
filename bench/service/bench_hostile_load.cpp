// Fifty well-behaved clients, each from a loopback address of its own as the users of a team
// come from their own machines, each signed in to an account of its own and in turn writing a
// client record and reading its clients back from the record service on loopback, first
// alone, then beside attackers: clients trickling their heads from one address, the same
// from sixteen addresses, and clients sending oversized heads and records with 128k
// attributes. Prints the well-behaved clients' p50 and p99 latency and error rate for each.
// Bounded: a few seconds per phase, 127.0.0.0/8 only.

#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "objectstore/DBAccess.h"
#include "service/AccountStore.h"
#include "service/RecordApi.h"
#include "service/RecordService.h"
#include "service/ServiceFolder.h"
#include "service/ServiceRouter.h"

#include <QJsonDocument>
#include <QJsonObject>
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
constexpr std::size_t WellBehavedClients = 50;
constexpr const char* Password = "correct horse battery";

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

// An account's session: the API key and the token of its login.
struct TSession
{
    std::string ApiKey;
    std::string Token;
};

httplib::Client ClientFrom(int Port, const std::string& From)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, From.c_str(), &local.sin_addr);
    httplib::Client client("127.0.0.1", Port);
    // Called before the connection is made: the request leaves from From.
    client.set_socket_options([local](socket_t Socket) {
        ::bind(Socket, reinterpret_cast<const sockaddr*>(&local), sizeof(local));
    });
    client.set_connection_timeout(5s);
    client.set_read_timeout(5s);
    return client;
}

// The session of Email's login from From; an empty token when it failed.
TSession SignIn(int Port, const std::string& From, const std::string& ApiKey,
                const std::string& Email)
{
    httplib::Client client = ClientFrom(Port, From);
    const std::string body =
        R"({"meta":{"email":")" + Email + R"(","password":")" + Password + R"("}})";
    const httplib::Result reply =
        client.Post("/api/login", httplib::Headers{{TServiceRouter::ApiKeyHeader, ApiKey}}, body,
                    "application/vnd.api+json");
    TSession session{ApiKey, {}};
    if (reply && reply->status == 200) {
        const QJsonObject meta = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body))
                                     .object()
                                     .value(QStringLiteral("meta"))
                                     .toObject();
        session.Token = meta.value(QStringLiteral("apiKey")).toString().toStdString();
    }
    return session;
}

// The identity in an insert's reply; empty when there is none.
std::string InsertedId(const std::string& Reply)
{
    const std::size_t start = Reply.find("<Fld_ID>");
    const std::size_t end = Reply.find("</Fld_ID>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return {};
    return Reply.substr(start + 8, end - start - 8);
}

// Requests of Session from the loopback address From until Done: a new client record, then
// that record read back, and again; the reads stay the same size however long the run.
TResult WellBehaved(int Port, const std::string& From, const TSession& Session,
                    const std::atomic<bool>& Done)
{
    TResult result;
    if (Session.Token.empty()) {
        result.Errors = 1;
        return result;
    }
    const httplib::Headers headers{{TServiceRouter::ApiKeyHeader, Session.ApiKey},
                                   {TRecordApi::SessionHeader, Session.Token}};
    const std::string table = "/api/v2/products/_table/Tbl_Client";
    std::string written;
    for (int request = 0; !Done; ++request) {
        httplib::Client client = ClientFrom(Port, From);
        const TClock::time_point start = TClock::now();
        const bool write = written.empty();
        const httplib::Result reply =
            write ? client.Post(table + "?accept=application/xml", headers,
                                "<RecordsRequest><resource><Fld_Name>Client " +
                                    std::to_string(request) +
                                    "</Fld_Name></resource></RecordsRequest>",
                                "application/xml")
                  : client.Get(table + "?fields=Fld_ID,Fld_Name&filter=(Fld_ID=" + written +
                                   ")&accept=application/xml",
                               headers);
        const std::chrono::duration<double, std::milli> took = TClock::now() - start;
        const bool answered =
            reply && reply->status == 200 && (!write || !InsertedId(reply->body).empty()) &&
            (write || reply->body.find("<Fld_ID>" + written) != std::string::npos);
        if (answered)
            result.LatenciesMs.push_back(took.count());
        else
            ++result.Errors;
        written = write && answered ? InsertedId(reply->body) : std::string();
    }
    return result;
}

std::string ClientAddress(std::size_t Index)
{
    return "127.0.2." + std::to_string(Index + 1);
}

double Percentile(std::vector<double> Values, double Share)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    return Values[std::min(Values.size() - 1, std::size_t(Share * double(Values.size())))];
}

void Phase(const char* Name, int Port, const std::vector<TSession>& Sessions,
           const std::function<void(const std::atomic<bool>&)>& Attack)
{
    std::atomic<bool> done = false;
    std::vector<std::thread> attackers;
    if (Attack)
        attackers.emplace_back([&] { Attack(done); });
    std::this_thread::sleep_for(500ms);
    std::vector<TResult> results(Sessions.size());
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < results.size(); ++i)
        clients.emplace_back([&results, &Sessions, i, Port, &done] {
            results[i] = WellBehaved(Port, ClientAddress(i), Sessions[i], done);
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
    // Each user signs in once, from his own machine, as the program does at its start.
    std::vector<TSession> sessions;
    for (std::size_t i = 0; i < WellBehavedClients; ++i) {
        const std::string email = "user" + std::to_string(i + 1) + "@example.test";
        folder.GetAccounts().SetAccount(QString::fromStdString(email),
                                        QString::fromLatin1(Password),
                                        TAccountStore::OrdinaryUserType);
        sessions.push_back(SignIn(port, ClientAddress(i), apiKey, email));
    }

    Phase("alone", port, sessions, {});
    Phase("beside 40 trickling, 1 address", port, sessions,
          [port](const std::atomic<bool>& Done) { Trickle(port, "127.0.0.2", 40, Done); });
    Phase("beside 64 trickling, 16 addresses", port, sessions,
          [port](const std::atomic<bool>& Done) {
              std::vector<std::thread> addresses;
              for (int i = 0; i < 16; ++i)
                  addresses.emplace_back([port, i, &Done] {
                      Trickle(port, "127.0.1." + std::to_string(i + 1), 4, Done);
                  });
              for (std::thread& address : addresses)
                  address.join();
          });
    Phase("beside oversized heads and bodies", port, sessions,
          [port, apiKey](const std::atomic<bool>& Done) { Flood(port, apiKey, Done); });
    return 0;
}
