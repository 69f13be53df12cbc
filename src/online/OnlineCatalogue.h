#pragma once

#include "online/ComThread.h"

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
class TOnlineCatalogue
{
public:
    using TDone = std::function<void()>;
    using TUserStored = std::function<void(Cls_User& TheUser)>;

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
    // Downloads the program file FileName that TheVersion describes.
    static void DownloadVersion(std::unique_ptr<Cls_Version> TheVersion, const QString& FileName,
                                TDone Downloaded, CB_FailTrigger Failed);

    // No new threads from now on; with RequestTerminate the tasks not yet begun are
    // skipped. Returns once the running task has ended (its report still comes).
    static void GracefullStopThread(bool RequestTerminate);
    static bool GetThreadsAllowed();
    // Program end: waits for the chain, frees the last thread and allows threads again.
    static void ReleaseThreads();

private:
    static void StartThread(std::unique_ptr<TComThread> TheThread);
    static void LoadNext(int TID, CB_ListTrigger Arrived);
    static void ChainFailed(const QString& Message);
};
