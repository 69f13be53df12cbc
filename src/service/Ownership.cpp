#include "service/Ownership.h"

#include "model/User.h"
#include "model/Version.h"
#include "service/RecordStore.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"

TTableAccess TOwnership::AccessOf(const QString& LogicalDBName, int TID)
{
    if (LogicalDBName == TServedSchema::Products || TID == Cls_Version::TID)
        return TTableAccess::ReadOnly;
    return TTableAccess::Owned;
}

void TOwnership::ApplyServerFields(const TServedTable& Table, TRecordValues& Values, int UserType)
{
    if (Table.TID == Cls_User::TID)
        Values[Cls_User::Fld_UserType.Index] = TFieldValue(qint64(UserType));
}

void TOwnership::CheckReferences(const TRecordStore& Store, const TServedTable& Table,
                                 const TRecordRow& Row, qint64 Account)
{
    for (const TServedReference& reference : Table.References) {
        const qint64 objectId = std::get<qint64>(Row[reference.ObjectField]);
        if (objectId == 0)
            continue;
        if (std::get<qint64>(Row[reference.ClassField]) != reference.TargetTID)
            throw TServiceError(TServiceError::BadRequest,
                                QStringLiteral("%1 must name table %2.")
                                    .arg(Table.Fields[reference.ClassField].Name)
                                    .arg(reference.TargetTID));
        const TServedTable* target = Store.GetSchema().FindTable(reference.TargetTID);
        if (target->Access == TTableAccess::ReadOnly)
            continue;
        const std::optional<qint64> owner = Store.OwnerOf(*target, objectId);
        const bool inAccount =
            owner ? *owner == Account : objectId > 0 && objectId <= Store.HighestIdentity(*target);
        if (!inAccount)
            throw TServiceError(TServiceError::Forbidden,
                                QStringLiteral("%1 refers to a record that is not yours.")
                                    .arg(Table.Fields[reference.ObjectField].Name));
    }
}

void TOwnership::CheckInsert(const TRecordStore& Store, const TServedTable& Table, qint64 Account)
{
    if (Table.TID == Cls_User::TID && Store.CountOwned(Table, Account) > 0)
        throw TServiceError(TServiceError::Conflict,
                            QStringLiteral("This account has its user record already."));
}
