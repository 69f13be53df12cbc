#include "reporting/PdfImageEncoding.h"

#include "reporting/PdfEncoding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace {

constexpr int BytesPerPixel = 3;
// Fast, and on predicted drawings within a few per cent of the best level.
constexpr int PictureLevel = 3;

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

QByteArray PredictedRows(const QByteArray& Rgb, int Width, int Height)
{
    const int Length = Width * BytesPerPixel;
    QByteArray Result(qsizetype(Length + 1) * Height, Qt::Uninitialized);
    std::array<std::vector<unsigned char>, FilterCount> Candidates;
    for (std::vector<unsigned char>& Candidate : Candidates)
        Candidate.resize(Length);
    const std::vector<unsigned char> NoRow(Length, 0);
    const auto* Pixels = reinterpret_cast<const unsigned char*>(Rgb.constData());
    auto* Out = reinterpret_cast<unsigned char*>(Result.data());
    for (int Y = 0; Y < Height; ++Y) {
        const unsigned char* Row = Pixels + qsizetype(Y) * Length;
        const unsigned char* Above = Y > 0 ? Row - Length : NoRow.data();
        const TRowFilter Filter = FilterRow(Row, Above, Length, Candidates);
        *Out++ = Filter;
        Out = std::copy(Candidates[Filter].begin(), Candidates[Filter].end(), Out);
    }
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

QByteArray TPdfImageEncoding::PredictedFlate(const QImage& Bitmap)
{
    return TPdfEncoding::Deflate(PredictedRows(RgbData(Bitmap), Bitmap.width(), Bitmap.height()),
                                 PictureLevel);
}

QByteArray TPdfImageEncoding::DecodeParms(int Width)
{
    return "/DecodeParms [<< /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
           QByteArray::number(Width) + " >>]";
}

std::vector<QByteArray> TPdfImageEncoding::EncodeAll(const std::vector<const QImage*>& Bitmaps,
                                                     bool Compressed)
{
    std::vector<QByteArray> Streams(Bitmaps.size());
    std::atomic<size_t> Next{0};
    std::mutex FailureLock;
    std::exception_ptr Failure;
    const auto Work = [&] {
        for (size_t Index = Next++; Index < Bitmaps.size(); Index = Next++) {
            try {
                const QImage& Bitmap = *Bitmaps[Index];
                Streams[Index] =
                    Compressed ? PredictedFlate(Bitmap) : TPdfEncoding::Ascii85(RgbData(Bitmap));
            } catch (...) {
                const std::lock_guard<std::mutex> Guard(FailureLock);
                if (!Failure)
                    Failure = std::current_exception();
            }
        }
    };
    // This thread is one of the workers.
    const size_t Workers =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), Bitmaps.size());
    std::vector<std::jthread> Threads;
    for (size_t Worker = 1; Worker < Workers; ++Worker)
        Threads.emplace_back(Work);
    Work();
    Threads.clear(); // joins
    if (Failure)
        std::rethrow_exception(Failure);
    return Streams;
}
