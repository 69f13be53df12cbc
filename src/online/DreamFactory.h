#pragma once

#include "objectstore/DBAccess.h"
#include "online/HttpsTransport.h"

#include <QString>

class Cls_Version;
struct TDreamFactoryReply;

// The engine of "ActiveUser" and "Products": every record operation is one request to
// the record service, answered in XML.
//
//   read    GET    /api/v2/products/_table/<table>?fields=*[&filter=(..)]&accept=application/xml
//   insert  POST   /api/v2/products/_table/<table>?accept=application/xml         record XML
//   update  PUT    ...?filter=Fld_ID=<id>&accept=application/xml                 record XML
//   delete  DELETE ...?filter=Fld_ID=<id>&accept=application/xml
//
// Every request carries the API key; after sign-in also the session token, without which
// the service shows no user data. A reply with an HTTP error status or an error element is
// a failure, and so is an insert that returns no identity above 0. Filter values are
// percent-encoded, texts quoted.
//
// The service's address, key and session are process-wide (one set for all engines) and
// may be set from the main thread while a communication thread runs a request. Each
// request uses a connection of its own.
class TDreamFactory : public TDBAccess
{
public:
    // The record service at BaseUrl (scheme and host).
    static void SetService(const QString& BaseUrl, const QString& ApiKey,
                           const TTransportSettings& Transport);
    static QString GetBaseUrl();
    // Sent with every request from now on; empty after sign-out.
    static void SetSessionToken(const QString& Token);
    static bool HasSession();

    // Message 76 without a database, 79 when no service is set.
    void AccessDB(TDatabase& Database) override;
    void ReadObject(TRepObject& TheObj, TMetaTable& TheMetaTable) override;
    void ReadTableData(TMetaTable& TheMetaTable, TRepObjectList& TheRecords) override;
    TRepObjectList QueryTable(TMetaTable& TheMetaTable, const TQueryList& Query) override;
    // The identity is always read back.
    void InsertObject(TRepObject& TheObj, TMetaTable& TheMetaTable, bool ReadbackID) override;
    // Sends every field, touched or not.
    void UpdateObject(TRepObject& TheObj, TMetaTable& TheMetaTable) override;
    void DeleteObject(const TRepObject& TheObj, TMetaTable& TheMetaTable) override;

    // The bytes of a download received so far and its size (0 while unknown).
    using TProgress = std::function<void(qint64 Received, qint64 Total)>;

    // Downloads the program file named FileName (without its folder) and its signature
    // "<name>.sig", and writes the file to FileName (replaced only by a complete file) once
    // the signature verifies under PublicKeyHex (ProgramSignature.h). Progress (may be
    // empty) hears of the program file as it arrives. Raises like a read; message 708 for
    // a missing or wrong signature, 65 when the file cannot be written.
    static void DownloadVersion(const Cls_Version& TheObj, const QString& FileName,
                                const QByteArray& PublicKeyHex, const TProgress& Progress = {});

    // The filter of a query list: "(Fld_A=1) AND (Upper(Fld_B)='X')".
    static QString FilterText(const TMetaTable& TheMetaTable, const TQueryList& Query);

    static inline const QString TablePath = QStringLiteral("/api/v2/products/_table/");
    static inline const QString ProgramPath =
        QStringLiteral("/api/v2/ventoprojects/versions/ventorama/PROD/");
};
