#pragma once

#include "online/ComThread.h"

#include <QObject>

#include <atomic>
#include <memory>

// The communication threads of one owner, run one after the other (ComThread.h), the
// receiver their reports are queued to, and the stop flag they share. Used on the main
// thread only.
//
// Ownership: owns the last thread (which owns the one before it) and the receiver. Whoever
// owns the chain frees it before the schema: its destruction ends the threads and then
// drops the reports not yet run, with the records they hold.
class TComChain
{
public:
    TComChain();
    // Sets the stop flag, waits for the thread under way and drops the pending reports.
    ~TComChain();
    TComChain(const TComChain&) = delete;
    TComChain& operator=(const TComChain&) = delete;

    // Makes the thread of Task and starts it after the threads started before.
    void Start(TComTask Task);
    // Waits until every thread has ended, without serving events; with RequestTerminate
    // the tasks not yet begun are skipped. The reports of the tasks that ran still come.
    // Tasks started afterwards run again.
    void Stop(bool RequestTerminate);

private:
    std::unique_ptr<QObject> v_Receiver;
    std::atomic_bool v_StopFlag = false;
    std::unique_ptr<TComThread> v_LastThread;
};
