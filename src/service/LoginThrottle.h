#pragma once

#include "service/RateLimit.h"

#include <QHash>
#include <QString>

#include <mutex>

// Slows down guessing without locking the real user out. A password check must be admitted
// first, in the same step that counts it: it counts as a failure until Succeeded takes it
// back, so that parallel attempts cannot pass together. Held back are
//  - an (address, account) pair after FreeFailures failures,
//  - an address after FreeAddressFailures failures on any accounts,
// each for a wait that doubles with every further failure, from FirstWait up to MaxWait,
// and every attempt while failures have come faster than GlobalPerMinute for longer than
// GlobalBurst allows. A key whose last failure lies ForgetAfter seconds back starts afresh.
// Times are seconds since the epoch, given by the caller. Safe for the server's threads.
class TLoginThrottle
{
public:
    // 0 when Account may be tried from Address now, the attempt then counting as a failure;
    // otherwise the seconds to wait, and nothing is counted.
    qint64 Admit(const QString& Address, const QString& Account, qint64 Now);
    // The admitted attempt had the right password: it counts as no failure, and its pair
    // starts afresh.
    void Succeeded(const QString& Address, const QString& Account);

    static constexpr int FreeFailures = 5;
    static constexpr int FreeAddressFailures = 20;
    static constexpr qint64 FirstWait = 30;
    static constexpr qint64 MaxWait = 900;
    static constexpr qint64 ForgetAfter = 3600;
    static constexpr int GlobalPerMinute = 60;
    static constexpr int GlobalBurst = 100;
    // Keys per table; beyond, forgotten keys are dropped. The global rate lets fewer keys
    // fail within ForgetAfter, so no key that holds back is ever dropped to make room, and
    // spraying other keys clears none.
    static constexpr qsizetype MaxKeys = 10000;
    static_assert(GlobalBurst + GlobalPerMinute * ForgetAfter / 60 < MaxKeys);

private:
    struct TFailures
    {
        int Count = 0;
        qint64 Last = 0;
    };
    using TTable = QHash<QString, TFailures>;

    static qint64 Wait(const TTable& Table, const QString& Key, int Free, qint64 Now);
    // The key's entry, made room for.
    static TFailures& Entry(TTable& Table, const QString& Key, qint64 Now);
    static void Count(TFailures& Failures, qint64 Now);

    std::mutex v_Mutex;
    TTable v_Pairs;
    TTable v_Addresses;
    TTokenBucket v_Global{GlobalBurst, GlobalPerMinute * 60.0};
};
