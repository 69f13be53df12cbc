#include "online/OnlineCatalogue.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "catalogue/VentoramaDB.h"
#include "model/User.h"
#include "model/Version.h"

#include <QDate>

#include <stdexcept>

namespace {

TOnlineCatalogue* CurrentLoader = nullptr;

struct TChainReports
{
    TOnlineCatalogue::TDone CatalogueLoaded;
    CB_FailTrigger Failed;
};

TChainReports& ChainReports()
{
    static TChainReports reports;
    return reports;
}

} // namespace

TOnlineCatalogue::TOnlineCatalogue()
{
    if (CurrentLoader)
        throw std::logic_error("Another catalogue loader is current");
    CurrentLoader = this;
}

TOnlineCatalogue::~TOnlineCatalogue()
{
    CurrentLoader = nullptr;
}

TOnlineCatalogue* TOnlineCatalogue::Current()
{
    return CurrentLoader;
}

void TOnlineCatalogue::SetChainReports(TDone CatalogueLoaded, CB_FailTrigger Failed)
{
    ChainReports() = {std::move(CatalogueLoaded), std::move(Failed)};
}

CB_FailTrigger TOnlineCatalogue::Recorded(CB_FailTrigger Failed)
{
    return [this, Failed = std::move(Failed)](const QString& Message) {
        v_LastFailure = Message;
        if (Failed)
            Failed(Message);
    };
}

void TOnlineCatalogue::ChainFailed(const QString& Message)
{
    v_LastFailure = Message;
    if (ChainReports().Failed)
        ChainReports().Failed(Message);
}

void TOnlineCatalogue::LoadNext(int TID, CB_ListTrigger Arrived)
{
    if (!v_ThreadsAllowed)
        return;
    TComTask task;
    task.Kind = TComTask::LoadTable;
    task.TID = TID;
    task.ListTrigger = std::move(Arrived);
    task.FailTrigger = [this](const QString& Message) { ChainFailed(Message); };
    v_Chain.Start(std::move(task));
}

void TOnlineCatalogue::LoadProductDB()
{
    TOnlineCatalogue* loader = Current();
    if (!loader)
        return;
    loader->v_CatalogueLoaded = false;
    loader->LoadNext(Cls_Product::TID, [loader](TRepObjectList Products) {
        loader->LoadNext(Cls_Translation::TID, [loader](TRepObjectList Translations) {
            loader->LoadNext(Cls_IndirectData::TID, [loader](TRepObjectList DataList) {
                loader->LoadNext(Cls_Photo100::TID, [loader](TRepObjectList Photos) {
                    TVentoramaDB::InstallPhotos(
                        TRepObject::CastRecords<Cls_Photo100>(std::move(Photos)));
                    loader->v_CatalogueLoaded = true;
                    if (ChainReports().CatalogueLoaded)
                        ChainReports().CatalogueLoaded();
                });
                TVentoramaDB::InstallIndirectData(
                    TRepObject::CastRecords<Cls_IndirectData>(std::move(DataList)));
            });
            TVentoramaDB::InstallTranslations(
                TRepObject::CastRecords<Cls_Translation>(std::move(Translations)));
        });
        TVentoramaDB::InstallProducts(TRepObject::CastRecords<Cls_Product>(std::move(Products)),
                                      TVentoramaDB::ToDayDB(QDate::currentDate()));
    });
}

bool TOnlineCatalogue::IsCatalogueLoaded()
{
    return Current() && Current()->v_CatalogueLoaded;
}

QString TOnlineCatalogue::GetLastFailure()
{
    return Current() ? Current()->v_LastFailure : QString();
}

void TOnlineCatalogue::LoadUsers(TDone Loaded, CB_FailTrigger Failed)
{
    TOnlineCatalogue* loader = Current();
    if (!loader || !loader->v_ThreadsAllowed)
        return;
    TComTask task;
    task.Kind = TComTask::LoadTable;
    task.TID = Cls_User::TID;
    task.ListTrigger = [Loaded = std::move(Loaded)](TRepObjectList Users) {
        Cls_User::InstallUsers(TRepObject::CastRecords<Cls_User>(std::move(Users)));
        if (Loaded)
            Loaded();
    };
    task.FailTrigger = loader->Recorded(std::move(Failed));
    loader->v_Chain.Start(std::move(task));
}

void TOnlineCatalogue::AddUser(std::unique_ptr<Cls_User> TheUser, TUserStored Stored,
                               CB_FailTrigger Failed)
{
    TOnlineCatalogue* loader = Current();
    if (!loader)
        return;
    TComTask task;
    task.Kind = TComTask::InsertObject;
    task.Obj = std::move(TheUser);
    task.ObjTrigger = [Stored = std::move(Stored)](std::unique_ptr<TRepObject> Inserted) {
        std::vector<std::unique_ptr<Cls_User>> users;
        for (const std::unique_ptr<Cls_User>& user : Cls_User::GetUsers())
            users.push_back(user->CopyObject(false));
        std::unique_ptr<Cls_User> added = TRepObject::CastRecord<Cls_User>(std::move(Inserted));
        if (!added)
            return;
        Cls_User& stored = *users.emplace_back(std::move(added));
        Cls_User::InstallUsers(std::move(users));
        if (Stored)
            Stored(stored);
    };
    task.FailTrigger = loader->Recorded(std::move(Failed));
    loader->v_Chain.Start(std::move(task));
}

void TOnlineCatalogue::DownloadVersion(std::unique_ptr<Cls_Version> TheVersion,
                                       const QString& FileName, const QByteArray& PublicKeyHex,
                                       TDone Downloaded, CB_FailTrigger Failed,
                                       CB_ProgressTrigger Progress)
{
    TOnlineCatalogue* loader = Current();
    if (!loader || !loader->v_ThreadsAllowed)
        return;
    TComTask task;
    task.Kind = TComTask::DownloadVersion;
    task.Obj = std::move(TheVersion);
    task.FileName = FileName;
    task.PublicKey = PublicKeyHex;
    task.ProgressTrigger = std::move(Progress);

    task.ObjTrigger = [Downloaded = std::move(Downloaded)](std::unique_ptr<TRepObject>) {
        if (Downloaded)
            Downloaded();
    };
    task.FailTrigger = loader->Recorded(std::move(Failed));
    loader->v_Chain.Start(std::move(task));
}

void TOnlineCatalogue::GracefullStopThread(bool RequestTerminate)
{
    TOnlineCatalogue* loader = Current();
    if (!loader)
        return;
    loader->v_ThreadsAllowed = false;
    loader->v_Chain.Stop(RequestTerminate);
}

bool TOnlineCatalogue::GetThreadsAllowed()
{
    return Current() && Current()->v_ThreadsAllowed;
}
