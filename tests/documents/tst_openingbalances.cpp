/*
 * Works on the opening voucher's models directly, without a window, and compares what they store
 * with rows read back from the database. OpeningAccounts, OpeningDocuments and OpeningStock write
 * under one voucher of the year, whose number the fixture keeps for its queries. OpeningDocuments
 * is built on an OpeningAccounts and a row in it: saving a party's documents also puts their total
 * on that row and stores that line. In most tests a model is loaded, edited through acceptEdit and
 * saved, where an empty result from save() means success.
 */
#include "documents/common/model/itemdocument.h"
#include "documents/common/model/stockfigures.h"
#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingdocuments.h"
#include "documents/journal/openingstock.h"
#include "documents/journal/openingvoucher.h"
#include "platform/db/db.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Col = DoubleEntryLines::Column;
using DocCol = OpeningDocuments::Column;

// Location IDs as stored in StockFlow. The fixture inserts Yard under 2; Main is the location the
// book already has.
constexpr int Main = 1;
constexpr int Yard = 2;

// Keeps an empty amount apart from a zero: null becomes "-", 0 becomes "0.00" and 1500 becomes
// "1500.00". Without this a line with no debit would look the same as one with a debit of 0.
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

// The opening voucher of the year: the accounts' opening balances, a
// party's open invoices and bills written with its line, and the opening
// stock per location.
class OpeningBalancesTest : public QObject {
    Q_OBJECT

    // A book with the customer Moon & Co (12001002), the vendor Star Traders
    // (21001002), Anchor bolt A-1 (cost 40, purchase price 35), Bracket B-2
    // (Doz, cost 12.5, purchase price 10), the service Fitting S-1 and a
    // second location Yard.
    struct Fixture : test::SignedInBook {
        // The rows go in before reloadLists(), so that the models can look up the new parties and
        // items. The voucher number is read last and once; a test that deletes the voucher has to
        // read it again.
        Fixture()
        {
            test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Star Traders"));
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // The service group is there before S-1 is added under it. S-1 exists to be left out
            // when items are imported.
            db().insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")},
                        {QStringLiteral("Service01"), QStringLiteral("Services"), QStringLiteral("Service")});
            test::addItem(db(), QStringLiteral("S-1"), QStringLiteral("Fitting"), 500, QStringLiteral("Pcs"), QStringLiteral("Service"));
            // Valuation cost and purchase price differ for both items, so a result shows which was
            // used: a typed line takes 40 and 12.5, an imported one 35 and 10.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 35 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5, PurchasePrice = 10 WHERE ItemCode = 'B-2'"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {Yard, QStringLiteral("Yard")});
            reloadLists();
            voucher = openingVoucherOf(db(), 1);
        }
        // Each ledger line of the opening voucher as "account name debit credit desc".
        QStringList ledger()
        {
            // Sorted by Serial, so the comparisons prove the order of the lines as well as their
            // content. Lines of other vouchers are left out.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {voucher});
            QStringList out;
            // The values are given in one call to arg(), which fills the places in a single pass.
            // A percent sign inside an account name or description is therefore not taken for
            // another place.
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(rows.value(i, u"AccCode").toString(), rows.value(i, u"AccName").toString(),
                                plainNumber(rows.value(i, u"Debit")), plainNumber(rows.value(i, u"Credit")),
                                rows.value(i, u"desc").toString());
            return out;
        }
        // Each ageing row as "number vendor-number date party amount type docno2".
        QStringList ageing(const char* table)
        {
            // A table name cannot be a bound value in SQL, so it is put into the text, and the
            // callers pass the two ageing tables by literal name. The voucher number is bound.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? ORDER BY AgingID").arg(QLatin1String(table)),
                                        {voucher});
            QStringList out;
            // VendorInvNo is read for AgingCr alone; a row of AgingDr shows "-" in its place, so
            // both tables share one format. The date is cut to its first ten characters, which
            // drops a time of day.
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(rows.value(i, u"DocNo").toString(),
                                QLatin1String(table) == QLatin1String("AgingCr") ? rows.value(i, u"VendorInvNo").toString()
                                                                                 : QStringLiteral("-"),
                                rows.value(i, u"TranDate").toString().left(10), rows.value(i, u"PartyCode").toString(),
                                plainNumber(rows.value(i, u"TrAmount")), rows.value(i, u"TranType").toString(),
                                rows.value(i, u"DocNo2").toString());
            return out;
        }
        // Each item line as "serial item in rate value location job".
        QStringList stock()
        {
            // Sorted by location before serial, because the serials start at 1 again in each
            // location: two lines in Main and one in Yard read 1, 2, 1.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY LocationID, Serial"),
                                        {voucher});
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(rows.value(i, u"Serial").toString(), rows.value(i, u"ItemCode").toString(),
                                plainNumber(rows.value(i, u"StockIn")), plainNumber(rows.value(i, u"Rate")),
                                plainNumber(rows.value(i, u"ItemValue")), rows.value(i, u"LocationID").toString(),
                                rows.value(i, u"JobID").toString());
            return out;
        }
        // The code goes in first, as the amounts belong to its account. An empty text leaves that
        // side untouched, whereas "0" is typed as a real zero; the tests of the cleared side rely
        // on this difference.
        static void type(OpeningAccounts& a, int row, const QString& code, const QString& debit, const QString& credit)
        {
            QVERIFY(a.lines.acceptEdit(row, Col::AccCodeCol, code));
            if (!debit.isEmpty())
                QVERIFY(a.lines.acceptEdit(row, Col::DebitCol, debit));
            if (!credit.isEmpty())
                QVERIFY(a.lines.acceptEdit(row, Col::CreditCol, credit));
        }
        // Number and date come before the amount, the order the grid demands. Without an amount
        // the row keeps an empty one, which is stored as 0.00.
        static void document(OpeningDocuments& d, int row, const QString& number, const QString& date, const QString& amount)
        {
            QVERIFY(d.acceptEdit(row, DocCol::NumberCol, number));
            QVERIFY(d.acceptEdit(row, DocCol::DateCol, date));
            if (!amount.isEmpty())
                QVERIFY(d.acceptEdit(row, DocCol::AmountCol, amount));
        }
        // 0 stands for no voucher.
        qint64 voucher = 0;
    };

private slots:
    // Account opening balances -----------------------------------------------------------------

    // Typed, saved, read back: every line "Balance Brought Forward", blank
    // rows dropped, the rows padded to every account and 500 more.
    void accountsRoundTrip()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        const int accounts = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt();
        // With nothing typed there is already a row for each account in the book and 500 to spare,
        // so the operator does not run out of lines.
        QCOMPARE(a.lines.count(), accounts + 500);
        QCOMPARE(a.voucher(), f.voucher);
        // The comma is read as a thousands separator, giving 1500. Row 1 is left blank on purpose,
        // to show that a gap is closed by the save.
        Fixture::type(a, 0, QStringLiteral("10001001"), QStringLiteral("1,500"), QString());
        // This text does not survive: the save writes "Balance Brought Forward" over it, as the
        // ledger shows below.
        QVERIFY(a.lines.acceptEdit(0, Col::DescCol, QStringLiteral("Cash counted")));
        Fixture::type(a, 2, QStringLiteral("21001002"), QString(), QStringLiteral("1500"));
        // A line with an account and no amounts is not blank. It is stored with both sides null,
        // "- -" in the ledger.
        Fixture::type(a, 3, QStringLiteral("12001002"), QString(), QString());
        QVERIFY(a.modified());
        QVERIFY(!a.save());
        QVERIFY(!a.modified());
        QCOMPARE(f.ledger(), (QStringList{"10001001 Cash in Hand 1500.00 - Balance Brought Forward",
                                          "21001002 Star Traders - 1500.00 Balance Brought Forward",
                                          "12001002 Moon & Co - - Balance Brought Forward"}));
        // 1500 debit against 1500 credit, so there is neither a warning nor a difference text.
        QVERIFY(!a.balanceWarning());
        QCOMPARE(a.differenceText(), QString());
        OpeningAccounts again(f.db(), f.state);
        again.load();
        QCOMPARE(again.lines.line(0).accCode, QStringLiteral("10001001"));
        QCOMPARE(again.lines.line(0).desc, QStringLiteral("Balance Brought Forward"));
        // Star Traders was typed in row 2 and comes back in row 1, since the blank row between was
        // not stored. Three lines are held, so row 3 is the first blank one.
        QCOMPARE(again.lines.line(1).credit, std::optional<double>(1500.0));
        QVERIFY(again.lines.line(3).isBlank());
        QCOMPARE(again.lines.count(), accounts + 500);
        // A line removed and saved leaves the voucher; the header stays as it was.
        again.lines.removeLine(2);
        // The removed row 2 was Moon & Co. The save replaces the voucher's lines under the same
        // number, which is why its header keeps its text and date and no second opening voucher
        // appears.
        QVERIFY(!again.save());
        QCOMPARE(f.ledger().size(), 2);
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {f.voucher});
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Opening Balance"));
        QCOMPARE(h.value(u"TranDate").toString().left(10), QStringLiteral("2026-06-30"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 11")).toInt(), 1);
    }

    // Debits and credits that differ are saved, with a warning that says by how much.
    void accountsUnbalancedSavedWithWarning()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("10001001"), QStringLiteral("100"), QString());
        Fixture::type(a, 1, QStringLiteral("21001002"), QString(), QStringLiteral("90"));
        // 100 debit less 90 credit leaves 10.00, the same figure the warning gives after the save.
        QCOMPARE(a.differenceText(), QStringLiteral("There is a difference of Rs. 10.00 in totals."));
        QVERIFY(!a.save());
        QCOMPARE(f.ledger().size(), 2);
        // The warning is asked for separately, after the save. A difference is no failure, so
        // save() itself comes back empty and both lines are in the ledger.
        const auto warning = a.balanceWarning();
        QVERIFY(warning);
        QCOMPARE(warning->title, QStringLiteral("Opening Balances Saved"));
        QCOMPARE(warning->text, QStringLiteral("The opening balances were saved, but their debits and credits differ by "
                                               "Rs. 10.00. The books of this year will not balance until the opening "
                                               "balances agree."));
    }

    // A year that lost its opening voucher gets one at the first save.
    void accountsWithoutVoucher()
    {
        Fixture f;
        f.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranType = 11"));
        OpeningAccounts a(f.db(), f.state);
        a.load();
        // Loading does not create the missing voucher; its number stays 0 until the save.
        QCOMPARE(a.voucher(), 0);
        Fixture::type(a, 0, QStringLiteral("10001001"), QStringLiteral("5"), QString());
        QVERIFY(!a.save());
        // The fixture still holds the number of the deleted voucher, and ledger() selects by it.
        // It has to be read again, or the new line would not be found.
        f.voucher = openingVoucherOf(f.db(), 1);
        QVERIFY(f.voucher != 0);
        QCOMPARE(a.voucher(), f.voucher);
        QCOMPARE(f.ledger().size(), 1);
    }

    void pendingChecks_data()
    {
        // An empty expected text means that the check lets the line pass. A customer passes for
        // invoices, a vendor for bills, and cash for neither.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("invoices");
        QTest::addColumn<QString>("bills");
        QTest::newRow("customer") << "12001002" << "" << "You can only give pending purchase invoices for a vendor.";
        QTest::newRow("vendor") << "21001002" << "You can only give pending sale invoices for a customer." << "";
        QTest::newRow("cash") << "10001001" << "You can only give pending sale invoices for a customer."
                              << "You can only give pending purchase invoices for a vendor.";
    }

    void pendingChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, invoices);
        QFETCH(QString, bills);
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, code, QString(), QString());
        // Both checks look at the account in row 0 alone. The line has no amount yet, which does
        // not hinder them.
        const Outcome i = a.checkPendingInvoices(0);
        const Outcome b = a.checkPendingBills(0);
        QCOMPARE(i ? i->text : QString(), invoices);
        QCOMPARE(b ? b->text : QString(), bills);
        // Titles are compared just where a refusal came back, since an empty Outcome must not be
        // dereferenced.
        if (i)
            QCOMPARE(i->title, QStringLiteral("Select a Customer"));
        if (b)
            QCOMPARE(b->title, QStringLiteral("Select a Vendor"));
    }

    void search()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("12001002"), QString(), QString());
        Fixture::type(a, 1, QStringLiteral("10001001"), QString(), QString());
        Fixture::type(a, 2, QStringLiteral("12001001"), QString(), QString());
        // The search starts on the row after the one given, so -1 begins at row 0.
        QCOMPARE(a.findNext(QStringLiteral("co"), -1), 0);
        QCOMPARE(a.findNext(QStringLiteral("co"), 0), 0);   // the only match, found again
        // Row 1, "Cash in Hand", matches as well, but it is the row searched from and so comes
        // last in the round.
        QCOMPARE(a.findNext(QStringLiteral("in"), 1), 2);   // "Walk-in Customer"
        // After row 2 come the blank rows, then row 0, "Moon & Co", which has no "in", then row 1.
        QCOMPARE(a.findNext(QStringLiteral("in"), 2), 1);   // round to the top
        QCOMPARE(a.findNext(QStringLiteral("'"), 0), -1);   // a quote is an ordinary character
        QCOMPARE(a.findNext(QStringLiteral("CASH"), -1), 1);
    }

    // Open invoices and bills ------------------------------------------------------------------

    // A customer's invoices: their rows and their total on the customer's
    // line in one save, read back in their order. The other lines of the
    // grid, and their edits, are not saved with them.
    void invoicesWithTheirLine()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("10001001"), QStringLiteral("50"), QString());
        Fixture::type(a, 1, QStringLiteral("12001002"), QString(), QString());
        // The last argument ties the documents to row 1 of the accounts. The party is taken from
        // that line, and the total goes back to it on save.
        OpeningDocuments d(f.db(), f.state, SettlementSide::Invoices, a, 1);
        d.load();
        QCOMPARE(d.rowCount(), 100);
        QCOMPARE(d.partyName(), QStringLiteral("Moon & Co"));
        // 99999999 is the highest number accepted, used here to show that it is stored and read
        // back whole.
        Fixture::document(d, 0, QStringLiteral("99999999"), QStringLiteral("15-05-2026"), QStringLiteral("1,200.50"));
        Fixture::document(d, 1, QStringLiteral("7"), QStringLiteral("20-06-2026"), QString());
        // Brackets mean a negative amount: 1200.50 with nothing for the second row and -100 here
        // gives 1100.50. With 100 in its place the total becomes 1300.50.
        Fixture::document(d, 3, QStringLiteral("7"), QStringLiteral("21-06-2026"), QStringLiteral("(100)"));
        QCOMPARE(d.total(), 1100.5);
        QVERIFY(d.acceptEdit(3, DocCol::AmountCol, QStringLiteral("100")));
        QVERIFY(d.acceptEdit(4, DocCol::NumberCol, QStringLiteral("8"))); // no date: dropped
        QCOMPARE(d.total(), 1300.5);
        QVERIFY(!d.save());
        // The customer's line had no credit, so there was nothing to clear and nothing to tell.
        QVERIFY(!d.clearedNote());
        // Number 7 is there twice and both rows are kept: a repeated number is allowed. The row
        // without an amount is stored as 0.00, and the blank row between leaves no trace.
        QCOMPARE(f.ageing("AgingDr"), (QStringList{"99999999 - 2026-05-15 12001002 1200.50 11 99999999",
                                                   "7 - 2026-06-20 12001002 0.00 11 7",
                                                   "7 - 2026-06-21 12001002 100.00 11 7"}));
        QCOMPARE(f.ledger(), QStringList{"12001002 Moon & Co 1300.50 - Balance Brought Forward"});
        QCOMPARE(a.lines.line(1).debit, std::optional<double>(1300.5));
        // The cash line is still typed and unsaved; the grid's own save writes it.
        QCOMPARE(a.lines.line(0).debit, std::optional<double>(50));
        // The flag has to stay up after the documents' save, because the cash line's 50 is still
        // nowhere in the ledger.
        QVERIFY(a.modified());
        QVERIFY(!a.save());
        QCOMPARE(f.ledger(), (QStringList{"10001001 Cash in Hand 50.00 - Balance Brought Forward",
                                          "12001002 Moon & Co 1300.50 - Balance Brought Forward"}));
        // Opened again: the saved rows in their order.
        OpeningDocuments again(f.db(), f.state, SettlementSide::Invoices, a, 1);
        again.load();
        // The rows close up when read again: the amount 100 was typed in row 3 and is now in row
        // 2.
        QCOMPARE(again.row(0).number, QStringLiteral("99999999"));
        QCOMPARE(again.row(2).amount, std::optional<double>(100));
        QVERIFY(again.row(3).isBlank());
        // Saved with one row fewer: the row leaves, the line follows.
        again.removeLine(0);
        // Without the first invoice 1300.50 less 1200.50 leaves 100, and the accounts' line
        // follows. The grid holds no other edit by now, so it is no longer modified.
        QVERIFY(!again.save());
        QCOMPARE(f.ageing("AgingDr").size(), 2);
        QCOMPARE(a.lines.line(1).debit, std::optional<double>(100));
        QVERIFY(!a.modified());
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A party's line saved with its invoices replaces its stored line and no
    // other: a line typed over another account, a removed line and a changed
    // amount elsewhere stay unsaved; a party the voucher lacks is added.
    void aPartysLineAloneIsSaved()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("10001001"), QStringLiteral("50"), QString());
        Fixture::type(a, 1, QStringLiteral("12001002"), QStringLiteral("10"), QString());
        Fixture::type(a, 2, QStringLiteral("40001001"), QString(), QStringLiteral("5"));
        // Stores three lines to start from. The changes that follow stay in the grid, and the two
        // document saves must not carry them into the ledger.
        QVERIFY(!a.save());
        QVERIFY(a.lines.acceptEdit(0, Col::DebitCol, QStringLiteral("75")));
        a.lines.removeLine(2);
        // Star Traders takes row 2, the place where Sales stood when it was stored. The grid's
        // rows and the stored lines no longer agree by position from here on.
        Fixture::type(a, 2, QStringLiteral("21001002"), QString(), QString());
        OpeningDocuments invoices(f.db(), f.state, SettlementSide::Invoices, a, 1);
        invoices.load();
        Fixture::document(invoices, 0, QStringLiteral("4"), QStringLiteral("01-06-2026"), QStringLiteral("30"));
        QVERIFY(!invoices.save());
        // The customer's 10 has become 30. Cash is still 50 and not 75, and Sales is still there
        // although its row was removed from the grid.
        QCOMPARE(f.ledger(), (QStringList{"10001001 Cash in Hand 50.00 - Balance Brought Forward",
                                          "12001002 Moon & Co 30.00 - Balance Brought Forward",
                                          "40001001 Sales - 5.00 Balance Brought Forward"}));
        OpeningDocuments bills(f.db(), f.state, SettlementSide::Bills, a, 2);
        bills.load();
        Fixture::document(bills, 0, QStringLiteral("V-1"), QStringLiteral("02-06-2026"), QStringLiteral("12"));
        QVERIFY(!bills.save());
        // The party's stored line is found by its account and not by its row. Matched by row, the
        // vendor in row 2 would have overwritten Sales; instead it is added at the end.
        QCOMPARE(f.ledger(), (QStringList{"10001001 Cash in Hand 50.00 - Balance Brought Forward",
                                          "12001002 Moon & Co 30.00 - Balance Brought Forward",
                                          "40001001 Sales - 5.00 Balance Brought Forward",
                                          "21001002 Star Traders - 12.00 Balance Brought Forward"}));
        // The grid still shows what was typed, unsaved.
        QVERIFY(a.modified());
        QCOMPARE(a.lines.line(0).debit, std::optional<double>(75));
        // The grid has three lines and the ledger four, because the removal of Sales is still
        // unsaved.
        QCOMPARE(a.lines.keptRows().size(), 3);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A party's line holds one side: the invoices' total replaces a
    // customer's credit (the bills' total a vendor's debit), and the save
    // says what it cleared.
    void theOtherSideClearedIsSaid_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("note");
        // The credit of 40 gives way to the single document of 60, entered by the test as the
        // debit. The note names both figures, so that the operator can see what was lost.
        QTest::newRow("a customer's credit") << int(SettlementSide::Invoices) << "12001002" << "" << "40"
            << "12001002 Moon & Co 60.00 - Balance Brought Forward"
            << "The credit of Rs. 40.00 on the line of Moon & Co was cleared: the line now holds the total of the "
               "open invoices, Rs. 60.00, as its debit.";
        QTest::newRow("a vendor's debit") << int(SettlementSide::Bills) << "21001002" << "1,250" << ""
            << "21001002 Star Traders - 60.00 Balance Brought Forward"
            << "The debit of Rs. 1,250.00 on the line of Star Traders was cleared: the line now holds the total of "
               "the open bills, Rs. 60.00, as its credit.";
        // The line goes from 40 to 60 on the same side. That is an ordinary update of the total,
        // so no note is expected.
        QTest::newRow("the same side replaced") << int(SettlementSide::Invoices) << "12001002" << "40" << ""
            << "12001002 Moon & Co 60.00 - Balance Brought Forward" << "";
        // A credit of 0 is cleared as well, but no amount is lost by it, so the save says nothing.
        QTest::newRow("a zero credit") << int(SettlementSide::Invoices) << "12001002" << "" << "0"
            << "12001002 Moon & Co 60.00 - Balance Brought Forward" << "";
    }

    void theOtherSideClearedIsSaid()
    {
        QFETCH(int, side);
        QFETCH(QString, code);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, ledger);
        QFETCH(QString, note);
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, code, debit, credit);
        // The side travels through the data table as an int and is turned back into the enum here.
        OpeningDocuments d(f.db(), f.state, SettlementSide(side), a, 0);
        d.load();
        Fixture::document(d, 0, QStringLiteral("3"), QStringLiteral("01-06-2026"), QStringLiteral("60"));
        QVERIFY(!d.save());
        QCOMPARE(f.ledger(), QStringList{ledger});
        // The note is known after the save. An empty one is compared as an empty text, which is
        // how the last two rows of the table expect it.
        const auto cleared = d.clearedNote();
        QCOMPARE(cleared ? cleared->text : QString(), note);
        if (cleared)
            QCOMPARE(cleared->title, QStringLiteral("Opening Balance Changed"));
    }

    // The number and the date of a row with an amount stay while it holds
    // one: emptied, the row would leave the party's open documents while its
    // amount counted on the party's line. The refusal says why; with no
    // amount, they may be emptied.
    void aRowWithAnAmountKeepsItsNumberAndDate_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        // Invoices and bills share these two texts, so a bill's row is refused with the words for
        // an invoice too.
        const QString date = QStringLiteral("The invoice date of a row with an amount cannot be cleared. Clear the "
                                            "invoice balance amount first, or delete the row with Ctrl+Delete.");
        const QString number = QStringLiteral("The invoice no. of a row with an amount cannot be cleared. Clear the "
                                              "invoice balance amount first, or delete the row with Ctrl+Delete.");
        QTest::newRow("an invoice's date") << int(SettlementSide::Invoices) << int(DocCol::DateCol) << date;
        QTest::newRow("an invoice's number") << int(SettlementSide::Invoices) << int(DocCol::NumberCol) << number;
        QTest::newRow("a bill's date") << int(SettlementSide::Bills) << int(DocCol::DateCol) << date;
        QTest::newRow("a bill's number") << int(SettlementSide::Bills) << int(DocCol::NumberCol) << number;
    }

    void aRowWithAnAmountKeepsItsNumberAndDate()
    {
        QFETCH(int, side);
        QFETCH(int, column);
        QFETCH(QString, message);
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        // The side decides two things together: the party, a vendor for bills and a customer for
        // invoices, and further down the ageing table that is read.
        const bool bills = SettlementSide(side) == SettlementSide::Bills;
        Fixture::type(a, 0, bills ? QStringLiteral("21001002") : QStringLiteral("12001002"), QString(), QString());
        OpeningDocuments d(f.db(), f.state, SettlementSide(side), a, 0);
        QStringList said;
        // Set before the first edit, since a refusal is reported through this callback while
        // acceptEdit gives back just false.
        d.refused = [&](const Failure& why) { said << why.title + QStringLiteral(": ") + why.text; };
        d.load();
        Fixture::document(d, 0, QStringLiteral("5"), QStringLiteral("01-06-2026"), QStringLiteral("80"));
        Fixture::document(d, 1, QStringLiteral("6"), QStringLiteral("02-06-2026"), QStringLiteral("20"));
        // Had the text been emptied, the row would be dropped on save while its 80 still counted
        // in the total. The checks below show that number, date and the total of 100 are
        // untouched.
        QVERIFY(!d.acceptEdit(0, column, QString()));
        QCOMPARE(said, QStringList{QStringLiteral("Cannot Clear: ") + message});
        QCOMPARE(d.row(0).number, QStringLiteral("5"));
        QCOMPARE(d.row(0).date, QDate(2026, 6, 1));
        QCOMPARE(d.total(), 100.0);
        // Without its amount the row may lose its date and number, and with them its place.
        QVERIFY(d.acceptEdit(0, DocCol::AmountCol, QString()));
        QVERIFY(d.acceptEdit(0, column, QString()));
        QCOMPARE(said.size(), 1);
        // Row 0 now lacks its number or its date and is dropped without an error. What remains is
        // the 20 of row 1, in the ageing table and on the party's line alike.
        QVERIFY(!d.save());
        const QString table = bills ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SUM(TrAmount) FROM %1").arg(table)).toDouble(), 20.0);
        QCOMPARE(f.ledger().size(), 1);
        QVERIFY(f.ledger().first().contains(QLatin1String("20.00")));
    }

    // A vendor's bills: number 1, the vendor's number kept; the total a credit.
    void billsWithTheirLine()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("21001002"), QString(), QString());
        OpeningDocuments d(f.db(), f.state, SettlementSide::Bills, a, 0);
        d.load();
        // The date is given year first here and day first in other tests; both forms are read.
        Fixture::document(d, 0, QStringLiteral("INV-77/A"), QStringLiteral("2026-06-01"), QStringLiteral("300"));
        Fixture::document(d, 1, QStringLiteral("INV-77/A"), QStringLiteral("2026-06-02"), QStringLiteral("200"));
        QVERIFY(!d.save());
        // The vendor's own number goes to VendorInvNo, while DocNo and DocNo2 hold 1 for both
        // bills. Two bills under the same vendor number stay two rows.
        QCOMPARE(f.ageing("AgingCr"), (QStringList{"1 INV-77/A 2026-06-01 21001002 300.00 11 1",
                                                   "1 INV-77/A 2026-06-02 21001002 200.00 11 1"}));
        QCOMPARE(f.ledger(), (QStringList{"21001002 Star Traders - 500.00 Balance Brought Forward"}));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void documentGridRules()
    {
        Fixture f;
        OpeningAccounts a(f.db(), f.state);
        a.load();
        Fixture::type(a, 0, QStringLiteral("12001002"), QString(), QString());
        OpeningDocuments d(f.db(), f.state, SettlementSide::Invoices, a, 0);
        d.load();
        // A row is filled from the left: the number cell is open from the start, the date waits
        // for the number, and the amount for both.
        QVERIFY(!d.canEdit(0, DocCol::NumberCol).refused);
        const CellRefusal date = d.canEdit(0, DocCol::DateCol);
        QCOMPARE(date.message->title, QStringLiteral("Select Invoice No."));
        QCOMPARE(date.message->text, QStringLiteral("Select invoice no. before entering invoice date."));
        // Neither number nor date: both messages, one after the other.
        const CellRefusal both = d.canEdit(0, DocCol::AmountCol);
        QVERIFY(both.refused);
        QCOMPARE(both.message->text, QStringLiteral("Select invoice no. before entering invoice balance amount."));
        QCOMPARE(both.followUp->text, QStringLiteral("Select invoice date before entering invoice balance amount."));
        QVERIFY(d.acceptEdit(0, DocCol::NumberCol, QStringLiteral("12")));
        const CellRefusal noDate = d.canEdit(0, DocCol::AmountCol);
        QCOMPARE(noDate.message->text, QStringLiteral("Select invoice date before entering invoice balance amount."));
        // With the number given one reason remains, so the second message has to be empty.
        QVERIFY(!noDate.followUp);
        QVERIFY(!d.acceptEdit(0, DocCol::NumberCol, QStringLiteral("100000000")));
        QVERIFY(!d.acceptEdit(0, DocCol::NumberCol, QStringLiteral("12a")));
        // A number refused says why, naming the column.
        for (const QString& refused : {QStringLiteral("100000000"), QStringLiteral("12a"), QStringLiteral("OB-1")}) {
            // refusal() explains why a text would not be taken, without changing the row. The loop
            // covers one past the limit, a digit followed by a letter, and plain text.
            const std::optional<Failure> why = d.refusal(0, DocCol::NumberCol, refused);
            QVERIFY(why);
            QCOMPARE(why->title, QStringLiteral("Numeric Invoice No."));
            QCOMPARE(why->text, QStringLiteral("Invoice No. must be a whole number up to 99,999,999."));
        }
        QVERIFY(!d.refusal(0, DocCol::NumberCol, QStringLiteral("99999999")));
        // An empty number is not an error in itself, as the row has no amount that would depend on
        // it.
        QVERIFY(!d.refusal(0, DocCol::NumberCol, QString()));
        // The form is right but February has no 31st, so the text is refused and not moved into
        // March.
        QVERIFY(!d.acceptEdit(0, DocCol::DateCol, QStringLiteral("31-02-2026")));
        QVERIFY(d.acceptEdit(0, DocCol::DateCol, QStringLiteral("28-02-2026")));
        QVERIFY(!d.canEdit(0, DocCol::AmountCol).refused);
        // The limit is the same as for numbers: 100000000 is refused and 99999999 accepted.
        QVERIFY(!d.acceptEdit(0, DocCol::AmountCol, QStringLiteral("100000000")));
        QVERIFY(!d.acceptEdit(0, DocCol::AmountCol, QStringLiteral("lots")));
        QVERIFY(d.acceptEdit(0, DocCol::AmountCol, QStringLiteral("99999999")));
        // An edit replaces the amount and does not add to it, so the total is -0.25 and nothing is
        // left of 99999999.
        QVERIFY(d.acceptEdit(0, DocCol::AmountCol, QStringLiteral("-0.25")));
        QCOMPARE(d.total(), -0.25);
        // A vendor's number is any text up to 250 characters.
        Fixture::type(a, 1, QStringLiteral("21001002"), QString(), QString());
        OpeningDocuments b(f.db(), f.state, SettlementSide::Bills, a, 1);
        // Tests both sides of the limit: 250 characters pass, 251 do not.
        QVERIFY(b.acceptEdit(0, DocCol::NumberCol, QString(250, QLatin1Char('x'))));
        QVERIFY(!b.acceptEdit(0, DocCol::NumberCol, QString(251, QLatin1Char('x'))));
        QVERIFY(!b.refusal(0, DocCol::NumberCol, QStringLiteral("OB-1")));
    }

    // Opening stock ----------------------------------------------------------------------------

    // Two locations: each save writes its own location's lines and leaves
    // the other's; the stock of each location counts them.
    void stockPerLocation()
    {
        Fixture f;
        OpeningStock s(f.db(), f.state);
        s.load(Main);
        const int catalogue = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3")).toInt();
        // As with the accounts, there is a row for each item in the catalogue and 500 more.
        QCOMPARE(s.stock.lines.count(), catalogue + 500);
        // Typed in small letters, the code is stored as A-1, the way the catalogue has it.
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("a-1")));
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10")));
        QVERIFY(s.stock.acceptEdit(2, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
        QVERIFY(s.stock.acceptEdit(2, ItemDocument::QuantityCol, QStringLiteral("4")));
        // 10 at 40 is 400, and 4 at 12.5 is 50. Both use the valuation cost.
        QCOMPARE(s.total(), 450.0);
        QVERIFY(!s.save());
        // The same model is pointed at another location. Its lines are replaced by those of Yard,
        // so Main has to be saved first or its edits would be lost.
        s.load(Yard);
        QCOMPARE(s.stock.lines.keptRows().size(), 0);
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        // A negative opening quantity is allowed, and its value follows the sign: -2 at 40 is -80.
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("-2")));
        QVERIFY(!s.save());
        QCOMPARE(f.stock(), (QStringList{"1 A-1 10.00 40.00 400.00 1 0", "2 B-2 4.00 12.50 50.00 1 0",
                                         "1 A-1 -2.00 40.00 -80.00 2 0"}));
        // The balances are kept apart: 10 in Main and -2 in Yard, not 8 for the item.
        QCOMPARE(itemBalanceAt(f.db(), 1, QStringLiteral("A-1"), Main, 0), 10.0);
        QCOMPARE(itemBalanceAt(f.db(), 1, QStringLiteral("A-1"), Yard, 0), -2.0);
        // The main store again: its lines as saved; one removed and saved.
        s.load(Main);
        QCOMPARE(s.stock.lines.keptRows().size(), 2);
        s.stock.removeLine(0);
        QVERIFY(!s.save());
        // B-2 moves up from serial 2 to 1 when A-1 is removed, and the line in Yard is left as it
        // was.
        QCOMPARE(f.stock(), (QStringList{"1 B-2 4.00 12.50 50.00 1 0", "1 A-1 -2.00 40.00 -80.00 2 0"}));
        // Saving stock writes item lines alone; the voucher gets no ledger line from it.
        QCOMPARE(f.ledger(), QStringList{});
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void stockNeedsALocation()
    {
        Fixture f;
        OpeningStock s(f.db(), f.state);
        s.load(99);
        // An unknown ID leaves the model without a location instead of falling back to another.
        // The save then refuses, so no lines can be stored under a location that does not exist.
        QVERIFY(!s.location());
        const Outcome o = s.save();
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, QStringLiteral("Select a correct location of inventory."));
        QCOMPARE(f.stock(), QStringList{});
    }

    // Import Items: every item that is no service, at its purchase price and
    // quantity 0, after the lines held; nothing written before the save.
    void importItems()
    {
        Fixture f;
        OpeningStock s(f.db(), f.state);
        s.load(Main);
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("3")));
        s.importItems();
        QCOMPARE(f.stock(), QStringList{});
        // Row 0 is the typed line, rows 1 and 2 are A-1 and B-2 from the import. A-1 is added
        // although it is already held, and the service S-1 is missing.
        QCOMPARE(s.stock.lines.keptRows(), (QList<int>{0, 1, 2}));
        // The spare rows are counted from the lines now held: 3 in use and 500 more.
        QCOMPARE(s.stock.lines.count(), 3 + 500);
        // 3 at 40 makes 120. The imported lines have quantity 0 and add nothing, whatever their
        // rate.
        QCOMPARE(s.total(), 120.0);
        QVERIFY(!s.save());
        // The typed line keeps its cost of 40, while the imported one for the same item stands at
        // the purchase price of 35.
        QCOMPARE(f.stock(), (QStringList{"1 A-1 3.00 40.00 120.00 1 0", "2 A-1 0.00 35.00 0.00 1 0",
                                         "3 B-2 0.00 10.00 0.00 1 0"}));
        // Reloaded, the item search runs on the names.
        s.load(Main);
        QCOMPARE(s.findNext(QStringLiteral("bracket"), -1), 2);
        // Two rows are named "Anchor bolt". From row 0 the search goes on to row 1, and from row 1
        // it passes B-2 and comes round to row 0.
        QCOMPARE(s.findNext(QStringLiteral("anchor"), 0), 1);
        QCOMPARE(s.findNext(QStringLiteral("anchor"), 1), 0);
    }
};

// Nothing in these tests needs a widget, so they run without a graphical application.
KAVRI_GUILESS_TEST_MAIN(OpeningBalancesTest)
#include "tst_openingbalances.moc"
