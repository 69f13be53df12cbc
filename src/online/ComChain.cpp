#include "online/ComChain.h"

TComChain::TComChain() : v_Receiver(std::make_unique<QObject>()) {}

TComChain::~TComChain()
{
    Stop(true);
    v_LastThread.reset();
    v_Receiver.reset();
}

void TComChain::Start(TComTask Task)
{
    auto thread = std::make_unique<TComThread>(std::move(Task), std::move(v_LastThread),
                                               *v_Receiver, v_StopFlag);
    thread->start();
    v_LastThread = std::move(thread);
}

void TComChain::Stop(bool RequestTerminate)
{
    if (RequestTerminate)
        v_StopFlag = true;
    // The last thread ends only after every one before it.
    if (v_LastThread)
        v_LastThread->wait();
    v_StopFlag = false;
}
