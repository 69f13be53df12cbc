#pragma once

#include "reporting/MarkupParagraph.h"
#include "reporting/TextAttrsManager.h"

#include <QImage>

#include <array>
#include <memory>
#include <vector>

enum THeadingNumbering : uint8_t
{
    HNumbering = 0,
    HSpacing = 1,
    HNone = 2
};
enum TMarkupNumbering : uint8_t
{
    MIsDigit = 0,
    MIsLowercaseAlpha = 1,
    IsUppercaseAlpha = 2
};

struct TFontSettings
{
    int FontIndex = 0;
    TFontStyles FontStyles;
    TAlphaColor FontColor = ReportBlack;
};
using TFontSettingsTable = std::array<TFontSettings, ParagraphTypeCount>;

// Icons of icon-text paragraphs.
using TImageList = std::vector<QImage>;

// What leads a paragraph's text, for every drawer alike: the heading number or list prefix
// written before the text, where continuation lines start and how far children are indented
// (both relative to the paragraph's x; 0 means none) and the measured height of the prefix
// (of " " when there is none), a third of which precedes a heading.
struct TParagraphLead
{
    QString Prefix;
    double PrefixHeight = 0;
    double ContinuationIndent = 0;
    double ChildIndent = 0;
};

// The report as a tree of typed paragraphs, appended in reading order: each new paragraph is
// placed under the nearest paragraph whose type may contain it.
class TTextMarkup
{
public:
    // Images is borrowed and may be null.
    TTextMarkup(const TImageList* Images, double ScreenScale);
    ~TTextMarkup();

    // The paragraph becomes the root (replacing any tree), the current parent and the last
    // insert. Returns it.
    TMarkupParagraph* AddTitle(std::unique_ptr<TMarkupParagraph> TheTitle);
    // Inserts by the containment rules and returns the paragraph, now owned by the tree.
    TMarkupParagraph* AddParagraph(std::unique_ptr<TMarkupParagraph> ThePara);
    TMarkupParagraph* AddNewLine();
    void ParentLevelUp(int Levels);

    // Numbers 1, 2, 3 ... the children of ThePara's parent that have ThePara's type.
    void NumberSections(TMarkupParagraph& ThePara);
    int SectionCount(const TMarkupParagraph& ThePara) const;

    void SetParagraphTextAttrs(TParagraphType TheType, double FontSize, TFontStyles FontStyles,
                               TAlphaColor FontColor);
    TTextDrawAttrs GetParagraphTextAttr(const TMarkupParagraph& ThePara) const;
    TTextDrawAttrs GetDefaultTextAttr() const;

    // The prefix and indentations of a heading or list item at the current font scale;
    // numbers the paragraph (and the headings above it) when they have no number yet.
    TParagraphLead GetParagraphLead(TMarkupParagraph& ThePara);

    void SetHeadingNumbering(THeadingNumbering TheVal) { v_HeadingNumbering = TheVal; }
    THeadingNumbering GetHeadingNumbering() const { return v_HeadingNumbering; }
    void SetNumbered1(TMarkupNumbering TheVal) { v_Numbering1 = TheVal; }
    void SetNumbered2(TMarkupNumbering TheVal) { v_Numbering2 = TheVal; }
    void SetNumbered3(TMarkupNumbering TheVal) { v_Numbering3 = TheVal; }
    TMarkupNumbering GetNumbered1() const { return v_Numbering1; }
    TMarkupNumbering GetNumbered2() const { return v_Numbering2; }
    TMarkupNumbering GetNumbered3() const { return v_Numbering3; }
    void SetBullet1(const QString& TheBullet) { v_Bullet1 = TheBullet; }
    void SetBullet2(const QString& TheBullet) { v_Bullet2 = TheBullet; }
    void SetBullet3(const QString& TheBullet) { v_Bullet3 = TheBullet; }
    const QString& GetBullet1() const { return v_Bullet1; }
    const QString& GetBullet2() const { return v_Bullet2; }
    const QString& GetBullet3() const { return v_Bullet3; }

    void SetFontScale(double TheScale) { v_TextAttrsManager->SetScale(TheScale); }
    TTextAttrsManager& GetTextAttrsManager() const { return *v_TextAttrsManager; }
    const TImageList* GetImages() const { return v_Images; }
    TMarkupParagraph* GetTopParagraph() const { return v_TopParagraph.get(); }

private:
    TMarkupParagraph* FindParent(TParagraphType TheType);
    int SectionNumber(TMarkupParagraph& ThePara);
    QString HeadingPrefix(TMarkupParagraph& ThePara);
    QString ListPrefix(TMarkupParagraph& ThePara);

    THeadingNumbering v_HeadingNumbering = HSpacing;
    TMarkupNumbering v_Numbering1 = MIsDigit;
    TMarkupNumbering v_Numbering2 = MIsLowercaseAlpha;
    TMarkupNumbering v_Numbering3 = MIsDigit;
    std::unique_ptr<TMarkupParagraph> v_TopParagraph;
    TMarkupParagraph* v_CurrentParent = nullptr;
    TMarkupParagraph* v_LastInsert = nullptr;
    std::unique_ptr<TTextAttrsManager> v_TextAttrsManager;
    const TImageList* v_Images;
    QString v_Bullet1 = QStringLiteral("-");
    QString v_Bullet2 = QString(QChar(0x2022));
    QString v_Bullet3 = QString(QChar(0x25AB));
    TFontSettingsTable v_ParagraphFontSettings;
};
