#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// Counts the connections that the service holds, being served or waiting for a worker,
// so that no client, and no single address, can take every worker. Safe for any thread.
class TConnectionGate
{
public:
    // A place taken by one connection; handing it back happens when it ends.
    class TTicket
    {
    public:
        TTicket(TTicket&& Other) noexcept;
        TTicket& operator=(TTicket&&) = delete;
        TTicket(const TTicket&) = delete;
        ~TTicket();

    private:
        friend class TConnectionGate;
        TTicket(TConnectionGate& Gate, std::string Address);

        TConnectionGate* v_Gate;
        std::string v_Address;
    };

    TConnectionGate(std::size_t MaxConnections, std::size_t MaxPerAddress);

    // A ticket while fewer than MaxConnections are held in all and fewer than
    // MaxPerAddress from Address; none otherwise.
    std::optional<TTicket> Enter(const std::string& Address);

private:
    void Leave(const std::string& Address);

    const std::size_t v_MaxConnections;
    const std::size_t v_MaxPerAddress;
    std::mutex v_Mutex;
    std::size_t v_Held = 0;
    // Only addresses that hold connections now, so its size is bounded by v_MaxConnections.
    std::map<std::string, std::size_t> v_PerAddress;
};
