#include "model/DelphiDateTime.h"

#include <cmath>

namespace {

const QDate Epoch(1899, 12, 30);
constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
constexpr double MaxDays = 400'000'000;

} // namespace

double TDelphiDateTime::FromDateTime(const QDateTime& TheDateTime)
{
    const QDateTime local = TheDateTime.toLocalTime();
    const double days = static_cast<double>(Epoch.daysTo(local.date()));
    const double fraction =
        static_cast<double>(local.time().msecsSinceStartOfDay()) / static_cast<double>(MSecsPerDay);
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime TDelphiDateTime::ToDateTime(double TheVal)
{
    if (!std::isfinite(TheVal) || std::fabs(TheVal) > MaxDays)
        return {};
    const double days = std::trunc(TheVal);
    qint64 msecs = std::llround(std::fabs(TheVal - days) * static_cast<double>(MSecsPerDay));
    QDate date = Epoch.addDays(static_cast<qint64>(days));
    if (msecs >= MSecsPerDay) {
        date = date.addDays(1);
        msecs = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

int TDelphiDateTime::FromDate(const QDate& TheDate)
{
    return static_cast<int>(Epoch.daysTo(TheDate));
}

QDate TDelphiDateTime::ToDate(int TheVal)
{
    return Epoch.addDays(TheVal);
}

double TDelphiDateTime::Now()
{
    return FromDateTime(QDateTime::currentDateTime());
}
