#pragma once

#include "model/AppMeta.h"
#include "service/CatalogueImport.h"
#include "service/RecordService.h"
#include "service/ServiceFolder.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The program's schema, built once per test program, with the in-memory engine on
// "Products" so that a catalogue loader can fill it.
TAppMetaData& TestMetaData();

// A catalogue loader as the catalogue subsystem will give one: it fills "Products" through
// the record classes with ProductCount products, each with its technical data, picture and
// an English and a French name. Folder is remembered in *SeenFolder when given.
TCatalogueLoader TestCatalogueLoader(int ProductCount, QString* SeenFolder = nullptr);

// A reply read the way the program's client reads it.
struct TXmlReply
{
    // 0 unless the root's first child is "error": then its "code", 404 for an empty root.
    int ErrorCode = 0;
    // One map per "resource" child of the root: field element name -> text.
    std::vector<QMap<QString, QString>> Records;
    bool WellFormed = true;
    // The identity of an insert: the first child of the first "resource" when it is "Fld_ID".
    int NewId = 0;
};
TXmlReply ReadXmlReply(const std::string& Body);

// The record XML of an insert or update, as the program writes it.
std::string RecordRequest(const std::vector<std::pair<QString, QString>>& Fields);

struct THttpReply
{
    // 0 when the request did not reach the server or got no reply.
    int Status = 0;
    std::string Body;
    std::string ContentType;
    std::string RetryAfter;
};

// Talks to a service on 127.0.0.1 like the program: API key and session headers,
// "accept=application/xml".
class TServiceClient
{
public:
    TServiceClient(int Port, const QString& ApiKey, const QString& Session = {});

    void SetApiKey(const QString& ApiKey) { v_ApiKey = ApiKey; }
    void SetSession(const QString& Session) { v_Session = Session; }
    const QString& GetSession() const { return v_Session; }
    // How long connecting, and then waiting for the reply, may take each.
    void SetTimeout(std::chrono::milliseconds Timeout) { v_Timeout = Timeout; }

    // PathAndQuery goes on the wire as it stands (no percent-encoding added).
    THttpReply Get(const std::string& PathAndQuery) const;
    THttpReply Post(const std::string& PathAndQuery, const std::string& Body,
                    const std::string& ContentType = "application/xml") const;
    THttpReply Put(const std::string& PathAndQuery, const std::string& Body) const;
    THttpReply Delete(const std::string& PathAndQuery) const;

    // The record forms of the program; Filter as given (raw).
    static std::string TablePath(const QString& Table);
    THttpReply ReadTable(const QString& Table, const std::string& Filter = {}) const;
    THttpReply Insert(const QString& Table,
                      const std::vector<std::pair<QString, QString>>& Fields) const;
    THttpReply Update(const QString& Table, int Id,
                      const std::vector<std::pair<QString, QString>>& Fields) const;
    THttpReply Remove(const QString& Table, int Id) const;
    // The identity of a new record; fails the test when the insert fails.
    int InsertOk(const QString& Table,
                 const std::vector<std::pair<QString, QString>>& Fields) const;
    std::vector<QMap<QString, QString>> ReadOk(const QString& Table,
                                               const std::string& Filter = {}) const;

    // POST /api/login with the program's body.
    THttpReply Login(const QString& Email, const QString& Password) const;
    // The token of a successful login, empty otherwise.
    QString LoginToken(const QString& Email, const QString& Password) const;

private:
    THttpReply Send(const std::string& Method, const std::string& PathAndQuery,
                    const std::string& Body, const std::string& ContentType) const;

    int v_Port;
    QString v_ApiKey;
    QString v_Session;
    std::chrono::milliseconds v_Timeout{std::chrono::seconds(60)};
};

// A service folder in a temporary folder and the service on 127.0.0.1, port chosen by the
// system, started for each test.
class TServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Stops the service and starts it again with other options.
    void Restart(const TServiceOptions& Options);
    // An account that has signed in: a client with its session.
    TServiceClient SignedIn(const QString& Email, bool Privileged = false);
    // The API key, no session.
    TServiceClient Anonymous() const;

    static inline const QString Password = QStringLiteral("correct horse battery");

    QTemporaryDir v_Dir;
    std::unique_ptr<TServiceFolder> v_Folder;
    std::unique_ptr<TRecordService> v_Service;
    int v_Port = 0;
};
