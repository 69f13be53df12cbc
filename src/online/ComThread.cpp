#include "online/ComThread.h"

#include "foundation/BaseMsg.h"
#include "model/Version.h"
#include "objectstore/MetaData.h"
#include "online/DreamFactory.h"

#include <QObject>

namespace {

// Runs Action; whatever it throws becomes a message for Failed.
template <class TAction> void Guarded(const TAction& Action, const CB_FailTrigger& Failed)
{
    QString message;
    try {
        Action();
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = TBaseMsg::GetUnicodeString(703);
    }
    if (Failed)
        Failed(message);
}

} // namespace

TComThread::TComThread(TComTask Task, std::unique_ptr<TComThread> PrevThread, QObject& Receiver,
                       const std::atomic_bool& StopFlag)
    : v_Task(std::move(Task)), v_PrevThread(std::move(PrevThread)), v_Receiver(Receiver),
      v_StopFlag(StopFlag)
{
}

TComThread::~TComThread()
{
    wait();
}

void TComThread::run()
{
    if (v_PrevThread) {
        v_PrevThread->wait();
        // Nothing else refers to it: it has ended and its reports carry their own data.
        v_PrevThread.reset();
    }
    if (v_StopFlag)
        return;
    Guarded([this] { RunTask(); }, [this](const QString& Message) { ReportFailure(Message); });
}

void TComThread::RunTask()
{
    switch (v_Task.Kind) {
    case TComTask::DownloadVersion: {
        const auto* version = dynamic_cast<const Cls_Version*>(v_Task.Obj.get());
        if (!version)
            throw std::logic_error("A download needs a version record");
        int reported = -1;
        TDreamFactory::TProgress progress;
        if (v_Task.ProgressTrigger)
            progress = [&](qint64 Received, qint64 Total) {
                const int percent = Total > 0 ? int(Received * 100 / Total) : -1;
                // Only what the bar can show, so that the main thread is not flooded.
                if (percent > reported) {
                    reported = percent;
                    Post([trigger = v_Task.ProgressTrigger, percent] { trigger(percent); });
                }
            };
        TDreamFactory::DownloadVersion(*version, v_Task.FileName, v_Task.PublicKey, progress);
        ReportObject(std::move(v_Task.Obj));
        return;
    }
    case TComTask::LoadTable:
        ReportList(TRepObject::GetRecords(v_Task.TID));
        return;
    case TComTask::LoadObject: {
        TMetaData* metaData = TMetaData::GetMetaStructure();
        if (!metaData)
            throw std::logic_error("There is no schema to load a record of");
        ReportObject(metaData->CreateObject(v_Task.TID, v_Task.ObjId));
        return;
    }
    case TComTask::InsertObject:
        v_Task.Obj->Insert();
        if (v_Task.FreeAfterAction)
            v_Task.Obj.reset();
        else
            ReportObject(std::move(v_Task.Obj));
        return;
    case TComTask::UpdateObject:
        v_Task.Obj->Update();
        ReportObject(std::move(v_Task.Obj));
        return;
    }
}

void TComThread::Post(std::function<void()> Report)
{
    // The call belongs to the receiver until it runs: destroying the receiver drops it, and
    // the records it holds, which is why the receiver goes before the schema.
    QMetaObject::invokeMethod(
        &v_Receiver,
        [Report = std::move(Report), Failed = v_Task.FailTrigger] { Guarded(Report, Failed); },
        Qt::QueuedConnection);
}

void TComThread::ReportObject(std::unique_ptr<TRepObject> TheObj)
{
    if (!v_Task.ObjTrigger || !TheObj)
        return;
    auto object = std::make_shared<std::unique_ptr<TRepObject>>(std::move(TheObj));
    Post([trigger = v_Task.ObjTrigger, object] { trigger(std::move(*object)); });
}

void TComThread::ReportList(TRepObjectList TheList)
{
    if (!v_Task.ListTrigger)
        return;
    auto list = std::make_shared<TRepObjectList>(std::move(TheList));
    Post([trigger = v_Task.ListTrigger, list] { trigger(std::move(*list)); });
}

void TComThread::ReportFailure(const QString& Message)
{
    if (!v_Task.FailTrigger)
        return;
    QMetaObject::invokeMethod(
        &v_Receiver, [trigger = v_Task.FailTrigger, Message] { trigger(Message); },
        Qt::QueuedConnection);
}
