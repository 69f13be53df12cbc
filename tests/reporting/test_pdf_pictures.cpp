#include "PdfTestSupport.h"
#include "SampleReport.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture as the report draws them: flat grounds, lines, a colour ramp and a patch of noise,
// so that every row filter is worth choosing somewhere.
QImage Drawing(int Width, int Height, int Seed)
{
    QImage Picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(QColor(240, 244, 250));
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(20 + Seed * 30, 60, 200), 3));
    Painter.drawLine(0, 0, Width, Height);
    Painter.drawEllipse(QPointF(Width / 2.0, Height / 2.0), Width / 3.0, Height / 4.0);
    QLinearGradient Ramp(0, 0, Width, 0);
    Ramp.setColorAt(0, Qt::blue);
    Ramp.setColorAt(1, Qt::red);
    Painter.fillRect(QRectF(0, Height * 0.7, Width, Height * 0.2), Ramp);
    Painter.end();
    unsigned Noise = 12345u + Seed;
    for (int Y = 0; Y < Height / 4; ++Y)
        for (int X = 0; X < Width / 4; ++X) {
            Noise = Noise * 1103515245u + 12345u;
            Picture.setPixel(X, Y, qRgb(Noise >> 24, (Noise >> 16) & 0xFF, (Noise >> 8) & 0xFF));
        }
    return Picture;
}

// Smooth shading all over, which packs best as predicted rows.
QImage Shading(int Width, int Height)
{
    QImage Picture(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Picture.setPixel(X, Y, qRgb(X * 255 / Width, Y * 255 / Height, (X + Y) % 256));
    return Picture;
}

QByteArray RgbBytes(const QImage& Picture)
{
    QByteArray Bytes;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QRgb Pixel = Picture.pixel(X, Y);
            Bytes.append(static_cast<char>(qRed(Pixel)));
            Bytes.append(static_cast<char>(qGreen(Pixel)));
            Bytes.append(static_cast<char>(qBlue(Pixel)));
        }
    return Bytes;
}

class PdfPicturesTest : public ::testing::Test
{
protected:
    TPdfFile Save(TSampleReport& Report)
    {
        QString Error;
        EXPECT_TRUE(Report.Save(v_File, true, {}, &Error)) << Error.toStdString();
        const TToolRun Check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), v_File});
        EXPECT_EQ(Check.ExitCode, 0) << Check.Output.toStdString();
        return TPdfFile::Load(v_File);
    }

    // The picture object shown as /PdfImg<Index>.
    static int PictureObject(const TPdfFile& Pdf, int Index)
    {
        for (int Nr : Pdf.ObjectsOfType("/XObject"))
            if (Pdf.Object(Nr).contains("/Name /PdfImg" + QByteArray::number(Index) + "\r\n"))
                return Nr;
        ADD_FAILURE() << "no object for picture " << Index;
        return 0;
    }

    // The picture's pixels as qpdf decodes them.
    QByteArray DecodedByQpdf(int Nr) const
    {
        return RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(Nr),
                                                QStringLiteral("--filtered-stream-data"), v_File})
            .Output;
    }

    QTemporaryDir v_Dir;
    QString v_File = v_Dir.filePath(QStringLiteral("pictures.pdf"));
};

TEST_F(PdfPicturesTest, PicturesDecodeToTheirOwnPixels)
{
    // More pictures than cores, of odd sizes down to one pixel wide or high.
    const std::vector<QImage> Pictures = {
        Drawing(320, 200, 0), Drawing(97, 61, 1),
        Drawing(1, 40, 2),    Drawing(40, 1, 3),
        Drawing(700, 350, 4), Drawing(13, 13, 5),
        Drawing(250, 90, 6),  Drawing(320, 200, 0).convertToFormat(QImage::Format_RGB32).mirrored(),
        Shading(300, 150)};
    TSampleReport Report;
    for (const QImage& Picture : Pictures)
        Report.AddPicture(Picture);
    const TPdfFile Pdf = Save(Report);

    ASSERT_EQ(Pdf.ObjectsOfType("/XObject").size(), Pictures.size());
    size_t Predicted = 0;
    for (int Index = 0; Index < static_cast<int>(Pictures.size()); ++Index) {
        const int Nr = PictureObject(Pdf, Index);
        Predicted += Pdf.Object(Nr).contains("/Predictor 15");
        const QByteArray Expected = RgbBytes(Pictures[Index]);
        EXPECT_TRUE(DecodedByQpdf(Nr) == Expected) << "picture " << Index;
        EXPECT_TRUE(Pdf.Stream(Nr) == Expected) << "picture " << Index;
    }
    // Both encodings were decoded: plain rows and predicted ones.
    EXPECT_GT(Predicted, 0u);
    EXPECT_LT(Predicted, Pictures.size());
}

// Drawings pack smallest as they are, where zlib finds their long repeats; shading only
// once predicted.
TEST_F(PdfPicturesTest, DrawingsArePlainAndShadingIsPredicted)
{
    TSampleReport Report;
    Report.AddPicture(Drawing(320, 200, 1));
    Report.AddPicture(Shading(320, 200));
    const TPdfFile Pdf = Save(Report);

    EXPECT_FALSE(Pdf.Object(PictureObject(Pdf, 0)).contains("/DecodeParms"));
    EXPECT_TRUE(Pdf.Object(PictureObject(Pdf, 1)).contains("/Predictor 15"));
}

TEST_F(PdfPicturesTest, EqualPicturesAreStoredOnce)
{
    const QImage Plan = Drawing(300, 180, 1);
    TSampleReport Report;
    Report.AddPicture(Plan);
    Report.Add(PText, QStringLiteral("The same plan, drawn again:"));
    Report.AddPicture(Plan.copy()); // equal pixels, not shared data
    Report.AddPicture(Drawing(300, 180, 2));
    Report.AddPicture(Plan.copy(0, 0, 300, 179)); // one row less
    const TPdfFile Pdf = Save(Report);

    ASSERT_EQ(Pdf.ObjectsOfType("/XObject").size(), 3u);
    const int Shared = PictureObject(Pdf, 0);
    const QByteArray Resources = Pdf.Object(Pdf.Pages().front());
    EXPECT_TRUE(Resources.contains("/PdfImg0 " + QByteArray::number(Shared) + " 0 R /PdfImg1 " +
                                   QByteArray::number(Shared) + " 0 R"))
        << Resources.toStdString();
    EXPECT_NE(PictureObject(Pdf, 2), Shared);
    EXPECT_NE(PictureObject(Pdf, 3), Shared);
    EXPECT_TRUE(Pdf.Stream(Shared) == RgbBytes(Plan));
}

} // namespace
