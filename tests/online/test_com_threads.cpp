// The communication threads and the end of their owner: a loader freed while a task waits,
// runs or has ended leaves no report behind to reach the freed schema, and whatever a task
// or its report throws comes back as a failure. Meant to run under AddressSanitizer too.
#include "OnlineTestSupport.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "foundation/MessageTable.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/DBAccess.h"
#include "online/ComChain.h"
#include "online/DreamFactory.h"
#include "online/OnlineCatalogue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A stand-in service that holds every request until it is opened, then answers each with
// one record.
class TGatedService
{
public:
    // One handler serves both GET and POST: it counts the request, wakes anyone waiting on the
    // count, then blocks on the same condition until Open is called, so tests can hold a load at a
    // known point.
    TGatedService()
    {
        const auto answer = [this](const httplib::Request&, httplib::Response& Response) {
            std::unique_lock lock(v_Mutex);
            ++v_Requests;
            v_Changed.notify_all();
            v_Changed.wait(lock, [this] { return v_Open; });
            Response.set_content("<dfapi><resource><Fld_ID>5</Fld_ID></resource></dfapi>",
                                 "application/xml");
        };
        v_Server.Get(".*", answer);
        v_Server.Post(".*", answer);
        // Binding to any free port on loopback before listening lets BaseUrl be known at once,
        // while the listening loop runs on its own thread.
        v_Port = v_Server.bind_to_any_port("127.0.0.1");
        v_Thread = std::thread([this] { v_Server.listen_after_bind(); });
    }
    // Open comes first so that handlers still blocked return; otherwise stop and join would wait
    // on a request that is never answered.
    ~TGatedService()
    {
        Open();
        v_Server.stop();
        v_Thread.join();
    }

    void Open()
    {
        const std::lock_guard lock(v_Mutex);
        v_Open = true;
        v_Changed.notify_all();
    }
    int Requests()
    {
        const std::lock_guard lock(v_Mutex);
        return v_Requests;
    }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(v_Port); }

private:
    httplib::Server v_Server;
    std::thread v_Thread;
    int v_Port = 0;
    std::mutex v_Mutex;
    std::condition_variable v_Changed;
    bool v_Open = false;
    int v_Requests = 0;
};

// A schema of its own, with the record service engine on the two databases the threads use,
// made current while it lives.
std::unique_ptr<TAppMetaData> OwnSchema()
{
    std::unique_ptr<TAppMetaData> schema = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDreamFactory>(*schema->GetDatabase(TAppMetaData::ActiveUser));
    TDBAccess::AccessRegister<TDreamFactory>(*schema->GetDatabase(TAppMetaData::Products));
    return schema;
}

class ComThreads : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }
    // The chain reports capture locals of the finished test, so they are cleared; OwnSchema made
    // another schema current, so the shared one is made current again.
    void TearDown() override
    {
        TOnlineCatalogue::SetChainReports({}, {});
        TMetaData::SetMetaStructure(&OnlineMetaData());
    }
};

// Where the task stands when its loader is freed: waiting behind another load, with its own
// request held by the service, or already ended with its report not yet delivered.
enum class TStage
{
    Queued,
    Running,
    Finished
};

TEST_F(ComThreads, AFreedLoaderLeavesNoReportBehindForTheFreedSchema)
{
    QTemporaryDir dir;
    // Every result or failure counts; installing into the catalogue or the user list shows.
    int reports = 0;
    const auto report = [&reports] { ++reports; };
    const auto failure = [&reports](const QString&) { ++reports; };
    const struct
    {
        const char* Name;
        std::function<void()> Start;
    } tasks[] = {
        {"catalogue chain",
         [&] {
             TOnlineCatalogue::SetChainReports(report, failure);
             TOnlineCatalogue::LoadProductDB();
         }},
        {"users", [&] { TOnlineCatalogue::LoadUsers(report, failure); }},
        {"new user",
         [&] {
             auto user = std::make_unique<Cls_User>();
             user->SetEmail(QStringLiteral("new@example.com"));
             TOnlineCatalogue::AddUser(
                 std::move(user), [&](Cls_User&) { report(); }, failure);
         }},
        {"download",
         [&] {
             TOnlineCatalogue::DownloadVersion(std::make_unique<Cls_Version>(),
                                               dir.filePath(QStringLiteral("Ventorama")), {},
                                               report, failure);
         }},
    };
    // Four tasks times three stages gives twelve runs, each with a fresh gated service, schema and
    // loader, so a report left over from one run cannot be counted in another.
    for (const auto& task : tasks)
        for (const TStage stage : {TStage::Queued, TStage::Running, TStage::Finished}) {
            const std::string name =
                task.Name + std::string(" stage ") + std::to_string(static_cast<int>(stage));
            reports = 0;
            TGatedService service;
            std::unique_ptr<TAppMetaData> schema = OwnSchema();
            UseService(service.BaseUrl(), QString(64, QLatin1Char('a')));
            auto loader = std::make_unique<TOnlineCatalogue>();
            switch (stage) {
            case TStage::Queued:
                // Behind a load that the service holds.
                TOnlineCatalogue::LoadUsers(report, failure);
                task.Start();
                ASSERT_TRUE(ServeUntil([&] { return service.Requests() == 1; })) << name;
                break;
            case TStage::Running:
                task.Start();
                // Here the task's own request is the one the service holds.
                ASSERT_TRUE(ServeUntil([&] { return service.Requests() == 1; })) << name;
                break;
            case TStage::Finished:
                // The gate opens before the task starts, so its request is answered at once.
                service.Open();
                task.Start();
                // Ends the task without serving events: its report stays queued.
                TOnlineCatalogue::GracefullStopThread(false);
                break;
            }
            // The held requests are let through, then the loader is freed before the schema;
            // processEvents then delivers anything still queued, and none of it may reach a report
            // or install data.
            service.Open();
            loader.reset();
            schema.reset();
            QCoreApplication::processEvents();
            EXPECT_EQ(reports, 0) << name;
            EXPECT_TRUE(TVentoramaDB::GetAllProducts().empty()) << name;
            EXPECT_TRUE(Cls_User::GetUsers().empty()) << name;
            // Freeing the loader must leave threads disallowed.
            EXPECT_FALSE(TOnlineCatalogue::GetThreadsAllowed()) << name << ": no loader left";
            TOnlineCatalogue::SetChainReports({}, {});
        }
}

// The in-memory engine, failing every table read with something that is no std::exception.
class TOddlyFailingEngine : public TDBAccess
{
public:
    // Throwing an int makes the engine's failure reach the task as something that is not a
    // std::exception.
    void ReadTableData(TMetaTable&, TRepObjectList&) override { throw 42; }
};

TEST_F(ComThreads, WhateverATaskOrItsReportThrowsIsReportedAsAFailure)
{
    std::unique_ptr<TAppMetaData> schema = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDatabase& products = *schema->GetDatabase(TAppMetaData::Products);
    TFrm_Msgs messages;
    // The installed message table supplies the text compared below; its load function is cleared
    // at the end, before `messages` goes out of scope.
    messages.Install();
    const QString unexpected =
        QStringLiteral("The task with the record service ended with an unexpected error.");
    const struct
    {
        const char* Case;
        bool EngineFails;
        std::function<void(TRepObjectList)> Arrived;
        QString Message;
    } cases[] = {
        {"a task throwing no std::exception", true, [](TRepObjectList) {}, unexpected},
        {"a report throwing a std::exception", false,
         [](TRepObjectList) { throw std::runtime_error("cannot install"); }, "cannot install"},
        {"a report throwing no std::exception", false, [](TRepObjectList) { throw 42; },
         unexpected},
    };
    for (const auto& c : cases) {
        // Each case registers its engine anew on the products database: the failing one, or the
        // in-memory TDBAccess whose read succeeds so that the report itself throws.
        if (c.EngineFails)
            TDBAccess::AccessRegister<TOddlyFailingEngine>(products);
        else
            TDBAccess::AccessRegister<TDBAccess>(products);
        QString failure;
        TComChain chain;
        TComTask task;
        task.Kind = TComTask::LoadTable;
        task.TID = Cls_Product::TID;
        task.ListTrigger = c.Arrived;
        // The failure text is captured and ServeUntil waits for it; a std::exception gives its own
        // text, anything else the general message.
        task.FailTrigger = [&](const QString& Message) { failure = Message; };
        chain.Start(std::move(task));
        ASSERT_TRUE(ServeUntil([&] { return !failure.isEmpty(); })) << c.Case;
        EXPECT_EQ(failure, c.Message) << c.Case;
    }
    TBaseMsg::SetLoadFunction(nullptr);
}

} // namespace
