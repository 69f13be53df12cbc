#pragma once

#include <QImage>
#include <QSize>

class TResidualData;

// The draught-rate map of a simulated plane's comfort zone: each point coloured by its
// ISO 7730 draught rate, green when still, yellow at the room's limit, red at twice the
// limit and above, with the limit's contour drawn in black and the worst point ringed.
namespace DraughtMap {

QImage Draw(const TResidualData& Residual, double DraughtLimit, QSize Size);
// The colour of a draught rate for a limit.
QRgb RateColor(double DraughtRate, double DraughtLimit);

} // namespace DraughtMap
