#include "service/ServiceSql.h"

#include "service/ServiceError.h"

#include <sqlite3.h>

namespace {

using TClock = std::chrono::steady_clock;

// How many virtual machine steps pass between looks at the clock.
constexpr int StepsBetweenClockChecks = 10000;

int PastDeadline(void* Deadline)
{
    return TClock::now() > *static_cast<const TClock::time_point*>(Deadline) ? 1 : 0;
}

[[noreturn]] void Raise(sqlite3* Db, const char* What)
{
    throw TSqlError(std::string(What) + ": " + (Db ? sqlite3_errmsg(Db) : "out of memory"));
}

} // namespace

TSqlStatement::TSqlStatement(sqlite3* Db, const QString& Sql, std::chrono::milliseconds StepTime)
    : v_Db(Db), v_StepTime(StepTime)
{
    const QByteArray text = Sql.toUtf8();
    if (sqlite3_prepare_v2(v_Db, text.constData(), int(text.size()), &v_Stmt, nullptr) != SQLITE_OK)
        Raise(v_Db, "prepare");
}

TSqlStatement::~TSqlStatement()
{
    sqlite3_finalize(v_Stmt);
}

void TSqlStatement::Bind(int Index, const TFieldValue& Value)
{
    struct TBinder
    {
        sqlite3_stmt* Stmt;
        int Index;
        int operator()(std::monostate) const { return sqlite3_bind_null(Stmt, Index); }
        int operator()(qint64 Number) const { return sqlite3_bind_int64(Stmt, Index, Number); }
        int operator()(double Number) const { return sqlite3_bind_double(Stmt, Index, Number); }
        int operator()(const QString& Text) const
        {
            const QByteArray utf8 = Text.toUtf8();
            return sqlite3_bind_text64(Stmt, Index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
        }
        int operator()(const QByteArray& Bytes) const
        {
            return sqlite3_bind_blob64(Stmt, Index, Bytes.constData(), Bytes.size(),
                                       SQLITE_TRANSIENT);
        }
    };
    if (std::visit(TBinder{v_Stmt, Index}, Value) != SQLITE_OK)
        Raise(v_Db, "bind");
}

void TSqlStatement::BindAll(const std::vector<TFieldValue>& Values)
{
    for (std::size_t i = 0; i < Values.size(); ++i)
        Bind(int(i) + 1, Values[i]);
}

bool TSqlStatement::Step()
{
    // The connection is held by the caller throughout, so the handler is this step's own.
    TClock::time_point deadline = TClock::now() + v_StepTime;
    sqlite3_progress_handler(v_Db, StepsBetweenClockChecks, PastDeadline, &deadline);
    const int result = sqlite3_step(v_Stmt);
    sqlite3_progress_handler(v_Db, 0, nullptr, nullptr);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    if (result == SQLITE_INTERRUPT)
        throw TServiceError(TServiceError::ServiceUnavailable,
                            QStringLiteral("The request took too long and was cancelled."));
    Raise(v_Db, "step");
}

void TSqlStatement::Run()
{
    while (Step()) {
    }
}

TFieldValue TSqlStatement::Column(int Index, TFieldType Type) const
{
    switch (Type) {
    case TFieldType::Boolean:
    case TFieldType::Integer:
        return ColumnInt(Index);
    case TFieldType::Double:
        return sqlite3_column_double(v_Stmt, Index);
    case TFieldType::UnicodeString:
        return ColumnText(Index);
    case TFieldType::VarBinary:
        if (ColumnIsNull(Index))
            return {};
        return ColumnBlob(Index);
    case TFieldType::None:
        break;
    }
    return {};
}

qint64 TSqlStatement::ColumnInt(int Index) const
{
    return sqlite3_column_int64(v_Stmt, Index);
}

QString TSqlStatement::ColumnText(int Index) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(v_Stmt, Index));
    return QString::fromUtf8(text, sqlite3_column_bytes(v_Stmt, Index));
}

QByteArray TSqlStatement::ColumnBlob(int Index) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(v_Stmt, Index));
    return QByteArray(bytes, sqlite3_column_bytes(v_Stmt, Index));
}

bool TSqlStatement::ColumnIsNull(int Index) const
{
    return sqlite3_column_type(v_Stmt, Index) == SQLITE_NULL;
}

TSqlDatabase::TSqlDatabase(const QString& FileName, std::chrono::milliseconds StepTime)
    : v_FileName(FileName), v_StepTime(StepTime)
{
    const QByteArray name = FileName.toUtf8();
    if (sqlite3_open_v2(name.constData(), &v_Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = v_Db ? sqlite3_errmsg(v_Db) : "out of memory";
        sqlite3_close(v_Db);
        throw TSqlError("cannot open " + name.toStdString() + ": " + message);
    }
    sqlite3_busy_timeout(v_Db, 10000);
    try {
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // FULL: a commit is synced before the reply that acknowledges it.
        Exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (...) {
        sqlite3_close(v_Db);
        throw;
    }
}

TSqlDatabase::~TSqlDatabase()
{
    for (sqlite3* reader : v_Readers)
        sqlite3_close(reader);
    sqlite3_close(v_Db);
}

TSqlDatabase::TReader::TReader(TSqlDatabase& Db, sqlite3* Connection)
    : v_Db(&Db), v_Connection(Connection)
{
}

TSqlDatabase::TReader::TReader(TReader&& Other) noexcept
    : v_Db(Other.v_Db), v_Connection(Other.v_Connection)
{
    Other.v_Connection = nullptr;
}

TSqlDatabase::TReader::~TReader()
{
    if (!v_Connection)
        return;
    std::lock_guard lock(v_Db->v_ReadersMutex);
    v_Db->v_Readers.push_back(v_Connection);
}

TSqlStatement TSqlDatabase::TReader::Prepare(const QString& Sql)
{
    return TSqlStatement(v_Connection, Sql, v_Db->v_StepTime);
}

TSqlDatabase::TReader TSqlDatabase::Reader()
{
    {
        std::lock_guard lock(v_ReadersMutex);
        if (!v_Readers.empty()) {
            sqlite3* idle = v_Readers.back();
            v_Readers.pop_back();
            return TReader(*this, idle);
        }
    }
    sqlite3* opened = nullptr;
    const QByteArray name = v_FileName.toUtf8();
    if (sqlite3_open_v2(name.constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = opened ? sqlite3_errmsg(opened) : "out of memory";
        sqlite3_close(opened);
        throw TSqlError("cannot open " + name.toStdString() + " for reading: " + message);
    }
    sqlite3_busy_timeout(opened, 10000);
    return TReader(*this, opened);
}

std::unique_lock<std::recursive_mutex> TSqlDatabase::Lock()
{
    return std::unique_lock<std::recursive_mutex>(v_Mutex);
}

TSqlStatement TSqlDatabase::Prepare(const QString& Sql)
{
    return TSqlStatement(v_Db, Sql, v_StepTime);
}

void TSqlDatabase::Exec(const QString& Sql)
{
    auto lock = Lock();
    Prepare(Sql).Run();
}

qint64 TSqlDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(v_Db);
}

int TSqlDatabase::GetUserVersion()
{
    auto lock = Lock();
    TSqlStatement statement = Prepare(QStringLiteral("PRAGMA user_version"));
    return statement.Step() ? int(statement.ColumnInt(0)) : 0;
}

void TSqlDatabase::SetUserVersion(int Version)
{
    // A pragma takes no parameters; the number is ours.
    Exec(QStringLiteral("PRAGMA user_version=%1").arg(Version));
}

QString TSqlDatabase::QuoteName(const QString& Name)
{
    QString quoted = Name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

TSqlTransaction::TSqlTransaction(TSqlDatabase& Db) : v_Db(Db), v_Lock(Db.Lock())
{
    v_Db.Exec(QStringLiteral("BEGIN IMMEDIATE"));
}

TSqlTransaction::~TSqlTransaction()
{
    if (!v_Open)
        return;
    try {
        v_Db.Exec(QStringLiteral("ROLLBACK"));
    } catch (const TSqlError&) {
        // SQLite has rolled back already when the failure ended the transaction.
    }
}

void TSqlTransaction::Commit()
{
    v_Db.Exec(QStringLiteral("COMMIT"));
    v_Open = false;
}
