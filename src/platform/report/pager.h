#pragma once

#include "platform/db/rowset.h"
#include "platform/report/layout.h"
#include "platform/report/pages.h"

#include <QDate>

namespace kavri::report {

// Lays a layout out with its rows into pages.
//
// Sections print as bands: the report header once at the top of the first
// page, the page header at the top of every page (below the report header on
// the first), for each row of the outermost level its group header, the
// levels below it and its group footer, the detail once per row of the
// innermost level, the report footer after the last band, and the page footer
// at the foot of every page. A band never breaks across pages: one that does
// not fit the space left starts a new page. A group header that keeps
// together starts a new page with the band that follows it. A section with a
// page break after it ends its page. Can-grow texts take as many lines as
// their text needs and push down what lies below them in their band.
//
// Labels read "%d" as printDate ("dd-MM-yyyy"), "%p" as the page number and
// "%P" as the number of pages. Throws LayoutError for a field or sum that
// names a column or member the rows do not have.
PageModel layOut(const Layout& layout, const db::RowSet& rows, const QDate& printDate);

// The paper of a layout in twips, as oriented; a roll has the given length.
QSize paperSize(const Layout& layout, int rollLength = 0);

} // namespace kavri::report
