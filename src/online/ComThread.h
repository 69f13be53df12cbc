#pragma once

#include "objectstore/RepObject.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// Reports of a communication thread, run on the main thread.
using CB_ObjTrigger = std::function<void(std::unique_ptr<TRepObject> TheObj)>;
using CB_ListTrigger = std::function<void(TRepObjectList TheList)>;
// The message of a task that failed.
using CB_FailTrigger = std::function<void(const QString& Message)>;

// One task with the record service on a thread of its own: download a program version,
// load a table, load one record, insert or update a record. The threads form a chain:
// each first waits for the one started before it, which it owns and frees once that has
// finished, so that the tasks run one at a time in the order they were started.
//
// Results and failures reach the main thread as queued calls (through the application
// object); the thread does not wait for them. The object handled belongs to the thread
// and passes to the report. A thread whose termination was requested before its task began
// skips it and reports nothing. A failed task reports its message through the failure
// trigger instead of the result trigger. Threads are created and started on the main
// thread; the chain's last thread belongs to its creator.
class TComThread : public QThread
{
public:
    enum TActionKind
    {
        DownloadVersion = 0,
        LoadTable = 1,
        LoadObject = 2,
        InsertObject = 3,
        UpdateObject = 4
    };

    ~TComThread() override;

    static std::unique_ptr<TComThread> CreateDownload(std::unique_ptr<TComThread> PrevThread,
                                                      std::unique_ptr<TRepObject> TheVersion,
                                                      const QString& FileName,
                                                      CB_ObjTrigger Trigger, CB_FailTrigger Failed);
    static std::unique_ptr<TComThread> CreateLoadDBTable(std::unique_ptr<TComThread> PrevThread,
                                                         int TID, CB_ListTrigger Trigger,
                                                         CB_FailTrigger Failed);
    static std::unique_ptr<TComThread> CreateLoadDBObject(std::unique_ptr<TComThread> PrevThread,
                                                          int TID, int ObjId, CB_ObjTrigger Trigger,
                                                          CB_FailTrigger Failed);
    // With FreeAfterAction the object is freed after the insert instead of reported.
    static std::unique_ptr<TComThread> CreateDBInsert(std::unique_ptr<TComThread> PrevThread,
                                                      std::unique_ptr<TRepObject> TheObj,
                                                      bool FreeAfterAction, CB_ObjTrigger Trigger,
                                                      CB_FailTrigger Failed);
    static std::unique_ptr<TComThread> CreateDBUpdate(std::unique_ptr<TComThread> PrevThread,
                                                      std::unique_ptr<TRepObject> TheObj,
                                                      CB_ObjTrigger Trigger, CB_FailTrigger Failed);

    // Waits until this thread and so every thread before it has ended, serving the main
    // thread's events meanwhile.
    void WaitForChain();

protected:
    void run() override;

private:
    TComThread(TActionKind Kind, std::unique_ptr<TComThread> PrevThread);
    void RunTask();
    void ReportObject(std::unique_ptr<TRepObject> TheObj);
    void ReportFailure(const QString& Message);

    TActionKind v_ActionKind;
    int v_TID = 0;
    int v_ObjId = 0;
    std::unique_ptr<TRepObject> v_Obj;
    std::unique_ptr<TComThread> v_PrevThread;
    CB_ObjTrigger v_ObjTrigger;
    CB_ListTrigger v_ListTrigger;
    CB_FailTrigger v_FailTrigger;
    QString v_FileName;
    bool v_FreeAfterAction = false;
};
