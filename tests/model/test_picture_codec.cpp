/*
 * Tests TPictureCodec, which encodes a QImage as PNG and decodes PNG or JPEG from bytes or files,
 * recognised by content rather than by file name. Helpers build a small sample picture. They also
 * build a PNG whose header declares another size and is re-signed, so that only the declared size
 * is wrong. The tests check round trips, refusal of other data and refusal of oversize pictures,
 * both by declared size and by actual pixel count.
 */
#include "model/PictureCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Sample()
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 60));
    // One pixel differs from the rest, so a round trip that shifted or dropped pixels would fail
    // the exact comparison.
    picture.setPixelColor(1, 2, QColor(10, 220, 90));
    return picture;
}

QByteArray Encoded(const QImage& Picture, const char* Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Picture.save(&buffer, Format));
    return bytes;
}

quint32 Crc32(const QByteArray& Bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : Bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(QByteArray& Bytes, int At, quint32 Value)
{
    for (int i = 0; i < 4; ++i)
        Bytes[At + i] = static_cast<char>(Value >> (24 - 8 * i));
}

// A valid PNG whose header declares Width x Height pixels; its image data stays that of a
// 6 x 4 picture.
QByteArray PngDeclaring(quint32 Width, quint32 Height)
{
    QByteArray png = Encoded(Sample(), "PNG");
    // Signature (8), IHDR length (4) and type (4), then width and height; the chunk's CRC
    // covers type and data (17 bytes) and follows them.
    PutBigEndian(png, 16, Width);
    PutBigEndian(png, 20, Height);
    // The type starts at byte 12 and type plus data span 17 bytes, so the CRC starts at 12 + 17 =
    // 29; with a stale CRC the header would fail as damaged rather than as too large.
    PutBigEndian(png, 29, Crc32(png.mid(12, 17)));
    return png;
}

TEST(PictureCodec, PngRoundTripKeepsEveryPixel)
{
    const QByteArray png = TPictureCodec::EncodePng(Sample());
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QImage decoded = TPictureCodec::Decode(png);
    ASSERT_EQ(decoded.size(), QSize(6, 4));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), Sample());
    // A null image encodes to empty bytes.
    EXPECT_TRUE(TPictureCodec::EncodePng(QImage()).isEmpty());
}

TEST(PictureCodec, ReadsJpeg)
{
    // JPEG is lossy, so only the size is compared.
    const QImage decoded = TPictureCodec::Decode(Encoded(Sample(), "JPG"));
    EXPECT_EQ(decoded.size(), QSize(6, 4));
}

TEST(PictureCodec, RefusesWhatIsNoPngOrJpegPicture)
{
    const QByteArray png = TPictureCodec::EncodePng(Sample());
    const struct
    {
        const char* Case;
        QByteArray Data;
    } refused[] = {
        {"nothing", QByteArray()},
        {"text", QByteArray("this is no picture")},
        {"another format", Encoded(Sample(), "BMP")},
        {"cut short", png.left(png.size() / 2)},
    };
    // BMP decodes in Qt but is neither PNG nor JPEG, so the codec must still refuse it, as it
    // refuses empty input, text and a PNG cut in half.
    for (const auto& data : refused)
        EXPECT_TRUE(TPictureCodec::Decode(data.Data).isNull()) << data.Case;
}

TEST(PictureCodec, RefusesAPictureDeclaredTooLargeBeforeDecodingIt)
{
    EXPECT_FALSE(TPictureCodec::Decode(PngDeclaring(6, 4)).isNull()) << "the test's PNG is valid";
    EXPECT_TRUE(TPictureCodec::Decode(PngDeclaring(100000, 100000)).isNull());
    EXPECT_TRUE(TPictureCodec::Decode(PngDeclaring(0x7FFFFFFF, 0x7FFFFFFF)).isNull());
    // 8193 x 4096 is one column beyond the 8192 x 4096 accepted in the next test, so the pixel
    // limit lies between these two.
    EXPECT_TRUE(TPictureCodec::Decode(PngDeclaring(8193, 4096)).isNull());
}

// One bit per pixel stores and decodes cheaply, yet the picture counts its pixels, also
// when the process-wide allocation limit of the image readers is off.
TEST(PictureCodec, RefusesAPictureOfMorePixelsThanAllowedHoweverSmallItsFile)
{
    const int qtLimit = QImageReader::allocationLimit();
    // 0 switches off QImageReader's process-wide allocation limit; the previous value is restored
    // at the end so later tests keep it.
    QImageReader::setAllocationLimit(0);
    QImage atLimit(8192, 4096, QImage::Format_Mono);
    atLimit.fill(1);
    // 8192 x 4096 = 33,554,432 pixels at one bit each is about 4 MB in memory and compresses to
    // little, yet this is the largest picture accepted.
    EXPECT_EQ(TPictureCodec::Decode(Encoded(atLimit, "PNG")).size(), QSize(8192, 4096));
    QImage beyond(8193, 4096, QImage::Format_Mono);
    beyond.fill(1);
    EXPECT_TRUE(TPictureCodec::Decode(Encoded(beyond, "PNG")).isNull());
    QImageReader::setAllocationLimit(qtLimit);
}

TEST(PictureCodec, ReadsFilesByTheirContent)
{
    QTemporaryDir folder;
    // A PNG stored under a .jpg name still reads, and a missing file yields a null image.
    const QString named = folder.filePath(QStringLiteral("logo.jpg"));
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TPictureCodec::EncodePng(Sample()));
    file.close();
    EXPECT_EQ(TPictureCodec::ReadFile(named).size(), QSize(6, 4));
    EXPECT_TRUE(TPictureCodec::ReadFile(folder.filePath(QStringLiteral("absent.png"))).isNull());
}

} // namespace
