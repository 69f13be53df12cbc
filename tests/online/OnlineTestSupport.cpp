/*
 * Supports the online tests by driving the server program on a temporary data directory, both for
 * one-shot commands and as a listening server on a free local port. It also sets up one
 * program-wide client environment and a fixture that connects that environment to a fresh server
 * for each test. TOnlineFixture::SetUp starts the server before pointing the service at it, and
 * TearDown releases the client-side state before stopping the server. ServeUntil pumps the Qt
 * event loop so asynchronous replies, such as the sign-in callbacks, can arrive.
 */
#include "OnlineTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/MessageTable.h"
#include "foundation/SettingsManager.h"
#include "model/User.h"
#include "online/DreamFactory.h"
#include "online/OnlineCatalogue.h"
#include "online/SignIn.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

TServerProcess::TServerProcess()
{
    EXPECT_TRUE(v_Dir.isValid());
}

TServerProcess::~TServerProcess()
{
    Stop();
}

// The subcommand comes first, then the data directory, then the remaining arguments, so Args must
// not be empty. The input is written and standard input closed so the command sees end of input.
// The fatal assertions return from this function on failure, and a non-zero exit shows standard
// error.
void TServerProcess::RunCommand(const QStringList& Args, const QByteArray& Input)
{
    QProcess process;
    process.start(QStringLiteral(VENTORAMA_BIN_DIR "/ventorama-server"),
                  QStringList{Args.first(), QStringLiteral("--data"), v_Dir.path()} + Args.mid(1));
    ASSERT_TRUE(process.waitForStarted(30000));
    process.write(Input);
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

void TServerProcess::AddAccount(const QString& Email, const QString& Password, bool Privileged)
{
    QStringList args{QStringLiteral("add-user"), Email};
    if (Privileged)
        args << QStringLiteral("--privileged");
    // The password goes through standard input, ended by a newline, not through the arguments.
    RunCommand(args, Password.toUtf8() + '\n');
}

void TServerProcess::SetVersion(const QString& ProgName, int Program, int ProductDB, int UserDB)
{
    RunCommand({QStringLiteral("set-version"), ProgName, QString::number(Program),
                QString::number(ProductDB), QString::number(UserDB)});
}

void TServerProcess::PublishProgram(const QString& File, const QString& Signature)
{
    RunCommand({QStringLiteral("publish-program"), File, Signature});
}

// Runs the server program without a data directory and returns its standard output. Failures are
// only recorded, so the output is returned even then.
QString RunServerTool(const QStringList& Args)
{
    QProcess process;
    process.start(QStringLiteral(VENTORAMA_BIN_DIR "/ventorama-server"), Args);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Listening on port 0 lets the system choose a free port. The loop reads standard output until the
// line with the bound address appears, the process exits, or 120 seconds pass.
void TServerProcess::Start()
{
    v_Process = std::make_unique<QProcess>();
    v_Process->start(QStringLiteral(VENTORAMA_BIN_DIR "/ventorama-server"),
                     {QStringLiteral("serve"), QStringLiteral("--data"), v_Dir.path(),
                      QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
    ASSERT_TRUE(v_Process->waitForStarted(30000));
    QByteArray output;
    const QRegularExpression listening(QStringLiteral("listening on http://127.0.0.1:(\\d+)"));
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && v_Process->state() == QProcess::Running) {
        v_Process->waitForReadyRead(1000);
        output += v_Process->readAllStandardOutput();
        // Output may arrive in pieces, so the whole collected text is matched each time.
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            v_Port = match.captured(1).toInt();
            return;
        }
    }
    FAIL() << "the server did not start: " << v_Process->readAllStandardError().toStdString();
}

// Does nothing before Start or after an earlier Stop. It asks the server to end, kills it if it
// has not ended within 30 seconds, and waits again before dropping the process.
void TServerProcess::Stop()
{
    if (!v_Process)
        return;
    v_Process->terminate();
    if (!v_Process->waitForFinished(30000))
        v_Process->kill();
    v_Process->waitForFinished(30000);
    v_Process.reset();
}

QString TServerProcess::GetApiKeyFile() const
{
    return QDir(v_Dir.path()).filePath(QStringLiteral("api-key"));
}

QString TServerProcess::GetApiKey() const
{
    QFile file(GetApiKeyFile());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Returns the key file's content with surrounding whitespace removed.
    return QString::fromLatin1(file.readAll().trimmed());
}

namespace {

// QCoreApplication needs its argc and argv to stay valid, so they are members declared before it
// and live as long as it does. The constructor body runs once all members exist. It points
// settings and data at the temporary directory before the settings and metadata are opened, then
// registers TDreamFactory access for the active-user and product databases.
struct TOnlineProgram
{
    TOnlineProgram()
    {
        // No keyring in tests: the password is then simply not remembered.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_TRUE(SettingsDir.isValid());
        // Set before TSettingsManager opens the settings, so that settings are read and written
        // under the temporary directory.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SettingsDir.path());
        qputenv("XDG_DATA_HOME",
                QDir(SettingsDir.path()).filePath(QStringLiteral("data")).toUtf8());
        TSettingsManager::OpenSettings(QStringLiteral("NordClima"), QStringLiteral("Ventorama"));
        Messages.Install();
        MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDBAccess::AccessRegister<TDreamFactory>(*MetaData->GetDatabase(TAppMetaData::ActiveUser));
        TDBAccess::AccessRegister<TDreamFactory>(*MetaData->GetDatabase(TAppMetaData::Products));
    }

    int Argc = 1;
    char Name[16] = "online_test";
    char* Argv[2] = {Name, nullptr};
    QCoreApplication Application{Argc, Argv};
    QTemporaryDir SettingsDir;
    TFrm_Msgs Messages;
    std::unique_ptr<TAppMetaData> MetaData;
};

TOnlineProgram* Program = nullptr;

} // namespace

// Builds the environment on the first call only; later calls reuse it.
void SetUpOnlineProgram()
{
    if (!Program)
        Program = new TOnlineProgram();
}

TAppMetaData& OnlineMetaData()
{
    SetUpOnlineProgram();
    return *Program->MetaData;
}

void UseService(const QString& BaseUrl, const QString& ApiKey, const TTransportSettings& Transport)
{
    TDreamFactory::SetService(BaseUrl, ApiKey, Transport);
}

// The condition is checked before the deadline, so one that already holds returns true at once.
// Between checks, events are handled for up to 50 ms, followed by a 5 ms sleep. Returns false once
// the deadline passes while the condition is still false.
bool ServeUntil(const std::function<bool()>& Condition, int DeadlineMs)
{
    const QDeadlineTimer deadline(DeadlineMs);
    while (!Condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

void TOnlineFixture::SetUp()
{
    v_Server.Start();
    v_Catalogue = std::make_unique<TOnlineCatalogue>();
    // The service gets the started server's address and the key read from its data directory.
    UseService(v_Server.GetBaseUrl(), v_Server.GetApiKey());
}

void TOnlineFixture::TearDown()
{
    // Drops the reports still queued: they belong to this test.
    v_Catalogue.reset();
    // The client then signs out and releases the catalogue, the cached users and the chain report
    // targets, so the next test starts without them; the server stops last.
    TSignIn::Disconnect();
    TVentoramaDB::ReleaseCatalogue();
    Cls_User::ReleaseUsers();
    TOnlineCatalogue::SetChainReports({}, {});
    v_Server.Stop();
}

Cls_User* TOnlineFixture::SignIn(const QString& Email, const QString& Password)
{
    Cls_User* signedIn = nullptr;
    QString failure;
    // Connect returns a message number at once, non-zero when the sign-in cannot start. Otherwise
    // the result arrives later through one of the two callbacks, and events are served until
    // either has run. Returns the signed-in user, or nullptr on failure.
    const int msgNr = TSignIn::Connect(
        Email, Password, v_Server.GetBaseUrl(), {}, [&](Cls_User& User) { signedIn = &User; },
        [&](const QString& Message) { failure = Message; });
    EXPECT_EQ(msgNr, 0);
    if (msgNr != 0)
        return nullptr;
    EXPECT_TRUE(ServeUntil([&] { return signedIn || !failure.isEmpty(); }));
    EXPECT_EQ(failure, "");
    return signedIn;
}
