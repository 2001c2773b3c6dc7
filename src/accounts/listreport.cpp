/*
 * Fills in the captions and rows of a report before it is shown, and closes and empties its row
 * set afterwards.
 */
#include "accounts/listreport.h"

#include "shell/appstate.h"

namespace kavri::accounts {

void ListReportInit(report::Report& report, const shell::AppState& state, const db::RowSet& source,
                    const QList<std::pair<QString, QString>>& labels)
{
    report.layout.setCaption(u"CoName", state.BusinessName);
    // These come after CoName, so a list that names CoName too would replace the business name.
    for (const auto& [name, text] : labels)
        report.layout.setCaption(name, text);
    if (report::Control* printBy = report.layout.find(u"printbylbl"))
        printBy->caption = QStringLiteral("Printed By: ") + state.CurrentUserName;
    if (report::Control* preparedBy = report.layout.find(u"prepbylbl"))
        preparedBy->caption = QStringLiteral("Prepared By: ") + state.CurrentUserName;
    report.data = source;
}

void ReportTerminate(db::RowSet& source)
{
    source.close();
    source = db::RowSet();
}

} // namespace kavri::accounts
