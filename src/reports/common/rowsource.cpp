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
                for (qsizetype c = 0; c < at.size(); ++c)
                    values[c] = at[c] >= 0 ? page.value(i, at[c]) : QVariant();
                all.addRow(values);
            }
        },
        progress);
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

db::RowSet printRows(const QList<Column>& columns, RowSource& rows, Progress& progress)
{
    QStringList fields;
    for (const Column& c : columns)
        fields << c.field;
    db::RowSet printed(fields);
    const bool done = rows.forEachPage(
        [&](const db::RowSet& page) {
            QList<int> at;
            for (const Column& c : columns)
                at << page.columnIndex(c.field);
            QVariantList values(columns.size());
            for (int i = 0; i < page.count(); ++i) {
                for (int c = 0; c < columns.size(); ++c) {
                    // The layout formats amounts and dates with the column's
                    // print format; a flag is printed as its text.
                    const QVariant stored = page.value(i, at[c]);
                    values[c] = columns[c].kind == ColumnKind::YesNo ? columns[c].value(stored) : stored;
                }
                printed.addRow(values);
            }
        },
        progress);
    if (!done)
        return db::RowSet();
    printed.acceptChanges();
    printed.moveFirst();
    return printed;
}

} // namespace kavri::reports
