/*
 * Writes the drawing operators of one page into a byte buffer, with each call appending finished
 * operator lines whose numbers TPdfEncoding formats. Fill colour, stroke colour, line width and
 * font are remembered so that repeats are skipped. Clear resets both the buffer and that memory
 * between pages.
 */
#include "reporting/PdfContent.h"

#include "reporting/PdfEncoding.h"

#include <array>

namespace {

constexpr const char* LineEnd = "\r\n";

// The colour components k / 255 with 2 decimals, for k from 0 to 255.
const std::array<QByteArray, 256>& Components()
{
    // The table is built once, on first use; a component of 128 reads "0.50".
    static const std::array<QByteArray, 256> Table = [] {
        std::array<QByteArray, 256> Result;
        for (size_t Component = 0; Component < Result.size(); ++Component)
            Result[Component] = TPdfEncoding::Number(Component / 255.0, 2);
        return Result;
    }();
    return Table;
}

} // namespace

void TPdfContent::Clear()
{
    v_Stream.resize(0); // keeps the buffer for the next page
    // Forgetting the state makes the next page write its first colour, width and font again, since
    // its content stream starts from the default state.
    v_FillColor.reset();
    v_StrokeColor.reset();
    v_LineWidth.reset();
    v_Font.clear();
}

void TPdfContent::Coord(double Value, char Separator)
{
    TPdfEncoding::AppendNumber(v_Stream, Value, 3);
    v_Stream.append(Separator);
}

void TPdfContent::Color(TAlphaColor Color, const char* Operator)
{
    const std::array<QByteArray, 256>& Table = Components();
    // Only the low 24 bits are written, bits 16 to 23 first, so a colour 0x00FF8000 writes "1.00
    // 0.50 0.00".
    v_Stream.append(Table[(Color >> 16) & 0xFF])
        .append(' ')
        .append(Table[(Color >> 8) & 0xFF])
        .append(' ')
        .append(Table[Color & 0xFF])
        .append(Operator)
        .append(LineEnd);
}

void TPdfContent::SetFillColor(TAlphaColor Color)
{
    // The comparison is false while nothing has been written, so the first call on a page always
    // writes.
    if (v_FillColor == Color)
        return;
    v_FillColor = Color;
    TPdfContent::Color(Color, " rg");
}

void TPdfContent::SetStrokeColor(TAlphaColor Color)
{
    if (v_StrokeColor == Color)
        return;
    v_StrokeColor = Color;
    TPdfContent::Color(Color, " RG");
}

void TPdfContent::SetLineWidth(int Width)
{
    if (v_LineWidth == Width)
        return;
    v_LineWidth = Width;
    v_Stream.append(QByteArray::number(Width)).append(" w").append(LineEnd);
}

void TPdfContent::Line(double X1, double Y1, double X2, double Y2)
{
    Coord(X1, ' ');
    Coord(Y1, ' ');
    v_Stream.append("m").append(LineEnd);
    Coord(X2, ' ');
    Coord(Y2, ' ');
    // m starts the path at the first point, l adds the segment and S strokes it.
    v_Stream.append("l").append(LineEnd).append("S").append(LineEnd);
}

void TPdfContent::Rectangle(double X, double Y, double Width, double Height, bool Stroke)
{
    for (double Value : {X, Y, Width, Height})
        Coord(Value, ' ');
    // B fills and strokes with the current colours; f only fills.
    v_Stream.append("re").append(LineEnd).append(Stroke ? "B" : "f").append(LineEnd);
}

void TPdfContent::Picture(int ImageIndex, int Width, int Height, double X, double Y)
{
    // q and Q enclose the cm, so its scaling and its shift to (X, Y) apply only to this image,
    // whose unit square is stretched to Width by Height.
    v_Stream.append("q").append(LineEnd);
    v_Stream.append(QByteArray::number(Width))
        .append(" 0 0 ")
        .append(QByteArray::number(Height))
        .append(' ');
    Coord(X, ' ');
    Coord(Y, ' ');
    v_Stream.append("cm").append(LineEnd);
    v_Stream.append("/PdfImg").append(QByteArray::number(ImageIndex)).append(" Do").append(LineEnd);
    v_Stream.append("Q").append(LineEnd);
}

void TPdfContent::Text(const QByteArray& FontResource, double FontSize, double X, double Y,
                       const QByteArray& TextString)
{
    v_Stream.append("BT").append(LineEnd);
    v_FontLine.resize(0);
    v_FontLine.append('/').append(FontResource).append(' ');
    TPdfEncoding::AppendNumber(v_FontLine, FontSize, 2);
    v_FontLine.append(" Tf");
    // The font line is rebuilt in a kept buffer and written only when it differs from the last
    // one, because the font set by Tf stays in force across the text objects of a page.
    if (v_FontLine != v_Font) {
        v_Font = v_FontLine;
        v_Stream.append(v_Font).append(LineEnd);
    }
    Coord(X, ' ');
    Coord(Y, ' ');
    // BT resets the text position, so Td places the text at (X, Y) in the current coordinates.
    v_Stream.append("Td").append(LineEnd);
    v_Stream.append(TextString).append(" Tj").append(LineEnd);
    v_Stream.append("ET").append(LineEnd);
}
