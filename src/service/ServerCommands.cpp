/*
 * Implements the command-line commands of the server and binds each one to the shared setup. Each
 * command first takes its options out of Args. Positional then checks that exactly the expected
 * positional arguments remain, so any leftover "--" argument is reported as an unknown option.
 * Commands with "--data" open or initialise the service folder through OpenFolder. Wrong arguments
 * throw TUsageError, and failures throw std::runtime_error or whatever the called services throw.
 */
#include "service/ServerCommands.h"

#include "service/AccountStore.h"
#include "service/ProgramFiles.h"
#include "service/RecordService.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceFolder.h"
#include "service/ServiceSql.h"
#include "service/VersionRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace {

// "--Name VALUE" taken out of Args; empty when absent.
QString TakeOption(QStringList& Args, const QString& Name)
{
    // Only the first occurrence is taken. A repeated option leaves its second copy in Args, and
    // Positional then rejects it. Example: {"--data","d","x"} yields "d" and leaves {"x"}.
    const qsizetype at = Args.indexOf(Name);
    if (at < 0)
        return {};
    if (at + 1 >= Args.size())
        throw TUsageError{Name + QStringLiteral(" needs a value")};
    const QString value = Args.at(at + 1);
    Args.remove(at, 2);
    return value;
}

bool TakeFlag(QStringList& Args, const QString& Name)
{
    // Removes every copy, so a repeated flag counts once.
    return Args.removeAll(Name) > 0;
}

// The positional arguments, once every option has been taken out.
QStringList Positional(const QStringList& Args, qsizetype Count)
{
    for (const QString& arg : Args)
        if (arg.startsWith(QLatin1String("--")))
            throw TUsageError{QStringLiteral("unknown option ") + arg};
    // Example: "add-user --data d a@b c" leaves two positional arguments where one is expected,
    // and the command is refused.
    if (Args.size() != Count)
        throw TUsageError{QStringLiteral("%1 argument(s) expected").arg(Count)};
    return Args;
}

int Number(const QString& Text)
{
    bool ok = false;
    const int value = Text.toInt(&ok);
    // Accepts non-negative integers only. Example: "12" stands for version 1.2.
    if (!ok || value < 0)
        throw TUsageError{
            QStringLiteral("\"%1\" is no version number (major * 10 + minor)").arg(Text)};
    return value;
}

std::unique_ptr<TServiceFolder> OpenFolder(QStringList& Args, const TServerSetup& Setup)
{
    const QString folder = TakeOption(Args, QStringLiteral("--data"));
    // Every folder command needs this option, so a missing one is a usage error.
    if (folder.isEmpty())
        throw TUsageError{QStringLiteral("--data DIR is required")};
    auto opened = std::make_unique<TServiceFolder>(
        folder, Setup.MetaData, TCatalogueSource{Setup.DemoCatalogueFolder, Setup.CatalogueLoader});
    // Warns when the folder reports a fresh initialisation while the build has no catalogue
    // loader.
    if (opened->WasInitialised() && !Setup.CatalogueLoader)
        std::cerr << "ventorama-server: this build has no catalogue loader; "
                  << folder.toStdString() << " starts without catalogue\n";
    return opened;
}

QString ReadPassword()
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    // Echo is turned off only when stdin is a terminal whose settings could be read. Piped input
    // is read with no prompt.
    if (terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
        std::cerr << "Password: " << std::flush;
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    // Strips a carriage return so that input ending lines with CRLF gives the same password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

int Serve(QStringList& Args, QTextStream& Out, const TServerSetup& Setup)
{
    TServiceOptions options;
    const QString listen = TakeOption(Args, QStringLiteral("--listen"));
    // Splits at the last colon, so an IPv6 host works. Example: "[::1]:8080" gives host "::1"
    // after the brackets are stripped, and port 8080.
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = listen.mid(colon + 1).toInt(&portOk);
    // colon <= 0 rejects both a missing colon and an empty host such as ":8080".
    if (colon <= 0 || !portOk || port < 0 || port > 65535)
        throw TUsageError{QStringLiteral("--listen HOST:PORT is required")};
    options.ListenHost = listen.left(colon);
    if (options.ListenHost.startsWith(QLatin1Char('[')) &&
        options.ListenHost.endsWith(QLatin1Char(']')))
        options.ListenHost = options.ListenHost.mid(1, options.ListenHost.size() - 2);
    options.ListenPort = port;
    options.TlsCertFile = TakeOption(Args, QStringLiteral("--tls-cert"));
    options.TlsKeyFile = TakeOption(Args, QStringLiteral("--tls-key"));
    options.OpenRegistration = TakeFlag(Args, QStringLiteral("--open-registration"));
    const std::unique_ptr<TServiceFolder> folder = OpenFolder(Args, Setup);
    // Runs after every option, including OpenFolder's "--data", has been taken, so only stray
    // arguments remain.
    Positional(Args, 0);

    // The server's threads inherit the mask, so that the signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSignals, signal);
    // Blocking must precede Start. Otherwise a server thread could receive a stop signal and run
    // its default action instead of leaving the signal to sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TRecordService service(*folder, options);
    const int boundPort = service.Start();
    Out << "listening on " << (options.TlsCertFile.isEmpty() ? "http" : "https") << "://"
        << listen.left(colon) << ':' << boundPort << Qt::endl;
    int received = 0;
    // The main thread waits here until one of the three signals arrives, then stops the service.
    sigwait(&stopSignals, &received);
    service.Stop();
    return 0;
}

int AddUser(QStringList& Args, QTextStream& Out, const TServerSetup& Setup)
{
    // Taken before OpenFolder and Positional, so the flag may appear anywhere among the arguments.
    const bool privileged = TakeFlag(Args, QStringLiteral("--privileged"));
    const std::unique_ptr<TServiceFolder> folder = OpenFolder(Args, Setup);
    const QString email = Positional(Args, 1).first();
    // The password is read only after the folder has opened. The result is true when a new account
    // was made.
    const bool created = folder->GetAccounts().SetAccount(
        email, ReadPassword(),
        privileged ? TAccountStore::PrivilegedUserType : TAccountStore::OrdinaryUserType);
    Out << (created ? "created" : "updated") << " account " << email.trimmed()
        << (privileged ? " (privileged)" : "") << Qt::endl;
    return 0;
}

int ImportCatalogue(QStringList& Args, QTextStream& Out, const TServerSetup& Setup)
{
    const std::unique_ptr<TServiceFolder> folder = OpenFolder(Args, Setup);
    const QString catalogue = Positional(Args, 1).first();
    // The loader is checked only after the folder is opened, so the folder may already be
    // initialised when this refuses.
    if (!Setup.CatalogueLoader)
        throw std::runtime_error("this build has no catalogue loader");
    const QMap<QString, int> counts =
        TCatalogueImport::Import(*folder, TCatalogueSource{catalogue, Setup.CatalogueLoader});
    // QMap iterates in key order, so the counts print sorted by name.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        Out << it.key() << ": " << it.value() << " records\n";
    Out.flush();
    return 0;
}

int SetVersion(QStringList& Args, QTextStream& Out, const TServerSetup& Setup)
{
    const std::unique_ptr<TServiceFolder> folder = OpenFolder(Args, Setup);
    const QStringList args = Positional(Args, 4);
    const int program = Number(args[1]);
    const int productDatabase = Number(args[2]);
    const int userDatabase = Number(args[3]);
    // Commit is reached only when Write returns normally.
    TSqlTransaction transaction(folder->GetDatabase());
    VersionRecord::Write(folder->GetRecords(), args[0], program, productDatabase, userDatabase);
    transaction.Commit();
    Out << "version of " << args[0] << ": " << program << ' ' << productDatabase << ' '
        << userDatabase << Qt::endl;
    return 0;
}

int PublishProgram(QStringList& Args, QTextStream& Out, const TServerSetup& Setup)
{
    const std::unique_ptr<TServiceFolder> folder = OpenFolder(Args, Setup);
    const QStringList files = Positional(Args, 2);
    // The first positional argument is the program file and the second is its signature.
    folder->GetPrograms().Publish(files[0], files[1]);
    Out << "published " << files[0] << Qt::endl;
    return 0;
}

// The secret key file holds the seed only; its owner alone may read it.
int SigningKey(QStringList& Args, QTextStream& Out, const TServerSetup&)
{
    const QString keyFile = Positional(Args, 1).first();
    // Refuses to overwrite an existing key.
    if (QFileInfo::exists(keyFile))
        throw std::runtime_error("\"" + keyFile.toStdString() + "\" exists already");
    const ServiceCrypto::TSigningKey key = ServiceCrypto::NewSigningKey();
    QSaveFile file(keyFile);
    // Owner-only permissions are set before the seed is written. QSaveFile makes the file appear
    // only on commit, and the size check includes the line feed.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key.SeedHex + '\n') != key.SeedHex.size() + 1 || !file.commit())
        throw std::runtime_error("cannot write \"" + keyFile.toStdString() + "\"");
    Out << "public key " << key.PublicKeyHex << Qt::endl;
    return 0;
}

int SignProgram(QStringList& Args, QTextStream& Out, const TServerSetup&)
{
    const QString keyFile = TakeOption(Args, QStringLiteral("--key"));
    if (keyFile.isEmpty())
        throw TUsageError{QStringLiteral("--key KEYFILE is required")};
    const QString program = Positional(Args, 1).first();
    QFile key(keyFile);
    if (!key.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read \"" + keyFile.toStdString() + "\"");
    QFile content(program);
    if (!content.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read \"" + program.toStdString() + "\"");
    const QByteArray signature =
        ServiceCrypto::SignDetached(content.readAll(), key.readAll().trimmed());
    const QString signatureFile = program + QStringLiteral(".sig");
    QSaveFile file(signatureFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(signature) != signature.size() ||
        !file.commit())
        throw std::runtime_error("cannot write \"" + signatureFile.toStdString() + "\"");
    Out << "signed " << program << " in " << signatureFile << Qt::endl;
    return 0;
}

} // namespace

std::vector<TServerCommand> ServerCommands(const TServerSetup& Setup)
{
    using TRun = int (*)(QStringList&, QTextStream&, const TServerSetup&);
    // TRun is a plain function pointer, so only capture-less functions fit. The inner lambda
    // copies Setup, so each command keeps its own loader and folder path and shares only the
    // referenced MetaData.
    const auto bind = [&Setup](TRun Run) {
        return [Run, Setup](QStringList& Args, QTextStream& Out) { return Run(Args, Out, Setup); };
    };
    return {
        {QStringLiteral("serve"),
         QStringLiteral("serve --data DIR --listen HOST:PORT [--tls-cert FILE --tls-key FILE] "
                        "[--open-registration]"),
         bind(Serve)},
        {QStringLiteral("add-user"),
         QStringLiteral("add-user --data DIR EMAIL [--privileged]   (password on standard input)"),
         bind(AddUser)},
        {QStringLiteral("import-catalogue"),
         QStringLiteral("import-catalogue --data DIR CATALOGUE_DIR"), bind(ImportCatalogue)},
        {QStringLiteral("set-version"),
         QStringLiteral("set-version --data DIR NAME PROGRAM PRODUCT_DB USER_DB   (each major * "
                        "10 + minor)"),
         bind(SetVersion)},
        {QStringLiteral("publish-program"),
         QStringLiteral("publish-program --data DIR FILE SIGNATURE"), bind(PublishProgram)},
        {QStringLiteral("signing-key"),
         QStringLiteral("signing-key KEYFILE   (writes a new secret key, prints its public key)"),
         bind(SigningKey)},
        {QStringLiteral("sign-program"),
         QStringLiteral("sign-program FILE --key KEYFILE   (writes FILE.sig)"), bind(SignProgram)},
    };
}
