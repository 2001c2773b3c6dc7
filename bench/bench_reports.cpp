// One entry or more per report of the signed-in year. The trial balance in
// both forms with its cut-off, the closing-stock rewrite every trial balance
// starts with, and pages of the ledgers of the busiest account and of the
// busiest customer (the first, one in the middle of the year read on its own,
// the last, one after the page before it), with and without a balance
// brought forward; then every page of the busiest account read in turn, to
// show that the memory the ledger holds does not grow with the account. The
// journal of a month and of the year, a page in the middle of the year, every
// page of the year read in turn (the slowest page, the memory) and the rows
// of the year's print read once. Every find window of a document type opened
// on its first page. The balance sheet and the income statement built whole;
// the running balances of many ledgers stored, and the rows of 100 ledgers.

#include "bench.h"

#include "documents/common/model/documenttypes.h"
#include "documents/common/model/findmodel.h"
#include "reports/common/progress.h"
#include "reports/dashboard/dashboard.h"
#include "reports/ledgers/accountledger.h"
#include "reports/ledgers/closingstock.h"
#include "reports/ledgers/journalreport.h"
#include "reports/ledgers/manyledgers.h"
#include "reports/ledgers/printledgers.h"
#include "layouts/layouts.h"
#include "reports/ledgers/statements.h"
#include "reports/ledgers/trialbalance.h"
#include "reports/receivables/ageing.h"
#include "reports/receivables/jobledger.h"
#include "reports/receivables/partybalances.h"
#include "reports/receivables/registers.h"
#include "reports/receivables/settlements.h"
#include "reports/common/filters.h"
#include "reports/trade/tradereport.h"
#include "reports/stock/itemledger.h"
#include "reports/stock/manyitemledgers.h"
#include "reports/stock/stockbalances.h"

#include <QElapsedTimer>

namespace kavri::bench {

namespace {

using reports::AccountLedger;
using reports::TrialBalance;

QString trialBalance(Book& book, const QDate& from, const QDate& to)
{
    TrialBalance tb(book.db, book.state);
    TrialBalance::Request r;
    r.from = from;
    r.to = to;
    if (const Outcome refused = tb.refresh(r))
        return refused->text;
    return QStringLiteral("%1 rows in six columns, %2 in two, debits %3 = credits %4")
        .arg(tb.sixColumnRows().count())
        .arg(tb.twoColumnRows().count())
        .arg(tb.twoColumnDebit(), 0, 'f', 2)
        .arg(tb.twoColumnCredit(), 0, 'f', 2);
}

// A print's rows read as the print reads them, a batch at a time while its
// pages are laid out: how many, and the memory held at the end (the
// batches are let go as they are read).
QString printedRows(const report::RowBatches& batches)
{
    int rows = 0;
    double most = residentMegabytes();
    batches([&](const db::RowSet& batch, int, int) {
        rows += batch.count();
        most = std::max(most, residentMegabytes());
        return true;
    });
    return QStringLiteral("%1 rows; memory %2 MB at the most").arg(rows).arg(most, 0, 'f', 1);
}

// A new ledger window's work: the ledger shown, then the page holding `row`
// (the middle one when row is -1, the last when -2).
QString ledgerPage(Book& book, qint64 account, bool period, const QDate& from, int row)
{
    AccountLedger ledger(book.db, book.state);
    ledger.show({account, QString(), period, from, book.state.FYEndDate});
    if (row < 0)
        row = row == -1 ? ledger.lineCount() / 2 : ledger.lineCount() - 1;
    const QVariant balance = ledger.rows().value(row, u"Balance");
    return QStringLiteral("%1 lines, row %2 balance %3 %4")
        .arg(ledger.lineCount())
        .arg(row)
        .arg(balance.toDouble(), 0, 'f', 2)
        .arg(ledger.rows().value(row, u"Status").toString());
}

void trialBalances(Book& book)
{
    const shell::AppState& s = book.state;
    const QDate midYear = s.FYStartDate.addMonths(6);
    const QDate quarterEnd = midYear.addMonths(3).addDays(-1);
    time(book, QStringLiteral("closing stock rewritten for the year's last day"), [&] {
        const Outcome refused =
            reports::WithClosingStock(book.db, book.state, s.FYEndDate, reports::ClosingCosts::Stored, [] {});
        return refused ? refused->text : QStringLiteral("written and rolled back");
    });
    // Every trial balance reads its balances with the closing stock of its
    // last date, written and rolled back.
    time(book, QStringLiteral("trial balance, both forms, the whole year"),
         [&] { return trialBalance(book, s.FYStartDate, s.FYEndDate); });
    time(book, QStringLiteral("trial balance, both forms, one quarter mid-year"),
         [&] { return trialBalance(book, midYear, quarterEnd); });
    time(book, QStringLiteral("trial balance command: closing stock, then both forms"),
         [&] { return trialBalance(book, s.FYStartDate, quarterEnd); });
    // A cut-off inside a month: half a month of lines besides the months kept.
    const QDate midMonth = quarterEnd.addDays(-16);
    time(book, QStringLiteral("trial balance command, cut off mid-month: closing stock, both forms"),
         [&] { return trialBalance(book, midYear.addDays(14), midMonth); });
}

void ledgers(Book& book, qint64 account, const QString& name)
{
    const QDate midYear = book.state.FYStartDate.addMonths(6);
    time(book, name + QStringLiteral(", whole year, first page"), [&] { return ledgerPage(book, account, false, {}, 0); });
    time(book, name + QStringLiteral(", whole year, page mid-year"), [&] { return ledgerPage(book, account, false, {}, -1); });
    time(book, name + QStringLiteral(", whole year, last page"), [&] { return ledgerPage(book, account, false, {}, -2); });
    time(book, name + QStringLiteral(", from mid-year (brought forward), first page"),
         [&] { return ledgerPage(book, account, true, midYear, 0); });
    time(book, name + QStringLiteral(", from mid-month (brought forward), page mid-way"),
         [&] { return ledgerPage(book, account, true, midYear.addDays(14), -1); });
}

void scrolling(Book& book)
{
    AccountLedger ledger(book.db, book.state);
    ledger.show({largebook::BusiestAccount, QString(), false, {}, {}});
    int row = ledger.lineCount() / 3;
    ledger.rows().value(row, u"Balance");
    time(book, QStringLiteral("ledger of the busiest account, the next page scrolled to"), [&] {
        row += reports::PagedRows::PageSize;
        return QStringLiteral("row %1 balance %2").arg(row).arg(ledger.rows().value(row, u"Balance").toDouble(), 0, 'f', 2);
    });
    // Every page of the year read in turn, as a grid scrolled from top to bottom.
    const QString everyPage = QStringLiteral("ledger of the busiest account, every page read in turn");
    if (!wanted(book, everyPage))
        return;
    const double before = residentMegabytes();
    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < ledger.lineCount(); ++r)
        ledger.rows().value(r, u"Balance");
    report(book, everyPage, {clock.nsecsElapsed() / 1e9},
           QStringLiteral("%1 lines; memory %2 MB before, %3 MB after, %4 pages kept")
               .arg(ledger.lineCount())
               .arg(before, 0, 'f', 1)
               .arg(residentMegabytes(), 0, 'f', 1)
               .arg(static_cast<reports::PagedRows&>(ledger.rows()).keptPages()));
}

QString journalPage(Book& book, const reports::Period& period, int row)
{
    reports::JournalReport journal(book.db, book.state);
    journal.show(period);
    if (row < 0)
        row = journal.lineCount() / 2;
    return QStringLiteral("%1 lines, debits %2, row %3: %4")
        .arg(journal.lineCount())
        .arg(journal.totalDebit(), 0, 'f', 2)
        .arg(row)
        .arg(journal.rows().value(row, u"TranRefShort").toString());
}

void journals(Book& book)
{
    const shell::AppState& s = book.state;
    const QDate monthStart = s.FYStartDate.addMonths(5);
    const reports::Period month{monthStart, monthStart.addMonths(1).addDays(-1)};
    const reports::Period year{s.FYStartDate, s.FYEndDate};
    time(book, QStringLiteral("journal of a month: its days, totals and first page"),
         [&] { return journalPage(book, month, 0); });
    time(book, QStringLiteral("journal of the year: its days, totals and first page"),
         [&] { return journalPage(book, year, 0); });
    time(book, QStringLiteral("journal of the year: a page mid-year, reached at once"),
         [&] { return journalPage(book, year, -1); });

    // Every page of the year read in turn, as a grid scrolled from top to bottom.
    const QString everyPage = QStringLiteral("journal of the year, every page read in turn");
    const QString printed = QStringLiteral("journal of the year: the rows of its print, read as it reads them");
    if (!wanted(book, everyPage) && !wanted(book, printed))
        return;
    reports::JournalReport journal(book.db, book.state);
    journal.show(year);
    if (wanted(book, everyPage)) {
        const double before = residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        double slowest = 0;
        for (int r = 0; r < journal.lineCount(); r += reports::PagedSource::PageSize) {
            QElapsedTimer page;
            page.start();
            journal.rows().value(r, u"Debit");
            slowest = std::max(slowest, page.nsecsElapsed() / 1e6);
        }
        report(book, everyPage, {clock.nsecsElapsed() / 1e9},
               QStringLiteral("%1 lines; slowest page %2 ms; memory %3 MB before, %4 MB after")
                   .arg(journal.lineCount())
                   .arg(slowest, 0, 'f', 2)
                   .arg(before, 0, 'f', 1)
                   .arg(residentMegabytes(), 0, 'f', 1));
    }
    time(
        book, printed,
        [&] { return printedRows(reports::printBatches(reports::JournalReport::columns(), journal.rows())); },
        3);
}

// Every find window's list as it opens: its count and first page.
void findWindows(Book& book)
{
    const QString what = QStringLiteral("every find window opened on its first page");
    if (!wanted(book, what))
        return;
    QList<double> seconds;
    QString slowest;
    double worst = 0;
    for (const documents::DocumentType& type : documents::documentTypes()) {
        if (type.findWindow.isEmpty())
            continue;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer clock;
            clock.start();
            documents::FindModel model(book.db, {type.tranType}, {}, type.acrossYears ? 0 : book.state.CurrentFYID,
                                       type.variantColumn, type.variantValue);
            const auto rows = model.rows();
            rows->value(0, u"DocNo");
            const double took = clock.nsecsElapsed() / 1e9;
            seconds << took;
            if (took > worst) {
                worst = took;
                slowest = QStringLiteral("%1 (%2 documents)").arg(type.findWindow).arg(rows->count());
            }
        }
    }
    report(book, what, seconds,
           QStringLiteral("slowest: ") + slowest);
}

// The balance sheet and the income statement, each built whole: the costs
// refreshed to its cut-off, the closing stock, the statement's balances and
// the costs refreshed back to the year's last day.
void statements(Book& book)
{
    const shell::AppState& s = book.state;
    const QDate midYear = s.FYStartDate.addMonths(6);
    const auto balanceSheet = [&](const reports::BalanceSheetModel::Request& r) {
        reports::BalanceSheetModel bs(book.db, book.state);
        const Outcome refused = bs.build(r, s.FYEndDate);
        return refused ? refused->text : QStringLiteral("profit %1").arg(bs.profit(), 0, 'f', 2);
    };
    const auto incomeStatement = [&](const reports::IncomeStatementModel::Request& r) {
        reports::IncomeStatementModel is(book.db, book.state);
        const Outcome refused = is.build(r, s.FYEndDate);
        return refused ? refused->text
                       : QStringLiteral("net %1, opening stock %2").arg(is.netProfit(), 0, 'f', 2).arg(is.openingStock(), 0, 'f', 2);
    };
    time(book, QStringLiteral("balance sheet to date"),
         [&] { return balanceSheet({reports::BalanceSheetModel::Period::ToDate, {}}); });
    time(book, QStringLiteral("balance sheet on a date mid-month"),
         [&] { return balanceSheet({reports::BalanceSheetModel::Period::OnDate, midYear.addDays(14)}); });
    time(book, QStringLiteral("income statement to date"), [&] { return incomeStatement({}); });
    time(book, QStringLiteral("income statement for a quarter mid-year"), [&] {
        reports::IncomeStatementModel::Request r;
        r.period = reports::IncomeStatementModel::Period::FromTo;
        r.from = midYear.addDays(9);
        r.to = midYear.addMonths(3).addDays(-5);
        return incomeStatement(r);
    });
}

// The ledgers of many accounts: the print's working rows (the running
// balances) stored for every account of the year, and for 100 customers'
// ledgers with their print laid out.
void manyLedgers(Book& book)
{
    reports::ManyLedgers ledgers(book.db, book.state);
    reports::ManyLedgers::Request every;
    every.from = book.state.FYStartDate;
    every.to = book.state.FYEndDate;
    time(book, QStringLiteral("ledgers of every account: the year's working rows stored"), [&] {
        ledgers.storeBalances(every);
        return QStringLiteral("%1 rows").arg(ledgers.lines().count());
    }, 3);
    const db::RowSet first = book.db.rows(
        QStringLiteral("SELECT AccCode FROM AccLevel3 WHERE AccCode > 12001001 AND AccCode < 12002000 ORDER BY AccCode"
                       " LIMIT 100"));
    reports::ManyLedgers::Request r = every;
    r.selection = reports::ManyLedgers::Selection::Range;
    r.codeFrom = first.value(0, u"AccCode").toLongLong();
    r.codeTo = first.value(first.count() - 1, u"AccCode").toLongLong();
    time(book, QStringLiteral("ledgers of 100 customers: their working rows stored"), [&] {
        ledgers.storeBalances(r);
        return QStringLiteral("%1 rows").arg(ledgers.lines().count());
    }, 3);
    time(book, QStringLiteral("ledgers of 100 customers: laid out, a page each"), [&] {
        report::Report print = layouts::load(QStringLiteral("ledgers"), QStringLiteral("AccLedgerMulti"));
        reports::LedgerReportInit(print, book.state, r, true, book.state.FYEndDate, ledgers);
        return QStringLiteral("%1 pages").arg(print.pages().pages.size());
    }, 3);
}

// The whole year of the busiest account as its print and export read it:
// the ledger shown, then every row page by page, from the first.
void printed(Book& book)
{
    time(book, QStringLiteral("ledger of the busiest account, the whole year read for its print"), [&] {
        AccountLedger ledger(book.db, book.state);
        ledger.show({largebook::BusiestAccount, QString(), false, {}, {}});
        reports::NoProgress progress;
        double closing = 0;
        int rows = 0;
        ledger.rows().forEachPage(
            [&](const db::RowSet& page) {
                rows += page.count();
                closing = page.isEmpty() ? closing : page.value(page.count() - 1, u"Balance").toDouble();
            },
            progress);
        return QStringLiteral("%1 rows, closing %2; memory %3 MB").arg(rows).arg(closing, 0, 'f', 2).arg(residentMegabytes(), 0, 'f', 1);
    }, 3);
}

// The eight sale and purchase reports over the year, no filter ticked: the
// rows counted, the totals and the first page; for the two lists a page in
// the middle of the year reached at once, and the rows of the print.
void tradeReports(Book& book)
{
    using reports::TradeReport;
    using reports::TradeView;
    for (reports::TradeSide side : {reports::TradeSide::Sale, reports::TradeSide::Purchase})
        for (TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item}) {
            const QString name = TradeReport::windowName(side, view);
            const QString first = TradeReport(book.db, book.state, side, view).columns().first().field;
            time(book, name + QStringLiteral(" of the year: its rows, totals and first page"), [&] {
                TradeReport r(book.db, book.state, side, view);
                r.show({});
                return QStringLiteral("%1 rows, first %2").arg(r.rows().count()).arg(r.rows().value(0, first).toString());
            }, 3);
            if (view != TradeView::Summary && view != TradeView::Register)
                continue;
            TradeReport r(book.db, book.state, side, view);
            r.show({});
            time(book, name + QStringLiteral(" of the year: a page mid-year, reached at once"), [&] {
                const int row = r.rows().count() / 2 + reports::PagedSource::PageSize;
                return QStringLiteral("row %1: %2").arg(row).arg(r.rows().value(row, first).toString());
            });
            time(book, name + QStringLiteral(" of the year: the rows of its print, read as it reads them"),
                 [&] { return printedRows(r.printBatches()); }, 1);
        }
}

// The four sale reports with one filter ticked: a customer, the walk-in
// customer (most of the year's sales), a month, the customers' type, region
// and sector (the generated customers are all of one type, region, sub
// region and sector: each is every customer's lines, through their
// accounts) and the documents' employee (the generated documents name none:
// every document's, which the kept sums do not answer), each condition made
// by the report's own filters as its window makes it.
void filteredTradeReports(Book& book)
{
    using reports::Choice;
    using reports::FilterKind;
    using reports::TradeReport;
    using reports::TradeView;
    const QDate month = book.state.FYStartDate.addMonths(6);
    const QList<std::pair<QString, Choice>> choices = {
        {QStringLiteral("the busiest customer"), Choice{FilterKind::Party, true, true, busiestCustomer(book), {}}},
        {QStringLiteral("the walk-in customer"), Choice{FilterKind::Party, true, true, qint64(12001001), {}}},
        {QStringLiteral("a month"), Choice{FilterKind::Period, true, true, month, month.addMonths(1).addDays(-1)}},
        {QStringLiteral("the customers' type"), Choice{FilterKind::CustomerType, true, true, qint64(12001), {}}},
        {QStringLiteral("the customers' region"), Choice{FilterKind::Region, true, true, qint64(1), {}}},
        {QStringLiteral("the customers' sector"), Choice{FilterKind::Sector, true, true, qint64(1), {}}},
        {QStringLiteral("the documents' employee"), Choice{FilterKind::Employee, true, true, qint64(0), {}}},
    };
    for (TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item})
        for (const auto& [who, choice] : choices) {
            const QString name = TradeReport::windowName(reports::TradeSide::Sale, view);
            time(book, QStringLiteral("%1 of %2: its rows, totals and first page").arg(name, who), [&, choice = choice] {
                TradeReport r(book.db, book.state, reports::TradeSide::Sale, view);
                r.show(reports::filterConditions(r.filters(), {choice}));
                const QString first = r.columns().first().field;
                const QString total = r.totalBoxes().isEmpty() ? QString() : r.totalBoxes().last().field;
                return QStringLiteral("%1 rows, first %2, %3 %4")
                    .arg(r.rows().count())
                    .arg(r.rows().value(0, first).toString(), total)
                    .arg(total.isEmpty() ? 0.0 : r.total(total), 0, 'f', 2);
            }, 3);
        }
}

// The welcome dashboard's figures of a day in the middle of a month (half a
// month of lines besides the months kept) and of the year's last day.
void dashboard(Book& book)
{
    const auto figures = [&](const QDate& day) {
        const reports::DashboardFigures f = reports::Dashboard(book.db, book.state).figures(day);
        return QStringLiteral("sales %1, cash %2, receivables %3, payables %4, %5")
            .arg(f.sales, f.cash.last(), f.receivables.last(), f.payables.last(), f.belowReorder);
    };
    const QDate midMonth = book.state.FYStartDate.addMonths(6).addDays(14);
    time(book, QStringLiteral("dashboard opened, a day in the middle of a month"), [&] { return figures(midMonth); });
    time(book, QStringLiteral("dashboard opened, the year's last day"),
         [&] { return figures(book.state.FYEndDate); });
}

void ledgerReports(Book& book)
{
    trialBalances(book);
    ledgers(book, largebook::BusiestAccount, QStringLiteral("ledger of the busiest account"));
    ledgers(book, busiestCustomer(book), QStringLiteral("ledger of the busiest customer"));
    scrolling(book);
    journals(book);
    findWindows(book);
    printed(book);
    tradeReports(book);
    filteredTradeReports(book);
    statements(book);
    manyLedgers(book);
    dashboard(book);
}

const Group group(30, QStringLiteral("reports"), ledgerReports);

// The reports of receivables, payables and cash on the year: the ageing of
// every party on each side, every balance list, each register and each
// settlement report with its first page and a page mid-year reached at
// once.
QString listed(reports::RowSource& rows, int row, const QString& field)
{
    if (row < 0)
        row = rows.count() / 2;
    return QStringLiteral("%1 rows, row %2: %3").arg(rows.count()).arg(row).arg(rows.value(row, field).toString());
}

void receivableReports(Book& book)
{
    using reports::Side;
    const QDate day = reports::reportDay(book.state, book.state.FYEndDate);
    // What the Jobs Ledgers window reads as it opens: the jobs, no ledger.
    time(book, QStringLiteral("job ledgers opened: the jobs listed"), [&] {
        reports::JobLedger ledger(book.db, book.state);
        return QStringLiteral("%1 jobs, %2 lines read").arg(ledger.jobs().count()).arg(ledger.rows().count());
    });
    for (const Side side : {Side::Receivables, Side::Payables})
        time(book, side == Side::Receivables ? QStringLiteral("ageing of every customer")
                                             : QStringLiteral("ageing of every vendor"),
             [&] {
                 reports::Ageing ageing(book.db, book.state, side);
                 ageing.show({{}, {}, day});
                 return QStringLiteral("%1 open, balance %2").arg(ageing.rows().count()).arg(ageing.total(u"BalAmt"), 0, 'f', 2);
             });
    using Kind = reports::PartyBalances::Kind;
    for (const auto& [kind, name] : {std::pair{Kind::Customers, "customers' balances"}, {Kind::Vendors, "vendors' balances"},
                                     {Kind::Cash, "cash and bank balances"}})
        time(book, QString::fromLatin1(name) + QStringLiteral(", the whole year"), [&, kind = kind] {
            reports::PartyBalances balances(book.db, book.state, kind);
            balances.show({book.state.FYStartDate, book.state.FYEndDate}, {});
            return QStringLiteral("%1 accounts, debits %2").arg(balances.rows().count()).arg(balances.debitTotal(), 0, 'f', 2);
        });
    using Money = reports::MoneyRegister::Kind;
    for (const auto& [kind, name] : {std::pair{Money::Receipts, "receipts register"}, {Money::Payments, "payments register"}})
        for (const int row : {0, -1})
            time(book, QString::fromLatin1(name) + (row == 0 ? QStringLiteral(" of the year: count, totals, first page")
                                                             : QStringLiteral(" of the year: a page mid-year")),
                 [&, kind = kind] {
                     reports::MoneyRegister money(book.db, book.state, kind);
                     money.show({});
                     return listed(money.rows(), row, QStringLiteral("TranRefShort"));
                 });
    for (const Side side : {Side::Receivables, Side::Payables}) {
        const QString name = side == Side::Receivables ? QStringLiteral("settlement per invoice")
                                                       : QStringLiteral("settlement per supplier invoice");
        for (const int row : {0, -1})
            time(book, name + (row == 0 ? QStringLiteral(": count, totals, first page, its settlements")
                                        : QStringLiteral(": a page mid-year")),
                 [&] {
                     reports::InvoiceSettlement settlement(book.db, book.state, side);
                     settlement.show({});
                     if (row == 0)
                         settlement.showSettlements(0);
                     return listed(settlement.rows(), row, QStringLiteral("BalAmt"));
                 });
        time(book, side == Side::Receivables ? QStringLiteral("settlement per customer")
                                             : QStringLiteral("settlement per supplier and employee"),
             [&] {
                 reports::PartySettlement settlement(book.db, book.state, side);
                 settlement.show({});
                 return QStringLiteral("%1 rows, balance %2").arg(settlement.rows().count())
                     .arg(settlement.total(u"TotBalance"), 0, 'f', 2);
             });
    }
}

const Group receivables(31, QStringLiteral("receivables"), receivableReports);
// The item with the most counted lines in the signed-in year.
QString busiestItem(Book& book)
{
    return book.db.scalar(QStringLiteral("SELECT ItemCode FROM StockMonths WHERE FYID = ? GROUP BY ItemCode"
                                         " ORDER BY SUM(Lines) DESC, ItemCode LIMIT 1"),
                          {book.state.CurrentFYID}).toString();
}

QString stockBalances(Book& book, const QDate& from, const QDate& to)
{
    reports::StockBalances balances(book.db, book.state);
    reports::StockBalances::Request r;
    r.from = from;
    r.to = to;
    balances.refresh(r);
    return QStringLiteral("%1 items, value %2").arg(balances.rows().count()).arg(balances.totalValue(), 0, 'f', 2);
}

// A new stock ledger's work: the ledger shown, then the page holding `row`
// (the middle one when row is -1, the last when -2).
QString itemLedgerPage(Book& book, const QString& item, bool period, const QDate& from, int row)
{
    reports::ItemLedger ledger(book.db, book.state);
    reports::ItemLedger::Request r;
    r.itemCode = item;
    r.period = period;
    r.from = from;
    r.to = book.state.FYEndDate;
    ledger.show(r);
    if (row < 0)
        row = row == -1 ? ledger.lineCount() / 2 : ledger.lineCount() - 1;
    return QStringLiteral("%1 lines, row %2 balance %3")
        .arg(ledger.lineCount())
        .arg(row)
        .arg(ledger.rows().value(row, u"Balance").toDouble(), 0, 'f', 2);
}

// The stock balances of all items at a date and for a quarter cut mid-month,
// pages of the busiest item's ledger, and the running quantities of the year
// stored for the print of many ledgers.
void stockReports(Book& book)
{
    const shell::AppState& s = book.state;
    const QDate midYear = s.FYStartDate.addMonths(6);
    time(book, QStringLiteral("stock balances of all items, the whole year"),
         [&] { return stockBalances(book, s.FYStartDate, s.FYEndDate); });
    time(book, QStringLiteral("stock balances of all items, a quarter cut mid-month"),
         [&] { return stockBalances(book, midYear.addDays(14), midYear.addMonths(3).addDays(14)); });
    const QString item = busiestItem(book);
    time(book, QStringLiteral("stock ledger of the busiest item, whole year, first page"),
         [&] { return itemLedgerPage(book, item, false, {}, 0); });
    time(book, QStringLiteral("stock ledger of the busiest item, whole year, page mid-year"),
         [&] { return itemLedgerPage(book, item, false, {}, -1); });
    time(book, QStringLiteral("stock ledger of the busiest item, whole year, last page"),
         [&] { return itemLedgerPage(book, item, false, {}, -2); });
    time(book, QStringLiteral("stock ledger of the busiest item, from mid-month (brought forward), first page"),
         [&] { return itemLedgerPage(book, item, true, midYear.addDays(14), 0); });
    time(book, QStringLiteral("ledgers of every item: the year's working rows stored"), [&] {
        reports::ManyItemLedgers many(book.db, book.state);
        many.storeBalances({reports::ManyItemLedgers::Selection::All, false, {}, {}, {}, {}, false, s.FYStartDate, s.FYEndDate});
        return QStringLiteral("%1 rows").arg(many.lines().count());
    }, 3);
}

const Group stockGroup(31, QStringLiteral("stock"), stockReports);

} // namespace

} // namespace kavri::bench
