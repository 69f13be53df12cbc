/*
 * Reads a one-record XML request into field values, and writes record, identity and error replies.
 * A request first passes CheckShape, a single byte scan that enforces the element, depth and
 * attribute limits before QXmlStreamReader parses anything. ReadRequest then finds the root, reads
 * its "resource" child through ReadRecord and ReadText, and refuses bad input by throwing
 * TServiceError BadRequest through Refuse. WriteRecords uses the fast TReplyWriter. If that writer
 * refuses a text, WriteRecords rewrites the whole reply with QXmlStreamWriter through Document,
 * the same route WriteIds and WriteError always take.
 */
#include "service/RecordXml.h"

#include "foundation/StringMatching.h"
#include "service/ReplyWriter.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"
#include "service/ValueText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <functional>

namespace {

// Every refusal in this file goes through here, so a caller sees one error kind, BadRequest, for
// any bad request.
[[noreturn]] void Refuse(const QString& Reason)
{
    throw TServiceError(TServiceError::BadRequest, Reason);
}

// The markup from At on to the end of Marker, or the end of the body when it is missing
// (the parser then refuses the body).
qsizetype After(const QByteArray& Body, qsizetype At, const char* Marker)
{
    // When Marker is missing, the result is Body.size(), which ends CheckShape's loop. Example: in
    // "<!-- x -->" from 0 with "-->", the marker is found at 7 and the result is 10.
    const qsizetype found = Body.indexOf(Marker, At);
    return found < 0 ? Body.size() : found + qsizetype(std::strlen(Marker));
}

// Holds the body's elements to the limits of TRecordXml before it is parsed: the
// parser's own cost grows faster than the markup (a start tag with many attributes takes
// it minutes), so this looks at the bytes in one pass only.
void CheckShape(const QByteArray& Body)
{
    qsizetype elements = 0;
    qsizetype depth = 0;
    // For a start tag, at is left on its closing '>', so the next search starts after the whole
    // tag.
    for (qsizetype at = Body.indexOf('<'); at >= 0 && at < Body.size();
         at = Body.indexOf('<', at)) {
        const QByteArrayView rest = QByteArrayView(Body).sliced(at);
        if (rest.startsWith("<!--")) {
            at = After(Body, at, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = After(Body, at, "]]>");
        } else if (rest.startsWith("<?")) {
            at = After(Body, at, "?>");
        } else if (rest.startsWith("</")) {
            --depth;
            at = After(Body, at, ">");
        } else if (rest.startsWith("<!")) {
            // A declaration other than a comment or CDATA, such as a document type, is stepped
            // over by one byte and is not counted as an element; ReadRequest refuses document
            // types later.
            ++at;
        } else {
            qsizetype attributes = 0;
            char quote = 0;
            qsizetype end = at + 1;
            // Scans to the first '>' outside quotes and counts each unquoted '=' as one attribute.
            // Example: <a x="1>2" y='3'> counts 2 attributes and ends at its last byte.
            for (; end < Body.size(); ++end) {
                const char byte = Body[end];
                if (quote != 0) {
                    quote = byte == quote ? 0 : quote;
                } else if (byte == '"' || byte == '\'') {
                    quote = byte;
                } else if (byte == '=') {
                    ++attributes;
                } else if (byte == '>') {
                    break;
                }
            }
            if (attributes > TRecordXml::MaxAttributes)
                Refuse(QStringLiteral("An element has too many attributes."));
            if (++elements > TRecordXml::MaxElements)
                Refuse(QStringLiteral("The request has too many elements."));
            // A self-closing tag adds no depth, because no end tag will take it off again.
            // Example: "<r><resource><f/>" leaves depth at 2.
            if (Body[end - 1] != '/' && ++depth > TRecordXml::MaxDepth)
                Refuse(QStringLiteral("The request's elements are nested too deeply."));
            at = end;
        }
    }
}

// The text of a field element. Unlike readElementText it refuses entity references that
// the reader could not resolve, which XML does not allow either.
QString ReadText(QXmlStreamReader& Reader)
{
    QString text;
    for (;;) {
        // Characters include CDATA sections and resolved entities. An unresolved entity reference
        // or a nested element falls to default and is refused. Refuse never returns, so no case
        // falls through.
        switch (Reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += Reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // Returns at the field's own end tag, which leaves the reader where ReadRecord can
            // read the next sibling.
            return text;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::Invalid:
            Refuse(QStringLiteral("The request is no well-formed XML."));
        default:
            Refuse(QStringLiteral("A field holds something other than text."));
        }
    }
}

// Reads the fields of one "resource" element into Values.
void ReadRecord(QXmlStreamReader& Reader, const TServedTable& Table, TRecordValues& Values)
{
    while (Reader.readNextStartElement()) {
        const int fieldIndex = Table.FieldIndex(Reader.name().toString());
        // This skips unknown names (-1) and field 0, the identity, so a request can never set the
        // identity.
        if (fieldIndex <= 0) {
            Reader.skipCurrentElement();
            continue;
        }
        const QString text = ReadText(Reader);
        const TServedField& field = Table.Fields[fieldIndex];
        // An empty element gives the field's initial value. A field given twice keeps its last
        // value.
        if (text.isEmpty()) {
            Values[fieldIndex] = field.InitValue;
            continue;
        }
        auto value = ValueText::Parse(text, field.Type);
        if (!value)
            Refuse(QStringLiteral("%1 does not hold a valid value.").arg(field.Name));
        Values[fieldIndex] = std::move(*value);
    }
}

// Wraps the content in the XML declaration and the root element RootName.
QByteArray Document(const std::function<void(QXmlStreamWriter&)>& WriteContent)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(TRecordXml::RootName);
    WriteContent(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// The records as the stream writer writes them, for texts that the reply writer refuses.
QByteArray StreamWrittenRecords(const TServedTable& Table, const std::vector<int>& Fields,
                                const std::vector<TRecordRow>& Rows)
{
    // Writes the same elements, names and formatted values as the fast path in WriteRecords, so
    // only the escaping engine differs.
    return Document([&](QXmlStreamWriter& Writer) {
        for (const TRecordRow& row : Rows) {
            Writer.writeStartElement(TRecordXml::RecordName);
            for (std::size_t i = 0; i < Fields.size(); ++i)
                Writer.writeTextElement(Table.Fields[Fields[i]].Name, ValueText::Format(row[i]));
            Writer.writeEndElement();
        }
    });
}

} // namespace

TRecordValues TRecordXml::ReadRequest(const QByteArray& Body, const TServedTable& Table)
{
    // Enforces the limits before the parser sees the body, whose own cost grows faster than the
    // markup.
    CheckShape(Body);
    // One slot per field, in field order. Slots for fields the request leaves out stay as
    // constructed.
    TRecordValues values(Table.Fields.size());
    int records = 0;
    QXmlStreamReader reader(Body);
    // Reads the prolog up to the root start tag. The root's name is not checked.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isDTD())
            Refuse(QStringLiteral("Document type declarations are not accepted."));
        if (reader.isStartElement())
            break;
    }
    while (!reader.hasError() && reader.readNextStartElement()) {
        // Children of the root are matched ignoring case, and children other than "resource" are
        // skipped.
        if (!TStringMatching::SameText(reader.name().toString(), RecordName)) {
            reader.skipCurrentElement();
            continue;
        }
        if (++records > 1)
            Refuse(QStringLiteral("A request holds one record."));
        ReadRecord(reader, Table, values);
    }
    // Reads to the end, so that text after the root counts as an error too.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // The error state also covers a truncated body and anything wrong after the root.
    if (reader.hasError())
        Refuse(QStringLiteral("The request is no well-formed XML."));
    if (records == 0)
        Refuse(QStringLiteral("The request holds no record."));
    return values;
}

QByteArray TRecordXml::WriteRecords(const TServedTable& Table, const std::vector<int>& Fields,
                                    const std::vector<TRecordRow>& Rows)
{
    // Field names are converted to UTF-8 once, not once per row.
    std::vector<QByteArray> names;
    names.reserve(Fields.size());
    for (const int field : Fields)
        names.push_back(Table.Fields[field].Name.toUtf8());
    TReplyWriter writer(RootName.toUtf8());
    for (const TRecordRow& row : Rows) {
        writer.StartElement(RecordName.toUtf8());
        for (std::size_t i = 0; i < Fields.size(); ++i)
            if (!writer.TextElement(names[i], ValueText::Format(row[i])))
                return StreamWrittenRecords(Table, Fields, Rows);
        writer.EndElement();
    }
    return writer.Finish();
}

QByteArray TRecordXml::WriteIds(const TServedTable& Table, const std::vector<qint64>& Ids)
{
    return Document([&](QXmlStreamWriter& Writer) {
        for (const qint64 id : Ids) {
            Writer.writeStartElement(RecordName);
            // Field 0 is the identity. Example: Ids {17} give
            // <resource><Fld_ID>17</Fld_ID></resource> under the root.
            Writer.writeTextElement(Table.Fields[0].Name, QString::number(id));
            Writer.writeEndElement();
        }
    });
}

QByteArray TRecordXml::WriteError(int Code, const QString& Message)
{
    return Document([&](QXmlStreamWriter& Writer) {
        // The "code" element comes first, as the header's error layout shows.
        Writer.writeStartElement(QStringLiteral("error"));
        Writer.writeTextElement(QStringLiteral("code"), QString::number(Code));
        Writer.writeTextElement(QStringLiteral("message"), Message);
        Writer.writeEndElement();
    });
}
