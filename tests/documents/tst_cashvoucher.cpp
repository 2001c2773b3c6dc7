/*
 * Drives cash receipts and cash payments through a real book in a database and checks what they
 * leave there: ledger lines, settlement rows, header fields and the balances still open. A test
 * builds its own Fixture, which signs in, adds an item and parties, and stores the invoices or
 * bills to be settled. It then gets a voucher from the fixture, types settlement rows or petty
 * lines into it, saves, and reads the tables back by the saved TranNo. Data functions pair typed
 * input with expected rows, so a changed rule shows up as one named case. Numbers such as invoice
 * 1 or receipt 1 depend on the order in which documents are saved in the fresh book.
 */
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/linecopies.h"
#include "support/settlementtyping.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Ledger;
using test::ledgerOf;
using test::Typed;

// A stored settlement row: number, cash, tax, advance adjusted, discount, total.
struct Settled {
    // For an invoice this is its DocNo as text, for a bill its VendorInvNo; settledRows picks
    // which.
    QString number;
    // The first four add up to the last: cash 930, tax 50, advance 0 and discount 20 settle 1000
    // of the document.
    double cash, tax, advance, discount, total;
    // The defaulted comparison lets QCOMPARE compare whole lists of rows, so an extra, missing or
    // reordered row fails as well as a wrong amount.
    friend bool operator==(const Settled&, const Settled&) = default;
};

} // namespace

// Qt Test keeps table cells by meta type, so these list types must be declared before addColumn
// and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Ledger>)
Q_DECLARE_METATYPE(QList<Typed>)
Q_DECLARE_METATYPE(QList<Settled>)

class CashVoucherTest : public QObject {
    Q_OBJECT

    // A book with a customer owing sale invoices 1 (1000.00, 10 August) and
    // 2 (500.00, 12 August), another customer, and a vendor owing bills
    // written in the shape purchase bills write them.
    struct Fixture : test::SignedInBook {
        // The item's 100 is what turns quantity 10 into an invoice of 1000.00. Items and parties
        // go into the database first and the lists are loaded after them, so that the documents
        // can find the new codes.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 12001003, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
            reloadLists();
        }
        // Saves a sale invoice through the real document class and returns its TranNo, which is
        // not the number a user types. The document number comes from newDocument(), so the order
        // of calls decides which invoice is 1 and which is 2. A refused save is only logged here.
        qint64 invoice(const QString& qty, const QDate& date, bool cancel = false, qint64 party = 12001002)
        {
            SaleInvoice inv(db(), state);
            inv.newDocument();
            inv.date = date;
            inv.setPartyCode(QString::number(party));
            inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(0, SaleInvoice::QuantityCol, qty);
            inv.cancelled = cancel;
            inv.ComputeTotals();
            // The short circuit keeps post() from running after a failed validate(), and leaves
            // the first failure in o for the warning.
            if (Outcome o = inv.validate(); o || (o = inv.post()))
                qWarning("invoice not saved: %s", qPrintable(o->text));
            return inv.LastSavedTranNo;
        }
        // The order matters: the expected balances and dates in the tests are indexed by document
        // number, with 1 for the 1000.00 invoice and 2 for the 500.00 one.
        void twoInvoices()
        {
            invoice(QStringLiteral("10"), QDate(2026, 8, 10));
            invoice(QStringLiteral("5"), QDate(2026, 8, 12));
        }
        // A purchase bill's header, its one item line (one anchor bolt at
        // the whole amount), its ledger lines and its payable row.
        qint64 bill(qint64 number, const QString& vendorInvNo, const QDate& date, double amount, bool cancel = false)
        {
            // The insert hands back the TranNo it generated, and the stock, ledger and ageing rows
            // below hang on it. On a bill the purchases account stands in PartyCode and the vendor
            // in PartyCode2; D1 carries the vendor's invoice number.
            const qint64 t = db().insert(
                QStringLiteral("Transactions"),
                {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode", "PartyCode2", "D1", "TrAmount", "FYID", "Cancel",
                 "InvLedger", "UserAdded", "UserEdited"},
                {number, number, date, tran::PurchaseBill, 50001002, 21001002, vendorInvNo, amount, 1, cancel ? 1 : 0, 0, 1, 1},
                QStringLiteral("TranNo"));
            // One unit at the whole amount keeps quantity times rate equal to the ledger amount,
            // so 800 gives rate, gross and item value of 800.
            db().insert(QStringLiteral("StockFlow"),
                        {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "Unit", "Rate", "GrossAmt", "DiscAmt",
                         "ItemValue", "Packs", "PackPcs", "LocationID", "JobID"},
                        {t, 1, QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 1, QStringLiteral("Pcs"), amount, amount, 0,
                         amount, 1, 1, 1, 0});
            // Debit and credit carry the same amount, so the bill balances in the ledger.
            replaceLedgerLines(db(), t,
                               {LedgerLine::debit(50001002, QStringLiteral("Purchases"), vendorInvNo, amount),
                                LedgerLine::credit(21001002, QStringLiteral("Delta Supplies"), vendorInvNo, amount)});
            shell::refreshLineCopies(db(), t);
            // A cancelled bill keeps its header, stock and ledger lines but gets no payable row,
            // so there is nothing of it to settle.
            if (cancel)
                return t;
            AgeingRow r;
            r.payable = true;
            // On the bill's own row both numbers and both dates are the bill's. A settling row
            // differs: DocNo and TranDate point to the settled document, while DocNo2 and
            // TranDate2 are the voucher's.
            r.docNo = r.docNo2 = number;
            r.vendorInvNo = vendorInvNo;
            r.tranDate = r.tranDate2 = date;
            r.partyCode = 21001002;
            r.tranType = tran::PurchaseBill;
            r.trAmount = amount;
            r.whTaxRate = 0.0;
            r.fyid = 1;
            replaceAgeingRows(db(), t, {r});
            return t;
        }
        // Gives a voucher ready for typing: numbered, dated 1 September 2026, after the invoices
        // and bills used here, with cash account and party set. Setting the party also fills
        // PendingRst with that party's open documents, so invoices and bills must be stored before
        // this is called.
        std::unique_ptr<CashVoucher> voucher(int type = tran::CashReceipt, const QString& party = QStringLiteral("12001002"))
        {
            auto v = std::make_unique<CashVoucher>(db(), state, type);
            // This has to come before the setters, because starting a new document empties the
            // cash account.
            v->newDocument();
            v->date = QDate(2026, 9, 1);
            v->setMoneyCode(QStringLiteral("10001001"));
            v->setPartyCode(party);
            return v;
        }
        // Typed lists number, total, rate, tax, advance adjusted and discount. An empty string
        // leaves a cell untouched, so {"1", ""} keeps the whole open balance of invoice 1, which
        // is 1000.
        static bool type(CashVoucher& v, int row, const Typed& t) { return test::typeSettlement(v, row, t); }
        // An empty Outcome means success, so the tests read !save(...) as "it was saved".
        static Outcome save(CashVoucher& v) { return test::saveVoucher(v); }
        // The open balance by the book's own rule: TrAmount less TotPayment
        // over the rows of the document's whole key, documents not cancelled.
        double formulaBalance(const QString& table, qint64 docNo, const QDate& date, qint64 party)
        {
            // The join drops rows of cancelled documents from both sums. For invoice 1 with a
            // receipt of 400, its own row gives TrAmount 1000 and the receipt's row TotPayment
            // 400, leaving 600. The table name goes in by arg() because SQL cannot bind a table
            // name as a parameter.
            return db().scalar(QStringLiteral("SELECT SUM(COALESCE(a.TrAmount, 0)) - SUM(COALESCE(a.TotPayment, 0)) FROM %1 a"
                                              " JOIN Transactions t ON t.TranNo = a.TranNo WHERE COALESCE(t.Cancel, 0) = 0"
                                              " AND a.DocNo = ? AND a.TranDate = ? AND a.PartyCode = ? AND a.FYID = 1")
                                   .arg(table),
                               {docNo, date, party})
                .toDouble();
        }
        // Reads the settlement rows a voucher stored, in AgingID order, so that they can be
        // compared with the rows as typed.
        QList<Settled> settledRows(const QString& table, qint64 tranNo)
        {
            // AgingCr holds payables, which users know by the vendor's invoice number; receivables
            // in AgingDr go by DocNo.
            const bool bills = table == QLatin1String("AgingCr");
            const auto r = db().rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? ORDER BY AgingID").arg(table), {tranNo});
            QList<Settled> out;
            for (int i = 0; i < r.count(); ++i)
                out << Settled{bills ? r.value(i, u"VendorInvNo").toString() : r.value(i, u"DocNo").toString(),
                               r.value(i, u"Payment").toDouble(), r.value(i, u"WHTax").toDouble(),
                               r.value(i, u"AdvAdj").toDouble(), r.value(i, u"Discount").toDouble(),
                               r.value(i, u"TotPayment").toDouble()};
            return out;
        }
    };

private slots:
    // ---- settlement of invoices

    void receipts_data()
    {
        // The column names and types must match the QFETCH lines in receipts(), or the fetch fails
        // at run time.
        QTest::addColumn<QList<Typed>>("rows");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<Settled>>("settled");
        QTest::addColumn<QList<double>>("balances"); // open balances of invoices 1 and 2 afterwards
        // With no total typed the rows take the open balances, 1000 and 500. They share one cash
        // line and one party line of 1500.
        QTest::newRow("full settlement of two invoices")
            << QList<Typed>{{"1", ""}, {"2", ""}} << ""
            << QList<Ledger>{{10001001, 1500, 0}, {12001002, 0, 1500}}
            << QList<Settled>{{"1", 1000, 0, 0, 0, 1000}, {"2", 500, 0, 0, 0, 500}} << QList<double>{0, 0};
        // "02" must find invoice 2, so the number is matched by value and stored without the
        // leading zero. The remainders are 1000 - 400 = 600 and 500 - 100 = 400.
        QTest::newRow("part settlement of two invoices")
            << QList<Typed>{{"1", "400"}, {"02", "100"}} << ""
            << QList<Ledger>{{10001001, 500, 0}, {12001002, 0, 500}}
            << QList<Settled>{{"1", 400, 0, 0, 0, 400}, {"2", 100, 0, 0, 0, 100}} << QList<double>{600, 400};
        // The tax is 5% of 1000 = 50, and cash is what remains: 1000 - 50 - 20 = 930. The party is
        // still credited with the full 1000, and the debits 930 + 50 + 20 match it.
        QTest::newRow("withholding tax by rate and discount")
            << QList<Typed>{{"1", "1000", "5", "", "", "20"}} << ""
            << QList<Ledger>{{10001001, 930, 0}, {12001002, 0, 1000}, {14001001, 50, 0}, {60001002, 20, 0}}
            << QList<Settled>{{"1", 930, 50, 0, 20, 1000}} << QList<double>{0, 500};
        // The row takes 500 - 100 = 400 in cash, and the new advance of 200 brings the cash debit
        // to 600. The party is credited 500 + 200 = 700 and debited the 100 of old advance in a
        // line of its own, not netted to 600.
        QTest::newRow("advance on top, advance adjusted")
            << QList<Typed>{{"2", "500", "", "", "100"}} << "200"
            << QList<Ledger>{{10001001, 600, 0}, {12001002, 0, 700}, {12001002, 100, 0}}
            << QList<Settled>{{"2", 400, 0, 100, 0, 500}} << QList<double>{1000, 0};
        // An advance settles no document, so it leaves no ageing row and both invoices keep their
        // full balance.
        QTest::newRow("an advance alone")
            << QList<Typed>{} << "250"
            << QList<Ledger>{{10001001, 250, 0}, {12001002, 0, 250}} << QList<Settled>{} << QList<double>{1000, 500};
    }

    void receipts()
    {
        QFETCH(QList<Typed>, rows);
        QFETCH(QString, advance);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<Settled>, settled);
        QFETCH(QList<double>, balances);
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY(Fixture::type(*v, i, rows[i]));
        // Without an advance the field is left alone, so the cases with an empty string also test
        // its starting value.
        if (!advance.isEmpty())
            v->edit(u"advance", parseAmount(advance));
        QVERIFY2(!Fixture::save(*v), qPrintable(Fixture::save(*v).value_or(Failure{}).text));
        const qint64 t = v->LastSavedTranNo;
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(f.settledRows(QStringLiteral("AgingDr"), t), settled);
        // What is true of a settlement row whatever was typed. Its TrAmount is 0, so it can only
        // lower an open balance through TotPayment and never adds a receivable. For an advance
        // alone there are no rows and the loop does nothing.
        const auto a = f.db().rows(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {t});
        for (int i = 0; i < a.count(); ++i) {
            QCOMPARE(a.value(i, u"TranType").toInt(), 39);
            QCOMPARE(a.value(i, u"TrAmount").toDouble(), 0.0);
            QCOMPARE(a.value(i, u"return").toDouble(), 0.0);
            // The voucher's own number and date, this being the first receipt in the book.
            QCOMPARE(a.value(i, u"DocNo2").toInt(), 1);
            QCOMPARE(db::sql::dateFrom(a.value(i, u"TranDate2")), QDate(2026, 9, 1));
            QCOMPARE(a.value(i, u"PartyCode").toLongLong(), 12001002);
            QCOMPARE(a.value(i, u"FYID").toInt(), 1);
        }
        const QList<QDate> dates = {QDate(2026, 8, 10), QDate(2026, 8, 12)};
        // Read after the save, so the receipt's own settlement already counts against the
        // invoices.
        const db::RowSet open = openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1);
        for (int n = 0; n < 2; ++n) {
            const double formula = f.formulaBalance(QStringLiteral("AgingDr"), n + 1, dates[n], 12001002);
            QCOMPARE(formula, balances[n]);
            // A fully settled invoice is missing from the open list, so the 0 stands for it and
            // still has to equal the formula.
            double listed = 0;
            for (int i = 0; i < open.count(); ++i)
                if (open.value(i, u"DocNo").toInt() == n + 1)
                    listed = open.value(i, u"BalAmt").toDouble();
            QCOMPARE(listed, formula); // the open list and the book's rule agree
        }
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"Nature").toString(), QStringLiteral("Customer Receipt"));
        // A voucher keeps its cash account in PartyCode2, where a bill keeps the vendor.
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), 10001001);
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("Star Traders"));
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("Cash in Hand"));
        QCOMPARE(h.value(u"Text3").toString(), QStringLiteral("Cash"));
        QCOMPARE(h.value(u"TrAmount").toDouble(), ledger[1].credit);
        QCOMPARE(h.value(u"Received").toDouble(), ledger[0].debit);
        // The header's Balance holds the new advance only, not what the invoices still owe.
        QCOMPARE(h.value(u"Balance").toDouble(), parseAmount(advance.isEmpty() ? QStringLiteral("0") : advance));
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        QVERIFY(h.value(u"WordsAmt").toString().endsWith(QLatin1String(" only.")));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The worked example: 12 and 15 settled with cash 950.00 and tax 50.00.
    void descriptionsNameTheInvoicesAndTheAmounts()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        // Tax is typed as an amount here, not by rate. Cash comes to 600 - 30 = 570 and 400 - 20 =
        // 380, together 950, and tax to 30 + 20 = 50.
        QVERIFY(Fixture::type(*v, 0, {"1", "600", "", "30"}));
        QVERIFY(Fixture::type(*v, 1, {"2", "400", "", "20"}));
        QVERIFY(!Fixture::save(*v));
        // The column name is quoted because desc is a reserved word in SQL.
        const auto d = f.db().rows(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                                   {v->LastSavedTranNo});
        const QString about = QStringLiteral("1, 2, Cash Rec Rs.950.00, WHT Rs.50.00");
        // The lines name the other side of the entry: the cash account's line names the customer,
        // while the customer's own line says that cash was received. The tax line names the
        // customer again.
        QCOMPARE(d.value(0, u"desc").toString(), QStringLiteral("Star Traders - Invoices ") + about);
        QCOMPARE(d.value(1, u"desc").toString(), QStringLiteral("Cash Rcvd - Invoices ") + about);
        QCOMPARE(d.value(2, u"desc").toString(), QStringLiteral("Star Traders - Invoices ") + about);
        // The header keeps the bare list of numbers with a comma and blank after the last one too,
        // the same text the descriptions are built around.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Text8 FROM Transactions WHERE TranNo = ?"), {v->LastSavedTranNo}).toString(),
                 QStringLiteral("1, 2, "));
    }

    // ---- the same against bills, on their AgingCr rows

    void payments_data()
    {
        QTest::addColumn<QList<Typed>>("rows");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<Settled>>("settled");
        QTest::addColumn<QList<double>>("balances"); // bills 7 and 8 afterwards
        // "v-200" is typed in small letters but must be stored as V-200, the way the bill has it.
        // The two payments make 800 + 400 = 1200 in one cash line.
        QTest::newRow("full settlement of two bills")
            << QList<Typed>{{"V-100", ""}, {"v-200", ""}} << QList<Ledger>{{21001002, 1200, 0}, {10001001, 0, 1200}}
            << QList<Settled>{{"V-100", 800, 0, 0, 0, 800}, {"V-200", 400, 0, 0, 0, 400}} << QList<double>{0, 0};
        // Sides are the reverse of a receipt. Tax is 10% of 500 = 50 and cash 500 - 50 - 25 = 425,
        // so the credits 425 + 50 + 25 meet the vendor's debit of 500. V-100 stays open for 800 -
        // 500 = 300.
        QTest::newRow("part payment with tax and discount")
            << QList<Typed>{{"V-100", "500", "10", "", "", "25"}}
            << QList<Ledger>{{21001002, 500, 0}, {10001001, 0, 425}, {22001001, 0, 50}, {40001003, 0, 25}}
            << QList<Settled>{{"V-100", 425, 50, 0, 25, 500}} << QList<double>{300, 400};
    }

    void payments()
    {
        QFETCH(QList<Typed>, rows);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<Settled>, settled);
        QFETCH(QList<double>, balances);
        Fixture f;
        // DocNo 7 and 8 differ from the vendor's numbers on purpose of the check below: the
        // settlement row must carry the bill's DocNo even though the vendor's number was typed.
        f.bill(7, QStringLiteral("V-100"), QDate(2026, 8, 3), 800);
        f.bill(8, QStringLiteral("V-200"), QDate(2026, 8, 4), 400);
        auto v = f.voucher(tran::CashPayment, QStringLiteral("21001002"));
        // Both bills are offered as soon as the vendor is set, before anything is typed.
        QCOMPARE(v->PendingRst.count(), 2);
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY(Fixture::type(*v, i, rows[i]));
        QVERIFY2(!Fixture::save(*v), qPrintable(Fixture::save(*v).value_or(Failure{}).text));
        const qint64 t = v->LastSavedTranNo;
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(f.settledRows(QStringLiteral("AgingCr"), t), settled);
        const auto docNos = f.db().rows(QStringLiteral("SELECT DocNo, TranType FROM AgingCr WHERE TranNo = ? ORDER BY AgingID"), {t});
        QCOMPARE(docNos.value(0, u"DocNo").toInt(), settled[0].number == QLatin1String("V-100") ? 7 : 8); // the bill's own number
        QCOMPARE(docNos.value(0, u"TranType").toInt(), 29);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Nature FROM Transactions WHERE TranNo = ?"), {t}).toString(),
                 QStringLiteral("Vendor Payment"));
        const db::RowSet open = openDocuments(f.db(), SettlementSide::Bills, 21001002, 1);
        const QList<QString> keys = {QStringLiteral("V-100"), QStringLiteral("V-200")};
        for (int n = 0; n < 2; ++n) {
            // As with invoices, 0 stands for a bill that has left the open list.
            double listed = 0;
            for (int i = 0; i < open.count(); ++i)
                if (open.value(i, u"VendorInvNo").toString() == keys[n])
                    listed = open.value(i, u"BalAmt").toDouble();
            QCOMPARE(listed, balances[n]);
        }
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Bills keyed by the whole key: the same vendor invoice number (or none)
    // on two bills leaves two bills, and settling one leaves the other open.
    void billsSharingAVendorInvoiceNumberStayTwo()
    {
        Fixture f;
        f.bill(7, QStringLiteral("X-1"), QDate(2026, 8, 3), 800);
        f.bill(8, QStringLiteral("X-1"), QDate(2026, 8, 5), 300);
        f.bill(9, QString(), QDate(2026, 8, 6), 100);
        f.bill(10, QString(), QDate(2026, 8, 6), 50);
        f.bill(11, QStringLiteral("X-9"), QDate(2026, 8, 7), 70, true); // cancelled: not offered
        auto v = f.voucher(tran::CashPayment, QStringLiteral("21001002"));
        // Four, not three or two: bills with an equal or an empty vendor number are not merged,
        // and the cancelled one is left out.
        QCOMPARE(v->PendingRst.count(), 4);
        QVERIFY(Fixture::type(*v, 0, {"x-1", ""})); // the earlier of the two, letter case aside
        QCOMPARE(v->settlement.row(0).docNo, 7);
        QCOMPARE(v->settlement.row(0).total, 800.0);
        // X-9 exists, but as a cancelled bill it cannot be reached by typing its number either.
        QVERIFY(!v->acceptSettlementEdit(1, SettlementLines::InvoiceNoCol, QStringLiteral("X-9")));
        // A bill without a vendor number has no text to type, so it is picked by its place in the
        // pending list. Places count from 0 and the list still holds all four, which makes 3 the
        // last bill.
        v->pickDocument(1, v->PendingRst, 3); // bill 10, without a vendor invoice number
        QCOMPARE(v->settlement.row(1).docNo, 10);
        // The row has an empty key, so being blank cannot be judged by the key alone; otherwise
        // this row would be dropped at the save.
        QVERIFY(!v->settlement.isBlank(1));
        QVERIFY(!Fixture::save(*v));
        const db::RowSet open = openDocuments(f.db(), SettlementSide::Bills, 21001002, 1);
        // Bills 7 and 10 are settled. Bill 8 shares its vendor number with 7, and bill 9 its date
        // and empty number with 10, yet both stay open in full.
        QCOMPARE(open.count(), 2);
        QCOMPARE(open.value(0, u"DocNo").toInt(), 8);
        QCOMPARE(open.value(0, u"BalAmt").toDouble(), 300.0);
        QCOMPARE(open.value(1, u"DocNo").toInt(), 9);
        QCOMPARE(open.value(1, u"BalAmt").toDouble(), 100.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // ---- refusals

    void refusals_data()
    {
        // A change is written as key=value, or as a bare key where no value is needed. The test
        // splits it and applies it to an otherwise valid voucher, so each case has one reason to
        // be refused.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate number") << "docno=1" << "This Serial No. already exists. Saving this would create duplicate values.";
        QTest::newRow("before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("number") << "docno=" << "Serial number must be a numeric figure.";
        QTest::newRow("party") << "party=99999999" << "Select a correct account from where payment has been received.";
        QTest::newRow("cash account") << "cash=" << "Select correct cash account.";
        QTest::newRow("job") << "job=Job 99" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("employee") << "employee=Nobody" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        // The party is changed after both rows were filled, so both belong to someone else. The
        // message names invoice 2, the later row.
        QTest::newRow("another party's invoice") << "party=12001003" << "Sale Invoice No. 2 does not belong to Moon & Co.";
        QTest::newRow("walk-in customer") << "walkin" << "The Walk-in (Cash) Customer and the Cash Vendor keep no balance. Select the party's own account.";
        QTest::newRow("settled twice") << "twice" << "Sale Invoice No. 1 is settled in two rows. A document can be settled only once in a voucher.";
        // Brackets are the bookkeeping way to write a negative amount: "(5)" is read as -5.
        QTest::newRow("negative advance") << "advance=(5)" << "The prepayment / advance cannot be less than zero.";
        QTest::newRow("negative tax") << "tax=(5)" << "The with-holding tax against Sale Invoice No. 1 cannot be less than zero.";
        // The rate gives -5% of 100 = -5 of tax, which is why a bad rate is reported as bad tax.
        QTest::newRow("negative rate") << "rate=-5" << "The with-holding tax against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("negative advance adjusted") << "adjusted=-1" << "The advance adjusted against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("negative total") << "total=(100)" << "The amount credited to party against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("negative discount") << "discount=(10)" << "The discount against Sale Invoice No. 1 cannot be less than zero.";
        // The discount alone is a valid amount, but cash becomes 100 - 150 = -50.
        QTest::newRow("cash below zero") << "discount=150" << "The cash received against Sale Invoice No. 1 cannot be less than zero.";
        // One hundredth above the balance is enough to be refused, so the comparison leaves no
        // slack of that size.
        QTest::newRow("beyond the open balance") << "total=1000.01" << "Sale Invoice No. 1 is open for 1,000.00 only. A voucher cannot settle more than the open balance of a document.";
        QTest::newRow("no value") << "empty" << "Transaction must have some value greater than 0.";
        QTest::newRow("petty: no value") << "petty" << "Transaction must have some value greater than 0.";
        // The lines are -150 and 100, in total -50. A negative line passes the grid; it is the sum
        // that must be above zero.
        QTest::newRow("petty: lines below zero in total") << "petty=-150" << "Transaction must have some value greater than 0.";
    }

    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        f.twoInvoices();
        // This receipt takes number 1, which the duplicate case then collides with. It holds only
        // an advance, so both invoices remain fully open for the voucher under test.
        auto first = f.voucher();
        first->edit(u"advance", 10.0);
        QVERIFY(!Fixture::save(*first)); // receipt 1
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", "100"}));
        QVERIFY(Fixture::type(*v, 1, {"2", "100"}));
        // section() splits at the equals sign. For a bare key such as "twice" the value comes out
        // empty.
        const QString key = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        using C = SettlementLines::Column;
        if (key == QLatin1String("docno")) v->docNo = value;
        if (key == QLatin1String("date")) v->date = QDate::fromString(value, Qt::ISODate);
        if (key == QLatin1String("party")) v->setPartyCode(value);
        if (key == QLatin1String("cash")) v->setMoneyCode(value);
        if (key == QLatin1String("job")) v->edit(u"job", value);
        if (key == QLatin1String("employee")) v->edit(u"employee", value);
        if (key == QLatin1String("walkin")) {
            // The rows go first, so that the refusal is about the walk-in account and not about
            // invoices of another party. The advance then gives the voucher a value. Row 1 is
            // removed before row 0, which is right whether or not removal moves later rows up.
            v->removeSettlementRow(1);
            v->removeSettlementRow(0);
            v->edit(u"advance", 50.0);
            v->setPartyCode(QStringLiteral("12001001"));
        }
        if (key == QLatin1String("twice")) QVERIFY(Fixture::type(*v, 2, {"1", "100"}));
        if (key == QLatin1String("advance")) v->edit(u"advance", parseAmount(value));
        // The grid must accept these negative entries; the QVERIFY makes sure the refusal comes
        // from validate() and not from the cell.
        if (key == QLatin1String("tax")) QVERIFY(v->acceptSettlementEdit(0, C::TaxCol, value));
        if (key == QLatin1String("rate")) QVERIFY(v->acceptSettlementEdit(0, C::RateCol, value));
        if (key == QLatin1String("adjusted")) QVERIFY(v->acceptSettlementEdit(0, C::AdvanceCol, value));
        if (key == QLatin1String("total")) QVERIFY(v->acceptSettlementEdit(0, C::TotalCol, value));
        if (key == QLatin1String("discount")) QVERIFY(v->acceptSettlementEdit(0, C::DiscountCol, value));
        if (key == QLatin1String("empty")) {
            v->removeSettlementRow(1);
            v->removeSettlementRow(0);
        }
        if (key == QLatin1String("petty")) {
            // The two settlement rows of 100 are still in the grid, yet the voucher counts as
            // having no value: in petty mode only the petty lines count.
            v->setPettyMode(true);
            QVERIFY(v->acceptPettyEdit(0, PettyLines::AccCodeCol, QStringLiteral("50001002")));
            if (!value.isEmpty()) {
                // The second line is filled before the negative amount goes into the first, and
                // the bare "petty" case skips all this to keep a line with an account and no
                // amount.
                QVERIFY(v->acceptPettyEdit(1, PettyLines::AccCodeCol, QStringLiteral("40001001")));
                QVERIFY(v->acceptPettyEdit(1, PettyLines::AmountCol, QStringLiteral("100")));
                QVERIFY(v->acceptPettyEdit(0, PettyLines::AmountCol, value));
            }
        }
        // Only validate() is called, never post(), so the count below must still be 1: the receipt
        // saved at the start.
        const Outcome o = v->validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 39")).toInt(), 1);
    }

    // A settled invoice is offered no more; a receipt being saved again
    // gets its own stored settlement back.
    void resavingGivesItsOwnSettlementBack()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", ""}));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        auto again = f.voucher();
        // The pending list of a new voucher leaves out what others have settled, and the next line
        // shows that typing the number does not get round it.
        QCOMPARE(again->PendingRst.count(), 1); // only invoice 2 is open
        QVERIFY(!again->acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, QStringLiteral("1")));
        // Opening the stored receipt gives back the 1000 it settled itself, so invoice 1 can be
        // used again in this voucher.
        QVERIFY(!again->open(t));
        QCOMPARE(again->settlement.row(0).key, QStringLiteral("1"));
        QVERIFY(again->acceptSettlementEdit(0, SettlementLines::TotalCol, QStringLiteral("1000")));
        QVERIFY(!Fixture::save(*again)); // the full 1000 again: its own row does not count against it
        // The ceiling is the open balance with the voucher's own row given back: 0 + 1000.
        // Anything above it is refused as for a new receipt.
        QVERIFY(again->acceptSettlementEdit(0, SettlementLines::TotalCol, QStringLiteral("1000.01")));
        QVERIFY(again->validate());
        // A row removed from a stored receipt is deleted; its invoice is open again.
        QVERIFY(again->acceptSettlementEdit(0, SettlementLines::TotalCol, QStringLiteral("1000")));
        // Invoice 2 is added before row 0 is removed, so the save has to store one new row and
        // delete one old one together. The ledger must follow, from 1000 down to 100.
        QVERIFY(Fixture::type(*again, 1, {"2", "100"}));
        again->removeSettlementRow(0);
        QVERIFY(!Fixture::save(*again));
        QCOMPARE(f.settledRows(QStringLiteral("AgingDr"), t), (QList<Settled>{{"2", 100, 0, 0, 0, 100}}));
        QCOMPARE(ledgerOf(f.db(), t), (QList<Ledger>{{10001001, 100, 0}, {12001002, 0, 100}}));
        QCOMPARE(f.formulaBalance(QStringLiteral("AgingDr"), 1, QDate(2026, 8, 10), 12001002), 1000.0);
    }

    void cancelledInvoiceNotOffered()
    {
        Fixture f;
        f.invoice(QStringLiteral("10"), QDate(2026, 8, 10));
        // A cancelled invoice still uses up number 2, so the next one, for the other customer,
        // gets 3.
        f.invoice(QStringLiteral("5"), QDate(2026, 8, 12), true);
        f.invoice(QStringLiteral("3"), QDate(2026, 8, 13), false, 12001003); // another customer's
        auto v = f.voucher();
        QCOMPARE(v->PendingRst.count(), 1);
        QCOMPARE(v->PendingRst.value(0, u"DocNo").toInt(), 1);
        QVERIFY(!v->acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, QStringLiteral("2")));
        QVERIFY(!v->acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, QStringLiteral("3")));
        // A refused number leaves nothing behind in the row.
        QVERIFY(v->settlement.isBlank(0));
    }

    // A cancelled receipt keeps its rows but settles nothing: the invoice is
    // open again, and taking the cancel back is refused once another receipt
    // has settled the invoice meanwhile.
    void cancelledReceiptReleasesItsSettlement()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", ""}));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        // Invoice 1 is settled in full, which leaves invoice 2 as the one open document.
        QCOMPARE(openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1).count(), 1);
        QVERIFY(!v->open(t));
        v->cancelled = true;
        QVERIFY(!Fixture::save(*v));
        // The row is still stored. What frees the invoice is the Cancel flag on the header, which
        // formulaBalance and openDocuments both take into account.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 1);
        QCOMPARE(f.formulaBalance(QStringLiteral("AgingDr"), 1, QDate(2026, 8, 10), 12001002), 1000.0);
        QCOMPARE(openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1).count(), 2);
        KAVRI_VERIFY_CONSISTENT(f.book);

        // While the first receipt is cancelled, a second one settles 300 of the same invoice and
        // leaves 1000 - 300 = 700 open.
        auto other = f.voucher();
        QVERIFY(Fixture::type(*other, 0, {"1", "300"}));
        QVERIFY(!Fixture::save(*other));
        // The voucher is opened again to work from its stored, cancelled state before the flag is
        // taken back.
        QVERIFY(!v->open(t));
        v->cancelled = false;
        // The old row of 1000 would have to fit into 700. Its own amount was released by the
        // cancel, so it cannot be counted as given back a second time.
        const Outcome refused = v->validate();
        QVERIFY(refused);
        QCOMPARE(refused->text, QStringLiteral("Sale Invoice No. 1 is open for 700.00 only. A voucher cannot settle more than "
                                               "the open balance of a document."));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A save checks only the documents it settles: the open documents of
    // given numbers are the rows those numbers have among all the party's,
    // with or without the voucher's own stored rows given back.
    void theOpenDocumentsOfGivenNumbers()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", "300"}));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        QList<double> firstOpen;
        // 0 leaves no voucher out, so the receipt counts and invoice 1 is open for 700. With t
        // left out its 300 come back and it is open for 1000.
        for (const qint64 leavingOut : {qint64(0), t}) {
            const db::RowSet all = openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1, leavingOut);
            QCOMPARE(all.count(), 2);
            for (int i = 0; i < all.count(); ++i) {
                // The last argument narrows the list to given document numbers. The result has to
                // match the full list column by column, since a save relies on it in place of the
                // full list.
                const db::RowSet one = openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1, leavingOut,
                                                     {all.value(i, u"DocNo").toLongLong()});
                QCOMPARE(one.count(), 1);
                for (const QString& c : one.columns())
                    QCOMPARE(one.value(0, c), all.value(i, c));
            }
            firstOpen << all.value(0, u"BalAmt").toDouble();
            // An unknown number must give an empty list, not fall back to all documents.
            QCOMPARE(openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1, leavingOut, {99}).count(), 0);
        }
        QCOMPARE(firstOpen, (QList<double>{700.0, 1000.0}));
    }

    // An invoice a receipt settles keeps what the receipt found it by: not
    // cancelled, not moved to another number, date or customer, not lowered
    // below what is settled, not deleted; the book keeps no settlement of a
    // receivable that is gone.
    void aSettledInvoiceStaysWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Shared by the four cases that break the link: a settlement finds its invoice by number,
        // date and party, so a change to any of them would leave the receipt pointing at nothing.
        const QString moved = QStringLiteral("Sale invoice No. 1 is settled by other documents (receipts or returns) by "
                                             "300.00. While they settle it, it cannot be cancelled, and its number, date "
                                             "and customer stay as they are.");
        QTest::newRow("cancelled") << "cancel" << moved;
        QTest::newRow("another number") << "number" << moved;
        QTest::newRow("another date") << "date" << moved;
        QTest::newRow("another customer") << "customer" << moved;
        // Quantity 2 makes the invoice 200.00, below the 300.00 already settled.
        QTest::newRow("below what is settled")
            << "quantity" << "Other documents (receipts or returns) have settled 300.00 of this invoice. Its balance "
                             "cannot be less than that.";
        // Quantity 4 makes it 400.00, still above 300.00. The empty message means that the change
        // is accepted.
        QTest::newRow("still above it") << "quantity 4" << "";
    }

    void aSettledInvoiceStaysWhole()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        const qint64 t = f.invoice(QStringLiteral("10"), QDate(2026, 8, 10));
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", "300"}));
        QVERIFY(!Fixture::save(*v));
        SaleInvoice inv(f.db(), f.state);
        QVERIFY(!inv.open(t));
        // The last branch covers both quantity cases; the ending "4" tells them apart.
        if (change == QLatin1String("cancel"))
            inv.cancelled = true;
        else if (change == QLatin1String("number"))
            inv.docNo = QStringLiteral("9");
        else if (change == QLatin1String("date"))
            inv.date = QDate(2026, 8, 11);
        else if (change == QLatin1String("customer"))
            inv.setPartyCode(QStringLiteral("12001003"));
        else
            QVERIFY(inv.acceptEdit(0, SaleInvoice::QuantityCol, change.endsWith(QLatin1Char('4')) ? QStringLiteral("4")
                                                                                                   : QStringLiteral("2")));
        const Outcome o = inv.validate();
        // No failure is turned into an empty string, so accepted and refused cases go through the
        // same comparison.
        QCOMPARE(o ? o->text : QString(), message);
        // A second copy is opened because inv holds an unsaved change. Deletion is tried on the
        // invoice as stored, and the message names the receipt that must go first.
        SaleInvoice shown(f.db(), f.state);
        QVERIFY(!shown.open(t));
        QCOMPARE(shown.checkDelete()->text, QStringLiteral("Cash Receipt No. 1 settles this sale invoice."));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // ---- the settlement grid's cells

    void withholdingTaxFromTheRate_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("cash");
        QTest::newRow("5% of 10,000") << "10000" << "5" << 500.0 << 9500.0;
        // 50% of 5 is 2.5 and goes to 2, while 50% of 7 in the next case is 3.5 and goes to 4.
        // Ordinary rounding up of halves would give 3 for the first. Tax by rate is thus in whole
        // units, and cash takes the rest.
        QTest::newRow("half of 5 rounds to even") << "5" << "50" << 2.0 << 3.0;
        QTest::newRow("half of 7 rounds to even") << "7" << "50" << 4.0 << 3.0;
        // A rate of 100 is the upper end of the range; cash of exactly 0 is allowed.
        QTest::newRow("all of it") << "1000" << "100" << 1000.0 << 0.0;
    }

    void withholdingTaxFromTheRate()
    {
        QFETCH(QString, total);
        QFETCH(QString, rate);
        QFETCH(double, tax);
        QFETCH(double, cash);
        Fixture f;
        // Quantity 200 makes the invoice 20,000.00, so the largest total of 10,000 is still a part
        // settlement.
        f.invoice(QStringLiteral("200"), QDate(2026, 8, 10));
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", total, rate}));
        QCOMPARE(v->settlement.row(0).tax, tax);
        QCOMPARE(v->settlement.row(0).cash, cash);
        QCOMPARE(v->totals().cash, cash);
        QCOMPARE(v->totals().toParty, parseAmount(total));
    }

    void settlementCells()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        using C = SettlementLines::Column;
        // Asks about row 0 afresh at each call, so the same helper gives other answers once an
        // invoice is selected.
        const auto refusal = [&](int column) { return v->settlement.canEdit(0, column); };
        // A date cell is refused without a message, unlike the cash cell, which explains itself.
        QVERIFY(refusal(C::DateCol).refused);
        QVERIFY(!refusal(C::DateCol).message);
        QCOMPARE(refusal(C::CashCol).message->title, QStringLiteral("Cannot Modify"));
        QCOMPARE(refusal(C::CashCol).message->text,
                 QStringLiteral("You can give amount in last column 'Amount Credited to Party'. This column is calculated "
                                "automatically after adjusting taxes and other deductions."));
        // The list follows the column order from rate to total and is indexed by c - RateCol, so
        // columns moved or added in that range need the same change here.
        const QStringList messages = {"Select invoice no. before entering with-holding tax rate.",
                                      "Select invoice no. before entering with-holding tax amount.",
                                      "Select invoice no. before entering advance adjustment.",
                                      "Select invoice no. before entering discount.",
                                      "Select invoice no. before entering amount credited to party."};
        for (int c = C::RateCol; c <= C::TotalCol; ++c) {
            QCOMPARE(refusal(c).message->title, QStringLiteral("Select Invoice"));
            QCOMPARE(refusal(c).message->text, messages[c - C::RateCol]);
            QVERIFY(!v->acceptSettlementEdit(0, c, QStringLiteral("5")));
        }
        QVERIFY(!v->acceptSettlementEdit(0, C::InvoiceNoCol, QStringLiteral("abc")));
        QVERIFY(!v->acceptSettlementEdit(0, C::InvoiceNoCol, QStringLiteral("7")));
        // The typed "01" is stored as "1", and the row takes date and party from the invoice
        // found.
        QVERIFY(v->acceptSettlementEdit(0, C::InvoiceNoCol, QStringLiteral("01")));
        QCOMPARE(v->settlement.row(0).key, QStringLiteral("1"));
        QCOMPARE(v->settlement.row(0).date, QDate(2026, 8, 10));
        QCOMPARE(v->settlement.row(0).partyCode, 12001002);
        QVERIFY(!refusal(C::TaxCol).refused);
        // Rates above 100 are refused in the cell, as is a percent sign, since only the number
        // itself is read.
        QVERIFY(!v->acceptSettlementEdit(0, C::RateCol, QStringLiteral("100.01")));
        QVERIFY(!v->acceptSettlementEdit(0, C::RateCol, QStringLiteral("5%")));
        QVERIFY(v->acceptSettlementEdit(0, C::TaxCol, QStringLiteral("12.5")));
        QVERIFY(v->acceptSettlementEdit(0, C::RateCol, QString())); // emptied: the tax stays
        QCOMPARE(v->settlement.row(0).tax, 12.5);
        QVERIFY(v->acceptSettlementEdit(0, C::TotalCol, QStringLiteral("800"))); // no rate: the tax stays
        QCOMPARE(v->settlement.row(0).tax, 12.5);
        // Cash follows the new total and the unchanged tax: 800 - 12.5 = 787.5. Tax typed by hand
        // is not rounded to whole units.
        QCOMPARE(v->settlement.row(0).cash, 787.5);
        // An amount cell cannot be emptied, while the rate cell can: no rate is a valid state,
        // kept apart from 0 by the optional.
        QVERIFY(!v->acceptSettlementEdit(0, C::TaxCol, QString()));
        // Grouping commas are read, and 99,999,999 still fits where 100,000,000 does not. The cell
        // does not compare the discount with the total of 800; validate() catches the negative
        // cash that results.
        QVERIFY(v->acceptSettlementEdit(0, C::DiscountCol, QStringLiteral("99,999,999")));
        QVERIFY(!v->acceptSettlementEdit(0, C::DiscountCol, QStringLiteral("100000000")));
        QVERIFY(!v->acceptSettlementEdit(0, C::CashCol, QStringLiteral("5")));
        QCOMPARE(v->totals().discount, 99999999.0);
        v->removeSettlementRow(0);
        QVERIFY(v->settlement.isBlank(0));
        QCOMPARE(v->totals().toParty, 0.0);
        // Removing a row clears it but does not shrink the grid, which has a fixed number of rows.
        QCOMPARE(v->settlement.count(), SettlementLines::Rows);
        // Typing another number into a filled row fills it from that document.
        QVERIFY(Fixture::type(*v, 0, {"1", "300", "10"}));
        // The tax of 30 belonged to invoice 1 and is dropped. The rate of 10 is kept but not
        // applied by the change of number, so the tax stands at 0.
        QVERIFY(v->acceptSettlementEdit(0, C::InvoiceNoCol, QStringLiteral("2")));
        QCOMPARE(v->settlement.row(0).total, 500.0);
        QCOMPARE(v->settlement.row(0).tax, 0.0);
        QCOMPARE(v->settlement.row(0).rate, std::optional<double>(10.0)); // the rate stays
    }

    void paymentCaptions()
    {
        Fixture f;
        auto v = f.voucher(tran::CashPayment, QStringLiteral("21001002"));
        // The blanks at the front are part of the caption and are compared as well.
        QCOMPARE(v->settlement.columns()[SettlementLines::CashCol].caption, QStringLiteral("  Cash Paid for Amount"));
        QCOMPARE(v->settlement.columns()[SettlementLines::TotalCol].caption, QStringLiteral("   Total Debited to Party"));
        QCOMPARE(v->settlement.canEdit(0, SettlementLines::TotalCol).message->text,
                 QStringLiteral("Select invoice no. before entering amount debited to party."));
        // The voucher has no amounts either, so this also pins the order of the checks: the party
        // is reported before the missing value.
        v->setPartyCode(QStringLiteral("99"));
        QCOMPARE(v->validate()->text, QStringLiteral("Select a correct account to whom payment has been made."));
    }

    // ---- petty vouchers

    void pettyVouchers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Ledger>>("ledger");
        // lines: 50001002 100 "Stationery", 40001001 250.50 without a description, 60001001 0
        QTest::newRow("petty receipt")
            << 39 << QList<Ledger>{{50001002, 0, 100}, {40001001, 0, 250.5}, {60001001, 0, 0}, {10001001, 350.5, 0}};
        // The lines keep their order and the cash account comes last with the sum, 100 + 250.5 =
        // 350.5. A receipt credits the lines and debits cash, a payment the reverse. The line of 0
        // is posted too.
        QTest::newRow("petty payment")
            << 29 << QList<Ledger>{{50001002, 100, 0}, {40001001, 250.5, 0}, {60001001, 0, 0}, {10001001, 0, 350.5}};
    }

    void pettyVouchers()
    {
        QFETCH(int, type);
        QFETCH(QList<Ledger>, ledger);
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher(type);
        v->edit(u"remarks", QStringLiteral("Office expenses"));
        // Petty mode replaces the settlement by free account lines. The party set by the fixture
        // is still there, but it must not reach the stored header, as checked further down.
        v->setPettyMode(true);
        using C = PettyLines::Column;
        QVERIFY(!v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("5"))); // no account yet
        QCOMPARE(v->pettyLines.canEdit(0, C::DescCol).message->text, QStringLiteral("Select account before entering description."));
        QCOMPARE(v->pettyLines.canEdit(0, C::AmountCol).message->text, QStringLiteral("Select account before entering amount."));
        QVERIFY(!v->acceptPettyEdit(0, C::AccCodeCol, QStringLiteral("99999999")));
        QVERIFY(!v->acceptPettyEdit(0, C::AccCodeCol, QString()));
        QVERIFY(v->acceptPettyEdit(0, C::AccCodeCol, QStringLiteral("50001002")));
        QCOMPARE(v->pettyLines.line(0).accName, QStringLiteral("Purchases"));
        QVERIFY(v->acceptPettyEdit(0, C::DescCol, QStringLiteral("Stationery")));
        // A description of 251 characters is refused and "Stationery" stays, as the stored line
        // shows later.
        QVERIFY(!v->acceptPettyEdit(0, C::DescCol, QString(251, QLatin1Char('x'))));
        QVERIFY(v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("100")));
        QVERIFY(!v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("12a")));
        // Like the malformed "12a" before it, the oversized amount is refused and leaves the 100
        // in place.
        QVERIFY(!v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("123456789012.50")));
        // Row 1 is left blank on purpose: gaps are skipped, and the lines are posted one after
        // another.
        QVERIFY(v->acceptPettyEdit(2, C::AccCodeCol, QStringLiteral("40001001")));
        QVERIFY(v->acceptPettyEdit(2, C::AmountCol, QStringLiteral("250.50")));
        QVERIFY(v->acceptPettyEdit(3, C::AccCodeCol, QStringLiteral("60001001"))); // no amount: posted as 0
        QCOMPARE(v->totals().pettyTotal, 350.5);
        // The words on screen begin with the currency; the stored WordsAmt further down does not.
        QVERIFY(v->shownWords().startsWith(QLatin1String("Rupees three hundred fifty and 50/100")));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        const auto d = f.db().rows(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(d.value(0, u"desc").toString(), QStringLiteral("Stationery"));
        // A line without its own description takes the voucher's remarks, and so does the cash
        // line at index 3.
        QCOMPARE(d.value(1, u"desc").toString(), QStringLiteral("Office expenses"));
        QCOMPARE(d.value(3, u"desc").toString(), QStringLiteral("Office expenses"));
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"Nature").toString(), type == 39 ? QStringLiteral("Petty Receipt") : QStringLiteral("Petty Payment"));
        // With no single party the header stores 0 and an empty name.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 0);
        QCOMPARE(h.value(u"Text1").toString(), QString());
        QCOMPARE(h.value(u"TrAmount").toDouble(), 350.5);
        // TrAmount and Received are both the sum of the lines, for a payment as well as for a
        // receipt.
        QCOMPARE(h.value(u"Received").toDouble(), 350.5);
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("three hundred fifty and 50/100 only."));

        // Opened again: the lines without the cash account's, petty mode, no party.
        CashVoucher shown(f.db(), f.state, type);
        // A separate voucher object shows that mode, party and lines come from the database and
        // not from memory.
        shown.newDocument();
        QVERIFY(!shown.open(t));
        QVERIFY(shown.pettyMode());
        QVERIFY(shown.partyCode().isEmpty());
        // Four ledger lines were stored, but the cash line is left out on opening because the save
        // makes it again from the total. Kept, it would be posted twice.
        QCOMPARE(shown.pettyLines.keptRows().size(), 3);
        QCOMPARE(shown.totals().pettyTotal, 350.5);
        QVERIFY(!Fixture::save(shown)); // saved again: the same lines
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A settlement receipt saved as a petty one lets its invoices go.
    void savedAsPettyReleasesTheSettlement()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", ""}));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        QVERIFY(!v->open(t));
        QVERIFY(!v->pettyMode());
        // Even in settlement mode, opening fills the petty lines from the ledger, without the cash
        // line. That is what makes the switch below possible without typing anything.
        QCOMPARE(v->pettyLines.keptRows().size(), 1); // the party's credit line
        v->setPettyMode(true);
        QVERIFY(!Fixture::save(*v));
        // The switch must delete the old settlement rows; otherwise the invoice would stay settled
        // by a voucher that no longer shows it.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 0);
        // The amounts are those of the settlement, but cash now comes last, in the petty order.
        QCOMPARE(ledgerOf(f.db(), t), (QList<Ledger>{{12001002, 0, 1000}, {10001001, 1000, 0}}));
        QCOMPARE(openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1).count(), 2);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // ---- the voucher as a whole

    void newVoucherKeepsTheModeAndNumbersOn()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QCOMPARE(v->docNo, QStringLiteral("1"));
        QCOMPARE(v->totals().words, QStringLiteral("Rupees zero and 00/100 only."));
        QCOMPARE(v->moneyName(), QStringLiteral("Cash in Hand"));
        QCOMPARE(v->partyName(), QStringLiteral("Star Traders"));
        // The sum of the two invoices, 1000 + 500, on the debit side because the customer owes it.
        // A zero balance carries no side, as the next line shows.
        QCOMPARE(v->partyBalanceShown, QStringLiteral("1500.00 Dr"));
        QCOMPARE(v->moneyBalanceShown, QStringLiteral("0.00"));
        QVERIFY(Fixture::type(*v, 0, {"2", "200"}));
        QVERIFY(!Fixture::save(*v));
        v->setPettyMode(true);
        // A new document clears the rows and the cash account but keeps the mode, so a run of
        // petty vouchers needs no switching.
        v->newDocument();
        QCOMPARE(v->docNo, QStringLiteral("2"));
        QVERIFY(v->pettyMode());
        QVERIFY(v->settlement.isBlank(0));
        QVERIFY(v->moneyCode().isEmpty());
        v->setMoneyCode(QStringLiteral("10001001"));
        // The 200 received by the voucher just saved are already in the balance.
        QCOMPARE(v->moneyBalanceShown, QStringLiteral("200.00 Dr"));
        // A payment has its own series: its first number is 1 again.
        auto p = f.voucher(tran::CashPayment, QStringLiteral("21001002"));
        QCOMPARE(p->docNo, QStringLiteral("1"));
        // Receipts take the party's employee; payments do not.
        f.db().exec(QStringLiteral("INSERT INTO Employees (EmpID, EmpName, Status) VALUES (5, 'Ali', 0)"));
        // The same employee goes to a customer and to a vendor, so the payment below differs from
        // the receipt by its type alone. The lists are loaded again because plain SQL does not
        // update them.
        f.db().exec(QStringLiteral("UPDATE AccLevel3 SET EmpID = 5 WHERE AccCode IN (12001003, 21001002)"));
        f.reloadLists();
        auto r = f.voucher(tran::CashReceipt, QStringLiteral("12001003"));
        QCOMPARE(r->text(u"employee"), QStringLiteral("Ali"));
        // A code one digit short matches no party, so the employee taken from the earlier party
        // must go as well.
        r->setPartyCode(QStringLiteral("1200100"));
        QCOMPARE(r->text(u"employee"), QString());
        auto q = f.voucher(tran::CashPayment, QStringLiteral("21001002"));
        QCOMPARE(q->text(u"employee"), QString());
    }

    void deleteTakesEveryRow()
    {
        Fixture f;
        f.twoInvoices();
        auto v = f.voucher();
        QVERIFY(Fixture::type(*v, 0, {"1", ""}));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        // The voucher is opened first so that remove() acts on the stored document.
        QVERIFY(!v->open(t));
        QVERIFY(!v->remove());
        // Header, ledger lines and settlement rows must go together. A leftover AgingDr row would
        // point to a document that is gone, and with all of them removed both invoices are open
        // again.
        for (const QString& table : {QStringLiteral("Transactions"), QStringLiteral("SubTransactions"), QStringLiteral("AgingDr")})
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt(), 0);
        QCOMPARE(openDocuments(f.db(), SettlementSide::Invoices, 12001002, 1).count(), 2);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the class.
KAVRI_GUILESS_TEST_MAIN(CashVoucherTest)
#include "tst_cashvoucher.moc"
