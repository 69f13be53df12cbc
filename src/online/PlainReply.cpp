#include "online/PlainReply.h"

#include <QStringDecoder>

namespace {

bool IsNameStart(char16_t Unit)
{
    return (Unit >= 'A' && Unit <= 'Z') || (Unit >= 'a' && Unit <= 'z') || Unit == '_';
}

bool IsNameUnit(char16_t Unit)
{
    return IsNameStart(Unit) || (Unit >= '0' && Unit <= '9') || Unit == '-' || Unit == '.';
}

// A character that the parser takes in text as it is: no carriage return (the parser
// turns it into a line feed), no ">" (it could end "]]>", which XML refuses in text).
bool IsPlainText(char16_t Unit)
{
    return Unit >= 0x20 ? Unit != '>' && Unit != 0xFFFE && Unit != 0xFFFF
                        : Unit == '\t' || Unit == '\n';
}

class TScanner
{
public:
    explicit TScanner(const QString& Text)
        : v_Text(Text), v_At(QStringView(Text).utf16()), v_End(v_At + Text.size())
    {
    }

    bool AtEnd() const { return v_At == v_End; }

    bool Skip(QStringView Expected)
    {
        if (QStringView(v_At, v_End).startsWith(Expected)) {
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
    QStringView StartTag(bool& Empty)
    {
        if (v_At == v_End || *v_At != '<')
            return {};
        const char16_t* name = v_At + 1;
        if (name == v_End || !IsNameStart(*name))
            return {};
        const char16_t* end = name + 1;
        while (end != v_End && IsNameUnit(*end))
            ++end;
        Empty = end != v_End && *end == '/';
        const char16_t* close = Empty ? end + 1 : end;
        if (close == v_End || *close != '>')
            return {};
        v_At = close + 1;
        return QStringView(name, end);
    }

    bool EndTag(QStringView Name)
    {
        const QStringView rest(v_At, v_End);
        if (rest.size() < Name.size() + 3 || rest[0] != '<' || rest[1] != '/' ||
            rest.sliced(2, Name.size()) != Name || rest[Name.size() + 2] != '>')
            return false;
        v_At += Name.size() + 3;
        return true;
    }

    // The text up to the next "<", its entities replaced; false for what is not plain.
    bool Text(QString& Result)
    {
        const char16_t* start = v_At;
        while (v_At != v_End && *v_At != '<' && *v_At != '&' && IsPlainText(*v_At))
            ++v_At;
        if (v_At == v_End || *v_At == '<') {
            Result = v_Text.mid(start - QStringView(v_Text).utf16(), v_At - start);
            return true;
        }
        Result = QStringView(start, v_At).toString();
        while (v_At != v_End && *v_At != '<') {
            if (*v_At == '&') {
                const char16_t entity = Entity();
                if (entity == 0)
                    return false;
                Result += QChar(entity);
            } else if (IsPlainText(*v_At)) {
                Result += QChar(*v_At++);
            } else {
                return false;
            }
        }
        return v_At != v_End;
    }

private:
    char16_t Entity()
    {
        static constexpr std::pair<QStringView, char16_t> entities[] = {
            {u"&lt;", '<'}, {u"&gt;", '>'}, {u"&amp;", '&'}, {u"&quot;", '"'}, {u"&apos;", '\''}};
        for (const auto& [name, unit] : entities)
            if (Skip(name))
                return unit;
        return 0;
    }

    const QString& v_Text;
    const char16_t* v_At;
    const char16_t* const v_End;
};

// The fields of a record after its start tag, up to its end tag. Every record names its
// fields alike: Names keeps them, so that records share their names instead of copies.
bool ReadRecord(TScanner& Scanner, std::vector<QString>& Names, TReplyRecord& Record)
{
    Record.reserve(Names.size());
    for (;;) {
        Scanner.SkipSpace();
        if (Scanner.EndTag(u"resource"))
            return true;
        bool empty = false;
        const QStringView name = Scanner.StartTag(empty);
        if (name.isEmpty())
            return false;
        const std::size_t position = Record.size();
        if (position == Names.size() || Names[position] != name) {
            Names.resize(position + 1);
            Names[position] = name.toString();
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
    if (Body.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(Body);
    if (decoder.hasError())
        return std::nullopt;

    TScanner scanner(text);
    scanner.Skip(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    scanner.SkipSpace();
    bool emptyRoot = false;
    const QStringView root = scanner.StartTag(emptyRoot);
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
            if (scanner.StartTag(emptyRecord) != u"resource" || emptyRecord ||
                !ReadRecord(scanner, names, records.emplace_back()))
                return std::nullopt;
        }
    }
    scanner.SkipSpace();
    if (!scanner.AtEnd())
        return std::nullopt;
    return records;
}
