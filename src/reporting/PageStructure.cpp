/*
 * Holds a page header or footer as owned elements: up to two full-width text lines and a row of
 * left, middle and right columns. Each column holds a text, a page-numbered text or a borrowed
 * picture. Text elements register their font size with the shared attribute manager and keep the
 * index it returns. CalcTotalHeight measures every element against the body width and stores the
 * heights the layout reads later. AssignPictIds numbers the pictures so that each can be referred
 * to by its id.
 */
#include "reporting/PageStructure.h"

#include "reporting/TextAttrsManager.h"
#include "reporting/TextWrapping.h"

TPageElement::~TPageElement() = default;

TPageBitmap::TPageBitmap(const QImage* TheBitmap) : v_Bitmap(TheBitmap) {}

// Whether the text needs Unicode is decided once, from the text given here; the page number that
// TAutoPaging appends later is not part of that check.
TPageText::TPageText(const QString& TheText, int FontIndex, double RealFontSize,
                     TFontStyles FontStyles, TAlphaColor FontColor)
    : v_TextIsUnicode(IsUnicodeText(TheText)), v_FontIndex(FontIndex), v_RealFontSize(RealFontSize),
      v_FontStyles(FontStyles), v_FontColor(FontColor), v_Text(TheText)
{
}

QString TAutoPaging::GetText() const
{
    // For example, a text "Page" on page 3 reads "Page 3"; the number stays 0 until SetPageNr is
    // called.
    return TPageText::GetText() + QLatin1Char(' ') + QString::number(v_PageNr);
}

TPageStructure::TPageStructure(TTextAttrsManager& TextAttrsManager)
    : v_TextAttrsManager(TextAttrsManager)
{
}

TPageStructure::~TPageStructure() = default;

std::unique_ptr<TPageText> TPageStructure::MakeText(bool AutoPaging, const QString& TheText,
                                                    double FontSize, TFontStyles FontStyles,
                                                    TAlphaColor FontColor) const
{
    // The manager keeps the size and returns the index that the element stores; GetTextAttrs later
    // reads the size back by that index.
    const int FontIndex = v_TextAttrsManager.AddFontSize(FontSize);
    if (AutoPaging)
        return std::make_unique<TAutoPaging>(TheText, FontIndex, FontSize, FontStyles, FontColor);
    return std::make_unique<TPageText>(TheText, FontIndex, FontSize, FontStyles, FontColor);
}

std::unique_ptr<TPageElement>& TPageStructure::Column(TPosition Position)
{
    // Any position other than left or middle maps to the right slot. Callers assign through the
    // returned reference, which destroys the element that column held before.
    switch (Position) {
    case LeftElement:
        return v_LeftElement;
    case MiddleElement:
        return v_MiddleElement;
    case RightElement:
        break;
    }
    return v_RightElement;
}

// SetGlobal1 picks the first line, otherwise the second; a later call for the same line replaces
// it, and global lines never carry a page number.
void TPageStructure::AddGlobalElement(bool SetGlobal1, const QString& TheText, double FontSize,
                                      TFontStyles FontStyles, TAlphaColor FontColor)
{
    (SetGlobal1 ? v_GlobalElement1 : v_GlobalElement2) =
        MakeText(false, TheText, FontSize, FontStyles, FontColor);
}

void TPageStructure::AddTextElement(TPosition Position, const QString& TheText, double FontSize,
                                    TFontStyles FontStyles, TAlphaColor FontColor)
{
    Column(Position) = MakeText(false, TheText, FontSize, FontStyles, FontColor);
}

void TPageStructure::AddAutoPageElement(TPosition Position, const QString& TheText, double FontSize,
                                        TFontStyles FontStyles, TAlphaColor FontColor)
{
    Column(Position) = MakeText(true, TheText, FontSize, FontStyles, FontColor);
}

void TPageStructure::AddBitmapElement(TPosition Position, const QImage* TheBitmap)
{
    Column(Position) = std::make_unique<TPageBitmap>(TheBitmap);
}

TTextDrawAttrs TPageStructure::GetTextAttrs(const TPageText& Element) const
{
    // The font size comes from the manager by the stored index, not from the element's
    // RealFontSize.
    return {Element.GetFontIsUnicode(), v_TextAttrsManager.GetFontSize(Element.GetFontIndex()),
            Element.GetFontStyles(), Element.GetFontColor()};
}

TPageElements TPageStructure::GetPageElements() const
{
    // The structure keeps ownership, and empty slots give null; a pointer stays valid until the
    // structure is destroyed or its slot is replaced.
    return {v_GlobalElement1.get(), v_GlobalElement2.get(), v_LeftElement.get(),
            v_MiddleElement.get(), v_RightElement.get()};
}

double TPageStructure::ElementHeight(TPageElement* Element, double Width) const
{
    if (const auto* Text = dynamic_cast<const TPageText*>(Element))
        return TTextWrapping::WrappedTextHeight(v_TextAttrsManager, Text->GetText(),
                                                GetTextAttrs(*Text), Width);
    const auto* Picture = dynamic_cast<const TPageBitmap*>(Element);
    // A null element, a picture with no bitmap or an empty one, and any other element kind all
    // measure 0.
    if (!Picture || !Picture->GetBitmap() || Picture->GetBitmap()->isNull())
        return 0;
    // Pictures are shown at most 96 pixels high.
    const double Scale = v_TextAttrsManager.GetScale();
    const double PixelWidth = Picture->GetBitmap()->width();
    const double PixelHeight = Picture->GetBitmap()->height();
    const double ShownHeight = Scale * std::min(PixelHeight, 96.0);
    const double ShownWidth =
        PixelHeight <= 96 ? Scale * PixelWidth : Scale * PixelWidth * 96 / PixelHeight;
    // A 300 x 192 picture at scale 1 is shown 150 wide and 96 high; in a column 100 wide it
    // shrinks to 96 * 100 / 150 = 64.
    return Width >= ShownWidth ? ShownHeight : ShownHeight * Width / ShownWidth;
}

void TPageStructure::CalcTotalHeight(double MaxWidth)
{
    // Each of the three columns gets a third of the width less a gap of 8 at the manager's scale;
    // for example, 600 at scale 1 gives 192.
    const double ColumnWidth = MaxWidth / 3 - 8 * v_TextAttrsManager.GetScale();
    v_TotalHeight = 0;
    for (TPageText* Global : {v_GlobalElement1.get(), v_GlobalElement2.get()})
        if (Global) {
            Global->SetHeight(ElementHeight(Global, MaxWidth));
            v_TotalHeight += Global->GetHeight();
        }
    v_SmallHeight = 0;
    for (TPageElement* Element : {v_LeftElement.get(), v_MiddleElement.get(), v_RightElement.get()})
        if (Element) {
            Element->SetHeight(ElementHeight(Element, ColumnWidth));
            v_SmallHeight = std::max(v_SmallHeight, Element->GetHeight());
        }
    v_TotalHeight += v_SmallHeight;
}

int TPageStructure::AssignPictIds(int TheVal)
{
    // Text columns take no id: with TheVal 5 and pictures on the left and right, they get 5 and 6,
    // and 7 is returned.
    for (TPageElement* Element : {v_LeftElement.get(), v_MiddleElement.get(), v_RightElement.get()})
        if (auto* Picture = dynamic_cast<TPageBitmap*>(Element))
            Picture->SetObjId(TheVal++);
    return TheVal;
}
