#include "reporting/MarkupParagraph.h"

TMarkupParagraph::TMarkupParagraph(TParagraphType ParagraphType, TTextAlign TextAlign,
                                   const QString& TheText)
    : v_TextIsUnicode(IsUnicodeText(TheText)), v_ParagraphType(ParagraphType),
      v_TextAlign(TextAlign), v_Text(TheText)
{
}

TMarkupParagraph::~TMarkupParagraph() = default;

void TMarkupParagraph::SetNewPage(bool TheVal, TMarkupParagraph* KeepTogetherWith)
{
    v_NeedsNewPage = TheVal;
    v_KeepWith = KeepTogetherWith;
}

TMarkupStyledTextParagraph::TMarkupStyledTextParagraph(const QString& TheText,
                                                       TFontStyles FontStyle, TAlphaColor FontColor,
                                                       TTextAlign TextAlign)
    : TMarkupParagraph(PText, TextAlign, TheText), v_FontStyle(FontStyle), v_FontColor(FontColor)
{
}

TMarkupPlaceHolderParagraph::TMarkupPlaceHolderParagraph(int ClsId, int ObjId,
                                                         CB_TxtCalcDims CalcDims,
                                                         CB_TxtDrawObject DrawObject,
                                                         TTextAlign TextAlign)
    : TMarkupParagraph(PPlaceHolder, TextAlign, QString()), v_ClsId(ClsId), v_ObjId(ObjId),
      v_CalcDims(std::move(CalcDims)), v_DrawObject(std::move(DrawObject))
{
}

TMarkupIconTextParagraph::TMarkupIconTextParagraph(const QString& TheText, int IconIndex,
                                                   TTextAlign TextAlign)
    : TMarkupParagraph(PIconText, TextAlign, TheText), v_IconIndex(IconIndex)
{
}
