/*
 * Computes the stock ledger of one item from `StockFlow`: the quantity brought forward, the totals
 * of the period and its lines with a running balance. `ItemLedger::show` has to come first; it
 * sums the figures in the database and sets up `LedgerRows`, which reads the lines a page at a
 * time when they are wanted. The captions and period lines then use the results `show` kept. Sums
 * and pages share one condition, built by `ItemLines`, so the closing balance and the last line's
 * balance are counted over the same lines.
 */
#include "reports/stock/itemledger.h"

#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <algorithm>

namespace kavri::reports {

namespace {

// The names follow the select list in `LedgerRows::query`, in the same order. `FlowId` has no grid
// column but is carried because the next page starts after it.
const QStringList LedgerColumns = {"TranNo",   "TranType", "TranDate",  "TranRefLong", "TranRefShort", "Text1",
                                   "StockIn",  "StockOut", "Unit",      "Rate",        "GrossAmt",     "DiscRate",
                                   "DiscAmt",  "ItemValue", "Balance",  "LocationName", "FlowId"};

// The lines of one item a ledger lists, as bound values: the item, the year,
// the location (every line with one, or the chosen one's) and the dates
// from `fromBound` up to before `toBound`.
struct ItemLines {
    // `condition` and `params` form a pair: the values are bound by position as item, year, lower
    // date, upper date and then the location, if one is chosen. A change to one needs the same
    // change to the other.
    QString itemCode;
    int fyid = 0;
    std::optional<qint64> location;
    QString fromBound;
    QString toBound;

    QString locationCondition() const
    {
        // Written without a table alias because `show` also uses it on the earlier stock;
        // `condition` puts its own `f.` in front. Without a chosen location there is no
        // placeholder, and `locationParams` is empty to match.
        return location ? QStringLiteral("LocationID = ?") : QStringLiteral("LocationID > 0");
    }
    QVariantList locationParams() const
    {
        return location ? QVariantList{*location} : QVariantList{};
    }
    QString condition() const
    {
        // The lower bound is included and the upper one is not, so the upper bound must lie beyond
        // the last day wanted.
        return QStringLiteral("f.ItemCode = ? AND f.DocFYID = ? AND f.DocCancel = 0 AND f.DocInvLedger = 0"
                              " AND f.DocDate >= ? AND f.DocDate < ? AND f.")
               + locationCondition();
    }
    QVariantList params(const QString& from = {}) const
    {
        return QVariantList{itemCode, fyid, from.isNull() ? fromBound : from, toBound} + locationParams();
    }
};

// The ledger's rows a page at a time, with the running balance after each
// line, counted on from the brought-forward quantity. A page goes on from
// the page before it when that is at hand; otherwise it starts after the
// lines before its first row, summed in the index.
class LedgerRows : public PagedRows {
public:
    // `count` has to be the number of lines that meet the condition of `lines`, and
    // `broughtForward` the balance just before the first of them.
    LedgerRows(db::Db& db, ItemLines lines, double broughtForward, int count)
        : PagedRows(LedgerColumns, count), db_(db), lines_(std::move(lines)), broughtForward_(broughtForward)
    {
    }

protected:
    // Needs two things for a page: the key of the line before it and the balance after that line.
    // They come from the previous page, from the brought-forward quantity, or from a sum over the
    // earlier lines.
    db::RowSet readPage(int first, int size, const db::RowSet* previous) override
    {
        if (previous && !previous->isEmpty()) {
            // The last row of the previous page already holds both, so reading straight down costs
            // one query per page.
            const int last = previous->count() - 1;
            return withBalances(query({previous->value(last, u"TranDate"), previous->value(last, u"FlowId")}, size),
                                previous->value(last, u"Balance").toDouble());
        }
        // The first page has no line before it; handling it here also keeps the offset `first - 1`
        // below from becoming -1.
        if (first == 0)
            return withBalances(query({}, size), broughtForward_);
        // The order must be the same as in `query`, or the lines summed would not be the ones that
        // precede the page.
        const QString earlier = QStringLiteral("SELECT f.DocDate, f.FlowId, COALESCE(f.StockIn, 0) AS QtyIn,"
                                               " COALESCE(f.StockOut, 0) AS QtyOut FROM StockFlow f"
                                               " WHERE %1 ORDER BY f.DocDate, f.FlowId")
                                    .arg(lines_.condition());
        const QVariantList params = lines_.params();
        // The limit sits inside the subquery so that it cuts the lines before they are summed. For
        // a page starting at row 200, rows 0 to 199 are added up; with 10 brought forward, 50 in
        // and 20 out, the page starts from 40.
        const db::RowSet sums = db_.rows(
            QStringLiteral("SELECT SUM(e.QtyIn) AS QtyIn, SUM(e.QtyOut) AS QtyOut FROM (%1 LIMIT ?) e").arg(earlier),
            QVariantList(params) << first);
        // Offset `first - 1` picks the last line before the page, row 199 in that case, and its
        // date and `FlowId` become the key.
        const db::RowSet key = db_.rows(earlier + QStringLiteral(" LIMIT 1 OFFSET ?"), QVariantList(params) << first - 1);
        return withBalances(query({key.value(u"DocDate"), key.value(u"FlowId")}, size),
                            broughtForward_ + sums.value(u"QtyIn").toDouble() - sums.value(u"QtyOut").toDouble());
    }

private:
    // The page of lines after the line of `key` (date and line), or from the
    // first when none is given.
    db::RowSet query(const QVariantList& key, int size) const
    {
        // The left joins keep a line whose transaction, document type or location is not found, so
        // the number of rows still matches the count. An unset part of a reference is replaced by
        // empty text, since joining NULL with `||` would make the whole reference NULL. `Balance`
        // is a placeholder that `withBalances` fills.
        static const QString sql = QStringLiteral(
            "SELECT f.TranNo, f.DocType AS TranType, f.DocDate AS TranDate,"
            " COALESCE(tt.Name, '') || ' No. ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefLong,"
            " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
            " t.Text1, f.StockIn, f.StockOut, f.Unit, f.Rate, f.GrossAmt, f.DiscRate, f.DiscAmt, f.ItemValue,"
            " NULL AS Balance, l.LocationName, f.FlowId"
            " FROM StockFlow f"
            " LEFT JOIN Transactions t ON t.TranNo = f.TranNo"
            "%1%2"
            " WHERE %3%4"
            " ORDER BY f.DocDate, f.FlowId LIMIT ?");
        // Date and `FlowId` are compared as a pair. After a line with `FlowId` 57, the page goes
        // on with the same day's lines above 57 and then with later days; comparing dates alone
        // would lose or repeat lines of that day.
        const QString after = key.isEmpty() ? QString() : QStringLiteral(" AND (f.DocDate, f.FlowId) > (?, ?)");
        // The values follow the placeholders in the text: those of the condition, the key if there
        // is one, and the page size last.
        return db_.rows(sql.arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("f.DocType")),
                                masterJoin(Master::Location, QStringLiteral("l"), QStringLiteral("f.LocationID")),
                                lines_.condition(), after),
                        lines_.params() + key << size);
    }

    // Takes the balance before the first row and stores the one after each row: from 10, a line
    // with 5 in gives 15 and the next with 3 out gives 12. A NULL quantity counts as 0.
    static db::RowSet withBalances(db::RowSet rows, double balance)
    {
        for (int i = 0; i < rows.count(); ++i) {
            balance += rows.value(i, u"StockIn").toDouble() - rows.value(i, u"StockOut").toDouble();
            rows.setValue(i, u"Balance", balance);
        }
        // The balances are computed values, not edits, so the rows are handed on with no pending
        // changes.
        rows.acceptChanges();
        return rows;
    }

    // Held by reference, so the database must outlive the rows, which go on querying it after
    // `show` has returned.
    db::Db& db_;
    ItemLines lines_;
    double broughtForward_;
};


} // namespace

// Both references are used again after construction: `show` takes the current year from the state,
// and the period lines take the year's end.
ItemLedger::ItemLedger(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

ItemLedger::~ItemLedger() = default;

// Built once and shared. The order is part of the contract, as the window addresses columns by
// position, and the keys must be among the names in `LedgerColumns`.
const QList<Column>& ItemLedger::columns()
{
    static const QList<Column> columns = {
        sheetColumn(dateColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 900), QStringLiteral("Date"), 12),
        sheetColumn(textColumn(QStringLiteral("TranRefShort"), QStringLiteral("  Tran. No."), 1000, ColumnAlign::Centre),
                    QStringLiteral("Tran No"), 10),
        sheetColumn(textColumn(QStringLiteral("Text1"), QStringLiteral("Party Name"), 2300), QStringLiteral("Party Name"),
                    30),
        sheetColumn(textColumn(QStringLiteral("LocationName"), QStringLiteral("Location"), 1200),
                    QStringLiteral("Location"), 20),
        sheetColumn(amountColumn(QStringLiteral("StockIn"), QStringLiteral("   Quantity In"), 1300, true),
                    QStringLiteral("Quantity In"), 12),
        sheetColumn(amountColumn(QStringLiteral("StockOut"), QStringLiteral(" Quantity Out"), 1300, true),
                    QStringLiteral("Quantity Out"), 12),
        sheetColumn(textColumn(QStringLiteral("Unit"), QStringLiteral("   Unit"), 600, ColumnAlign::Centre),
                    QStringLiteral("Unit"), 12),
        sheetColumn(amountColumn(QStringLiteral("Rate"), QStringLiteral("       Rate"), 900), QStringLiteral("Rate"), 12),
        sheetColumn(amountColumn(QStringLiteral("GrossAmt"), QStringLiteral("Gross Amount"), 1250),
                    QStringLiteral("Gross Amount"), 12),
        sheetColumn(amountColumn(QStringLiteral("DiscAmt"), QStringLiteral("  Discount"), 1000),
                    QStringLiteral("Discount"), 12),
        sheetColumn(amountColumn(QStringLiteral("ItemValue"), QStringLiteral("  Net Amount"), 1250),
                    QStringLiteral("Net Amount"), 12),
        sheetColumn(amountColumn(QStringLiteral("Balance"), QStringLiteral("  Balance Qty"), 1300),
                    QStringLiteral("Balance Quantity"), 12),
    };
    return columns;
}

// Returns the first failure found, the item before the location, with the control it concerns. A
// location matters only if its box is ticked.
std::optional<ItemLedger::Refusal> ItemLedger::check(const QString& itemName, bool locationTicked,
                                                     bool locationChosen, Command command)
{
    if (itemName.isEmpty())
        return Refusal{{QStringLiteral("Invalid Item"), command == Command::Print
                                                            ? QStringLiteral("Select a valid inventory item to print ledger.")
                                                            : QStringLiteral("Select a valid inventory item to view ledger.")},
                       Control::Item};
    if (locationTicked && !locationChosen)
        return Refusal{{QStringLiteral("Invalid Location"), QStringLiteral("Select a correct location of inventory.")},
                       Control::Location};
    return std::nullopt;
}

void ItemLedger::show(const Request& request)
{
    request_ = request;
    // The old rows go before the first query, so if one throws, no lines of the former ledger
    // remain under the new request.
    rows_.reset();
    // Starts with the widest bounds, so that without a period the year alone limits the lines; a
    // period narrows them below.
    ItemLines lines{request.itemCode, state_.CurrentFYID, request.location, DateBounds::first(), DateBounds::last()};
    if (request.period) {
        lines.fromBound = DateBounds::before(request.from);
        lines.toBound = DateBounds::through(request.to);
    }
    // The year's counted lines before the period, at the same locations.
    broughtForwardShown_ = false;
    broughtForward_ = 0;
    if (request.period) {
        // Each earlier line contributes 1 to `Lines` besides its quantities, which gives a count
        // along with the sums. The bound values follow the order of the condition: the item, then
        // the location if one is chosen.
        const db::RowSet earlier = db_.rows(
            QStringLiteral("SELECT SUM(b.Lines) AS Lines, SUM(b.QtyIn) AS QtyIn, SUM(b.QtyOut) AS QtyOut FROM (%1) b")
                .arg(shell::stockBefore(QStringLiteral("Lines, QtyIn, QtyOut"),
                                        QStringLiteral("1, COALESCE(StockIn, 0), COALESCE(StockOut, 0)"),
                                        QStringLiteral("ItemCode = ? AND ") + lines.locationCondition())),
            shell::atParams(lines.fyid, shell::MonthSplit::at(lines.fromBound),
                            QVariantList{lines.itemCode} + lines.locationParams()));
        // Decided by the number of lines, not by the quantity: 5 in and 5 out before the period
        // still show a brought-forward balance of 0.
        broughtForwardShown_ = earlier.value(u"Lines").toLongLong() > 0;
        broughtForward_ = earlier.value(u"QtyIn").toDouble() - earlier.value(u"QtyOut").toDouble();
    }
    // The period's lines: how many, their totals and the last date listed,
    // summed in the index.
    const db::RowSet period = db_.rows(
        QStringLiteral("SELECT COUNT(*) AS Lines, SUM(COALESCE(f.StockIn, 0)) AS QtyIn,"
                       " SUM(COALESCE(f.StockOut, 0)) AS QtyOut, MAX(f.DocDate) AS LastDate FROM StockFlow f WHERE %1")
            .arg(lines.condition()),
        lines.params());
    // With no lines the sums are NULL and read as 0, so the closing balance is then the quantity
    // brought forward.
    totalIn_ = period.value(u"QtyIn").toDouble();
    totalOut_ = period.value(u"QtyOut").toDouble();
    // With 10 brought forward, 50 in and 20 out, this gives 40. `LedgerRows` starts from the same
    // quantity, so its last line arrives at this figure too.
    closing_ = broughtForward_ + totalIn_ - totalOut_;
    lastListed_ = db::sql::dateFrom(period.value(u"LastDate"));
    // The rows get their own copy of the bounds and the count just taken; no line is read until a
    // page is asked for.
    rows_ = std::make_unique<LedgerRows>(db_, lines, broughtForward_, period.value(u"Lines").toInt());
}

// Gives 0 until `show` has set up the rows.
int ItemLedger::lineCount() const
{
    return rows_ ? rows_->count() : 0;
}

QString ItemLedger::broughtForwardCaption() const
{
    return broughtForwardShown_ ? QStringLiteral("Balance Brought Forward") : QString();
}

// Formatted for the window; the print and the sheet take the bare quantity and apply their own
// formats.
QString ItemLedger::broughtForwardText() const
{
    return broughtForwardShown_ ? fmt::number(broughtForward_, fmt::GridAmount) : QString();
}

// The end date is worked out in either case, but the line uses it only when no period was asked
// for.
QString ItemLedger::printPeriodLine(const QDate& today) const
{
    return ledgerPeriodLine(request_.period, request_.from, request_.to, ledgerEndedOn(state_, today, lastListed_));
}

// Same wording as the printed line, with single spaces between the words and the dates.
QString ItemLedger::sheetPeriodLine(const QDate& today) const
{
    return ledgerPeriodLine(request_.period, request_.from, request_.to, ledgerEndedOn(state_, today, lastListed_),
                            QStringLiteral(" "));
}

QString ItemLedger::locationLine() const
{
    return request_.location ? QStringLiteral("Inventory Location: ") + request_.locationName
                             : QStringLiteral("All Inventory Locations");
}

// Gives the earlier of today and the year's end, moved on if a listed line is dated later. On day
// 100 of a 365-day year that is day 100, or day 120 if the last line falls there; once the year is
// over it is day 365. An invalid `lastListed`, as when nothing is listed, is ignored.
QDate ledgerEndedOn(const shell::AppState& state, const QDate& today, const QDate& lastListed)
{
    const QDate shownDay = std::min(today, state.FYEndDate);
    return lastListed.isValid() && lastListed > shownDay ? lastListed : shownDay;
}

// Without a period `from` and `to` are ignored; with one, `endedOn` is. `blanks` is put around
// each date so that print and sheet can space the line differently.
QString ledgerPeriodLine(bool period, const QDate& from, const QDate& to, const QDate& endedOn, const QString& blanks)
{
    if (!period)
        return QStringLiteral("Ledger For The Period Ended On") + blanks + fmt::date(endedOn, fmt::PrintDate);
    return QStringLiteral("Ledger For The Period From") + blanks + fmt::date(from, fmt::PrintDate) + blanks
           + QStringLiteral("To") + blanks + fmt::date(to, fmt::PrintDate);
}

} // namespace kavri::reports
