#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

#include <utility>

namespace kavri::shell {
struct AppState;
}

// The start and close steps that the list layouts share.
namespace kavri::accounts {

// Start of a list or card layout, in this order: the label CoName gets the
// business name; each of the layout's own labels gets its text; the label
// printbylbl, where the layout has one, gets "Printed By: " and the signed-in
// user's name (prepbylbl "Prepared By: " and the name); the layout's data
// source becomes `source`.
void ListReportInit(report::Report& report, const shell::AppState& state, const db::RowSet& source,
                    const QList<std::pair<QString, QString>>& labels = {});

// Close of a layout: the row set that fed it is closed and the variable that
// held it left empty, so that the next print starts from new rows.
void ReportTerminate(db::RowSet& source);

// Runs ReportTerminate on a row set variable when a print ends, however it ends.
class ReleaseAfterPrint {
public:
    explicit ReleaseAfterPrint(db::RowSet& rows) : rows_(rows) {}
    ~ReleaseAfterPrint() { ReportTerminate(rows_); }
    ReleaseAfterPrint(const ReleaseAfterPrint&) = delete;
    ReleaseAfterPrint& operator=(const ReleaseAfterPrint&) = delete;

private:
    db::RowSet& rows_;
};

} // namespace kavri::accounts
