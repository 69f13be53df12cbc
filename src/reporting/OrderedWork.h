#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <thread>
#include <vector>

// The threads a report works on unless told: one per core.
inline int DefaultWorkThreads()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Computes Compute(0) ... Compute(Count - 1) on worker threads while the calling thread takes
// the results in index order, each as soon as it is ready. Without workers (Threads <= 1, or
// a single result, which gains nothing from another thread) Take computes on the calling
// thread. Compute must not touch what the calling thread works
// on meanwhile.
template <typename TResult> class TOrderedWork
{
public:
    TOrderedWork(int Count, int Threads, std::function<TResult(int)> Compute)
        : v_Compute(std::move(Compute)), v_Results(static_cast<size_t>(std::max(Count, 0)))
    {
        for (std::promise<TResult>& Result : v_Results)
            v_Futures.push_back(Result.get_future());
        const int Workers = Threads > 1 && Count > 1 ? std::min(Threads, Count) : 0;
        for (int Worker = 0; Worker < Workers; ++Worker)
            v_Workers.emplace_back([this] { Work(); });
    }

    // Stops handing out work and waits for the workers.
    ~TOrderedWork()
    {
        v_Stop = true;
        v_Workers.clear();
    }

    TOrderedWork(const TOrderedWork&) = delete;
    TOrderedWork& operator=(const TOrderedWork&) = delete;

    // The result of Index, taken once and in index order; rethrows what Compute threw.
    TResult Take(int Index)
    {
        if (v_Workers.empty())
            return v_Compute(Index);
        return v_Futures[static_cast<size_t>(Index)].get();
    }

private:
    void Work()
    {
        for (size_t Index = v_Next++; Index < v_Results.size() && !v_Stop; Index = v_Next++) {
            try {
                v_Results[Index].set_value(v_Compute(static_cast<int>(Index)));
            } catch (...) {
                v_Results[Index].set_exception(std::current_exception());
            }
        }
    }

    std::function<TResult(int)> v_Compute;
    std::vector<std::promise<TResult>> v_Results;
    std::vector<std::future<TResult>> v_Futures;
    std::atomic<size_t> v_Next{0};
    std::atomic<bool> v_Stop{false};
    std::vector<std::jthread> v_Workers; // last, so that they stop before the rest goes
};
