#pragma once

#include <QString>

namespace kavri::documents {

// An amount in English words with the cents as a fraction of 100, the way
// every document prints its total: 1234 gives "one thousand, two hundred
// thirty-four and 00/100". A negative amount reads "minus " and the words of
// its size. Whole parts beyond the trillions give "#Error#".
QString AmountInWords(double amount);

} // namespace kavri::documents
