// Writes a report of about 100 pages (texts, tables, pictures) with the report PDF writer and,
// as a peer, draws the same content with QPainter on Qt's QPdfWriter; prints pages per second
// of both, their file sizes and how many times faster the report writer is. CPU time is
// that of all threads, as the report writer encodes pictures on every core.

#include "reporting/PageStructure.h"
#include "reporting/PdfReporting.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextMarkup.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int SectionCount = 172; // about 100 pages

// The first Table row is the title; the remaining six rows each hold two labels and two values.
struct TSection
{
    QString Heading;
    std::vector<QString> Paragraphs;
    std::vector<QString> Bullets;
    std::vector<std::vector<QString>> Table;
    QImage Picture;
};

// Each pixel's colour is derived from its coordinates and Seed, so every section's picture
// differs. For example, pixel (0,0) with seed 1 is (29, 13, 7).
QImage MakePicture(int Seed)
{
    QImage Picture(320, 200, QImage::Format_RGB32);
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Picture.setPixel(
                X, Y,
                qRgb((X + Seed * 29) % 256, (Y * 2 + Seed * 13) % 256, ((X ^ Y) + Seed * 7) % 256));
    return Picture;
}

// The same content for both writers: one section per room.
const std::vector<TSection>& Content()
{
    // Built once and shared by both writers and by GetPlaceHolder, which finds a section's picture
    // by its index.
    static const std::vector<TSection> Sections = [] {
        std::vector<TSection> Result;
        for (int Index = 0; Index < SectionCount; ++Index) {
            TSection Section;
            Section.Heading = QStringLiteral("Room %1 - Simulation results").arg(Index + 1);
            for (int Paragraph = 0; Paragraph < 3; ++Paragraph)
                Section.Paragraphs.push_back(
                    QStringLiteral("The supply diffusers of room %1 deliver %2 m\u00b3/h at a jet "
                                   "temperature difference \u0394T of %3 K. The residual velocity "
                                   "in the comfort zone stays below 0.18 m/s and the draught rate "
                                   "at the seated figure is %4 %, class B of ISO 7730.")
                        .arg(Index + 1)
                        .arg(120 + Index * 3)
                        .arg(Paragraph + 2)
                        .arg(12.5 + Paragraph));
            Section.Bullets = {QStringLiteral("Supply: ceiling diffuser, 4 slots"),
                               QStringLiteral("Exhaust: wall grille, back wall")};
            Section.Table = {
                {QStringLiteral("Simulation Results"), QString(), QString(), QString()}};
            for (int Row = 0; Row < 6; ++Row)
                Section.Table.push_back({QStringLiteral("Room temperature"),
                                         QStringLiteral("%1 \u00b0C").arg(20 + Row),
                                         QStringLiteral("Jet temperature"),
                                         QStringLiteral("%1 \u00b0C").arg(16 + Row)});
            Section.Picture = MakePicture(Index);
            Result.push_back(std::move(Section));
        }
        return Result;
    }();
    return Sections;
}

const QImage& Logo()
{
    static const QImage Picture = MakePicture(99).scaled(120, 48);
    return Picture;
}

// The report as the report builder composes it.
class TBenchReport
{
public:
    // Each section adds a heading, three paragraphs, two bullets and a table placeholder (class
    // 2), plus a picture placeholder (class 1) when WithPictures is set. There is one table per
    // section, so v_Tables.size() - 1 equals the section index and serves as the object id for
    // both.
    explicit TBenchReport(bool WithPictures)
    {
        v_Markup.SetParagraphTextAttrs(PText, 12, {}, 0xFF000000);
        for (const TSection& Section : Content()) {
            v_Markup.AddParagraph(std::make_unique<TMarkupParagraph>(PHeading1, TTextAlign::Leading,
                                                                     Section.Heading));
            for (const QString& Text : Section.Paragraphs)
                v_Markup.AddParagraph(
                    std::make_unique<TMarkupParagraph>(PText, TTextAlign::Leading, Text));
            for (const QString& Text : Section.Bullets)
                v_Markup.AddParagraph(
                    std::make_unique<TMarkupParagraph>(PBulleted1, TTextAlign::Leading, Text));
            auto Table = std::make_unique<TTableFormatting>(static_cast<int>(Section.Table.size()),
                                                            4, 12, TFontStyles(), 0xFF000000,
                                                            v_Markup.GetTextAttrsManager());
            for (int Row = 0; Row < static_cast<int>(Section.Table.size()); ++Row)
                for (int Col = 0; Col < 4; ++Col)
                    Table->SetText(Row, Col, Section.Table[Row][Col]);
            // Merging row 0 across its four columns makes the title span the table, as the peer's
            // single 440-point cell does.
            Table->MergeCells(0, 0, 0, 3);
            Table->SetRowBackground(0, 0xFF1F4E79);
            Table->SetRowTextAttrs(0, 12, TFontStyle::Bold, 0xFFFFFFFF);
            Table->SetTblBorderColor(0xFF808080);
            v_Tables.push_back(std::move(Table));
            v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
                2, static_cast<int>(v_Tables.size()) - 1, CB_TxtCalcDims(), CB_TxtDrawObject(),
                TTextAlign::Leading));
            if (WithPictures)
                v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
                    1, static_cast<int>(v_Tables.size()) - 1, CB_TxtCalcDims(), CB_TxtDrawObject(),
                    TTextAlign::Center));
        }
        TTextAttrsManager& Manager = v_Markup.GetTextAttrsManager();
        // The header carries the logo and title; the footer carries the page number.
        v_Header = std::make_unique<TPageStructure>(Manager);
        v_Header->AddBitmapElement(LeftElement, &Logo());
        v_Header->AddTextElement(RightElement, QStringLiteral("Ventorama 4D Report"), 9, {},
                                 0xFF000000);
        v_Footer = std::make_unique<TPageStructure>(Manager);
        v_Footer->AddAutoPageElement(RightElement, QStringLiteral("Page"), 9, {}, 0xFF000000);
    }

    bool Save(const QString& FileName)
    {
        // Resolves placeholders: class 1 gives the picture of section ObjId, and any other class
        // gives table ObjId.
        const CB_GetPlaceHolder GetPlaceHolder = [this](int ClsId,
                                                        int ObjId) -> TPlaceHolderObject {
            if (ClsId == 1)
                return &Content()[ObjId].Picture;
            return v_Tables[ObjId].get();
        };
        // A fixed date is passed, so every run writes the same date into the file.
        return TPDFReporting::SavePdf(FileName, true, v_Markup, GetPlaceHolder,
                                      {nullptr, nullptr, v_Header.get(), v_Footer.get()}, {},
                                      QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    }

private:
    TTextMarkup v_Markup{nullptr, 1.0};
    std::vector<std::unique_ptr<TTableFormatting>> v_Tables;
    std::unique_ptr<TPageStructure> v_Header;
    std::unique_ptr<TPageStructure> v_Footer;
};

int PdfPageCount(const QString& FileName)
{
    QFile File(FileName);
    File.open(QIODevice::ReadOnly);
    const QByteArray Bytes = File.readAll();
    // Finds the page count of the PDF page tree. If the file cannot be read, the bytes are empty
    // and the result is 0.
    const qsizetype At = Bytes.indexOf("/Type /Pages\r\n/Count ");
    // The search string is 21 bytes long, so At + 21 is where the number starts. At most 8 bytes
    // are taken and cut at the first '\r'; for example, "100\r\n" gives 100.
    return At < 0 ? 0 : Bytes.mid(At + 21, 8).split('\r').front().toInt();
}

// The peer: the same content drawn with QPainter on QPdfWriter, laid out the same way
// (A4, 2 cm margins, points as units, page header and footer).
int DrawWithQPdfWriter(const QString& FileName, bool WithPictures)
{
    QPdfWriter Writer(FileName);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero writer margins and 72 dpi make painter coordinates page points. The 2 cm margins (56.69
    // pt) are kept by Left, Right, Top and Bottom on the A4 page of 595.28 × 841.89 pt.
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer.setResolution(72);
    Writer.setCreator(QStringLiteral("bench"));
    QPainter Painter(&Writer);
    const double Left = 56.69;
    const double Right = 595.28 - 56.69;
    const double Top = 56.69;
    const double Bottom = 841.89 - 56.69;
    QFont Text(QStringLiteral("Liberation Sans"));
    Text.setPointSizeF(9);
    QFont Heading(Text);
    Heading.setPointSizeF(12);
    Heading.setBold(true);
    QFont Small(Text);
    Small.setPointSizeF(6.75);
    // Pages counts the pages begun so far, and Y is the top of the free space on the current one.
    int Pages = 1;
    double Y = Top;

    // Draws the header and footer of the current page. It is called once for the first page and by
    // Room after each new page.
    auto Frame = [&]() {
        Painter.setFont(Small);
        Painter.drawImage(QRectF(Left, 20, 90, 36), Logo());
        Painter.drawText(QRectF(Left, 20, Right - Left, 36), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Ventorama 4D Report"));
        Painter.drawText(QRectF(Left, Bottom + 5, Right - Left, 20), Qt::AlignRight,
                         QStringLiteral("Page %1").arg(Pages));
    };
    // Starts a new page when a block of the given height would pass Bottom. A block taller than
    // the usable page would still overflow that new page.
    auto Room = [&](double Height) {
        if (Y + Height > Bottom) {
            Writer.newPage();
            ++Pages;
            Y = Top;
            Frame();
        }
    };
    // Measures the wrapped height in a box 1e4 points tall, reserves room for it, then draws the
    // text in a box of exactly that height.
    auto Paragraph = [&](const QFont& Font, const QString& String, double Indent) {
        Painter.setFont(Font);
        const QRectF Box = Painter.boundingRect(
            QRectF(Left + Indent, 0, Right - Left - Indent, 1e4), Qt::TextWordWrap, String);
        Room(Box.height());
        Painter.drawText(QRectF(Left + Indent, Y, Right - Left - Indent, Box.height()),
                         Qt::TextWordWrap, String);
        Y += Box.height();
    };

    Frame();
    for (const TSection& Section : Content()) {
        Y += 4;
        Paragraph(Heading, Section.Heading, 0);
        for (const QString& String : Section.Paragraphs)
            Paragraph(Text, String, 20);
        for (const QString& String : Section.Bullets)
            Paragraph(Text, QStringLiteral("- ") + String, 20);
        Painter.setFont(Text);
        // The row height is measured against the writer device, so it follows the writer's
        // resolution.
        const double RowHeight = QFontMetricsF(Text, &Writer).height() + 5;
        for (size_t Row = 0; Row < Section.Table.size(); ++Row) {
            Room(RowHeight);
            double X = Left + 20;
            // Row 0 is one 4 × 110 = 440-point cell; every other row has four 110-point cells.
            const int Cells = Row == 0 ? 1 : 4;
            for (int Col = 0; Col < Cells; ++Col) {
                const double Width = Row == 0 ? 4 * 110.0 : 110.0;
                const QRectF Cell(X, Y, Width, RowHeight);
                Painter.setPen(QColor(0x80, 0x80, 0x80));
                Painter.setBrush(Row == 0 ? QColor(0x1F, 0x4E, 0x79) : QColor(Qt::white));
                Painter.drawRect(Cell);
                Painter.setPen(Row == 0 ? Qt::white : Qt::black);
                Painter.drawText(Cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 Section.Table[Row][Col]);
                X += Width;
            }
            Y += RowHeight;
        }
        if (!WithPictures)
            continue;
        // Scaling by 0.75 turns 320 × 200 pixels into 240 × 150 points. Room reserves 158 points:
        // the picture plus 4 above and 4 below.
        const QSizeF Picture(Section.Picture.width() * 0.75, Section.Picture.height() * 0.75);
        Room(Picture.height() + 8);
        Painter.drawImage(QRectF(QPointF((Left + Right - Picture.width()) / 2, Y + 4), Picture),
                          Section.Picture);
        Y += Picture.height() + 8;
    }
    Painter.end();
    return Pages;
}

// Seconds per report of every run (one per repetition) of each benchmark.
std::map<std::string, std::vector<double>> SecondsPerRun;

// The median, so that with --benchmark_repetitions one slow repetition on a busy machine
// does not decide the comparison.
double Median(std::vector<double> Values)
{
    // Works on a copy. For example, [3, 1, 2] gives 2 and [4, 1, 3, 2] gives (2 + 3) / 2 = 2.5.
    std::sort(Values.begin(), Values.end());
    const size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

void RecordRate(benchmark::State& State, int Pages, const QString& FileName)
{
    State.counters["pages"] = Pages;
    State.counters["file_bytes"] = static_cast<double>(QFileInfo(FileName).size());
    // An iteration-invariant rate is multiplied by the iteration count and divided by the elapsed
    // time, giving pages per second.
    State.counters["pages_per_second"] =
        benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TPDFReporting(benchmark::State& State)
{
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("report.pdf"));
    // The report is composed outside the loop, so only Save is timed.
    TBenchReport Report(State.range(0) != 0);
    for (auto _ : State)
        if (!Report.Save(FileName))
            State.SkipWithError("SavePdf failed");
    RecordRate(State, PdfPageCount(FileName), FileName);
}

void BM_QPdfWriter(benchmark::State& State)
{
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("qt.pdf"));
    int Pages = 0;
    for (auto _ : State)
        Pages = DrawWithQPdfWriter(FileName, State.range(0) != 0);
    RecordRate(State, Pages, FileName);
}

// Argument: 1 with the pictures, 0 texts and tables only.
BENCHMARK(BM_TPDFReporting)
    ->ArgName("pictures")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);
// Both benchmarks use identical settings, so their reported names differ only in the prefix; main
// builds those names with the suffix these settings add.
BENCHMARK(BM_QPdfWriter)
    ->ArgName("pictures")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);

// Keeps the time per run of every benchmark for the closing comparison.
class TRecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        // Only iteration runs (not aggregates) with at least one iteration are recorded, which
        // avoids dividing by zero. Each repetition adds one value under its benchmark name.
        for (const Run& Result : Runs)
            if (Result.run_type == Run::RT_Iteration && Result.iterations > 0)
                SecondsPerRun[Result.benchmark_name()].push_back(
                    Result.real_accumulated_time / static_cast<double>(Result.iterations));
        ConsoleReporter::ReportRuns(Runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QGuiApplication is constructed. Offscreen lets it start
    // without a display while still providing the fonts QPainter needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRecordingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();

    // A variant is skipped when either benchmark did not run, for example after a filter. A ratio
    // above 1 means the report writer was faster.
    for (const char* Variant : {"pictures:1", "pictures:0"}) {
        const auto Ours = SecondsPerRun.find(std::string("BM_TPDFReporting/") + Variant +
                                             "/min_time:2.000/process_time/real_time");
        const auto Peer = SecondsPerRun.find(std::string("BM_QPdfWriter/") + Variant +
                                             "/min_time:2.000/process_time/real_time");
        if (Ours == SecondsPerRun.end() || Peer == SecondsPerRun.end())
            continue;
        const double OursMedian = Median(Ours->second);
        const double PeerMedian = Median(Peer->second);
        std::printf("%s: TPDFReporting %.3f s per report, QPdfWriter %.3f s for the same "
                    "content (medians of %zu runs); ratio %.2f (QPdfWriter time / "
                    "TPDFReporting time)\n",
                    Variant, OursMedian, PeerMedian, Ours->second.size(), PeerMedian / OursMedian);
    }
    return 0;
}
