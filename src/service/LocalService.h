#pragma once

#include "service/CatalogueImport.h"

#include <QString>

#include <memory>

class QLockFile;
class TMetaData;
class TRecordService;
class TServiceFolder;

// The program's own record service, for when no service is configured: the service folder
// in Folder (initialised on first use with the demo catalogue and the program's version
// record), served on 127.0.0.1 on a port the system chooses, in local mode (the first
// sign-in with an address creates that account with the password given).
//
// Opening the folder for the first time fills the "Products" database of MetaData with
// the demo catalogue (through the demo catalogue's engine), so it must run before the
// program installs its own engine there.
class TLocalService
{
public:
    // std::runtime_error when the folder cannot be opened, another program serves it, or
    // the service cannot start.
    TLocalService(const QString& Folder, TMetaData& MetaData);
    // Stops serving.
    ~TLocalService();
    TLocalService(const TLocalService&) = delete;
    TLocalService& operator=(const TLocalService&) = delete;

    int GetPort() const { return v_Port; }
    const QString& GetApiKey() const;
    // "http://127.0.0.1:<port>"
    QString GetBaseUrl() const;

    // NordClima's demo catalogue carried by the program, and its loader.
    static TCatalogueSource DemoCatalogue();

private:
    // Held while serving; first taken, last given back.
    std::unique_ptr<QLockFile> v_Lock;
    std::unique_ptr<TServiceFolder> v_Folder;
    std::unique_ptr<TRecordService> v_Service;
    int v_Port = 0;
};
