/*
 * Registers the version command, which prints the program name and the program and database
 * versions as indented JSON.
 */
#include "cli/CliCommand.h"

#include "foundation/ProgramVersion.h"

#include <QJsonDocument>
#include <QJsonObject>

std::vector<TCliCommand> VersionCommands()
{
    return {{QStringLiteral("version"), QStringLiteral("version"),
             QStringLiteral("The versions of the program and of its databases as JSON.\n"
                            "example: ventorama-cli version"),
             [](const QStringList& Args, QTextStream& Out) {
                 // Any argument is rejected; version --help still works because main answers
                 // --help before a command runs.
                 if (!Args.isEmpty())
                     throw TCliError{QStringLiteral("version takes no arguments")};
                 const QJsonObject version{
                     {QStringLiteral("program"), QString::fromLatin1(ProgramVersion::ProgramName)},
                     {QStringLiteral("version"), ProgramVersion::ToString(ProgramVersion::Program)},
                     {QStringLiteral("productDatabaseVersion"),
                      ProgramVersion::ToString(ProgramVersion::ProductDatabase)},
                     {QStringLiteral("userDatabaseVersion"),
                      ProgramVersion::ToString(ProgramVersion::UserDatabase)}};
                 Out << QJsonDocument(version).toJson(QJsonDocument::Indented);
                 return 0;
             }}};
}
