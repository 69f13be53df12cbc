/*
 * Carries out the running program's side of a self-update. Start stores the new and old file names
 * in the settings hand-over section and writes the helper from the embedded resource into the
 * program folder. It then hands the version record to the catalogue's signed download. Once the
 * download is done, StartHelper gives the new file the running program's permissions and launches
 * the helper, detached, in that folder. CanReplace is checked before Start, and RemoveLeftovers
 * clears the helper and the old program at a later start.
 */
#include "shell/SelfUpdate.h"

#include "foundation/SettingsManager.h"
#include "foundation/UpdateHandOver.h"
#include "model/Version.h"
#include "online/OnlineCatalogue.h"
#include "online/ProgramSignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <stdexcept>

// The built helper, carried as a resource (shell/CMakeLists.txt). Outside any namespace,
// as the resource's initialiser is.
static QByteArray HelperBytes()
{
    // Registers the helper resource before the read below.
    Q_INIT_RESOURCE(helper);
    QFile resource(QStringLiteral(":/helper/Helper"));
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program carries no update helper");
    return resource.readAll();
}

namespace {

void WriteHelper(const QString& Folder)
{
    const QString path = QDir(Folder).filePath(UpdateHandOver::HelperFile);
    const QByteArray bytes = HelperBytes();
    // QSaveFile replaces the file only on commit, so a failed write leaves no partial helper under
    // the helper's name.
    QSaveFile file(path);
    // Gives read and execute to everyone and write to the owner only; each failure, including the
    // permission change after the commit, throws with the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit() ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther))
        throw std::runtime_error("cannot write the update helper \"" + path.toStdString() + "\"");
}

QString NewProgramPath(const SelfUpdate::TProgramPlace& Place)
{
    // Reads back the name that Start stored, so this depends on a Start having run before.
    return QDir(Place.Folder)
        .filePath(
            TSettingsManager::GetKey(UpdateHandOver::Section, UpdateHandOver::NewVersionKey, {}));
}

} // namespace

SelfUpdate::TProgramPlace SelfUpdate::TProgramPlace::Running()
{
    return {QCoreApplication::applicationDirPath(),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            ProgramSignature::BuiltInPublicKey()};
}

void SelfUpdate::RemoveLeftovers(const QString& Folder)
{
    const QDir folder(Folder);
    QFile::remove(folder.filePath(UpdateHandOver::HelperFile));
    QFile::remove(folder.filePath(UpdateHandOver::OldProgramFile));
}

bool SelfUpdate::CanReplace(const TProgramPlace& Place)
{
    const QFileInfo folder(Place.Folder);
    // Only the folder is tested, not the running program's file.
    return folder.isDir() && folder.isWritable();
}

QString SelfUpdate::NewProgramFile(const Cls_Version& Version)
{
    return UpdateHandOver::ProgramFile + Version.GetFileNameVersion();
}

void SelfUpdate::Start(const TProgramPlace& Place, const Cls_Version& Version,
                       std::function<void()> Downloaded, CB_FailTrigger Failed,
                       CB_ProgressTrigger Progress)
{
    const QString newFile = NewProgramFile(Version);
    // The hand-over values and the helper are in place before the download starts.
    TSettingsManager::SetKey(UpdateHandOver::Section, UpdateHandOver::NewVersionKey, newFile);
    TSettingsManager::SetKey(UpdateHandOver::Section, UpdateHandOver::OldVersionKey,
                             Place.ProgramFile);
    WriteHelper(Place.Folder);
    TOnlineCatalogue::DownloadVersion(
        TRepObject::CastRecord<Cls_Version>(Version.CopyObject(false)),
        QDir(Place.Folder).filePath(newFile), Place.PublicKey, std::move(Downloaded),
        std::move(Failed), std::move(Progress));
}

bool SelfUpdate::StartHelper(const TProgramPlace& Place)
{
    const QDir folder(Place.Folder);
    // The running file's permissions are read and set on the downloaded file named in the
    // settings.
    const QFile::Permissions running = QFile::permissions(folder.filePath(Place.ProgramFile));
    return QFile::setPermissions(NewProgramPath(Place), running) &&
           QProcess::startDetached(folder.filePath(UpdateHandOver::HelperFile), {}, Place.Folder);
}
