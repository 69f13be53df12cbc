/*
 * Collects the commands of every group, picks the Qt application type and runs the command named
 * by the first argument. Exit code 0 means success or help, 1 a failed command and 2 a usage
 * error.
 */
#include "cli/CliCommand.h"

#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace {

std::vector<TCliCommand> AllCommands()
{
    std::vector<TCliCommand> commands;
    // The group order sets the order of the usage listing, and on a repeated name the first
    // command wins, since dispatch returns at the first match.
    for (auto group : {VersionCommands, MessageCommands, AirCommands, DbCommands, CatalogueCommands,
                       ExportInfoCommands, RoomsCommands, DemoCommands, PictureCommands,
                       SimulateCommands, ReportCommands, CheckCommands, ScheduleCommands})
        for (TCliCommand& command : group())
            commands.push_back(std::move(command));
    return commands;
}

void PrintUsage(QTextStream& err, const std::vector<TCliCommand>& commands)
{
    err << "usage: ventorama-cli COMMAND [ARGUMENTS]\n"
           "       ventorama-cli COMMAND --help\ncommands:\n";
    for (const TCliCommand& command : commands)
        err << "  " << command.Usage << '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<TCliCommand> commands = AllCommands();
    // The tool never opens a window.
    const bool draws =
        argc > 1 && std::any_of(commands.begin(), commands.end(), [&](const TCliCommand& command) {
            return command.Draws && command.Name == QString::fromLocal8Bit(argv[1]);
        });
    std::unique_ptr<QCoreApplication> app;
    // Only a command marked Draws gets a QGuiApplication; argv is matched by hand because no
    // application exists yet to hold the arguments.
    if (draws) {
        // The platform is set before the application is constructed, since Qt picks its platform
        // plugin at construction.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("NordClima"));
    QCoreApplication::setApplicationName(QStringLiteral("Ventorama"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    // With no arguments the usage goes to stderr with exit 2; with --help it goes to stdout with
    // exit 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        PrintUsage(args.isEmpty() ? err : out, commands);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const TCliCommand& command : commands) {
        if (command.Name != name)
            continue;
        // --help anywhere after the command name shows that command's help, so no command ever
        // receives --help.
        if (args.contains(QLatin1String("--help"))) {
            out << "usage: ventorama-cli " << command.Usage << "\n\n" << command.Help << '\n';
            return 0;
        }
        try {
            return command.Run(args, out);
        } catch (const TCliError& error) {
            err << "ventorama-cli: " << error.Message << '\n';
            return 1;
        } catch (const std::exception& error) {
            err << "ventorama-cli: " << QString::fromUtf8(error.what()) << '\n';
            return 1;
        }
    }
    err << "ventorama-cli: unknown command \"" << name << "\"\n";
    PrintUsage(err, commands);
    return 2;
}
