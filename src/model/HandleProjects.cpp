#include "model/HandleProjects.h"

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "objectstore/MetaDBException.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

TDatabase& SimulationProject()
{
    return TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
}

} // namespace

void THandleProjects::WriteProjectFile(const QString& FileName, const QByteArray& Bytes)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit())
        TMetaDBException::MetaRaise(65, SimulationProject().GetLogicalDBName(), FileName);
}

QString THandleProjects::GetWorkingFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    return folder;
}

QString THandleProjects::GetWorkingCopyName()
{
    const QString folder = GetWorkingFolder();
    const QString name = QStringLiteral("SimProject.bfs");
    if (folder.isEmpty())
        TMetaDBException::MetaRaise(65, SimulationProject().GetLogicalDBName(), name);
    return QDir(folder).filePath(name);
}

// The content is read from memory before the working copy is touched, so that a damaged
// content leaves the previous working copy on disk, and the database gets its file names
// only once all went well, so that nothing can be saved over the working copy after a
// failure.
void THandleProjects::OpenSimProject(const std::optional<QByteArray>& Content)
{
    TDatabase& database = SimulationProject();
    auto* engine = &TDBAccess::AccessRegister<TBinFileDBAccess>(database);
    TDBAccess::SaveRegister<TBinFileDBAccess>(database);
    database.SetOpenDBName(QString());
    try {
        QBuffer buffer;
        if (Content && !Content->isEmpty()) {
            buffer.setData(*Content);
        } else {
            buffer.open(QIODevice::WriteOnly);
            engine->WriteDB(database, buffer);
            buffer.close();
        }
        buffer.open(QIODevice::ReadOnly);
        engine->LoadDB(database, buffer);
        const QString workingCopy = GetWorkingCopyName();
        WriteProjectFile(workingCopy, buffer.data());
        database.SetOpenDBName(workingCopy);
        database.SetHasChanged(false);
    } catch (...) {
        TDBAccess::AccessRegister<TBinFileDBAccess>(database);
        throw;
    }
}

std::optional<QByteArray> THandleProjects::SaveSimProject(bool GetItAsStream)
{
    TDatabase& database = SimulationProject();
    if (database.GetOpenDBName().isEmpty())
        TMetaDBException::MetaRaise(77, database.GetLogicalDBName());
    const QString workingCopy = GetWorkingCopyName();
    database.SetSaveDBName(workingCopy);
    database.SaveDB();
    if (!GetItAsStream)
        return std::nullopt;
    QFile file(workingCopy);
    if (!file.open(QIODevice::ReadOnly))
        TMetaDBException::MetaRaise(64, database.GetLogicalDBName(), workingCopy);
    return file.readAll();
}

QByteArray THandleProjects::SnapshotSimProject()
{
    TDatabase& database = SimulationProject();
    auto* engine = dynamic_cast<TBinFileDBAccess*>(database.GetAccessEngine());
    if (!engine || database.GetOpenDBName().isEmpty())
        TMetaDBException::MetaRaise(77, database.GetLogicalDBName());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!engine->WriteDB(database, buffer))
        TMetaDBException::MetaRaise(65, database.GetLogicalDBName(), database.GetOpenDBName());
    return buffer.data();
}

bool THandleProjects::SimProjectChanged()
{
    return SimulationProject().GetHasChanged();
}
