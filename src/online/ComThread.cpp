#include "online/ComThread.h"

#include "online/DreamFactory.h"
#include "objectstore/MetaData.h"
#include "model/Version.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// Runs Call on the main thread once its event loop gets to it.
template <class TCall> void PostToMainThread(TCall Call)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(Call), Qt::QueuedConnection);
}

} // namespace

TComThread::TComThread(TActionKind Kind, std::unique_ptr<TComThread> PrevThread)
    : v_ActionKind(Kind), v_PrevThread(std::move(PrevThread))
{
}

// A thread is freed by its successor or by its creator, only once it has ended.
TComThread::~TComThread()
{
    wait();
}

std::unique_ptr<TComThread> TComThread::CreateDownload(std::unique_ptr<TComThread> PrevThread,
                                                       std::unique_ptr<TRepObject> TheVersion,
                                                       const QString& FileName,
                                                       CB_ObjTrigger Trigger, CB_FailTrigger Failed)
{
    std::unique_ptr<TComThread> thread(new TComThread(DownloadVersion, std::move(PrevThread)));
    thread->v_Obj = std::move(TheVersion);
    thread->v_FileName = FileName;
    thread->v_ObjTrigger = std::move(Trigger);
    thread->v_FailTrigger = std::move(Failed);
    return thread;
}

std::unique_ptr<TComThread> TComThread::CreateLoadDBTable(std::unique_ptr<TComThread> PrevThread,
                                                          int TID, CB_ListTrigger Trigger,
                                                          CB_FailTrigger Failed)
{
    std::unique_ptr<TComThread> thread(new TComThread(LoadTable, std::move(PrevThread)));
    thread->v_TID = TID;
    thread->v_ListTrigger = std::move(Trigger);
    thread->v_FailTrigger = std::move(Failed);
    return thread;
}

std::unique_ptr<TComThread> TComThread::CreateLoadDBObject(std::unique_ptr<TComThread> PrevThread,
                                                           int TID, int ObjId,
                                                           CB_ObjTrigger Trigger,
                                                           CB_FailTrigger Failed)
{
    std::unique_ptr<TComThread> thread(new TComThread(LoadObject, std::move(PrevThread)));
    thread->v_TID = TID;
    thread->v_ObjId = ObjId;
    thread->v_ObjTrigger = std::move(Trigger);
    thread->v_FailTrigger = std::move(Failed);
    return thread;
}

std::unique_ptr<TComThread> TComThread::CreateDBInsert(std::unique_ptr<TComThread> PrevThread,
                                                       std::unique_ptr<TRepObject> TheObj,
                                                       bool FreeAfterAction, CB_ObjTrigger Trigger,
                                                       CB_FailTrigger Failed)
{
    std::unique_ptr<TComThread> thread(new TComThread(InsertObject, std::move(PrevThread)));
    thread->v_Obj = std::move(TheObj);
    thread->v_FreeAfterAction = FreeAfterAction;
    thread->v_ObjTrigger = std::move(Trigger);
    thread->v_FailTrigger = std::move(Failed);
    return thread;
}

std::unique_ptr<TComThread> TComThread::CreateDBUpdate(std::unique_ptr<TComThread> PrevThread,
                                                       std::unique_ptr<TRepObject> TheObj,
                                                       CB_ObjTrigger Trigger, CB_FailTrigger Failed)
{
    std::unique_ptr<TComThread> thread(new TComThread(UpdateObject, std::move(PrevThread)));
    thread->v_Obj = std::move(TheObj);
    thread->v_ObjTrigger = std::move(Trigger);
    thread->v_FailTrigger = std::move(Failed);
    return thread;
}

void TComThread::WaitForChain()
{
    QEventLoop loop;
    connect(this, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // Checked after connecting, so that an end in between is not missed.
    if (!isFinished() && isRunning())
        loop.exec();
    wait();
}

void TComThread::run()
{
    if (v_PrevThread) {
        v_PrevThread->wait();
        // Nothing else refers to it: it has ended and its reports carry their own data.
        v_PrevThread.reset();
    }
    if (isInterruptionRequested())
        return;
    try {
        RunTask();
    } catch (const std::exception& error) {
        ReportFailure(QString::fromUtf8(error.what()));
    }
}

void TComThread::RunTask()
{
    switch (v_ActionKind) {
    case DownloadVersion: {
        const auto* version = dynamic_cast<const Cls_Version*>(v_Obj.get());
        if (!version)
            throw std::logic_error("A download needs a version record");
        TDreamFactory::DownloadVersion(*version, v_FileName);
        ReportObject(std::move(v_Obj));
        return;
    }
    case LoadTable: {
        auto list = std::make_shared<TRepObjectList>(TRepObject::GetRecords(v_TID));
        if (v_ListTrigger)
            PostToMainThread([trigger = v_ListTrigger, list] { trigger(std::move(*list)); });
        return;
    }
    case LoadObject: {
        TMetaData* metaData = TMetaData::GetMetaStructure();
        if (!metaData)
            throw std::logic_error("There is no schema to load a record of");
        ReportObject(metaData->CreateObject(v_TID, v_ObjId));
        return;
    }
    case InsertObject:
        v_Obj->Insert();
        if (v_FreeAfterAction)
            v_Obj.reset();
        else
            ReportObject(std::move(v_Obj));
        return;
    case UpdateObject:
        v_Obj->Update();
        ReportObject(std::move(v_Obj));
        return;
    }
}

void TComThread::ReportObject(std::unique_ptr<TRepObject> TheObj)
{
    if (!v_ObjTrigger || !TheObj)
        return;
    // The report owns the object until the trigger takes it over, and frees it when the
    // application ends first.
    auto object = std::make_shared<std::unique_ptr<TRepObject>>(std::move(TheObj));
    PostToMainThread([trigger = v_ObjTrigger, object] { trigger(std::move(*object)); });
}

void TComThread::ReportFailure(const QString& Message)
{
    if (v_FailTrigger)
        PostToMainThread([trigger = v_FailTrigger, Message] { trigger(Message); });
}
