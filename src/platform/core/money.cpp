#include "platform/core/money.h"

#include <QStringList>

#include <cmath>

namespace kavri {

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // 2.675 * 100 is 267.49999999999997: settle the last bits first.
    if (std::fabs(scaled) < 1e12)
        scaled = std::round(scaled * 1e6) / 1e6;
    // For 2.675 and two decimals, the settled 267.5 becomes 268 and so 2.68.
    const double r = std::round(scaled) / scale; // std::round is half away from zero
    return r == 0.0 ? 0.0 : r;                   // no negative zero
}

namespace {

// Digits with thousands separators where they belong: "1,250", "12,345,678".
bool wellGrouped(const QString& whole)
{
    // An empty text splits into one empty group and passes, which lets ".5" through.
    const QStringList groups = whole.split(QLatin1Char(','));
    if (groups.size() == 1)
        return true;
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

// True for an empty text too, so "5." passes with no decimals.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

double parseAmount(const QString& typed, bool* ok)
{
    if (ok)
        *ok = false;
    QString t = typed.trimmed();
    bool negative = false;
    // A sign inside the parentheses stays in the text, so "(-5)" fails the digit check below.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    } else if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    // Only digits, thousands separators and one decimal point: no exponent,
    // no "1,5" read as fifteen, no infinity.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    // A second point stays in the fraction, where allDigits refuses it: "1.2.3" leaves "2.3".
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !wellGrouped(whole) || !allDigits(fraction))
        return 0.0;
    QString digits = whole;
    digits.remove(QLatin1Char(','));
    // wellGrouped counts characters without looking at them, so letters are caught here.
    if (!allDigits(digits))
        return 0.0;
    bool good = false;
    // "1,250." is read as "1250.0" and ".5" as "0.5".
    const double v = (digits.isEmpty() ? QStringLiteral("0") : digits)
                         .append(QLatin1Char('.'))
                         .append(fraction.isEmpty() ? QStringLiteral("0") : fraction)
                         .toDouble(&good);
    if (!good || !std::isfinite(v))
        return 0.0;
    if (ok)
        *ok = true;
    return negative ? -v : v;
}

bool fitsAmountBox(double value)
{
    // Rounding comes before comparing, so 99999999999.994 still fits.
    return std::isfinite(value) && std::fabs(roundMoney(value)) <= LargestAmount;
}

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    // A lone sign or point is no number.
    if (!digits)
        return 0.0;
    return text.mid(start, i - start).toDouble();
}

double roundHalfEven(double value)
{
    // Settle the binary noise first, as roundTo does, then round to even.
    const double settled = std::fabs(value) < 1e12 ? std::round(value * 1e6) / 1e6 : value;
    const double r = std::nearbyint(settled); // the default rounding mode: to nearest, ties to even
    return r == 0.0 ? 0.0 : r;
}

} // namespace kavri
