#pragma once

#include "service/FieldValue.h"
#include "service/ServedSchema.h"
#include "service/SqlCondition.h"

#include <optional>
#include <vector>

class TSqlDatabase;
class TSqlStatement;

// The record tables in SQLite: one SQL table per served table, named and laid out as the
// schema says (Booleans and Integers as INTEGER, Doubles as REAL, texts as TEXT, binary
// fields as BLOB, NULL when there are no bytes), "Fld_ID" an identity that is never
// reused. The user tables have one more column, the owning account (Ownership.h).
//
// Owner arguments: the account for user tables, std::nullopt for read-only tables. Each
// operation takes the database's lock; callers that check and write together hold a
// TSqlTransaction around both. Select alone reads on a reader connection of its own, so it
// sees the last commit and never waits for the writer.
class TRecordStore
{
public:
    TRecordStore(TSqlDatabase& Db, const TServedSchema& Schema);

    const TServedSchema& GetSchema() const { return v_Schema; }
    TSqlDatabase& GetDatabase() const { return v_Db; }

    // Creates the tables that do not exist yet.
    void CreateTables();

    // The records that satisfy Where, ascending identity, each with the values of Fields
    // (field indexes) in that order.
    std::vector<TRecordRow> Select(const TServedTable& Table, const TSqlCondition& Where,
                                   std::optional<qint64> Owner,
                                   const std::vector<int>& Fields) const;
    std::vector<qint64> SelectIds(const TServedTable& Table, const TSqlCondition& Where,
                                  std::optional<qint64> Owner) const;
    // Every field of one record; std::nullopt when there is none.
    std::optional<TRecordRow> Read(const TServedTable& Table, qint64 Id) const;

    // Stores a complete record under a new identity, which it returns; with KeepIdentity
    // under the identity in Row[0] (the catalogue import).
    qint64 Insert(const TServedTable& Table, const TRecordRow& Row, std::optional<qint64> Owner,
                  bool KeepIdentity = false);
    // Overwrites the fields that Values gives.
    void Update(const TServedTable& Table, qint64 Id, const TRecordValues& Values);
    void Delete(const TServedTable& Table, qint64 Id);
    void Clear(const TServedTable& Table);

    // The account owning a record of a user table; std::nullopt when there is no record.
    std::optional<qint64> OwnerOf(const TServedTable& Table, qint64 Id) const;
    // The highest identity ever handed out in the table, 0 before the first.
    qint64 HighestIdentity(const TServedTable& Table) const;
    int CountOwned(const TServedTable& Table, qint64 Owner) const;

    static inline const QString OwnerColumn = QStringLiteral("Svc_Owner");

private:
    // The statement of Select and its parameters.
    static TSqlCondition SelectQuery(const TServedTable& Table, const TSqlCondition& Where,
                                     std::optional<qint64> Owner, const std::vector<int>& Fields);
    static std::vector<TRecordRow> Rows(TSqlStatement& Statement, const TServedTable& Table,
                                        const std::vector<int>& Fields);
    static void CheckOwner(const TServedTable& Table, std::optional<qint64> Owner);
    static QString ColumnList(const TServedTable& Table, const std::vector<int>& Fields);
    static TSqlCondition Restricted(const TSqlCondition& Where, std::optional<qint64> Owner);

    TSqlDatabase& v_Db;
    const TServedSchema& v_Schema;
};
