/*
 * Turns repository objects into the XML body the record service expects and turns its XML replies
 * back into field values. RecordRequest writes each field after field 0 as text chosen by field
 * type in FieldText, which uses DoubleText for doubles and Base64Lines for binary. ReadReply tries
 * the PlainReply reader first and falls back to ReadReplyWithParser; both fill a
 * TDreamFactoryReply, including FirstId. FillObject then converts one reply record back into
 * fields by the table's field types and raises message 68 on text it cannot convert.
 */
#include "online/DreamFactoryXml.h"

#include "foundation/Conversions.h"
#include "foundation/StringMatching.h"
#include "objectstore/MetaDBException.h"
#include "objectstore/MetaTable.h"
#include "objectstore/RepObject.h"
#include "online/PlainReply.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// Zeros are dropped only when the text has a point, so "100" stays as it is while "2.500" becomes
// "2.5" and "3.000" becomes "3".
QString TrimmedMantissa(QString Text)
{
    if (Text.contains(QLatin1Char('.'))) {
        while (Text.endsWith(QLatin1Char('0')))
            Text.chop(1);
        if (Text.endsWith(QLatin1Char('.')))
            Text.chop(1);
    }
    return Text;
}

QString Base64Lines(const QByteArray& Bytes)
{
    const QByteArray encoded = Bytes.toBase64();
    QString text;
    // Reserves room for CR LF after each full 76-character line, e.g. 136 Base64 characters get
    // 136 / 76 * 2 = 2 extra.
    text.reserve(encoded.size() + encoded.size() / 76 * 2);
    for (qsizetype start = 0; start < encoded.size(); start += 76) {
        text += QString::fromLatin1(encoded.mid(start, 76));
        // No CR LF goes after the last line, so 100 bytes (136 characters) give 76 characters, CR
        // LF, then 60 characters.
        if (start + 76 < encoded.size())
            text += QStringLiteral("\r\n");
    }
    return text;
}

[[noreturn]] void RaiseBadValue(int FieldIndex, const TMetaTable& TheMetaTable)
{
    // The field index and the table name are the message's arguments.
    TMetaDBException::MetaRaise(68, QString::number(FieldIndex), TheMetaTable.GetName());
}

// The text of the current element, which holds text only.
QString ElementText(QXmlStreamReader& Reader)
{
    // Child elements are skipped, so only the element's own text is returned.
    return Reader.readElementText(QXmlStreamReader::SkipChildElements);
}

TReplyRecord ReadRecord(QXmlStreamReader& Reader)
{
    TReplyRecord record;
    // Reads the current element's children in order until its end tag, so duplicate names stay as
    // separate pairs.
    while (Reader.readNextStartElement()) {
        const QString name = Reader.name().toString();
        record.emplace_back(name, ElementText(Reader));
    }
    return record;
}

// The integer of the first record's first field when it is named FirstFieldName.
int FirstId(const std::vector<TReplyRecord>& Records, const QString& FirstFieldName)
{
    if (Records.empty() || Records.front().empty() ||
        Records.front().front().first != FirstFieldName)
        return 0;
    // A text that is not an integer gives 0 through toInt.
    return Records.front().front().second.trimmed().toInt();
}

} // namespace

QString DreamFactoryXml::DoubleText(double Value)
{
    // Zero, NaN and infinities are all written as "0".
    if (Value == 0.0 || !std::isfinite(Value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(Value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        // The number of decimals gives 15 significant digits in all; for 1234.5 the exponent is 3,
        // so 11 decimals give "1234.50000000000", which is trimmed to "1234.5".
        const int exponent = int(std::floor(std::log10(magnitude)));
        return TrimmedMantissa(QString::number(Value, 'f', std::max(0, 14 - exponent)));
    }
    // For 5.83e-7 this gives "5.83000000000000e-07"; the mantissa is trimmed to "5.83" and toInt
    // turns "-07" into -7, giving "5.83E-7".
    const QString text = QString::number(Value, 'e', 14);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    return TrimmedMantissa(text.left(ePos)) + QLatin1Char('E') +
           QString::number(text.mid(ePos + 1).toInt());
}

QString DreamFactoryXml::FieldText(const TRepObject& TheObj, int FieldIndex)
{
    const TRepVal value = TheObj.GetVal(FieldIndex);
    switch (TheObj.GetMetaTable().GetFieldType(FieldIndex)) {
    case TFieldType::Boolean:
        // Any nonzero value is written as "1".
        return value.AsInteger() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case TFieldType::Integer:
        return QString::number(value.AsInteger());
    case TFieldType::Double:
        return DoubleText(value.DblVal);
    case TFieldType::UnicodeString:
        return value.StrVal;
    case TFieldType::VarBinary:
        if (const std::optional<QByteArray> bytes = TheObj.GetVarBinaryVal(FieldIndex))
            return Base64Lines(*bytes);
        // A binary field without a value is sent as an empty element.
        return {};
    case TFieldType::None:
        break;
    }
    return {};
}

QByteArray DreamFactoryXml::RecordRequest(const TRepObject& TheObj)
{
    const TMetaTable& table = TheObj.GetMetaTable();
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("RecordsRequest"));
    writer.writeStartElement(QStringLiteral("resource"));
    // The smaller of the two counts keeps the loop inside both the table and the object when their
    // field counts differ.
    const int fieldCount = std::min(table.GetFieldCount(), TheObj.GetFieldCount());
    // Field 0 is never written; element names are the table's field names.
    for (int field = 1; field < fieldCount; ++field)
        writer.writeTextElement(table.GetField(field).v_Name, FieldText(TheObj, field));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

TDreamFactoryReply DreamFactoryXml::ReadReply(const QByteArray& Body, const QString& FirstFieldName)
{
    std::optional<std::vector<TReplyRecord>> records = PlainReply::Records(Body);
    if (!records)
        return ReadReplyWithParser(Body, FirstFieldName);
    TDreamFactoryReply reply;
    reply.IsReadable = true;
    reply.Records = std::move(*records);
    reply.FirstId = FirstId(reply.Records, FirstFieldName);
    return reply;
}

TDreamFactoryReply DreamFactoryXml::ReadReplyWithParser(const QByteArray& Body,
                                                        const QString& FirstFieldName)
{
    TDreamFactoryReply reply;
    QXmlStreamReader reader(Body);
    // A body without a root element gives a reply whose IsReadable is false.
    if (!reader.readNextStartElement())
        return reply;
    bool first = true;
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Only the root's first child can mark an error; a later "error" element is skipped like
        // any unknown one.
        if (first && TStringMatching::SameText(name, QStringLiteral("error"))) {
            reply.HasError = true;
            while (reader.readNextStartElement()) {
                const QString part = reader.name().toString();
                const QString text = ElementText(reader);
                if (TStringMatching::SameText(part, QStringLiteral("code")))
                    reply.ErrorCode = text.trimmed().toInt();
            }
        } else if (TStringMatching::SameText(name, QStringLiteral("resource"))) {
            reply.Records.push_back(ReadRecord(reader));
        } else {
            reader.skipCurrentElement();
        }
        first = false;
    }
    // Whatever follows the root must be well-formed too.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // An XML error anywhere makes the reply unreadable, but any records read before it are still
    // kept.
    reply.IsReadable = !reader.hasError();
    reply.FirstId = FirstId(reply.Records, FirstFieldName);
    return reply;
}

void DreamFactoryXml::FillObject(TRepObject& TheObj, const TMetaTable& TheMetaTable,
                                 const TReplyRecord& Record)
{
    for (const auto& [name, text] : Record) {
        int field = -1;
        const TMetaField meta = TheMetaTable.GetFieldAndID(name, field);
        // Names the table does not know, and indexes beyond the object's fields, are skipped.
        if (field < 0 || field >= TheObj.GetFieldCount())
            continue;
        if (text.isEmpty()) {
            if (meta.v_Type != TFieldType::VarBinary)
                TheObj.SetFieldVal(field, TheMetaTable.GetFieldInitVal(field));
            continue;
        }
        switch (meta.v_Type) {
        case TFieldType::Boolean:
        case TFieldType::Integer: {
            bool ok = false;
            // Whitespace around the number is allowed; any other text raises message 68.
            const int number = text.trimmed().toInt(&ok);
            if (!ok)
                RaiseBadValue(field, TheMetaTable);
            TheObj.SetFieldVal(field,
                               TRepVal::Number(meta.v_Type, meta.v_Type == TFieldType::Boolean
                                                                ? (number == 1 ? 1 : 0)
                                                                : number));
            break;
        }
        case TFieldType::Double:
            TheObj.SetFieldVal(
                field, TRepVal::Number(TFieldType::Double, TConversions::String2Number(text)));
            break;
        case TFieldType::UnicodeString:
            TheObj.SetFieldVal(field, TRepVal::Text(text));
            break;
        case TFieldType::VarBinary: {
            QByteArray compact = text.toLatin1();
            // Removes the CR LF that Base64Lines inserts, and spaces, before strict decoding; any
            // other invalid character raises message 68.
            compact.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' '; });
            auto decoded = QByteArray::fromBase64Encoding(
                compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                RaiseBadValue(field, TheMetaTable);
            // The value only marks the field as binary and used; the decoded bytes are passed
            // separately.
            TRepVal value;
            value.Unused = false;
            value.TypeVal = TFieldType::VarBinary;
            TheObj.SetFieldVal(field, value, *decoded);
            break;
        }
        case TFieldType::None:
            break;
        }
    }
}
