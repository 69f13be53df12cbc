#include "reporting/PdfImageEncoding.h"

#include "reporting/PdfEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

constexpr int BytesPerPixel = 3;

enum TRowFilter : unsigned char
{
    FilterNone = 0,
    FilterSub = 1,
    FilterUp = 2,
    FilterAverage = 3,
    FilterPaeth = 4,
};
constexpr int FilterCount = 5;

// The prediction of each filter from the byte to the left, above and above-left.
struct TPredictors
{
    static int None(int, int, int) { return 0; }
    static int Sub(int Left, int, int) { return Left; }
    static int Up(int, int Above, int) { return Above; }
    static int Average(int Left, int Above, int) { return (Left + Above) / 2; }
    // In 16 bits, which lets the compiler take eight bytes at a time.
    static int Paeth(int Left, int Above, int UpperLeft)
    {
        const auto Distance = [](int16_t From, int16_t To) {
            return static_cast<int16_t>(From > To ? From - To : To - From);
        };
        const auto Sum = static_cast<int16_t>(Left + Above);
        const int16_t ToLeft =
            Distance(static_cast<int16_t>(Above), static_cast<int16_t>(UpperLeft));
        const int16_t ToAbove =
            Distance(static_cast<int16_t>(Left), static_cast<int16_t>(UpperLeft));
        const int16_t ToUpperLeft = Distance(Sum, static_cast<int16_t>(2 * UpperLeft));
        const int16_t Nearer = static_cast<int16_t>(ToAbove <= ToUpperLeft ? Above : UpperLeft);
        return (ToLeft <= ToAbove) & (ToLeft <= ToUpperLeft) ? Left : Nearer;
    }
};

// Filters Row into Out (Above is the row before it, zeros for the first) and returns the sum
// of the filtered bytes read as signed magnitudes. One simple loop per filter, which the
// compiler vectorises.
template <int (*Predict)(int, int, int)>
long ApplyFilter(const unsigned char* Row, const unsigned char* Above, int Length,
                 unsigned char* Out)
{
    long Cost = 0;
    for (int Index = 0; Index < std::min(Length, BytesPerPixel); ++Index) {
        Out[Index] = static_cast<unsigned char>(Row[Index] - Predict(0, Above[Index], 0));
        Cost += std::abs(static_cast<signed char>(Out[Index]));
    }
    for (int Index = BytesPerPixel; Index < Length; ++Index) {
        Out[Index] = static_cast<unsigned char>(Row[Index] - Predict(Row[Index - BytesPerPixel],
                                                                     Above[Index],
                                                                     Above[Index - BytesPerPixel]));
        Cost += std::abs(static_cast<signed char>(Out[Index]));
    }
    return Cost;
}

// Filters Row with every filter into Candidates and returns the one of least cost, the
// choice PNG encoders make; a row equal to the one above takes Up at once.
TRowFilter FilterRow(const unsigned char* Row, const unsigned char* Above, int Length,
                     std::array<std::vector<unsigned char>, FilterCount>& Candidates)
{
    constexpr std::array<long (*)(const unsigned char*, const unsigned char*, int, unsigned char*),
                         FilterCount>
        Filters = {ApplyFilter<TPredictors::None>, ApplyFilter<TPredictors::Sub>,
                   ApplyFilter<TPredictors::Up>, ApplyFilter<TPredictors::Average>,
                   ApplyFilter<TPredictors::Paeth>};
    if (Filters[FilterUp](Row, Above, Length, Candidates[FilterUp].data()) == 0)
        return FilterUp;
    TRowFilter Best = FilterUp;
    long BestCost = -1;
    for (int Filter = 0; Filter < FilterCount; ++Filter) {
        const long Cost = Filters[Filter](Row, Above, Length, Candidates[Filter].data());
        if (BestCost < 0 || Cost < BestCost) {
            Best = static_cast<TRowFilter>(Filter);
            BestCost = Cost;
        }
    }
    return Best;
}

// Rows First to First + Count - 1 of Rgb as PNG rows, each led by its filter byte.
QByteArray PredictedRows(const QByteArray& Rgb, int Width, int First, int Count)
{
    const int Length = Width * BytesPerPixel;
    QByteArray Result(qsizetype(Length + 1) * Count, Qt::Uninitialized);
    std::array<std::vector<unsigned char>, FilterCount> Candidates;
    for (std::vector<unsigned char>& Candidate : Candidates)
        Candidate.resize(Length);
    const std::vector<unsigned char> NoRow(Length, 0);
    const auto* Pixels = reinterpret_cast<const unsigned char*>(Rgb.constData());
    auto* Out = reinterpret_cast<unsigned char*>(Result.data());
    for (int Y = First; Y < First + Count; ++Y) {
        const unsigned char* Row = Pixels + qsizetype(Y) * Length;
        const unsigned char* Above = Y > 0 ? Row - Length : NoRow.data();
        const TRowFilter Filter = FilterRow(Row, Above, Length, Candidates);
        *Out++ = Filter;
        Out = std::copy(Candidates[Filter].begin(), Candidates[Filter].end(), Out);
    }
    return Result;
}

// Whether Data packs at the fastest level into fewer than Limit bytes; stops compressing as
// soon as the output reaches the limit.
bool PacksBelow(const QByteArray& Data, qsizetype Limit)
{
    z_stream Stream{};
    if (deflateInit(&Stream, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("Compressing a PDF picture failed");
    QByteArray Output(std::max<qsizetype>(Limit, 1), Qt::Uninitialized);
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    Stream.avail_in = static_cast<uInt>(Data.size());
    Stream.next_out = reinterpret_cast<Bytef*>(Output.data());
    Stream.avail_out = static_cast<uInt>(Output.size());
    const bool Finished = deflate(&Stream, Z_FINISH) == Z_STREAM_END;
    const bool Below = Finished && static_cast<qsizetype>(Stream.total_out) < Limit;
    deflateEnd(&Stream);
    return Below;
}

// Whether predicted rows pack smaller than the plain ones: drawings with smooth shading
// gain, flat drawings with lines and text lose, as the filter bytes and the filtered edges
// break the long matches zlib finds in plain rows. Judged on bands of rows at the fastest
// level, which on the report's pictures ranks the two nearly as the full pictures do; the
// plain rows are given up once they pack larger.
bool PredictionPays(const QByteArray& Rgb, int Width, int Height)
{
    constexpr int Band = 16;
    constexpr int Every = 64;
    const qsizetype Length = qsizetype(Width) * BytesPerPixel;
    QByteArray Plain;
    QByteArray Predicted;
    for (int First = 0; First < Height; First += Every) {
        const int Count = std::min(Band, Height - First);
        Plain.append(Rgb.constData() + First * Length, Count * Length);
        Predicted.append(PredictedRows(Rgb, Width, First, Count));
    }
    return !PacksBelow(Plain, TPdfEncoding::Deflate(Predicted, Z_BEST_SPEED).size());
}

// Plain rows at level 9 with a shorter search: within a few per cent of its size on the
// report's drawings at a third of its time.
QByteArray DeflatePlain(const QByteArray& Data)
{
    constexpr int GoodLength = 32;
    constexpr int MaxLazy = 258;
    constexpr int NiceLength = 258;
    constexpr int MaxChain = 128;
    z_stream Stream{};
    if (deflateInit2(&Stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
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
    const bool Direct =
        Bitmap.format() == QImage::Format_RGB32 || Bitmap.format() == QImage::Format_ARGB32;
    const QImage Source = Direct ? Bitmap : Bitmap.convertToFormat(QImage::Format_ARGB32);
    QByteArray Data(qsizetype(Source.width()) * Source.height() * BytesPerPixel, Qt::Uninitialized);
    auto* Out = reinterpret_cast<unsigned char*>(Data.data());
    const bool Opaque = Source.format() == QImage::Format_RGB32;
    for (int Y = 0; Y < Source.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        for (int X = 0; X < Source.width(); ++X) {
            const QRgb Pixel = Line[X];
            const int Alpha = Opaque ? 255 : qAlpha(Pixel);
            for (int Component : {qRed(Pixel), qGreen(Pixel), qBlue(Pixel)})
                *Out++ = static_cast<unsigned char>(
                    Alpha == 255 ? Component
                                 : (Component * Alpha + 255 * (255 - Alpha) + 127) / 255);
        }
    }
    return Data;
}

TPdfImageEncoding::TStream TPdfImageEncoding::Flate(const QImage& Bitmap)
{
    // Predicted rows are mostly small values, which a fast level already packs well.
    constexpr int PredictedLevel = 4;
    const QByteArray Rgb = RgbData(Bitmap);
    if (PredictionPays(Rgb, Bitmap.width(), Bitmap.height()))
        return {TPdfEncoding::Deflate(PredictedRows(Rgb, Bitmap.width(), 0, Bitmap.height()),
                                      PredictedLevel),
                true};
    return {DeflatePlain(Rgb), false};
}

QByteArray TPdfImageEncoding::DecodeParms(int Width)
{
    return "/DecodeParms [<< /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
           QByteArray::number(Width) + " >>]";
}
