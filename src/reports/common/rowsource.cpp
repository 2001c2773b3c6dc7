/*
 * Passes a report's rows on a page at a time, whether they are held in memory or read from the
 * database. In each source's forEachPage the visitor gets a page first and the progress is asked
 * afterwards, so a stop takes effect between pages. The print functions build on that pass:
 * printRows collects it into one row set, while the batch functions return a function that reads
 * nothing until it is called. That function keeps only a reference to its source and starts again
 * from the first row at each call.
 */
#include "reports/common/rowsource.h"

#include "reports/common/progress.h"

namespace kavri::reports {

db::RowSet RowSource::all(Progress& progress)
{
    db::RowSet all(columns());
    const bool done = forEachPage(
        [&all](const db::RowSet& page) {
            // A page may hold fewer columns than the source names (a list
            // read whole leaves its key out): each value goes by name.
            QList<int> at;
            for (const QString& column : all.columns())
                at << page.columnIndex(column);
            QVariantList values(at.size());
            for (int i = 0; i < page.count(); ++i) {
                // Index -1 marks a column the page lacks. With columns A, B, C and a page of C, A,
                // `at` is 1, -1, 0, and the page's row 7, 5 is added as 5, null, 7.
                for (qsizetype c = 0; c < at.size(); ++c)
                    values[c] = at[c] >= 0 ? page.value(i, at[c]) : QVariant();
                all.addRow(values);
            }
        },
        progress);
    // Rows gathered before a stop are dropped, so that a part can't pass for the whole.
    if (!done)
        return db::RowSet();
    all.acceptChanges();
    all.moveFirst();
    return all;
}

QVariant HeldRows::value(int row, QStringView column)
{
    if (row < 0 || row >= count())
        return {};
    return rows_.value(row, column);
}

bool HeldRows::forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress)
{
    // The held rows go out as a single page, even when there are none. The progress is asked only
    // after that, so false here can follow a visit that already saw every row.
    visit(rows_);
    return progress.advance(count(), count());
}

bool PagedSource::forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress)
{
    const int total = count();
    return pages().forEachPage([&](const db::RowSet& page, int done) {
        visit(page);
        return progress.advance(done, total);
    });
}

// The report's own pages, read by its readPage.
class PagedRows::Pages : public db::PagedRows {
public:
    // Made while the owner is still being constructed, so only the reference is kept here: the
    // owner's readPage is pure virtual until the derived report is complete.
    Pages(reports::PagedRows& owner, QStringList columns, int count)
        : db::PagedRows(std::move(columns), count), owner_(owner)
    {
    }

protected:
    db::RowSet readPage(int first, int size, const db::RowSet* previous) override
    {
        return owner_.readPage(first, size, previous);
    }

private:
    reports::PagedRows& owner_;
};

PagedRows::PagedRows(QStringList columns, int count)
    : pages_(std::make_unique<Pages>(*this, std::move(columns), count))
{
}

PagedRows::~PagedRows() = default;

db::PagedRows& PagedRows::pages() const
{
    return *pages_;
}

namespace {

// The rows of a page as a print shows them: amounts and dates as stored (the
// layout formats them with the column's print format), a flag or an empty
// amount in the words the grid shows.
db::RowSet printPage(const QList<Column>& columns, const QStringList& fields, const db::RowSet& page)
{
    db::RowSet printed(fields);
    QList<int> at;
    for (const Column& c : columns)
        at << page.columnIndex(c.field);
    QVariantList values(columns.size());
    for (int i = 0; i < page.count(); ++i) {
        for (int c = 0; c < columns.size(); ++c)
            values[c] = columns[c].printValue(page.value(i, at[c]));
        printed.addRow(values);
    }
    printed.acceptChanges();
    return printed;
}

QStringList fieldsOf(const QList<Column>& columns)
{
    QStringList fields;
    for (const Column& c : columns)
        fields << c.field;
    return fields;
}

// Tells the source to stop once a visit has said so.
class StopWhenTold : public Progress {
public:
    explicit StopWhenTold(const bool& goOn) : goOn_(goOn) {}
    bool advance(int, int) override { return goOn_; }

private:
    const bool& goOn_;
};

report::RowBatches batchesOf(RowSource& rows, const std::function<db::RowSet(const db::RowSet& page)>& shape)
{
    return [&rows, shape](const report::BatchVisit& visit) {
        bool goOn = true;
        int done = 0;
        const int total = rows.count();
        StopWhenTold stop(goOn);
        rows.forEachPage(
            [&](const db::RowSet& page) {
                // Keeps a visitor that has refused a page from getting another, whatever the
                // source does with the answer of `stop`.
                if (!goOn)
                    return;
                // Counted before the visit, so the page in hand is included: 250 rows in pages of
                // 100 are told as 100, 200 and 250 of 250.
                done += page.count();
                goOn = visit(shape(page), done, total);
            },
            stop);
        return goOn;
    };
}

} // namespace

db::RowSet printRows(const QList<Column>& columns, RowSource& rows, Progress& progress)
{
    const QStringList fields = fieldsOf(columns);
    db::RowSet printed(fields);
    const bool done = rows.forEachPage(
        [&](const db::RowSet& page) {
            const db::RowSet shown = printPage(columns, fields, page);
            for (int i = 0; i < shown.count(); ++i)
                printed.addRow(shown.rowValues(i));
        },
        progress);
    if (!done)
        return db::RowSet();
    printed.acceptChanges();
    printed.moveFirst();
    return printed;
}

report::RowBatches printBatches(QList<Column> columns, RowSource& rows)
{
    // Taken before `columns` is moved into the function below, after which the names could no
    // longer be read from it.
    const QStringList fields = fieldsOf(columns);
    return batchesOf(rows, [columns = std::move(columns), fields](const db::RowSet& page) {
        return printPage(columns, fields, page);
    });
}

report::RowBatches printBatches(RowSource& rows)
{
    return batchesOf(rows, [](const db::RowSet& page) { return page; });
}

report::RowBatches printBatchesWhere(QList<Column> columns, KeysetRows& rows, QString condition, QVariantList params,
                                     int rowsPerRead, int spansPerRead)
{
    return [columns = std::move(columns), &rows, condition = std::move(condition), params = std::move(params),
            rowsPerRead, spansPerRead](const report::BatchVisit& visit) {
        const QStringList fields = fieldsOf(columns);
        const int total = rows.count();
        // The visitor's answer goes straight back to the keyset reader, which also counts `done`,
        // so the flag and counter of batchesOf are not needed.
        return rows.keyset().forEachPageWhere(condition, params, rowsPerRead, spansPerRead,
                                              [&](const db::RowSet& page, int done) {
                                                  return visit(printPage(columns, fields, page), done, total);
                                              });
    };
}

} // namespace kavri::reports
