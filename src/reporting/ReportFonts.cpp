#include "reporting/ReportFonts.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <stdexcept>

namespace {

struct TFreeTypeFace
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ~TFreeTypeFace()
    {
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }
};

[[noreturn]] void FontError(const QString& FilePath, const char* Reason)
{
    throw std::runtime_error(
        QStringLiteral("Font file %1 %2").arg(FilePath, QLatin1String(Reason)).toStdString());
}

int Thousandths(long FontUnits, int UnitsPerEm)
{
    return static_cast<int>(RoundHalfEven(FontUnits * 1000.0 / UnitsPerEm));
}

} // namespace

std::unique_ptr<TFontFace> TFontFace::Load(const QString& FilePath)
{
    QFile File(FilePath);
    if (!File.exists())
        FontError(FilePath, "is missing");
    if (!File.open(QIODevice::ReadOnly))
        FontError(FilePath, "cannot be read");

    std::unique_ptr<TFontFace> Result(new TFontFace);
    Result->v_FilePath = FilePath;
    Result->v_FontData = File.readAll();

    TFreeTypeFace Ft;
    if (FT_Init_FreeType(&Ft.Library) != 0)
        FontError(FilePath, "cannot be read: FreeType did not start");
    const auto* Bytes = reinterpret_cast<const FT_Byte*>(Result->v_FontData.constData());
    if (FT_New_Memory_Face(Ft.Library, Bytes, Result->v_FontData.size(), 0, &Ft.Face) != 0 ||
        !FT_IS_SFNT(Ft.Face) || Ft.Face->units_per_EM == 0)
        FontError(FilePath, "is not a TrueType font");
    if (FT_Select_Charmap(Ft.Face, FT_ENCODING_UNICODE) != 0)
        FontError(FilePath, "has no Unicode character map");

    FT_Face Face = Ft.Face;
    const int UnitsPerEm = Face->units_per_EM;
    if (const char* Name = FT_Get_Postscript_Name(Face))
        Result->v_PostScriptName = Name;
    Result->v_LineHeight = Thousandths(Face->height, UnitsPerEm);
    Result->v_Ascent = Thousandths(Face->ascender, UnitsPerEm);
    Result->v_Descent = Thousandths(Face->descender, UnitsPerEm);
    Result->v_BBox = {
        Thousandths(Face->bbox.xMin, UnitsPerEm), Thousandths(Face->bbox.yMin, UnitsPerEm),
        Thousandths(Face->bbox.xMax, UnitsPerEm), Thousandths(Face->bbox.yMax, UnitsPerEm)};
    const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
    Result->v_CapHeight =
        Os2 && Os2->version >= 2 ? Thousandths(Os2->sCapHeight, UnitsPerEm) : Result->v_Ascent;

    std::vector<FT_Fixed> Advances(Face->num_glyphs);
    if (FT_Get_Advances(Face, 0, Face->num_glyphs, FT_LOAD_NO_SCALE, Advances.data()) != 0)
        FontError(FilePath, "has unreadable glyph widths");
    Result->v_GlyphWidths.reserve(Advances.size());
    for (FT_Fixed Advance : Advances)
        Result->v_GlyphWidths.push_back(static_cast<uint16_t>(Thousandths(Advance, UnitsPerEm)));

    FT_UInt Glyph = 0;
    for (FT_ULong Ch = FT_Get_First_Char(Face, &Glyph); Glyph != 0;
         Ch = FT_Get_Next_Char(Face, Ch, &Glyph)) {
        if (Ch < 256)
            Result->v_Latin1Glyphs[Ch] = static_cast<uint16_t>(Glyph);
        else
            Result->v_OtherGlyphs.emplace(static_cast<char32_t>(Ch), static_cast<uint16_t>(Glyph));
    }
    return Result;
}

uint16_t TFontFace::GlyphIndex(char32_t Ch) const
{
    if (Ch < 256)
        return v_Latin1Glyphs[Ch];
    const auto Found = v_OtherGlyphs.find(Ch);
    return Found == v_OtherGlyphs.end() ? 0 : Found->second;
}

int TFontFace::GlyphWidth(uint16_t Glyph) const
{
    return Glyph == 0 || Glyph >= v_GlyphWidths.size() ? 0 : v_GlyphWidths[Glyph];
}

const TReportFonts& TReportFonts::Get()
{
    static const TReportFonts Fonts;
    return Fonts;
}

TReportFonts::TReportFonts()
{
    try {
        for (int Face = 0; Face < PdfFontFaceCount; ++Face)
            v_Faces[Face] = TFontFace::Load(FontFilePath(static_cast<TPdfFontFaces>(Face)));
    } catch (const std::runtime_error& Error) {
        throw std::runtime_error(std::string(Error.what()) +
                                 " (report fonts come from the Debian packages "
                                 "fonts-liberation2 and fonts-dejavu-core)");
    }
}

TPdfFontFaces TReportFonts::SingleByteFace(TFontStyles Styles)
{
    const bool Bold = Styles.testFlag(TFontStyle::Bold);
    const bool Italic = Styles.testFlag(TFontStyle::Italic);
    if (Bold && Italic)
        return BoldItalicsFont;
    if (Bold)
        return BoldFont;
    return Italic ? ItalicFont : RegularFont;
}

QString TReportFonts::FontFilePath(TPdfFontFaces TheFace)
{
    static const char* const Paths[PdfFontFaceCount] = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return QString::fromLatin1(Paths[TheFace]);
}
