#include "screens/product/ProductIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

const QColor Stroke(0xFF006FAD);
const QColor Fill(0xFFE8F1F8);

void Slats(QPainter& Painter, const QRectF& Box, int Count, bool Horizontal)
{
    for (int i = 1; i <= Count; ++i) {
        const double t = static_cast<double>(i) / (Count + 1);
        if (Horizontal)
            Painter.drawLine(QPointF(Box.left() + 4, Box.top() + t * Box.height()),
                             QPointF(Box.right() - 4, Box.top() + t * Box.height()));
        else
            Painter.drawLine(QPointF(Box.left() + t * Box.width(), Box.top() + 4),
                             QPointF(Box.left() + t * Box.width(), Box.bottom() - 4));
    }
}

void Draw(QPainter& Painter, int Category)
{
    const QRectF square(8, 8, 48, 48);
    const QPointF centre(32, 32);
    switch (Category) {
    case 1: // wall grille: a wide frame with horizontal blades
        Painter.drawRect(QRectF(6, 18, 52, 28));
        Slats(Painter, QRectF(6, 18, 52, 28), 4, true);
        break;
    case 2: // false-ceiling grille: a square with a grid
        Painter.drawRect(square);
        Slats(Painter, square, 3, true);
        Slats(Painter, square, 3, false);
        break;
    case 3: // square diffuser: nested squares
        for (int i = 0; i < 3; ++i)
            Painter.drawRect(square.adjusted(i * 8, i * 8, -i * 8, -i * 8));
        break;
    case 4: // floor grille: a long frame with bars across
        Painter.drawRect(QRectF(4, 22, 56, 20));
        Slats(Painter, QRectF(4, 22, 56, 20), 7, false);
        break;
    case 5: // floor diffuser: a disc with radial slots
        Painter.drawEllipse(centre, 24, 24);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            Painter.drawLine(centre + QPointF(8 * std::cos(a), 8 * std::sin(a)),
                             centre + QPointF(20 * std::cos(a), 20 * std::sin(a)));
        }
        break;
    case 6: // duct diffuser: a duct with outlets
        Painter.drawRect(QRectF(4, 22, 56, 20));
        for (int i = 0; i < 4; ++i)
            Painter.drawEllipse(QPointF(12 + i * 13, 32), 4, 4);
        break;
    case 7: { // swirl diffuser: curved vanes in a disc
        Painter.drawEllipse(centre, 24, 24);
        for (int i = 0; i < 6; ++i) {
            QPainterPath vane;
            const double a = i * M_PI / 3;
            vane.moveTo(centre + QPointF(6 * std::cos(a), 6 * std::sin(a)));
            vane.quadTo(centre + QPointF(18 * std::cos(a + 0.2), 18 * std::sin(a + 0.2)),
                        centre + QPointF(21 * std::cos(a + 0.9), 21 * std::sin(a + 0.9)));
            Painter.drawPath(vane);
        }
        break;
    }
    case 8: // slot diffuser: a long body with slots
        Painter.drawRect(QRectF(4, 20, 56, 24));
        Slats(Painter, QRectF(4, 20, 56, 24), 3, true);
        break;
    case 9: // circular diffuser: concentric rings
        for (int r = 24; r > 0; r -= 8)
            Painter.drawEllipse(centre, r, r);
        break;
    case 10: // ventilation inlet: a small valve with its cone
        Painter.drawEllipse(centre, 18, 18);
        Painter.drawEllipse(centre, 7, 7);
        break;
    case 11: { // high-height diffuser: a nozzle
        QPainterPath nozzle;
        nozzle.moveTo(20, 10);
        nozzle.lineTo(44, 10);
        nozzle.lineTo(38, 54);
        nozzle.lineTo(26, 54);
        nozzle.closeSubpath();
        Painter.drawPath(nozzle);
        break;
    }
    case 12: // hospital diffuser: a perforated square
        Painter.drawRect(square);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                Painter.drawPoint(QPointF(14 + x * 9, 14 + y * 9));
        break;
    case 13: // displacement unit: a tall perforated body
        Painter.drawRect(QRectF(20, 4, 24, 56));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 3; ++x)
                Painter.drawPoint(QPointF(26 + x * 6, 10 + y * 9));
        break;
    default:
        Painter.drawRect(square);
    }
}

} // namespace

QImage TFrm_ProductIcons::CategoryIcon(int Category)
{
    QImage icon(Side, Side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Stroke, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Fill);
    Draw(painter, Category);
    return icon;
}
