/*
 * Tests a day against a financial year, both of whose end days count as inside, and words the
 * refusals.
 */
#include "platform/core/yeardates.h"

#include "platform/core/format.h"

namespace kavri {

Outcome checkDateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd)
{
    if (date < yearStart)
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Transaction date cannot be before starting date of financial year.")};
    if (date > yearEnd)
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Transaction date cannot be after ending date of financial year.")};
    // An empty Outcome lets the save go on.
    return std::nullopt;
}

Failure dateOutOfRange(const QString& caption, const DateRange& range)
{
    // One arg call fills all three places, so a "%2" within the caption is not replaced by a date.
    return Failure{caption + QStringLiteral(" Out of Range"),
                   QStringLiteral("%1 must be a day from %2 to %3.")
                       .arg(caption, fmt::date(range.first, fmt::GridDateLong),
                            fmt::date(range.last, fmt::GridDateLong))};
}

} // namespace kavri
