#pragma once

#include "service/FieldValue.h"

#include <QMap>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TDatabase;
class TMetaData;
class TRecordStore;
class TServedSchema;
class TServiceFolder;
struct TServedTable;

// Fills the logical database "Products" of the current meta structure with the catalogue
// kept in a folder: the catalogue subsystem's loader. The database needs an access engine
// that keeps the records (the in-memory engine). TMetaDBException when the folder cannot
// be read.
using TCatalogueLoader = std::function<void(const QString& CatalogueFolder, TDatabase& Products)>;

// A catalogue folder and the loader that reads it.
struct TCatalogueSource
{
    QString Folder;
    TCatalogueLoader Loader;
};

// The records of each catalogue table, identities included.
using TCatalogueRows = std::vector<std::pair<const TServedTable*, std::vector<TRecordRow>>>;

// Brings a catalogue into the record store: the loader fills the object store's "Products"
// database, whose records are then copied, identities and references kept, into the
// catalogue tables of the store, replacing what they held.
class TCatalogueImport
{
public:
    // Empties the "Products" tables of the meta structure, loads the catalogue into them
    // and reads every record back. Raises what the loader raises; std::runtime_error
    // without a loader and for a Double that is not finite.
    static TCatalogueRows Load(TMetaData& MetaData, const TServedSchema& Schema,
                               const TCatalogueSource& Source);
    // Empties the catalogue tables and stores the rows; the caller holds a transaction.
    static void Replace(TRecordStore& Store, const TCatalogueRows& Rows);
    // Load and Replace in one transaction; returns the number of records per table name.
    static QMap<QString, int> Import(TServiceFolder& Folder, const TCatalogueSource& Source);
};
