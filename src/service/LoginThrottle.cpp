#include "service/LoginThrottle.h"

#include <algorithm>

qint64 TLoginThrottle::WaitSeconds(const QString& Key, qint64 Now) const
{
    std::lock_guard lock(v_Mutex);
    const auto found = v_Failures.constFind(Key);
    if (found == v_Failures.cend() || found->Count < FreeFailures ||
        Now - found->Last >= ForgetAfter)
        return 0;
    const int doublings = std::min(found->Count - FreeFailures, 16);
    const qint64 wait = std::min(FirstWait << doublings, MaxWait);
    return std::max<qint64>(found->Last + wait - Now, 0);
}

void TLoginThrottle::RecordFailure(const QString& Key, qint64 Now)
{
    std::lock_guard lock(v_Mutex);
    TFailures& failures = v_Failures[Key];
    if (Now - failures.Last >= ForgetAfter)
        failures.Count = 0;
    ++failures.Count;
    failures.Last = Now;
    if (v_Failures.size() > MaxKeys)
        Prune(Now);
}

void TLoginThrottle::RecordSuccess(const QString& Key)
{
    std::lock_guard lock(v_Mutex);
    v_Failures.remove(Key);
}

void TLoginThrottle::Prune(qint64 Now)
{
    v_Failures.removeIf(
        [Now](const auto& Entry) { return Now - Entry.value().Last >= ForgetAfter; });
    while (v_Failures.size() > MaxKeys) {
        auto oldest = std::min_element(
            v_Failures.begin(), v_Failures.end(),
            [](const TFailures& A, const TFailures& B) { return A.Last < B.Last; });
        v_Failures.erase(oldest);
    }
}
