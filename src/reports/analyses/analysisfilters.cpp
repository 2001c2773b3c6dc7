#include "reports/analyses/analysisfilters.h"


namespace kavri::reports {

namespace {

QString noun(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Party: return QStringLiteral("party");
    case FilterKind::Region:
    case FilterKind::SubRegion: return QStringLiteral("region");
    case FilterKind::Sector: return QStringLiteral("sector");
    case FilterKind::Department: return QStringLiteral("department");
    case FilterKind::Employee: return QStringLiteral("employee");
    default: break;
    }
    return QStringLiteral("choice");
}

} // namespace

std::optional<FilterRefusal> analysisRefusal(const QList<Choice>& choices, Command command, bool printSays)
{
    std::optional<FilterRefusal> refusal = checkFilters(choices, command);
    if (!refusal)
        return refusal;
    const bool print = printSays ? command == Command::Print : refusal->kind == FilterKind::Employee;
    refusal->failure.text = QStringLiteral("Select a valid %1 to %2 analysis")
                                .arg(noun(refusal->kind), print ? QStringLiteral("print") : QStringLiteral("view"));
    return refusal;
}

} // namespace kavri::reports
