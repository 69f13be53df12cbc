#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <thread>

// One piece of work at a time on a thread of its own; its end is told on the thread that
// owns this object (the user-interface thread), as a queued call, with what the work threw.
class TBackgroundWork : public QObject
{
    Q_OBJECT

public:
    using TWork = std::function<void()>;
    using TDone = std::function<void(std::exception_ptr Error)>;

    using QObject::QObject;
    // Waits for running work without telling its end.
    ~TBackgroundWork() override;

    bool IsRunning() const { return v_Thread.joinable(); }
    // Starts Work; Done follows when it ends. Nothing is started while work runs.
    bool Start(TWork Work, TDone Done);
    // Waits for running work and tells its end now instead of later.
    void Finish();

private:
    void Deliver(unsigned Job);

    std::thread v_Thread;
    TDone v_Done;
    std::exception_ptr v_Error;
    // Tells a late queued end of earlier work from the end of the running one.
    unsigned v_Job = 0;
};
