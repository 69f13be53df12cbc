#pragma once

#include "filedb/FileDBTable.h"
#include "objectstore/DBAccess.h"

#include <memory>
#include <vector>

class TByteIO;
class TMetaData;

// The common base of the file engines: records live in the tables' lists as with the
// in-memory engine; a file is loaded into them and written from them as a whole. This
// class reads a file's table directory, matches it with the schema and converts records of
// an older layout.
//
// A file is untrusted input: every damage is reported as a TMetaDBException, and no count
// read from a file is trusted before the bytes left show that it can be true.
class TFileDBAccess : public TDBAccess
{
protected:
    // At most this many fields in one table of a file; the schema's largest has 42.
    static constexpr int MaxFileFields = 1024;

    // Reads the table directory into v_SymbolTable and matches each table with the table
    // of the same TID in Database. Message 60 for a field of unknown type, 702 for a
    // damaged directory (cut short, a TID twice, more tables than the schema has slots,
    // more than MaxFileFields fields).
    void ReadSymbolTable(TByteIO& Reader, const TMetaData& MetaData, const TDatabase& Database);
    // The directory's table with that TID, or nullptr.
    TFileDBTable* FindFileTable(int TID);
    // A record of the schema's layout holding the values of Loaded (read in the file's
    // layout) for every field of the same name, and initial values for the others.
    static std::unique_ptr<TRepObject>
    ConvertRecord(const TMetaData& MetaData, const TFileDBTable& FileTable, TRepObject& Loaded);
    // Message 702: the file of Database is damaged or incomplete.
    [[noreturn]] static void RaiseDamaged(const TDatabase& Database);
    // Frees every record of the database's tables.
    static void ClearTables(const TMetaData& MetaData, const TDatabase& Database);

    // The directory of the file being loaded; empty outside a load.
    std::vector<TFileDBTable> v_SymbolTable;
};
