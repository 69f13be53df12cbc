#pragma once

#include "model/AppMeta.h"
#include "online/HttpsTransport.h"
#include "online/OnlineCatalogue.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The built ventorama-server run on 127.0.0.1 with a service folder of its own.
class TServerProcess
{
public:
    TServerProcess();
    ~TServerProcess();

    // Creates or updates an account (before or while serving).
    void AddAccount(const QString& Email, const QString& Password, bool Privileged = false);
    // Sets the version record of a program.
    void SetVersion(const QString& ProgName, int Program, int ProductDB, int UserDB);
    // Offers a program file and its signature for download.
    void PublishProgram(const QString& File, const QString& Signature);
    // Starts serving; fails the test when the server does not say where it listens.
    void Start();
    void Stop();

    int GetPort() const { return v_Port; }
    QString GetBaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(v_Port); }
    QString GetApiKey() const;
    QString GetApiKeyFile() const;
    QString GetFolder() const { return v_Dir.path(); }

private:
    void RunCommand(const QStringList& Args, const QByteArray& Input = {});

    QTemporaryDir v_Dir;
    std::unique_ptr<QProcess> v_Process;
    int v_Port = 0;
};

// Runs a ventorama-server command that needs no service folder (signing-key,
// sign-program); its standard output, or a failed test.
QString RunServerTool(const QStringList& Args);

// The application object, the message table, the schema with the record service engine
// on "ActiveUser" and "Products", and settings in a folder of their own: made once per
// test program.
void SetUpOnlineProgram();
TAppMetaData& OnlineMetaData();

// Points the record service engine at a server.
void UseService(const QString& BaseUrl, const QString& ApiKey,
                const TTransportSettings& Transport = {});

// Serves the main thread's events until Condition holds; false when Deadline passes first.
// The deadline only keeps a broken test from hanging.
bool ServeUntil(const std::function<bool()>& Condition, int DeadlineMs = 60000);

// A real server started for each test, with the program pointed at it, a catalogue loader
// of its own, and the catalogue reset afterwards.
class TOnlineFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpOnlineProgram(); }
    void SetUp() override;
    void TearDown() override;

    // Logs in at the server and reads (or creates) the user; fails the test otherwise.
    class Cls_User* SignIn(const QString& Email, const QString& Password);

    static inline const QString Password = QStringLiteral("correct horse battery");
    TServerProcess v_Server;
    std::unique_ptr<TOnlineCatalogue> v_Catalogue;
};
