#pragma once

#include "objectstore/RepVal.h"
#include "service/FieldValue.h"

#include <QString>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure of SQLite: an internal error of the service, never shown to a caller.
class TSqlError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values reach SQL only as bound parameters; the statement text
// is built from the schema's table and field names alone. Use it while holding the
// database's lock.
class TSqlStatement
{
public:
    // Each step of the statement may take StepTime; past it the step is cancelled.
    TSqlStatement(sqlite3* Db, const QString& Sql, std::chrono::milliseconds StepTime);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Parameters count from 1.
    void Bind(int Index, const TFieldValue& Value);
    void BindAll(const std::vector<TFieldValue>& Values);
    // True while there is a row to read. TServiceError 503 when the step ran out of time.
    bool Step();
    // Steps to the end of a statement that returns no rows.
    void Run();

    // The column as a value of a field of type Type.
    TFieldValue Column(int Index, TFieldType Type) const;
    qint64 ColumnInt(int Index) const;
    QString ColumnText(int Index) const;
    QByteArray ColumnBlob(int Index) const;
    bool ColumnIsNull(int Index) const;

private:
    sqlite3* v_Db;
    sqlite3_stmt* v_Stmt = nullptr;
    std::chrono::milliseconds v_StepTime;
};

// The service's SQLite database in WAL mode; every commit is on disk before it is
// acknowledged. One connection writes, shared by the server's threads: every use holds
// Lock(), which is recursive so that a transaction can hold it around the statements it
// runs. Reads that stand alone go through a Reader of their own, which sees the last
// commit and neither waits for the writer nor holds it up.
// A step of a statement that runs longer than StepTime is cancelled, so that no request
// holds the database, and a worker, for long.
class TSqlDatabase
{
public:
    explicit TSqlDatabase(const QString& FileName,
                          std::chrono::milliseconds StepTime = DefaultStepTime);
    ~TSqlDatabase();
    TSqlDatabase(const TSqlDatabase&) = delete;
    TSqlDatabase& operator=(const TSqlDatabase&) = delete;

    // A read-only connection for one thread at a time, lent from a pool.
    class TReader
    {
    public:
        TReader(TReader&& Other) noexcept;
        TReader& operator=(TReader&&) = delete;
        TReader(const TReader&) = delete;
        // Gives the connection back.
        ~TReader();

        TSqlStatement Prepare(const QString& Sql);

    private:
        friend class TSqlDatabase;
        TReader(TSqlDatabase& Db, sqlite3* Connection);

        TSqlDatabase* v_Db;
        sqlite3* v_Connection;
    };

    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock();
    TReader Reader();
    TSqlStatement Prepare(const QString& Sql);
    // A statement without parameters (table definitions, pragmas).
    void Exec(const QString& Sql);
    qint64 LastInsertId() const;
    int GetUserVersion();
    void SetUserVersion(int Version);

    // "Name" as an SQL identifier.
    static QString QuoteName(const QString& Name);

    static constexpr std::chrono::milliseconds DefaultStepTime{std::chrono::seconds(5)};

private:
    QString v_FileName;
    sqlite3* v_Db = nullptr;
    std::chrono::milliseconds v_StepTime;
    std::recursive_mutex v_Mutex;
    std::mutex v_ReadersMutex;
    // Idle read-only connections; there are never more than readers at once.
    std::vector<sqlite3*> v_Readers;
};

// BEGIN IMMEDIATE on construction; rolled back when it ends without Commit. Holds the
// database's lock throughout, so the checks and writes inside it see no other writer.
class TSqlTransaction
{
public:
    explicit TSqlTransaction(TSqlDatabase& Db);
    ~TSqlTransaction();
    TSqlTransaction(const TSqlTransaction&) = delete;
    TSqlTransaction& operator=(const TSqlTransaction&) = delete;

    void Commit();

private:
    TSqlDatabase& v_Db;
    std::unique_lock<std::recursive_mutex> v_Lock;
    bool v_Open = true;
};
