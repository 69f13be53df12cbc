#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "objectstore/DBAccess.h"
#include "service/LocalService.h"
#include "service/ServerCommands.h"

#include <QCoreApplication>

namespace {

void PrintUsage(QTextStream& Stream, const std::vector<TServerCommand>& Commands)
{
    Stream << "usage: ventorama-server COMMAND [ARGUMENTS]\ncommands:\n";
    for (const TServerCommand& command : Commands)
        Stream << "  " << command.Usage << '\n';
    Stream.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    TFrm_Msgs messages;
    messages.Install();
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    // The catalogue loader fills this database, which keeps what it is given.
    TDBAccess::AccessRegister<TDBAccess>(*metaData->GetDatabase(TAppMetaData::Products));

    // The demo catalogue format's loader, which new folders start with.
    const TCatalogueSource demo = TLocalService::DemoCatalogue();
    const std::vector<TServerCommand> commands =
        ServerCommands({*metaData, demo.Loader, demo.Folder});

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        PrintUsage(args.isEmpty() ? err : out, commands);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const TServerCommand& command : commands) {
        if (command.Name != name)
            continue;
        try {
            return command.Run(args, out);
        } catch (const TUsageError& error) {
            err << "ventorama-server " << name << ": " << error.Message << '\n';
            PrintUsage(err, commands);
            return 2;
        } catch (const std::exception& error) {
            err << "ventorama-server: " << QString::fromUtf8(error.what()) << Qt::endl;
            return 1;
        }
    }
    err << "ventorama-server: unknown command \"" << name << "\"\n";
    PrintUsage(err, commands);
    return 2;
}
