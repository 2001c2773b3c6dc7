/*
 * Turns numbers and dates into text by patterns. A number pattern has up to three sections split
 * by semicolons, for positive, negative and zero; number() rounds the value first, picks the
 * section by the rounded value, and joins the section's prefix, the digits and its suffix. Date
 * patterns are read one run of equal letters at a time, without regard to case. Month and day
 * names are always English, whatever the system's language.
 */
#include "platform/core/format.h"

#include "platform/core/money.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace kavri::fmt {

namespace {

struct NumberSection {
    QString prefix;
    QString suffix;
    int decimals = 0;         // every decimal place, shown or not
    int optionalDecimals = 0; // the last of them ("#"), shown only when not zero
    int minIntegerDigits = 0;
    bool grouped = false;
};

// Everything before the first 0 or # is prefix and everything after the last is suffix. In "Rs.
// #,##0.0#" the prefix is "Rs. ", the whole part is grouped with at least 1 digit, and of 2
// decimals 1 is optional.
NumberSection parseSection(const QString& s)
{
    NumberSection out;
    const auto isDigitMark = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isDigitMark(s[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without digit marks is plain text. As a zero section it prints alone, because
    // digits() gives nothing for 0 when no digit is required.
    if (first < 0) {
        out.prefix = s;
        return out;
    }
    out.prefix = s.left(first);
    out.suffix = s.mid(last + 1);
    const QString core = s.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? core : core.left(dot);
    out.grouped = whole.contains(QLatin1Char(','));
    out.minIntegerDigits = int(whole.count(QLatin1Char('0')));
    if (dot >= 0) {
        const QString places = core.mid(dot + 1);
        out.optionalDecimals = int(places.count(QLatin1Char('#')));
        out.decimals = int(places.count(QLatin1Char('0'))) + out.optionalDecimals;
    }
    return out;
}

QString digits(double absValue, const NumberSection& s)
{
    QString text = QString::number(absValue, 'f', s.decimals);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    QString frac = s.decimals > 0 ? text.section(QLatin1Char('.'), 1, 1) : QString();
    // Only as many zeros go as there are optional places: with "0.0#", 1.50 becomes 1.5, but 2.00
    // stays 2.0.
    for (int dropped = 0; dropped < s.optionalDecimals && frac.endsWith(QLatin1Char('0')); ++dropped)
        frac.chop(1);
    // With "#.00", 0.5 reads .50.
    if (whole == QLatin1String("0") && s.minIntegerDigits == 0)
        whole.clear();
    while (whole.size() < s.minIntegerDigits)
        whole.prepend(QLatin1Char('0'));
    if (s.grouped) {
        // Works from the right, so an inserted comma never shifts the places still to come:
        // 1234567 becomes 1234,567 and then 1,234,567.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    return frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
}

} // namespace

QString number(double value, const QString& pattern)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    NumberSection positive = parseSection(sections.value(0));
    const double rounded = roundTo(value, positive.decimals);
    if (rounded == 0.0 && sections.size() >= 3) {
        const NumberSection zero = parseSection(sections[2]);
        return zero.prefix + digits(0.0, zero) + zero.suffix;
    }
    // A negative section gets the value without its sign, so it must show the sign itself: -5
    // under "0.00;(0.00)" gives (5.00).
    if (rounded < 0.0 && sections.size() >= 2) {
        const NumberSection negative = parseSection(sections[1]);
        const double r = roundTo(std::fabs(value), negative.decimals);
        // The negative section may have fewer decimals and round the value to zero; the positive
        // section with a minus sign is used then.
        if (r != 0.0)
            return negative.prefix + digits(r, negative) + negative.suffix;
    }
    if (rounded < 0.0)
        return QLatin1Char('-') + positive.prefix + digits(-rounded, positive) + positive.suffix;
    // fabs also turns a negative zero into a plain one, so -0.001 at two decimals reads 0.00 and
    // not -0.00.
    return positive.prefix + digits(std::fabs(rounded), positive) + positive.suffix;
}

namespace {

QString dateTimeText(const QDate& d, const QTime& t, const QString& pattern)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString out;
    // An m means minutes after an hour and months elsewhere. In "dd/mm/yyyy hh:mm" the first mm is
    // the month; the colon leaves the flag set, so the second is the minutes. Any other letter
    // clears it.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == QLatin1Char('d')) {
            out += n == 1 ? QString::number(d.day()) : n == 2 ? two(d.day())
                 : n == 3 ? english.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                          : english.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (c == QLatin1Char('m') && afterHour && n <= 2) {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == QLatin1Char('m')) {
            out += n == 1 ? QString::number(d.month()) : n == 2 ? two(d.month())
                 : n == 3 ? english.monthName(d.month(), QLocale::ShortFormat)
                          : english.monthName(d.month(), QLocale::LongFormat);
        } else if (c == QLatin1Char('y')) {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (c == QLatin1Char('h')) {
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
        } else if (c == QLatin1Char('n')) {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
        } else {
            // Separators and unknown letters are copied as they stand.
            out += pattern.mid(i, n);
        }
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace

QString date(const QDate& value, const QString& pattern)
{
    // A date alone has no time, so hour and minute marks in its pattern print midnight; an invalid
    // date gives empty text.
    return value.isValid() ? dateTimeText(value, QTime(0, 0), pattern) : QString();
}

QString dateTime(const QDateTime& value, const QString& pattern)
{
    return value.isValid() ? dateTimeText(value.date(), value.time(), pattern) : QString();
}

} // namespace kavri::fmt
