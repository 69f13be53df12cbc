#include "filedb/BufferedIO.h"

#include <QIODevice>

#include <bit>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int HexValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

TBasicIO::TBasicIO(QIODevice* TheStream, bool Reading)
    : v_Stream(TheStream), v_Reading(Reading), v_Buffer(v_BufSize)
{
    if (v_Reading) {
        v_Stream->seek(0);
        Refill();
    }
}

TBasicIO::~TBasicIO()
{
    if (!v_Reading)
        SetEof();
}

bool TBasicIO::Refill()
{
    const qint64 got = v_Stream->read(v_Buffer.data(), v_BufSize);
    v_ByteRead = got > 0 ? static_cast<int>(got) : 0;
    v_Bufp = 0;
    v_LastReadGaveBytes = got > 0;
    return got > 0;
}

bool TBasicIO::IsEof()
{
    if (v_Bufp < v_ByteRead)
        return false;
    return !(v_LastReadGaveBytes && Refill());
}

uint8_t TBasicIO::ReadByte()
{
    if (IsEof()) {
        v_PastEnd = true;
        return 0;
    }
    return static_cast<uint8_t>(v_Buffer[static_cast<size_t>(v_Bufp++)]);
}

qint64 TBasicIO::BytesLeft() const
{
    return (v_ByteRead - v_Bufp) + qMax<qint64>(0, v_Stream->bytesAvailable());
}

void TBasicIO::WriteByte(uint8_t TheByte)
{
    v_Buffer[static_cast<size_t>(v_Bufp++)] = static_cast<char>(TheByte);
    if (v_Bufp == v_BufSize)
        SetEof();
}

bool TBasicIO::SetEof()
{
    if (v_Bufp > 0 && v_Stream->write(v_Buffer.data(), v_Bufp) != v_Bufp)
        v_WriteFailed = true;
    v_Bufp = 0;
    return !v_WriteFailed;
}

QByteArray TBasicIO::ReadStream(bool* Ok)
{
    QByteArray bytes;
    bool ok = true;
    for (;;) {
        const uint8_t high = ReadByte();
        if (high == 0) {
            ok = !v_PastEnd;
            break;
        }
        const int h = HexValue(high);
        const int l = HexValue(ReadByte());
        if (h < 0 || l < 0) {
            ok = false;
            break;
        }
        bytes.append(static_cast<char>(h * 16 + l));
    }
    if (Ok)
        *Ok = ok;
    return bytes;
}

void TBasicIO::WriteStream(const QByteArray& TheStream)
{
    for (const char c : TheStream) {
        const auto byte = static_cast<uint8_t>(c);
        WriteByte(static_cast<uint8_t>(HexDigits[byte >> 4]));
        WriteByte(static_cast<uint8_t>(HexDigits[byte & 0x0F]));
    }
    WriteByte(0);
}

bool TByteIO::ReadBoolean()
{
    return ReadByte() != 0;
}

int32_t TByteIO::ReadInt()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return static_cast<int32_t>(value);
}

double TByteIO::ReadDouble()
{
    uint64_t bits = 0;
    for (int shift = 0; shift < 64; shift += 8)
        bits |= static_cast<uint64_t>(ReadByte()) << shift;
    return std::bit_cast<double>(bits);
}

QString TByteIO::ReadString()
{
    QString text;
    for (uint8_t byte = ReadByte(); byte != 0; byte = ReadByte()) {
        if (byte == 255) {
            const uint8_t high = ReadByte();
            const uint8_t low = ReadByte();
            text.append(QChar(static_cast<char16_t>(high << 8 | low)));
        } else {
            text.append(QChar(static_cast<char16_t>(byte)));
        }
    }
    return text;
}

void TByteIO::WriteBoolean(bool TheBool)
{
    WriteByte(TheBool ? 1 : 0);
}

void TByteIO::WriteInt(int32_t TheInt)
{
    const auto value = static_cast<uint32_t>(TheInt);
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(static_cast<uint8_t>(value >> shift));
}

void TByteIO::WriteDouble(double TheDouble)
{
    const auto bits = std::bit_cast<uint64_t>(TheDouble);
    for (int shift = 0; shift < 64; shift += 8)
        WriteByte(static_cast<uint8_t>(bits >> shift));
}

void TByteIO::WriteString(const QString& TheStr)
{
    for (const QChar c : TheStr) {
        const char16_t unit = c.unicode();
        if (unit == 0)
            continue; // a 0 would end the string early; the format cannot hold it
        if (unit < 255) {
            WriteByte(static_cast<uint8_t>(unit));
        } else {
            WriteByte(255);
            WriteByte(static_cast<uint8_t>(unit >> 8));
            WriteByte(static_cast<uint8_t>(unit & 0xFF));
        }
    }
    WriteByte(0);
}
