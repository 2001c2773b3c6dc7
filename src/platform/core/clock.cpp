#include "platform/core/clock.h"

#include <atomic>

namespace kavri {

namespace {

std::atomic<qint64> fixedDay{0}; // a Julian day; 0 while the clock is the system's

} // namespace

QDate today()
{
    const qint64 day = fixedDay.load();
    return day != 0 ? QDate::fromJulianDay(day) : QDate::currentDate();
}

void setToday(const QDate& day)
{
    fixedDay.store(day.isValid() ? day.toJulianDay() : 0);
}

} // namespace kavri
