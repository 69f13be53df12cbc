#include "reporting/PdfImageEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr int BytesPerPixel = 3;
constexpr unsigned char PngFilterPaeth = 4;

// The Paeth prediction from the byte to the left, above and above-left, in 16 bits, which
// lets the compiler take eight bytes at a time.
inline int Paeth(int Left, int Above, int UpperLeft)
{
    const auto Distance = [](int16_t From, int16_t To) {
        return static_cast<int16_t>(From > To ? From - To : To - From);
    };
    const auto Sum = static_cast<int16_t>(Left + Above);
    const int16_t ToLeft = Distance(static_cast<int16_t>(Above), static_cast<int16_t>(UpperLeft));
    const int16_t ToAbove = Distance(static_cast<int16_t>(Left), static_cast<int16_t>(UpperLeft));
    const int16_t ToUpperLeft = Distance(Sum, static_cast<int16_t>(2 * UpperLeft));
    const int16_t Nearer = static_cast<int16_t>(ToAbove <= ToUpperLeft ? Above : UpperLeft);
    return (ToLeft <= ToAbove) & (ToLeft <= ToUpperLeft) ? Left : Nearer;
}

// The rows as PNG rows of the Paeth filter, each led by its filter byte. On shaded pictures
// and photos the filter that PNG encoders would pick row by row packs no smaller, and one
// filter costs a fifth of trying all five.
QByteArray PaethRows(const QByteArray& Rgb, int Width, int Height)
{
    const qsizetype Length = qsizetype(Width) * BytesPerPixel;
    QByteArray Result((Length + 1) * Height, Qt::Uninitialized);
    const std::vector<unsigned char> NoRow(Length, 0);
    const auto* Pixels = reinterpret_cast<const unsigned char*>(Rgb.constData());
    auto* Out = reinterpret_cast<unsigned char*>(Result.data());
    for (int Y = 0; Y < Height; ++Y) {
        const unsigned char* Row = Pixels + Y * Length;
        const unsigned char* Above = Y > 0 ? Row - Length : NoRow.data();
        *Out++ = PngFilterPaeth;
        for (qsizetype Index = 0; Index < std::min<qsizetype>(Length, BytesPerPixel); ++Index)
            Out[Index] = static_cast<unsigned char>(Row[Index] - Above[Index]);
        for (qsizetype Index = BytesPerPixel; Index < Length; ++Index)
            Out[Index] = static_cast<unsigned char>(
                Row[Index] -
                Paeth(Row[Index - BytesPerPixel], Above[Index], Above[Index - BytesPerPixel]));
        Out += Length;
    }
    return Result;
}

bool IsOpaque(const QImage& Bitmap)
{
    for (int Y = 0; Y < Bitmap.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Bitmap.constScanLine(Y));
        QRgb All = 0xFF000000;
        for (int X = 0; X < Bitmap.width(); ++X)
            All &= Line[X];
        if (qAlpha(All) != 255)
            return false;
    }
    return true;
}

uint32_t PixelAt(const unsigned char* Bytes)
{
    return Bytes[0] | (uint32_t(Bytes[1]) << 8) | (uint32_t(Bytes[2]) << 16);
}

// Whether at least half of the pixels repeat the one to their left or the one above, as in
// the report's drawings with their large flat areas: zlib packs those best as they are, from
// long repeats that predicted rows would break. Judged on every fourth row.
bool MostlyFlat(const QByteArray& Rgb, int Width, int Height)
{
    constexpr int Every = 4;
    const qsizetype Length = qsizetype(Width) * BytesPerPixel;
    const auto* Pixels = reinterpret_cast<const unsigned char*>(Rgb.constData());
    qsizetype Repeated = 0;
    qsizetype Judged = 0;
    for (int Y = 1; Y < Height; Y += Every) {
        const unsigned char* Row = Pixels + Y * Length;
        for (qsizetype Index = 0; Index < Length; Index += BytesPerPixel) {
            const uint32_t Pixel = PixelAt(Row + Index);
            Repeated += Pixel == PixelAt(Row + Index - Length) ||
                        (Index > 0 && Pixel == PixelAt(Row + Index - BytesPerPixel));
        }
        Judged += Width;
    }
    return 2 * Repeated >= Judged;
}

// zlib at level 6 with the longest lazy matches and a short hash chain: on the report's
// drawings a little smaller than level 6 as zlib tunes it, and at half the time of level 9.
QByteArray DeflatePicture(const QByteArray& Data)
{
    constexpr int Level = 6;
    constexpr int GoodLength = 8;
    constexpr int MaxLazy = 258;
    constexpr int NiceLength = 258;
    constexpr int MaxChain = 32;
    z_stream Stream{};
    if (deflateInit(&Stream, Level) != Z_OK)
        throw std::runtime_error("Compressing a PDF picture failed");
    deflateTune(&Stream, GoodLength, MaxLazy, NiceLength, MaxChain);
    QByteArray Result(static_cast<qsizetype>(deflateBound(&Stream, Data.size())),
                      Qt::Uninitialized);
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    Stream.avail_in = static_cast<uInt>(Data.size());
    Stream.next_out = reinterpret_cast<Bytef*>(Result.data());
    Stream.avail_out = static_cast<uInt>(Result.size());
    const int Status = deflate(&Stream, Z_FINISH);
    deflateEnd(&Stream);
    if (Status != Z_STREAM_END)
        throw std::runtime_error("Compressing a PDF picture failed");
    Result.truncate(static_cast<qsizetype>(Stream.total_out));
    return Result;
}

} // namespace

QByteArray TPdfImageEncoding::RgbData(const QImage& Bitmap)
{
    // Opaque pixels read the same in the three formats; any other picture is read as
    // ARGB32, unpremultiplied.
    const QImage::Format Format = Bitmap.format();
    const bool Direct = Format == QImage::Format_RGB32 || Format == QImage::Format_ARGB32 ||
                        (Format == QImage::Format_ARGB32_Premultiplied && IsOpaque(Bitmap));
    const QImage Source = Direct ? Bitmap : Bitmap.convertToFormat(QImage::Format_ARGB32);
    const bool Opaque = Source.format() != QImage::Format_ARGB32;
    const int Width = Source.width();
    const int Height = Source.height();
    QByteArray Data(qsizetype(Width) * Height * BytesPerPixel, Qt::Uninitialized);
    auto* Out = reinterpret_cast<unsigned char*>(Data.data());
    for (int Y = 0; Y < Height; ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        for (int X = 0; X < Width; ++X, Out += BytesPerPixel) {
            const QRgb Pixel = Line[X];
            const int Alpha = Opaque ? 255 : qAlpha(Pixel);
            if (Alpha == 255) {
                Out[0] = static_cast<unsigned char>(qRed(Pixel));
                Out[1] = static_cast<unsigned char>(qGreen(Pixel));
                Out[2] = static_cast<unsigned char>(qBlue(Pixel));
                continue;
            }
            const int Components[BytesPerPixel] = {qRed(Pixel), qGreen(Pixel), qBlue(Pixel)};
            for (int Index = 0; Index < BytesPerPixel; ++Index)
                Out[Index] = static_cast<unsigned char>(
                    (Components[Index] * Alpha + 255 * (255 - Alpha) + 127) / 255);
        }
    }
    return Data;
}

TPdfImageEncoding::TStream TPdfImageEncoding::Flate(const QImage& Bitmap)
{
    const QByteArray Rgb = RgbData(Bitmap);
    if (MostlyFlat(Rgb, Bitmap.width(), Bitmap.height()))
        return {DeflatePicture(Rgb), false};
    return {DeflatePicture(PaethRows(Rgb, Bitmap.width(), Bitmap.height())), true};
}

QByteArray TPdfImageEncoding::DecodeParms(int Width)
{
    return "/DecodeParms [<< /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
           QByteArray::number(Width) + " >>]";
}
