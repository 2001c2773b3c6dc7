/*
 * Spells an amount in English by rounding it, splitting it into whole part and cents, and turning
 * the digits of the whole part into words from right to left. Each piece is put in front of the
 * words already found, so "four", "thirty-", "two hundred" and "one thousand," build up 1234.
 */
#include "documents/common/model/amountinwords.h"

#include "platform/core/money.h"

#include <cmath>

namespace kavri::documents {

namespace {

const char* const Units[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const Teens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const Tens[] = {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const Scale[] = {"", "thousand", "million", "billion", "trillion"};

// The words of the whole part, visiting the digits from the units up; each
// group of three that has words carries its scale word, followed by ", "
// when a lower group with words comes after it.
QString wholeWords(const QString& digits)
{
    const int n = int(digits.size());
    // p is the place from the left and k, below, the place from the right: k % 3 is 1 for units, 2
    // for tens and 0 for hundreds of a group.
    const auto digit = [&](int p) { return digits[p - 1].digitValue(); }; // p counts from 1
    QString result;
    bool first = true;
    for (int p = n; p >= 1; --p) {
        const int d = digit(p);
        const int k = n - p + 1;
        if (k % 3 == 1) {
            QString word;
            bool hasWords = true;
            if (p > 1 && digit(p - 1) == 1) {
                word = QString::fromLatin1(Teens[d]) + QLatin1Char(' ');
            } else if (p > 1 && d == 0) {
                // A zero units digit adds no word, but its group still needs the scale word if its
                // tens or hundreds have one: 100000 keeps "thousand", while the last three zeros
                // of 1000 stay silent.
                hasWords = digit(p - 1) != 0 || (p > 2 && digit(p - 2) != 0);
            } else {
                word = QString::fromLatin1(Units[d]) + QLatin1Char(' ');
            }
            if (hasWords && k > 1) {
                // Scale ends at index 4, so a sixteenth digit (k = 16, index 5) must stop here.
                if (k / 3 >= 5)
                    return QStringLiteral("#Error#");
                word += QString::fromLatin1(Scale[k / 3]) + (first ? QStringLiteral(" ") : QStringLiteral(", "));
            }
            if (hasWords)
                first = false;
            result.prepend(word);
        } else if (k % 3 == 2) {
            const bool teen = d == 1; // already read with the units digit
            if (d >= 1 && !teen)
                result.prepend(QString::fromLatin1(Tens[d]) + (digit(p + 1) != 0 ? QStringLiteral("-") : QStringLiteral(" ")));
        } else if (d >= 1) {
            result.prepend(QString::fromLatin1(Units[d]) + QStringLiteral(" hundred "));
        }
    }
    return result;
}

} // namespace

QString AmountInWords(double amount)
{
    const double a = roundMoney(amount);
    if (a < 0)
        return QStringLiteral("minus ") + AmountInWords(-a);
    const double whole = std::floor(a);
    if (whole >= 1e15)
        return QStringLiteral("#Error#");
    // The fraction must be rounded, not cut: 1.15 - 1 is slightly below 0.15 in binary and would
    // give 14 cents instead of 15.
    const long long cents = std::llround((a - whole) * 100.0);
    const QString digits = QString::number(static_cast<long long>(whole));
    const QString words = wholeWords(digits);
    if (words.startsWith(QLatin1Char('#')))
        return words;
    return words + QStringLiteral("and %1/100").arg(cents, 2, 10, QLatin1Char('0'));
}

} // namespace kavri::documents
