#include "reporting/PdfReporting.h"

#include "reporting/PdfEncoding.h"
#include "reporting/ReportFonts.h"

#include <QHashFunctions>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr double PageWidth = TReportLayout::PageWidth;
constexpr double PageHeight = TReportLayout::PageHeight;
constexpr const char* Creator = "https://www.nordclima.example";

constexpr const char* FaceResource[PdfFontFaceCount] = {"FR", "FB", "FI", "FBI", "FU"};
constexpr const char* Type1FontName[UnicodeFont] = {"Helvetica", "Helvetica-Bold",
                                                    "Helvetica-Oblique", "Helvetica-BoldOblique"};

// Identifies a picture by its size, format and some of its rows, so that equal pictures
// shown under different placeholders are written once; pictures of equal hash are compared
// in full.
size_t PixelHash(const QImage& Bitmap)
{
    constexpr int RowStep = 16;
    const qsizetype RowBytes = qsizetype(Bitmap.width()) * Bitmap.depth() / 8;
    size_t Hash = qHashMulti(0, Bitmap.width(), Bitmap.height(), Bitmap.format());
    for (int Y = Bitmap.height() / 2 % RowStep; Y < Bitmap.height(); Y += RowStep)
        Hash = qHashBits(Bitmap.constScanLine(Y), RowBytes, Hash);
    return Hash;
}

} // namespace

bool TPDFReporting::SavePdf(const QString& FileName, bool CompressIt, TTextMarkup& Structure,
                            const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                            const TPdfMargins& Margins, const QDateTime& CreationDate,
                            QString* ErrorText)
{
    QSaveFile File(FileName);
    QString Error;
    if (File.open(QIODevice::WriteOnly)) {
        try {
            TPDFReporting Writer(File, CompressIt, Structure, GetPlaceHolder, Frames, Margins,
                                 CreationDate.isValid() ? CreationDate
                                                        : QDateTime::currentDateTime());
            Writer.WriteDocument();
            if (File.commit())
                return true;
            Error = File.errorString();
        } catch (const std::exception& Failure) {
            Error = QString::fromStdString(Failure.what());
        } catch (...) {
            Error = QStringLiteral("Unknown failure while writing the PDF file");
        }
        File.cancelWriting();
    } else {
        Error = File.errorString();
    }
    if (ErrorText)
        *ErrorText = QStringLiteral("%1: %2").arg(FileName, Error);
    return false;
}

TPDFReporting::TPDFReporting(QIODevice& Device, bool CompressIt, TTextMarkup& Structure,
                             const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                             const TPdfMargins& Margins, const QDateTime& CreationDate)
    : v_CompressIt(CompressIt), v_Out(Device),
      v_Layout(*this, Structure, GetPlaceHolder, Frames, Margins), v_CreationDate(CreationDate),
      v_Encoded(DefaultWorkThreads()), v_UnicodeFont(TReportFonts::Get().Face(UnicodeFont))
{
}

void TPDFReporting::WriteDocument()
{
    WriteFixedObjects();
    v_Layout.LayoutDocument();
    WriteImages(v_Layout.GetImages());
    WriteFonts();
    WritePages();
    v_Out.BeginObject(v_Outline);
    for (const char* Line : {"<<", "/Type /Outlines", "/Count 0", ">>"})
        v_Out.Line(Line);
    v_Out.EndObject();
    v_Out.WriteXRefAndTrailer(v_Root, v_Info);
}

void TPDFReporting::WriteFixedObjects()
{
    v_Out.Line("%PDF-1.7");
    v_Out.Line({});
    v_Root = v_Out.NewObject(RootObj);
    v_Outline = v_Out.NewObject(OutlineObj);
    v_Pages = v_Out.NewObject(PagesObj);
    v_DocUsedFonts[RegularFont] = v_Out.NewObject(FontObj);
    v_Out.BeginObject(v_Root);
    for (const QByteArray& Line :
         {QByteArray("<<"), QByteArray("/Type /Catalog"), "/Outlines " + TPdfOutput::Ref(v_Outline),
          "/Pages " + TPdfOutput::Ref(v_Pages), QByteArray(">>")})
        v_Out.Line(Line);
    v_Out.EndObject();

    const QByteArray Date =
        "(D:" + v_CreationDate.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ')';
    v_Info = v_Out.NewObject(InfoObj);
    v_Out.BeginObject(v_Info);
    for (const QByteArray& Line : {QByteArray("<<"), "/Creator (" + QByteArray(Creator) + ')',
                                   QByteArray("/Producer (Ventorama Report Generator 2.0)"),
                                   "/CreationDate " + Date, "/ModDate " + Date, QByteArray(">>")})
        v_Out.Line(Line);
    v_Out.EndObject();

    v_ProcSet = v_Out.NewObject(ProcSetObj);
    v_Out.BeginObject(v_ProcSet);
    v_Out.Line("[/PDF /Text /ImageC]");
    v_Out.EndObject();
}

void TPDFReporting::BeginPage(int)
{
    v_PageUsedFonts.reset();
    v_PageUsedFonts.set(RegularFont);
    v_PageUsedImages.clear();
    v_CurrStream = v_Out.NewObject(StreamObj);
    v_CurrPLength = v_Out.NewObject(LengthObj);
    v_CurrPage = v_Out.NewObject(KidPageObj);
    v_Out.BeginStream(v_CurrStream, v_CurrPLength, v_CompressIt);
    v_Stream.Clear();
}

void TPDFReporting::EndPage()
{
    const QByteArray& Content = v_Stream.GetData();
    v_Out.FinishStream(v_CompressIt ? TPdfEncoding::Deflate(Content) : Content, v_CompressIt,
                       v_CurrPLength);

    QList<QByteArray> Fonts;
    for (int Face = 0; Face < PdfFontFaceCount; ++Face)
        if (v_PageUsedFonts.test(Face))
            Fonts.append('/' + QByteArray(FaceResource[Face]) + ' ' +
                         TPdfOutput::Ref(v_DocUsedFonts[Face]));
    v_Out.BeginObject(v_CurrPage);
    v_Out.Line("<<");
    v_Out.Line("/Type /Page");
    v_Out.Line("/Parent " + TPdfOutput::Ref(v_Pages));
    v_Out.Line("/Resources <<");
    v_Out.Line("/Font <<");
    v_Out.Line(Fonts.join(' '));
    v_Out.Line(">>");
    if (!v_PageUsedImages.empty()) {
        QList<QByteArray> Images;
        for (int Index : v_PageUsedImages)
            Images.append("/PdfImg" + QByteArray::number(Index) + ' ' +
                          TPdfOutput::Ref(v_ImageObjects[Index]));
        v_Out.Line("/XObject <<");
        v_Out.Line(Images.join(' '));
        v_Out.Line(">>");
    }
    v_Out.Line("/ProcSet " + TPdfOutput::Ref(v_ProcSet));
    v_Out.Line(">>");
    v_Out.Line("/MediaBox [0 0 " + TPdfEncoding::Number(PageWidth, 2) + ' ' +
               TPdfEncoding::Number(PageHeight, 2) + ']');
    v_Out.Line("/Contents " + TPdfOutput::Ref(v_CurrStream));
    v_Out.Line(">>");
    v_Out.EndObject();
    v_PageObjects.push_back(v_CurrPage);
}

void TPDFReporting::UseFace(TPdfFontFaces Face)
{
    v_PageUsedFonts.set(Face);
    if (v_DocUsedFonts[Face] == 0)
        v_DocUsedFonts[Face] = v_Out.NewObject(FontObj);
}

void TPDFReporting::TextRun(QStringView Run, bool Unicode, const TTextDrawAttrs& Attrs, double X,
                            double Baseline)
{
    const TPdfFontFaces Face =
        Unicode ? UnicodeFont : TReportFonts::SingleByteFace(Attrs.FontStyles);
    const QByteArray String =
        Unicode ? v_UnicodeFont.EncodeRun(Run) : TPdfEncoding::LiteralString(Run);
    if (String == "<>")
        return;
    UseFace(Face);
    v_Stream.SetFillColor(Attrs.FontColor);
    v_Stream.Text(FaceResource[Face], Attrs.FontSize, X, Baseline, String);
}

void TPDFReporting::Rectangle(double X, double Y, double Width, double Height, TAlphaColor Fill,
                              bool Outlined, TAlphaColor Outline)
{
    if (Outlined) {
        v_Stream.SetLineWidth(1);
        v_Stream.SetStrokeColor(Outline);
    }
    v_Stream.SetFillColor(Fill);
    v_Stream.Rectangle(X, Y, Width, Height, Outlined);
}

void TPDFReporting::Line(double X1, double Y1, double X2, double Y2, int Width, TAlphaColor Color)
{
    v_Stream.SetStrokeColor(Color);
    v_Stream.SetLineWidth(Width);
    v_Stream.Line(X1, Y1, X2, Y2);
}

void TPDFReporting::Image(int ImageIndex, const QImage& Bitmap, int Width, int Height, double X,
                          double Y)
{
    if (ImageIndex >= static_cast<int>(v_ImageObjects.size()))
        v_ImageObjects.resize(ImageIndex + 1, 0);
    if (v_ImageObjects[ImageIndex] == 0)
        v_ImageObjects[ImageIndex] = ImageObject(Bitmap);
    v_PageUsedImages.insert(ImageIndex);
    v_Stream.Picture(ImageIndex, Width, Height, X, Y);
}

int TPDFReporting::ImageObject(const QImage& Bitmap)
{
    const size_t Hash = PixelHash(Bitmap);
    for (const TDistinctPicture& Known : v_DistinctImages)
        if (Known.Hash == Hash && *Known.Bitmap == Bitmap)
            return Known.Object;
    const int Object = v_Out.NewObject(ImageObj);
    // Encoded on the other cores while the layout goes on.
    const bool Compressed = v_CompressIt;
    const int Encoding = v_Encoded.Add([Bitmap, Compressed]() -> TPdfImageEncoding::TStream {
        if (Compressed)
            return TPdfImageEncoding::Flate(Bitmap);
        return {TPdfEncoding::Ascii85(TPdfImageEncoding::RgbData(Bitmap)), false};
    });
    v_DistinctImages.push_back({Hash, &Bitmap, Object, Encoding});
    return Object;
}

void TPDFReporting::WriteImages(const std::vector<TImageRep>& Images)
{
    // Each object once, named after the first image shown as it, as its encoding is ready.
    std::set<int> Objects;
    for (const TImageRep& Image : Images) {
        const int Object = Image.ImgIndex < static_cast<int>(v_ImageObjects.size())
                               ? v_ImageObjects[Image.ImgIndex]
                               : 0;
        if (Object == 0 || !Objects.insert(Object).second)
            continue; // never shown, or shown as an equal picture
        const auto Distinct = std::find_if(
            v_DistinctImages.begin(), v_DistinctImages.end(),
            [Object](const TDistinctPicture& Known) { return Known.Object == Object; });
        const TPdfImageEncoding::TStream Stream = v_Encoded.Take(Distinct->Encoding);
        const int Length = v_Out.NewObject(LengthObj);
        v_Out.BeginObject(Object);
        for (const QByteArray& Line :
             {QByteArray("<<"), QByteArray("/Type /XObject"), QByteArray("/Subtype /Image"),
              "/Name /PdfImg" + QByteArray::number(Image.ImgIndex),
              "/Width " + QByteArray::number(Image.Bitmap->width()),
              "/Height " + QByteArray::number(Image.Bitmap->height()),
              QByteArray("/ColorSpace /DeviceRGB"), QByteArray("/BitsPerComponent 8"),
              "/Length " + TPdfOutput::Ref(Length),
              QByteArray(v_CompressIt ? "/Filter [/FlateDecode]" : "/Filter [/ASCII85Decode]")})
            v_Out.Line(Line);
        if (Stream.Predicted)
            v_Out.Line(TPdfImageEncoding::DecodeParms(Image.Bitmap->width()));
        v_Out.Line(">>");
        v_Out.Line("stream");
        v_Out.FinishStream(Stream.Data, true, Length);
    }
}

void TPDFReporting::WriteFonts()
{
    for (int Face = RegularFont; Face < UnicodeFont; ++Face) {
        if (v_DocUsedFonts[Face] == 0)
            continue;
        v_Out.BeginObject(v_DocUsedFonts[Face]);
        for (const QByteArray& Line :
             {QByteArray("<<"), QByteArray("/Type /Font"), QByteArray("/Subtype /Type1"),
              "/Name /" + QByteArray(FaceResource[Face]),
              "/BaseFont /" + QByteArray(Type1FontName[Face]),
              QByteArray("/Encoding /WinAnsiEncoding"), QByteArray(">>")})
            v_Out.Line(Line);
        v_Out.EndObject();
    }
    if (v_DocUsedFonts[UnicodeFont] != 0)
        v_UnicodeFont.Write(v_Out, v_DocUsedFonts[UnicodeFont], v_CompressIt);
}

void TPDFReporting::WritePages()
{
    v_Out.BeginObject(v_Pages);
    v_Out.Line("<<");
    v_Out.Line("/Type /Pages");
    v_Out.Line("/Count " + QByteArray::number(static_cast<int>(v_PageObjects.size())));
    QList<QByteArray> Lines;
    QList<QByteArray> Refs;
    for (int Page : v_PageObjects) {
        Refs.append(TPdfOutput::Ref(Page));
        if (Refs.size() == 9) {
            Lines.append(Refs.join(' '));
            Refs.clear();
        }
    }
    if (!Refs.isEmpty() || Lines.isEmpty())
        Lines.append(Refs.join(' '));
    Lines.front().prepend("/Kids [");
    Lines.back().append(']');
    for (const QByteArray& Line : Lines)
        v_Out.Line(Line);
    v_Out.Line(">>");
    v_Out.EndObject();
}
