// The sums the book keeps by month and per receivable and payable: on a
// small generated book of every kind of document they equal the rows they
// sum after every kind of writing (the consistency checks), and what is read
// from them at a date inside a month equals what the lines alone give.

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/settlement.h"
#include "documents/common/model/stockfigures.h"
#include "documents/journal/yearclearing.h"
#include "documents/journal/yearimport.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "kinds.h"
#include "largebook.h"
#include "platform/core/clock.h"
#include "platform/core/money.h"
#include "platform/db/dialect.h"
#include "reports/common/progress.h"
#include "reports/ledgers/accountledger.h"
#include "reports/ledgers/closingstock.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/appstate.h"
#include "shell/bookdatabase.h"
#include "shell/costrefresh.h"
#include "shell/keptsums.h"
#include "support/signedinbook.h"
#include "support/testbook.h"

#include <QScopeGuard>
#include <QtTest>

using namespace kavri;

namespace {

largebook::Options smallBook()
{
    largebook::Options o;
    o.documents = 6000; // a busiest account with a few pages of lines in a few months
    o.years = 3;
    o.items = 600;      // the first 300 valued at weighted average
    o.parties = 30;
    o.lines = 6;
    return o;
}

QString bound(const QDate& day)
{
    return db::sql::isoDate(day);
}

// The counted ledger lines of the year dated before a bound, per account.
QHash<qint64, std::pair<double, double>> accountLines(db::Db& db, int fyid, const QDate& before)
{
    const db::RowSet rows = db.rows(QStringLiteral("SELECT AccCode, SUM(COALESCE(Debit, 0)) AS Dr, SUM(COALESCE(Credit, 0)) AS Cr"
                                                   " FROM SubTransactions WHERE DocFYID = ? AND DocCancel = 0 AND DocDate < ?"
                                                   " GROUP BY AccCode"),
                                    {fyid, bound(before)});
    QHash<qint64, std::pair<double, double>> out;
    for (int i = 0; i < rows.count(); ++i)
        out.insert(rows.value(i, u"AccCode").toLongLong(), {rows.value(i, u"Dr").toDouble(), rows.value(i, u"Cr").toDouble()});
    return out;
}

// Each account of the six-column trial balance as "code opening debits credits closing", from its rows.
QStringList sixColumns(const reports::TrialBalance& tb)
{
    QStringList out;
    const db::RowSet& rows = tb.sixColumnRows();
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(rows.value(i, u"AccCode").toLongLong())
                   .arg(rows.value(i, u"ODiff").toDouble(), 0, 'f', 2)
                   .arg(rows.value(i, u"Debits").toDouble(), 0, 'f', 2)
                   .arg(rows.value(i, u"Credits").toDouble(), 0, 'f', 2)
                   .arg(rows.value(i, u"CDiff").toDouble(), 0, 'f', 2);
    return out;
}

// The same from the lines alone.
QStringList sixColumnsFromLines(db::Db& db, int fyid, const QDate& from, const QDate& to)
{
    const auto opening = accountLines(db, fyid, from);
    const auto closing = accountLines(db, fyid, to.addDays(1));
    QList<qint64> codes = closing.keys();
    for (qint64 code : opening.keys())
        if (!closing.contains(code))
            codes << code;
    std::sort(codes.begin(), codes.end());
    QStringList out;
    for (qint64 code : codes) {
        const auto o = opening.value(code);
        const auto c = closing.value(code);
        const double oDiff = roundMoney(o.first - o.second);
        const double debits = roundMoney(c.first - o.first);
        const double credits = roundMoney(c.second - o.second);
        const double cDiff = roundMoney(c.first - c.second);
        if (oDiff == 0 && debits == 0 && credits == 0 && cDiff == 0)
            continue;
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(code).arg(oDiff, 0, 'f', 2).arg(debits, 0, 'f', 2)
                   .arg(credits, 0, 'f', 2).arg(cDiff, 0, 'f', 2);
    }
    return out;
}

// The stock value at a cut-off from the lines alone, at the stored costs.
double stockFromLines(db::Db& db, int fyid, const QDate& through)
{
    return db.scalar(QStringLiteral("SELECT SUM(q.Quantity * COALESCE(i.ValuationCost2, 0)) FROM"
                                    " (SELECT ItemCode, SUM(COALESCE(StockIn, 0) - COALESCE(StockOut, 0)) AS Quantity"
                                    "  FROM StockFlow WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0"
                                    "  AND DocDate < ? GROUP BY ItemCode) q"
                                    " JOIN StockLevel3 i ON i.ItemCode = q.ItemCode"
                                    " WHERE lower(COALESCE(i.CatID, '')) <> 'service'"),
                     {fyid, bound(through.addDays(1))})
        .toDouble();
}

// The weighted-average costs at a cut-off from the lines alone, as "item cost".
QStringList costsFromLines(db::Db& db, int fyid, const QDate& through)
{
    const db::RowSet rows = db.rows(
        QStringLiteral("SELECT c.ItemCode, c.Cost FROM"
                       " (SELECT ItemCode, CASE WHEN SUM(StockIn) > 0 THEN SUM(ItemValue) / SUM(StockIn) ELSE 0 END AS Cost"
                       "  FROM StockFlow WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0 AND StockIn IS NOT NULL"
                       "  AND DocType IN (11, 21, 22, 42, 45) AND DocDate < ? GROUP BY ItemCode HAVING COUNT(ItemValue) > 0) c"
                       " JOIN StockLevel3 i ON i.ItemCode = c.ItemCode"
                       " WHERE i.ValuationType <> 0 AND lower(i.CatID) <> 'service' ORDER BY c.ItemCode"),
        {fyid, bound(through.addDays(1))});
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2").arg(rows.value(i, u"ItemCode").toString()).arg(rows.value(i, u"Cost").toDouble(), 0, 'f', 4);
    return out;
}

// The costs a refresh wrote, every cost set to -1 before it.
QStringList storedCosts(db::Db& db)
{
    const db::RowSet rows = db.rows(QStringLiteral("SELECT i.ItemCode, i.ValuationCost2 FROM StockLevel3 i"
                                                   " WHERE i.ValuationType <> 0 AND lower(i.CatID) <> 'service'"
                                                   " AND i.ValuationCost2 <> -1 ORDER BY i.ItemCode"));
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2").arg(rows.value(i, u"ItemCode").toString())
                   .arg(rows.value(i, u"ValuationCost2").toDouble(), 0, 'f', 4);
    return out;
}

// A party's open documents as "number date balance", by the rows' order.
QStringList openOf(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2 %3").arg(rows.value(i, u"DocNo").toLongLong())
                   .arg(rows.value(i, u"TranDate").toString()).arg(rows.value(i, u"BalAmt").toDouble(), 0, 'f', 2);
    return out;
}

// The same from the ageing rows alone: each receivable's rows of documents not cancelled.
QStringList openFromRows(db::Db& db, qint64 party, int fyid)
{
    const db::RowSet rows = db.rows(QStringLiteral(
        "SELECT a.DocNo, a.TranDate, g.Bal FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo"
        " JOIN (SELECT x.DocNo, x.TranDate, SUM(COALESCE(x.TrAmount, 0)) - SUM(COALESCE(x.TotPayment, 0)) AS Bal"
        "  FROM AgingDr x JOIN Transactions xt ON xt.TranNo = x.TranNo"
        "  WHERE COALESCE(xt.Cancel, 0) = 0 AND x.FYID = ? AND x.PartyCode = ? GROUP BY x.DocNo, x.TranDate) g"
        " ON g.DocNo = a.DocNo AND g.TranDate = a.TranDate"
        " WHERE a.TranType IN (11, 31, 32) AND a.FYID = ? AND a.PartyCode = ? AND COALESCE(t.Cancel, 0) = 0"
        " AND g.Bal > 0.005 ORDER BY a.TranDate, a.DocNo"),
        {fyid, party, fyid, party});
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2 %3").arg(rows.value(i, u"DocNo").toLongLong())
                   .arg(rows.value(i, u"TranDate").toString()).arg(roundMoney(rows.value(i, u"Bal").toDouble()), 0, 'f', 2);
    return out;
}

} // namespace

class KeptSumsTest : public QObject {
    Q_OBJECT

    test::TestBook book;
    largebook::Summary summary;

    largebook::Made example(const QString& kind) const { return summary.example.value(kind); }

private slots:
    void initTestCase() { summary = largebook::fill(book.db(), smallBook()); }

    // Every kind of document saved through its model, copied in bulk, and
    // the saved ones deleted again.
    void everyKindSavedCopiedAndDeleted() { KAVRI_VERIFY_CONSISTENT(book); }

    // A sale saved again with other quantities and in another month, then
    // cancelled, then restored.
    void savedAgainCancelledAndRestored()
    {
        const largebook::Made made = example(QStringLiteral("sale invoice, walk-in"));
        shell::AppState state = largebook::signedIn(book.db(), made.fyid);
        documents::SaleInvoice d(book.db(), state);
        QVERIFY(!d.open(made.tranNo));
        QVERIFY(d.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("3")));
        d.date = state.FYStartDate.addMonths(4).addDays(9);
        d.ComputeTotals();
        const auto save = [&] {
            if (Outcome o = d.validate(); o || (o = d.post()))
                QFAIL(qPrintable(o->text));
        };
        save();
        KAVRI_VERIFY_CONSISTENT(book);
        d.cancelled = true;
        save();
        KAVRI_VERIFY_CONSISTENT(book);
        QVERIFY(!d.open(made.tranNo));
        d.cancelled = false;
        save();
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // Documents saved cancelled the first time they are saved (a receipt
    // settling an invoice among them): their lines and ageing rows carry
    // the flag from their first write.
    void savedCancelledAtOnce()
    {
        const largebook::Made credit = example(QStringLiteral("sale invoice, credit"));
        shell::AppState state = largebook::signedIn(book.db(), credit.fyid);
        largebook::Sample invoice = credit.sample;
        invoice.docNo.clear();
        const qint64 open = largebook::kindNamed(QStringLiteral("sale invoice, credit")).save(book.db(), state, invoice);
        for (const QString& kind : {QStringLiteral("sale invoice, walk-in"), QStringLiteral("delivery challan"),
                                    QStringLiteral("cash receipt"), QStringLiteral("petty cash payment")}) {
            const largebook::Made made = example(kind);
            state = largebook::signedIn(book.db(), made.fyid);
            largebook::Sample sample = made.sample;
            sample.docNo.clear();
            sample.cancelled = true;
            if (kind == QStringLiteral("cash receipt")) {
                sample.party = invoice.party;
                sample.date = invoice.date;
                sample.settledNo = book.db().scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {open}).toString();
                sample.amount = 1;
            }
            const qint64 tranNo = largebook::kindNamed(kind).save(book.db(), state, sample);
            int flagged = 0;
            for (const QString& table : {QStringLiteral("StockFlow"), QStringLiteral("SubTransactions"), QStringLiteral("AgingDr")})
                flagged += book.db()
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ? AND DocCancel = 1").arg(table),
                                       {tranNo})
                               .toInt();
            QVERIFY2(flagged > 0, qPrintable(kind));
        }
        QVERIFY(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo"
                                                " WHERE t.Cancel = 1 AND a.DocCancel = 1"))
                    .toInt() > 0);
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // Documents of every kind deleted, their lines going by the cascade.
    void deleted()
    {
        for (const QString& kind : {QStringLiteral("counter sale"), QStringLiteral("journal voucher"),
                                    QStringLiteral("inventory transfer"), QStringLiteral("production voucher")}) {
            const qint64 tranNo = example(kind).tranNo;
            QVERIFY2(tranNo > 0, qPrintable(kind));
            book.db().remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {tranNo});
        }
        KAVRI_VERIFY_CONSISTENT(book);
    }

    void converted()
    {
        setToday(test::testDay()); // a conversion is dated today, which must lie in the first year
        const auto back = qScopeGuard([] { setToday({}); });
        shell::AppState state = largebook::signedIn(book.db(), 1);
        largebook::Sample order = example(QStringLiteral("purchase order")).sample;
        order.docNo.clear();
        order.date = test::testDay();
        const qint64 source = largebook::kindNamed(QStringLiteral("purchase order")).save(book.db(), state, order);
        documents::ConvertedDocument made;
        QVERIFY(!documents::convertPurchaseDocument(book.db(), state, documents::tran::PurchaseOrder, source,
                                                    documents::tran::PurchaseBill, &made, QStringLiteral("V-1")));
        QVERIFY(made.tranNo > 0);
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // The first year's balances and stock carried into the second, twice
    // (the second import replaces the first); the third year cleared.
    void carriedForwardAndCleared()
    {
        shell::AppState two = largebook::signedIn(book.db(), 2);
        documents::YearImport import(book.db(), two);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!import.importAccounts(1));
            QVERIFY(!import.importStock(1));
        }
        KAVRI_VERIFY_CONSISTENT(book);
        QVERIFY(!documents::clearYear(book.db(), largebook::signedIn(book.db(), 3)));
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // Balances at cut-offs inside months and at their ends equal those of
    // the lines alone: the trial balance, the closing stock and the costs.
    void figuresAtACutOff_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("inside two months") << QDate(2026, 9, 17) << QDate(2027, 2, 11);
        QTest::newRow("inside one month") << QDate(2026, 11, 3) << QDate(2026, 11, 26);
        QTest::newRow("whole months") << QDate(2026, 8, 1) << QDate(2027, 3, 31);
        QTest::newRow("the whole year") << QDate(2026, 7, 1) << QDate(2027, 6, 30);
        QTest::newRow("the first day after the last") << QDate(2027, 1, 20) << QDate(2026, 10, 14);
    }

    void figuresAtACutOff()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        db::Db& db = book.db();
        shell::AppState state = largebook::signedIn(db, 1);
        reports::TrialBalance tb(db, state);
        reports::TrialBalance::Request r;
        r.from = from;
        r.to = to;
        // A period ending before it begins is refused.
        const Outcome refused = tb.refresh(r);
        QCOMPARE(bool(refused), from > to);
        if (!refused) {
            QVERIFY(tb.sixColumnRows().count() > 10);
            // The closing stock the trial balance read at its last date is
            // not in the book's lines: its two accounts are left out here.
            QStringList shown = sixColumns(tb);
            shown.removeIf([](const QString& line) {
                return line.startsWith(QStringLiteral("13001001 ")) || line.startsWith(QStringLiteral("50001006 "));
            });
            QCOMPARE(shown, sixColumnsFromLines(db, 1, from, to));
        }
        QCOMPARE(reports::ComputeStockValue(db, state, to, true), stockFromLines(db, 1, to));
        db.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = -1"));
        shell::refreshWeightedCosts(db, 1, to);
        const QStringList costs = storedCosts(db);
        QVERIFY(!costs.isEmpty());
        QCOMPARE(costs, costsFromLines(db, 1, to));
    }

    // A ledger inside months: its count, totals, brought-forward balance and
    // the balance at a row read on its own, as the lines give them.
    void aLedgerInsideMonths()
    {
        db::Db& db = book.db();
        shell::AppState state = largebook::signedIn(db, 1);
        const QDate from(2026, 9, 17), to(2027, 2, 11);
        reports::AccountLedger ledger(db, state);
        ledger.show({largebook::BusiestAccount, QString(), true, from, to});
        const auto before = accountLines(db, 1, from).value(largebook::BusiestAccount);
        const auto through = accountLines(db, 1, to.addDays(1)).value(largebook::BusiestAccount);
        QCOMPARE(ledger.broughtForward(), roundMoney(before.first - before.second));
        QCOMPARE(ledger.totalDebit(), roundMoney(through.first - before.first));
        QCOMPARE(ledger.totalCredit(), roundMoney(through.second - before.second));
        const db::RowSet lines = db.rows(
            QStringLiteral("SELECT Debit, Credit FROM SubTransactions WHERE AccCode = ? AND DocFYID = 1 AND DocCancel = 0"
                           " AND DocDate >= ? AND DocDate < ? AND (Debit <> 0 OR Credit <> 0) ORDER BY DocDate, Serial"),
            {largebook::BusiestAccount, bound(from), bound(to.addDays(1))});
        QCOMPARE(ledger.lineCount(), lines.count());
        QVERIFY(lines.count() > reports::PagedRows::PageSize);
        double balance = ledger.broughtForward();
        QList<double> running;
        for (int i = 0; i < lines.count(); ++i) {
            balance = roundMoney(balance + lines.value(i, u"Debit").toDouble() - lines.value(i, u"Credit").toDouble());
            running << balance;
        }
        for (const int row : {0, lines.count() / 3, lines.count() / 2 + 7, lines.count() - 1}) {
            reports::AccountLedger alone(db, state);
            alone.show({largebook::BusiestAccount, QString(), true, from, to});
            const double shown = alone.rows().value(row, u"Balance").toDouble();
            const bool credit = alone.rows().value(row, u"Status").toString() == QLatin1String("Credit");
            QCOMPARE(credit ? -shown : shown, running[row]);
        }
    }

    // A party's balance, an item's stock at a location and a party's open
    // invoices, as their rows give them.
    void aPartyAndAnItem()
    {
        db::Db& db = book.db();
        for (const qint64 party : {qint64(12001001), qint64(12001002), qint64(12001003)}) {
            const double lines = db.scalar(QStringLiteral("SELECT SUM(COALESCE(Debit, 0)) - SUM(COALESCE(Credit, 0))"
                                                          " FROM SubTransactions WHERE AccCode = ? AND DocFYID = 1"
                                                          " AND DocCancel = 0"),
                                           {party})
                                     .toDouble();
            QCOMPARE(documents::partyBalance(db, party, 1).value_or(0), roundMoney(lines));
            QCOMPARE(openOf(documents::openDocuments(db, documents::SettlementSide::Invoices, party, 1)),
                     openFromRows(db, party, 1));
        }
        const QString item = db.scalar(QStringLiteral("SELECT MIN(ItemCode) FROM StockFlow WHERE DocFYID = 1"
                                                      " AND DocCancel = 0 AND DocInvLedger = 0 AND LocationID = 1"))
                                 .toString();
        const qint64 tranNo = db.scalar(QStringLiteral("SELECT MIN(TranNo) FROM StockFlow WHERE ItemCode = ?"
                                                       " AND DocFYID = 1 AND LocationID = 1"),
                                        {item})
                                  .toLongLong();
        const double lines = db.scalar(QStringLiteral("SELECT SUM(COALESCE(StockIn, 0) - COALESCE(StockOut, 0)) FROM StockFlow"
                                                      " WHERE ItemCode = ? AND DocFYID = 1 AND DocCancel = 0"
                                                      " AND DocInvLedger = 0 AND LocationID = 1 AND TranNo <> ?"),
                                       {item, tranNo})
                                 .toDouble();
        QCOMPARE(documents::itemBalanceAt(db, 1, item, 1, tranNo), lines);
    }

    // On PostgreSQL the sums are kept once per statement. A statement that
    // changes no line (a save's refresh of its lines' copies) must not leave
    // the session a plan that makes a later change of many lines compare
    // every pair of them: such a change takes a moment, not hours.
    void aChangeOfManyLinesAfterAChangeOfNone()
    {
        test::TestBook b;
        if (b.engine() != db::Engine::Postgres)
            QSKIP("SQLite keeps the sums line by line");
        db::Db& db = b.db();
        const qint64 tranNo = db.insert(QStringLiteral("Transactions"),
                                        {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                                         QStringLiteral("FYID"), QStringLiteral("Cancel"), QStringLiteral("InvLedger")},
                                        {1, QDate(2026, 8, 1), 41, 1, false, false}, QStringLiteral("TranNo"));
        db.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, Debit, DocFYID, DocDate, DocType,"
                               " DocCancel, DocNo) SELECT ?, 10001001, 'Cash in Hand', 1, 1, '2026-08-01', 41, 0, 1"
                               " FROM generate_series(1, 50000)"),
                {tranNo});
        db.exec(QStringLiteral("UPDATE SubTransactions SET Status = NULL WHERE Serial < 0"));
        db.exec(QStringLiteral("SET statement_timeout = '10s'"));
        const auto untimed = qScopeGuard([&] { db.exec(QStringLiteral("SET statement_timeout = 0")); });
        db.exec(QStringLiteral("UPDATE SubTransactions SET Debit = 2 WHERE TranNo = ?"), {tranNo});
        QCOMPARE(db.scalar(QStringLiteral("SELECT Debit FROM AccountMonths WHERE FYID = 1 AND AccCode = 10001001"
                                          " AND Month = '2026-08'")).toDouble(), 100000.0);
    }

    // A book made before the sums were kept and before ledger lines carried
    // their document's number and reference and item lines its party and
    // employee (its documents written, the sums, their triggers and the
    // copies not there) gets them at its next start, filled from its rows; a
    // start finds a book in its current form and changes nothing in it.
    void anOlderBookGetsTheSumsAndACurrentOneIsLeftAlone()
    {
        test::TestBook older;
        db::Db& db = older.db();
        test::addParty(db, 12001002, QStringLiteral("Ali Traders"));
        test::addItem(db, QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        shell::AppState state = largebook::signedIn(db, 1);
        largebook::Sample s;
        s.date = QDate(2026, 10, 5);
        s.party = 12001002;
        s.lines = {{QStringLiteral("A-1"), 4, 0}};
        QVERIFY(largebook::kindNamed(QStringLiteral("sale invoice, credit")).save(db, state, s) > 0);
        test::dropKeptSums(db);
        db.exec(QStringLiteral("DROP INDEX SubTransactionsLedger"));
        db.exec(QStringLiteral("DROP INDEX IF EXISTS SubTransactionsLedgerLines"));
        for (const char* copy : {"DocNo", "DocD1"})
            db.exec(QStringLiteral("ALTER TABLE SubTransactions DROP COLUMN %1").arg(QLatin1String(copy)));
        db.exec(QStringLiteral("DROP INDEX StockFlowParty"));
        db.exec(QStringLiteral("ALTER TABLE StockFlow DROP COLUMN DocParty"));
        db.exec(QStringLiteral("DROP INDEX StockFlowEmployee"));
        db.exec(QStringLiteral("ALTER TABLE StockFlow DROP COLUMN DocEmp"));
        db.exec(QStringLiteral("UPDATE Transactions SET D1 = 'PO 7', EmpID = 5"));
        db.exec(QStringLiteral("DROP TABLE BookForms"));
        shell::keepUp(db);
        KAVRI_VERIFY_CONSISTENT(older);
        QCOMPARE(documents::partyBalance(db, 12001002, 1).value_or(0), 400.0);
        QCOMPARE(openOf(documents::openDocuments(db, documents::SettlementSide::Invoices, 12001002, 1)),
                 openFromRows(db, 12001002, 1));
        // The server's book is vacuumed and analysed by the start that made
        // its new sums and indexes, not later by its autovacuum.
        if (older.engine() == db::Engine::Postgres)
            QVERIFY(db.scalar(QStringLiteral("SELECT last_vacuum IS NOT NULL AND last_analyze IS NOT NULL"
                                             " FROM pg_stat_user_tables WHERE relid = 'stockflow'::regclass"))
                        .toBool());

        const QString form = older.engine() == db::Engine::Sqlite
                                 ? QStringLiteral("PRAGMA schema_version")
                                 : QStringLiteral("SELECT SUM(c.oid::bigint) FROM pg_class c JOIN pg_namespace n"
                                                  " ON n.oid = c.relnamespace WHERE n.nspname = current_schema()");
        const QVariant before = db.scalar(form);
        shell::keepUp(db);
        QCOMPARE(db.scalar(form), before);
    }
};

KAVRI_GUILESS_TEST_MAIN(KeptSumsTest)
#include "tst_keptsums.moc"
