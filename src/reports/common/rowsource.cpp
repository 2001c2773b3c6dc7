#include "reports/common/rowsource.h"

#include "reports/common/progress.h"

namespace kavri::reports {

db::RowSet RowSource::all(Progress& progress)
{
    db::RowSet all(columns());
    const bool done = forEachPage(
        [&all](const db::RowSet& page) {
            for (int i = 0; i < page.count(); ++i)
                all.addRow(page.rowValues(i));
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

QVariant PagedRows::value(int row, QStringView column)
{
    if (row < 0 || row >= count_)
        return {};
    const db::RowSet& rows = page(row / PageSize);
    const int at = row % PageSize;
    return at < rows.count() ? rows.value(at, column) : QVariant();
}

const db::RowSet& PagedRows::page(int index)
{
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        if (pages_[i].index == index) {
            pages_.move(i, 0);
            return pages_.first().rows;
        }
    }
    const db::RowSet* previous = nullptr;
    for (const Kept& kept : pages_)
        if (kept.index == index - 1)
            previous = &kept.rows;
    db::RowSet rows = readPage(index * PageSize, PageSize, previous);
    pages_.prepend(Kept{index, std::move(rows)});
    if (pages_.size() > KeptPages)
        pages_.removeLast();
    return pages_.first().rows;
}

bool PagedRows::forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress)
{
    for (int index = 0; index * PageSize < count_; ++index) {
        visit(page(index));
        if (!progress.advance(std::min(count_, (index + 1) * PageSize), count_))
            return false;
    }
    return true;
}

} // namespace kavri::reports
