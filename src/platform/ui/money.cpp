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

} // namespace kavri
