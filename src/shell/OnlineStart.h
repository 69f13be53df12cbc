#pragma once

#include "online/ServiceSettings.h"

#include <QStringList>

#include <memory>

class Cls_Version;
class TAppMetaData;
class TLocalService;
class TOnlineCatalogue;

// The databases of a running program: the schema, the record service engine on
// "ActiveUser" and "Products" talking to the configured service or, when none is
// configured, to the program's own service started in this process (its folder in the
// per-user data folder), the program's version record, and the catalogue loading chain.
//
// Ownership: owns the schema, the program's own service, the version record and the
// catalogue loader; frees the loader (ending its threads and dropping their pending
// reports) and the catalogue before the service and the schema go.
class TOnlineStart
{
public:
    // Message 95 when the version record cannot be read; std::runtime_error when the
    // settings name an unreadable API key file or the own service cannot start.
    TOnlineStart();
    ~TOnlineStart();
    TOnlineStart(const TOnlineStart&) = delete;
    TOnlineStart& operator=(const TOnlineStart&) = delete;

    // The version record of "Ventorama 4D"; nullptr when the service has none.
    const Cls_Version* GetCurrentVersion() const { return v_CurrentVersion.get(); }
    struct TVersionCheck
    {
        int MsgNr = 0;
        QStringList Params;
    };
    // The message comparing the program with the version record (0 when up to date).
    TVersionCheck CheckVersion() const;
    int VersionMsgNr() const { return CheckVersion().MsgNr; }
    bool IsLocal() const { return v_LocalService != nullptr; }
    // Where the login goes and how.
    const TServiceSettings& GetServices() const { return v_Services; }

private:
    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<TLocalService> v_LocalService;
    TServiceSettings v_Services;
    std::unique_ptr<Cls_Version> v_CurrentVersion;
    // Last, so that it goes first also when the construction fails.
    std::unique_ptr<TOnlineCatalogue> v_Catalogue;
};
