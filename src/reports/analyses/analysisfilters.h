#pragma once

#include "reports/common/filters.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The period line of the analysis and profit prints: the period when its box
// is ticked, else "For The Period Ended On  " and the day the report stands
// on (today, or the year's last day once the year has ended).
QString periodHeading(bool ticked, const Period& period, const shell::AppState& state);

// The refusal of a ticked filter without a valid choice, in the words of the
// analysis and profit windows ("Select a valid party to view analysis"),
// checked in the order of every report window. `printSays`: Print asks to
// "print analysis" (the purchase analysis, the profit windows); otherwise
// every button asks to "view analysis", but for the employee, which always
// asks to "print analysis".
std::optional<FilterRefusal> analysisRefusal(const QList<Choice>& choices, Command command, bool printSays);

} // namespace kavri::reports
