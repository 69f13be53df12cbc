/*
 * Keeps the QLabel's text but paints it itself, as lines wrapped at the contents width. Each
 * change of text, width or minimum line count runs Rewrap, which recomputes the lines and fixes
 * the strip's height to them. paintEvent only draws the lines Rewrap stored, so the lines drawn
 * and the height always come from the same wrap.
 */
#include "widgets/ShortMessage.h"

#include "foundation/BaseMsg.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int VerticalMargin = 8;

// How many characters of Text, from the start, fit in Width (at least one).
qsizetype FittingLength(const QString& Text, const QFontMetrics& Metrics, int Width)
{
    // Binary search over prefix lengths; low starts at 1 so that even a character wider than Width
    // takes a line, which keeps WrapLines moving on.
    qsizetype low = 1;
    qsizetype high = Text.size();
    while (low < high) {
        // Rounding the middle up keeps low = middle from looping forever when high is low + 1.
        const qsizetype middle = (low + high + 1) / 2;
        if (Metrics.horizontalAdvance(Text.left(middle)) <= Width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

TFrm_ShortMessage::TFrm_ShortMessage(QWidget* Parent) : QLabel(Parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Takes the current palette colours so that paintEvent has a pen colour before any SetColor
    // call.
    SetColor(palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    Rewrap();
}

void TFrm_ShortMessage::ShowErrorMessage(int MsgNr, const QStringList& Params)
{
    ShowText(MsgNr == 0 ? QString() : TBaseMsg::GetUnicodeString(MsgNr, Params));
    setVisible(MsgNr != 0);
}

void TFrm_ShortMessage::ShowText(const QString& Text)
{
    setText(Text);
    Rewrap();
}

void TFrm_ShortMessage::ClearMessage()
{
    ShowText({});
}

void TFrm_ShortMessage::SetColor(const QColor& MsgColor, const QColor& Background)
{
    v_TextColor = MsgColor;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, MsgColor);
    colors.setColor(QPalette::Window, Background);
    setPalette(colors);
    // paintEvent draws only the text, so the Window colour appears only through the automatic
    // background fill.
    setAutoFillBackground(true);
    update();
}

void TFrm_ShortMessage::ResizeMessage()
{
    Rewrap();
}

void TFrm_ShortMessage::SetMinimumLines(int Lines)
{
    v_MinimumLines = Lines;
    Rewrap();
}

QStringList TFrm_ShortMessage::WrapLines(const QString& Text, const QFontMetrics& Metrics,
                                         int Width)
{
    QStringList lines;
    for (const QString& paragraph : Text.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        // A Width of 0 or less wraps nothing: each paragraph stays one line.
        while (Width > 0 && Metrics.horizontalAdvance(rest) > Width) {
            const qsizetype fitting = FittingLength(rest, Metrics, Width);
            // A blank right after the fitting part ends the line as well as one inside it.
            const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), fitting);
            // A blank at position 0 is not used, since it would give an empty line; a cut at a
            // blank drops the blank, a cut inside a word keeps every character. Example: "ab cd"
            // where "ab c" fits gives fitting 4, blank 2, lines "ab" and "cd".
            const qsizetype cut = blank > 0 ? blank : fitting;
            lines.append(rest.left(cut));
            rest = rest.mid(blank > 0 ? cut + 1 : cut);
        }
        lines.append(rest);
    }
    // Splitting an empty text yields one empty paragraph; it gives no lines instead, so the height
    // falls to the minimum lines.
    return Text.isEmpty() ? QStringList() : lines;
}

void TFrm_ShortMessage::Rewrap()
{
    const QFontMetrics metrics(font());
    v_Lines = WrapLines(text(), metrics, contentsRect().width());
    // Height is lines times line spacing plus the margin: 2 lines at a spacing of 16 give 2 * 16 +
    // 8 = 40 pixels.
    const int shownLines = qMax(qsizetype(v_MinimumLines), v_Lines.size());
    setFixedHeight(shownLines * metrics.lineSpacing() + VerticalMargin);
    update();
}

void TFrm_ShortMessage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(v_TextColor);
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    // The first baseline sits half the margin below the top plus the font's ascent.
    int y = area.top() + VerticalMargin / 2 + metrics.ascent();
    for (const QString& line : v_Lines) {
        painter.drawText(area.left(), y, line);
        y += metrics.lineSpacing();
    }
}

void TFrm_ShortMessage::resizeEvent(QResizeEvent* Event)
{
    QLabel::resizeEvent(Event);
    // A new width can change the number of lines, and with it the fixed height.
    Rewrap();
}
