#pragma once

#include "objectstore/Database.h"
#include "objectstore/Query.h"
#include "objectstore/RepObject.h"

#include <memory>

class TMetaTable;

// The engine contract of a logical database, and the in-memory engine that fulfils it by
// keeping every record in its table's record list (TMetaTable::GetObjects). File engines
// derive from it and add loading and writing a whole database (AccessDB, SaveDB); the
// record service client overrides the record operations as well.
//
// What the records rely on from every engine:
// - ReadObject fills the object completely or raises;
// - InsertObject with ReadbackID leaves the new identity (>= 1, unique in the table) in the
//   object;
// - UpdateObject and DeleteObject act only on the record named by the object's identity;
// - every list and object returned is new and belongs to the caller;
// - failures raise TMetaDBException (TMetaServerException for the record service).
// The in-memory engine hands out read copies with no field touched, so that an update
// writes back only what the caller changed since reading.
//
// An engine is owned by its database. The in-memory engine is used on the main thread only.
class TDBAccess
{
public:
    TDBAccess() = default;
    virtual ~TDBAccess();
    TDBAccess(const TDBAccess&) = delete;
    TDBAccess& operator=(const TDBAccess&) = delete;

    // Install a new engine of class TEngine as the database's access or save engine.
    template <class TEngine> static TEngine& AccessRegister(TDatabase& Database);
    template <class TEngine> static TEngine& SaveRegister(TDatabase& Database);

    // Makes the records available. The in-memory engine has nothing to load.
    virtual void AccessDB(TDatabase& Database);
    // Writes the whole database. The in-memory engine keeps its records where they are.
    virtual void SaveDB(TDatabase& Database);
    virtual bool IsReadOnly() const;

    // Fills an object whose identity is set with the stored record, identity included.
    // Message 84 when there is none.
    virtual void ReadObject(TRepObject& TheObj, TMetaTable& TheMetaTable);
    // Appends a copy of every stored record, in list order.
    virtual void ReadTableData(TMetaTable& TheMetaTable, TRepObjectList& TheRecords);
    // Copies of the records that satisfy every query; a query on a field the table does not
    // have matches nothing. An empty list selects every record.
    virtual TRepObjectList QueryTable(TMetaTable& TheMetaTable, const TQueryList& Query);
    // Stores a copy under a new identity, which is written back into TheObj when ReadbackID.
    virtual void InsertObject(TRepObject& TheObj, TMetaTable& TheMetaTable, bool ReadbackID);
    // Writes the fields touched since the object was read into the stored record.
    // Message 84 when there is none.
    virtual void UpdateObject(TRepObject& TheObj, TMetaTable& TheMetaTable);
    // Deletes the stored record, cascading along the links. Message 84 when there is none.
    virtual void DeleteObject(const TRepObject& TheObj, TMetaTable& TheMetaTable);
};

template <class TEngine> TEngine& TDBAccess::AccessRegister(TDatabase& Database)
{
    auto engine = std::make_unique<TEngine>();
    TEngine& result = *engine;
    Database.SetAccessEngine(std::move(engine));
    return result;
}

template <class TEngine> TEngine& TDBAccess::SaveRegister(TDatabase& Database)
{
    auto engine = std::make_unique<TEngine>();
    TEngine& result = *engine;
    Database.SetSaveEngine(std::move(engine));
    return result;
}
