/*
 * Derives a list's totals boxes, total texts and print rows from its columns, and fills the two
 * kinds of list: one held whole in memory, the other read by key with its sums taken in a separate
 * statement. select has to succeed before the rows are used, and shown tells whether it did.
 */
#include "reports/common/listreport.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"

namespace kavri::reports {

QList<TotalBox> ListReport::totalBoxes() const
{
    QList<TotalBox> boxes;
    const QList<Column>& shown = gridColumns();
    // The column's index serves as both ends of its box: totalled columns 3 and 5 give boxes 3..3
    // and 5..5.
    for (int c = 0; c < shown.size(); ++c)
        if (shown[c].total)
            boxes << TotalBox{shown[c].field, {}, c, c};
    return boxes;
}

QStringList ListReport::totalled() const
{
    QStringList fields;
    for (const TotalBox& box : totalBoxes())
        fields << box.field;
    return fields;
}

QString ListReport::totalText(QStringView field) const
{
    const Column* column = findColumn(gridColumns(), field);
    const bool count = column && column->kind == ColumnKind::Number;
    return fmt::number(total(field), count ? QStringLiteral("#,##0; (#,##0)") : fmt::BoxAmountGrouped);
}

std::optional<PrintFeed> ListReport::printFeed(Progress&)
{
    return PrintFeed{printBatches(printColumns(), rows())};
}

void HeldList::select(const Selection& chosen)
{
    // Lowered first, so a read that throws leaves the list not shown, even though rows_ still
    // holds the earlier rows.
    shown_ = false;
    rows_ = HeldRows(read(chosen));
    shown_ = true;
}

void KeysetList::select(const Selection& chosen)
{
    chosen_ = chosen;
    // Dropped before anything is read: if a statement below throws, shown() is false and no old
    // total survives.
    rows_.reset();
    totals_.clear();
    const db::KeysetQuery q = query(chosen);
    const QList<Sum> wanted = sums();
    if (!wanted.isEmpty()) {
        QStringList terms;
        for (const Sum& sum : wanted)
            terms << sum.sql + QStringLiteral(" AS ") + sum.field;
        const SummedRows summed = summedRows(q);
        // A sum of SUM(t.Received) named Received becomes "SUM(t.Received) AS Received". Passing
        // all three texts to one arg call fills them in a single pass, so a percent sign within
        // the SQL is not taken for a placeholder.
        const db::RowSet totals = db_.rows(
            QStringLiteral("SELECT %1 %2 WHERE %3").arg(terms.join(QStringLiteral(", ")), summed.from, summed.where),
            summed.params);
        for (const Sum& sum : wanted)
            totals_.insert(sum.field, roundMoney(totals.value(sum.field).toDouble()));
    }
    rows_ = std::make_unique<KeysetRows>(db_, q);
}

double KeysetList::total(QStringView field) const
{
    // A field that was not summed gives 0.
    return totals_.value(field.toString());
}

} // namespace kavri::reports
