/*
 * Implements "demo", which writes the demo client and project to an export file and prints, as
 * JSON, where it went and under which names.
 */
#include "cli/CliCommand.h"

#include "demo/DemoProject.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int Demo(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    // removeAll returns how many were removed, so --force may appear anywhere and more than once.
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    if (rest.size() != 1)
        throw TCliError{QStringLiteral("usage: demo OUT.exp [--force]")};
    const QString fileName = rest.first();
    // Without --force, an existing file is refused before anything is written.
    if (!force && QFileInfo::exists(fileName))
        throw TCliError{
            QStringLiteral("%1 already exists; give --force to overwrite it").arg(fileName)};
    TDemoProject::WriteDemoExport(fileName);
    // The path is printed as an absolute path, whatever form the argument had.
    const QJsonObject written{{QStringLiteral("file"), QFileInfo(fileName).absoluteFilePath()},
                              {QStringLiteral("client"), TDemoProject::ClientName},
                              {QStringLiteral("project"), TDemoProject::ProjectName}};
    Out << QJsonDocument(written).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> DemoCommands()
{
    return {{QStringLiteral("demo"), QStringLiteral("demo OUT.exp [--force]"),
             QStringLiteral(
                 "Writes the demo client and project as an export file. An existing file is only "
                 "overwritten with --force.\n"
                 "example: ventorama-cli demo demo.exp"),
             Demo}};
}
