#pragma once

#include "platform/core/failure.h"

#include <QDate>

namespace kavri {

// Documents are dated inside the signed-in financial year.
Outcome checkDateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd);

// Date pickers offer these days and no others.
inline QDate earliestPickerDate() { return QDate(2000, 1, 1); }
inline QDate latestPickerDate() { return QDate(2099, 12, 31); }

} // namespace kavri
