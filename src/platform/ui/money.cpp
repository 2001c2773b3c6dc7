#include "platform/ui/money.h"

#include <cmath>

namespace kavri {

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // 2.675 * 100 is 267.49999999999997: settle the last bits first.
    if (std::fabs(scaled) < 1e12)
        scaled = std::round(scaled * 1e6) / 1e6;
    const double r = std::round(scaled) / scale; // std::round is half away from zero
    return r == 0.0 ? 0.0 : r;                   // no negative zero
}

double parseAmount(const QString& typed, bool* ok)
{
    QString t = typed.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    t.remove(QLatin1Char(','));
    bool good = !t.isEmpty();
    double v = good ? t.toDouble(&good) : 0.0;
    if (!good || !std::isfinite(v)) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    if (ok)
        *ok = true;
    return negative ? -v : v;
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
