#pragma once

#include "objectstore/Database.h"
#include "objectstore/MetaTable.h"
#include "objectstore/ValuePool.h"

#include <QString>

#include <memory>
#include <vector>

class TRepObject;

// The meta structure: the logical databases, the tables indexed by their identity (TID)
// and the value pool. One of them is current for the whole process (SetMetaStructure);
// records, queries and engines reach the schema through it.
//
// Ownership: the meta structure owns its databases (and through them their engines), its
// tables (and through them their links and stored records) and the value pool, which it
// frees last. Whoever builds it owns it (std::unique_ptr); SetMetaStructure only points at
// it, and destroying the current meta structure unsets it. Every record must be freed
// before the meta structure that its table belongs to.
//
// Built on one thread before any other thread uses it; read-only afterwards.
class TMetaData
{
public:
    TMetaData(const QString& Signature, int Version, int Max_TableIndex);
    virtual ~TMetaData();
    TMetaData(const TMetaData&) = delete;
    TMetaData& operator=(const TMetaData&) = delete;

    static void SetMetaStructure(TMetaData* MetaStructure);
    static TMetaData* GetMetaStructure();

    const QString& GetSignature() const { return v_Signature; }
    int GetVersion() const { return v_Version; }
    TPoolVal& GetPool() const { return *v_Pool; }

    // A database's position in the list is its DatabaseID.
    TDatabase& AddDatabase(const QString& LogicalDBName);
    int GetDatabaseCount() const { return static_cast<int>(v_Databases.size()); }
    TDatabase* GetDatabase(int DatabaseID) const;
    // The first database of that name (case-sensitive).
    TDatabase* GetDatabase(const QString& LogicalDBName) const;

    // Creates table "Tbl_" + TableName at slot TableID in database DatabaseID (none when
    // that database does not exist). nullptr when the slot is out of range or taken.
    TMetaTable* AddTable(const QString& TableName, int DatabaseID, int TableID, int ParentTID,
                         bool IsAbstract);
    // Length of the table array; TIDs run from 0 to this - 1.
    int GetTableCount() const { return static_cast<int>(v_Tables.size()); }
    // The table at a slot, whatever its database; nullptr for an empty or invalid slot.
    TMetaTable* GetTable(int TableID) const;
    // By full name and database name, both exact.
    TMetaTable* GetTable(const QString& TableName, const QString& LogicalDBName) const;
    // nullptr also when the table belongs to another database.
    TMetaTable* GetTable(int TableID, const QString& LogicalDBName) const;
    // The tables of a database, ascending TID.
    std::vector<TMetaTable*> GetDBTables(const QString& LogicalDBName) const;
    std::vector<TMetaTable*> GetDBTables(const TDatabase& Database) const;
    // The TID of the table with that full name; 0 when there is none.
    int GetTableTID(const QString& TableName) const;
    // Every table derived from table TID, directly or not, ascending TID.
    std::vector<TMetaTable*> GetDerivedTables(int TID) const;
    // The links on tables of Database whose source is table FromTID.
    std::vector<const TMetaLink*> GetLinks(int FromTID, const TDatabase* Database) const;
    // The links on any table whose source is table SourceTID.
    std::vector<const TMetaLink*> GetSourceLinks(int SourceTID) const;

    // Checks the finished schema: parents exist and form no cycle, link sources exist and
    // their reference fields are Integer fields. Message 59 otherwise.
    void CheckTableResolution() const;

    // AccessDB, respectively SaveDB, of every database in list order.
    void AccessAll();
    void SaveAll();

    // A new record of the class of table TID: a new record for ObjID 0, the stored record
    // ObjID for ObjID > 0, an empty shell of -ObjID fields for ObjID < 0. The base uses the
    // record class that the table's Initialize registered, or a plain TRepObject; nullptr
    // for an empty slot.
    virtual std::unique_ptr<TRepObject> CreateObject(int TID, int ObjID) const;

private:
    // Declared first so that it is freed last: records release their streams into it.
    std::unique_ptr<TPoolVal> v_Pool;
    QString v_Signature;
    int v_Version;
    std::vector<std::unique_ptr<TMetaTable>> v_Tables;
    std::vector<std::unique_ptr<TDatabase>> v_Databases;
};
