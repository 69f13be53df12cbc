#pragma once

#include <QString>

// What the window program and the update helper share: the settings section the window
// writes before an update and the helper reads, and the file names in the program's folder.
namespace UpdateHandOver {

inline const QString Section = QStringLiteral("Renew");
// The file name (without folder) of the downloaded new program.
inline const QString NewVersionKey = QStringLiteral("NewVersion");
// The file name (without folder) of the running program.
inline const QString OldVersionKey = QStringLiteral("OldVersion");

inline const QString HelperFile = QStringLiteral("Helper");
inline const QString ProgramFile = QStringLiteral("Ventorama");
inline const QString OldProgramFile = QStringLiteral("Ventorama_Old");

} // namespace UpdateHandOver
