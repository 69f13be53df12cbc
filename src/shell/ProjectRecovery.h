#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The unsaved changes of the open project, kept beside the working copy with a marker
// naming the project, so that a program that dies loses none of them. A project saved to
// the record service or closed leaves neither.
class TProjectRecovery
{
public:
    struct TMarker
    {
        QString Email;
        qint64 ClientId = 0;
        qint64 ProjectId = 0;
        QString ClientName;
        QString ProjectName;
    };

    // Writes the open project's bytes, then the marker, each replaced only once complete;
    // nothing when the bytes are those kept last.
    void Keep(const TMarker& Marker);
    void Clear();

    // The marker left by a program that ended without saving or closing its project;
    // std::nullopt without one or when it cannot be read.
    static std::optional<TMarker> Find();
    // The kept project file.
    static QByteArray Content();

private:
    QByteArray v_LastKept;
};
