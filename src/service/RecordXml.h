#pragma once

#include "service/FieldValue.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TServedTable;

// The XML of the record API. Requests carry one record:
//   <RecordsRequest><resource><Fld_Name>..</Fld_Name>...</resource></RecordsRequest>
// Replies have the root "dfapi" with one "resource" element per record, its children
// named after the fields, or one "error" element whose first child is "code":
//   <dfapi><resource><Fld_ID>17</Fld_ID>...</resource></dfapi>
//   <dfapi><error><code>404</code><message>..</message></error></dfapi>
class TRecordXml
{
public:
    // The fields that the request's record gives. Element names are compared ignoring the
    // case of a-z; unknown names and the identity are ignored; an empty element gives a
    // binary field no bytes and any other field its initial value. TServiceError 400 for
    // a body that is no such XML (a document type declaration included), for none or
    // several records, for a value that its field cannot take, or for markup beyond the
    // limits below.
    static TRecordValues ReadRequest(const QByteArray& Body, const TServedTable& Table);

    // Records with the fields Fields (field indexes, the values of each row in that order).
    static QByteArray WriteRecords(const TServedTable& Table, const std::vector<int>& Fields,
                                   const std::vector<TRecordRow>& Rows);
    // The identities of inserted, updated or deleted records, one "resource" each.
    static QByteArray WriteIds(const TServedTable& Table, const std::vector<qint64>& Ids);
    static QByteArray WriteError(int Code, const QString& Message);

    // A record request is three elements deep and has an element per field; its elements
    // need no attributes.
    static constexpr qsizetype MaxDepth = 16;
    static constexpr qsizetype MaxElements = 4096;
    static constexpr qsizetype MaxAttributes = 16;

    static inline const QString RootName = QStringLiteral("dfapi");
    static inline const QString RecordName = QStringLiteral("resource");
};
