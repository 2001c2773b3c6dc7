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
// Sets ok to false for anything else: an empty text, an exponent ("1.5e2"),
// separators out of place ("1,5"). Every amount box reads through it.
double parseAmount(const QString& typed, bool* ok = nullptr);

// The largest amount an amount box shows (14 characters) and the amount in
// words can spell; a larger total is refused, never stored cut.
inline constexpr double LargestAmount = 99999999999.99;
bool fitsAmountBox(double value);

// Whether a box's text reads as a number (parseAmount accepts it).
inline bool isNumeric(const QString& typed)
{
    bool ok = false;
    parseAmount(typed, &ok);
    return ok;
}

// The number a text begins with: leading blanks skipped, a sign allowed, a
// point as the decimal separator; reading stops at the first other
// character. 0 when the text does not begin with a number ("(5.00)", "").
double leadingNumber(const QString& text);

// Rounds to a whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);

} // namespace kavri
