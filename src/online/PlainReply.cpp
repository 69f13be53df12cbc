#include "online/PlainReply.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

bool IsNameStart(char Byte)
{
    return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || Byte == '_';
}

bool IsNameByte(char Byte)
{
    return IsNameStart(Byte) || (Byte >= '0' && Byte <= '9') || Byte == '-' || Byte == '.';
}

// An ASCII byte that the parser takes in text as it is: no carriage return (the parser
// turns it into a line feed), no ">" (it could end "]]>", which XML refuses in text), no
// other control. Bytes from 0x80 on are checked as UTF-8 with their whole text.
bool IsPlainAscii(char Byte)
{
    return Byte >= 0x20 ? Byte != '>' : Byte == '\t' || Byte == '\n';
}

// UTF-8 bytes as text, or a null string for bytes that are no UTF-8 or hold a character
// that XML does not allow (U+FFFE, U+FFFF). A leading U+FEFF is text here, not a mark.
QString Utf8Text(QByteArrayView Bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(Bytes);
    if (decoder.hasError() || text.contains(QChar(0xFFFE)) || text.contains(QChar(0xFFFF)))
        return {};
    return text.isNull() ? QStringLiteral("") : text;
}

class TScanner
{
public:
    explicit TScanner(const QByteArray& Body) : v_At(Body.constData()), v_End(v_At + Body.size()) {}

    bool AtEnd() const { return v_At == v_End; }

    bool Skip(QByteArrayView Expected)
    {
        if (QByteArrayView(v_At, v_End).startsWith(Expected)) {
            v_At += Expected.size();
            return true;
        }
        return false;
    }

    void SkipSpace()
    {
        while (v_At != v_End && (*v_At == ' ' || *v_At == '\t' || *v_At == '\n'))
            ++v_At;
    }

    // "<name>" or "<name/>"; the name is empty when the tag is neither.
    QByteArrayView StartTag(bool& Empty)
    {
        if (v_At == v_End || *v_At != '<')
            return {};
        const char* name = v_At + 1;
        if (name == v_End || !IsNameStart(*name))
            return {};
        const char* end = name + 1;
        while (end != v_End && IsNameByte(*end))
            ++end;
        Empty = end != v_End && *end == '/';
        const char* close = Empty ? end + 1 : end;
        if (close == v_End || *close != '>')
            return {};
        v_At = close + 1;
        return QByteArrayView(name, end);
    }

    bool EndTag(QByteArrayView Name)
    {
        const QByteArrayView rest(v_At, v_End);
        if (rest.size() < Name.size() + 3 || rest[0] != '<' || rest[1] != '/' ||
            rest.sliced(2, Name.size()) != Name || rest[Name.size() + 2] != '>')
            return false;
        v_At += Name.size() + 3;
        return true;
    }

    // The text up to the next "<", its entities replaced; false for what is not plain.
    bool Text(QString& Result)
    {
        const char* start = v_At;
        bool ascii = true;
        while (v_At != v_End && *v_At != '<' && *v_At != '&') {
            if (static_cast<unsigned char>(*v_At) >= 0x80)
                ascii = false;
            else if (!IsPlainAscii(*v_At))
                return false;
            ++v_At;
        }
        if (v_At == v_End)
            return false;
        if (*v_At == '<' && ascii) {
            Result = QString::fromLatin1(start, v_At - start);
            return true;
        }
        if (*v_At == '<') {
            Result = Utf8Text(QByteArrayView(start, v_At));
            return !Result.isNull();
        }
        // Entities are rare: the bytes are gathered with them replaced, then read.
        QByteArray bytes(start, v_At - start);
        while (v_At != v_End && *v_At != '<') {
            if (*v_At == '&') {
                const char entity = Entity();
                if (entity == 0)
                    return false;
                bytes.append(entity);
            } else if (static_cast<unsigned char>(*v_At) >= 0x80 || IsPlainAscii(*v_At)) {
                bytes.append(*v_At++);
            } else {
                return false;
            }
        }
        Result = Utf8Text(bytes);
        return v_At != v_End && !Result.isNull();
    }

private:
    char Entity()
    {
        static constexpr std::pair<QByteArrayView, char> entities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [name, byte] : entities)
            if (Skip(name))
                return byte;
        return 0;
    }

    const char* v_At;
    const char* const v_End;
};

// The fields of a record after its start tag, up to its end tag. Every record names its
// fields alike: Names keeps them, so that records share their names instead of copies.
bool ReadRecord(TScanner& Scanner, std::vector<QString>& Names, TReplyRecord& Record)
{
    Record.reserve(Names.size());
    for (;;) {
        Scanner.SkipSpace();
        if (Scanner.EndTag("resource"))
            return true;
        bool empty = false;
        const QByteArrayView name = Scanner.StartTag(empty);
        if (name.isEmpty())
            return false;
        const std::size_t position = Record.size();
        if (position == Names.size() || Names[position] != QLatin1StringView(name)) {
            Names.resize(position + 1);
            Names[position] = QString::fromLatin1(name);
        }
        QString value;
        if (!empty && !(Scanner.Text(value) && Scanner.EndTag(name)))
            return false;
        Record.emplace_back(Names[position], std::move(value));
    }
}

} // namespace

std::optional<std::vector<TReplyRecord>> PlainReply::Records(const QByteArray& Body)
{
    TScanner scanner(Body);
    scanner.Skip(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    scanner.SkipSpace();
    bool emptyRoot = false;
    const QByteArrayView root = scanner.StartTag(emptyRoot);
    if (root.isEmpty())
        return std::nullopt;
    std::vector<TReplyRecord> records;
    std::vector<QString> names;
    if (!emptyRoot) {
        for (;;) {
            scanner.SkipSpace();
            if (scanner.EndTag(root))
                break;
            bool emptyRecord = false;
            if (scanner.StartTag(emptyRecord) != QByteArrayView("resource") || emptyRecord ||
                !ReadRecord(scanner, names, records.emplace_back()))
                return std::nullopt;
        }
    }
    scanner.SkipSpace();
    if (!scanner.AtEnd())
        return std::nullopt;
    return records;
}
