#pragma once

#include "reporting/PlaceHolder.h"
#include "reporting/TextAttrs.h"

#include <QString>

#include <memory>
#include <vector>

enum TParagraphType : uint8_t
{
    PTitle = 0,
    PHeading1 = 1,
    PHeading2 = 2,
    PHeading3 = 3,
    PNumbered1 = 4,
    PNumbered2 = 5,
    PNumbered3 = 6,
    PBulleted1 = 7,
    PBulleted2 = 8,
    PBulleted3 = 9,
    PIconText = 10,
    PPlaceHolder = 11,
    PText = 12,
};
inline constexpr int ParagraphTypeCount = 13;

class TTextMarkup;

// One paragraph of the report tree. It owns its children; the tree is built by TTextMarkup.
class TMarkupParagraph
{
public:
    using TChildren = std::vector<std::unique_ptr<TMarkupParagraph>>;

    TMarkupParagraph(TParagraphType ParagraphType, TTextAlign TextAlign, const QString& TheText);
    virtual ~TMarkupParagraph();

    TParagraphType GetType() const { return v_ParagraphType; }
    TTextAlign GetTextAlign() const { return v_TextAlign; }
    bool GetIsUnicodeText() const { return v_TextIsUnicode; }
    int GetNumbering() const { return v_Numbering; }
    void SetNumbering(int TheNumber) { v_Numbering = TheNumber; }
    const QString& GetParaText() const { return v_Text; }
    TMarkupParagraph* GetParent() const { return v_ParentParagraph; }
    const TChildren& GetChildren() const { return v_Children; }

    // Asks for a new page before the paragraph. With KeepTogetherWith a placeholder, the page
    // is changed only when the paragraph and that object would not fit on the current one.
    void SetNewPage(bool TheVal, TMarkupParagraph* KeepTogetherWith = nullptr);
    bool GetNewPage() const { return v_NeedsNewPage; }
    TMarkupParagraph* GetKeepWith() const { return v_KeepWith; }

private:
    friend class TTextMarkup;

    bool v_TextIsUnicode;
    bool v_NeedsNewPage = false;
    bool v_TextChildrenOnly = true;
    int v_Numbering = 0;
    TMarkupParagraph* v_KeepWith = nullptr;
    TParagraphType v_ParagraphType;
    TMarkupParagraph* v_ParentParagraph = nullptr;
    TChildren v_Children;
    TTextAlign v_TextAlign;
    QString v_Text;
};

// A PText paragraph with its own style and colour instead of those of its type.
class TMarkupStyledTextParagraph : public TMarkupParagraph
{
public:
    TMarkupStyledTextParagraph(const QString& TheText, TFontStyles FontStyle, TAlphaColor FontColor,
                               TTextAlign TextAlign);

    TFontStyles GetFontStyle() const { return v_FontStyle; }
    TAlphaColor GetFontColor() const { return v_FontColor; }

private:
    TFontStyles v_FontStyle;
    TAlphaColor v_FontColor;
};

// A PPlaceHolder paragraph: stands for a picture or a table of the report builder.
class TMarkupPlaceHolderParagraph : public TMarkupParagraph
{
public:
    TMarkupPlaceHolderParagraph(int ClsId, int ObjId, CB_TxtCalcDims CalcDims,
                                CB_TxtDrawObject DrawObject, TTextAlign TextAlign);

    TPlaceHolderId GetObject() const { return {v_ClsId, v_ObjId}; }
    const CB_TxtCalcDims& GetCalcDims() const { return v_CalcDims; }
    const CB_TxtDrawObject& GetDrawObject() const { return v_DrawObject; }

private:
    int v_ClsId;
    int v_ObjId;
    CB_TxtCalcDims v_CalcDims;
    CB_TxtDrawObject v_DrawObject;
};

// A PIconText paragraph: a text led by an icon of the markup's image list.
class TMarkupIconTextParagraph : public TMarkupParagraph
{
public:
    TMarkupIconTextParagraph(const QString& TheText, int IconIndex, TTextAlign TextAlign);

    int GetIconIndex() const { return v_IconIndex; }

private:
    int v_IconIndex;
};
