#pragma once

#include <QString>

namespace kavri {

// Rounds half away from zero to the given number of decimals, after removing
// the binary noise of the multiplication (2.675 is stored as 2.67499999...).
double roundTo(double value, int decimals);

// Amounts are rounded to cents before they are stored, summed or compared.
inline double roundMoney(double value) { return roundTo(value, 2); }

// True when two amounts differ by less than half a cent.
inline bool sameMoney(double a, double b) { return roundMoney(a - b) == 0.0; }

// A number as the user typed it: "1,250.50", "-3", "(250.00)" for -250.
// Sets ok to false for anything else (an empty text is not a number).
double parseAmount(const QString& typed, bool* ok = nullptr);

} // namespace kavri
