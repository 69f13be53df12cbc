#pragma once

#include "service/CatalogueImport.h"

#include <QString>

#include <memory>

class TAccountStore;
class TMetaData;
class TProgramFiles;
class TRecordStore;
class TServedSchema;
class TSqlDatabase;

// The folder of a record service: the database "records.sqlite" (record tables, accounts,
// sessions), the API key in "api-key" and the published program files in "programs".
//
// Opening a folder for the first time initialises it: the folder (mode 0700), the tables
// made from the schema, the version record equal to the program's own, the demo catalogue
// when a loader is given, and a random API key (mode 0600). The meta structure must
// outlive the folder; the folder owns everything else.
class TServiceFolder
{
public:
    // std::runtime_error when the folder cannot be created or read, or its API key file is
    // damaged; what the catalogue loader raises.
    TServiceFolder(const QString& Folder, TMetaData& MetaData,
                   const TCatalogueSource& DemoCatalogue);
    ~TServiceFolder();
    TServiceFolder(const TServiceFolder&) = delete;
    TServiceFolder& operator=(const TServiceFolder&) = delete;

    const QString& GetPath() const { return v_Path; }
    // Whether this opening initialised the folder.
    bool WasInitialised() const { return v_Initialised; }
    const QString& GetApiKey() const { return v_ApiKey; }

    TMetaData& GetMetaData() const { return v_MetaData; }
    const TServedSchema& GetSchema() const { return *v_Schema; }
    TSqlDatabase& GetDatabase() const { return *v_Db; }
    TRecordStore& GetRecords() const { return *v_Records; }
    TAccountStore& GetAccounts() const { return *v_Accounts; }
    const TProgramFiles& GetPrograms() const { return *v_Programs; }

    static inline const QString DatabaseName = QStringLiteral("records.sqlite");
    static inline const QString ApiKeyName = QStringLiteral("api-key");
    static inline const QString ProgramsName = QStringLiteral("programs");

private:
    void Initialise(const TCatalogueSource& DemoCatalogue);
    QString ReadOrCreateApiKey() const;

    QString v_Path;
    TMetaData& v_MetaData;
    bool v_Initialised = false;
    std::unique_ptr<TServedSchema> v_Schema;
    std::unique_ptr<TSqlDatabase> v_Db;
    std::unique_ptr<TRecordStore> v_Records;
    std::unique_ptr<TAccountStore> v_Accounts;
    std::unique_ptr<TProgramFiles> v_Programs;
    QString v_ApiKey;
};
