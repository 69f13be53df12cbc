#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// The threads a report works on unless told: one per core.
inline int DefaultWorkThreads()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Computations run on worker threads while the calling thread goes on and later takes their
// results by index (0, 1, ... in the order they were added), each as soon as it is ready.
// Without workers (Threads <= 1) Take computes on the calling thread. A computation must not
// touch what the calling thread works on meanwhile.
template <typename TResult> class TOrderedWork
{
public:
    // Workers start with the first computations added, up to Threads of them.
    explicit TOrderedWork(int Threads) : v_Threads(Threads > 1 ? Threads : 0) {}

    // Compute(0) ... Compute(Count - 1), added at once. A single result gains nothing from
    // another thread and is computed on the calling thread.
    TOrderedWork(int Count, int Threads, const std::function<TResult(int)>& Compute)
        : TOrderedWork(Count > 1 ? Threads : 1)
    {
        for (int Index = 0; Index < Count; ++Index)
            Add([Compute, Index] { return Compute(Index); });
    }

    // Stops handing out work and waits for the workers.
    ~TOrderedWork()
    {
        {
            const std::lock_guard Lock(v_Mutex);
            v_Stop = true;
        }
        v_Ready.notify_all();
        v_Workers.clear();
    }

    TOrderedWork(const TOrderedWork&) = delete;
    TOrderedWork& operator=(const TOrderedWork&) = delete;

    // Adds a computation; returns the index its result is taken by.
    int Add(std::function<TResult()> Compute)
    {
        std::unique_lock Lock(v_Mutex);
        TTask& Task = v_Tasks.emplace_back(std::move(Compute));
        Task.Taken = Task.Result.get_future();
        const int Index = static_cast<int>(v_Tasks.size()) - 1;
        if (static_cast<int>(v_Workers.size()) < v_Threads)
            v_Workers.emplace_back([this] { Work(); });
        Lock.unlock();
        v_Ready.notify_one();
        return Index;
    }

    // The result of Index, taken once; rethrows what its computation threw.
    TResult Take(int Index)
    {
        std::unique_lock Lock(v_Mutex);
        TTask& Task = v_Tasks.at(static_cast<size_t>(Index));
        Lock.unlock();
        if (v_Threads == 0)
            return Task.Compute();
        return Task.Taken.get();
    }

private:
    struct TTask
    {
        explicit TTask(std::function<TResult()> TheCompute) : Compute(std::move(TheCompute)) {}
        std::function<TResult()> Compute;
        std::promise<TResult> Result;
        std::future<TResult> Taken;
    };

    void Work()
    {
        std::unique_lock Lock(v_Mutex);
        for (;;) {
            v_Ready.wait(Lock, [this] { return v_Stop || v_Next < v_Tasks.size(); });
            if (v_Stop)
                return;
            TTask& Task = v_Tasks[v_Next++];
            Lock.unlock();
            try {
                Task.Result.set_value(Task.Compute());
            } catch (...) {
                Task.Result.set_exception(std::current_exception());
            }
            Lock.lock();
        }
    }

    const int v_Threads;
    std::mutex v_Mutex;
    std::condition_variable v_Ready;
    std::deque<TTask> v_Tasks; // grows at the end only, so tasks keep their place
    size_t v_Next = 0;
    bool v_Stop = false;
    std::vector<std::jthread> v_Workers; // last, so that they stop before the rest goes
};
