#include "reporting/PdfReporting.h"

#include "reporting/PageStructure.h"
#include "reporting/PdfEncoding.h"
#include "reporting/ReportFonts.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextWrapping.h"

#include <QSaveFile>

#include <stdexcept>

namespace {

constexpr double PointsPerCm = 28.346456692913385827;
constexpr double PageWidth = 595.2755905511811024;
constexpr double PageHeight = 841.8897637795275591;
constexpr double HeaderTopLimit = 827.71653543307086615;    // 5 mm below the paper's top
constexpr double FooterBottomLimit = 14.173228346456692914; // 5 mm above the paper's bottom
constexpr double FontScale = 0.75;                          // sizes and measures in points
constexpr const char* Creator = "https://www.nordclima.example";

constexpr const char* FaceResource[PdfFontFaceCount] = {"FR", "FB", "FI", "FBI", "FU"};
constexpr const char* Type1FontName[UnicodeFont] = {"Helvetica", "Helvetica-Bold",
                                                    "Helvetica-Oblique", "Helvetica-BoldOblique"};

constexpr int FrameClsId = -1; // pictures of headers and footers
constexpr int IconClsId = -2;  // icons of icon-text paragraphs

// Suspends page breaks while it lives.
class TBreaksSuspended
{
public:
    explicit TBreaksSuspended(int& Counter) : v_Counter(Counter) { ++v_Counter; }
    ~TBreaksSuspended() { --v_Counter; }

private:
    int& v_Counter;
};

int RoundToInt(double Value)
{
    return static_cast<int>(RoundHalfEven(Value));
}

// Rows from the top, three bytes per pixel. Pixels that are not opaque are blended with
// white, so that transparent parts of a picture show the paper.
QByteArray ImageRgbData(const QImage& Bitmap)
{
    const bool Direct =
        Bitmap.format() == QImage::Format_RGB32 || Bitmap.format() == QImage::Format_ARGB32;
    const QImage Source = Direct ? Bitmap : Bitmap.convertToFormat(QImage::Format_ARGB32);
    QByteArray Data(qsizetype(Source.width()) * Source.height() * 3, Qt::Uninitialized);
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
    : v_CompressIt(CompressIt), v_Out(Device), v_Structure(Structure),
      v_TextAttrsManager(Structure.GetTextAttrsManager()), v_GetPlaceHolder(GetPlaceHolder),
      v_IntroHeader(Frames.IntroHeader ? Frames.IntroHeader : Frames.Header),
      v_IntroFooter(Frames.IntroFooter ? Frames.IntroFooter : Frames.Footer),
      v_Header(Frames.Header), v_Footer(Frames.Footer), v_CreationDate(CreationDate),
      v_UnicodeFont(TReportFonts::Get().Face(UnicodeFont)),
      v_LeftMargin(Margins.Left * PointsPerCm),
      v_RightMargin(PageWidth - Margins.Right * PointsPerCm),
      v_InitTopMargin(PageHeight - Margins.Top * PointsPerCm),
      v_InitBottomMargin(Margins.Bottom * PointsPerCm), v_TopMargin(v_InitTopMargin),
      v_BottomMargin(v_InitBottomMargin)
{
}

void TPDFReporting::WriteDocument()
{
    v_TextAttrsManager.SetScale(FontScale);
    v_TextAttrsManager.ResetTextAttrs();
    WriteFixedObjects();
    PrepareFrames();
    StartPage(v_IntroHeader, v_IntroFooter);
    if (TMarkupParagraph* Top = v_Structure.GetTopParagraph())
        LayoutParagraph(*Top, v_LeftMargin, v_TopMargin);
    EndPage();
    WriteImages();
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

void TPDFReporting::PrepareFrames()
{
    const double BodyWidth = v_RightMargin - v_LeftMargin;
    std::vector<TPageStructure*> Distinct;
    for (TPageStructure* Structure : {v_IntroHeader, v_IntroFooter, v_Header, v_Footer})
        if (Structure && std::find(Distinct.begin(), Distinct.end(), Structure) == Distinct.end())
            Distinct.push_back(Structure);
    int NextId = 1;
    for (TPageStructure* Structure : Distinct) {
        Structure->CalcTotalHeight(BodyWidth);
        NextId = Structure->AssignPictIds(NextId);
    }
}

void TPDFReporting::StartPage(TPageStructure* Header, TPageStructure* Footer)
{
    v_PageUsedFonts.reset();
    v_PageUsedFonts.set(RegularFont);
    v_PageUsedImages.clear();
    v_CurrStream = v_Out.NewObject(StreamObj);
    v_CurrPLength = v_Out.NewObject(LengthObj);
    v_CurrPage = v_Out.NewObject(KidPageObj);
    v_Out.BeginStream(v_CurrStream, v_CurrPLength, v_CompressIt);
    ++v_PageCount;
    v_Stream.Clear();
    v_PageHasBody = false;

    TBreaksSuspended Suspended(v_BreaksSuspended);
    v_InFrame = true;
    DrawHeader(Header);
    DrawFooter(Footer);
    v_InFrame = false;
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
                          TPdfOutput::Ref(v_ImageList[Index].PdfXRef));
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

bool TPDFReporting::BreakPage()
{
    if (v_BreaksSuspended > 0 || !v_PageHasBody)
        return false;
    EndPage();
    StartPage(v_Header, v_Footer);
    return true;
}

void TPDFReporting::MarkBody()
{
    if (!v_InFrame)
        v_PageHasBody = true;
}

void TPDFReporting::DrawHeader(TPageStructure* Header)
{
    v_TopMargin = v_InitTopMargin;
    if (!Header)
        return;
    const double Height = Header->GetTotalHeight();
    double Top = v_InitTopMargin + Height;
    if (Top > HeaderTopLimit) {
        Top = HeaderTopLimit;
        v_TopMargin = HeaderTopLimit - Height;
    }
    const TPageElements Elements = Header->GetPageElements();
    for (TPageText* Global : {Elements.GlobalElement1, Elements.GlobalElement2})
        if (Global)
            Top = TextBlock(Global->GetText(), Header->GetTextAttrs(*Global), v_RightMargin,
                            v_LeftMargin, TTextAlign::Center, 0, Top, v_LeftMargin);
    DrawFrameRow(*Header, Top);
}

void TPDFReporting::DrawFooter(TPageStructure* Footer)
{
    v_BottomMargin = v_InitBottomMargin;
    if (!Footer)
        return;
    const double Height = Footer->GetTotalHeight();
    double Top = std::max(v_InitBottomMargin, Height + FooterBottomLimit);
    v_BottomMargin = Top;
    const TPageElements Elements = Footer->GetPageElements();
    for (TPageText* Global : {Elements.GlobalElement1, Elements.GlobalElement2})
        if (Global)
            Top = TextBlock(Global->GetText(), Footer->GetTextAttrs(*Global), v_RightMargin,
                            v_LeftMargin, TTextAlign::Center, 0, Top, v_LeftMargin);
    DrawFrameRow(*Footer, Top);
}

void TPDFReporting::DrawFrameRow(TPageStructure& Structure, double Top)
{
    const double Third = (v_RightMargin - v_LeftMargin) / 3;
    const double Pad = 8 * FontScale / 2;
    const double RowHeight = Structure.GetSmallHeight();
    const TPageElements Elements = Structure.GetPageElements();
    struct TColumn
    {
        TPageElement* Element;
        double Left;
        double Right;
        TTextAlign Align;
    };
    const TColumn Columns[] = {
        {Elements.LeftElement, v_LeftMargin, v_LeftMargin + Third - Pad, TTextAlign::Leading},
        {Elements.MiddleElement, v_LeftMargin + Third + Pad, v_LeftMargin + 2 * Third,
         TTextAlign::Center},
        {Elements.RightElement, v_LeftMargin + 2 * Third + 2 * Pad, v_RightMargin,
         TTextAlign::Trailing},
    };
    for (const TColumn& Column : Columns) {
        if (!Column.Element)
            continue;
        const double Height = Column.Element->GetHeight();
        const double Slack = (RowHeight - Height) / 2;
        if (auto* Paging = dynamic_cast<TAutoPaging*>(Column.Element))
            Paging->SetPageNr(v_PageCount);
        if (const auto* Text = dynamic_cast<const TPageText*>(Column.Element)) {
            TextBlock(Text->GetText(), Structure.GetTextAttrs(*Text), Column.Right, Column.Left,
                      Column.Align, 0, Top - Slack, Column.Left);
        } else if (const auto* Picture = dynamic_cast<const TPageBitmap*>(Column.Element)) {
            const QImage* Bitmap = Picture->GetBitmap();
            if (!Bitmap || Bitmap->isNull() || Height <= 0)
                continue;
            const QSize Placed(RoundToInt(Bitmap->width() * Height / Bitmap->height()),
                               RoundToInt(Height));
            const TImageRep Image =
                FindOrAddImage({FrameClsId, Picture->GetObjId()}, *Bitmap, Placed);
            // Centred in the row like the texts.
            DrawImage(Image, Column.Left, Top - Height - Slack);
        }
    }
}

double TPDFReporting::HonourNewPage(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs,
                                    double X, double Y)
{
    const auto* Kept = dynamic_cast<const TMarkupPlaceHolderParagraph*>(Para.GetKeepWith());
    if (!Kept)
        return BreakPage() ? v_TopMargin : Y;
    double Needed = Attrs.FontSize + Attrs.FontSize / 3;
    const TPlaceHolderObject Object = Resolve(Kept->GetObject());
    if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object);
        Bitmap && *Bitmap && !(*Bitmap)->isNull())
        Needed += PictureSize(**Bitmap, Y, X, v_RightMargin).height() + 4;
    else if (TTableFormatting* const* Table = std::get_if<TTableFormatting*>(&Object);
             Table && *Table) {
        (*Table)->CalcTblDimensions(v_GetPlaceHolder);
        Needed += 6 + (*Table)->GetTableHeight();
    }
    if (Y - Needed <= v_BottomMargin && BreakPage())
        return v_TopMargin;
    return Y;
}

double TPDFReporting::LayoutParagraph(TMarkupParagraph& Para, double X, double Y)
{
    const TTextDrawAttrs Attrs = v_Structure.GetParagraphTextAttr(Para);
    if (Para.GetNewPage())
        Y = HonourNewPage(Para, Attrs, X, Y);
    double ChildIndent = 0;
    switch (Para.GetType()) {
    case PTitle:
        if (!Para.GetParaText().isEmpty()) {
            Y = TextBlock(Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin,
                          TTextAlign::Leading, 0, Y, X);
            Y -= 12 * FontScale;
        }
        break;
    case PHeading1:
    case PHeading2:
    case PHeading3: {
        const TParagraphLead Lead = v_Structure.GetParagraphLead(Para);
        Y -= Lead.PrefixHeight / 3;
        Y = TextBlock(Lead.Prefix + Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin,
                      TTextAlign::Leading,
                      Lead.ContinuationIndent > 0 ? X + Lead.ContinuationIndent : 0, Y, X);
        Y -= 6 * FontScale;
        ChildIndent = Lead.ChildIndent;
        break;
    }
    case PNumbered1:
    case PNumbered2:
    case PNumbered3:
    case PBulleted1:
    case PBulleted2:
    case PBulleted3: {
        const TParagraphLead Lead = v_Structure.GetParagraphLead(Para);
        Y = TextBlock(Lead.Prefix + Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin,
                      TTextAlign::Leading, X + Lead.ContinuationIndent, Y, X);
        ChildIndent = Lead.ChildIndent;
        break;
    }
    case PIconText:
        Y = LayoutIconText(Para, Attrs, X, Y, ChildIndent);
        break;
    case PPlaceHolder: {
        const double Space = v_TextAttrsManager.GetTextDims(u"", Attrs).height() / 3;
        Y -= Space;
        const auto* PlaceHolder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(&Para);
        const TPlaceHolderObject Object =
            PlaceHolder ? Resolve(PlaceHolder->GetObject()) : TPlaceHolderObject{};
        if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object); Bitmap && *Bitmap)
            Y = PlacePicture(**Bitmap, PlaceHolder->GetObject(), Y, X, v_RightMargin,
                             Para.GetTextAlign(), X);
        else if (TTableFormatting* const* Table = std::get_if<TTableFormatting*>(&Object);
                 Table && *Table)
            Y = DrawTable(**Table, Y, Para.GetTextAlign(), X);
        Y -= Space;
        break;
    }
    case PText:
        Y = TextBlock(Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin, Para.GetTextAlign(),
                      0, Y, X);
        break;
    }
    for (const auto& Child : Para.GetChildren())
        Y = LayoutParagraph(*Child, X + ChildIndent, Y);
    return Y;
}

double TPDFReporting::LayoutIconText(TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
                                     double Y, double& ChildIndent)
{
    const auto* IconText = dynamic_cast<const TMarkupIconTextParagraph*>(&Para);
    const TImageList* Images = v_Structure.GetImages();
    const int Index = IconText ? IconText->GetIconIndex() : -1;
    if (!Images || Index < 0 || Index >= static_cast<int>(Images->size()) ||
        (*Images)[Index].isNull())
        // Without its icon the text is still shown.
        return TextBlock(Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin,
                         Para.GetTextAlign(), 0, Y, X);

    const QImage& Icon = (*Images)[Index];
    const double Fit = std::min({1.0, 24.0 / Icon.width(), 24.0 / Icon.height()});
    const QSize Placed(std::max(1, RoundToInt(Icon.width() * Fit)),
                       std::max(1, RoundToInt(Icon.height() * Fit)));
    double Lower = Y - 26;
    if (Lower < v_BottomMargin && BreakPage())
        Lower = v_TopMargin - 26;
    const TImageRep Image = FindOrAddImage({IconClsId, Index}, Icon, Placed);
    DrawImage(Image, X, Lower);
    const double TextTop = Lower + Image.Height - (24 - Attrs.FontSize) / 2;
    ChildIndent = 26;
    return std::min(Lower, TextBlock(Para.GetParaText(), Attrs, v_RightMargin, v_LeftMargin,
                                     Para.GetTextAlign(), 0, TextTop, X + 26));
}

double TPDFReporting::TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Right,
                                double Left, TTextAlign Align, double Continuation, double Y,
                                double X)
{
    if (TheText.isEmpty())
        return Y - v_TextAttrsManager.GetTextDims(TheText, Attrs).height();
    QString Rest = TheText;
    for (;;) {
        QString Line;
        QSizeF Dims = v_TextAttrsManager.GetTextDims(Rest, Attrs);
        if (Right >= X + Dims.width()) {
            Line = std::move(Rest);
            Rest.clear();
        } else {
            TTextWrapping::TLineSplit Split =
                TTextWrapping::SplitFirstLine(v_TextAttrsManager, Rest, Attrs, Right - X);
            Line = std::move(Split.Line);
            Rest = std::move(Split.Rest);
            Dims = v_TextAttrsManager.GetTextDims(Line, Attrs);
        }
        if (Y - Dims.height() < v_BottomMargin && BreakPage())
            Y = v_TopMargin;
        double Start = X;
        if (Align == TTextAlign::Center)
            Start = X + (Right - Left - Dims.width()) / 2;
        else if (Align == TTextAlign::Trailing)
            Start = Right - Dims.width();
        WriteTextLine(Line, Attrs, Start, Y - Dims.height());
        Y -= Dims.height();
        if (Rest.isEmpty())
            return Y;
        if (Align == TTextAlign::Leading && Continuation > 0)
            X = Continuation;
    }
}

void TPDFReporting::UseFace(TPdfFontFaces Face)
{
    v_PageUsedFonts.set(Face);
    if (v_DocUsedFonts[Face] == 0)
        v_DocUsedFonts[Face] = v_Out.NewObject(FontObj);
}

void TPDFReporting::WriteTextLine(QStringView TheText, const TTextDrawAttrs& Attrs, double X,
                                  double Baseline)
{
    // Runs of single-byte characters go out in a standard face, others in the Unicode font.
    for (qsizetype Start = 0; Start < TheText.size();) {
        const bool Unicode = TheText[Start].unicode() > 255;
        qsizetype End = Start + 1;
        while (End < TheText.size() && (TheText[End].unicode() > 255) == Unicode)
            ++End;
        const QStringView Run = TheText.sliced(Start, End - Start);
        const TPdfFontFaces Face =
            Unicode ? UnicodeFont : TReportFonts::SingleByteFace(Attrs.FontStyles);
        const QByteArray String =
            Unicode ? v_UnicodeFont.EncodeRun(Run) : TPdfEncoding::LiteralString(Run);
        if (String != "<>") {
            UseFace(Face);
            v_Stream.SetFillColor(Attrs.FontColor);
            v_Stream.Text(FaceResource[Face], Attrs.FontSize, X, Baseline, String);
            MarkBody();
        }
        X += v_TextAttrsManager.GetTextDims(Run, Attrs).width();
        Start = End;
    }
}

QSize TPDFReporting::PictureSize(const QImage& Bitmap, double Y, double Left, double Right) const
{
    const double Width = Bitmap.width();
    const double Height = Bitmap.height();
    double Scale = (v_TopMargin - v_BottomMargin - 4) / Height;
    const double WidthScale = (Right - Left - v_XSpace) / Width;
    if (Scale > WidthScale)
        Scale = WidthScale;
    else if (v_TopMargin - Y < 60)
        Scale = (Y - v_BottomMargin - 4) / Height;
    if (Scale > 1)
        Scale = 0.75;
    return {std::max(1, RoundToInt(Width * Scale)), std::max(1, RoundToInt(Height * Scale))};
}

double TPDFReporting::PlacePicture(const QImage& Bitmap, TPlaceHolderId Id, double Y, double Left,
                                   double Right, TTextAlign Align, double X)
{
    if (Bitmap.isNull())
        return Y;
    const QSize Placed = PictureSize(Bitmap, Y, Left, Right);
    const TImageRep Image = FindOrAddImage(Id, Bitmap, Placed);
    double Lower = Y - Placed.height();
    if (Lower < v_BottomMargin && BreakPage())
        Lower = v_TopMargin - Placed.height() - 4;
    double PictureX = X;
    if (X + Placed.width() >= Right || Align == TTextAlign::Trailing)
        PictureX = Right - Placed.width();
    else if (Align == TTextAlign::Center)
        PictureX = X + (Right - Left - Placed.width() - v_XBorderSpace) / 2;
    DrawImage(Image, PictureX, Lower);
    return Lower;
}

TImageRep TPDFReporting::FindOrAddImage(TPlaceHolderId Id, const QImage& Bitmap,
                                               QSize Placed)
{
    for (const TImageRep& Image : v_ImageList)
        if (Image.ImgClsId == Id.ClsId && Image.ImgObjId == Id.ObjId)
            return Image;
    const int Index = static_cast<int>(v_ImageList.size());
    v_ImageList.push_back({Id.ClsId, Id.ObjId, Index, std::min(Bitmap.width(), Placed.width()),
                           std::min(Bitmap.height(), Placed.height()), &Bitmap,
                           v_Out.NewObject(ImageObj)});
    return v_ImageList.back();
}

void TPDFReporting::DrawImage(const TImageRep& Image, double X, double Y)
{
    v_PageUsedImages.insert(Image.ImgIndex);
    v_Stream.Picture(Image.ImgIndex, Image.Width, Image.Height, X, Y);
    MarkBody();
}

double TPDFReporting::DrawTable(TTableFormatting& Table, double Y, TTextAlign Align, double X)
{
    Table.CalcTblDimensions(v_GetPlaceHolder);
    v_XSpace = 8 * FontScale;
    v_XBorderSpace = 4 * FontScale;
    if (Y - Table.GetTableHeight() < v_BottomMargin && BreakPage())
        Y = v_TopMargin - 8;
    v_Stream.SetLineWidth(1);
    const double Left =
        Align == TTextAlign::Center ? (v_RightMargin + X - Table.GetTableWidth()) / 2 : X;
    const TCellGrid& Grid = Table.GetTable();
    for (int Row = 0; Row < Table.GetRowCount(); ++Row) {
        double CellX = Left;
        for (int Col = 0; Col < Table.GetColCount(); ++Col) {
            if (!Grid[Row][Col].CellHidden)
                DrawCell(Table, Row, Col, CellX, Y);
            CellX += Grid[Row][Col].CellRealWidth;
        }
        Y -= Grid[Row].empty() ? 0 : Grid[Row][0].CellRealHeight;
    }
    return Y;
}

void TPDFReporting::DrawCell(TTableFormatting& Table, int Row, int Col, double X, double& Y)
{
    if (Table.IsMergedCell(Row, Col) == IgnoreCell)
        return; // drawn with the area's first cell
    const TCellRep& Cell = Table.GetTable()[Row][Col];
    const QSizeF Extent = Table.GetCellExtent(Row, Col);
    const double Width = Extent.width();
    const double Height = Extent.height();
    if (Y - Height < v_BottomMargin && BreakPage())
        Y = v_TopMargin;

    // A cell with four plain borders is one stroked rectangle; otherwise each side that is
    // drawn gets its own line of its width.
    const TCellBorders Borders = Table.GetAreaBorders(Row, Col);
    const bool Outlined =
        Borders.Left == 1 && Borders.Right == 1 && Borders.Top == 1 && Borders.Bottom == 1;
    if (Outlined)
        v_Stream.SetStrokeColor(Cell.CellBorder);
    v_Stream.SetFillColor(Cell.CellBackground);
    v_Stream.Rectangle(X, Y - Height, Width, Height, Outlined);
    MarkBody();

    {
        TBreaksSuspended Suspended(v_BreaksSuspended);
        const TTextDrawAttrs Attrs = Table.GetCellTextAttrs(Row, Col);
        const double Left = X + v_XBorderSpace;
        const double Right = X + Width - v_XBorderSpace;
        if (Cell.CellIsText) {
            TextBlock(Cell.CellText, Attrs, Right, Left, Cell.CellTextAlign, 0, Y + 1, Left);
        } else {
            const TPlaceHolderObject Object = Resolve({Cell.CellClsId, Cell.CellObjId});
            if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object);
                Bitmap && *Bitmap)
                PlacePicture(**Bitmap, {Cell.CellClsId, Cell.CellObjId}, Y - v_XBorderSpace, Left,
                             Left + Width, Cell.CellTextAlign, Left);
            else
                TextBlock(QStringLiteral("<<PLACE HOLDER>>"), Attrs, Right, Left,
                          Cell.CellTextAlign, 0, Y + 1, Left);
        }
    }

    if (Outlined)
        return;
    const struct
    {
        uint8_t Value;
        double X1, Y1, X2, Y2;
    } Sides[] = {
        {Borders.Left, X, Y, X, Y - Height},
        {Borders.Right, X + Width, Y, X + Width, Y - Height},
        {Borders.Top, X, Y, X + Width, Y},
        {Borders.Bottom, X, Y - Height, X + Width, Y - Height},
    };
    for (const auto& Side : Sides) {
        if (Side.Value == 0)
            continue;
        v_Stream.SetStrokeColor(Cell.CellBorder);
        v_Stream.SetLineWidth(Side.Value);
        v_Stream.Line(Side.X1, Side.Y1, Side.X2, Side.Y2);
    }
    v_Stream.SetLineWidth(1);
}

TPlaceHolderObject TPDFReporting::Resolve(TPlaceHolderId Id) const
{
    return v_GetPlaceHolder ? v_GetPlaceHolder(Id.ClsId, Id.ObjId) : TPlaceHolderObject{};
}

void TPDFReporting::WriteImages()
{
    for (const TImageRep& Image : v_ImageList) {
        const int Length = v_Out.NewObject(LengthObj);
        const QByteArray Rgb = ImageRgbData(*Image.Bitmap);
        v_Out.BeginObject(Image.PdfXRef);
        for (const QByteArray& Line :
             {QByteArray("<<"), QByteArray("/Type /XObject"), QByteArray("/Subtype /Image"),
              "/Name /PdfImg" + QByteArray::number(Image.ImgIndex),
              "/Width " + QByteArray::number(Image.Bitmap->width()),
              "/Height " + QByteArray::number(Image.Bitmap->height()),
              QByteArray("/ColorSpace /DeviceRGB"), QByteArray("/BitsPerComponent 8"),
              "/Length " + TPdfOutput::Ref(Length),
              QByteArray(v_CompressIt ? "/Filter [/FlateDecode]" : "/Filter [/ASCII85Decode]"),
              QByteArray(">>"), QByteArray("stream")})
            v_Out.Line(Line);
        v_Out.FinishStream(v_CompressIt ? TPdfEncoding::Deflate(Rgb) : TPdfEncoding::Ascii85(Rgb),
                           true, Length);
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
    v_Out.Line("/Count " + QByteArray::number(v_PageCount));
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
