/*
 * Builds and runs the SQL for the record tables. Table and column names come from the schema and
 * are quoted through QuoteName, and values are only ever bound as parameters. Field 0 of every
 * table is its identity column. Owned tables carry an extra owner column: CheckOwner makes the
 * owner argument match the table's access, and Restricted adds the owner test to the caller's
 * condition, so reads of a user table see only that account's rows. Select reads through a reader
 * connection; the other queries shown take the database lock first.
 */
#include "service/RecordStore.h"

#include "service/ServiceSql.h"

#include <QStringList>

#include <stdexcept>

namespace {

QString Quoted(const QString& Name)
{
    return TSqlDatabase::QuoteName(Name);
}

// Boolean, Integer, Double and text columns are NOT NULL. VarBinary and None fall through to a
// BLOB column that may hold NULL.
QString ColumnDefinition(const TServedField& Field)
{
    switch (Field.Type) {
    case TFieldType::Boolean:
    case TFieldType::Integer:
        return Quoted(Field.Name) + QStringLiteral(" INTEGER NOT NULL");
    case TFieldType::Double:
        return Quoted(Field.Name) + QStringLiteral(" REAL NOT NULL");
    case TFieldType::UnicodeString:
        return Quoted(Field.Name) + QStringLiteral(" TEXT NOT NULL");
    case TFieldType::VarBinary:
    case TFieldType::None:
        break;
    }
    return Quoted(Field.Name) + QStringLiteral(" BLOB");
}

QString IdentityColumn(const TServedTable& Table)
{
    return Quoted(Table.Fields[0].Name);
}

} // namespace

TRecordStore::TRecordStore(TSqlDatabase& Db, const TServedSchema& Schema)
    : v_Db(Db), v_Schema(Schema)
{
}

void TRecordStore::CreateTables()
{
    auto lock = v_Db.Lock();
    for (const TServedTable& table : v_Schema.GetTables()) {
        // AUTOINCREMENT keeps identities from being reused and makes SQLite keep the
        // sqlite_sequence row that HighestIdentity reads.
        QStringList columns{IdentityColumn(table) +
                            QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
        for (int i = 1; i < table.GetFieldCount(); ++i)
            columns << ColumnDefinition(table.Fields[i]);
        // The index on the owner column, named for example "Orders_Svc_Owner", serves
        // owner-restricted selects and CountOwned.
        if (table.Access == TTableAccess::Owned)
            columns << Quoted(OwnerColumn) + QStringLiteral(" INTEGER NOT NULL");
        // STRICT makes SQLite reject a value whose type does not match its column.
        v_Db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2) STRICT")
                      .arg(Quoted(table.Name), columns.join(QStringLiteral(", "))));
        if (table.Access == TTableAccess::Owned)
            v_Db.Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(Quoted(table.Name + QLatin1Char('_') + OwnerColumn),
                               Quoted(table.Name), Quoted(OwnerColumn)));
    }
}

std::vector<TRecordRow> TRecordStore::Select(const TServedTable& Table, const TSqlCondition& Where,
                                             std::optional<qint64> Owner,
                                             const std::vector<int>& Fields) const
{
    // The owner check runs before any connection is touched.
    const TSqlCondition query = SelectQuery(Table, Where, Owner, Fields);
    TSqlDatabase::TReader reader = v_Db.Reader();
    TSqlStatement statement = reader.Prepare(query.Sql);
    statement.BindAll(query.Params);
    return Rows(statement, Table, Fields);
}

std::vector<qint64> TRecordStore::SelectIds(const TServedTable& Table, const TSqlCondition& Where,
                                            std::optional<qint64> Owner) const
{
    // Only field 0, the identity, is read, so row[0] below is the identity.
    const TSqlCondition query = SelectQuery(Table, Where, Owner, {0});
    // In the caller's transaction, on the connection that writes.
    auto lock = v_Db.Lock();
    TSqlStatement statement = v_Db.Prepare(query.Sql);
    statement.BindAll(query.Params);
    std::vector<qint64> ids;
    for (const TRecordRow& row : Rows(statement, Table, {0}))
        ids.push_back(std::get<qint64>(row[0]));
    return ids;
}

TSqlCondition TRecordStore::SelectQuery(const TServedTable& Table, const TSqlCondition& Where,
                                        std::optional<qint64> Owner, const std::vector<int>& Fields)
{
    CheckOwner(Table, Owner);
    const TSqlCondition condition = Restricted(Where, Owner);
    // For a condition "A = ?" [3] and owner 7 this gives "SELECT <columns> FROM <table> WHERE (A =
    // ?) AND <owner> = ? ORDER BY <identity>" with parameters [3, 7].
    return {
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
            .arg(ColumnList(Table, Fields), Quoted(Table.Name),
                 condition.Sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.Sql,
                 IdentityColumn(Table)),
        condition.Params};
}

std::vector<TRecordRow> TRecordStore::Rows(TSqlStatement& Statement, const TServedTable& Table,
                                           const std::vector<int>& Fields)
{
    std::vector<TRecordRow> rows;
    while (Statement.Step()) {
        TRecordRow row;
        row.reserve(Fields.size());
        // Result column i belongs to field Fields[i], whose schema type decides how the value is
        // read.
        for (std::size_t i = 0; i < Fields.size(); ++i)
            row.push_back(Statement.Column(int(i), Table.Fields[Fields[i]].Type));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<TRecordRow> TRecordStore::Read(const TServedTable& Table, qint64 Id) const
{
    // Every field in schema order: 0, 1, …, n-1.
    std::vector<int> fields(Table.Fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = int(i);
    const TSqlCondition byId{IdentityColumn(Table) + QStringLiteral(" = ?"), {Id}};
    auto lock = v_Db.Lock();
    TSqlStatement statement =
        v_Db.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(ColumnList(Table, fields), Quoted(Table.Name), byId.Sql));
    statement.BindAll(byId.Params);
    if (!statement.Step())
        return std::nullopt;
    TRecordRow row;
    for (std::size_t i = 0; i < fields.size(); ++i)
        row.push_back(statement.Column(int(i), Table.Fields[i].Type));
    return row;
}

qint64 TRecordStore::Insert(const TServedTable& Table, const TRecordRow& Row,
                            std::optional<qint64> Owner, bool KeepIdentity)
{
    CheckOwner(Table, Owner);
    QStringList columns;
    std::vector<TFieldValue> values;
    // Without KeepIdentity the identity column is left out, so SQLite assigns the next one. Row
    // must hold an entry for every field of the table.
    for (int i = KeepIdentity ? 0 : 1; i < Table.GetFieldCount(); ++i) {
        columns << Quoted(Table.Fields[i].Name);
        values.push_back(Row[i]);
    }
    // The owner comes last both in the column list and in the values, keeping the two in step.
    if (Owner) {
        columns << Quoted(OwnerColumn);
        values.push_back(*Owner);
    }
    QStringList placeholders;
    for (std::size_t i = 0; i < values.size(); ++i)
        placeholders << QStringLiteral("?");
    auto lock = v_Db.Lock();
    TSqlStatement statement =
        v_Db.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(Quoted(Table.Name), columns.join(QStringLiteral(", ")),
                              placeholders.join(QStringLiteral(", "))));
    statement.BindAll(values);
    statement.Run();
    // Read while the lock is still held, so another insert cannot come in between and change the
    // last identity.
    return v_Db.LastInsertId();
}

void TRecordStore::Update(const TServedTable& Table, qint64 Id, const TRecordValues& Values)
{
    QStringList assignments;
    std::vector<TFieldValue> values;
    // The loop starts at 1, so the identity is never overwritten. Fields with no value in Values
    // are left as they are.
    for (int i = 1; i < Table.GetFieldCount(); ++i) {
        if (!Values[i])
            continue;
        assignments << Quoted(Table.Fields[i].Name) + QStringLiteral(" = ?");
        values.push_back(*Values[i]);
    }
    // With nothing to set, no statement runs, not even one that would check the record exists.
    if (assignments.isEmpty())
        return;
    // The identity is bound last, matching the "?" of the WHERE clause that follows the SET list.
    values.push_back(Id);
    auto lock = v_Db.Lock();
    TSqlStatement statement =
        v_Db.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(Quoted(Table.Name), assignments.join(QStringLiteral(", ")),
                              IdentityColumn(Table)));
    statement.BindAll(values);
    statement.Run();
}

void TRecordStore::Delete(const TServedTable& Table, qint64 Id)
{
    auto lock = v_Db.Lock();
    TSqlStatement statement = v_Db.Prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                               .arg(Quoted(Table.Name), IdentityColumn(Table)));
    statement.Bind(1, Id);
    statement.Run();
}

void TRecordStore::Clear(const TServedTable& Table)
{
    // Deleting every row leaves sqlite_sequence as it is, so new records still get fresh
    // identities.
    v_Db.Exec(QStringLiteral("DELETE FROM %1").arg(Quoted(Table.Name)));
}

std::optional<qint64> TRecordStore::OwnerOf(const TServedTable& Table, qint64 Id) const
{
    // Passes 0 only to require an owned table; a read-only table throws here.
    CheckOwner(Table, qint64(0));
    auto lock = v_Db.Lock();
    TSqlStatement statement =
        v_Db.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(Quoted(OwnerColumn), Quoted(Table.Name), IdentityColumn(Table)));
    statement.Bind(1, Id);
    if (!statement.Step())
        return std::nullopt;
    return statement.ColumnInt(0);
}

qint64 TRecordStore::HighestIdentity(const TServedTable& Table) const
{
    auto lock = v_Db.Lock();
    TSqlStatement statement =
        v_Db.Prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    statement.Bind(1, Table.Name);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

int TRecordStore::CountOwned(const TServedTable& Table, qint64 Owner) const
{
    CheckOwner(Table, Owner);
    auto lock = v_Db.Lock();
    TSqlStatement statement = v_Db.Prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                               .arg(Quoted(Table.Name), Quoted(OwnerColumn)));
    statement.Bind(1, Owner);
    return statement.Step() ? int(statement.ColumnInt(0)) : 0;
}

void TRecordStore::CheckOwner(const TServedTable& Table, std::optional<qint64> Owner)
{
    // An owned table without an owner, or a read-only table with one, is a programming error, a
    // logic_error rather than a 400.
    if ((Table.Access == TTableAccess::Owned) != Owner.has_value())
        throw std::logic_error("A user table is used without its owner, or a read-only table "
                               "with one");
}

QString TRecordStore::ColumnList(const TServedTable& Table, const std::vector<int>& Fields)
{
    QStringList columns;
    for (const int field : Fields)
        columns << Quoted(Table.Fields[field].Name);
    return columns.join(QStringLiteral(", "));
}

TSqlCondition TRecordStore::Restricted(const TSqlCondition& Where, std::optional<qint64> Owner)
{
    if (!Owner)
        return Where;
    TSqlCondition restricted;
    // The caller's SQL is parenthesised so the owner test applies to all of it. An empty condition
    // with owner 7 gives just "<owner> = ?" [7].
    restricted.Sql =
        (Where.Sql.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(Where.Sql)) +
        Quoted(OwnerColumn) + QStringLiteral(" = ?");
    restricted.Params = Where.Params;
    // The owner's value is added after the caller's parameters, because its "?" comes last in the
    // SQL.
    restricted.Params.push_back(*Owner);
    return restricted;
}
