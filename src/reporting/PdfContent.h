#pragma once

#include "foundation/ColorStore.h"

#include <QByteArray>

#include <optional>

// The content stream of one page, built in memory: one operator per line, ended by CR LF.
// Colours, line width and font are written only when they differ from those last written
// on the page.
class TPdfContent
{
public:
    // Empties the stream and forgets what was written.
    void Clear();
    const QByteArray& GetData() const { return v_Stream; }

    void SetFillColor(TAlphaColor Color);
    void SetStrokeColor(TAlphaColor Color);
    void SetLineWidth(int Width);
    void Line(double X1, double Y1, double X2, double Y2);
    // Lower-left corner, width and height; filled, and stroked when Stroke is true.
    void Rectangle(double X, double Y, double Width, double Height, bool Stroke);
    // The image resource "/PdfImg<Index>" drawn Width x Height with its lower-left corner at (X,
    // Y).
    void Picture(int ImageIndex, int Width, int Height, double X, double Y);
    // One text object at the baseline start (X, Y); TextString is a ready PDF string.
    void Text(const QByteArray& FontResource, double FontSize, double X, double Y,
              const QByteArray& TextString);

private:
    // A coordinate with 3 decimals, then Separator.
    void Coord(double Value, char Separator);
    // The three components of Color, then Operator, as one line.
    void Color(TAlphaColor Color, const char* Operator);

    QByteArray v_Stream;
    std::optional<TAlphaColor> v_FillColor;
    std::optional<TAlphaColor> v_StrokeColor;
    std::optional<int> v_LineWidth;
    QByteArray v_Font;     // the last font line written
    QByteArray v_FontLine; // the font line of the current text, reusing its buffer
};
