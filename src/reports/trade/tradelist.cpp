/*
 * Turns filter conditions into shown rows, totals and print data for the two kinds of view. A
 * list's show() builds a keyed query and one totals statement; a group's show() runs one grouped
 * statement, holds the rows and adds up its totals from them. Both leave the rows in rows_ and the
 * filters in filters_, so show() has to succeed before rows are printed. A list also keeps
 * listed_, a second pointer to the object rows_ owns, which the batch print reads type by type.
 */
#include "reports/trade/tradeparts.h"

#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"

namespace kavri::reports {

QList<Column> typedPrintColumns(const TradePart& part)
{
    // Works on a copy, so the view's shared columns do not gain TranType. The added column has no
    // caption and no width: it is there to give inTypeGroups the value it joins on.
    QList<Column> columns = part.columns().print;
    columns << numberColumn(QStringLiteral("TranType"), QString(), 0);
    return columns;
}

db::RowSet inTypeGroups(const TradeReader& reader, const db::RowSet& details)
{
    // Closed rows go back as they are, so a caller can still test isOpen(), as
    // TradeGroups::printFeed does.
    if (!details.isOpen())
        return details;
    return shaping::attach(reader.typeGroups(), QStringLiteral("Details"), QStringLiteral("TranType"), details,
                           QStringLiteral("TranType"));
}

void TradeList::show(const Condition& filters, const QStringList& totalled)
{
    const Trade& t = reader_.trade;
    filters_ = filters;
    // listed_ points into what rows_ owns, so both are cleared together. If a statement below
    // throws, shown() is false and no pointer to the old rows is left.
    listed_ = nullptr;
    rows_.reset();
    totals_.clear();
    Source s = sourceOf(t, reader_.view);
    const QString where = s.where + filters.sql;
    // The year's value goes first because s.where stands before the filters' text in the
    // condition, and values are bound in order.
    const QVariantList params = QVariantList{reader_.state.CurrentFYID} + filters.params;
    const KeptScope scope = reader_.keptScope(filters);
    db::KeysetQuery q;
    // readBy may change s.table, so it must run before the from clauses are built from s.
    readBy(s, q, scope);
    q.from = s.from();
    // fromFor is given the text that will use the source: here the condition alone, for the totals
    // below their sums as well.
    q.countFrom = s.fromFor(where);
    q.where = where;
    q.params = params;
    q.spans = true;
    // Without a filter, or with those of the party and of his type, region
    // or sector, or of the documents' employee and his department alone, the
    // year's days are counted and totalled from the sums the book keeps, of
    // every party, of the one or of those the filters keep; another filter
    // reads the year's lines (documents).
    const bool kept = scope.kept;
    QStringList sums;
    describe(q, sums, s, kept);
    QString keptFrom;
    if (kept) {
        const KeptDays days = keptDays();
        keptFrom = keptOfYear(t, days.table, days.type, scope);
        q.spanCounts = keptSpans(t, days.table, days.type, days.counted, scope);
    }
    // The kept statements take the scope's own values, not params, since their condition comes
    // from the scope and not from where.
    q.spanParams = scope.params;
    const db::RowSet totals =
        kept ? reader_.db.rows(QStringLiteral("SELECT %1 %2").arg(sums.join(QStringLiteral(", ")), keptFrom), scope.params)
             : reader_.db.rows(QStringLiteral("SELECT %1 %2 WHERE %3")
                            .arg(sums.join(QStringLiteral(", ")), s.fromFor(sums.join(QString()) + where), where),
                        params);
    auto listed = std::make_unique<KeysetRows>(reader_.db, q);
    listed_ = listed.get();
    rows_ = std::move(listed);
    for (const QString& field : totalled)
        totals_.insert(field, roundMoney(totals.value(field).toDouble()));
}

db::RowSet TradeList::printRows(Progress& progress)
{
    return inTypeGroups(reader_, reports::printRows(typedPrintColumns(*this), *rows_, progress));
}

std::optional<PrintFeed> TradeList::printFeed(Progress&)
{
    return PrintFeed{printBatches(db::PagedRows::ReadAllRows), {}, {QStringLiteral("TranType")}, QStringLiteral("Line")};
}

namespace {

// The most days a read of the print takes: a party's lines are read through
// the index of every line by day, so a read of its sparse days reads every
// line of them (a week of the 1M book's sales, about 17,000 lines).
constexpr int DaysPerRead = 7;

} // namespace

// The function returned captures this and reads listed_ when it is called, so the part must still
// exist then, and a show() in between changes what is printed.
report::RowBatches TradeList::printBatches(int rowsPerRead) const
{
    const QList<Column> columns = typedPrintColumns(*this);
    return [this, columns, rowsPerRead](const report::BatchVisit& visit) {
        // True means the run ended without being stopped, even with nothing to visit; false means
        // that a visit asked to stop.
        if (!listed_)
            return true;
        const db::RowSet types = reader_.typeGroups();
        const QString ofType = sourceOf(reader_.trade, reader_.view).type + QStringLiteral(" = ?");
        const int total = listed_->count();
        // Rows of the types already finished. With types of 40 and 25 rows, a page of the second
        // with done at 10 reports 50 of 65.
        int before = 0;
        for (int t = 0; t < types.count(); ++t) {
            const QVariant type = types.value(t, u"TranType");
            const QVariant typeName = types.value(t, u"TypeName");
            int read = 0;
            const auto withType = [&](const db::RowSet& page, int done, int) {
                read = done;
                // The two columns are appended in the same order as the values below: the type's
                // name, then a 1 that marks a real line.
                db::RowSet typed(page.columns() + QStringList{QStringLiteral("TypeName"), QStringLiteral("Line")});
                for (int i = 0; i < page.count(); ++i)
                    typed.addRow(page.rowValues(i) << typeName << 1);
                typed.acceptChanges();
                return visit(typed, before + done, total);
            };
            if (!printBatchesWhere(columns, *listed_, ofType, {type}, rowsPerRead, DaysPerRead)(withType))
                return false;
            // A type without rows still gets one row, with Line null, so that its group reaches
            // the print. It adds nothing to the progress count.
            if (read == 0) {
                db::RowSet none(QStringList{QStringLiteral("TranType"), QStringLiteral("TypeName"), QStringLiteral("Line")});
                none.addRow({type, typeName, QVariant()});
                none.acceptChanges();
                if (!visit(none, before, total))
                    return false;
            }
            before += read;
        }
        return true;
    };
}

void TradeGroups::show(const Condition& filters, const QStringList& totalled)
{
    filters_ = filters;
    rows_.reset();
    totals_.clear();
    const Statement st = grouped(false);
    auto held = std::make_unique<HeldRows>(reader_.db.rows(st.sql, st.params));
    // Totals come from the held rows, with no second statement. Rounding is done once on the sum,
    // so rounding differences of single rows do not add up.
    for (const QString& field : totalled) {
        double sum = 0;
        for (int i = 0; i < held->count(); ++i)
            sum += held->value(i, field).toDouble();
        totals_.insert(field, roundMoney(sum));
    }
    // rows_ is set last: held is still needed for the totals above, and a failed statement leaves
    // the part not shown.
    rows_ = std::move(held);
}

TradeGroups::Read TradeGroups::read() const
{
    Source s = sourceOf(reader_.trade, reader_.view);
    const QString where = s.where + filters_.sql;
    // where has already copied s.where, so s can be moved into the result.
    return {std::move(s), where, QVariantList{reader_.state.CurrentFYID} + filters_.params, reader_.keptScope(filters_)};
}

std::optional<PrintFeed> TradeGroups::printFeed(Progress& progress)
{
    PrintFeed feed;
    feed.held = shown() ? printRows(progress) : db::RowSet();
    return feed.held.isOpen() ? std::optional(feed) : std::nullopt;
}

} // namespace kavri::reports
