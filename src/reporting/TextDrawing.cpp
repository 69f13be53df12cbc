/*
 * Lays out a markup tree from top to bottom and draws it onto the canvas. SetDimensions must come
 * first, since the width drives wrapping and the height and offset drive InView. DrawTextMarkup
 * binds the markup and its attribute manager, then LayoutParagraph recurses depth first. Each
 * layout method returns the y beneath what it placed, and that y becomes the top of the next
 * paragraph. Text goes through TextBlock, which wraps with TTextWrapping and emits each line with
 * AlignTextOut. Icons and placeholder objects are drawn as bitmaps or through callbacks. A
 * placeholder may widen v_Width for everything laid out after it.
 */
#include "reporting/TextDrawing.h"

#include "reporting/TableFormatting.h"
#include "reporting/TextMarkup.h"
#include "reporting/TextWrapping.h"

#include <QImage>

#include <algorithm>

TTextDrawing::TTextDrawing(QPainter* FromCanvas, CB_GetPlaceHolder GetPlaceHolder)
    : TWorldToCanvas(FromCanvas), v_GetPlaceHolder(std::move(GetPlaceHolder))
{
}

void TTextDrawing::SetDimensions(double TheWidth, double TheHeight, double YOffset)
{
    v_Width = TheWidth;
    v_Height = TheHeight;
    v_YOffset = YOffset;
}

QSizeF TTextDrawing::DrawTextMarkup(TTextMarkup& TheMarkup, double InitX, double InitY)
{
    // The layout methods dereference these two pointers without checks, so they must be set before
    // any paragraph is laid out.
    v_Markup = &TheMarkup;
    v_TextAttrsManager = &TheMarkup.GetTextAttrsManager();
    v_TextAttrsManager->SetFontFamilies(QStringLiteral("Arial"),
                                        QStringLiteral("Arial Unicode MS"));
    // Clearing the cache makes the first SetDrawingAttrs apply every attribute to this canvas
    // instead of skipping values left from an earlier drawing.
    v_TextAttrsManager->ResetTextAttrs();
    // The PDF writer lays out in points; the screen in pixels.
    TheMarkup.SetFontScale(1.0);

    double Height = 0;
    if (TMarkupParagraph* Top = TheMarkup.GetTopParagraph())
        Height = LayoutParagraph(*Top, InitX, InitY);
    // v_Width may have grown in LayoutPlaceHolder, so the returned width can exceed the width
    // given to SetDimensions.
    return {v_Width, Height};
}

double TTextDrawing::LayoutParagraph(TMarkupParagraph& Para, double X, double Y)
{
    const TTextDrawAttrs Attrs = v_Markup->GetParagraphTextAttr(Para);
    double ChildIndent = 0;
    switch (Para.GetType()) {
    case PTitle:
        // An empty title draws nothing and adds no height.
        if (!Para.GetParaText().isEmpty())
            Y = TextBlock(Para.GetParaText(), Attrs, Para.GetTextAlign(), 0, Y, X);
        break;
    case PHeading1:
    case PHeading2:
    case PHeading3: {
        const TParagraphLead Lead = v_Markup->GetParagraphLead(Para);
        // Only a numbered heading has a positive ContinuationIndent, so its wrapped lines start
        // past the number. The gap above is a third of the prefix height. An empty prefix still
        // measures one line high, so unnumbered headings get the gap too.
        Y = TextBlock(Lead.Prefix + Para.GetParaText(), Attrs, TTextAlign::Leading,
                      Lead.ContinuationIndent > 0 ? X + Lead.ContinuationIndent : 0,
                      Y + Lead.PrefixHeight / 3, X);
        ChildIndent = Lead.ChildIndent;
        break;
    }
    case PNumbered1:
    case PNumbered2:
    case PNumbered3:
    case PBulleted1:
    case PBulleted2:
    case PBulleted3: {
        const TParagraphLead Lead = v_Markup->GetParagraphLead(Para);
        // List items always continue at X plus the prefix width, so wrapped lines line up under
        // the text after the bullet or label.
        Y = TextBlock(Lead.Prefix + Para.GetParaText(), Attrs, TTextAlign::Leading,
                      X + Lead.ContinuationIndent, Y, X);
        ChildIndent = Lead.ChildIndent;
        break;
    }
    case PIconText:
        Y = LayoutIconText(Para, Attrs, X, Y, ChildIndent);
        break;
    case PPlaceHolder:
        Y = LayoutPlaceHolder(Para, Attrs, X, Y);
        break;
    case PText:
        Y = TextBlock(Para.GetParaText(), Attrs, Para.GetTextAlign(), 0, Y, X);
        break;
    }
    // Children follow their parent downwards, indented by ChildIndent. For icon text,
    // LayoutIconText sets that indent through its reference argument.
    for (const auto& Child : Para.GetChildren())
        Y = LayoutParagraph(*Child, X + ChildIndent, Y);
    return Y;
}

double TTextDrawing::LayoutIconText(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs,
                                    double X, double Y, double& ChildIndent)
{
    // One line height of the paragraph's font; a third of it is left as a gap above the icon.
    const double SpaceHeight = v_TextAttrsManager->GetTextDims(u" ", Attrs).height();
    const double Top = Y + SpaceHeight / 3;
    const auto* IconText = dynamic_cast<const TMarkupIconTextParagraph*>(&Para);
    const TImageList* Images = v_Markup->GetImages();
    const int Index = IconText ? IconText->GetIconIndex() : -1;
    // The icon is used only when the index lies inside the image list and the image is not null.
    // Otherwise the text starts at X and ChildIndent stays 0.
    const QImage* Icon = Images && Index >= 0 && Index < static_cast<int>(Images->size()) &&
                                 !(*Images)[Index].isNull()
                             ? &(*Images)[Index]
                             : nullptr;
    double IconBottom = Top;
    double TextTop = Top;
    if (Icon) {
        DrawBitmap(X, Top, *Icon);
        IconBottom = Top + Icon->height();
        ChildIndent = Icon->width() + v_TextAttrsManager->GetTextDims(u" ", Attrs).width();
        if (IconBottom > Top + SpaceHeight)
            TextTop = Top + (Icon->height() - SpaceHeight) / 2;
    }
    const double TextBottom =
        TextBlock(Para.GetParaText(), Attrs, Para.GetTextAlign(), 0, TextTop, X + ChildIndent);
    // The taller of the text and the icon decides where the next paragraph starts.
    return std::max(TextBottom, IconBottom);
}

double TTextDrawing::LayoutPlaceHolder(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs,
                                       double X, double Y)
{
    const double SpaceHeight = v_TextAttrsManager->GetTextDims(u" ", Attrs).height();
    const double Top = Y + SpaceHeight / 3;
    const auto* PlaceHolder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(&Para);
    const TPlaceHolderObject Object =
        PlaceHolder && v_GetPlaceHolder
            ? v_GetPlaceHolder(PlaceHolder->GetObject().ClsId, PlaceHolder->GetObject().ObjId)
            : TPlaceHolderObject{};
    const TTextAlign Align = Para.GetTextAlign();
    double ObjectHeight = 0;
    if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object);
        Bitmap && *Bitmap && !(*Bitmap)->isNull()) {
        const QImage& Picture = **Bitmap;
        double Width = Picture.width();
        // A picture wider than the room right of X shrinks to fit, but never below 1.
        if (X + Width > v_Width)
            Width = std::max(1.0, v_Width - X);
        // Centre and trailing positions use the whole drawing width and ignore the indent X.
        if (Align == TTextAlign::Center)
            X = (v_Width - Width) / 2;
        else if (Align == TTextAlign::Trailing)
            X = v_Width - Width;
        const bool Resized = Width != Picture.width();
        // The height keeps the aspect ratio: a 400 by 200 picture squeezed to 300 wide becomes 150
        // high.
        ObjectHeight =
            Resized ? RoundHalfEven(Picture.height() * Width / Picture.width()) : Picture.height();
        // The height counts towards the layout even when the picture lies outside the visible band
        // and is not drawn.
        if (InView(Top, ObjectHeight)) {
            if (Resized)
                DrawResizeBitmap(X, Top, Picture, RoundHalfEven(Width), ObjectHeight);
            else
                DrawBitmap(X, Top, Picture);
        }
    } else if (PlaceHolder && !std::holds_alternative<std::monostate>(Object)) {
        double Width = 0;
        // Other non-empty objects are measured by their callback against the remaining width,
        // rounded. A wider result widens the drawing for later lines and for the returned width.
        // Without a callback the object takes no room.
        if (PlaceHolder->GetCalcDims()) {
            const QSizeF Size =
                PlaceHolder->GetCalcDims()(Object, static_cast<int>(RoundHalfEven(v_Width - X)));
            Width = Size.width();
            ObjectHeight = Size.height();
            v_Width = std::max(v_Width, Width);
        }
        if (Align == TTextAlign::Center)
            X = (v_Width - Width) / 2;
        else if (Align == TTextAlign::Trailing)
            X = v_Width - Width;
        if (PlaceHolder->GetDrawObject() && InView(Top, ObjectHeight))
            PlaceHolder->GetDrawObject()(Object, X, Top, Align,
                                         static_cast<int>(RoundHalfEven(v_Width)));
    }
    // A table drawer shares the manager and leaves other attributes applied.
    v_TextAttrsManager->ResetTextAttrs();
    // The same third-line gap that was left above the object is also left below it.
    return Top + ObjectHeight + SpaceHeight / 3;
}

double TTextDrawing::TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs,
                               TTextAlign Align, double Continuation, double Y, double X)
{
    QString Rest = TheText;
    for (;;) {
        QString Line;
        // The whole remaining text is drawn as one line when it ends strictly inside the drawing
        // width.
        QSizeF Dims = v_TextAttrsManager->GetTextDims(Rest, Attrs);
        if (v_Width > X + Dims.width()) {
            Line = std::move(Rest);
            Rest.clear();
        } else {
            // Otherwise the first line that fits right of X is split off. It is measured again, so
            // that y advances by the height of what is drawn.
            TTextWrapping::TLineSplit Split =
                TTextWrapping::SplitFirstLine(*v_TextAttrsManager, Rest, Attrs, v_Width - X);
            Line = std::move(Split.Line);
            Rest = std::move(Split.Rest);
            Dims = v_TextAttrsManager->GetTextDims(Line, Attrs);
        }
        // An empty line draws nothing but still advances y by its height.
        if (!Line.isEmpty()) {
            // Called for each line; the manager only applies the attributes that changed.
            v_TextAttrsManager->SetDrawingAttrs(Attrs, *this);
            if (Align == TTextAlign::Center)
                AlignTextOut((X + v_Width) / 2, Y, Line, Align);
            else if (Align == TTextAlign::Trailing)
                AlignTextOut(v_Width, Y, Line, Align);
            else
                AlignTextOut(X, Y, Line, Align);
        }
        Y += Dims.height();
        if (Rest.isEmpty())
            return Y;
        // The continuation applies once. From the second line on, X stays at Continuation, because
        // it is then set to 0 and not applied again.
        if (Align == TTextAlign::Leading && Continuation > 0) {
            X = Continuation;
            Continuation = 0;
        }
    }
}

bool TTextDrawing::InView(double Top, double Height) const
{
    // Both ends count as overlapping: with offset 100 and height 500, an object from 50 to 100 is
    // in view.
    return v_YOffset <= Top + Height && Top <= v_YOffset + v_Height;
}
