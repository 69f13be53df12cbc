#pragma once

#include "objectstore/RepVal.h"
#include "service/FieldValue.h"

#include <QString>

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
    TSqlStatement(sqlite3* Db, const QString& Sql);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Parameters count from 1.
    void Bind(int Index, const TFieldValue& Value);
    void BindAll(const std::vector<TFieldValue>& Values);
    // True while there is a row to read.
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
};

// The service's SQLite database in WAL mode; every commit is on disk before it is
// acknowledged. One connection, shared by the server's threads: every use holds Lock(),
// which is recursive so that a transaction can hold it around the statements it runs.
class TSqlDatabase
{
public:
    explicit TSqlDatabase(const QString& FileName);
    ~TSqlDatabase();
    TSqlDatabase(const TSqlDatabase&) = delete;
    TSqlDatabase& operator=(const TSqlDatabase&) = delete;

    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock();
    TSqlStatement Prepare(const QString& Sql);
    // A statement without parameters (table definitions, pragmas).
    void Exec(const QString& Sql);
    qint64 LastInsertId() const;
    int GetUserVersion();
    void SetUserVersion(int Version);

    // "Name" as an SQL identifier.
    static QString QuoteName(const QString& Name);

private:
    sqlite3* v_Db = nullptr;
    std::recursive_mutex v_Mutex;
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
