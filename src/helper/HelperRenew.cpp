#include "helper/HelperRenew.h"

#include "foundation/UpdateHandOver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

namespace {

QString HandOverValue(const QSettings& Settings, const QString& Key)
{
    return Settings.value(UpdateHandOver::Section + QLatin1Char('/') + Key).toString();
}

// A name with a folder in it could move files outside the program's folder.
bool IsBareFileName(const QString& Name)
{
    return !Name.isEmpty() && !Name.contains(QLatin1Char('/')) && Name != QLatin1String(".") &&
           Name != QLatin1String("..");
}

} // namespace

bool HelperRenew::Run(const QString& Folder, const QSettings& Settings)
{
    if (Settings.status() != QSettings::NoError)
        throw TRenewError("SettingsError", "Cannot read the settings");
    const QString newVersion = HandOverValue(Settings, UpdateHandOver::NewVersionKey);
    if (newVersion.isEmpty())
        return false;
    const QString oldVersion = HandOverValue(Settings, UpdateHandOver::OldVersionKey);
    if (!IsBareFileName(newVersion) || !IsBareFileName(oldVersion))
        throw TRenewError("SettingsError", "The hand-over values are no file names");
    const QDir folder(Folder);
    if (!QFile::rename(folder.filePath(oldVersion),
                       folder.filePath(UpdateHandOver::OldProgramFile)))
        throw TRenewError("RenameError", "Cannot rename Ventorama (old version)");
    const QString program = folder.filePath(UpdateHandOver::ProgramFile);
    if (!QFile::rename(folder.filePath(newVersion), program))
        throw TRenewError("RenameError", "Cannot rename Ventorama (new version)");
    if (!QProcess::startDetached(program, {}, Folder))
        throw TRenewError("StartError", "Cannot start Ventorama (new version)");
    return true;
}
