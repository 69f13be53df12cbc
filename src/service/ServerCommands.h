#pragma once

#include "service/CatalogueImport.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

class TMetaData;

// A command of ventorama-server: it prints its result to Out and returns the exit code.
// Wrong arguments throw TUsageError, failures std::exception; main prints either as one
// line.
struct TServerCommand
{
    QString Name;
    QString Usage;
    std::function<int(QStringList& Args, QTextStream& Out)> Run;
};

struct TUsageError
{
    QString Message;
};

// What the commands are built with: the schema (whose "Products" database the loader
// fills), the catalogue loader of this build (none: import-catalogue refuses) and the
// demo catalogue that a new folder starts with.
struct TServerSetup
{
    TMetaData& MetaData;
    TCatalogueLoader CatalogueLoader;
    QString DemoCatalogueFolder;
};

// serve, add-user, import-catalogue, set-version and publish-program, each with "--data
// DIR", the service folder, which is initialised on first use; signing-key and
// sign-program, which make and use the key that signs the published program files.
std::vector<TServerCommand> ServerCommands(const TServerSetup& Setup);
