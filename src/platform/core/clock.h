#pragma once

#include <QDate>

namespace kavri {

// The day the program takes as today (a new document's date, a conversion's
// date, the end of a default period): the system's date, unless the clock
// was set to a day of its own, as the tests set it so that none of them
// depends on the day it runs.
QDate today();

// Sets the day today() answers; an invalid date gives the system's back.
void setToday(const QDate& day);

} // namespace kavri
