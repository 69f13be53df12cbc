/*
 * Builds a report's paragraph tree and supplies the fonts, numbering and indents used to draw it.
 * AddParagraph places each new paragraph under a parent chosen by FindParent. FindParent consults
 * the current parent, its ancestors and the last insert against the AllowedParents table. A type
 * that the parent's AllowedChildren entry does not allow is changed to the highest type it does
 * allow. v_CurrentParent and v_LastInsert carry state between calls; AddTitle, AddParagraph and
 * ParentLevelUp move them. Font settings per type refer to sizes by index in the attribute
 * manager. GetParagraphLead turns numbering into prefixes and indents, numbering a sibling group
 * the first time one of its members asks.
 */
#include "reporting/TextMarkup.h"

namespace {

using TTypeSet = uint16_t;

// Each type is one bit of a 16-bit set, so every type value must stay below 16.
constexpr TTypeSet Set(std::initializer_list<TParagraphType> Types)
{
    TTypeSet Result = 0;
    for (TParagraphType Type : Types)
        Result |= TTypeSet(1u << Type);
    return Result;
}

constexpr bool Has(TTypeSet Types, TParagraphType Type)
{
    return (Types & (1u << Type)) != 0;
}

// The types a paragraph of each type may contain.
constexpr TTypeSet AllowedChildren[ParagraphTypeCount] = {
    Set({PHeading1, PNumbered1, PBulleted1, PPlaceHolder, PText}), // PTitle
    Set({PHeading2, PNumbered1, PBulleted1, PPlaceHolder, PText}), // PHeading1
    Set({PHeading3, PNumbered1, PBulleted1, PPlaceHolder, PText}), // PHeading2
    Set({PNumbered1, PBulleted1, PPlaceHolder, PText}),            // PHeading3
    Set({PNumbered2, PBulleted2, PPlaceHolder, PText}),            // PNumbered1
    Set({PNumbered3, PBulleted3, PPlaceHolder, PText}),            // PNumbered2
    Set({PPlaceHolder, PText}),                                    // PNumbered3
    Set({PNumbered2, PBulleted2, PPlaceHolder, PText}),            // PBulleted1
    Set({PNumbered3, PBulleted3, PPlaceHolder, PText}),            // PBulleted2
    Set({PPlaceHolder, PText}),                                    // PBulleted3
    Set({PNumbered1, PBulleted1, PPlaceHolder, PText}),            // PIconText
    0,                                                             // PPlaceHolder
    Set({PNumbered1, PNumbered2, PNumbered3, PBulleted1, PBulleted2, PBulleted3, PIconText,
         PPlaceHolder}), // PText
};

constexpr TTypeSet AnyUpToIconText =
    Set({PTitle, PHeading1, PHeading2, PHeading3, PNumbered1, PNumbered2, PNumbered3, PBulleted1,
         PBulleted2, PBulleted3, PIconText});

// The types that may contain a paragraph of each type.
constexpr TTypeSet AllowedParents[ParagraphTypeCount] = {
    0,                                                        // PTitle
    Set({PTitle}),                                            // PHeading1
    Set({PHeading1}),                                         // PHeading2
    Set({PHeading2}),                                         // PHeading3
    Set({PHeading1, PHeading2, PHeading3, PIconText, PText}), // PNumbered1
    Set({PNumbered1, PBulleted1, PText}),                     // PNumbered2
    Set({PNumbered2, PBulleted2, PText}),                     // PNumbered3
    Set({PHeading1, PHeading2, PHeading3, PIconText, PText}), // PBulleted1
    Set({PNumbered1, PBulleted1, PText}),                     // PBulleted2
    Set({PNumbered2, PBulleted2, PText}),                     // PBulleted3
    Set({PHeading1, PHeading2, PHeading3, PText}),            // PIconText
    TTypeSet(AnyUpToIconText | Set({PText})),                 // PPlaceHolder
    AnyUpToIconText,                                          // PText
};

// These ranges rely on the three levels of each kind staying consecutive in the enum.
bool IsHeading(TParagraphType Type)
{
    return Type >= PHeading1 && Type <= PHeading3;
}

bool IsNumbered(TParagraphType Type)
{
    return Type >= PNumbered1 && Type <= PNumbered3;
}

bool IsBulleted(TParagraphType Type)
{
    return Type >= PBulleted1 && Type <= PBulleted3;
}

} // namespace

TTextMarkup::TTextMarkup(const TImageList* Images, double ScreenScale)
    : v_TextAttrsManager(std::make_unique<TTextAttrsManager>(ScreenScale)), v_Images(Images)
{
    // Every other type gets 14 plain. The defaults use the sizes 18, 16, 15 and 14, so they fill
    // the first four entries of the size table.
    for (int Type = 0; Type < ParagraphTypeCount; ++Type) {
        switch (Type) {
        case PTitle:
            SetParagraphTextAttrs(PTitle, 18, TFontStyle::Bold, ReportBlack);
            break;
        case PHeading1:
            SetParagraphTextAttrs(PHeading1, 16, TFontStyle::Bold, ReportBlack);
            break;
        case PHeading2:
            SetParagraphTextAttrs(PHeading2, 16, TFontStyle::Bold | TFontStyle::Italic,
                                  ReportBlack);
            break;
        case PHeading3:
            SetParagraphTextAttrs(PHeading3, 15, TFontStyle::Bold, ReportBlack);
            break;
        default:
            SetParagraphTextAttrs(static_cast<TParagraphType>(Type), 14, {}, ReportBlack);
        }
    }
}

TTextMarkup::~TTextMarkup() = default;

TMarkupParagraph* TTextMarkup::AddTitle(std::unique_ptr<TMarkupParagraph> TheTitle)
{
    // A title replaces the whole tree, and both cursors move to the new root.
    v_TopParagraph = std::move(TheTitle);
    v_CurrentParent = v_TopParagraph.get();
    v_LastInsert = v_TopParagraph.get();
    return v_TopParagraph.get();
}

TMarkupParagraph* TTextMarkup::FindParent(TParagraphType TheType)
{
    const TTypeSet Parents = AllowedParents[TheType];
    TMarkupParagraph* Parent = nullptr;
    // The current parent wins when the new type may sit under it.
    if (Has(Parents, v_CurrentParent->GetType()))
        Parent = v_CurrentParent;

    // A paragraph of the same type above makes the new one its sibling.
    for (TMarkupParagraph* Above = v_CurrentParent->GetParent(); !Parent && Above;
         Above = Above->GetParent()) {
        if (Above->GetType() == TheType && Above->GetParent()) {
            Parent = Above->GetParent();
            v_LastInsert = Parent;
        } else if (Has(Parents, Above->GetType()) && Above->GetType() != PText) {
            break;
        }
    }
    // Otherwise the nearest allowed paragraph on the path to the root is used, falling back to the
    // current parent when none allows the type.
    for (TMarkupParagraph* Above = v_CurrentParent; !Parent && Above; Above = Above->GetParent())
        if (Has(Parents, Above->GetType()))
            Parent = Above;
    if (!Parent)
        Parent = v_CurrentParent;

    // A list continues under the text that introduces it.
    const bool ListOrIcon = TheType == PNumbered1 || TheType == PNumbered2 ||
                            TheType == PBulleted1 || TheType == PBulleted2 || TheType == PIconText;
    // After a text paragraph, a first-level list item, a second-level list item or an icon text
    // nests under that text. This does not happen when the text's own parent already has the new
    // type.
    if (ListOrIcon && v_LastInsert->GetType() == PText && v_LastInsert->GetParent() &&
        v_LastInsert->GetParent()->GetType() != TheType)
        Parent = v_LastInsert;
    return Parent;
}

TMarkupParagraph* TTextMarkup::AddParagraph(std::unique_ptr<TMarkupParagraph> ThePara)
{
    const TParagraphType Type = ThePara->GetType();
    // When the first paragraph is not a title, an empty title is created as the root and the
    // paragraph goes under it.
    if (!v_TopParagraph) {
        if (Type == PTitle)
            return AddTitle(std::move(ThePara));
        AddTitle(std::make_unique<TMarkupParagraph>(PTitle, TTextAlign::Leading, QString()));
    }

    TMarkupParagraph* Parent = FindParent(Type);
    v_CurrentParent = Parent;
    TTypeSet Allowed = AllowedChildren[Parent->GetType()];
    // True for PTitle, PHeading1 and PHeading2.
    const bool TitleOrUpperHeading = Parent->GetType() <= PHeading2;
    // On the first non-text child of such a parent, the flag is cleared and PText is removed from
    // the allowed set. This applies to this insertion only, so a type that does not fit is not
    // turned into plain text this time.
    if (TitleOrUpperHeading && Type != PText && Parent->v_TextChildrenOnly) {
        Parent->v_TextChildrenOnly = false;
        Allowed &= TTypeSet(~(1u << PText));
    }
    // A paragraph that does not fit here takes the highest type that does; only a placeholder
    // object can become a placeholder, so that no text is lost.
    if (!Has(Allowed, Type)) {
        // Only a placeholder object may be changed into a placeholder paragraph.
        if (!dynamic_cast<TMarkupPlaceHolderParagraph*>(ThePara.get()))
            Allowed &= TTypeSet(~(1u << PPlaceHolder));
        // The search runs from PText downwards, so the allowed type with the largest enum value
        // wins. A PNumbered3 under PHeading1 becomes PText, for example.
        for (int Candidate = PText; Candidate >= PTitle; --Candidate)
            if (Has(Allowed, static_cast<TParagraphType>(Candidate))) {
                ThePara->v_ParagraphType = static_cast<TParagraphType>(Candidate);
                break;
            }
    }

    TMarkupParagraph* Inserted = ThePara.get();
    Inserted->v_ParentParagraph = Parent;
    Parent->v_Children.push_back(std::move(ThePara));
    // The requested type decides, even after a change of type. Headings, list items and icon texts
    // become the parent of what follows.
    if (Type >= PHeading1 && Type <= PIconText)
        v_CurrentParent = Inserted;
    v_LastInsert = Inserted;
    return Inserted;
}

TMarkupParagraph* TTextMarkup::AddNewLine()
{
    // A text holding a single space takes one line height when drawn.
    return AddParagraph(
        std::make_unique<TMarkupParagraph>(PText, TTextAlign::Leading, QStringLiteral(" ")));
}

void TTextMarkup::ParentLevelUp(int Levels)
{
    // The title and the root are never left. The last insert moves to the new parent, so
    // FindParent no longer nests lists under the older text.
    for (int Level = 0; Level < Levels && v_CurrentParent; ++Level)
        if (v_CurrentParent->GetType() != PTitle && v_CurrentParent->GetParent())
            v_CurrentParent = v_CurrentParent->GetParent();
    v_LastInsert = v_CurrentParent;
}

// Siblings of the same type are numbered 1, 2, 3 in child order, and other types are skipped. With
// children H2, Text, H2, the two headings get 1 and 2.
void TTextMarkup::NumberSections(TMarkupParagraph& ThePara)
{
    if (!ThePara.GetParent())
        return;
    int Number = 0;
    for (const auto& Child : ThePara.GetParent()->GetChildren())
        if (Child->GetType() == ThePara.GetType())
            Child->SetNumbering(++Number);
}

int TTextMarkup::SectionCount(const TMarkupParagraph& ThePara) const
{
    // This counts every child of the parent, whatever its type.
    return ThePara.GetParent() ? static_cast<int>(ThePara.GetParent()->GetChildren().size()) : 0;
}

void TTextMarkup::SetParagraphTextAttrs(TParagraphType TheType, double FontSize,
                                        TFontStyles FontStyles, TAlphaColor FontColor)
{
    // The size is stored as an index into the manager's table, so types with equal sizes share one
    // entry.
    v_ParagraphFontSettings[TheType] = {v_TextAttrsManager->AddFontSize(FontSize), FontStyles,
                                        FontColor};
}

TTextDrawAttrs TTextMarkup::GetParagraphTextAttr(const TMarkupParagraph& ThePara) const
{
    const TFontSettings& Settings = v_ParagraphFontSettings[ThePara.GetType()];
    TTextDrawAttrs Attrs;
    Attrs.FontIsUnicode = ThePara.GetIsUnicodeText();
    // The size is the stored size times the manager's current scale.
    Attrs.FontSize = v_TextAttrsManager->GetFontSize(Settings.FontIndex);
    // A styled paragraph overrides the styles and colour but keeps the size of its type.
    if (const auto* Styled = dynamic_cast<const TMarkupStyledTextParagraph*>(&ThePara)) {
        Attrs.FontStyles = Styled->GetFontStyle();
        Attrs.FontColor = Styled->GetFontColor();
    } else {
        Attrs.FontStyles = Settings.FontStyles;
        Attrs.FontColor = Settings.FontColor;
    }
    return Attrs;
}

TTextDrawAttrs TTextMarkup::GetDefaultTextAttr() const
{
    const TFontSettings& Settings = v_ParagraphFontSettings[PText];
    return {false, v_TextAttrsManager->GetFontSize(Settings.FontIndex), Settings.FontStyles,
            Settings.FontColor};
}

int TTextMarkup::SectionNumber(TMarkupParagraph& ThePara)
{
    // A numbering of 0 means not yet numbered; the first request numbers the paragraph's whole
    // sibling group.
    if (ThePara.GetNumbering() == 0)
        NumberSections(ThePara);
    return ThePara.GetNumbering();
}

QString TTextMarkup::HeadingPrefix(TMarkupParagraph& ThePara)
{
    QStringList Numbers{QString::number(SectionNumber(ThePara))};
    TMarkupParagraph* Above = ThePara.GetParent();
    // PHeading3 prepends the numbers of its two ancestors. The third H3 under the second H2 under
    // the first H1 gives "1.2.3 ".
    for (int Level = ThePara.GetType() - PHeading1; Level > 0 && Above; --Level) {
        Numbers.prepend(QString::number(SectionNumber(*Above)));
        Above = Above->GetParent();
    }
    return Numbers.join(QLatin1Char('.')) + QLatin1Char(' ');
}

QString TTextMarkup::ListPrefix(TMarkupParagraph& ThePara)
{
    const TParagraphType Type = ThePara.GetType();
    if (IsBulleted(Type)) {
        const QString& Bullet = Type == PBulleted1   ? v_Bullet1
                                : Type == PBulleted2 ? v_Bullet2
                                                     : v_Bullet3;
        return Bullet + QLatin1Char(' ');
    }
    const TMarkupNumbering Style = Type == PNumbered1   ? v_Numbering1
                                   : Type == PNumbered2 ? v_Numbering2
                                                        : v_Numbering3;
    const int Number = SectionNumber(ThePara);
    QString Label;
    switch (Style) {
    case MIsDigit:
        Label = QString::number(Number);
        break;
    case MIsLowercaseAlpha:
        // In ASCII 97 is 'a' and 65 is 'A', so item 1 reads "a. " or "A. ".
        Label = QChar(96 + Number);
        break;
    case IsUppercaseAlpha:
        Label = QChar(64 + Number);
        break;
    }
    return Label + QStringLiteral(". ");
}

TParagraphLead TTextMarkup::GetParagraphLead(TMarkupParagraph& ThePara)
{
    const TParagraphType Type = ThePara.GetType();
    const TTextDrawAttrs Attrs = GetParagraphTextAttr(ThePara);
    TParagraphLead Lead;
    if (IsHeading(Type)) {
        if (v_HeadingNumbering == HNumbering) {
            Lead.Prefix = HeadingPrefix(ThePara);
            // Wrapped heading lines start at the width of the number.
            Lead.ContinuationIndent = v_TextAttrsManager->GetTextDims(Lead.Prefix, Attrs).width();
        } else if (v_HeadingNumbering == HSpacing) {
            // With spacing instead of numbers there is no prefix, and children are indented by the
            // width of "WW".
            Lead.ChildIndent = v_TextAttrsManager->GetTextDims(u"WW", Attrs).width();
        }
    } else if (IsNumbered(Type) || IsBulleted(Type)) {
        Lead.Prefix = ListPrefix(ThePara);
        Lead.ContinuationIndent = v_TextAttrsManager->GetTextDims(Lead.Prefix, Attrs).width();
        // Children of a list item are indented as far as its text.
        Lead.ChildIndent = Lead.ContinuationIndent;
    }
    // An empty prefix still measures a full line height, because GetTextDims uses the face's line
    // height for empty text.
    Lead.PrefixHeight = v_TextAttrsManager->GetTextDims(Lead.Prefix, Attrs).height();
    return Lead;
}
