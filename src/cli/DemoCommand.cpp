#include "cli/CliCommand.h"

#include "demo/DemoProject.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int Demo(const QStringList& Args, QTextStream& Out)
{
    if (Args.size() != 1)
        throw TCliError{QStringLiteral("usage: demo OUT.exp")};
    const QString fileName = Args.first();
    TDemoProject::WriteDemoExport(fileName);
    const QJsonObject written{{QStringLiteral("file"), QFileInfo(fileName).absoluteFilePath()},
                              {QStringLiteral("client"), TDemoProject::ClientName},
                              {QStringLiteral("project"), TDemoProject::ProjectName}};
    Out << QJsonDocument(written).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> DemoCommands()
{
    return {{QStringLiteral("demo"), QStringLiteral("demo OUT.exp"), Demo}};
}
