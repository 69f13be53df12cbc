#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The open project's file: the "SimulationProject" database, kept in a working copy
// "SimProject.bfs" in the per-user data folder (mode 0700, so that other users of the
// machine cannot read an open project) while the project is open. The bytes of the file
// travel in the project's content record.
class THandleProjects
{
public:
    // The per-user data folder, created when absent.
    static QString GetWorkingFolder();
    static QString GetWorkingCopyName();

    // Makes "SimulationProject" the project file held in Content, or an empty project
    // without content, and writes it into the working copy. The records of the previously
    // open project are gone then. Content that is no project file raises (messages 87,
    // 88, 702) and leaves no project open and the working copy as it was.
    static void OpenSimProject(const std::optional<QByteArray>& Content);
    // Writes the open project into the working copy (replaced only once complete) and
    // clears its changed flag; with GetItAsStream, returns the file's bytes. Message 77
    // when no project is open, 65 when the file cannot be written.
    static std::optional<QByteArray> SaveSimProject(bool GetItAsStream);
    // The open project's file as bytes, written from memory: the working copy and the
    // changed flag stay as they are. Message 77 when no project is open.
    static QByteArray SnapshotSimProject();
    // Writes a project file's bytes; the file is replaced only once they are all written.
    // Message 65 when it cannot be written.
    static void WriteProjectFile(const QString& FileName, const QByteArray& Bytes);
    // Whether the open project changed since it was opened or saved.
    static bool SimProjectChanged();
};
