#pragma once

#include "reports/common/filters.h"

namespace kavri::reports {

// The refusal of a ticked filter without a valid choice, in the words of the
// analysis and profit windows ("Select a valid party to view analysis"),
// checked in the order of every report window. `printSays`: Print asks to
// "print analysis" (the purchase analysis, the profit windows); otherwise
// every button asks to "view analysis", but for the employee, which always
// asks to "print analysis".
std::optional<FilterRefusal> analysisRefusal(const QList<Choice>& choices, Command command, bool printSays);

} // namespace kavri::reports
