/*
 * Draws the caption onto an image with a QPainter: the title in a box at the top left, then the
 * legend rows stacked up from the bottom edge. Every size comes from the font's line height: Line
 * is its ceiling, Pad a quarter of that rounded up, and a swatch is a square of side Line - Pad.
 * The legend is first measured into pieces, then broken into rows by width, then drawn row by row,
 * each row on its own ground.
 */
#include "views/PictureCaption.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb Ground = 0xD0FFFFFF;
constexpr QRgb Ink = 0xFF000000;

// A piece of the legend: a swatch when Color is set, then its text.
struct TPiece
{
    QString Text;
    bool Swatch = false;
    QRgb Color = 0;
    double Width = 0;
};

} // namespace

int TPictureCaption::FontPixels(int Height)
{
    // Height / 28, rounded and kept within 9 to 13: 300 pixels give 11, 600 give 13 and 100 give
    // 9.
    return std::clamp(int(std::lround(Height / 28.0)), 9, 13);
}

void TPictureCaption::Draw(QImage& Image) const
{
    if (IsEmpty() || Image.isNull())
        return;
    QPainter Painter(&Image);
    Painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont Font(FontName);
    Font.setPixelSize(FontPixels(Image.height()));
    Painter.setFont(Font);
    const QFontMetricsF Metrics(Font, &Image);
    const double Line = std::ceil(Metrics.height());
    const double Pad = std::ceil(Line / 4);
    const double Right = Image.width() - Pad;
    const double Side = Line - Pad;

    if (!Title.isEmpty()) {
        const QString Shown = Metrics.elidedText(Title, Qt::ElideRight, Right - 2 * Pad);
        const QRectF Box(Pad, Pad, Metrics.horizontalAdvance(Shown) + 2 * Pad, Line);
        Painter.fillRect(Box, QColor::fromRgba(Ground));
        Painter.setPen(QColor::fromRgba(Ink));
        Painter.drawText(Box.adjusted(Pad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Shown);
    }
    if (Levels.empty())
        return;

    // The pieces in rows from the left, a new row where the next would pass the right edge.
    std::vector<TPiece> Pieces{{LevelsCaption, false, 0, Metrics.horizontalAdvance(LevelsCaption)}};
    for (const SimPictureTexts::TLevel& Level : Levels)
        Pieces.push_back(
            {Level.Text, true, Level.Color, Side + Pad + Metrics.horizontalAdvance(Level.Text)});
    // Rows point into Pieces, which is complete and no longer grows, so the pointers stay valid.
    std::vector<std::vector<const TPiece*>> Rows(1);
    double X = 2 * Pad;
    for (const TPiece& Piece : Pieces) {
        // A row takes its first piece whatever its width, so an over-wide piece gets a row of its
        // own rather than leaving an empty row.
        if (!Rows.back().empty() && X + Piece.Width > Right - Pad) {
            Rows.emplace_back();
            X = 2 * Pad;
        }
        Rows.back().push_back(&Piece);
        X += Piece.Width + 2 * Pad;
    }
    // This is the first row's top, chosen so that the last row ends Pad above the bottom edge.
    double Top = Image.height() - Pad - Rows.size() * Line;
    for (const auto& Row : Rows) {
        double Width = Pad;
        for (const TPiece* Piece : Row)
            Width += Piece->Width + 2 * Pad;
        Painter.fillRect(QRectF(Pad, Top, Width, Line), QColor::fromRgba(Ground));
        X = 2 * Pad;
        for (const TPiece* Piece : Row) {
            double TextX = X;
            if (Piece->Swatch) {
                // Top + Pad / 2 together with Side = Line - Pad centres the swatch vertically in
                // the row.
                Painter.fillRect(QRectF(X, Top + Pad / 2, Side, Side),
                                 QColor::fromRgba(Piece->Color));
                TextX += Side + Pad;
            }
            Painter.setPen(QColor::fromRgba(Ink));
            Painter.drawText(QRectF(TextX, Top, Right - TextX, Line),
                             Qt::AlignLeft | Qt::AlignVCenter, Piece->Text);
            X += Piece->Width + 2 * Pad;
        }
        Top += Line;
    }
}
