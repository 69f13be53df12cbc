/*
 * Tests TByteIO, which writes and reads a QIODevice in a binary format: 32-bit little-endian
 * integers, 8-byte doubles, one-byte booleans, zero-terminated strings, and streams stored as
 * hexadecimal text. Written collects whatever a callback writes into a QByteArray. Each test then
 * reads those bytes back through a second TByteIO over a QBuffer and checks both the exact bytes
 * and that the reader stops at the end without running past it.
 */
#include "filedb/BufferedIO.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Written(const std::function<void(TByteIO&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TByteIO io(&buffer, false);
        write(io);
    }
    return bytes;
}

struct TStringCase
{
    QString Text;
    QByteArray Bytes;
};

TEST(ByteIO, EncodesStringsByteForByte)
{
    // Characters up to U+00FE take one byte. U+00FF and above are written as FF followed by the
    // UTF-16 unit, high byte first, so Δ (U+0394) gives FF 03 94. A zero byte ends every string,
    // so the empty string is a single 00.
    const TStringCase cases[] = {
        {QString::fromUtf8("Pièce"), QByteArray::fromHex("50 69 E8 63 65 00")},
        {QString::fromUtf8("m³/h"), QByteArray::fromHex("6D B3 2F 68 00")},
        {QString::fromUtf8("Δ"), QByteArray::fromHex("FF 03 94 00")},
        {QString(QChar(0x00FF)), QByteArray::fromHex("FF 00 FF 00")},
        {QString(QChar(0x0100)), QByteArray::fromHex("FF 01 00 00")},
        {QString(), QByteArray::fromHex("00")},
    };
    for (const TStringCase& c : cases) {
        EXPECT_EQ(Written([&](TByteIO& io) { io.WriteString(c.Text); }).toHex(' '),
                  c.Bytes.toHex(' '));
        QByteArray bytes = c.Bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TByteIO io(&buffer, true);
        EXPECT_EQ(io.ReadString(), c.Text);
        EXPECT_TRUE(io.IsEof());
        EXPECT_FALSE(io.PastEnd());
    }
}

TEST(ByteIO, EncodesNumbersLittleEndian)
{
    EXPECT_EQ(Written([](TByteIO& io) { io.WriteInt(-1); }).toHex(), "ffffffff");
    EXPECT_EQ(Written([](TByteIO& io) { io.WriteInt(258); }).toHex(), "02010000");
    EXPECT_EQ(Written([](TByteIO& io) { io.WriteDouble(1.0); }).toHex(), "000000000000f03f");
    EXPECT_EQ(Written([](TByteIO& io) {
                  io.WriteBoolean(true);
                  io.WriteBoolean(false);
              }).toHex(),
              "0100");
}

TEST(ByteIO, RoundTripsAcrossBufferBoundaries)
{
    // Enough values to fill the 65,537-byte buffer several times over, unaligned to it.
    const int count = 50000;
    // Each iteration writes 13 bytes when the string is empty and 17 for "Δx", 783,332 bytes in
    // all. That is close to twelve buffers, with values straddling the boundaries.
    const QByteArray bytes = Written([&](TByteIO& io) {
        for (int i = 0; i < count; ++i) {
            io.WriteInt(i * 7919 - 1000000);
            io.WriteDouble(i / 3.0);
            io.WriteString(i % 3 ? QString::fromUtf8("Δx") : QString());
        }
    });
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TByteIO io(&buffer, true);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(io.ReadInt(), i * 7919 - 1000000);
        ASSERT_EQ(io.ReadDouble(), i / 3.0);
        ASSERT_EQ(io.ReadString(), i % 3 ? QString::fromUtf8("Δx") : QString());
    }
    EXPECT_TRUE(io.IsEof());
    EXPECT_FALSE(io.PastEnd());
}

TEST(ByteIO, ReadingPastTheEndGivesZerosAndIsRemembered)
{
    QByteArray bytes = QByteArray::fromHex("0102");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TByteIO io(&buffer, true);
    EXPECT_EQ(io.BytesLeft(), 2);
    // Two bytes stand for a four-byte integer: the missing high bytes read as zero, giving 0x0201
    // = 513. PastEnd then stays set, and later reads return empty or zero values.
    EXPECT_EQ(io.ReadInt(), 0x0201);
    EXPECT_TRUE(io.PastEnd());
    EXPECT_EQ(io.ReadString(), "");
    EXPECT_EQ(io.ReadByte(), 0);
}

TEST(BasicIO, WritesStreamsAsHexadecimalText)
{
    const QByteArray stream = QByteArray::fromHex("0AFF");
    const QByteArray bytes = Written([&](TByteIO& io) {
        io.WriteStream(stream);
        io.WriteStream({});
    });
    // A stream is its hex digits in upper case followed by a zero byte, so the empty stream is one
    // zero byte.
    EXPECT_EQ(bytes, QByteArray("0AFF\0\0", 6));
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TByteIO io(&buffer, true);
    bool ok = false;
    EXPECT_EQ(io.ReadStream(&ok), stream);
    EXPECT_TRUE(ok);
    EXPECT_EQ(io.ReadStream(&ok), QByteArray());
    EXPECT_TRUE(ok);

    // Lower-case digits must read as the same bytes.
    QByteArray lower("0aff\0", 5);
    QBuffer lowerBuffer(&lower);
    lowerBuffer.open(QIODevice::ReadOnly);
    TByteIO lowerIo(&lowerBuffer, true);
    EXPECT_EQ(lowerIo.ReadStream(&ok), stream);
    EXPECT_TRUE(ok);
}

TEST(BasicIO, RefusesBadStreamText)
{
    // In order: a letter that is no hex digit, a minus sign, three digits with no terminating
    // zero, two digits still lacking their zero, and a single digit.
    const QByteArray cases[] = {QByteArray("0G\0", 3), QByteArray("0-\0", 3), QByteArray("0A1", 3),
                                QByteArray("0A", 2), QByteArray("A\0", 2)};
    for (QByteArray bytes : cases) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TByteIO io(&buffer, true);
        bool ok = true;
        io.ReadStream(&ok);
        EXPECT_FALSE(ok) << bytes.toHex().toStdString();
    }
}

} // namespace
