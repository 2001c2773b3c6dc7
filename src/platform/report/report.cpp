/*
 * Lays a print out into pages. pages(), countPages, eachPage and layOutOnce all go through run(),
 * which feeds the rows batch by batch into a PageStream and gives up as soon as the sink or goOn
 * says stop. The passes share pageCount: countPages and layOutOnce fill it, and later passes hand
 * it to their stream, with 0 standing for not counted yet.
 */
#include "platform/report/report.h"

#include "platform/report/layoutfile.h"

namespace kavri::report {

Report Report::load(const QString& layoutPath)
{
    Report r;
    r.layout = loadLayout(layoutPath);
    return r;
}

RowBatches Report::rows() const
{
    if (batches)
        return batches;
    // Held rows go out as one batch, already done in full. A set that is not open is skipped and
    // still counts as read to the end, so run() goes on to finish().
    return [rows = data](const BatchVisit& visit) {
        if (!rows.isOpen())
            return true;
        return visit(rows, rows.count(), rows.count());
    };
}

PageModel Report::pages() const
{
    QList<Page> laid;
    PageModel model = frame();
    run(pageCount.value_or(0), [&laid](Page page, int) {
        laid.append(std::move(page));
        return true;
    }, {}, &model);
    model.pages = std::move(laid);
    fillPageCount(model);
    return model;
}

bool Report::countPages(const std::function<bool(int done, int total)>& goOn)
{
    if (pageCount || !printsPageCount(layout))
        return true;
    int count = 0;
    // The sink drops each page and keeps its number, so the last one is the count. A stopped pass
    // leaves pageCount unset, and the next call counts again.
    if (!run(0, [&count](Page, int number) { count = number; return true; }, goOn, nullptr, true))
        return false;
    pageCount = count;
    return true;
}

bool Report::eachPage(const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn)
{
    return countPages(goOn) && run(pageCount.value_or(0), sink, goOn);
}

bool Report::layOutOnce(const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn)
{
    int count = 0;
    const bool ended = run(pageCount.value_or(0), [&](Page page, int number) {
        count = number;
        return sink(std::move(page), number);
    }, goOn);
    // Only a pass that reached its end gives a true count: stopped at page 3 of 10, it would
    // otherwise leave 3 for later prints.
    if (ended && !pageCount)
        pageCount = count;
    return ended;
}

bool Report::run(int count, const PageStream::PageSink& sink, const std::function<bool(int done, int total)>& goOn,
                 PageModel* frame, bool counting) const
{
    PageStream stream(layout, printDate, count, sink);
    if (counting)
        stream.countOnly();
    if (!groupKeys.isEmpty())
        stream.breakOn(groupKeys, detailColumn);
    stream.giveTotals(totals);
    // Only held, ungrouped rows are all at hand before the first page; batches depend on the
    // totals given above.
    if (!batches && groupKeys.isEmpty() && data.isOpen())
        stream.giveTotalsOf(data);
    const bool read = rows()([&](const db::RowSet& batch, int done, int total) {
        return stream.add(batch) && (!goOn || goOn(done, total));
    });
    if (!read || !stream.finish())
        return false;
    if (frame)
        *frame = stream.frame();
    return true;
}

PageModel Report::frame() const
{
    return PageStream(layout, printDate, 0, [](Page, int) { return false; }).frame();
}

} // namespace kavri::report
