#include "service/ReplyWriter.h"

#include <algorithm>

namespace {

// Whether the stream writer writes the character as it is or as one of the escapes below.
bool IsPlain(char16_t Unit)
{
    return Unit >= 0x20 ? (Unit < 0xD800 || (Unit >= 0xE000 && Unit < 0xFFFE))
                        : (Unit == '\t' || Unit == '\n' || Unit == '\r');
}

char* Put(char* Out, QByteArrayView Bytes)
{
    return std::copy(Bytes.begin(), Bytes.end(), Out);
}

// Writes Text as UTF-8 with the stream writer's escapes, at most 6 bytes per UTF-16 unit
// ("&quot;"; a character of two units takes 4); nullptr at the first character it does not
// take. Writes through a pointer into room made beforehand: an append per byte would cost
// more than the rest of a reply.
char* PutEscaped(char* Out, QStringView Text)
{
    const char16_t* unit = Text.utf16();
    const char16_t* const end = unit + Text.size();
    for (; unit != end; ++unit) {
        const char16_t c = *unit;
        if (c < 0x80) {
            switch (c) {
            case '<':
                Out = Put(Out, "&lt;");
                break;
            case '>':
                Out = Put(Out, "&gt;");
                break;
            case '&':
                Out = Put(Out, "&amp;");
                break;
            case '"':
                Out = Put(Out, "&quot;");
                break;
            default:
                if (!IsPlain(c))
                    return nullptr;
                *Out++ = char(c);
            }
        } else if (c < 0x800) {
            *Out++ = char(0xC0 | (c >> 6));
            *Out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && end - unit > 1 && unit[1] >= 0xDC00 &&
                   unit[1] < 0xE000) {
            const char32_t code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (unit[1] - 0xDC00);
            *Out++ = char(0xF0 | (code >> 18));
            *Out++ = char(0x80 | ((code >> 12) & 0x3F));
            *Out++ = char(0x80 | ((code >> 6) & 0x3F));
            *Out++ = char(0x80 | (code & 0x3F));
            ++unit;
        } else {
            if (!IsPlain(c))
                return nullptr;
            *Out++ = char(0xE0 | (c >> 12));
            *Out++ = char(0x80 | ((c >> 6) & 0x3F));
            *Out++ = char(0x80 | (c & 0x3F));
        }
    }
    return Out;
}

} // namespace

TReplyWriter::TReplyWriter(QByteArrayView RootName)
{
    v_Bytes.append(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    StartElement(RootName);
}

void TReplyWriter::CloseStartTag()
{
    if (v_InStartTag)
        v_Bytes.append('>');
    v_InStartTag = false;
}

void TReplyWriter::StartElement(QByteArrayView Name)
{
    CloseStartTag();
    v_Bytes.append('<').append(Name);
    v_Open.emplace_back(Name.toByteArray());
    v_InStartTag = true;
}

void TReplyWriter::EndElement()
{
    if (v_InStartTag) {
        v_Bytes.append("/>");
        v_InStartTag = false;
    } else {
        v_Bytes.append("</").append(v_Open.back()).append('>');
    }
    v_Open.pop_back();
}

bool TReplyWriter::TextElement(QByteArrayView Name, QStringView Text)
{
    CloseStartTag();
    const qsizetype start = v_Bytes.size();
    v_Bytes.resize(start + 2 * Name.size() + 5 + 6 * Text.size());
    char* out = v_Bytes.data() + start;
    *out++ = '<';
    out = Put(Put(out, Name), ">");
    out = PutEscaped(out, Text);
    if (!out) {
        v_Bytes.truncate(start);
        return false;
    }
    out = Put(Put(out, "</"), Name);
    *out++ = '>';
    v_Bytes.truncate(out - v_Bytes.data());
    return true;
}

QByteArray TReplyWriter::Finish()
{
    while (!v_Open.empty())
        EndElement();
    v_Bytes.append('\n');
    return std::move(v_Bytes);
}
