#include "reporting/PdfContent.h"

#include "reporting/PdfEncoding.h"

namespace {

QByteArray Coord(double Value)
{
    return TPdfEncoding::Number(Value, 3);
}

} // namespace

void TPdfContent::Clear()
{
    v_Stream.clear();
    v_FillColor.reset();
    v_StrokeColor.reset();
    v_LineWidth.reset();
    v_Font.clear();
}

void TPdfContent::Operator(const QByteArray& TheLine)
{
    v_Stream.append(TheLine).append("\r\n");
}

QByteArray TPdfContent::Color(TAlphaColor Color)
{
    return TPdfEncoding::Number(((Color >> 16) & 0xFF) / 255.0, 2) + ' ' +
           TPdfEncoding::Number(((Color >> 8) & 0xFF) / 255.0, 2) + ' ' +
           TPdfEncoding::Number((Color & 0xFF) / 255.0, 2);
}

void TPdfContent::SetFillColor(TAlphaColor Color)
{
    if (v_FillColor == Color)
        return;
    v_FillColor = Color;
    Operator(TPdfContent::Color(Color) + " rg");
}

void TPdfContent::SetStrokeColor(TAlphaColor Color)
{
    if (v_StrokeColor == Color)
        return;
    v_StrokeColor = Color;
    Operator(TPdfContent::Color(Color) + " RG");
}

void TPdfContent::SetLineWidth(int Width)
{
    if (v_LineWidth == Width)
        return;
    v_LineWidth = Width;
    Operator(QByteArray::number(Width) + " w");
}

void TPdfContent::Line(double X1, double Y1, double X2, double Y2)
{
    Operator(Coord(X1) + ' ' + Coord(Y1) + " m");
    Operator(Coord(X2) + ' ' + Coord(Y2) + " l");
    Operator("S");
}

void TPdfContent::Rectangle(double X, double Y, double Width, double Height, bool Stroke)
{
    Operator(Coord(X) + ' ' + Coord(Y) + ' ' + Coord(Width) + ' ' + Coord(Height) + " re");
    Operator(Stroke ? "B" : "f");
}

void TPdfContent::Picture(int ImageIndex, int Width, int Height, double X, double Y)
{
    Operator("q");
    Operator(QByteArray::number(Width) + " 0 0 " + QByteArray::number(Height) + ' ' + Coord(X) +
             ' ' + Coord(Y) + " cm");
    Operator("/PdfImg" + QByteArray::number(ImageIndex) + " Do");
    Operator("Q");
}

void TPdfContent::Text(const QByteArray& FontResource, double FontSize, double X, double Y,
                       const QByteArray& TextString)
{
    Operator("BT");
    const QByteArray Font = '/' + FontResource + ' ' + TPdfEncoding::Number(FontSize, 2) + " Tf";
    if (Font != v_Font) {
        v_Font = Font;
        Operator(Font);
    }
    Operator(Coord(X) + ' ' + Coord(Y) + " Td");
    Operator(TextString + " Tj");
    Operator("ET");
}
