/*
 * Builds what the service tests share: the schema, a catalogue loader that fills it with generated
 * products, helpers that write record XML and read XML replies into maps, an HTTP client that adds
 * the key and session headers, and a gtest fixture that runs the service on a temporary folder.
 * The fixture creates the folder, starts the service and hands out clients bound to its port.
 * SignedIn registers an account directly in the folder's store, then logs in over HTTP to get a
 * session. Restart replaces the running service and updates v_Port, so clients created afterwards
 * use the new port.
 */
#include "ServiceTestSupport.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "foundation/MessageTable.h"
#include "foundation/StringMatching.h"
#include "objectstore/DBAccess.h"
#include "service/AccountStore.h"
#include "service/RecordApi.h"
#include "service/ServiceRouter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <httplib.h>

namespace {

// A parsed element: its name, the text of all its direct character runs joined together, and its
// child elements in document order.
struct TXmlNode
{
    QString Name;
    QString Text;
    std::vector<TXmlNode> Children;
};

// The element the reader stands on, with its children.
TXmlNode ReadNode(QXmlStreamReader& Reader)
{
    // Recursive descent: each start element becomes a child read by a nested call, which consumes
    // up to its own end tag, so this loop stops at this element's end. Malformed input leaves the
    // reader at its end with a partial tree; the caller checks hasError.
    TXmlNode node{Reader.name().toString(), {}, {}};
    while (!Reader.atEnd()) {
        Reader.readNext();
        if (Reader.isStartElement())
            node.Children.push_back(ReadNode(Reader));
        else if (Reader.isCharacters())
            node.Text += Reader.text();
        else if (Reader.isEndElement())
            break;
    }
    return node;
}

bool IsNamed(const TXmlNode& Node, const char* Name)
{
    // Element names are compared through the program's own text matching rather than with ==.
    return TStringMatching::SameText(Node.Name, QLatin1String(Name));
}

} // namespace

TAppMetaData& TestMetaData()
{
    // The message table lives as long as the program and is installed only inside the one-time
    // initialiser, before the schema is set up.
    static TFrm_Msgs messages;
    // A function-local static: built on the first call and shared by every test in the program, so
    // the database access for Products is registered only once.
    static const std::unique_ptr<TAppMetaData> metaData = [] {
        messages.Install();
        auto built = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDBAccess::AccessRegister<TDBAccess>(*built->GetDatabase(TAppMetaData::Products));
        return built;
    }();
    return *metaData;
}

TCatalogueLoader TestCatalogueLoader(int ProductCount, QString* SeenFolder)
{
    // The loader ignores its database argument and writes through the record classes.
    return [ProductCount, SeenFolder](const QString& Folder, TDatabase&) {
        if (SeenFolder)
            *SeenFolder = Folder;
        // Values vary with i so that tests can tell products apart: i = 3 gives Ak 0.0375,
        // LengthMin 103, grill kind 2 (1 + 3 % 2) and the range "Range 3 <R&D>", whose markup
        // characters must be escaped in XML replies.
        for (int i = 1; i <= ProductCount; ++i) {
            Cls_IndirectData data;
            data.Set(Cls_IndirectData::Fld_LengthStep, 50);
            data.Set(Cls_IndirectData::Fld_Ak, 0.0125 * i);
            data.Set(Cls_IndirectData::Fld_K, 5.83e-7);
            data.Insert();
            Cls_Photo100 photo;
            // A fixed byte prefix followed by the decimal index gives each product different
            // picture bytes; the explicit length 9 keeps the final zero byte in the prefix.
            photo.SetPicture100x100(QByteArray("\x89PNG\r\n\x1a\n\0", 9) + QByteArray::number(i));
            photo.Insert();
            Cls_Product product;
            product.Set(Cls_Product::Fld_GrillKind, 1 + i % 2);
            product.Set(Cls_Product::Fld_Range, QStringLiteral("Range %1 <R&D>").arg(i));
            product.Set(Cls_Product::Fld_LengthMin, 100 + i);
            product.Set(Cls_Product::Fld_ValidFrom, QStringLiteral("2020-01-01"));
            // The photo and technical data were inserted just above, before the product refers to
            // them.
            product.SetRelatedObject(Cls_Product::Fld_Photo100, &photo);
            product.SetRelatedObject(Cls_Product::Fld_IndirectData, &data);
            product.Insert();
            for (const auto& [language, text] :
                 {std::pair{"en", "Diffuser %1"}, std::pair{"fr", "Diffuseur %1 à fente"}}) {
                Cls_Translation translation;
                // ItemID is the loop index i, not an identity read back from the inserted product.
                translation.SetItemID(i);
                translation.SetLangID(QLatin1String(language));
                translation.SetText(QString::fromUtf8(text).arg(i));
                translation.Insert();
            }
        }
    };
}

TXmlReply ReadXmlReply(const std::string& Body)
{
    TXmlReply reply;
    QXmlStreamReader reader(QByteArray::fromStdString(Body));
    // An empty or non-XML body has no root element and is reported as not well formed, with
    // ErrorCode 0 and no records.
    if (!reader.readNextStartElement()) {
        reply.WellFormed = false;
        return reply;
    }
    const TXmlNode root = ReadNode(reader);
    reply.WellFormed = !reader.hasError();
    // WellFormed is set before this check, so a malformed body that leaves an empty root reports
    // both not well formed and 404.
    if (root.Children.empty()) {
        reply.ErrorCode = 404;
        return reply;
    }
    const TXmlNode& first = root.Children.front();
    // An error reply is read only for its code, which must be the error element's first child; any
    // other layout leaves ErrorCode 0.
    if (IsNamed(first, "error")) {
        if (!first.Children.empty() && IsNamed(first.Children.front(), "code"))
            reply.ErrorCode = first.Children.front().Text.toInt();
        return reply;
    }
    // Each resource child becomes one map and other children are skipped; a repeated field name
    // keeps the last text because QMap::insert replaces.
    for (const TXmlNode& child : root.Children) {
        if (!IsNamed(child, "resource"))
            continue;
        QMap<QString, QString> record;
        for (const TXmlNode& field : child.Children)
            record.insert(field.Name, field.Text);
        reply.Records.push_back(record);
    }
    // NewId is set only when the very first child is a resource whose first field is Fld_ID;
    // otherwise it stays 0, which InsertOk treats as a failure.
    if (IsNamed(first, "resource") && !first.Children.empty() &&
        IsNamed(first.Children.front(), "Fld_ID"))
        reply.NewId = first.Children.front().Text.toInt();
    return reply;
}

std::string RecordRequest(const std::vector<std::pair<QString, QString>>& Fields)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("RecordsRequest"));
    // Whitespace text before the resource and after its fields follows the layout of the program's
    // requests; QXmlStreamWriter escapes the field values.
    writer.writeCharacters(QStringLiteral("  "));
    writer.writeStartElement(QStringLiteral("resource"));
    for (const auto& [name, value] : Fields)
        writer.writeTextElement(name, value);
    writer.writeCharacters(QStringLiteral("  "));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes.toStdString();
}

TServiceClient::TServiceClient(int Port, const QString& ApiKey, const QString& Session)
    : v_Port(Port), v_ApiKey(ApiKey), v_Session(Session)
{
}

THttpReply TServiceClient::Send(const std::string& Method, const std::string& PathAndQuery,
                                const std::string& Body, const std::string& ContentType) const
{
    // A new httplib client is made for each request, so every call opens its own connection and
    // none is kept alive between calls.
    httplib::Client client("127.0.0.1", v_Port);
    // With URL encoding off, filters such as (Fld_ID=5) reach the service byte for byte; callers
    // must encode anything that must not go raw.
    client.set_url_encode(false);
    client.set_connection_timeout(v_Timeout);
    client.set_read_timeout(v_Timeout);
    httplib::Request request;
    request.method = Method;
    request.path = PathAndQuery;
    // An empty key or session leaves the header out entirely, which is how tests send requests
    // without one.
    if (!v_ApiKey.isEmpty())
        request.set_header(TServiceRouter::ApiKeyHeader, v_ApiKey.toStdString());
    if (!v_Session.isEmpty())
        request.set_header(TRecordApi::SessionHeader, v_Session.toStdString());
    if (!ContentType.empty())
        request.set_header("Content-Type", ContentType);
    request.body = Body;
    const httplib::Result result = client.send(request);
    // A connection failure or timeout yields the default reply with Status 0.
    if (!result)
        return {};
    // Headers that are absent come back as empty strings.
    return {result->status, result->body, result->get_header_value("Content-Type"),
            result->get_header_value("Retry-After")};
}

THttpReply TServiceClient::Get(const std::string& PathAndQuery) const
{
    return Send("GET", PathAndQuery, {}, {});
}

THttpReply TServiceClient::Post(const std::string& PathAndQuery, const std::string& Body,
                                const std::string& ContentType) const
{
    return Send("POST", PathAndQuery, Body, ContentType);
}

THttpReply TServiceClient::Put(const std::string& PathAndQuery, const std::string& Body) const
{
    return Send("PUT", PathAndQuery, Body, "application/xml");
}

THttpReply TServiceClient::Delete(const std::string& PathAndQuery) const
{
    return Send("DELETE", PathAndQuery, {}, {});
}

std::string TServiceClient::TablePath(const QString& Table)
{
    return "/api/v2/products/_table/" + Table.toStdString();
}

THttpReply TServiceClient::ReadTable(const QString& Table, const std::string& Filter) const
{
    // For example, ReadTable("Tbl_Client", "(Fld_ID=5)") requests
    // /api/v2/products/_table/Tbl_Client?fields=*&filter=(Fld_ID=5)&accept=application/xml.
    return Get(TablePath(Table) + "?fields=*" + (Filter.empty() ? "" : "&filter=" + Filter) +
               "&accept=application/xml");
}

THttpReply TServiceClient::Insert(const QString& Table,
                                  const std::vector<std::pair<QString, QString>>& Fields) const
{
    return Post(TablePath(Table) + "?accept=application/xml", RecordRequest(Fields));
}

THttpReply TServiceClient::Update(const QString& Table, int Id,
                                  const std::vector<std::pair<QString, QString>>& Fields) const
{
    // Update and Remove select the record by a filter on Fld_ID rather than by a path segment: Id
    // 7 gives ?filter=Fld_ID=7&accept=application/xml.
    return Put(TablePath(Table) + "?filter=Fld_ID=" + std::to_string(Id) +
                   "&accept=application/xml",
               RecordRequest(Fields));
}

THttpReply TServiceClient::Remove(const QString& Table, int Id) const
{
    return Delete(TablePath(Table) + "?filter=Fld_ID=" + std::to_string(Id) +
                  "&accept=application/xml");
}

int TServiceClient::InsertOk(const QString& Table,
                             const std::vector<std::pair<QString, QString>>& Fields) const
{
    const THttpReply reply = Insert(Table, Fields);
    // The reply is parsed before the checks so that the messages and the returned NewId come from
    // the same body; a failed insert returns 0 after the expectations fail.
    const TXmlReply xml = ReadXmlReply(reply.Body);
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    EXPECT_EQ(xml.ErrorCode, 0) << reply.Body;
    EXPECT_GT(xml.NewId, 0) << reply.Body;
    return xml.NewId;
}

std::vector<QMap<QString, QString>> TServiceClient::ReadOk(const QString& Table,
                                                           const std::string& Filter) const
{
    // EXPECT rather than ASSERT: the test carries on with whatever records could be read, possibly
    // none.
    const THttpReply reply = ReadTable(Table, Filter);
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    const TXmlReply xml = ReadXmlReply(reply.Body);
    EXPECT_TRUE(xml.WellFormed) << reply.Body;
    return xml.Records;
}

THttpReply TServiceClient::Login(const QString& Email, const QString& Password) const
{
    // Body shape: {"meta":{"email":...,"password":...}}, written as compact JSON.
    const QJsonObject body{
        {QStringLiteral("meta"),
         QJsonObject{{QStringLiteral("email"), Email}, {QStringLiteral("password"), Password}}}};
    return Post("/api/login", QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                "application/vnd.api+json");
}

QString TServiceClient::LoginToken(const QString& Email, const QString& Password) const
{
    const THttpReply reply = Login(Email, Password);
    if (reply.Status != 200)
        return {};
    // The token is meta.apiKey of the JSON reply; a missing level at any point yields an empty
    // string.
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.Body))
        .object()
        .value(QStringLiteral("meta"))
        .toObject()
        .value(QStringLiteral("apiKey"))
        .toString();
}

void TServiceFixture::SetUp()
{
    // A failed ASSERT in SetUp ends this test before the service starts.
    ASSERT_TRUE(v_Dir.isValid());
    v_Folder = std::make_unique<TServiceFolder>(v_Dir.filePath(QStringLiteral("service")),
                                                TestMetaData(), TCatalogueSource());
    Restart(TServiceOptions());
}

void TServiceFixture::TearDown()
{
    // The service is destroyed before the folder it was built from.
    v_Service.reset();
    v_Folder.reset();
}

void TServiceFixture::Restart(const TServiceOptions& Options)
{
    // The old service is destroyed before the new one is built, so two services never run on the
    // same folder at once.
    v_Service.reset();
    v_Service = std::make_unique<TRecordService>(*v_Folder, Options);
    v_Port = v_Service->Start();
}

TServiceClient TServiceFixture::SignedIn(const QString& Email, bool Privileged)
{
    // Setting an existing address again changes its password and type and ends its sessions, so a
    // second SignedIn with the same address invalidates the first client's session.
    v_Folder->GetAccounts().SetAccount(Email, Password,
                                       Privileged ? TAccountStore::PrivilegedUserType
                                                  : TAccountStore::OrdinaryUserType);
    TServiceClient client(v_Port, v_Folder->GetApiKey());
    const QString token = client.LoginToken(Email, Password);
    // EXPECT, not ASSERT: a failed login still returns a client, with an empty session.
    EXPECT_FALSE(token.isEmpty());
    client.SetSession(token);
    return client;
}

TServiceClient TServiceFixture::Anonymous() const
{
    return TServiceClient(v_Port, v_Folder->GetApiKey());
}
