#include "PdfTestSupport.h"
#include "reporting/PdfEncoding.h"
#include "reporting/ReportFonts.h"
#include "SampleReport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PdfStructureTest : public ::testing::Test
{
protected:
    QString Path(const QString& Name) const { return v_Dir.filePath(Name); }

    TPdfFile Save(TSampleReport& Report, bool CompressIt = true)
    {
        const QString File = Path(QStringLiteral("report.pdf"));
        QString Error;
        EXPECT_TRUE(Report.Save(File, CompressIt, {}, &Error)) << Error.toStdString();
        return TPdfFile::Load(File);
    }

    QTemporaryDir v_Dir;
};

TEST_F(PdfStructureTest, OnePageTextDocumentHasNineObjects)
{
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("Hello, report"));
    const TPdfFile Pdf = Save(Report);

    EXPECT_TRUE(Pdf.Bytes.startsWith("%PDF-1.7\r\n\r\n1 0 obj\r\n<<\r\n/Type /Catalog\r\n"));
    EXPECT_TRUE(Pdf.Bytes.endsWith("%%EOF\r\n"));
    EXPECT_EQ(Pdf.TrailerSize, 10);
    ASSERT_EQ(Pdf.Offsets.size(), 9u);
    EXPECT_TRUE(Pdf.Object(1).contains("/Outlines 2 0 R\r\n/Pages 3 0 R"));
    EXPECT_TRUE(Pdf.Object(2).contains("/Type /Outlines\r\n/Count 0"));
    EXPECT_TRUE(Pdf.Object(3).contains("/Count 1\r\n/Kids [9 0 R]\r\n"));
    EXPECT_TRUE(Pdf.Object(4).contains("/Subtype /Type1\r\n/Name /FR\r\n/BaseFont /Helvetica\r\n"
                                       "/Encoding /WinAnsiEncoding"));
    EXPECT_TRUE(Pdf.Object(5).contains("/Producer (Ventorama Report Generator 2.0)\r\n"
                                       "/CreationDate (D:20240305140709)\r\n"
                                       "/ModDate (D:20240305140709)"));
    EXPECT_TRUE(Pdf.Object(6).contains("[/PDF /Text /ImageC]"));
    EXPECT_TRUE(
        Pdf.Object(7).contains("/Length 8 0 R\r\n/Filter [/FlateDecode]\r\n>>\r\nstream\r\n"));
    EXPECT_TRUE(
        Pdf.Object(9).contains("/Type /Page\r\n/Parent 3 0 R\r\n/Resources <<\r\n/Font <<\r\n"
                               "/FR 4 0 R\r\n>>\r\n/ProcSet 6 0 R\r\n>>\r\n"
                               "/MediaBox [0 0 595.28 841.89]\r\n/Contents 7 0 R"));
    EXPECT_TRUE(Pdf.PageContent(9).contains("(Hello, report) Tj"));
}

TEST_F(PdfStructureTest, CrossReferenceLinesGiveEachObjectsOffset)
{
    TSampleReport Report;
    Report.Add(PHeading1, QStringLiteral("Heading"));
    Report.AddPicture(TSampleReport::TestPicture(40, 30, 1));
    const TPdfFile Pdf = Save(Report);

    const qsizetype XRef = Pdf.Bytes.lastIndexOf("\r\nxref\r\n") + 2;
    const QByteArray Table = Pdf.Bytes.mid(XRef);
    EXPECT_TRUE(Table.startsWith("xref\r\n0 " + QByteArray::number(Pdf.TrailerSize) +
                                 "\r\n0000000000 65535 f\r\n"));
    qsizetype Line = Table.indexOf("65535 f\r\n") + 9;
    for (const auto& [Nr, Offset] : Pdf.Offsets) {
        EXPECT_EQ(Table.mid(Line, 20),
                  QByteArray::number(Offset).rightJustified(10, '0') + " 00000 n\r\n");
        EXPECT_TRUE(Pdf.Bytes.mid(Offset).startsWith(QByteArray::number(Nr) + " 0 obj\r\n"))
            << "object " << Nr;
        Line += 20;
    }
    EXPECT_TRUE(Pdf.Bytes.contains("startxref\r\n" + QByteArray::number(XRef) + "\r\n%%EOF"));
}

TEST_F(PdfStructureTest, LogoOnEveryPageIsOneImageObject)
{
    TSampleReport Report;
    Report.AddFrames();
    for (int Index = 0; Index < 600; ++Index)
        Report.Add(PText, QStringLiteral("Paragraph %1 of a long report").arg(Index));
    const TPdfFile Pdf = Save(Report);

    const std::vector<int> Pages = Pdf.Pages();
    ASSERT_GE(Pages.size(), 10u);
    ASSERT_EQ(Pdf.ObjectsOfType("/XObject").size(), 1u);
    const int Image = Pdf.ObjectsOfType("/XObject").front();
    for (size_t Page = 1; Page < Pages.size(); ++Page)
        EXPECT_TRUE(
            Pdf.Object(Pages[Page]).contains("/PdfImg0 " + QByteArray::number(Image) + " 0 R"))
            << "page " << Page + 1;
    EXPECT_FALSE(Pdf.Object(Pages[0]).contains("/XObject")) << "the first page has its own header";

    // Nine page references to a line in the pages object.
    const QByteArray Kids = Pdf.Object(3).mid(Pdf.Object(3).indexOf("/Kids ["));
    const QList<QByteArray> KidLines = Kids.left(Kids.indexOf("]") + 1).split('\n');
    EXPECT_EQ(KidLines.front().count(" 0 R"), 9);
    EXPECT_TRUE(KidLines.back().endsWith(']'));
    EXPECT_EQ(Kids.count(" 0 R"), static_cast<qsizetype>(Pages.size()));
}

TEST_F(PdfStructureTest, MixedTextIsWrittenInThreeRunsWithTheirOwnPositions)
{
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("AB\u0394CD"));
    const TPdfFile Pdf = Save(Report, false);
    const QByteArray Content = Pdf.PageContent(Pdf.Pages().front());

    const QByteArray Delta =
        TPdfEncoding::Hex4(TReportFonts::Get().Face(UnicodeFont).GlyphIndex(U'\u0394'));
    const QRegularExpression Runs(
        QStringLiteral(
            "BT\\r\\n/FR [\\d.]+ Tf\\r\\n([\\d.]+) [\\d.]+ Td\\r\\n\\(AB\\) Tj\\r\\nET\\r\\n"
            "BT\\r\\n/FU [\\d.]+ Tf\\r\\n([\\d.]+) [\\d.]+ Td\\r\\n<%1> Tj\\r\\nET\\r\\n"
            "BT\\r\\n/FR [\\d.]+ Tf\\r\\n([\\d.]+) [\\d.]+ Td\\r\\n\\(CD\\) Tj\\r\\nET")
            .arg(QString::fromLatin1(Delta)));
    const QRegularExpressionMatch Match = Runs.match(QString::fromLatin1(Content));
    ASSERT_TRUE(Match.hasMatch()) << Content.toStdString();
    EXPECT_LT(Match.captured(1).toDouble(), Match.captured(2).toDouble());
    EXPECT_LT(Match.captured(2).toDouble(), Match.captured(3).toDouble());

    const std::vector<int> Fonts = Pdf.ObjectsOfType("/Font");
    const auto Type0 = std::find_if(Fonts.begin(), Fonts.end(), [&](int Nr) {
        return Pdf.Object(Nr).contains("/Subtype /Type0");
    });
    ASSERT_NE(Type0, Fonts.end());
    const QByteArray Font = Pdf.Object(*Type0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/BaseFont /[A-Z]{6}\\+DejaVuSans\\r\\n"))
                    .match(QString::fromLatin1(Font))
                    .hasMatch());
    EXPECT_TRUE(Font.contains("/Encoding /Identity-H"));
    const int Map = QRegularExpression(QStringLiteral("/ToUnicode (\\d+) 0 R"))
                        .match(QString::fromLatin1(Font))
                        .captured(1)
                        .toInt();
    EXPECT_TRUE(Pdf.Stream(Map).contains("<" + Delta + "> <0394>\r\n"));
    EXPECT_TRUE(Pdf.Bytes.contains("/FontFile2 "));
}

TEST_F(PdfStructureTest, LiteralStringsEscapeBackslashesAndParentheses)
{
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("C:\\Reports\\(draft) \\n"));
    const TPdfFile Pdf = Save(Report, false);
    EXPECT_TRUE(
        Pdf.PageContent(Pdf.Pages().front()).contains("(C:\\\\Reports\\\\\\(draft\\) \\\\n) Tj"));
}

TEST_F(PdfStructureTest, ToUnicodeMapComesInBlocksOfAtMostHundred)
{
    TSampleReport Report;
    QString Text;
    for (char16_t Ch = 0x0410; Ch < 0x0410 + 64; ++Ch) // Cyrillic
        Text += QChar(Ch);
    for (char16_t Ch = 0x0391; Ch < 0x0391 + 25; ++Ch) // Greek
        Text += QChar(Ch);
    for (char16_t Ch = 0x03B1; Ch < 0x03B1 + 25; ++Ch)
        Text += QChar(Ch);
    Report.Add(PText, Text);
    const TPdfFile Pdf = Save(Report);
    QByteArray CMap;
    for (const auto& [Nr, Offset] : Pdf.Offsets)
        if (Pdf.Object(Nr).contains("stream") && Pdf.Stream(Nr).contains("begincmap"))
            CMap = Pdf.Stream(Nr);
    ASSERT_FALSE(CMap.isEmpty());
    EXPECT_TRUE(CMap.contains("1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange"));
    EXPECT_TRUE(CMap.contains("100 beginbfchar\r\n"));
    EXPECT_EQ(CMap.count("beginbfchar"), 2);
    const qsizetype Entries = CMap.count("> <") - 1; // less the codespace range
    EXPECT_GE(Entries, 100 + 1);
    EXPECT_LE(Entries, 114);
}

TEST_F(PdfStructureTest, SameInputGivesTheSameBytes)
{
    auto Write = [this](const QString& Name) {
        TSampleReport Report;
        Report.AddFrames();
        Report.Add(PHeading1, QStringLiteral("Room data \u0394T"));
        Report.AddPicture(TSampleReport::TestPicture(64, 48, 3));
        TTableFormatting& Table = Report.NewTable(2, 2);
        Table.SetText(0, 0, QStringLiteral("Airflow"));
        Table.SetText(0, 1, QStringLiteral("120 m\u00b3/h"));
        Report.AddTable(Table);
        EXPECT_TRUE(Report.Save(Path(Name)));
        return ReadBytes(Path(Name));
    };
    EXPECT_EQ(Write(QStringLiteral("a.pdf")), Write(QStringLiteral("b.pdf")));
}

TEST_F(PdfStructureTest, FailedSaveKeepsThePreviousFile)
{
    const QString File = Path(QStringLiteral("kept.pdf"));
    {
        QFile Previous(File);
        ASSERT_TRUE(Previous.open(QIODevice::WriteOnly));
        Previous.write("previous report");
    }
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("text"));
    TTableFormatting& Table = Report.NewTable(1, 1);
    Report.AddTable(Table);
    QString Error;
    const bool Saved = TPDFReporting::SavePdf(
        File, true, Report.Markup(),
        [](int, int) -> TPlaceHolderObject { throw std::runtime_error("picture store gone"); },
        Report.Frames(), {}, TSampleReport::FixedDate(), &Error);
    EXPECT_FALSE(Saved);
    EXPECT_TRUE(Error.contains(QStringLiteral("picture store gone"))) << Error.toStdString();
    EXPECT_EQ(ReadBytes(File), "previous report");
    EXPECT_EQ(QDir(v_Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});

    // A folder where the file should be cannot be replaced.
    ASSERT_TRUE(QDir(v_Dir.path()).mkdir(QStringLiteral("folder.pdf")));
    EXPECT_FALSE(Report.Save(Path(QStringLiteral("folder.pdf")), true, {}, &Error));
    EXPECT_FALSE(Error.isEmpty());
}

// Every picture format reads as rows of RGB with transparency shown on white; opaque
// premultiplied pictures, as the report draws them, are read without a conversion.
TEST_F(PdfStructureTest, PicturesAreRgbWithTransparencyOnWhite)
{
    struct TCase
    {
        QImage::Format Format;
        QRgb Left;
        QByteArray Expected;
    };
    const QByteArray OnWhite("\xFF\xFF\xFF\xC8\x0A\x14", 6);
    const QByteArray Dark("\x01\x02\x03\xC8\x0A\x14", 6);
    for (const TCase& Case :
         {TCase{QImage::Format_ARGB32, qRgba(0, 0, 0, 0), OnWhite},
          TCase{QImage::Format_ARGB32, qRgba(200, 10, 20, 128),
                QByteArray("\xE3\x84\x89\xC8\x0A\x14", 6)},
          TCase{QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0), OnWhite},
          TCase{QImage::Format_ARGB32_Premultiplied, qRgb(1, 2, 3), Dark},
          TCase{QImage::Format_RGB32, qRgb(1, 2, 3), Dark},
          TCase{QImage::Format_RGB888, qRgb(1, 2, 3), Dark}}) {
        TSampleReport Report;
        QImage Picture(2, 1, Case.Format);
        Picture.setPixel(0, 0, Case.Left);
        Picture.setPixel(1, 0, qRgba(200, 10, 20, 255));
        Report.AddPicture(Picture);
        const TPdfFile Pdf = Save(Report);
        const int Image = Pdf.ObjectsOfType("/XObject").front();
        EXPECT_TRUE(Pdf.Object(Image).contains("/Width 2\r\n/Height 1\r\n/ColorSpace /DeviceRGB\r\n"
                                               "/BitsPerComponent 8\r\n"));
        EXPECT_EQ(Pdf.Stream(Image), Case.Expected) << "format " << Case.Format;
    }

    TSampleReport Report;
    QImage Picture(2, 1, QImage::Format_ARGB32);
    Picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    Picture.setPixel(1, 0, qRgba(200, 10, 20, 255));
    Report.AddPicture(Picture);
    const TPdfFile Raw = Save(Report, false);
    const int RawImage = Raw.ObjectsOfType("/XObject").front();
    EXPECT_TRUE(Raw.Object(RawImage).contains("/Filter [/ASCII85Decode]"));
    EXPECT_TRUE(Raw.Stream(RawImage).endsWith("~>"));
}

TEST_F(PdfStructureTest, StylesChooseTheStandardFaces)
{
    TSampleReport Report;
    Report.Add(PHeading1, QStringLiteral("Bold heading"));
    Report.Add(PHeading2, QStringLiteral("Bold italic heading"));
    Report.Add(PText, QStringLiteral("plain"));
    const TPdfFile Pdf = Save(Report, false);
    const QByteArray Page = Pdf.Object(Pdf.Pages().front());
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("/Font <<\\r\\n/FR 4 0 R /FB \\d+ 0 R /FBI \\d+ 0 R\\r\\n>>"))
                    .match(QString::fromLatin1(Page))
                    .hasMatch())
        << Page.toStdString();
    EXPECT_TRUE(Pdf.Bytes.contains("/BaseFont /Helvetica-BoldOblique"));
    const QByteArray Content = Pdf.PageContent(Pdf.Pages().front());
    EXPECT_LT(Content.indexOf("/FBI 12.00 Tf"), Content.indexOf("/FR 10.50 Tf"));
}

} // namespace
