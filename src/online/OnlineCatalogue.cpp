#include "online/OnlineCatalogue.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "catalogue/VentoramaDB.h"
#include "model/User.h"
#include "model/Version.h"

#include <QDate>

namespace {

struct TChainState
{
    std::unique_ptr<TComThread> LastComThread;
    bool ThreadsAllowed = true;
    bool CatalogueLoaded = false;
    QString LastFailure;
    TOnlineCatalogue::TDone CatalogueLoadedReport;
    CB_FailTrigger FailedReport;
};

TChainState& Chain()
{
    static TChainState state;
    return state;
}

// Remembers a failure before its receiver hears of it.
CB_FailTrigger Recorded(CB_FailTrigger Failed)
{
    return [Failed = std::move(Failed)](const QString& Message) {
        Chain().LastFailure = Message;
        if (Failed)
            Failed(Message);
    };
}

} // namespace

void TOnlineCatalogue::SetChainReports(TDone CatalogueLoaded, CB_FailTrigger Failed)
{
    Chain().CatalogueLoadedReport = std::move(CatalogueLoaded);
    Chain().FailedReport = std::move(Failed);
}

void TOnlineCatalogue::StartThread(std::unique_ptr<TComThread> TheThread)
{
    TheThread->start();
    Chain().LastComThread = std::move(TheThread);
}

void TOnlineCatalogue::ChainFailed(const QString& Message)
{
    Chain().LastFailure = Message;
    if (Chain().FailedReport)
        Chain().FailedReport(Message);
}

void TOnlineCatalogue::LoadNext(int TID, CB_ListTrigger Arrived)
{
    if (!Chain().ThreadsAllowed)
        return;
    StartThread(TComThread::CreateLoadDBTable(std::move(Chain().LastComThread), TID,
                                              std::move(Arrived), &ChainFailed));
}

void TOnlineCatalogue::LoadProductDB()
{
    Chain().CatalogueLoaded = false;
    LoadNext(Cls_Product::TID, [](TRepObjectList Products) {
        LoadNext(Cls_Translation::TID, [](TRepObjectList Translations) {
            LoadNext(Cls_IndirectData::TID, [](TRepObjectList DataList) {
                LoadNext(Cls_Photo100::TID, [](TRepObjectList Photos) {
                    TVentoramaDB::InstallPhotos(
                        TRepObject::CastRecords<Cls_Photo100>(std::move(Photos)));
                    Chain().CatalogueLoaded = true;
                    if (Chain().CatalogueLoadedReport)
                        Chain().CatalogueLoadedReport();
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
    return Chain().CatalogueLoaded;
}

QString TOnlineCatalogue::GetLastFailure()
{
    return Chain().LastFailure;
}

void TOnlineCatalogue::LoadUsers(TDone Loaded, CB_FailTrigger Failed)
{
    if (!Chain().ThreadsAllowed)
        return;
    StartThread(TComThread::CreateLoadDBTable(
        std::move(Chain().LastComThread), Cls_User::TID,
        [Loaded = std::move(Loaded)](TRepObjectList Users) {
            Cls_User::InstallUsers(TRepObject::CastRecords<Cls_User>(std::move(Users)));
            if (Loaded)
                Loaded();
        },
        Recorded(std::move(Failed))));
}

void TOnlineCatalogue::AddUser(std::unique_ptr<Cls_User> TheUser, TUserStored Stored,
                               CB_FailTrigger Failed)
{
    StartThread(TComThread::CreateDBInsert(
        std::move(Chain().LastComThread), std::move(TheUser), false,
        [Stored = std::move(Stored)](std::unique_ptr<TRepObject> Inserted) {
            std::vector<std::unique_ptr<Cls_User>> users;
            for (const std::unique_ptr<Cls_User>& user : Cls_User::GetUsers())
                users.push_back(user->CopyObject(false));
            Cls_User* added =
                users.emplace_back(TRepObject::CastRecord<Cls_User>(std::move(Inserted))).get();
            Cls_User::InstallUsers(std::move(users));
            if (Stored)
                Stored(*added);
        },
        Recorded(std::move(Failed))));
}

void TOnlineCatalogue::DownloadVersion(std::unique_ptr<Cls_Version> TheVersion,
                                       const QString& FileName, TDone Downloaded,
                                       CB_FailTrigger Failed)
{
    if (!Chain().ThreadsAllowed)
        return;
    StartThread(TComThread::CreateDownload(
        std::move(Chain().LastComThread), std::move(TheVersion), FileName,
        [Downloaded = std::move(Downloaded)](std::unique_ptr<TRepObject>) {
            if (Downloaded)
                Downloaded();
        },
        Recorded(std::move(Failed))));
}

void TOnlineCatalogue::GracefullStopThread(bool RequestTerminate)
{
    Chain().ThreadsAllowed = false;
    TComThread* last = Chain().LastComThread.get();
    if (!last)
        return;
    if (RequestTerminate)
        last->requestInterruption();
    last->WaitForChain();
}

bool TOnlineCatalogue::GetThreadsAllowed()
{
    return Chain().ThreadsAllowed;
}

void TOnlineCatalogue::ReleaseThreads()
{
    GracefullStopThread(true);
    Chain().LastComThread.reset();
    Chain().ThreadsAllowed = true;
    Chain().CatalogueLoaded = false;
    Chain().LastFailure.clear();
}
