#pragma once

#include "platform/core/failure.h"

#include <QDate>

namespace kavri {

// Documents are dated inside the signed-in financial year.
Outcome checkDateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd);

// Date pickers offer these days and no others.
inline QDate earliestPickerDate() { return QDate(2000, 1, 1); }
inline QDate latestPickerDate() { return QDate(2099, 12, 31); }

// The days a date box takes, from the first to the last.
struct DateRange {
    QDate first;
    QDate last;
    bool holds(const QDate& day) const { return day.isValid() && day >= first && day <= last; }
};

// The message that refuses a day outside a box's range, naming the box
// (its caption) and the range.
Failure dateOutOfRange(const QString& caption, const DateRange& range);

} // namespace kavri
