#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TExchangeDatabase;

// A project file with the client and project names an export file keeps it under (empty for
// a project file given as such).
struct TProjectFile
{
    QString Client;
    QString Project;
    QByteArray Data;
};

// Reads FileName, the user's export file, into Exchange; throws TCliError naming the file
// when it is missing, unreadable, damaged or not an export file of this program.
void LoadExportFile(TExchangeDatabase& Exchange, const QString& FileName);
// The project files FileName holds: those of an export file's projects, or the file itself
// when it is a project file. Needs the schema; throws TCliError when the file cannot be read.
std::vector<TProjectFile> ProjectFiles(const QString& FileName);
// Makes Bytes, a project file read from FileName, the open "SimulationProject"; throws
// TCliError naming FileName when Bytes are not a project file.
void OpenProjectFile(QByteArray Bytes, const QString& FileName);

class TAppMetaData;

// The schema and the demo catalogue that project files are opened with, for one command: the
// message table installed, the catalogue freed before the schema its records belong to.
class TProjectSchema
{
public:
    TProjectSchema();
    TProjectSchema(const TProjectSchema&) = delete;
    TProjectSchema& operator=(const TProjectSchema&) = delete;
    ~TProjectSchema();

private:
    std::unique_ptr<TAppMetaData> v_MetaData;
};
