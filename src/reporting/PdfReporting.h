#pragma once

#include "reporting/OrderedWork.h"
#include "reporting/PdfContent.h"
#include "reporting/PdfImageEncoding.h"
#include "reporting/PdfOutput.h"
#include "reporting/PdfUnicodeFont.h"
#include "reporting/PlaceHolder.h"
#include "reporting/ReportCanvas.h"
#include "reporting/ReportFonts.h"
#include "reporting/ReportLayout.h"
#include "reporting/TextMarkup.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <bitset>
#include <set>
#include <vector>

// Writes a composed report as a PDF 1.7 file of A4 pages: the report layout draws each page
// on it, and it writes the objects, the content streams, the pictures and the fonts itself.
class TPDFReporting : public TReportCanvas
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

    void BeginPage(int PageNumber) override;
    void EndPage() override;
    void TextRun(QStringView Run, bool Unicode, const TTextDrawAttrs& Attrs, double X,
                 double Baseline) override;
    void Rectangle(double X, double Y, double Width, double Height, TAlphaColor Fill, bool Outlined,
                   TAlphaColor Outline) override;
    void Line(double X1, double Y1, double X2, double Y2, int Width, TAlphaColor Color) override;
    void Image(int ImageIndex, const QImage& Bitmap, int Width, int Height, double X,
               double Y) override;
    void UseFace(TPdfFontFaces Face);
    // The object of a picture, shared with an earlier picture of equal pixels.
    int ImageObject(const QImage& Bitmap);

    void WriteImages(const std::vector<TImageRep>& Images);
    void WriteFonts();
    void WritePages();

    bool v_CompressIt;
    TPdfOutput v_Out;
    TPdfContent v_Stream;
    TReportLayout v_Layout;
    QDateTime v_CreationDate;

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
    struct TDistinctPicture
    {
        size_t Hash;
        const QImage* Bitmap; // borrowed from the layout
        int Object;
        int Encoding; // in v_Encoded
    };
    std::vector<int> v_ImageObjects; // by image index; 0 = not written yet
    std::vector<TDistinctPicture> v_DistinctImages;
    std::set<int> v_PageUsedImages;
    TOrderedWork<TPdfImageEncoding::TStream> v_Encoded;
    TPdfUnicodeFont v_UnicodeFont;
};
