#pragma once

#include "platform/core/clock.h"
#include "platform/db/rowset.h"
#include "platform/report/layout.h"
#include "platform/report/pages.h"

#include <QDate>

namespace kavri::report {

// One print of a layout: the layout as its start-up step left it, the rows it
// prints (plain rows, or parent rows with their chapters) and the date it
// prints in "%d".
//
//   report::Report r = report::Report::load(":/layouts/accounts/AccList.json");
//   r.layout.setCaption(u"CoName", state.BusinessName);
//   r.data = state.AccListRst;
//   report::showPreview(host, r, messages);
struct Report {
    Layout layout;
    db::RowSet data;
    QDate printDate = kavri::today();

    // Throws LayoutError.
    static Report load(const QString& layoutPath);

    // Throws LayoutError for a field or member the rows do not have.
    PageModel pages() const;
};

} // namespace kavri::report
