/*
 * Lets checkFilters find the refusal and rewrites only its text, leaving the filter's kind for the
 * caller to find the control by.
 */
#include "reports/analyses/analysisfilters.h"

namespace kavri::reports {

std::optional<FilterRefusal> analysisRefusal(const QList<Choice>& choices, Command command, bool printSays)
{
    std::optional<FilterRefusal> refusal = checkFilters(choices, command);
    if (!refusal)
        return refusal;
    const QString& noun = describeFilter(refusal->kind).noun;
    // With printSays the button decides the verb, without it the filter does: an employee refused
    // on Display still reads "print".
    const bool print = printSays ? command == Command::Print : refusal->kind == FilterKind::Employee;
    refusal->failure.text = QStringLiteral("Select a valid %1 to %2 analysis")
                                .arg(noun.isEmpty() ? QStringLiteral("choice") : noun,
                                     print ? QStringLiteral("print") : QStringLiteral("view"));
    return refusal;
}

} // namespace kavri::reports
