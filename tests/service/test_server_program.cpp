// The built ventorama-server: its commands, serving on 127.0.0.1, and a server killed in
// the middle of a stream of writes that reopens with every acknowledged write.

#include "online/ProgramSignature.h"
#include "RawConnection.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Runs the built server as a child process and checks it from outside. One-shot commands go
// through RunServer, which gives their exit code and output, and a long-lived "serve" goes through
// TServerProcess, which reads the port the server chose from its standard output. Each test gets a
// fresh temporary folder; commands prepare it before a server starts on it, and a second server
// reopened on the same folder shows what was kept. The two stop tests run writer threads against a
// live server and list only the writes it acknowledged. They then kill or terminate the server and
// compare the reopened folder's Tbl_Client rows with that list.
const QString Program = QStringLiteral(VENTORAMA_BIN_DIR "/ventorama-server");
const QString Email = QStringLiteral("jane@example.test");
const QString Password = QStringLiteral("correct horse battery");

struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Feeds Input on stdin and waits up to two minutes. A run that does not end normally, such as a
// crash, gives -1 instead of the exit code Qt reports, so tests expecting 0, 1 or 2 can tell it
// apart. Both output channels are read only after the wait.
TRun RunServer(const QStringList& Args, const QByteArray& Input = {})
{
    QProcess process;
    process.start(Program, Args);
    process.write(Input);
    // Closing stdin makes the child see end of input after Input, so a command that reads a
    // password line does not wait for more until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// "ventorama-server serve" on 127.0.0.1 with a port of its own; never left running.
class TServerProcess
{
public:
    explicit TServerProcess(const QString& Folder)
    {
        // The server's stderr goes straight to the test's own stderr, so only stdout is scanned
        // for the listening line and server errors still show in the test log.
        v_Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the chosen
        // port is learned from the output below.
        v_Process.start(Program, {QStringLiteral("serve"), QStringLiteral("--data"), Folder,
                                  QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        const QRegularExpression listening(
            QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
        QString out;
        // Polls at most 600 times for 100 ms, about a minute, and stops once a port is found or
        // the process has ended. Output accumulates in out because the listening line may arrive
        // split over several reads. Port() stays 0 on failure, which every test checks with
        // ASSERT_GT.
        for (int i = 0; i < 600 && v_Port == 0 && v_Process.state() != QProcess::NotRunning; ++i) {
            v_Process.waitForReadyRead(100);
            out += QString::fromUtf8(v_Process.readAllStandardOutput());
            if (const auto match = listening.match(out); match.hasMatch())
                v_Port = match.captured(1).toInt();
        }
    }

    // Kills any server still running, so none outlives a test, even when an ASSERT returns early.
    ~TServerProcess()
    {
        if (v_Process.state() != QProcess::NotRunning)
            Kill();
    }

    int Port() const { return v_Port; }

    // On Unix QProcess::kill sends SIGKILL, so the server gets no chance to finish or flush
    // anything; this is the case the kill test checks.
    void Kill()
    {
        v_Process.kill();
        v_Process.waitForFinished(30000);
    }

    // SIGTERM: the server stops after the requests under way; its exit code, -1 when it has
    // not ended within Wait.
    int Terminate(std::chrono::milliseconds Wait = std::chrono::seconds(30))
    {
        v_Process.terminate();
        if (!v_Process.waitForFinished(int(Wait.count())))
            return -1;
        // A server ended by a signal or a crash reports -1, so a test expecting 0 sees that it did
        // not exit cleanly.
        return v_Process.exitStatus() == QProcess::NormalExit ? v_Process.exitCode() : -1;
    }

private:
    QProcess v_Process;
    int v_Port = 0;
};

class ServerProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(v_Dir.isValid()); }

    // Each test's folder is the "service" entry inside its own temporary directory, passed to
    // every command through --data.
    QString Folder() const { return v_Dir.filePath(QStringLiteral("service")); }
    // Reads the api-key file the server keeps in the folder and trims its trailing whitespace.
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    QString ApiKey() const
    {
        QFile file(QDir(Folder()).filePath(QStringLiteral("api-key")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll().trimmed());
    }
    TRun Command(const QString& Name, const QStringList& Args, const QByteArray& Input = {}) const
    {
        return RunServer(QStringList{Name, QStringLiteral("--data"), Folder()} + Args, Input);
    }
    // The server reopened on the folder holds every acknowledged client name under its id.
    static void ExpectStored(const TServiceClient& Client,
                             const std::vector<std::pair<int, QString>>& Acknowledged)
    {
        // Keys every stored client name by its id. For an acknowledged id that is missing,
        // stored[id] yields an empty name, so the comparison below fails for it.
        std::map<int, QString> stored;
        for (const auto& record : Client.ReadOk(QStringLiteral("Tbl_Client")))
            stored[record.value(QStringLiteral("Fld_ID")).toInt()] =
                record.value(QStringLiteral("Fld_Name"));
        for (const auto& [id, name] : Acknowledged)
            EXPECT_EQ(stored[id], name) << id;
        // At most the write under way when the server stopped may be there unacknowledged.
        EXPECT_LE(stored.size(), Acknowledged.size() + 1);
    }

    QTemporaryDir v_Dir;
};

// Prepares the folder only through commands: add-user reads the password from stdin, set-version
// records the versions, and publish-program takes a program file and a signature file. A server is
// then started on that folder and must see all three.
TEST_F(ServerProgram, CommandsPrepareTheFolderThatServeServes)
{
    TRun run = Command(QStringLiteral("add-user"), {Email, QStringLiteral("--privileged")},
                       Password.toUtf8() + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith(QLatin1String("created account jane@example.test")));
    // The versions 67, 11 and 21 are split into digits: 67 comes back below as Fld_ProgramVersion
    // "6" and Fld_ProgramSubVersion "7".
    run = Command(QStringLiteral("set-version"),
                  {QStringLiteral("Ventorama 4D"), QStringLiteral("67"), QStringLiteral("11"),
                   QStringLiteral("21")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The file name repeats the versions just set: 6.7, 1.1 and 2.1.
    QFile program(v_Dir.filePath(QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The literal is split because, in "\x7fELF", the hex escape would also swallow the E and F
    // that follow.
    program.write(QByteArray("\x7f"
                             "ELF program",
                             12));
    program.close();
    QFile signature(v_Dir.filePath(QStringLiteral("program.sig")));
    ASSERT_TRUE(signature.open(QIODevice::WriteOnly));
    signature.write(QByteArray(64, 's'));
    signature.close();
    run = Command(QStringLiteral("publish-program"), {program.fileName(), signature.fileName()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    TServerProcess server(Folder());
    ASSERT_GT(server.Port(), 0);
    TServiceClient client(server.Port(), ApiKey());
    client.SetSession(client.LoginToken(Email, Password));
    ASSERT_FALSE(client.GetSession().isEmpty());

    const auto versions = client.ReadOk(QStringLiteral("Tbl_Version"));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].value(QStringLiteral("Fld_ProgramVersion")), QStringLiteral("6"));
    EXPECT_EQ(versions[0].value(QStringLiteral("Fld_ProgramSubVersion")), QStringLiteral("7"));
    // The account added with --privileged reads back with Fld_UserType "2".
    client.InsertOk(QStringLiteral("Tbl_User"), {{"Fld_Email", Email}});
    EXPECT_EQ(client.ReadOk(QStringLiteral("Tbl_User")).at(0).value(QStringLiteral("Fld_UserType")),
              QStringLiteral("2"));
    // The download route must return the published file's 12 bytes unchanged.
    EXPECT_EQ(client
                  .Get("/api/v2/ventoprojects/versions/ventorama/PROD/"
                       "Ventorama_PV6.7_PDBV1.1_UDBV2.1?accept=application/xml")
                  .Body,
              std::string("\x7f"
                          "ELF program",
                          12));
    // SIGTERM with no request under way must end the server with exit code 0.
    EXPECT_EQ(server.Terminate(), 0);
}

TEST_F(ServerProgram, SignsAProgramWithAKeyOnlyItsOwnerReads)
{
    const QString keyFile = v_Dir.filePath(QStringLiteral("maker.key"));
    // signing-key writes the private key to keyFile and prints only the public key, as 64
    // lowercase hex digits.
    TRun run = RunServer({QStringLiteral("signing-key"), keyFile});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QRegularExpressionMatch key =
        QRegularExpression(QStringLiteral("^public key ([0-9a-f]{64})\n$")).match(run.Out);
    ASSERT_TRUE(key.hasMatch()) << run.Out.toStdString();
    EXPECT_EQ(QFile::permissions(keyFile),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    const QString program = v_Dir.filePath(QStringLiteral("Ventorama_PV6.7_PDBV1.1_UDBV2.1"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x7f"
               "ELF program");
    file.close();
    // sign-program writes its signature beside the program as program + ".sig", and that signature
    // must verify against the printed public key.
    run = RunServer({QStringLiteral("sign-program"), program, QStringLiteral("--key"), keyFile});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile signature(program + QStringLiteral(".sig"));
    ASSERT_TRUE(signature.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ProgramSignature::Verify("\x7f"
                                         "ELF program",
                                         signature.readAll(), key.captured(1).toLatin1()));

    // A second key never replaces the first; a signature needs a key.
    const std::pair<TRun, int> refused[] = {
        {RunServer({QStringLiteral("signing-key"), keyFile}), 1},
        {RunServer({QStringLiteral("sign-program"), program}), 2},
        {RunServer({QStringLiteral("sign-program"), program, QStringLiteral("--key"), program}), 1},
        {RunServer({QStringLiteral("sign-program"), v_Dir.filePath(QStringLiteral("missing")),
                    QStringLiteral("--key"), keyFile}),
         1},
    };
    // The table expects exit code 2 for the missing --key option and 1 for the others: an existing
    // key file, a key file that is not a key, and a missing program. Every refusal must name the
    // program at the start of stderr.
    for (const auto& [refusal, exitCode] : refused) {
        EXPECT_EQ(refusal.ExitCode, exitCode) << refusal.Err.toStdString();
        EXPECT_TRUE(refusal.Err.startsWith(QLatin1String("ventorama-server")))
            << refusal.Err.toStdString();
    }
    // The refused second signing-key must also leave the first key unreadable to other users.
    EXPECT_EQ(QFile::permissions(keyFile) & QFile::ReadOther, 0);
}

TEST_F(ServerProgram, RefusesWrongUseWithOneLine)
{
    // Exit code 2 marks wrong use: no command, an unknown command, no --data, an unknown option,
    // "6.6" as a version, or a listen address that cannot be read. Exit code 1 marks refused
    // input: a short password, missing files, or plain HTTP on 0.0.0.0.
    const std::pair<TRun, int> cases[] = {
        {RunServer({}), 2},
        {RunServer({QStringLiteral("frobnicate")}), 2},
        {RunServer({QStringLiteral("add-user"), Email}, "long enough\n"), 2}, // no --data
        {Command(QStringLiteral("add-user"), {Email}, "short\n"), 1},
        {Command(QStringLiteral("add-user"), {Email, QStringLiteral("--admin")}, "long enough\n"),
         2},
        {Command(QStringLiteral("set-version"),
                 {QStringLiteral("Ventorama 4D"), QStringLiteral("6.6"), QStringLiteral("11"),
                  QStringLiteral("21")}),
         2},
        {Command(QStringLiteral("publish-program"),
                 {v_Dir.filePath(QStringLiteral("missing")),
                  v_Dir.filePath(QStringLiteral("missing.sig"))}),
         1},
        {Command(QStringLiteral("serve"),
                 {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0")}),
         1},
        {Command(QStringLiteral("serve"), {QStringLiteral("--listen"), QStringLiteral("nowhere")}),
         2},
    };
    for (const auto& [run, exitCode] : cases) {
        EXPECT_EQ(run.ExitCode, exitCode) << run.Err.toStdString();
        // Only the first line of stderr must name the program; any further lines are not checked.
        EXPECT_TRUE(
            run.Err.section(QLatin1Char('\n'), 0, 0).contains(QLatin1String("ventorama-server")))
            << run.Err.toStdString();
    }
}

TEST_F(ServerProgram, KeepsEveryAcknowledgedWriteWhenKilled)
{
    ASSERT_EQ(Command(QStringLiteral("add-user"), {Email}, Password.toUtf8() + "\n").ExitCode, 0);
    std::vector<std::pair<int, QString>> acknowledged;
    QString session;
    {
        TServerProcess server(Folder());
        ASSERT_GT(server.Port(), 0);
        TServiceClient client(server.Port(), ApiKey());
        session = client.LoginToken(Email, Password);
        client.SetSession(session);
        ASSERT_FALSE(session.isEmpty());

        std::mutex lock;
        std::atomic<int> count = 0;
        // Makes inserts until the first one that fails, which after the kill is the one cut off.
        // Each insert carries a 500-character address and a name with é, so both size and UTF-8
        // text must survive.
        std::thread writer([&] {
            for (int i = 0; i < 100000; ++i) {
                const QString name = QStringLiteral("Client %1 \u00e9").arg(i);
                const THttpReply reply = client.Insert(
                    QStringLiteral("Tbl_Client"),
                    {{"Fld_Name", name}, {"Fld_Address", QString(500, QLatin1Char('a' + i % 26))}});
                // The id is parsed before the status is checked; a missing or non-positive id also
                // counts as not acknowledged.
                const int id = ReadXmlReply(reply.Body).NewId;
                if (reply.Status != 200 || id <= 0)
                    return;
                std::lock_guard guard(lock);
                acknowledged.emplace_back(id, name);
                ++count;
            }
        });
        // Waits in 10 ms steps, at most 60 seconds, until 50 writes are acknowledged. The atomic
        // count lets this thread watch without taking the lock.
        for (int i = 0; i < 6000 && count < 50; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The kill comes while writes are in flight. The writer is joined only afterwards because
        // its next insert fails and ends it.
        server.Kill();
        writer.join();
    }
    ASSERT_GE(acknowledged.size(), 50u);

    TServerProcess reopened(Folder());
    ASSERT_GT(reopened.Port(), 0);
    // Sessions are kept too.
    ExpectStored(TServiceClient(reopened.Port(), ApiKey(), session), acknowledged);
    EXPECT_EQ(reopened.Terminate(), 0);
}

TEST_F(ServerProgram, EndsSoonOnSigtermWhileAClientTricklesAndKeepsAcknowledgedWrites)
{
    ASSERT_EQ(Command(QStringLiteral("add-user"), {Email}, Password.toUtf8() + "\n").ExitCode, 0);
    TServerProcess server(Folder());
    ASSERT_GT(server.Port(), 0);
    TServiceClient client(server.Port(), ApiKey());
    client.SetSession(client.LoginToken(Email, Password));
    ASSERT_FALSE(client.GetSession().isEmpty());

    std::atomic<bool> done = false;
    // A byte every half second, for far longer than the server may take to end.
    std::thread trickle([&] {
        TRawConnection slow(server.Port());
        const std::string request = "POST /api/login HTTP/1.1\r\nX-Slow: " + std::string(60, 'a');
        for (const char byte : request)
            if (done || !slow.Send(std::string(1, byte)) ||
                slow.IsClosed(std::chrono::milliseconds(500)))
                return;
    });
    std::vector<std::pair<int, QString>> acknowledged;
    // This writer is the only thread that touches acknowledged until it is joined, so it needs no
    // lock; it stops at the first reply that is not 200.
    std::thread writer([&] {
        for (int i = 0; !done; ++i) {
            const QString name = QStringLiteral("Client %1").arg(i);
            const THttpReply reply =
                client.Insert(QStringLiteral("Tbl_Client"), {{"Fld_Name", name}});
            if (reply.Status != 200)
                return;
            acknowledged.emplace_back(ReadXmlReply(reply.Body).NewId, name);
        }
    });
    // Lets writes run for one second before SIGTERM, so the shutdown meets requests in progress.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(server.Terminate(std::chrono::seconds(5)), 0);
    // done is set only after Terminate returns, so the writer keeps writing during the shutdown.
    done = true;
    writer.join();
    trickle.join();
    ASSERT_FALSE(acknowledged.empty());

    TServerProcess reopened(Folder());
    ASSERT_GT(reopened.Port(), 0);
    ExpectStored(TServiceClient(reopened.Port(), ApiKey(), client.GetSession()), acknowledged);
    EXPECT_EQ(reopened.Terminate(), 0);
}

} // namespace
