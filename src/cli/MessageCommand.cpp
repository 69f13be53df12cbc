/*
 * Registers the "message" command, which prints one of the program's numbered messages with its
 * parameters, translated when --language is given.
 */
#include "cli/CliCommand.h"

#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/Translation.h"

std::vector<TCliCommand> MessageCommands()
{
    return {
        {QStringLiteral("message"), QStringLiteral("message N [PARAM...] [--language CODE]"),
         QStringLiteral("The program's message number N with its parameters, in a language (en, "
                        "fr, es, pt, ro).\n"
                        "example: ventorama-cli message 62 Products x.bfs --language fr"),
         [](const QStringList& Args, QTextStream& Out) {
             QStringList rest = Args;
             const QString language = TakeOption(rest, QStringLiteral("language"));
             // The code is compared upper-cased, so "fr" and "FR" are both accepted. The form the
             // user gave is passed on unchanged to NameToIndex.
             if (!language.isEmpty() && !TTranslation::LanguageCodes().contains(language.toUpper()))
                 throw TCliError{
                     QStringLiteral("unknown language \"%1\" (one of %2)")
                         .arg(language, TTranslation::LanguageCodes().join(QLatin1String(", ")))};
             if (rest.isEmpty())
                 throw TCliError{QStringLiteral("message needs a message number")};
             bool ok = false;
             // The first remaining argument is the number. "abc", "0" or one above MessageCount
             // are refused, and every later argument becomes a parameter of the message.
             const int number = rest.takeFirst().toInt(&ok);
             if (!ok || number < 1 || number > TFrm_Msgs::MessageCount)
                 throw TCliError{
                     QStringLiteral("messages are numbered 1 to %1").arg(TFrm_Msgs::MessageCount)};
             // A local message table is used, translated only when a language was given; it is not
             // installed.
             TFrm_Msgs messages;
             if (!language.isEmpty())
                 TFormTranslation::FormToTranslate(&messages, TTranslation::NameToIndex(language));
             Out << messages.GetUnicodeString(number, rest) << '\n';
             return 0;
         }}};
}
