#pragma once

#include "reporting/PdfContent.h"
#include "reporting/PdfOutput.h"
#include "reporting/PdfUnicodeFont.h"
#include "reporting/PlaceHolder.h"
#include "reporting/ReportFonts.h"
#include "reporting/TextMarkup.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <bitset>
#include <set>
#include <vector>

class TPageStructure;
class TTableFormatting;

// The page headers and footers of a report; borrowed. A missing first-page structure is
// replaced by the other pages' one.
struct TPdfPageFrames
{
    TPageStructure* IntroHeader = nullptr;
    TPageStructure* IntroFooter = nullptr;
    TPageStructure* Header = nullptr;
    TPageStructure* Footer = nullptr;
};

// Page margins in centimetres.
struct TPdfMargins
{
    double Left = 2;
    double Right = 2;
    double Top = 2;
    double Bottom = 2;
};

// One picture of the document, written once as an image object however often it is shown.
struct TImageRep
{
    int ImgClsId;
    int ImgObjId;
    int ImgIndex;
    int Width; // points, as placed
    int Height;
    const QImage* Bitmap; // borrowed
    int PdfXRef;
};

// Writes a composed report as a PDF 1.7 file of A4 pages: lays the markup tree out on pages
// with their headers and footers, wraps texts, places pictures and tables, and writes the
// objects, the content streams and the fonts itself.
class TPDFReporting
{
public:
    // Writes the file atomically: on any failure it returns false, leaves a previous file
    // as it was and, when ErrorText is given, says why. CreationDate defaults to now.
    static bool SavePdf(const QString& FileName, bool CompressIt, TTextMarkup& Structure,
                        const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                        const TPdfMargins& Margins = {}, const QDateTime& CreationDate = {},
                        QString* ErrorText = nullptr);

private:
    TPDFReporting(QIODevice& Device, bool CompressIt, TTextMarkup& Structure,
                  const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                  const TPdfMargins& Margins, const QDateTime& CreationDate);

    void WriteDocument();
    void WriteFixedObjects();
    void PrepareFrames();

    void StartPage(TPageStructure* Header, TPageStructure* Footer);
    void EndPage();
    // Starts a new page unless page breaks are suspended or the page holds no body yet (a new
    // page would not give more room). True when it did.
    bool BreakPage();
    void MarkBody();

    void DrawHeader(TPageStructure* Header);
    void DrawFooter(TPageStructure* Footer);
    void DrawFrameRow(TPageStructure& Structure, double Top);

    double LayoutParagraph(TMarkupParagraph& Para, double X, double Y);
    double HonourNewPage(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
                         double Y);
    double LayoutIconText(TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X, double Y,
                          double& ChildIndent);

    double TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Right, double Left,
                     TTextAlign Align, double Continuation, double Y, double X);
    void WriteTextLine(QStringView TheText, const TTextDrawAttrs& Attrs, double X, double Baseline);
    void UseFace(TPdfFontFaces Face);

    QSize PictureSize(const QImage& Bitmap, double Y, double Left, double Right) const;
    double PlacePicture(const QImage& Bitmap, TPlaceHolderId Id, double Y, double Left,
                        double Right, TTextAlign Align, double X);
    // A copy: a page break may add the header's picture to the list.
    TImageRep FindOrAddImage(TPlaceHolderId Id, const QImage& Bitmap, QSize Placed);
    void DrawImage(const TImageRep& Image, double X, double Y);

    double DrawTable(TTableFormatting& Table, double Y, TTextAlign Align, double X);
    void DrawCell(TTableFormatting& Table, int Row, int Col, double X, double& Y);

    TPlaceHolderObject Resolve(TPlaceHolderId Id) const;

    void WriteImages();
    void WriteFonts();
    void WritePages();

    bool v_CompressIt;
    TPdfOutput v_Out;
    TPdfContent v_Stream;
    TTextMarkup& v_Structure;
    TTextAttrsManager& v_TextAttrsManager;
    const CB_GetPlaceHolder& v_GetPlaceHolder;
    TPageStructure* v_IntroHeader;
    TPageStructure* v_IntroFooter;
    TPageStructure* v_Header;
    TPageStructure* v_Footer;
    QDateTime v_CreationDate;

    int v_PageCount = 0;
    int v_Root = 0;
    int v_Info = 0;
    int v_ProcSet = 0;
    int v_Pages = 0;
    int v_Outline = 0;
    int v_CurrStream = 0;
    int v_CurrPLength = 0;
    int v_CurrPage = 0;
    std::vector<int> v_PageObjects;
    std::array<int, PdfFontFaceCount> v_DocUsedFonts{}; // object numbers; 0 = not used yet
    std::bitset<PdfFontFaceCount> v_PageUsedFonts;
    std::vector<TImageRep> v_ImageList;
    std::set<int> v_PageUsedImages;
    TPdfUnicodeFont v_UnicodeFont;

    double v_XSpace = 0;
    double v_XBorderSpace = 0;
    double v_LeftMargin;
    double v_RightMargin;
    double v_InitTopMargin;
    double v_InitBottomMargin;
    double v_TopMargin;
    double v_BottomMargin;

    bool v_PageHasBody = false;
    bool v_InFrame = false;
    int v_BreaksSuspended = 0;
};
