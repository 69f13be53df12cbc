// The login throttle with explicit times: free failures, doubling waits up to the cap,
// success and age clearing a key, keys independent, the key table bounded.

#include "service/LoginThrottle.h"

#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("A@B.TEST");

void Fail(TLoginThrottle& Throttle, int Times, qint64 Now, const QString& FailedKey = Key)
{
    for (int i = 0; i < Times; ++i)
        Throttle.RecordFailure(FailedKey, Now);
}

TEST(LoginThrottle, LetsTheFreeFailuresPassThenHoldsBack)
{
    TLoginThrottle throttle;
    Fail(throttle, TLoginThrottle::FreeFailures - 1, 1000);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000), 0);
    Fail(throttle, 1, 1000);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000), TLoginThrottle::FirstWait);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000 + TLoginThrottle::FirstWait - 1), 1);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000 + TLoginThrottle::FirstWait), 0);
    EXPECT_EQ(throttle.WaitSeconds(QStringLiteral("OTHER@B.TEST"), 1000), 0);
}

TEST(LoginThrottle, DoublesTheWaitUpToTheCap)
{
    TLoginThrottle throttle;
    qint64 now = 1000;
    qint64 expected = TLoginThrottle::FirstWait;
    Fail(throttle, TLoginThrottle::FreeFailures, now);
    for (int round = 0; round < 12; ++round) {
        EXPECT_EQ(throttle.WaitSeconds(Key, now), std::min(expected, TLoginThrottle::MaxWait));
        now += std::min(expected, TLoginThrottle::MaxWait);
        Fail(throttle, 1, now);
        expected *= 2;
    }
    EXPECT_EQ(throttle.WaitSeconds(Key, now), TLoginThrottle::MaxWait);
}

TEST(LoginThrottle, SuccessAndAgeClearAKey)
{
    TLoginThrottle throttle;
    Fail(throttle, 20, 1000);
    throttle.RecordSuccess(Key);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000), 0);

    Fail(throttle, 20, 1000);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000 + TLoginThrottle::ForgetAfter), 0);
    // A failure after so long counts as the first again.
    Fail(throttle, 1, 1000 + TLoginThrottle::ForgetAfter);
    EXPECT_EQ(throttle.WaitSeconds(Key, 1000 + TLoginThrottle::ForgetAfter), 0);
}

TEST(LoginThrottle, KeepsItsTableBoundedAndTheNewestKeys)
{
    TLoginThrottle throttle;
    for (int i = 0; i < TLoginThrottle::MaxKeys + 50; ++i)
        throttle.RecordFailure(QStringLiteral("U%1@B.TEST").arg(i), 1000 + i);
    Fail(throttle, TLoginThrottle::FreeFailures, 5000000);
    EXPECT_GT(throttle.WaitSeconds(Key, 5000000), 0);
}

} // namespace
