#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The project files FileName holds: those of an export file's projects, or the file itself
// when it is a project file. Needs the schema; throws TCliError when the file cannot be read.
std::vector<QByteArray> ProjectFiles(const QString& FileName);
// Makes Bytes, a project file, the open "SimulationProject".
void OpenProjectFile(QByteArray Bytes);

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
