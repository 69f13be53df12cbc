#pragma once

#include "online/ComChain.h"

#include <QString>

#include <functional>
#include <memory>

class Cls_User;
class Cls_Version;

// The catalogue's traffic with the record service, on the communication threads: the
// loading chain that fills the catalogue's caches (TVentoramaDB) after start-up, the
// user list read after sign-in, a new user record and the download of a program version.
// Everything here is called on the main thread; the reports come back to it.
//
// The chain loads Product, Translation, IndirectData and Photo100, each load started by
// the report of the one before. The users come later: the service shows a user record
// only to its own session, so they are read once the user has signed in.
//
// One loader at a time is current, from its construction to its destruction; the static
// calls act on it and do nothing without one. Whoever owns the schema owns the loader and
// frees it first: that ends its threads and drops the reports not yet run.
class TOnlineCatalogue
{
public:
    using TDone = std::function<void()>;
    using TUserStored = std::function<void(Cls_User& TheUser)>;

    // std::logic_error when another loader is current.
    TOnlineCatalogue();
    ~TOnlineCatalogue();
    TOnlineCatalogue(const TOnlineCatalogue&) = delete;
    TOnlineCatalogue& operator=(const TOnlineCatalogue&) = delete;

    // What the main window hears of the loading chain: the end of the chain, and a table
    // that could not be loaded (the chain stops there). Either may be empty.
    static void SetChainReports(TDone CatalogueLoaded, CB_FailTrigger Failed);

    // Starts the loading chain, unless the threads have been stopped.
    static void LoadProductDB();
    // Whether the whole chain has arrived since the last LoadProductDB.
    static bool IsCatalogueLoaded();
    // The message of the last failed load or download, empty when none failed.
    static QString GetLastFailure();

    // Reads the user table with the current session and installs it as the user list.
    static void LoadUsers(TDone Loaded, CB_FailTrigger Failed);
    // Inserts a new user record; once stored it joins the user list and Stored gets it
    // (it stays the list's). Runs also after GracefullStopThread.
    static void AddUser(std::unique_ptr<Cls_User> TheUser, TUserStored Stored,
                        CB_FailTrigger Failed);
    // Downloads the program file FileName that TheVersion describes, accepted only with a
    // signature that verifies under PublicKeyHex. Progress (may be empty) hears how much
    // has arrived while the service tells the file's size.
    static void DownloadVersion(std::unique_ptr<Cls_Version> TheVersion, const QString& FileName,
                                const QByteArray& PublicKeyHex, TDone Downloaded,
                                CB_FailTrigger Failed, CB_ProgressTrigger Progress = {});

    // Closing: no new threads from now on; with RequestTerminate every task not yet begun
    // is skipped. Returns once the running task has ended (its report still comes).
    static void GracefullStopThread(bool RequestTerminate);
    static bool GetThreadsAllowed();

private:
    static TOnlineCatalogue* Current();
    void LoadNext(int TID, CB_ListTrigger Arrived);
    void ChainFailed(const QString& Message);
    // Remembers a failure before Failed hears of it.
    CB_FailTrigger Recorded(CB_FailTrigger Failed);

    bool v_ThreadsAllowed = true;
    bool v_CatalogueLoaded = false;
    QString v_LastFailure;
    // Last, so that it goes first: the reports it drops refer to this loader.
    TComChain v_Chain;
};
