// The report laid out for the PDF and drawn on screen: both must break the same lines and give
// table rows the same heights, since the screen shows what will be printed.

#include "GuiEnvironment.h"
#include "PaintRecorder.h"
#include "PdfTestSupport.h"
#include "reporting/ScreenReporting.h"
#include "SampleReport.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The page width in points; LayOutOnScreen divides it by the view width in pixels to convert
// screen sizes to points.
constexpr double PageWidth = 595.2755905511811024;

// Both renderings reduce to this shape so the test can compare them field by field.
struct TLaidOut
{
    std::vector<QString> Lines;     // texts in drawing order, one entry per line
    std::vector<double> RowHeights; // heights of the cell rectangles, in points
};

// Consecutive texts on one baseline are one line.
void AddText(TLaidOut& Result, const QString& Text, double Baseline, double& LastBaseline)
{
    // Baselines within 0.01 join, e.g. texts at 700.000 and 700.004 make one line. LastBaseline
    // carries over from page to page, and the first text always starts a line.
    if (!Result.Lines.empty() && std::abs(Baseline - LastBaseline) < 0.01)
        Result.Lines.back() += Text;
    else
        Result.Lines.push_back(Text);
    LastBaseline = Baseline;
}

TLaidOut LayOutAsPdf(TSampleReport& Report, const QString& File)
{
    // Saved uncompressed so the page content streams can be parsed as plain text.
    EXPECT_TRUE(Report.Save(File, false));
    const TPdfFile Pdf = TPdfFile::Load(File);
    TLaidOut Result;
    double LastBaseline = -1;
    for (int Page : Pdf.Pages()) {
        const TPageDrawing Drawing = TPageDrawing::Parse(Pdf.PageContent(Page));
        for (const TPageDrawing::TText& Text : Drawing.Texts)
            AddText(Result, QString::fromLatin1(Text.String.mid(1, Text.String.size() - 2)), Text.Y,
                    LastBaseline);
        for (const TPageDrawing::TBox& Box : Drawing.Rectangles)
            Result.RowHeights.push_back(Box.Height);
    }
    return Result;
}

TLaidOut LayOutOnScreen(TSampleReport& Report, int Width)
{
    // A recording 20000 pixels tall, so every page of the sample fits in it.
    TPaintRecorder Recorder(Width, 20000);
    // At 794 pixels one pixel is about 0.75 point; at 600 about 0.99.
    double PointsPerPixel = PageWidth / Width;
    {
        QPainter Painter(&Recorder);
        TScreenReporting::DrawPages(Painter, Width, 20000, 0, Report.Markup(),
                                    Report.GetPlaceHolder(), Report.Frames());
    }
    TLaidOut Result;
    double LastBaseline = -1;
    for (const TPaintRecorder::TText& Text : Recorder.Texts())
        AddText(Result, Text.String, Text.Baseline.y(), LastBaseline);
    // The paper and the gap under it span the full width, so only narrower boxes, the table cells,
    // count as row heights.
    for (const QRectF& Box : Recorder.Rectangles())
        if (Box.width() * PointsPerPixel < PageWidth - 1) // not the paper or the gap under it
            Result.RowHeights.push_back(Box.height() * PointsPerPixel);
    return Result;
}

// Wrapping paragraphs, a list item, and tables whose fixed columns wrap their cells.
void ComposeSample(TSampleReport& Report)
{
    // One sentence long enough to wrap; the second paragraph doubles it to get several lines.
    const QString Words = QStringLiteral(
        "Supply air leaves the diffuser along the ceiling, mixes with the room air and reaches "
        "the occupied zone slowly enough that nobody feels a draught at the desks.");
    Report.Add(PHeading1, QStringLiteral("Air distribution in the office"));
    Report.Add(PText, Words + QStringLiteral(" ") + Words);
    Report.Add(PBulleted1, Words);
    TTableFormatting& Table = Report.NewTable(4, 3);
    // Fixed column widths make the cell texts wrap, so cell line breaks are compared too.
    Table.SetColWidth(0, 90);
    Table.SetColWidth(1, 150);
    Table.SetText(0, 0, QStringLiteral("Diffuser"));
    Table.MergeCells(0, 0, 1, 2);
    Table.SetText(0, 1, QStringLiteral("Swirl diffuser with adjustable blades"));
    for (int Row = 1; Row < 4; ++Row) {
        Table.SetText(Row, 0, QStringLiteral("Airflow through the neck %1").arg(Row));
        // 70, 100 and 130 characters for rows 1 to 3, so the rows wrap to different heights.
        Table.SetText(Row, 1, Words.left(40 + 30 * Row));
        Table.SetText(Row, 2, QStringLiteral("%1 m3/h").arg(Row * 125));
    }
    Report.AddTable(Table);
    // A second table with font size 10, centred, covers another size and alignment.
    TTableFormatting& Small = Report.NewTable(2, 2, 10);
    Small.SetText(0, 0, QStringLiteral("Throw"));
    Small.SetText(0, 1, QStringLiteral("3.4 m"));
    Small.SetText(1, 0, QStringLiteral("Sound power level at the nominal airflow"));
    Small.SetText(1, 1, QStringLiteral("32 dBA"));
    Report.AddTable(Small, TTextAlign::Center);
    Report.Add(PText, Words);
}

TEST(LayoutAgreement, ScreenAndPdfBreakTheSameLinesAndGiveTheSameRowHeights)
{
    QTemporaryDir Dir;
    TSampleReport Report;
    ComposeSample(Report);
    const TLaidOut Pdf = LayOutAsPdf(Report, Dir.filePath(QStringLiteral("sample.pdf")));
    // Two view widths: the drawing scales, the layout stays.
    for (const int Width : {794, 600}) {
        const TLaidOut Screen = LayOutOnScreen(Report, Width);
        // Ensures the sample really wraps, so an empty or short parse cannot pass.
        ASSERT_GE(Pdf.Lines.size(), 10u);
        EXPECT_EQ(Screen.Lines.size(), Pdf.Lines.size()) << Width;
        // Compares up to the shorter list, so after a count mismatch the differing lines are still
        // shown.
        for (size_t Line = 0; Line < std::min(Screen.Lines.size(), Pdf.Lines.size()); ++Line)
            EXPECT_EQ(Screen.Lines[Line].toStdString(), Pdf.Lines[Line].toStdString())
                << "line " << Line << " at width " << Width;
        // ASSERT because the loop below indexes Screen by the PDF's count.
        ASSERT_EQ(Screen.RowHeights.size(), Pdf.RowHeights.size()) << Width;
        for (size_t Row = 0; Row < Pdf.RowHeights.size(); ++Row)
            EXPECT_NEAR(Screen.RowHeights[Row], Pdf.RowHeights[Row], 0.01)
                << "rectangle " << Row << " at width " << Width;
    }
}

} // namespace
