#pragma once

#include "platform/db/rowset.h"
#include "platform/report/layout.h"
#include "platform/report/pages.h"
#include "platform/report/rowbatches.h"

#include <QDate>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace kavri::report {

// Lays a layout out with its rows into pages, a page at a time, as the rows
// arrive: the rows of the outermost level (plain rows, or parent rows with
// their chapters) come in batches, each page is handed on as soon as it is
// full, and nothing but the open page and the batch it reads is held, so a
// print of a year lays out in the memory of one page.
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
// Labels read "%d" as the print date ("dd-MM-yyyy"), "%p" as the page number
// and "%P" as the number of pages, which the stream is told when it starts
// (countPages); told 0, a "%P" stays in the text. A group's sums and counts
// run over its rows; the report's over every row laid out before them (the
// report footer's: every row), unless the figure is given (from SQL, by the
// control's name). Throws LayoutError for a field or sum that names a column
// or member the rows do not have.
class PageStream {
public:
    // Told each page in turn with its number; returns false to stop.
    using PageSink = std::function<bool(Page page, int number)>;

    PageStream(const Layout& layout, const QDate& printDate, int pageCount, PageSink sink);
    ~PageStream();
    PageStream(const PageStream&) = delete;
    PageStream& operator=(const PageStream&) = delete;

    // Only counts the pages: each is handed on empty, and only the texts that
    // can grow are made.
    void countOnly();
    // Groups broken by key columns instead of read from chapters: the rows
    // are the detail's, in the order of their groups, each carrying its
    // groups' columns and a key for each group level (outermost first); a
    // group starts where its key (or one further out) changes. A row whose
    // `detailColumn` is null holds a group without rows (it prints its
    // header and footer only). Group sums and counts run over the group's
    // rows before them (a footer's: every row of the group).
    void breakOn(const QStringList& keys, const QString& detailColumn = {});
    // Sums and counts of the whole report given by control name (any case).
    void giveTotals(const QHash<QString, QVariant>& totals);
    // The same, for the sections laid out before the last row, from all the
    // rows at once (a print that holds them).
    void giveTotalsOf(const db::RowSet& rows);
    // Lays out the next rows; false when the sink asked to stop.
    bool add(const db::RowSet& rows);
    // Lays out the report footer and the last page; false when the sink
    // asked to stop.
    bool finish();

    // The paper, orientation and title of the pages (a roll's length is
    // known only after finish).
    PageModel frame() const;

private:
    class Pager;
    std::unique_ptr<Pager> pager_;
};

// Lays a layout out with all its rows into pages.
PageModel layOut(const Layout& layout, const db::RowSet& rows, const QDate& printDate);

// Puts the number of pages in for the "%P" that a stream told 0 left: of
// every page of a model, or of one page (the count, or what stands for it
// while the pages are still being laid out).
void fillPageCount(PageModel& model);
void fillPageCount(Page& page, const QString& count);

// Whether the layout prints the number of pages ("%P").
bool printsPageCount(const Layout& layout);

// The paper of a layout in twips, as oriented; a roll has the given length.
QSize paperSize(const Layout& layout, int rollLength = 0);

} // namespace kavri::report
