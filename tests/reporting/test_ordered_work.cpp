/*
 * Tests for TOrderedWork, which computes indexed work on a number of threads and hands each result
 * back through Take(Index). The first tests give the item count and a function at construction;
 * the last adds items one by one with Add, which returns each item's index. Results come back in
 * index order whatever the thread count, an exception surfaces at its index, and one thread means
 * lazy computation on the caller.
 */
#include "reporting/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(OrderedWork, ResultsComeInIndexOrderForAnyThreadCount)
{
    // 0 and 40 cover having no worker thread at all and having more threads than the 20 items.
    for (int Threads : {0, 1, 2, 5, 40}) {
        std::atomic<int> Computed{0};
        TOrderedWork<int> Work(20, Threads, [&Computed](int Index) {
            ++Computed;
            return Index * Index;
        });
        for (int Index = 0; Index < 20; ++Index)
            EXPECT_EQ(Work.Take(Index), Index * Index) << Threads << " threads";
        // Each index is computed exactly once, whatever the thread count.
        EXPECT_EQ(Computed, 20) << Threads << " threads";
    }
}

TEST(OrderedWork, OneThreadComputesOnTheCallerAndMoreDoNot)
{
    const auto Caller = std::this_thread::get_id();
    // With one thread the function runs on the calling thread; with two it runs on workers.
    TOrderedWork<std::thread::id> Serial(3, 1, [](int) { return std::this_thread::get_id(); });
    TOrderedWork<std::thread::id> Parallel(3, 2, [](int) { return std::this_thread::get_id(); });
    for (int Index = 0; Index < 3; ++Index) {
        EXPECT_EQ(Serial.Take(Index), Caller);
        EXPECT_NE(Parallel.Take(Index), Caller);
    }
}

TEST(OrderedWork, FailureReachesTheCallerAtItsIndex)
{
    for (int Threads : {1, 2}) {
        std::atomic<int> Computed{0};
        {
            // Index 2 throws, among 1000 items, so much work is still pending when the failure is
            // taken.
            TOrderedWork<int> Work(1000, Threads, [&Computed](int Index) {
                ++Computed;
                if (Index == 2)
                    throw std::runtime_error("room 2 failed");
                return Index;
            });
            EXPECT_EQ(Work.Take(0), 0);
            EXPECT_EQ(Work.Take(1), 1);
            EXPECT_THROW(Work.Take(2), std::runtime_error);
        } // leaving waits for the workers
        if (Threads == 1) {
            // With one thread only taken indexes run: 0, 1 and 2, three of the 1000.
            EXPECT_EQ(Computed, 3) << "computed only when taken";
        }
    }
}

// The PDF writer adds each picture's encoding as the layout reaches it and takes them all
// at the end.
TEST(OrderedWork, WorkAddedWhileTheCallerGoesOnIsTakenInOrder)
{
    for (int Threads : {1, 2, 3}) {
        // Constructed with only a thread count; Add then returns consecutive indexes from 0.
        TOrderedWork<int> Work(Threads);
        std::vector<int> Indexes;
        for (int Value = 0; Value < 50; ++Value) {
            Indexes.push_back(Work.Add([Value] { return Value * 3; }));
            // Every tenth value is taken right after its Add; the rest are taken at the end.
            if (Value % 10 == 0) { // takes some while more are still being added
                EXPECT_EQ(Work.Take(Indexes.back()), Value * 3);
            }
        }
        for (int Value = 0; Value < 50; ++Value) {
            EXPECT_EQ(Indexes[Value], Value);
            if (Value % 10 != 0) {
                EXPECT_EQ(Work.Take(Value), Value * 3) << Threads << " threads";
            }
        }
    }
}

} // namespace
