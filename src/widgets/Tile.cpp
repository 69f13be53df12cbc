/*
 * Paints a checkable button as a rounded tile with a picture, bold name and description. Each
 * paint chooses a wide or a narrow layout from the tile's proportions. Show stores the content and
 * repaints; the size is fixed to v_Size, which is also the size hint.
 */
#include "widgets/Tile.h"

#include <QPainter>

namespace {

const QColor Blue(0xFF006FAD);
const QColor Grey(0xFF4A4A4A);
const QColor Border(0xFFAAB4BD);
constexpr int Margin = 6;
constexpr int MaxPictureSide = 80;

} // namespace

TTile::TTile(QWidget* Parent) : QAbstractButton(Parent)
{
    // Checkable so that the checked state marks the chosen tile, which TTileGrid sets through
    // setChecked.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(v_Size);
}

void TTile::Show(const QString& Name, const QString& Description, const QImage& Picture,
                 const QColor& Background)
{
    setText(Name);
    setAccessibleName(Name);
    // The tooltip shows the name, and below it the description when there is one.
    setToolTip(Description.isEmpty() ? Name : Name + QLatin1Char('\n') + Description);
    v_Description = Description;
    v_Picture = Picture;
    v_Background = Background;
    update();
}

void TTile::SetTileSize(const QSize& Size)
{
    v_Size = Size;
    setFixedSize(Size);
}

void TTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is inset by one pixel to keep its outline inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Checked: blue, 3 pixels wide; focused but not checked: lighter blue, 1 pixel; otherwise the
    // grey border, 1 pixel.
    painter.setPen(
        QPen(isChecked() ? Blue : (hasFocus() ? Blue.lighter(150) : Border), isChecked() ? 3 : 1));
    painter.setBrush(v_Background);
    painter.drawRoundedRect(frame, 4, 4);

    // A picture on the left of a wide tile; on top of a narrow one, whose name may take
    // two lines below it.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // Example: the default 200 by 96 tile is wide (200 > 144), so its picture side is min(96 - 12,
    // 80) = 80.
    const bool wide = width() > height() * 3 / 2;
    const int nameHeight = 2 * boldMetrics.height();
    const int side =
        wide ? qMin(height() - 2 * Margin, MaxPictureSide) : height() - 2 * Margin - nameHeight;
    QRect picture(Margin, Margin, side, side);
    if (!wide)
        picture.moveLeft((width() - side) / 2);
    if (!v_Picture.isNull())
        painter.drawImage(picture, v_Picture.scaled(picture.size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    painter.setFont(bold);
    painter.setPen(Grey);
    if (!wide) {
        // The name area starts 2 pixels below the picture and holds two bold lines.
        const QRect nameArea(Margin, picture.bottom() + 2, width() - 2 * Margin, nameHeight);
        painter.drawText(nameArea, Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, text());
        return;
    }
    QRect textArea(picture.right() + Margin, Margin, width() - picture.right() - 2 * Margin,
                   height() - 2 * Margin);
    // In the wide layout the name is one line, cut with an ellipsis at the text area's width.
    painter.drawText(textArea, Qt::AlignTop | Qt::AlignLeft,
                     boldMetrics.elidedText(text(), Qt::ElideRight, textArea.width()));
    if (!v_Description.isEmpty()) {
        painter.setFont(font());
        // The description starts one bold line plus 2 pixels lower, in the normal font, wrapped.
        textArea.setTop(textArea.top() + boldMetrics.height() + 2);
        painter.drawText(textArea, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, v_Description);
    }
}

void TTile::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The base handling runs first, so the button treats the double click as usual before the
    // signal.
    QAbstractButton::mouseDoubleClickEvent(Event);
    Q_EMIT DoubleClicked();
}
