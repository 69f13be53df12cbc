/*
 * A test report builder that composes a markup tree, keeps the pictures and tables its placeholder
 * paragraphs refer to, and optionally adds page headers and footers. Placeholders carry a class id
 * and an index into v_Pictures or v_Tables. GetPlaceHolder turns such a pair back into the object,
 * and both Save and the screen test pass that callback alongside Frames. The tables and page
 * structures all share the markup's text-attribute manager, so a scale set on it reaches every
 * part. AddFrames must run before Frames returns anything but nulls, and pictures, tables and
 * frames must be set up before laying out.
 */
#pragma once

#include "reporting/PageStructure.h"
#include "reporting/PdfReporting.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextMarkup.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

// A report as the report builder composes one: a markup tree whose placeholders name pictures
// (class 1) and tables (class 2) kept here, and page headers and footers.
class TSampleReport
{
public:
    // Class ids for placeholder paragraphs and table cells; each pairs with an index, which is the
    // object's position in v_Pictures (class 1) or v_Tables (class 2).
    static constexpr int PictureCls = 1;
    static constexpr int TableCls = 2;

    TTextMarkup& Markup() { return v_Markup; }
    // This is the markup's own manager, shared by every table and page structure made here, so a
    // scale set on it (the layout tests set 0.75) applies to all of them.
    TTextAttrsManager& Manager() { return v_Markup.GetTextAttrsManager(); }

    TMarkupParagraph* Add(TParagraphType Type, const QString& Text,
                          TTextAlign Align = TTextAlign::Leading)
    {
        return v_Markup.AddParagraph(std::make_unique<TMarkupParagraph>(Type, Align, Text));
    }

    TMarkupParagraph* AddPicture(const QImage& Picture, TTextAlign Align = TTextAlign::Leading)
    {
        // The new picture's index is size() - 1 after the push, e.g. the third picture gets ObjId
        // 2; pictures are never removed, so earlier indexes stay valid.
        v_Pictures.push_back(Picture);
        return v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
            PictureCls, static_cast<int>(v_Pictures.size()) - 1, CB_TxtCalcDims(),
            CB_TxtDrawObject(), Align));
    }

    TTableFormatting& NewTable(int Rows, int Cols, double FontSize = 12)
    {
        // Held through unique_ptr so the returned reference stays valid when v_Tables grows and
        // reallocates.
        v_Tables.push_back(std::make_unique<TTableFormatting>(Rows, Cols, FontSize, TFontStyles(),
                                                              0xFF000000, Manager()));
        return *v_Tables.back();
    }

    TMarkupParagraph* AddTable(TTableFormatting& Table, TTextAlign Align = TTextAlign::Leading)
    {
        // Finds the table's index by address; a table not made by NewTable here gives nullptr and
        // adds no paragraph.
        for (size_t Index = 0; Index < v_Tables.size(); ++Index)
            if (v_Tables[Index].get() == &Table)
                return v_Markup.AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
                    TableCls, static_cast<int>(Index), CB_TxtCalcDims(), CB_TxtDrawObject(),
                    Align));
        return nullptr;
    }

    // A table cell showing a picture of this report.
    void SetCellPicture(TTableFormatting& Table, int Row, int Col, const QImage& Picture)
    {
        // Cell pictures share v_Pictures and class 1 with AddPicture, so the same GetPlaceHolder
        // callback resolves both.
        v_Pictures.push_back(Picture);
        Table.SetPlaceHolder(Row, Col, PictureCls, static_cast<int>(v_Pictures.size()) - 1, {}, {});
    }

    CB_GetPlaceHolder GetPlaceHolder()
    {
        // Captures this, so the callback must not outlive the report. Picture pointers point into
        // v_Pictures and go stale once a later push_back reallocates. An unknown class or an index
        // outside the vector gives monostate.
        return [this](int ClsId, int ObjId) -> TPlaceHolderObject {
            if (ClsId == PictureCls && ObjId >= 0 && ObjId < static_cast<int>(v_Pictures.size()))
                return &v_Pictures[ObjId];
            if (ClsId == TableCls && ObjId >= 0 && ObjId < static_cast<int>(v_Tables.size()))
                return v_Tables[ObjId].get();
            return std::monostate();
        };
    }

    // Headers and footers as the report has them: the logo on the other pages' header,
    // page-numbered texts in every footer.
    void AddFrames()
    {
        // Kept as a member because AddBitmapElement is given its address, so it must live as long
        // as v_Header.
        v_Logo = TestPicture(120, 48, 7);
        // The intro pair serves the first page; the page-number test finds no logo there and the
        // logo on page two. The intro header holds only a blank text.
        v_IntroHeader = std::make_unique<TPageStructure>(Manager());
        v_IntroHeader->AddTextElement(LeftElement, QStringLiteral(" "), 9, {}, 0xFF000000);
        v_Header = std::make_unique<TPageStructure>(Manager());
        v_Header->AddBitmapElement(LeftElement, &v_Logo);
        v_Header->AddTextElement(RightElement, QStringLiteral("Ventorama 4D Report"), 9, {},
                                 0xFF000000);
        v_IntroFooter = std::make_unique<TPageStructure>(Manager());
        // Two global lines make the intro footer two lines taller than v_Footer, so the first
        // page's body ends higher.
        v_IntroFooter->AddGlobalElement(true, QStringLiteral("NordClima | www.nordclima.example"),
                                        9, {}, 0xFF000000);
        v_IntroFooter->AddGlobalElement(false, QStringLiteral("Results are estimates."), 9, {},
                                        0xFF000000);
        v_IntroFooter->AddAutoPageElement(MiddleElement, QStringLiteral("05/03/2024"), 9, {},
                                          0xFF000000);
        v_IntroFooter->AddAutoPageElement(RightElement, QStringLiteral("Page"), 9, {}, 0xFF000000);
        v_Footer = std::make_unique<TPageStructure>(Manager());
        v_Footer->AddAutoPageElement(MiddleElement, QStringLiteral("05/03/2024"), 9, {},
                                     0xFF000000);
        v_Footer->AddAutoPageElement(RightElement, QStringLiteral("Page"), 9, {}, 0xFF000000);
    }

    // Intro header and footer first, then those of the other pages; before AddFrames all four
    // pointers are null.
    TPdfPageFrames Frames() const
    {
        return {v_IntroHeader.get(), v_IntroFooter.get(), v_Header.get(), v_Footer.get()};
    }

    bool Save(const QString& Path, bool CompressIt = true, const TPdfMargins& Margins = {},
              QString* Error = nullptr)
    {
        // Always passes FixedDate instead of the clock's time.
        return TPDFReporting::SavePdf(Path, CompressIt, v_Markup, GetPlaceHolder(), Frames(),
                                      Margins, FixedDate(), Error);
    }

    static QDateTime FixedDate() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }

    // A deterministic colourful picture.
    static QImage TestPicture(int Width, int Height, int Seed)
    {
        // Each channel mixes position with the seed and wraps with % 256, e.g. X 0, Width 120,
        // Seed 7 gives red (0 + 259) % 256 = 3; different seeds shift every colour.
        QImage Picture(Width, Height, QImage::Format_ARGB32);
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Picture.setPixel(X, Y,
                                 qRgb((X * 255 / Width + Seed * 37) % 256,
                                      (Y * 255 / Height + Seed * 11) % 256,
                                      ((X + Y) * 3 + Seed * 53) % 256));
        return Picture;
    }

private:
    // nullptr means no icon list; the icon test passes an image list in this place.
    TTextMarkup v_Markup{nullptr, 1.0};
    std::vector<QImage> v_Pictures;
    std::vector<std::unique_ptr<TTableFormatting>> v_Tables;
    QImage v_Logo;
    std::unique_ptr<TPageStructure> v_IntroHeader;
    std::unique_ptr<TPageStructure> v_IntroFooter;
    std::unique_ptr<TPageStructure> v_Header;
    std::unique_ptr<TPageStructure> v_Footer;
};
