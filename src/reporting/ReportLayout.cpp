#include "reporting/ReportLayout.h"

#include "reporting/PageStructure.h"
#include "reporting/ReportCanvas.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextMarkup.h"
#include "reporting/TextWrapping.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr double PointsPerCm = 28.346456692913385827;
constexpr double HeaderTopLimit = 827.71653543307086615;    // 5 mm below the paper's top
constexpr double FooterBottomLimit = 14.173228346456692914; // 5 mm above the paper's bottom
constexpr double FontScale = TReportLayout::FontScale;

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

// An empty line, or spaces: it shows nothing.
bool IsBlank(QStringView TheText)
{
    return std::all_of(TheText.begin(), TheText.end(), [](QChar Ch) { return Ch.isSpace(); });
}

bool IsHeading(const TMarkupParagraph& Para)
{
    return Para.GetType() == PHeading1 || Para.GetType() == PHeading2 ||
           Para.GetType() == PHeading3;
}

// The paragraph laid out after Para: its first child, else the next sibling of Para or of the
// nearest paragraph above it that has one.
TMarkupParagraph* NextInReadingOrder(const TMarkupParagraph& Para)
{
    if (!Para.GetChildren().empty())
        return Para.GetChildren().front().get();
    for (const TMarkupParagraph* Child = &Para; const TMarkupParagraph* Parent = Child->GetParent();
         Child = Parent) {
        const auto& Siblings = Parent->GetChildren();
        const auto Found =
            std::find_if(Siblings.begin(), Siblings.end(),
                         [Child](const auto& Sibling) { return Sibling.get() == Child; });
        if (Found != Siblings.end() && std::next(Found) != Siblings.end())
            return std::next(Found)->get();
    }
    return nullptr;
}

} // namespace

TReportLayout::TReportLayout(TReportCanvas& Canvas, TTextMarkup& Structure,
                             const CB_GetPlaceHolder& GetPlaceHolder, const TPdfPageFrames& Frames,
                             const TPdfMargins& Margins)
    : v_Canvas(Canvas), v_Structure(Structure), v_TextAttrsManager(Structure.GetTextAttrsManager()),
      v_GetPlaceHolder(GetPlaceHolder),
      v_IntroHeader(Frames.IntroHeader ? Frames.IntroHeader : Frames.Header),
      v_IntroFooter(Frames.IntroFooter ? Frames.IntroFooter : Frames.Footer),
      v_Header(Frames.Header), v_Footer(Frames.Footer), v_LeftMargin(Margins.Left * PointsPerCm),
      v_RightMargin(PageWidth - Margins.Right * PointsPerCm),
      v_InitTopMargin(PageHeight - Margins.Top * PointsPerCm),
      v_InitBottomMargin(Margins.Bottom * PointsPerCm), v_TopMargin(v_InitTopMargin),
      v_BottomMargin(v_InitBottomMargin)
{
}

void TReportLayout::LayoutDocument()
{
    v_TextAttrsManager.SetScale(FontScale);
    v_TextAttrsManager.ResetTextAttrs();
    PrepareFrames();
    StartPage(v_IntroHeader, v_IntroFooter);
    if (TMarkupParagraph* Top = v_Structure.GetTopParagraph())
        LayoutParagraph(*Top, v_LeftMargin, v_TopMargin);
    v_Canvas.EndPage();
}

void TReportLayout::PrepareFrames()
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

void TReportLayout::StartPage(TPageStructure* Header, TPageStructure* Footer)
{
    ++v_PageCount;
    v_Canvas.BeginPage(v_PageCount);
    v_PageHasBody = false;

    TBreaksSuspended Suspended(v_BreaksSuspended);
    v_InFrame = true;
    DrawHeader(Header);
    DrawFooter(Footer);
    v_InFrame = false;
}

bool TReportLayout::BreakPage()
{
    if (v_BreaksSuspended > 0 || !v_PageHasBody)
        return false;
    v_Canvas.EndPage();
    StartPage(v_Header, v_Footer);
    return true;
}

void TReportLayout::MarkBody()
{
    if (!v_InFrame)
        v_PageHasBody = true;
}

void TReportLayout::DrawHeader(TPageStructure* Header)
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
    DrawFrameRow(*Header, DrawGlobalTexts(*Header, Top));
}

void TReportLayout::DrawFooter(TPageStructure* Footer)
{
    v_BottomMargin = v_InitBottomMargin;
    if (!Footer)
        return;
    const double Height = Footer->GetTotalHeight();
    const double Top = std::max(v_InitBottomMargin, Height + FooterBottomLimit);
    v_BottomMargin = Top;
    DrawFrameRow(*Footer, DrawGlobalTexts(*Footer, Top));
}

double TReportLayout::DrawGlobalTexts(TPageStructure& Structure, double Top)
{
    const TPageElements Elements = Structure.GetPageElements();
    for (TPageText* Global : {Elements.GlobalElement1, Elements.GlobalElement2})
        if (Global)
            Top = TextBlock(Global->GetText(), Structure.GetTextAttrs(*Global), v_RightMargin,
                            v_LeftMargin, TTextAlign::Center, 0, Top, v_LeftMargin);
    return Top;
}

void TReportLayout::DrawFrameRow(TPageStructure& Structure, double Top)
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

double TReportLayout::HonourNewPage(const TMarkupParagraph& Para, const TTextDrawAttrs& Attrs,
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

double TReportLayout::KeepHeadingWithNext(TMarkupParagraph& Heading, double X, double Y)
{
    const double Height = HeadingHeight(Heading, X);
    const double Needed = Height + LeadingHeight(NextInReadingOrder(Heading), X, Y - Height);
    if (Y - Needed < v_BottomMargin && BreakPage())
        return v_TopMargin;
    return Y;
}

double TReportLayout::HeadingHeight(TMarkupParagraph& Heading, double X)
{
    const TTextDrawAttrs Attrs = v_Structure.GetParagraphTextAttr(Heading);
    const TParagraphLead Lead = v_Structure.GetParagraphLead(Heading);
    return Lead.PrefixHeight / 3 +
           TTextWrapping::WrappedTextHeight(v_TextAttrsManager, Lead.Prefix + Heading.GetParaText(),
                                            Attrs, v_RightMargin - X) +
           6 * FontScale;
}

double TReportLayout::LeadingHeight(TMarkupParagraph* Para, double X, double Y)
{
    double Height = 0;
    // A few headings and empty lines lead to the content; the bound only guards the walk.
    for (int Step = 0; Para && Step < 16; ++Step, Para = NextInReadingOrder(*Para)) {
        const TTextDrawAttrs Attrs = v_Structure.GetParagraphTextAttr(*Para);
        if (IsHeading(*Para)) {
            Height += HeadingHeight(*Para, X);
            continue;
        }
        if (Para->GetType() != PPlaceHolder) {
            Height += v_TextAttrsManager.GetTextDims(Para->GetParaText(), Attrs).height();
            if (IsBlank(Para->GetParaText()))
                continue;
            return Height;
        }
        Height += 2 * v_TextAttrsManager.GetTextDims(u"", Attrs).height() / 3;
        const auto* PlaceHolder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(Para);
        const TPlaceHolderObject Object =
            PlaceHolder ? Resolve(PlaceHolder->GetObject()) : TPlaceHolderObject{};
        if (const QImage* const* Bitmap = std::get_if<const QImage*>(&Object);
            Bitmap && *Bitmap && !(*Bitmap)->isNull())
            return Height + PictureSize(**Bitmap, Y - Height, X, v_RightMargin).height();
        if (TTableFormatting* const* Table = std::get_if<TTableFormatting*>(&Object);
            Table && *Table) {
            (*Table)->CalcTblDimensions(v_GetPlaceHolder);
            return Height + (*Table)->GetTableHeight();
        }
        return Height;
    }
    return Height;
}

double TReportLayout::LayoutParagraph(TMarkupParagraph& Para, double X, double Y)
{
    const TTextDrawAttrs Attrs = v_Structure.GetParagraphTextAttr(Para);
    if (Para.GetNewPage())
        Y = HonourNewPage(Para, Attrs, X, Y);
    if (IsHeading(Para))
        Y = KeepHeadingWithNext(Para, X, Y);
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

double TReportLayout::LayoutIconText(TMarkupParagraph& Para, const TTextDrawAttrs& Attrs, double X,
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

double TReportLayout::TextBlock(const QString& TheText, const TTextDrawAttrs& Attrs, double Right,
                                double Left, TTextAlign Align, double Continuation, double Y,
                                double X)
{
    if (IsBlank(TheText)) {
        // An empty line that does not fit ends the page; it never starts one.
        const double Height = v_TextAttrsManager.GetTextDims(TheText, Attrs).height();
        if (TheText.isEmpty() || Y - Height < v_BottomMargin)
            return Y - Height;
    }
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

void TReportLayout::WriteTextLine(QStringView TheText, const TTextDrawAttrs& Attrs, double X,
                                  double Baseline)
{
    // Runs of single-byte characters show in a standard face, others in the Unicode font.
    for (qsizetype Start = 0; Start < TheText.size();) {
        const bool Unicode = TheText[Start].unicode() > 255;
        qsizetype End = Start + 1;
        while (End < TheText.size() && (TheText[End].unicode() > 255) == Unicode)
            ++End;
        const QStringView Run = TheText.sliced(Start, End - Start);
        v_Canvas.TextRun(Run, Unicode, Attrs, X, Baseline);
        if (!IsBlank(Run))
            MarkBody();
        X += v_TextAttrsManager.GetTextDims(Run, Attrs).width();
        Start = End;
    }
}

QSize TReportLayout::PictureSize(const QImage& Bitmap, double Y, double Left, double Right) const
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

double TReportLayout::PlacePicture(const QImage& Bitmap, TPlaceHolderId Id, double Y, double Left,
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

void TReportLayout::PlaceCellPicture(const QImage& Bitmap, TPlaceHolderId Id, double X, double Y,
                                     double Width, double Height, TTextAlign Align)
{
    if (Bitmap.isNull())
        return;
    // The table measured the picture at the text scale.
    const double Scale =
        std::min({v_TextAttrsManager.GetScale(), (Width - 2 * v_XBorderSpace) / Bitmap.width(),
                  (Height - 2 * v_XBorderSpace) / Bitmap.height()});
    if (Scale <= 0)
        return;
    const TImageRep Image = FindOrAddImage(Id, Bitmap,
                                           {std::max(1, RoundToInt(Bitmap.width() * Scale)),
                                            std::max(1, RoundToInt(Bitmap.height() * Scale))});
    double Left = X + v_XBorderSpace;
    if (Align == TTextAlign::Center)
        Left = X + (Width - Image.Width) / 2;
    else if (Align == TTextAlign::Trailing)
        Left = X + Width - v_XBorderSpace - Image.Width;
    // Centred between the cell's top and bottom.
    DrawImage(Image, Left, Y - (Height + Image.Height) / 2);
}

TImageRep TReportLayout::FindOrAddImage(TPlaceHolderId Id, const QImage& Bitmap, QSize Placed)
{
    for (const TImageRep& Image : v_ImageList)
        if (Image.ImgClsId == Id.ClsId && Image.ImgObjId == Id.ObjId)
            return Image;
    const int Index = static_cast<int>(v_ImageList.size());
    v_ImageList.push_back({Id.ClsId, Id.ObjId, Index, std::min(Bitmap.width(), Placed.width()),
                           std::min(Bitmap.height(), Placed.height()), &Bitmap});
    return v_ImageList.back();
}

void TReportLayout::DrawImage(const TImageRep& Image, double X, double Y)
{
    v_Canvas.Image(Image.ImgIndex, *Image.Bitmap, Image.Width, Image.Height, X, Y);
    MarkBody();
}

double TReportLayout::DrawTable(TTableFormatting& Table, double Y, TTextAlign Align, double X)
{
    Table.CalcTblDimensions(v_GetPlaceHolder);
    v_XSpace = 8 * FontScale;
    v_XBorderSpace = 4 * FontScale;
    if (Y - Table.GetTableHeight() < v_BottomMargin && BreakPage())
        Y = v_TopMargin - 8;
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

void TReportLayout::DrawCell(TTableFormatting& Table, int Row, int Col, double X, double& Y)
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
    v_Canvas.Rectangle(X, Y - Height, Width, Height, Cell.CellBackground, Outlined,
                       Cell.CellBorder);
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
                PlaceCellPicture(**Bitmap, {Cell.CellClsId, Cell.CellObjId}, X, Y, Width, Height,
                                 Cell.CellTextAlign);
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
    for (const auto& Side : Sides)
        if (Side.Value != 0)
            v_Canvas.Line(Side.X1, Side.Y1, Side.X2, Side.Y2, Side.Value, Cell.CellBorder);
}

TPlaceHolderObject TReportLayout::Resolve(TPlaceHolderId Id) const
{
    return v_GetPlaceHolder ? v_GetPlaceHolder(Id.ClsId, Id.ObjId) : TPlaceHolderObject{};
}
