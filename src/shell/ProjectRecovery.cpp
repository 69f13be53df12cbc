/*
 * Keeps a crash copy of the open project as two files in the working folder: the project's bytes
 * and a compact JSON marker naming the user, client and project. Keep writes the bytes before the
 * marker and Clear removes the marker first, so a marker never exists without content written
 * before it. Find accepts a marker only when the content file exists, and Content returns those
 * bytes.
 */
#include "shell/ProjectRecovery.h"

#include "model/HandleProjects.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString ContentFile()
{
    return QDir(THandleProjects::GetWorkingFolder())
        .filePath(QStringLiteral("SimProject.recovery.bfs"));
}

QString MarkerFile()
{
    return QDir(THandleProjects::GetWorkingFolder())
        .filePath(QStringLiteral("SimProject.recovery.json"));
}

} // namespace

void TProjectRecovery::Keep(const TMarker& Marker)
{
    const QByteArray content = THandleProjects::SnapshotSimProject();
    // The marker check means a removed marker rewrites both files even when the bytes have not
    // changed.
    if (content == v_LastKept && QFile::exists(MarkerFile()))
        return;
    // The marker goes last: it never names a project file that is not complete.
    THandleProjects::WriteProjectFile(ContentFile(), content);
    const QJsonObject marker{{QStringLiteral("email"), Marker.Email},
                             {QStringLiteral("clientId"), Marker.ClientId},
                             {QStringLiteral("projectId"), Marker.ProjectId},
                             {QStringLiteral("client"), Marker.ClientName},
                             {QStringLiteral("project"), Marker.ProjectName}};
    THandleProjects::WriteProjectFile(MarkerFile(),
                                      QJsonDocument(marker).toJson(QJsonDocument::Compact));
    v_LastKept = content;
}

void TProjectRecovery::Clear()
{
    // The marker goes first, so dying between the two removals leaves only content, which Find
    // ignores.
    QFile::remove(MarkerFile());
    QFile::remove(ContentFile());
    v_LastKept.clear();
}

std::optional<TProjectRecovery::TMarker> TProjectRecovery::Find()
{
    QFile file(MarkerFile());
    if (!QFile::exists(ContentFile()) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 KiB is read; text that is not a JSON object gives an empty object, which the
    // check below rejects.
    const QJsonObject marker = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    TMarker found{marker.value(QStringLiteral("email")).toString(),
                  marker.value(QStringLiteral("clientId")).toInteger(),
                  marker.value(QStringLiteral("projectId")).toInteger(),
                  marker.value(QStringLiteral("client")).toString(),
                  marker.value(QStringLiteral("project")).toString()};
    // Missing keys read as empty strings and 0 and are rejected here; the client and project names
    // are not checked.
    if (found.Email.isEmpty() || found.ClientId <= 0 || found.ProjectId <= 0)
        return std::nullopt;
    return found;
}

QByteArray TProjectRecovery::Content()
{
    QFile file(ContentFile());
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
