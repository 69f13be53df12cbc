#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class TMetaTable;
class TRepObject;

// One record of a reply: its field elements' names and texts, in reply order.
using TReplyRecord = std::vector<std::pair<QString, QString>>;

// A reply of the record service.
struct TDreamFactoryReply
{
    // Whether the reply is well-formed XML with a root element.
    bool IsReadable = false;
    // The root's first child is an "error" element.
    bool HasError = false;
    // Its "code", 0 when it has none that is an integer.
    int ErrorCode = 0;
    // Every child of the root named "resource" (ignoring case).
    std::vector<TReplyRecord> Records;
    // The first child of the first "resource" when it is named FirstFieldName and holds an
    // integer; 0 otherwise.
    int FirstId = 0;
};

// The XML of the record service: requests written with an XML writer (which escapes
// every text), replies read with a stream reader.
namespace DreamFactoryXml {

// A value as the service reads it: Boolean "1" or "0", Integer in decimal, Double with
// up to 15 significant digits and "." (scientific as 5.83E-7 below 0.00001 and from 10^15
// on), text as it is, binary in Base64 with CR LF after every 76 characters.
QString FieldText(const TRepObject& TheObj, int FieldIndex);
QString DoubleText(double Value);

// <RecordsRequest><resource><Fld_..>..</Fld_..>...</resource></RecordsRequest> with every
// field but the identity.
QByteArray RecordRequest(const TRepObject& TheObj);

// Plain replies (PlainReply.h) are read without the XML parser, others with it; both give
// the same.
TDreamFactoryReply ReadReply(const QByteArray& Body, const QString& FirstFieldName);
TDreamFactoryReply ReadReplyWithParser(const QByteArray& Body, const QString& FirstFieldName);

// Sets the fields of the table named by the record's elements (ignoring case); others
// are ignored. An empty element gives a non-binary field its initial value and leaves a
// binary field as it is. TMetaDBException 68 for a number field whose text is no number
// and a binary field whose text is no Base64.
void FillObject(TRepObject& TheObj, const TMetaTable& TheMetaTable, const TReplyRecord& Record);

} // namespace DreamFactoryXml
