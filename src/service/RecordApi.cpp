#include "service/RecordApi.h"

#include "service/Ownership.h"
#include "service/QueryString.h"
#include "service/RecordFilter.h"
#include "service/RecordStore.h"
#include "service/RecordXml.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"
#include "service/ServiceFolder.h"
#include "service/ServiceReply.h"
#include "service/ServiceSql.h"

#include <QDateTime>
#include <QStringList>

#include <httplib.h>

#include <algorithm>

namespace {

qint64 Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

TSqlCondition RequiredFilter(const httplib::Request& Request, const TServedTable& Table)
{
    const QString filter = TQueryString::Parse(Request.target).value(QStringLiteral("filter"));
    if (filter.trimmed().isEmpty())
        throw TServiceError(TServiceError::BadRequest,
                            QStringLiteral("Updates and deletes need a filter."));
    return TRecordFilter::Parse(filter, Table);
}

TRecordRow Overlaid(TRecordRow Row, const TRecordValues& Values)
{
    for (std::size_t i = 1; i < Values.size(); ++i)
        if (Values[i])
            Row[i] = *Values[i];
    return Row;
}

} // namespace

TRecordApi::TRecordApi(TServiceFolder& Folder) : v_Folder(Folder) {}

void TRecordApi::Get(const httplib::Request& Request, httplib::Response& Response) const
{
    const TServedTable& table = Table(Request);
    const std::optional<TAccount> caller = Caller(Request);
    std::optional<qint64> owner;
    if (table.Access == TTableAccess::Owned) {
        if (!caller)
            throw TServiceError(TServiceError::Unauthorized,
                                QStringLiteral("This table needs a session."));
        owner = caller->Id;
    }
    const QMap<QString, QString> parameters = TQueryString::Parse(Request.target);
    const TSqlCondition where =
        TRecordFilter::Parse(parameters.value(QStringLiteral("filter")), table);
    const std::vector<int> fields = Fields(parameters.value(QStringLiteral("fields")), table);
    const std::vector<TRecordRow> rows = v_Folder.GetRecords().Select(table, where, owner, fields);
    ServiceReply::Xml(Response, TRecordXml::WriteRecords(table, fields, rows));
}

void TRecordApi::Post(const httplib::Request& Request, httplib::Response& Response) const
{
    const TServedTable& table = Table(Request);
    const TAccount account = Writer(Request, table);
    TRecordValues values = TRecordXml::ReadRequest(QByteArray::fromStdString(Request.body), table);
    TOwnership::ApplyServerFields(table, values, account.UserType);

    TRecordStore& store = v_Folder.GetRecords();
    TSqlTransaction transaction(v_Folder.GetDatabase());
    TOwnership::CheckInsert(store, table, account.Id);
    const TRecordRow row = Overlaid(table.InitialRow(), values);
    TOwnership::CheckReferences(store, table, row, account.Id);
    const qint64 id = store.Insert(table, row, account.Id);
    transaction.Commit();
    ServiceReply::Xml(Response, TRecordXml::WriteIds(table, {id}));
}

void TRecordApi::Put(const httplib::Request& Request, httplib::Response& Response) const
{
    const TServedTable& table = Table(Request);
    const TAccount account = Writer(Request, table);
    const TSqlCondition where = RequiredFilter(Request, table);
    TRecordValues values = TRecordXml::ReadRequest(QByteArray::fromStdString(Request.body), table);
    TOwnership::ApplyServerFields(table, values, account.UserType);

    TRecordStore& store = v_Folder.GetRecords();
    TSqlTransaction transaction(v_Folder.GetDatabase());
    const std::vector<qint64> ids = store.SelectIds(table, where, account.Id);
    if (ids.empty())
        throw TServiceError(TServiceError::NotFound, QStringLiteral("No such record."));
    for (const qint64 id : ids) {
        TOwnership::CheckReferences(store, table, Overlaid(*store.Read(table, id), values),
                                    account.Id);
        store.Update(table, id, values);
    }
    transaction.Commit();
    ServiceReply::Xml(Response, TRecordXml::WriteIds(table, ids));
}

void TRecordApi::Delete(const httplib::Request& Request, httplib::Response& Response) const
{
    const TServedTable& table = Table(Request);
    const TAccount account = Writer(Request, table);
    const TSqlCondition where = RequiredFilter(Request, table);

    TRecordStore& store = v_Folder.GetRecords();
    TSqlTransaction transaction(v_Folder.GetDatabase());
    const std::vector<qint64> ids = store.SelectIds(table, where, account.Id);
    if (ids.empty())
        throw TServiceError(TServiceError::NotFound, QStringLiteral("No such record."));
    for (const qint64 id : ids)
        store.Delete(table, id);
    transaction.Commit();
    ServiceReply::Xml(Response, TRecordXml::WriteIds(table, ids));
}

const TServedTable& TRecordApi::Table(const httplib::Request& Request) const
{
    const TServedTable* table =
        v_Folder.GetSchema().FindTable(QString::fromStdString(Request.matches[1].str()));
    if (!table)
        throw TServiceError(TServiceError::NotFound, QStringLiteral("No such table."));
    return *table;
}

std::optional<TAccount> TRecordApi::Caller(const httplib::Request& Request) const
{
    const std::string token = Request.get_header_value(SessionHeader);
    if (token.empty())
        return std::nullopt;
    std::optional<TAccount> account =
        v_Folder.GetAccounts().FindSession(QString::fromStdString(token), Now());
    if (!account)
        throw TServiceError(TServiceError::Unauthorized,
                            QStringLiteral("The session is unknown or has ended."));
    return account;
}

TAccount TRecordApi::Writer(const httplib::Request& Request, const TServedTable& Table) const
{
    if (Table.Access == TTableAccess::ReadOnly)
        throw TServiceError(TServiceError::Forbidden, QStringLiteral("This table is read-only."));
    const std::optional<TAccount> caller = Caller(Request);
    if (!caller)
        throw TServiceError(TServiceError::Unauthorized,
                            QStringLiteral("This table needs a session."));
    return *caller;
}

std::vector<int> TRecordApi::Fields(const QString& FieldList, const TServedTable& Table)
{
    std::vector<int> fields{0};
    if (FieldList.trimmed().isEmpty() || FieldList.trimmed() == QLatin1String("*")) {
        for (int i = 1; i < Table.GetFieldCount(); ++i)
            fields.push_back(i);
        return fields;
    }
    for (const QString& name : FieldList.split(QLatin1Char(','))) {
        const int index = Table.FieldIndex(name.trimmed());
        if (index < 0)
            throw TServiceError(TServiceError::BadRequest,
                                QStringLiteral("The field list names an unknown field."));
        if (std::find(fields.begin(), fields.end(), index) == fields.end())
            fields.push_back(index);
    }
    return fields;
}
