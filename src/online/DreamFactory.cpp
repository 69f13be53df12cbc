#include "online/DreamFactory.h"

#include "model/Version.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"
#include "objectstore/MetaTable.h"
#include "online/DreamFactoryXml.h"
#include "online/ProgramSignature.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace {

struct TServiceState
{
    std::mutex Lock;
    QString BaseUrl;
    QString ApiKey;
    QString SessionToken;
    TTransportSettings Transport;
};

TServiceState& State()
{
    static TServiceState state;
    return state;
}

constexpr const char* AcceptXml = "accept=application/xml";

[[noreturn]] void RaiseTransport(const TTransportError& Error, const QString& LogicalDBName)
{
    switch (Error.GetKind()) {
    case TTransportError::NoConnection:
        TMetaServerException::MetaRaise(93, LogicalDBName);
    case TTransportError::TimedOut:
        TMetaServerException::MetaRaise(95, LogicalDBName);
    case TTransportError::Tls:
    case TTransportError::AddressRefused:
        TMetaServerException::MetaRaise(91, LogicalDBName);
    case TTransportError::ReplyTooLarge:
    case TTransportError::Other:
        break;
    }
    TMetaServerException::MetaRaise(94, LogicalDBName);
}

THttpReply Send(const QByteArray& Method, const QString& PathAndQuery, const QByteArray& Body,
                const QString& LogicalDBName, TDreamFactory::TProgress Progress = {})
{
    THttpRequest request;
    request.Progress = std::move(Progress);
    TTransportSettings transport;
    {
        TServiceState& state = State();
        std::lock_guard<std::mutex> guard(state.Lock);
        if (state.BaseUrl.isEmpty())
            TMetaServerException::MetaRaise(79, LogicalDBName);
        request.Url = state.BaseUrl + PathAndQuery;
        request.Headers.append(
            qMakePair(QByteArray("X-DreamFactory-API-Key"), state.ApiKey.toLatin1()));
        if (!state.SessionToken.isEmpty())
            request.Headers.append(qMakePair(QByteArray("X-DreamFactory-Session-Token"),
                                             state.SessionToken.toLatin1()));
        transport = state.Transport;
    }
    request.Method = Method;
    request.Headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/xml")));
    if (!Body.isEmpty()) {
        request.Headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/xml; charset=utf-8")));
        request.Body = Body;
    }
    try {
        return THttpsTransport(transport).Execute(request);
    } catch (const TTransportError& error) {
        RaiseTransport(error, LogicalDBName);
    }
}

QString Encoded(const QString& Text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(Text));
}

QString ReadPath(const TMetaTable& TheMetaTable, const QString& Filter)
{
    QString path =
        TDreamFactory::TablePath + Encoded(TheMetaTable.GetName()) + QStringLiteral("?fields=*");
    if (!Filter.isEmpty())
        path += QStringLiteral("&filter=") + Encoded(Filter);
    return path + QLatin1Char('&') + QLatin1String(AcceptXml);
}

QString IdFilter(const TMetaTable& TheMetaTable, int ObjID)
{
    return TheMetaTable.GetField(0).v_Name + QLatin1Char('=') + QString::number(ObjID);
}

QString WritePath(const TMetaTable& TheMetaTable, int ObjID)
{
    return TDreamFactory::TablePath + Encoded(TheMetaTable.GetName()) + QStringLiteral("?filter=") +
           Encoded(IdFilter(TheMetaTable, ObjID)) + QLatin1Char('&') + QLatin1String(AcceptXml);
}

bool IsSuccess(const THttpReply& Reply, const TDreamFactoryReply& Parsed)
{
    return Reply.Status >= 200 && Reply.Status < 300 && Parsed.IsReadable && !Parsed.HasError;
}

// The records of a read; message 702 for a reply that is no XML, 64 for a refused read.
TDreamFactoryReply ReadRecords(const TMetaTable& TheMetaTable, const QString& Filter)
{
    const QString logicalName = TheMetaTable.GetLogicalDBName();
    const THttpReply reply = Send("GET", ReadPath(TheMetaTable, Filter), {}, logicalName);
    TDreamFactoryReply parsed =
        DreamFactoryXml::ReadReply(reply.Body, TheMetaTable.GetField(0).v_Name);
    if (reply.Status >= 200 && reply.Status < 300 && !parsed.IsReadable)
        TMetaServerException::MetaRaise(702, logicalName, TheMetaTable.GetName());
    if (!IsSuccess(reply, parsed))
        TMetaServerException::MetaRaise(64, logicalName, TheMetaTable.GetName());
    return parsed;
}

void AppendRecords(TMetaTable& TheMetaTable, const TDreamFactoryReply& Reply,
                   TRepObjectList& TheRecords)
{
    for (const TReplyRecord& record : Reply.Records) {
        std::unique_ptr<TRepObject> object =
            TheMetaTable.GetMetaData().CreateObject(TheMetaTable.GetTID(), 0);
        DreamFactoryXml::FillObject(*object, TheMetaTable, record);
        TheRecords.push_back(std::move(object));
    }
}

QString QueryValueText(const TQuery& Query, bool FoldCase)
{
    const TRepVal& value = Query.GetQueryVal();
    switch (value.TypeVal) {
    case TFieldType::Boolean:
        return value.AsInteger() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case TFieldType::Integer:
        return QString::number(value.AsInteger());
    case TFieldType::Double:
        return DreamFactoryXml::DoubleText(value.DblVal);
    case TFieldType::UnicodeString: {
        QString text = value.StrVal;
        if (FoldCase)
            for (QChar& c : text)
                if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    c = QChar(c.unicode() - 'a' + 'A');
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case TFieldType::VarBinary:
    case TFieldType::None:
        break;
    }
    return {};
}

} // namespace

void TDreamFactory::SetService(const QString& BaseUrl, const QString& ApiKey,
                               const TTransportSettings& Transport)
{
    TServiceState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    QString base = BaseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    state.BaseUrl = base;
    state.ApiKey = ApiKey;
    state.Transport = Transport;
    state.SessionToken.clear();
}

QString TDreamFactory::GetBaseUrl()
{
    std::lock_guard<std::mutex> guard(State().Lock);
    return State().BaseUrl;
}

void TDreamFactory::SetSessionToken(const QString& Token)
{
    std::lock_guard<std::mutex> guard(State().Lock);
    State().SessionToken = Token;
}

bool TDreamFactory::HasSession()
{
    std::lock_guard<std::mutex> guard(State().Lock);
    return !State().SessionToken.isEmpty();
}

void TDreamFactory::AccessDB(TDatabase& Database)
{
    if (GetBaseUrl().isEmpty())
        TMetaServerException::MetaRaise(79, Database.GetLogicalDBName());
}

void TDreamFactory::ReadObject(TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    const TDreamFactoryReply reply =
        ReadRecords(TheMetaTable, IdFilter(TheMetaTable, TheObj.GetID()));
    if (reply.Records.empty())
        TMetaDBException::MetaRaise(84, QString::number(TheObj.GetID()),
                                    TheMetaTable.GetLogicalDBName());
    DreamFactoryXml::FillObject(TheObj, TheMetaTable, reply.Records.front());
}

void TDreamFactory::ReadTableData(TMetaTable& TheMetaTable, TRepObjectList& TheRecords)
{
    AppendRecords(TheMetaTable, ReadRecords(TheMetaTable, {}), TheRecords);
}

TRepObjectList TDreamFactory::QueryTable(TMetaTable& TheMetaTable, const TQueryList& Query)
{
    TRepObjectList records;
    AppendRecords(TheMetaTable, ReadRecords(TheMetaTable, FilterText(TheMetaTable, Query)),
                  records);
    return records;
}

void TDreamFactory::InsertObject(TRepObject& TheObj, TMetaTable& TheMetaTable, bool)
{
    const QString logicalName = TheMetaTable.GetLogicalDBName();
    const THttpReply reply =
        Send("POST", TablePath + Encoded(TheMetaTable.GetName()) + QLatin1Char('?') + AcceptXml,
             DreamFactoryXml::RecordRequest(TheObj), logicalName);
    const TDreamFactoryReply parsed =
        DreamFactoryXml::ReadReply(reply.Body, TheMetaTable.GetField(0).v_Name);
    if (!IsSuccess(reply, parsed) || parsed.FirstId <= 0)
        TMetaServerException::MetaRaise(70, TheMetaTable.GetName(), logicalName);
    TheObj.SetID(parsed.FirstId);
}

void TDreamFactory::UpdateObject(TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    const QString logicalName = TheMetaTable.GetLogicalDBName();
    const THttpReply reply = Send("PUT", WritePath(TheMetaTable, TheObj.GetID()),
                                  DreamFactoryXml::RecordRequest(TheObj), logicalName);
    if (!IsSuccess(reply, DreamFactoryXml::ReadReply(reply.Body, TheMetaTable.GetField(0).v_Name)))
        TMetaServerException::MetaRaise(86, QString::number(TheObj.GetID()), TheMetaTable.GetName(),
                                        logicalName);
    // Everything has been written.
    TRepVal ignored;
    for (int field = 1; field < TheObj.GetFieldCount(); ++field)
        TheObj.IsFieldToUpdate(field, ignored);
}

void TDreamFactory::DeleteObject(const TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    const QString logicalName = TheMetaTable.GetLogicalDBName();
    const THttpReply reply =
        Send("DELETE", WritePath(TheMetaTable, TheObj.GetID()), {}, logicalName);
    if (!IsSuccess(reply, DreamFactoryXml::ReadReply(reply.Body, TheMetaTable.GetField(0).v_Name)))
        TMetaServerException::MetaRaise(66, QString::number(TheObj.GetID()), TheMetaTable.GetName(),
                                        logicalName);
}

void TDreamFactory::DownloadVersion(const Cls_Version& TheObj, const QString& FileName,
                                    const QByteArray& PublicKeyHex, const TProgress& Progress)
{
    const QString logicalName = TheObj.GetMetaTable().GetLogicalDBName();
    const QString bareName = QFileInfo(FileName).fileName();
    const auto download = [&](const QString& Name, const TProgress& Told) {
        return Send("GET", ProgramPath + Encoded(Name) + QLatin1Char('?') + AcceptXml, {},
                    logicalName, Told);
    };
    const THttpReply reply = download(bareName, Progress);
    if (reply.Status != 200)
        TMetaServerException::MetaRaise(64, logicalName, bareName);
    const THttpReply signature = download(bareName + ProgramSignature::Suffix, {});
    if (signature.Status != 200 ||
        !ProgramSignature::Verify(reply.Body, signature.Body, PublicKeyHex))
        TMetaServerException::MetaRaise(708, bareName);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.Body) != reply.Body.size() ||
        !file.commit())
        TMetaDBException::MetaRaise(65, logicalName, FileName);
}

QString TDreamFactory::FilterText(const TMetaTable& TheMetaTable, const TQueryList& Query)
{
    static const char* const Operators[] = {"=", "<>", "<", "<=", ">", ">=", " LIKE ",
                                            "=", "<>", "<", "<=", ">", ">="};
    QStringList terms;
    for (const TQuery& query : Query) {
        const QString field = TheMetaTable.GetField(query.GetFieldIndex()).v_Name;
        // Codes above 12 compare like 12, as in memory.
        const int op = std::clamp(query.GetQueryOp(), 0, 12);
        const bool foldCase = query.GetQueryVal().TypeVal == TFieldType::UnicodeString && op <= 5;
        QString term =
            foldCase ? QStringLiteral("(Upper(%1)").arg(field) : QLatin1Char('(') + field;
        term += QLatin1String(Operators[op]);
        term += QueryValueText(query, foldCase) + QLatin1Char(')');
        terms.append(term);
    }
    return terms.join(QStringLiteral(" AND "));
}
