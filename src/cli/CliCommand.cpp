/*
 * Implements the option parsers the commands share; each removes what it reads from Args so
 * callers can reject whatever remains.
 */
#include "cli/CliCommand.h"

#include <QLocale>

QString TakeOption(QStringList& Args, const QString& Name)
{
    // Only the first occurrence is taken; a repeated option stays in Args for the caller's
    // leftover check.
    const qsizetype at = Args.indexOf(QStringLiteral("--") + Name);
    if (at < 0)
        return {};
    // The next word is the value whatever it is, so "--folder --all" takes "--all" as the folder.
    if (at + 1 >= Args.size())
        throw TCliError{QStringLiteral("--%1 needs a value").arg(Name)};
    const QString value = Args.at(at + 1);
    Args.remove(at, 2);
    return value;
}

std::optional<double> TakeNumber(QStringList& Args, const QString& Name, double Min, double Max)
{
    QString text = TakeOption(Args, Name);
    // An empty value, as from --temperature "", counts as absent.
    if (text.isEmpty())
        return std::nullopt;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // Commas become dots before C-locale parsing with group separators rejected: "1,5" gives 1.5,
    // while "1,000.5" turns into "1.000.5" and fails.
    const double value = c.toDouble(text.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    // Both bounds are inclusive, and a NaN fails the comparison.
    if (!ok || !(value >= Min && value <= Max))
        throw TCliError{QStringLiteral("--%1 must be a number from %2 to %3, not \"%4\"")
                            .arg(Name)
                            .arg(Min)
                            .arg(Max)
                            .arg(text)};
    return value;
}

std::optional<bool> TakeChoice(QStringList& Args, const QString& Name, const QString& Yes,
                               const QString& No)
{
    const QString value = TakeOption(Args, Name);
    if (value.isEmpty())
        return std::nullopt;
    if (value == Yes)
        return true;
    if (value == No)
        return false;
    throw TCliError{QStringLiteral("--%1 must be %2 or %3, not \"%4\"").arg(Name, Yes, No, value)};
}
