#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

// A command of ventorama-cli: it prints its result to Out and returns the exit code; on
// failure it throws TCliError, which main prints as one line.
struct TCliCommand
{
    QString Name;
    QString Usage;
    // What --help after the command prints under its usage: what it does and an example.
    QString Help;
    std::function<int(const QStringList& Args, QTextStream& Out)> Run;
    // Drawing needs fonts, and fonts a GUI application (offscreen).
    bool Draws = false;
};

struct TCliError
{
    QString Message;
};

// The option "--Name VALUE" taken out of Args; empty when absent.
QString TakeOption(QStringList& Args, const QString& Name);
// The number given as --Name, which must lie within Min..Max; none when the option is absent.
// Both "." and "," are taken as the decimal separator.
std::optional<double> TakeNumber(QStringList& Args, const QString& Name, double Min, double Max);
// The option --Name given as one of two words: true for Yes, false for No, none when absent.
std::optional<bool> TakeChoice(QStringList& Args, const QString& Name, const QString& Yes,
                               const QString& No);

std::vector<TCliCommand> VersionCommands();
std::vector<TCliCommand> MessageCommands();
std::vector<TCliCommand> AirCommands();
std::vector<TCliCommand> DbCommands();
std::vector<TCliCommand> ExportInfoCommands();
std::vector<TCliCommand> RoomsCommands();
std::vector<TCliCommand> CatalogueCommands();
std::vector<TCliCommand> DemoCommands();
std::vector<TCliCommand> PictureCommands();
std::vector<TCliCommand> SimulateCommands();
std::vector<TCliCommand> ReportCommands();
std::vector<TCliCommand> CheckCommands();
std::vector<TCliCommand> ScheduleCommands();
