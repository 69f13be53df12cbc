#pragma once

#include "reporting/TextAttrs.h"

#include <QImage>
#include <QString>

#include <memory>

class TTextAttrsManager;

enum TPosition : uint8_t
{
    LeftElement = 0,
    MiddleElement = 1,
    RightElement = 2
};

// One element of a page header or footer; its height is set by the last measuring.
class TPageElement
{
public:
    virtual ~TPageElement();

    void SetHeight(double TheHeight) { v_Height = TheHeight; }
    double GetHeight() const { return v_Height; }

private:
    double v_Height = 0;
};

// A picture, typically the company logo; the id makes it one reusable image of the PDF.
class TPageBitmap : public TPageElement
{
public:
    // TheBitmap is borrowed and must outlive the structure.
    explicit TPageBitmap(const QImage* TheBitmap);

    const QImage* GetBitmap() const { return v_Bitmap; }
    void SetObjId(int TheId) { v_ObjId = TheId; }
    int GetObjId() const { return v_ObjId; }

private:
    int v_ObjId = 0;
    const QImage* v_Bitmap;
};

class TPageText : public TPageElement
{
public:
    TPageText(const QString& TheText, int FontIndex, double RealFontSize, TFontStyles FontStyles,
              TAlphaColor FontColor);

    bool GetFontIsUnicode() const { return v_TextIsUnicode; }
    int GetFontIndex() const { return v_FontIndex; }
    double GetRealFontSize() const { return v_RealFontSize; }
    TFontStyles GetFontStyles() const { return v_FontStyles; }
    TAlphaColor GetFontColor() const { return v_FontColor; }
    virtual QString GetText() const { return v_Text; }

private:
    bool v_TextIsUnicode;
    int v_FontIndex;
    double v_RealFontSize;
    TFontStyles v_FontStyles;
    TAlphaColor v_FontColor;
    QString v_Text;
};

// A text followed by a space and the current page number.
class TAutoPaging : public TPageText
{
public:
    using TPageText::TPageText;

    void SetPageNr(int TheNr) { v_PageNr = TheNr; }
    QString GetText() const override;

private:
    int v_PageNr = 0;
};

struct TPageElements
{
    TPageText* GlobalElement1 = nullptr;
    TPageText* GlobalElement2 = nullptr;
    TPageElement* LeftElement = nullptr;
    TPageElement* MiddleElement = nullptr;
    TPageElement* RightElement = nullptr;
};

// A page header or footer: up to two full-width text lines and one row of three columns.
// The structure owns its elements.
class TPageStructure
{
public:
    // The manager is shared with the report's markup and must outlive the structure.
    explicit TPageStructure(TTextAttrsManager& TextAttrsManager);
    ~TPageStructure();

    void AddGlobalElement(bool SetGlobal1, const QString& TheText, double FontSize,
                          TFontStyles FontStyles, TAlphaColor FontColor);
    void AddTextElement(TPosition Position, const QString& TheText, double FontSize,
                        TFontStyles FontStyles, TAlphaColor FontColor);
    void AddAutoPageElement(TPosition Position, const QString& TheText, double FontSize,
                            TFontStyles FontStyles, TAlphaColor FontColor);
    // TheBitmap is borrowed and must outlive the structure.
    void AddBitmapElement(TPosition Position, const QImage* TheBitmap);

    TTextDrawAttrs GetTextAttrs(const TPageText& Element) const;
    TPageElements GetPageElements() const;

    // Measures every element for a body of width MaxWidth at the manager's scale.
    void CalcTotalHeight(double MaxWidth);
    // Numbers the bitmap elements left to right from TheVal on; returns the next free id.
    int AssignPictIds(int TheVal);

    double GetSmallHeight() const { return v_SmallHeight; }
    double GetTotalHeight() const { return v_TotalHeight; }

private:
    std::unique_ptr<TPageText> MakeText(bool AutoPaging, const QString& TheText, double FontSize,
                                        TFontStyles FontStyles, TAlphaColor FontColor) const;
    std::unique_ptr<TPageElement>& Column(TPosition Position);
    double ElementHeight(TPageElement* Element, double Width) const;

    TTextAttrsManager& v_TextAttrsManager;
    std::unique_ptr<TPageText> v_GlobalElement1;
    std::unique_ptr<TPageText> v_GlobalElement2;
    std::unique_ptr<TPageElement> v_LeftElement;
    std::unique_ptr<TPageElement> v_MiddleElement;
    std::unique_ptr<TPageElement> v_RightElement;
    double v_SmallHeight = 0;
    double v_TotalHeight = 0;
};
