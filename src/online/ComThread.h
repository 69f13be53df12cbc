#pragma once

#include "objectstore/RepObject.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

// Reports of a communication thread, run on the main thread.
using CB_ObjTrigger = std::function<void(std::unique_ptr<TRepObject> TheObj)>;
using CB_ListTrigger = std::function<void(TRepObjectList TheList)>;
// The message of a task that failed.
using CB_FailTrigger = std::function<void(const QString& Message)>;
// How much of a download has arrived, in percent.
using CB_ProgressTrigger = std::function<void(int Percent)>;

// One task with the record service: what to do, with what, and whom to tell.
struct TComTask
{
    enum TActionKind
    {
        DownloadVersion = 0,
        LoadTable = 1,
        LoadObject = 2,
        InsertObject = 3,
        UpdateObject = 4
    };

    TActionKind Kind = LoadTable;
    // LoadTable and LoadObject.
    int TID = 0;
    // LoadObject.
    int ObjId = 0;
    // The version record of DownloadVersion, the record of InsertObject and UpdateObject.
    std::unique_ptr<TRepObject> Obj;
    // DownloadVersion: where the program file goes, and the key its signature must match.
    QString FileName;
    QByteArray PublicKey;
    // InsertObject: the record is freed after the insert instead of reported.
    bool FreeAfterAction = false;
    // The result of LoadTable, and that of every other task.
    CB_ListTrigger ListTrigger;
    CB_ObjTrigger ObjTrigger;
    CB_FailTrigger FailTrigger;
    // DownloadVersion: told whenever the percentage received grows (the transport knows
    // the size); may be empty.
    CB_ProgressTrigger ProgressTrigger;
};

// One task on a thread of its own, made and started by TComChain (ComChain.h). Each thread
// first waits for the one started before it, which it owns and frees once that has ended,
// so that the tasks run one at a time in the order they were started.
//
// Results and failures go to the chain's receiver as queued calls, run by the main thread;
// the thread does not wait for them. The object handled belongs to the thread and passes to
// the report. Once the chain's stop flag is set, a thread whose task has not begun skips it
// and reports nothing. Whatever a task throws becomes a report through the failure trigger
// instead of the result trigger; so does what a result trigger throws on the main thread.
class TComThread : public QThread
{
public:
    // Receiver and StopFlag are the chain's and outlive the thread.
    TComThread(TComTask Task, std::unique_ptr<TComThread> PrevThread, QObject& Receiver,
               const std::atomic_bool& StopFlag);
    // A thread is freed by its successor or by its chain, only once it has ended.
    ~TComThread() override;

protected:
    void run() override;

private:
    void RunTask();
    void ReportObject(std::unique_ptr<TRepObject> TheObj);
    void ReportList(TRepObjectList TheList);
    void ReportFailure(const QString& Message);
    // Runs Report on the main thread; what it throws goes to the failure trigger.
    void Post(std::function<void()> Report);

    TComTask v_Task;
    std::unique_ptr<TComThread> v_PrevThread;
    QObject& v_Receiver;
    const std::atomic_bool& v_StopFlag;
};
