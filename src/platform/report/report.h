#pragma once

#include "platform/core/clock.h"
#include "platform/db/rowset.h"
#include "platform/report/layout.h"
#include "platform/report/pager.h"
#include "platform/report/pages.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace kavri::report {

// One print of a layout: the layout as its start-up step left it, the rows it
// prints and the date it prints in "%d". The rows are either held (`data`:
// plain rows, or parent rows with their chapters) or, for a long print, read
// a batch at a time while its pages are laid out (`batches`), so that no print
// of a year holds its rows or its pages.
//
//   report::Report r = report::Report::load(":/layouts/accounts/AccList.json");
//   r.layout.setCaption(u"CoName", state.BusinessName);
//   r.data = state.AccListRst;
//   report::showPreview(host, r, messages);
struct Report {
    Layout layout;
    db::RowSet data;
    RowBatches batches;               // read instead of data when given
    // Batches of detail rows that carry their groups' keys (PageStream::breakOn).
    QStringList groupKeys;
    QString detailColumn;
    QHash<QString, QVariant> totals;  // the whole report's sums and counts from SQL, by control name
    std::optional<int> pageCount;     // the pages, once counted
    QDate printDate = kavri::today();

    // Throws LayoutError.
    static Report load(const QString& layoutPath);

    // Every page at once. Throws LayoutError for a field or member the rows
    // do not have.
    PageModel pages() const;

    // The rows a batch at a time: the batches, or the held rows as one.
    RowBatches rows() const;

    // Counts the pages first where the layout prints their number (a print
    // that reads its rows in batches); `goOn` is told the rows read so far
    // and may stop it. False when stopped.
    bool countPages(const std::function<bool(int done, int total)>& goOn = {});

    // Lays the pages out one at a time, each handed to `sink` as soon as it
    // is laid out ("%P" from the count, counted first when not yet); `goOn`
    // is told the rows read so far. False when either stopped it.
    bool eachPage(const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn = {});

    // Lays the pages out in one pass, each handed to `sink` as soon as it is
    // laid out: where the pages are not counted yet, their "%P" stays in the
    // texts (fillPageCount puts it in), and the count is kept once the last
    // page is laid out. False when either stopped it.
    bool layOutOnce(const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn = {});

    // The paper, orientation and title (a roll's length only from its pages).
    PageModel frame() const;

private:
    // One pass over the rows into a stream of pages; the frame as it ended.
    bool run(int count, const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn,
             PageModel* frame = nullptr, bool counting = false) const;
};

} // namespace kavri::report
