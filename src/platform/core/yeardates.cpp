#include "platform/core/yeardates.h"

namespace kavri {

Outcome checkDateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd)
{
    if (date < yearStart)
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Transaction date cannot be before starting date of financial year.")};
    if (date > yearEnd)
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Transaction date cannot be after ending date of financial year.")};
    return std::nullopt;
}

} // namespace kavri
