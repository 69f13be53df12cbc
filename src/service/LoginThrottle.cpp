#include "service/LoginThrottle.h"

#include <algorithm>

namespace {

QString PairKey(const QString& Address, const QString& Account)
{
    return Address + QLatin1Char('\n') + Account;
}

} // namespace

qint64 TLoginThrottle::Admit(const QString& Address, const QString& Account, qint64 Now)
{
    std::lock_guard lock(v_Mutex);
    const QString pair = PairKey(Address, Account);
    if (const qint64 wait = std::max(Wait(v_Pairs, pair, FreeFailures, Now),
                                     Wait(v_Addresses, Address, FreeAddressFailures, Now));
        wait > 0)
        return wait;
    if (const qint64 wait = v_Global.Take(Now); wait > 0)
        return wait;
    Count(Entry(v_Pairs, pair, Now), Now);
    Count(Entry(v_Addresses, Address, Now), Now);
    return 0;
}

void TLoginThrottle::Succeeded(const QString& Address, const QString& Account)
{
    std::lock_guard lock(v_Mutex);
    v_Pairs.remove(PairKey(Address, Account));
    // Only this attempt is taken back: a login of one's own clears no guesses at others.
    if (const auto found = v_Addresses.find(Address); found != v_Addresses.end())
        found->Count = std::max(found->Count - 1, 0);
    v_Global.GiveBack();
}

qint64 TLoginThrottle::Wait(const TTable& Table, const QString& Key, int Free, qint64 Now)
{
    const auto found = Table.constFind(Key);
    if (found == Table.cend() || found->Count < Free || Now - found->Last >= ForgetAfter)
        return 0;
    const int doublings = std::min(found->Count - Free, 16);
    const qint64 wait = std::min(FirstWait << doublings, MaxWait);
    return std::max<qint64>(found->Last + wait - Now, 0);
}

TLoginThrottle::TFailures& TLoginThrottle::Entry(TTable& Table, const QString& Key, qint64 Now)
{
    if (Table.size() >= MaxKeys && !Table.contains(Key))
        Table.removeIf([Now](const auto& Item) { return Now - Item.value().Last >= ForgetAfter; });
    return Table[Key];
}

void TLoginThrottle::Count(TFailures& Failures, qint64 Now)
{
    if (Now - Failures.Last >= ForgetAfter)
        Failures.Count = 0;
    ++Failures.Count;
    Failures.Last = Now;
}
