#include "reporting/PdfUnicodeFont.h"

#include "reporting/PdfEncoding.h"
#include "reporting/PdfOutput.h"
#include "reporting/ReportFonts.h"

#include <hb-subset.h>
#include <zlib.h>

#include <QList>

#include <memory>
#include <stdexcept>

namespace {

constexpr int BfCharBlockSize = 100; // entries a CMap block may hold

template <typename T, void (*Destroy)(T*)> struct THbDeleter
{
    void operator()(T* Object) const { Destroy(Object); }
};
using THbBlob = std::unique_ptr<hb_blob_t, THbDeleter<hb_blob_t, hb_blob_destroy>>;
using THbFace = std::unique_ptr<hb_face_t, THbDeleter<hb_face_t, hb_face_destroy>>;
using THbInput =
    std::unique_ptr<hb_subset_input_t, THbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

QByteArray Utf16Hex(char32_t Ch)
{
    if (Ch <= 0xFFFF)
        return TPdfEncoding::Hex4(Ch);
    return TPdfEncoding::Hex4(QChar::highSurrogate(Ch)) +
           TPdfEncoding::Hex4(QChar::lowSurrogate(Ch));
}

} // namespace

TPdfUnicodeFont::TPdfUnicodeFont(const TFontFace& Face) : v_Face(Face) {}

QByteArray TPdfUnicodeFont::EncodeRun(QStringView Run)
{
    QByteArray Result("<");
    for (char32_t Ch : Run.toUcs4()) {
        const uint16_t Glyph = v_Face.GlyphIndex(Ch);
        if (Glyph == 0)
            continue;
        v_CIDCharList.try_emplace(
            Glyph, TCIDFontChar{Ch, Glyph, static_cast<uint16_t>(v_Face.GlyphWidth(Glyph))});
        Result.append(TPdfEncoding::Hex4(Glyph));
    }
    return Result.append('>');
}

QByteArray TPdfUnicodeFont::FontName() const
{
    // The subset tag: six capitals derived from the glyph set, so that equal documents get
    // equal names.
    QByteArray Glyphs;
    for (const auto& [Glyph, Entry] : v_CIDCharList)
        Glyphs.append(TPdfEncoding::Hex4(Glyph));
    uLong Hash = crc32(0, reinterpret_cast<const Bytef*>(Glyphs.constData()),
                       static_cast<uInt>(Glyphs.size()));
    QByteArray Tag;
    for (int Letter = 0; Letter < 6; ++Letter, Hash /= 26)
        Tag.append(static_cast<char>('A' + Hash % 26));
    return Tag + '+' + v_Face.GetPostScriptName();
}

QByteArray TPdfUnicodeFont::WidthsArray() const
{
    QList<QByteArray> Lines;
    QByteArray Current = "/W [";
    int InLine = 0;
    for (const auto& [Glyph, Entry] : v_CIDCharList) {
        if (InLine == 5) {
            Lines.append(Current);
            Current.clear();
            InLine = 0;
        }
        Current += QByteArray::number(Glyph) + " [" + QByteArray::number(Entry.GlyphWidth) + "] ";
        ++InLine;
    }
    Lines.append(Current + ']');
    return Lines.join("\r\n");
}

QByteArray TPdfUnicodeFont::ToUnicodeCMap() const
{
    QByteArray Map = "/CIDInit /ProcSet findresource begin\r\n"
                     "12 dict begin\r\n"
                     "begincmap\r\n"
                     "/CIDSystemInfo <<\r\n"
                     "/Supplement 0\r\n"
                     "/Ordering (UCS)\r\n"
                     "/Registry (Adobe)\r\n"
                     ">> def\r\n"
                     "/CMapName /Adobe-Identity-UCS def\r\n"
                     "/CMapType 2 def\r\n"
                     "1 begincodespacerange\r\n"
                     "<0000> <FFFF>\r\n"
                     "endcodespacerange\r\n";
    auto Entry = v_CIDCharList.begin();
    for (size_t Left = v_CIDCharList.size(); Left > 0;) {
        const size_t Block = std::min<size_t>(Left, BfCharBlockSize);
        Map += QByteArray::number(static_cast<qulonglong>(Block)) + " beginbfchar\r\n";
        for (size_t Index = 0; Index < Block; ++Index, ++Entry)
            Map += '<' + TPdfEncoding::Hex4(Entry->first) + "> <" + Utf16Hex(Entry->second.Ch) +
                   ">\r\n";
        Map += "endbfchar\r\n";
        Left -= Block;
    }
    Map += "endcmap\r\n"
           "CMapName currentdict /CMap defineresource pop\r\n"
           "end\r\n"
           "end\r\n";
    return Map;
}

QByteArray TPdfUnicodeFont::SubsetFontProgram() const
{
    const QByteArray& FontData = v_Face.GetFontData();
    THbBlob Blob(hb_blob_create(FontData.constData(), static_cast<unsigned>(FontData.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    THbFace Face(hb_face_create(Blob.get(), 0));
    THbInput Input(hb_subset_input_create_or_fail());
    if (!Input)
        throw std::runtime_error("Subsetting the Unicode font failed: out of memory");
    hb_set_t* Glyphs = hb_subset_input_glyph_set(Input.get());
    hb_set_t* Unicodes = hb_subset_input_unicode_set(Input.get());
    for (const auto& [Glyph, Entry] : v_CIDCharList) {
        hb_set_add(Glyphs, Glyph);
        hb_set_add(Unicodes, Entry.Ch);
    }
    // The PDF addresses glyphs by their ids in the whole font and needs no layout tables.
    hb_subset_input_set_flags(Input.get(),
                              HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* DropTables = hb_subset_input_set(Input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t Table : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                           HB_TAG('G', 'D', 'E', 'F'), HB_TAG('k', 'e', 'r', 'n')})
        hb_set_add(DropTables, Table);

    THbFace Subset(hb_subset_or_fail(Face.get(), Input.get()));
    if (!Subset)
        throw std::runtime_error("Subsetting the Unicode font " +
                                 v_Face.GetFilePath().toStdString() + " failed");
    THbBlob Program(hb_face_reference_blob(Subset.get()));
    unsigned Length = 0;
    const char* Data = hb_blob_get_data(Program.get(), &Length);
    if (!Data || Length == 0)
        throw std::runtime_error("Subsetting the Unicode font gave no font program");
    return QByteArray(Data, Length);
}

void TPdfUnicodeFont::Write(TPdfOutput& Out, int FontObjNr, bool CompressIt) const
{
    const int Descendant = Out.NewObject(FontDescendantObj);
    const int Descriptor = Out.NewObject(FontObj);
    const int ToUnicode = Out.NewObject(UnicodeMapObj);
    const int ToUnicodeLength = Out.NewObject(LengthObj);
    const int Program = Out.NewObject(StreamObj);
    const int ProgramLength = Out.NewObject(LengthObj);
    const QByteArray Name = FontName();

    Out.BeginObject(FontObjNr);
    for (const QByteArray& Line :
         {QByteArray("<<"), QByteArray("/Type /Font"), QByteArray("/Subtype /Type0"),
          "/BaseFont /" + Name, QByteArray("/Name /FU"), QByteArray("/Encoding /Identity-H"),
          "/DescendantFonts [" + TPdfOutput::Ref(Descendant) + ']',
          "/ToUnicode " + TPdfOutput::Ref(ToUnicode), QByteArray(">>")})
        Out.Line(Line);
    Out.EndObject();

    Out.BeginObject(Descendant);
    for (const QByteArray& Line :
         {QByteArray("<<"), QByteArray("/Type /Font"), QByteArray("/Subtype /CIDFontType2"),
          "/BaseFont /" + Name, QByteArray("/CIDSystemInfo <<"), QByteArray("/Supplement 0"),
          QByteArray("/Ordering (Identity)"), QByteArray("/Registry (Adobe)"), QByteArray(">>"),
          QByteArray("/CIDToGIDMap /Identity"), WidthsArray(),
          "/FontDescriptor " + TPdfOutput::Ref(Descriptor), QByteArray(">>")})
        Out.Line(Line);
    Out.EndObject();

    const std::array<int, 4>& Box = v_Face.GetBBox();
    Out.BeginObject(Descriptor);
    for (const QByteArray& Line :
         {QByteArray("<<"), QByteArray("/Type /FontDescriptor"), "/FontName /" + Name,
          "/Ascent " + QByteArray::number(v_Face.GetAscent()),
          "/CapHeight " + QByteArray::number(v_Face.GetCapHeight()),
          "/Descent " + QByteArray::number(v_Face.GetDescent()), QByteArray("/ItalicAngle 0"),
          QByteArray("/StemV 80"), QByteArray("/Flags 32"),
          "/FontBBox [" + QByteArray::number(Box[0]) + ' ' + QByteArray::number(Box[1]) + ' ' +
              QByteArray::number(Box[2]) + ' ' + QByteArray::number(Box[3]) + ']',
          "/FontFile2 " + TPdfOutput::Ref(Program), QByteArray(">>")})
        Out.Line(Line);
    Out.EndObject();

    const QByteArray Map = ToUnicodeCMap();
    Out.BeginStream(ToUnicode, ToUnicodeLength, CompressIt);
    Out.FinishStream(CompressIt ? TPdfEncoding::Deflate(Map) : Map, CompressIt, ToUnicodeLength);

    const QByteArray FontProgram = SubsetFontProgram();
    Out.BeginObject(Program);
    Out.Line("<<");
    Out.Line("/Length " + TPdfOutput::Ref(ProgramLength));
    Out.Line("/Length1 " + QByteArray::number(FontProgram.size()));
    Out.Line(CompressIt ? "/Filter [/FlateDecode]" : "/Filter [/ASCII85Decode]");
    Out.Line(">>");
    Out.Line("stream");
    Out.FinishStream(CompressIt ? TPdfEncoding::Deflate(FontProgram)
                                : TPdfEncoding::Ascii85(FontProgram),
                     true, ProgramLength);
}
