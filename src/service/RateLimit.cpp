#include "service/RateLimit.h"

#include <algorithm>
#include <cmath>

TTokenBucket::TTokenBucket(double Capacity, double PerHour)
    : v_Capacity(Capacity), v_PerSecond(PerHour / 3600.0), v_Tokens(Capacity)
{
}

qint64 TTokenBucket::Take(qint64 Now)
{
    Refill(Now);
    if (v_Tokens >= 1) {
        v_Tokens -= 1;
        return 0;
    }
    return qint64(std::ceil((1 - v_Tokens) / v_PerSecond));
}

void TTokenBucket::GiveBack()
{
    v_Tokens = std::min(v_Tokens + 1, v_Capacity);
}

bool TTokenBucket::IsFull(qint64 Now)
{
    Refill(Now);
    return v_Tokens >= v_Capacity;
}

void TTokenBucket::Refill(qint64 Now)
{
    if (v_Refilled == 0)
        v_Refilled = Now;
    if (Now > v_Refilled) {
        v_Tokens = std::min(v_Tokens + double(Now - v_Refilled) * v_PerSecond, v_Capacity);
        v_Refilled = Now;
    }
}

TKeyedRateLimit::TKeyedRateLimit(double PerKeyCapacity, double PerKeyPerHour, double AllCapacity,
                                 double AllPerHour)
    : v_PerKeyCapacity(PerKeyCapacity), v_PerKeyPerHour(PerKeyPerHour),
      v_All(AllCapacity, AllPerHour)
{
}

qint64 TKeyedRateLimit::Take(const QString& Key, qint64 Now)
{
    std::lock_guard lock(v_Mutex);
    auto found = v_PerKey.find(Key);
    if (found == v_PerKey.end()) {
        v_PerKey.removeIf([Now](auto Item) { return Item.value().IsFull(Now); });
        found = v_PerKey.insert(Key, TTokenBucket(v_PerKeyCapacity, v_PerKeyPerHour));
    }
    if (const qint64 wait = found->Take(Now); wait > 0)
        return wait;
    if (const qint64 wait = v_All.Take(Now); wait > 0) {
        found->GiveBack();
        return wait;
    }
    return 0;
}
