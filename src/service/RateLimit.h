#pragma once

#include <QHash>
#include <QString>

#include <mutex>

// Allowance for events that come at a rate: Capacity at once, refilled PerHour an hour.
// Times are seconds since the epoch, given by the caller. Not locked: its owner locks.
class TTokenBucket
{
public:
    TTokenBucket(double Capacity, double PerHour);

    // 0 when an event may happen now, which then takes its share; otherwise the seconds
    // until one may.
    qint64 Take(qint64 Now);
    // Takes back one event that turned out not to count.
    void GiveBack();
    // Whether the bucket is as it was new: an owner may forget it then.
    bool IsFull(qint64 Now);

private:
    void Refill(qint64 Now);

    double v_Capacity;
    double v_PerSecond;
    double v_Tokens;
    qint64 v_Refilled = 0;
};

// A token bucket per key (a client's address) and one for all keys together, so that
// neither one client nor many can go beyond their rate. The keys held are bounded by what
// the shared bucket lets through while a key's bucket fills up again. Safe for any thread.
class TKeyedRateLimit
{
public:
    TKeyedRateLimit(double PerKeyCapacity, double PerKeyPerHour, double AllCapacity,
                    double AllPerHour);

    // 0 when Key may act now, which is counted; otherwise the seconds to wait.
    qint64 Take(const QString& Key, qint64 Now);

private:
    const double v_PerKeyCapacity;
    const double v_PerKeyPerHour;
    std::mutex v_Mutex;
    TTokenBucket v_All;
    QHash<QString, TTokenBucket> v_PerKey;
};
