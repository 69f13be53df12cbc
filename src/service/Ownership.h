#pragma once

#include "service/FieldValue.h"

#include <QString>

class TRecordStore;
struct TServedTable;

enum class TTableAccess
{
    ReadOnly,
    Owned
};

// Who may read and write which record table: the one place of these rules.
//
// - The catalogue (the tables of "Products": products, technical data, translations,
//   pictures) and the version table are read-only for every caller. The API key alone
//   reads them, since the program loads them before anyone signs in.
// - The user tables (User, Client, Project, Image, Content) need a session. Each of their
//   records belongs to the account whose session inserted it, kept in a column that the
//   API never shows. A session reads, updates and deletes only its account's records: the
//   User table lists only the caller's own record, and another account's record answers
//   as if it did not exist.
// - Every reference a user record holds stays inside its account: a client's user
//   reference points at the caller's user record, a project's client reference at one of
//   his clients, image and content references at his images and contents. A reference
//   to a record of another account, or to an identity not handed out yet, is refused; one
//   to a deleted record is kept (identities are never reused, so it stays dangling). So
//   the chains that the program follows (user <- client <- project -> image, content)
//   never leave an account, and ownership by insertion and by reference agree.
// - An account has at most one User record, and its "Fld_UserType" is the account's type
//   (2 for privileged users, else 1), set by the service on every insert and update.
class TOwnership
{
public:
    static TTableAccess AccessOf(const QString& LogicalDBName, int TID);

    // Overwrites what the service decides itself in the values of a write.
    static void ApplyServerFields(const TServedTable& Table, TRecordValues& Values, int UserType);

    // Inside the write's transaction, with the record as it will be stored: TServiceError
    // 403 for a reference outside the account, 400 for a reference naming another table
    // than the schema's link allows.
    static void CheckReferences(const TRecordStore& Store, const TServedTable& Table,
                                const TRecordRow& Row, qint64 Account);

    // Inside the insert's transaction: TServiceError 409 for a second User record.
    static void CheckInsert(const TRecordStore& Store, const TServedTable& Table, qint64 Account);
};
