#pragma once

#include "objectstore/MetaData.h"

#include <QString>

#include <memory>

// The application's schema: its four logical databases and its 21 tables with their fields
// and links. The same TIDs, table names and field orders are written into every project
// and export file, so they never change; a later version only adds fields.
class TAppMetaData : public TMetaData
{
public:
    static constexpr int Max_TableIndex = 28;

    // DatabaseIDs, in the order the databases are added.
    static constexpr int ActiveUser = 0;
    static constexpr int ExportImport = 1;
    static constexpr int SimulationProject = 2;
    static constexpr int Products = 3;

    // Builds the schema and makes it the current meta structure. The program uses
    // "VENTO" and 1. The caller owns the result.
    static std::unique_ptr<TAppMetaData> SetupMetaData(const QString& Signature, int Version);

    // A database of the current meta structure by its DatabaseID; message 76 when there is
    // no meta structure or no such database.
    static TDatabase& GetAppDatabase(int DatabaseID);

private:
    TAppMetaData(const QString& Signature, int Version);
};
