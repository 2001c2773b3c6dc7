#pragma once

#include "largebook.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

namespace kavri::bench {

// Runs `run` five times and prints the median and the slowest time, with what
// the last run reports (rows listed, items costed, ...).
inline void time(const QString& what, const std::function<QString()>& run)
{
    QList<double> times;
    QString result;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        result = run();
        times << clock.nsecsElapsed() / 1e9;
    }
    std::sort(times.begin(), times.end());
    largebook::print(QStringLiteral("%1: %2, median %3 s, slowest %4 s")
                         .arg(what, result)
                         .arg(times[2], 0, 'f', 3)
                         .arg(times.last(), 0, 'f', 3));
}

} // namespace kavri::bench
