/*
 * Runs one job on its own thread, then queues a call to Deliver on this object's thread; Deliver
 * joins the thread and calls Done with what the work threw.
 */
#include "widgets/BackgroundWork.h"

#include <utility>

TBackgroundWork::~TBackgroundWork()
{
    if (v_Thread.joinable())
        v_Thread.join();
}

bool TBackgroundWork::Start(TWork Work, TDone Done)
{
    if (IsRunning())
        return false;
    v_Done = std::move(Done);
    v_Error = nullptr;
    const unsigned job = ++v_Job;
    v_Thread = std::thread([this, job, Work = std::move(Work)] {
        try {
            Work();
        } catch (...) {
            v_Error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, job] { Deliver(job); }, Qt::QueuedConnection);
    });
    return true;
}

void TBackgroundWork::Finish()
{
    Deliver(v_Job);
}

void TBackgroundWork::Deliver(unsigned Job)
{
    // Skips an end already told by Finish (thread joined) or a late queued end of earlier work
    // after a new Start.
    if (Job != v_Job || !v_Thread.joinable())
        return;
    v_Thread.join();
    const TDone done = std::exchange(v_Done, nullptr);
    done(std::exchange(v_Error, nullptr));
}
