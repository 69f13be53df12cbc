#pragma once

#include "reporting/TextAttrs.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// The faces a report text is shown with. The order is the PDF's font table order.
enum TPdfFontFaces : int
{
    RegularFont = 0,
    BoldFont = 1,
    ItalicFont = 2,
    BoldItalicsFont = 3,
    UnicodeFont = 4,
};
inline constexpr int PdfFontFaceCount = 5;

// Metrics of one TrueType font file, read once with FreeType and kept in tables, so that
// measuring needs no font engine and is safe from any thread. Widths and vertical metrics
// are in thousandths of an em, as a PDF states them.
class TFontFace
{
public:
    // Throws std::runtime_error naming the file when it is missing or not a font.
    static std::unique_ptr<TFontFace> Load(const QString& FilePath);

    const QString& GetFilePath() const { return v_FilePath; }
    const QByteArray& GetFontData() const { return v_FontData; }
    const QByteArray& GetPostScriptName() const { return v_PostScriptName; }

    // 0 when the font has no glyph for the character.
    uint16_t GlyphIndex(char32_t Ch) const;
    int GlyphWidth(uint16_t Glyph) const;
    // 0 for a character the font does not have.
    int CharWidth(char32_t Ch) const { return GlyphWidth(GlyphIndex(Ch)); }

    int GetLineHeight() const { return v_LineHeight; }
    int GetAscent() const { return v_Ascent; }
    int GetDescent() const { return v_Descent; }
    int GetCapHeight() const { return v_CapHeight; }
    const std::array<int, 4>& GetBBox() const { return v_BBox; }

private:
    TFontFace() = default;

    QString v_FilePath;
    QByteArray v_FontData;
    QByteArray v_PostScriptName;
    std::array<uint16_t, 256> v_Latin1Glyphs{};
    std::unordered_map<char32_t, uint16_t> v_OtherGlyphs;
    std::vector<uint16_t> v_GlyphWidths;
    int v_LineHeight = 0;
    int v_Ascent = 0;
    int v_Descent = 0;
    int v_CapHeight = 0;
    std::array<int, 4> v_BBox{};
};

// The five faces of report texts: Liberation Sans has the widths of the standard Helvetica
// faces the PDF names for single-byte texts; DejaVu Sans shows, and is embedded for, every
// other character. Loaded from the installed Debian font files on first use.
class TReportFonts
{
public:
    // Throws std::runtime_error when a font file is missing.
    static const TReportFonts& Get();

    const TFontFace& Face(TPdfFontFaces TheFace) const { return *v_Faces[TheFace]; }

    static TPdfFontFaces SingleByteFace(TFontStyles Styles);
    static QString FontFilePath(TPdfFontFaces TheFace);

private:
    TReportFonts();

    std::array<std::unique_ptr<TFontFace>, PdfFontFaceCount> v_Faces;
};
