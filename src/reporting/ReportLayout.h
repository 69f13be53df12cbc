#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/TextAttrs.h"

#include <QSize>
#include <QString>

#include <vector>

class QImage;
class TMarkupParagraph;
class TPageStructure;
class TReportCanvas;
class TTableFormatting;
class TTextAttrsManager;
class TTextMarkup;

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

// One picture of the document: shown at the size of its first placement however often it
// is shown again, as a PDF image object is written once.
struct TImageRep
{
    int ImgClsId;
    int ImgObjId;
    int ImgIndex;
    int Width; // points, as placed
    int Height;
    const QImage* Bitmap; // borrowed
};

// Lays a composed report out on A4 pages in points, the only layout of a report: headers
// and footers, paragraphs wrapped into the body, pictures, tables with their cells, and page
// breaks. Whatever is laid out is drawn on the canvas, so that the PDF and the screen show
// the same lines, rows and pages.
class TReportLayout
{
public:
    static constexpr double PageWidth = 595.2755905511811024;
    static constexpr double PageHeight = 841.8897637795275591;
    static constexpr double FontScale = 0.75; // sizes and measures in points

    // Canvas, markup, frames and the placeholders' objects are borrowed for the call.
    TReportLayout(TReportCanvas& Canvas, TTextMarkup& Structure,
                  const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                  const TPdfMargins& Margins);

    // Lays the whole markup out, page after page.
    void LayoutDocument();

    int GetPageCount() const { return v_PageCount; }
    const std::vector<TImageRep>& GetImages() const { return v_ImageList; }

private:
    void PrepareFrames();
    void StartPage(TPageStructure* Header, TPageStructure* Footer);
    // Starts a new page unless page breaks are suspended or the page holds no body yet (a new
    // page would not give more room). True when it did.
    bool BreakPage();
    void MarkBody();

    void DrawHeader(TPageStructure* Header);
    void DrawFooter(TPageStructure* Footer);
    // The header's or footer's centred global texts from Top; returns the top below them.
    double DrawGlobalTexts(TPageStructure& Structure, double Top);
    void DrawFrameRow(TPageStructure& Structure, double Top);

    double LayoutParagraph(TMarkupParagraph& Para, double X, double Y);
    double HonourNewPage(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
                         double Y);
    // Starts a new page before a heading that would end the page without what follows it.
    double KeepHeadingWithNext(TMarkupParagraph& Heading, double X, double Y);
    // The height a heading takes, with its spacing.
    double HeadingHeight(TMarkupParagraph& Heading, double X);
    // The height that must follow a heading on its page: the start of Para (a text's first
    // line, a whole picture or table), after the headings and empty lines that lead to it.
    double LeadingHeight(TMarkupParagraph* Para, double X, double Y);
    double LayoutIconText(TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X, double Y,
                          double& ChildIndent);

    double TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Right, double Left,
                     TTextAlign Align, double Continuation, double Y, double X);
    void WriteTextLine(QStringView TheText, const TTextDrawAttrs& Attrs, double X, double Baseline);

    QSize PictureSize(const QImage& Bitmap, double Y, double Left, double Right) const;
    double PlacePicture(const QImage& Bitmap, TPlaceHolderId Id, double Y, double Left,
                        double Right, TTextAlign Align, double X);
    // A picture inside the cell box (X, Y, Width, Height): at the table's scale, made smaller
    // to fit within the cell's padding.
    void PlaceCellPicture(const QImage& Bitmap, TPlaceHolderId Id, double X, double Y, double Width,
                          double Height, TTextAlign Align);
    // A copy: a page break may add the header's picture to the list.
    TImageRep FindOrAddImage(TPlaceHolderId Id, const QImage& Bitmap, QSize Placed);
    void DrawImage(const TImageRep& Image, double X, double Y);

    double DrawTable(TTableFormatting& Table, double Y, TTextAlign Align, double X);
    void DrawCell(TTableFormatting& Table, int Row, int Col, double X, double& Y);

    TPlaceHolderObject Resolve(TPlaceHolderId Id) const;

    TReportCanvas& v_Canvas;
    TTextMarkup& v_Structure;
    TTextAttrsManager& v_TextAttrsManager;
    const CB_GetPlaceHolder& v_GetPlaceHolder;
    TPageStructure* v_IntroHeader;
    TPageStructure* v_IntroFooter;
    TPageStructure* v_Header;
    TPageStructure* v_Footer;

    int v_PageCount = 0;
    std::vector<TImageRep> v_ImageList;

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
