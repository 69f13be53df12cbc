/*
 * Renders a residual field's comfort zone as a pixel raster of draught rates, then marks the
 * limit's contour and the worst point found by OccupiedZone::Evaluate. Draw samples each pixel
 * once into a grid of rates. Both the colouring pass and the contour pass then read that grid.
 */
#include "views/DraughtMap.h"

#include "simulation/DraughtRate.h"
#include "simulation/OccupiedZone.h"
#include "simulation/ResidualData.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace DraughtMap {

namespace {

int Mix(int From, int To, double Share)
{
    // This is a linear blend rounded to the nearest integer: Share 0 gives From and Share 1 gives
    // To.
    return static_cast<int>(std::lround(From + (To - From) * Share));
}

} // namespace

QRgb RateColor(double DraughtRate, double DraughtLimit)
{
    // Share is the rate divided by the limit, held to 0..2, and a limit of zero or less counts as
    // share 2. For example, rate 15 with limit 20 gives 0.75, and the red channel is Mix(40, 240,
    // 0.75) = 190.
    const double share = DraughtLimit > 0 ? std::clamp(DraughtRate / DraughtLimit, 0.0, 2.0) : 2;
    if (share <= 1)
        return qRgb(Mix(40, 240, share), Mix(170, 220, share), Mix(60, 40, share));
    return qRgb(Mix(240, 210, share - 1), Mix(220, 30, share - 1), Mix(40, 30, share - 1));
}

QImage Draw(const TResidualData& Residual, double DraughtLimit, QSize Size)
{
    QImage picture(Size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const TZoneRect& zone = Residual.GetComfort();
    const double width = zone.P2.X - zone.P1.X;
    const double height = zone.P2.Y;
    if (!(width > 0) || !(height > 0) || Size.isEmpty())
        return picture;
    // One scale for both axes keeps the zone's shape, and the raster is centred in the picture.
    // For example, a 4 m by 1.8 m zone in 400 x 300 px gives scale 100, a grid of 400 x 180 cells
    // and a top offset of 60.
    const double scale = std::min(Size.width() / width, Size.height() / height);
    const int columns = std::max(1, static_cast<int>(width * scale));
    const int rows = std::max(1, static_cast<int>(height * scale));
    const int left = (Size.width() - columns) / 2;
    const int top = (Size.height() - rows) / 2;
    std::vector<double> rates(static_cast<std::size_t>(columns) * rows, 0);
    const auto rate = [&](int Col, int Row) -> double& {
        return rates[static_cast<std::size_t>(Row) * columns + Col];
    };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            // Each pixel samples its own centre. Rows count down from the zone's top, since height
            // is P2.Y and the zone's bottom is taken as y = 0. Points with no air sample get rate
            // 0.
            const TZonePoint point{zone.P1.X + (col + 0.5) / scale, height - (row + 0.5) / scale};
            const std::optional<TAirSample> air = Residual.AirAt(point);
            rate(col, row) = air ? DraughtRate::Calc(air->Temp, air->Speed) : 0;
            picture.setPixel(left + col, top + row, RateColor(rate(col, row), DraughtLimit));
        }
    // The limit's contour: where a point and its right or lower neighbour lie on either side.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const bool above = rate(col, row) > DraughtLimit;
            if ((col + 1 < columns && (rate(col + 1, row) > DraughtLimit) != above) ||
                (row + 1 < rows && (rate(col, row + 1) > DraughtLimit) != above))
                picture.setPixel(left + col, top + row, qRgb(0, 0, 0));
        }
    const TOccupiedZoneResult result = OccupiedZone::Evaluate(Residual, 0, DraughtLimit);
    // The ring and the frame are drawn only when Evaluate found samples; otherwise only the raster
    // and the contour show.
    if (result.SampleCount > 0) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        const QPointF worst(left + (result.MaxDraughtPoint.X - zone.P1.X) * scale,
                            top + (height - result.MaxDraughtPoint.Y) * scale);
        painter.drawEllipse(worst, 6, 6);
        painter.setPen(QPen(Qt::darkGray, 1));
        // The rectangle is one pixel smaller because a 1 px pen on a rectangle covers one pixel
        // past its given size.
        painter.drawRect(left, top, columns - 1, rows - 1);
    }
    return picture;
}

} // namespace DraughtMap
