#pragma once

#include <QString>
#include <QVariant>

namespace kavri::report {

// The text a field shows for a value in its format (platform/ui format.h):
// a number format ("#,##0.00;(#,##0.00)", "0") for numbers and texts that
// read as numbers, a date format ("dd-MM-yyyy", "mmmm dd, yyyy") for dates and
// ISO date texts; without a format the value as it stands. Null shows nothing;
// a value the format does not fit shows as it stands.
QString formatValue(const QVariant& value, const QString& format);

} // namespace kavri::report
