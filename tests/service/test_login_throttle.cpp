// The login throttle with explicit times: free failures per pair and per address, doubling
// waits up to the cap, success and age clearing a pair, parallel attempts counted before
// they are checked, and a global rate that spraying other keys runs into.

#include "service/LoginThrottle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString Address = QStringLiteral("192.0.2.7");
const QString Key = QStringLiteral("A@B.TEST");

// Failed attempts of Key from Address, each of which must be admitted.
void Fail(TLoginThrottle& Throttle, int Times, qint64 Now)
{
    for (int i = 0; i < Times; ++i)
        ASSERT_EQ(Throttle.Admit(Address, Key, Now), 0) << i;
}

TEST(LoginThrottle, LetsTheFreeFailuresPassThenHoldsBack)
{
    TLoginThrottle throttle;
    Fail(throttle, TLoginThrottle::FreeFailures, 1000);
    EXPECT_EQ(throttle.Admit(Address, Key, 1000), TLoginThrottle::FirstWait);
    EXPECT_EQ(throttle.Admit(Address, Key, 1000 + TLoginThrottle::FirstWait - 1), 1);
    // Not the real user of the account elsewhere, nor other accounts from the address.
    EXPECT_EQ(throttle.Admit(QStringLiteral("198.51.100.1"), Key, 1000), 0);
    EXPECT_EQ(throttle.Admit(Address, QStringLiteral("OTHER@B.TEST"), 1000), 0);
    EXPECT_EQ(throttle.Admit(Address, Key, 1000 + TLoginThrottle::FirstWait), 0);
}

TEST(LoginThrottle, DoublesTheWaitUpToTheCap)
{
    TLoginThrottle throttle;
    qint64 now = 1000;
    qint64 expected = TLoginThrottle::FirstWait;
    Fail(throttle, TLoginThrottle::FreeFailures, now);
    for (int round = 0; round < 12; ++round) {
        EXPECT_EQ(throttle.Admit(Address, Key, now), std::min(expected, TLoginThrottle::MaxWait));
        now += std::min(expected, TLoginThrottle::MaxWait);
        Fail(throttle, 1, now);
        expected *= 2;
    }
    EXPECT_EQ(throttle.Admit(Address, Key, now), TLoginThrottle::MaxWait);
}

TEST(LoginThrottle, SuccessAndAgeClearAPair)
{
    TLoginThrottle throttle;
    Fail(throttle, TLoginThrottle::FreeFailures, 1000);
    const qint64 later = 1000 + TLoginThrottle::FirstWait;
    ASSERT_EQ(throttle.Admit(Address, Key, later), 0);
    throttle.Succeeded(Address, Key);
    Fail(throttle, TLoginThrottle::FreeFailures, later);
    EXPECT_GT(throttle.Admit(Address, Key, later), 0);

    // A failure after so long counts as the first again.
    const qint64 forgotten = later + TLoginThrottle::ForgetAfter;
    Fail(throttle, TLoginThrottle::FreeFailures, forgotten);
    EXPECT_GT(throttle.Admit(Address, Key, forgotten), 0);
}

TEST(LoginThrottle, HoldsBackAnAddressTryingManyAccounts)
{
    TLoginThrottle throttle;
    for (int i = 0; i < TLoginThrottle::FreeAddressFailures; ++i)
        ASSERT_EQ(throttle.Admit(Address, QStringLiteral("U%1@B.TEST").arg(i), 1000), 0);
    EXPECT_EQ(throttle.Admit(Address, QStringLiteral("NEW@B.TEST"), 1000),
              TLoginThrottle::FirstWait);
    EXPECT_EQ(throttle.Admit(QStringLiteral("198.51.100.1"), QStringLiteral("NEW@B.TEST"), 1000),
              0);
}

TEST(LoginThrottle, ParallelAttemptsAreCountedBeforeTheyAreChecked)
{
    TLoginThrottle throttle;
    std::atomic<int> admitted = 0;
    std::vector<std::thread> attempts;
    for (int i = 0; i < 40; ++i)
        attempts.emplace_back([&] {
            if (throttle.Admit(Address, Key, 1000) == 0)
                ++admitted;
        });
    for (std::thread& attempt : attempts)
        attempt.join();
    EXPECT_EQ(admitted, TLoginThrottle::FreeFailures);
}

TEST(LoginThrottle, SprayingOtherKeysRunsIntoTheGlobalRateAndClearsNothing)
{
    TLoginThrottle throttle;
    Fail(throttle, TLoginThrottle::FreeFailures, 1000);
    int admitted = 0;
    for (int i = 0; i < TLoginThrottle::MaxKeys + 50; ++i)
        if (throttle.Admit(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250),
                           QStringLiteral("U%1@B.TEST").arg(i), 1000) == 0)
            ++admitted;
    EXPECT_EQ(admitted, TLoginThrottle::GlobalBurst - TLoginThrottle::FreeFailures);
    EXPECT_GT(throttle.Admit(Address, Key, 1000), 0);
    // Everybody waits for the rate, and not for long.
    const qint64 wait = throttle.Admit(QStringLiteral("198.51.100.1"), Key, 1000);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 60 / TLoginThrottle::GlobalPerMinute + 1);
    EXPECT_EQ(throttle.Admit(QStringLiteral("198.51.100.1"), Key, 1000 + wait), 0);
}

} // namespace
