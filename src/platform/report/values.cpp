/*
 * Turns a field's value into its printed text. The format, not the value's type, decides between
 * number and date, and a value that does not fit falls back to its plain text.
 */
#include "platform/report/values.h"

#include "platform/core/format.h"

#include <QDate>
#include <QDateTime>

namespace kavri::report {

namespace {

bool isNumberFormat(const QString& format)
{
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

// `out` counts only when this returns true. Dates are never tried, so a date under a number format
// shows as plain text.
bool asNumber(const QVariant& value, double& out)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString)
        out = value.toString().trimmed().toDouble(&ok);
    else if (value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime)
        out = value.toDouble(&ok);
    return ok;
}

QString plain(const QVariant& value)
{
    // 15 significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString asDate(const QVariant& value, const QString& format)
{
    if (value.typeId() == QMetaType::QDateTime)
        return fmt::dateTime(value.toDateTime(), format);
    if (value.typeId() == QMetaType::QDate)
        return fmt::date(value.toDate(), format);
    const QString text = value.toString();
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    // "2024-03-05" alone also reads as a date and time, at midnight; its 10 characters send it on
    // to the date branch.
    if (when.isValid() && text.size() > 10)
        return fmt::dateTime(when, format);
    // Cutting to 10 characters still finds the day when the rest of the text is not a readable
    // time.
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? fmt::date(day, format) : text;
}

} // namespace

QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return plain(value);
    if (isNumberFormat(format)) {
        double number = 0;
        return asNumber(value, number) ? fmt::number(number, format) : plain(value);
    }
    return asDate(value, format);
}

} // namespace kavri::report
