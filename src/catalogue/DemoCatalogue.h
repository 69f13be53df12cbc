#pragma once

#include "objectstore/DBAccess.h"

#include <QStringList>

// The engine of the "Products" database that fills it from the catalogue files of a folder
// (the database's open name): products.json, technical.json, translations.tsv and the
// pictures they name under pictures/. The records keep the identities of the files. The
// program carries NordClima's demo catalogue as the folder DemoFolder.
//
// A row that breaks a rule of TCatalogueCheck, names a key that its table does not have or
// links to something that is not there is left out, and the reason is added to the
// problems. A file that is missing or not readable as a whole raises TMetaDBException
// (63, 64 or 702) and leaves the tables empty.
class TDemoCatalogueAccess : public TDBAccess
{
public:
    static const QString DemoFolder;

    void AccessDB(TDatabase& Database) override;

    // One line per row left out by the last AccessDB.
    const QStringList& GetProblems() const { return v_Problems; }

private:
    QStringList v_Problems;
};
