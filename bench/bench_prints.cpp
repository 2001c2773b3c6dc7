// The long prints as the preview and "Save as PDF" make them, on the year:
// the journal, the ledger of the busiest account, the sale register, the
// sale report, the ledgers of every account and of every item. Each is laid
// out page by page from its rows read a page at a time, as the preview lays
// it out: in one pass, its first page shown as soon as it is laid out (the
// number of pages filled in once the last is). Then the PDF, its pages
// counted first and written page by page. Measured: the first page, every
// page, the longest wait between two chances to stop (how soon Cancel or
// closing the preview is honoured), the PDF, and the most memory the process
// held meanwhile (counted afresh for each print), which stays flat with the
// print's length. The sale register again under a filter, from its window's
// display (timed apart), laid out without its PDF.
#include "bench.h"
#include "layouts/layouts.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "reports/common/filters.h"
#include "reports/common/progress.h"
#include "reports/common/reportlayout.h"
#include "reports/common/rowsource.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/accountledger.h"
#include "reports/ledgers/journalreport.h"
#include "reports/ledgers/printledgers.h"
#include "reports/stock/stocktools.h"
#include "reports/trade/tradereport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace kavri::bench {

namespace {

// Starts the count of the most memory held afresh (Linux: the peak goes back
// to what is held now).
void restartPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Measures a print from `make` on; `display`, when given, first shows the
// report as its window does before Print is pressed, timed apart, and the
// print is then laid out without its PDF (written as an unfiltered one is).
void measure(Book& book, const QString& what, const std::function<report::Report()>& make,
             const std::function<void()>& display = {})
{
    if (!wanted(book, what))
        return;
    QElapsedTimer clock;
    clock.start();
    if (display)
        display();
    const double shown = clock.nsecsElapsed() / 1e9;
    restartPeak();
    const double before = residentMegabytes();
    clock.start();
    report::Report print = make();
    double first = 0;
    int pages = 0;
    double last = clock.nsecsElapsed() / 1e9;
    double longestWait = 0;
    const auto chance = [&] {
        const double now = clock.nsecsElapsed() / 1e9;
        longestWait = std::max(longestWait, now - last);
        last = now;
        return true;
    };
    const bool complete = print.layOutOnce(
        [&](report::Page, int number) {
            if (number == 1)
                first = clock.nsecsElapsed() / 1e9;
            pages = number;
            return chance() && (book.pages == 0 || number < book.pages);
        },
        [&](int, int) { return chance(); });
    const double whole = clock.nsecsElapsed() / 1e9;
    const double laidOutPeak = peakMegabytes();
    // How the layout went and what it held, as every case's line tells it.
    const QString laidOut = QStringLiteral("first page %1 s, %2 %3 s, longest wait to stop %4 s")
                                .arg(first, 0, 'f', 2)
                                .arg(complete ? QStringLiteral("every page") : QStringLiteral("those pages"))
                                .arg(whole, 0, 'f', 2)
                                .arg(longestWait, 0, 'f', 2);
    const QString memory = QStringLiteral("memory %1 MB before, at the most %2 MB laid out")
                               .arg(before, 0, 'f', 1)
                               .arg(laidOutPeak, 0, 'f', 1);
    if (!complete) {
        report(book, what, {first}, QStringLiteral("stopped after %1 pages; %2; %3").arg(pages).arg(laidOut, memory));
        return;
    }
    if (display) {
        report(book, what, {first},
               QStringLiteral("shown first in %1 s, apart; %2 pages; %3; %4").arg(shown, 0, 'f', 2).arg(pages).arg(laidOut, memory));
        return;
    }

    QDir().mkpath(QStringLiteral("/var/tmp/55"));
    const QString file = QStringLiteral("/var/tmp/55/bench-print.pdf");
    QElapsedTimer pdfClock;
    pdfClock.start();
    const report::PdfWritten written = report::writePdf(print, file);
    const double pdf = pdfClock.nsecsElapsed() / 1e9;
    const qint64 bytes = QFile(file).size();
    QFile::remove(file);
    report(book, what, {first},
           QStringLiteral("%1 pages; %2; PDF %3 s (%4 MB%5); %6, %7 MB with the PDF")
               .arg(pages)
               .arg(laidOut)
               .arg(pdf, 0, 'f', 2)
               .arg(bytes / 1e6, 0, 'f', 1)
               .arg(written.done() ? QString() : QStringLiteral(", not written"), memory)
               .arg(peakMegabytes(), 0, 'f', 1));
}

// A list report's print over the rows the report feeds it, as its window
// makes it (less the window's own captions, which lay out alike).
report::Report listPrint(const Book& book, reports::ListReport& list, const QString& area, const QString& name)
{
    report::Report r = reports::startedPrint(name, book.state, list.printColumns(), db::RowSet(), QString(), {}, area);
    reports::NoProgress progress;
    reports::feed(r, *list.printFeed(progress));
    return r;
}

void longPrints(Book& book)
{
    const shell::AppState& s = book.state;
    const reports::Period year{s.FYStartDate, s.FYEndDate};

    reports::JournalReport journal(book.db, book.state);
    measure(book, QStringLiteral("journal of the year, printed page by page"), [&] {
        journal.show(year);
        return listPrint(book, journal, QStringLiteral("ledgers"), QStringLiteral("GJ"));
    });

    reports::AccountLedger ledger(book.db, book.state);
    measure(book, QStringLiteral("ledger of the busiest account for the year, printed page by page"), [&] {
        ledger.show({largebook::BusiestAccount, QString(), false, {}, {}});
        report::Report r = layouts::load(QStringLiteral("ledgers"), QStringLiteral("AccLedger"));
        reports::LedgerReportInit(r, s, ledger, s.FYEndDate, reports::printBatches(ledger.rows()));
        return r;
    });

    for (reports::TradeView view : {reports::TradeView::Register, reports::TradeView::Summary}) {
        reports::TradeReport trade(book.db, book.state, reports::TradeSide::Sale, view);
        const QString name = reports::TradeReport::windowName(reports::TradeSide::Sale, view);
        measure(book, name + QStringLiteral(" of the year, printed page by page"), [&] {
            trade.show({});
            return listPrint(book, trade, QStringLiteral("sale_reports"), trade.layoutName());
        });
    }

    // The sale register under one filter, printed from the window that shows
    // it: a customer, the walk-in customer (most of the year's sales), a
    // month, and the customers' type (every customer's lines, through their
    // accounts). The register's display counts its rows by day first; its
    // print then reads each type by those days, counting nothing.
    using reports::Choice;
    using reports::FilterKind;
    const QDate month = s.FYStartDate.addMonths(6);
    const QList<std::pair<QString, Choice>> choices = {
        {QStringLiteral("the busiest customer"), Choice{FilterKind::Party, true, true, busiestCustomer(book), {}}},
        {QStringLiteral("the walk-in customer"), Choice{FilterKind::Party, true, true, qint64(12001001), {}}},
        {QStringLiteral("a month"), Choice{FilterKind::Period, true, true, month, month.addMonths(1).addDays(-1)}},
        {QStringLiteral("the customers' type"), Choice{FilterKind::CustomerType, true, true, qint64(12001), {}}},
    };
    for (const auto& [which, choice] : choices) {
        reports::TradeReport trade(book.db, book.state, reports::TradeSide::Sale, reports::TradeView::Register);
        const QString name = reports::TradeReport::windowName(reports::TradeSide::Sale, reports::TradeView::Register);
        measure(
            book, QStringLiteral("%1 of %2, printed page by page").arg(name, which),
            [&] { return listPrint(book, trade, QStringLiteral("sale_reports"), trade.layoutName()); },
            [&, choice = choice] { trade.show(reports::filterConditions(trade.filters(), {choice})); });
    }

    reports::ManyLedgers ledgers(book.db, book.state);
    measure(book, QStringLiteral("ledgers of every account for the year, their balances stored and printed page by page"),
            [&] {
                reports::ManyLedgers::Request every;
                every.from = s.FYStartDate;
                every.to = s.FYEndDate;
                return reports::accountLedgersPrint(s, ledgers, every, false, s.FYEndDate);
            });

    reports::ManyItemLedgers items(book.db, book.state);
    measure(book, QStringLiteral("ledgers of every item for the year, their quantities stored and printed page by page"),
            [&] {
                reports::ManyItemLedgers::Request every;
                every.from = s.FYStartDate;
                every.to = s.FYEndDate;
                return reports::itemLedgersPrint(s, items, every, false, s.FYEndDate);
            });
}

const Group group(35, QStringLiteral("prints"), longPrints);

} // namespace

} // namespace kavri::bench
