#include "service/ConnectionGate.h"

TConnectionGate::TTicket::TTicket(TConnectionGate& Gate, std::string Address)
    : v_Gate(&Gate), v_Address(std::move(Address))
{
}

TConnectionGate::TTicket::TTicket(TTicket&& Other) noexcept
    : v_Gate(Other.v_Gate), v_Address(std::move(Other.v_Address))
{
    Other.v_Gate = nullptr;
}

TConnectionGate::TTicket::~TTicket()
{
    if (v_Gate)
        v_Gate->Leave(v_Address);
}

TConnectionGate::TConnectionGate(std::size_t MaxConnections, std::size_t MaxPerAddress)
    : v_MaxConnections(MaxConnections), v_MaxPerAddress(MaxPerAddress)
{
}

std::optional<TConnectionGate::TTicket> TConnectionGate::Enter(const std::string& Address)
{
    std::lock_guard lock(v_Mutex);
    if (v_Held >= v_MaxConnections)
        return std::nullopt;
    std::size_t& fromAddress = v_PerAddress[Address];
    if (fromAddress >= v_MaxPerAddress) {
        if (fromAddress == 0)
            v_PerAddress.erase(Address);
        return std::nullopt;
    }
    ++fromAddress;
    ++v_Held;
    return TTicket(*this, Address);
}

void TConnectionGate::Leave(const std::string& Address)
{
    std::lock_guard lock(v_Mutex);
    --v_Held;
    const auto found = v_PerAddress.find(Address);
    if (--found->second == 0)
        v_PerAddress.erase(found);
}
