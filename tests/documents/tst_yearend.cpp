/*
 * Checks year-end work on a book with two financial years: data goes in through the document
 * models, and the resulting table rows are read back as short text lines to compare. Each test
 * that needs a database builds its own Fixture, which fills year 1 before the test body runs.
 * yearTwo() then gives a second signed-in state over the same database, and YearImport carries
 * from the year it is told into the year of the state it was built with. Saves, imports and
 * clearing return an Outcome only when they refuse, so success reads QVERIFY(!...), while
 * acceptEdit() returns true on success.
 */
#include "documents/common/model/itemdocument.h"
#include "documents/journal/journalvoucher.h"
#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingdocuments.h"
#include "documents/journal/openingstock.h"
#include "documents/journal/openingvoucher.h"
#include "documents/journal/voucherrange.h"
#include "documents/journal/yearclearing.h"
#include "documents/journal/yearimport.h"
#include "platform/db/db.h"
#include "shell/financialyearsmodel.h"
#include "shell/signin.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Col = DoubleEntryLines::Column;
using DocCol = OpeningDocuments::Column;

// Location ids. Only Yard is inserted by the fixture, so location 1 must be in the book already.
// stock() sorts by these ids, which puts main store rows before Yard rows.
constexpr int Main = 1;
constexpr int Yard = 2;

// Keeps an unset amount apart from a zero one: null gives "-", while 0 gives "0.00". The expected
// lines depend on this, as in "Cash in Hand 0.00 -", where the debit is a stored zero and the
// credit is null.
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

// Carrying a year into the next, clearing a year, and which vouchers print by range.
class YearEndTest : public QObject {
    Q_OBJECT

    // Year 1 (2026-27, signed in) and year 2 (2027-28). Year 1 opens with
    // cash 1,000, Moon & Co's invoice 5 of 300, Star Traders' bill B-9 of
    // 200, the opening inventory 860 and the capital (32001002) 1,960; its
    // opening stock is Anchor bolt A-1 10 at 40 in the main store and 10 at
    // 46 at Yard (a year-end cost of 43). Bracket B-2 and the service S-1
    // never move.
    struct Fixture : test::SignedInBook {
        // The order matters: parties, accounts, items and Yard go in first, reloadLists() follows,
        // and openYearOne() comes last because it types their codes. A failed QVERIFY here records
        // the failure and returns from the constructor only, so the test body still runs.
        Fixture()
        {
            test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Star Traders"));
            db().insert(QStringLiteral("AccLevel3"),
                        {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID")},
                        {32001002, QStringLiteral("Capital"), 320, 32001});
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            db().insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")},
                        {QStringLiteral("Service01"), QStringLiteral("Services"), QStringLiteral("Service")});
            test::addItem(db(), QStringLiteral("S-1"), QStringLiteral("Fitting"), 500, QStringLiteral("Pcs"), QStringLiteral("Service"));
            // Every item gets a stored cost of 40, which is not the year-end cost of A-1. A carry
            // that used 40 would show 400.00 per location instead of the expected 430.00.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, ValuationType = 1"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {Yard, QStringLiteral("Yard")});
            QVERIFY(!shell::FinancialYearsModel(db(), state).save(2, QDate(2027, 7, 1), QDate(2028, 6, 30), true));
            reloadLists();
            openYearOne();
        }
        // The accounts are saved before the invoice and the bill, which are entered against rows
        // of that same OpeningAccounts. Stock comes last and its value must agree with the 860
        // typed for 50001001: 10 x 40 + 10 x 46 = 860.
        void openYearOne()
        {
            OpeningAccounts a(db(), state);
            a.load();
            type(a, 0, "10001001", "1000", "");
            // The two party rows are left without an amount. Their balances come from the
            // documents entered below: 300 from the invoice and 200 from the bill.
            type(a, 1, "12001002", "", "");
            type(a, 2, "21001002", "", "");
            type(a, 3, "50001001", "860", "");
            type(a, 4, "32001002", "", "1960");
            QVERIFY(!a.save());
            // The last argument is the row in a that the documents belong to: 1 is Moon & Co here,
            // 2 is Star Traders for the bills. It must match the rows typed above.
            OpeningDocuments invoices(db(), state, SettlementSide::Invoices, a, 1);
            invoices.load();
            QVERIFY(invoices.acceptEdit(0, DocCol::NumberCol, QStringLiteral("5")));
            QVERIFY(invoices.acceptEdit(0, DocCol::DateCol, QStringLiteral("10-05-2026")));
            QVERIFY(invoices.acceptEdit(0, DocCol::AmountCol, QStringLiteral("300")));
            QVERIFY(!invoices.save());
            OpeningDocuments bills(db(), state, SettlementSide::Bills, a, 2);
            bills.load();
            QVERIFY(bills.acceptEdit(0, DocCol::NumberCol, QStringLiteral("B-9")));
            QVERIFY(bills.acceptEdit(0, DocCol::DateCol, QStringLiteral("11-05-2026")));
            QVERIFY(bills.acceptEdit(0, DocCol::AmountCol, QStringLiteral("200")));
            QVERIFY(!bills.save());
            // Balanced only once both documents are saved: debits 1,000 + 300 + 860 = 2,160 and
            // credits 200 + 1,960 = 2,160. a is not loaded again in between, so it has to pick up
            // the document amounts itself.
            QVERIFY(!a.balanceWarning());
            OpeningStock s(db(), state);
            // Both locations use row 0, since load() switches to the lines of one location. The
            // two rates differ on purpose: the average is 860 / 20 = 43, a figure that neither
            // location was given.
            for (const auto& [location, rate] : {std::pair{Main, "40"}, std::pair{Yard, "46"}}) {
                s.load(location);
                QVERIFY(s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
                QVERIFY(s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10")));
                QVERIFY(s.stock.acceptEdit(0, ItemDocument::RateCol, QString::fromLatin1(rate)));
                QVERIFY(!s.save());
            }
        }
        // An empty debit or credit leaves that cell untouched rather than typing a blank into it.
        // Static, so a test can also fill the opening accounts of year 2 with it.
        static void type(OpeningAccounts& a, int row, const char* code, const char* debit, const char* credit)
        {
            QVERIFY(a.lines.acceptEdit(row, Col::AccCodeCol, QString::fromLatin1(code)));
            if (*debit)
                QVERIFY(a.lines.acceptEdit(row, Col::DebitCol, QString::fromLatin1(debit)));
            if (*credit)
                QVERIFY(a.lines.acceptEdit(row, Col::CreditCol, QString::fromLatin1(credit)));
        }
        // A journal voucher of year 1: a debit and a credit of one amount.
        qint64 journal(const QString& debit, const QString& credit, const QString& amount, bool cancelled = false)
        {
            // The results of the edits are not checked here. A refused voucher shows as a return
            // of 0, which a caller can pass straight to QVERIFY.
            JournalVoucher v(db(), state);
            v.newDocument();
            // A fixed day inside year 1. rangeDocuments() relies on all its vouchers starting out
            // on this date.
            v.date = QDate(2026, 9, 1);
            v.lines.acceptEdit(0, Col::AccCodeCol, debit);
            v.lines.acceptEdit(0, Col::DebitCol, amount);
            v.lines.acceptEdit(1, Col::AccCodeCol, credit);
            v.lines.acceptEdit(1, Col::CreditCol, amount);
            // Set before posting, so the voucher is stored as cancelled and still gets its own
            // TranNo.
            v.cancelled = cancelled;
            // post() runs only when validate() has nothing to object to.
            if (v.validate() || v.post())
                return 0;
            return v.LastSavedTranNo;
        }
        // The state of year 2, signed in.
        shell::AppState yearTwo()
        {
            // The returned state keeps a pointer to the fixture's database, so it must not outlive
            // the fixture. Tests declare it after f, which destroys it first.
            shell::AppState two;
            shell::SignIn(db()).fillState(1, 2, two);
            // Set before the two reloads, which are handed no database of their own.
            two.KRVTconn = &db();
            two.reloadAccounts();
            two.reloadItems();
            return two;
        }
        // One line per ledger row of the voucher, as code, name, debit and credit, for example
        // "12001002 Moon & Co 800.00 -". Rows come in Serial order, so comparing whole lists also
        // checks the order in which they were written.
        QStringList ledger(qint64 voucher)
        {
            const auto rows = db().rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {voucher});
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(rows.value(i, u"AccCode").toString(), rows.value(i, u"AccName").toString(),
                                plainNumber(rows.value(i, u"Debit")), plainNumber(rows.value(i, u"Credit")));
            return out;
        }
        // One line per ageing row: DocNo, DocNo2, vendor number, date, party, amount and year. The
        // table name is put into the SQL text because a table cannot be a bound parameter; callers
        // pass only "AgingDr" or "AgingCr".
        QStringList ageing(const char* table, qint64 voucher)
        {
            const auto rows = db().rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? ORDER BY AgingID").arg(QLatin1String(table)),
                                        {voucher});
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(rows.value(i, u"DocNo").toString(), rows.value(i, u"DocNo2").toString(),
                                QLatin1String(table) == QLatin1String("AgingCr") ? rows.value(i, u"VendorInvNo").toString()
                                                                                 : QStringLiteral("-"),
                                rows.value(i, u"TranDate").toString().left(10), rows.value(i, u"PartyCode").toString(),
                                plainNumber(rows.value(i, u"TrAmount")), rows.value(i, u"FYID").toString());
            return out;
        }
        // Sorted by location before Serial, because serials start again at 1 in each location. The
        // location id is the last field of the line.
        QStringList stock(qint64 voucher)
        {
            const auto rows = db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY LocationID, Serial"),
                                        {voucher});
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(rows.value(i, u"Serial").toString(), rows.value(i, u"ItemCode").toString(),
                                plainNumber(rows.value(i, u"StockIn")), plainNumber(rows.value(i, u"Rate")),
                                plainNumber(rows.value(i, u"ItemValue")), rows.value(i, u"LocationID").toString());
            return out;
        }
        int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    };

private slots:
    // Carrying accounts ------------------------------------------------------------------------

    void accounts_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("ledger");
        // The stock ends at 20 x 43 = 860, so the year's result is the
        // journal's: a profit of 500 is a credit, a loss of 1,000 a debit.
        QTest::newRow("a profit") << "12001002" << "40001001"
            << QStringList{"10001001 Cash in Hand 1000.00 -", "12001002 Moon & Co 800.00 -",
                           "50001001 Opening Inventory 860.00 -", "21001002 Star Traders - 200.00",
                           "32001002 Capital - 1960.00", "32001001 Accumulated Profit & Loss - 500.00"};
        // Paying out 1,000 leaves cash at nil, and the account is still carried, with 0.00 as its
        // debit. Both sides come to 2,160: 300 + 860 + 1,000 against 200 + 1,960.
        QTest::newRow("a loss") << "60001001" << "10001001"
            << QStringList{"10001001 Cash in Hand 0.00 -", "12001002 Moon & Co 300.00 -",
                           "50001001 Opening Inventory 860.00 -", "21001002 Star Traders - 200.00",
                           "32001002 Capital - 1960.00", "32001001 Accumulated Profit & Loss 1000.00 -"};
    }

    void accounts()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QStringList, ledger);
        Fixture f;
        // The amount follows from the row: debiting Moon & Co is the profit case with 500, the
        // other row is the loss case with 1,000.
        QVERIFY(f.journal(debit, credit, debit == QLatin1String("12001002") ? QStringLiteral("500") : QStringLiteral("1000")));
        // If the carry counted this voucher, the profit case would show cash of 1,077 and a profit
        // of 577.
        QVERIFY(f.journal(QStringLiteral("10001001"), QStringLiteral("40001001"), QStringLiteral("77"), true)); // cancelled
        shell::AppState two = f.yearTwo();
        // Looked up once and used after both imports, so an import has to fill the opening voucher
        // that year 2 already has and not put another in its place.
        const qint64 target = openingVoucherOf(f.db(), 2);
        YearImport import(f.db(), two);
        QVERIFY(!import.importAccounts(1));
        QCOMPARE(f.ledger(target), ledger);
        // The fixture does not add account 32001001 itself, yet the result line needs it to exist
        // exactly once and be marked as default. The column name is quoted because DEFAULT is an
        // SQL keyword.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = 32001001 AND \"default\" = 1")), 1);
        // The open invoice and bill, with the year they now belong to.
        QCOMPARE(f.ageing("AgingDr", target), QStringList{"5 5 - 2026-05-10 12001002 300.00 2"});
        // The number typed for a bill, B-9, is held in VendorInvNo while DocNo is 1. For an
        // invoice the typed number 5 is the DocNo itself.
        QCOMPARE(f.ageing("AgingCr", target), QStringList{"1 1 B-9 2026-05-11 21001002 200.00 2"});
        // A second import replaces the first: one set of balances.
        QVERIFY(!import.importAccounts(1));
        QCOMPARE(f.ledger(target), ledger);
        QCOMPARE(f.ageing("AgingDr", target).size(), 1);
        QCOMPARE(f.ageing("AgingCr", target).size(), 1);
        // The source year is only read.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocFYID = 1 AND DocType = 11")), 5);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // What is open of an invoice: its row less what settles it; a settlement
    // of a cancelled voucher settles nothing; a settled bill is not carried.
    void openDocuments()
    {
        Fixture f;
        // The three vouchers only supply a TranNo for the settlement rows inserted below: a
        // receipt of 120, a cancelled receipt of 100 and a payment of the whole bill.
        const qint64 paid = f.journal(QStringLiteral("10001001"), QStringLiteral("12001002"), QStringLiteral("120"));
        const qint64 void_ = f.journal(QStringLiteral("10001001"), QStringLiteral("12001002"), QStringLiteral("100"), true);
        const qint64 billPaid = f.journal(QStringLiteral("21001002"), QStringLiteral("10001001"), QStringLiteral("200"));
        const QStringList cols = {"TranNo", "DocNo", "DocNo2", "TranDate", "TranDate2", "PartyCode", "TranType", "TrAmount",
                                  "TotPayment", "FYID"};
        // A settlement row names its invoice by number and party, with 0 in TrAmount and the
        // settled sum in TotPayment. The two rows differ only in TranNo and amount, so whether one
        // is cancelled can be learnt only from the voucher it points to. The values must keep the
        // order of cols.
        for (const auto& [tranNo, amount] : {std::pair{paid, 120.0}, std::pair{void_, 100.0}})
            f.db().insert(QStringLiteral("AgingDr"), cols,
                          {tranNo, 5, 5, QStringLiteral("2026-05-10"), QStringLiteral("2026-05-10"), 12001002, 41, 0.0, amount, 1});
        f.db().insert(QStringLiteral("AgingCr"), cols + QStringList{"VendorInvNo"},
                      {billPaid, 1, 1, QStringLiteral("2026-05-11"), QStringLiteral("2026-05-11"), 21001002, 41, 0.0, 200.0, 1,
                       QStringLiteral("B-9")});
        shell::AppState two = f.yearTwo();
        QVERIFY(!YearImport(f.db(), two).importAccounts(1));
        const qint64 target = openingVoucherOf(f.db(), 2);
        // 300 - 120 = 180. Counting the cancelled receipt as well would leave 80.
        QCOMPARE(f.ageing("AgingDr", target), QStringList{"5 5 - 2026-05-10 12001002 180.00 2"});
        // 200 - 200 leaves nothing open, so no row is written at all, not even one with a zero
        // amount.
        QCOMPARE(f.ageing("AgingCr", target), QStringList{});
    }

    void refusals_data()
    {
        QTest::addColumn<int>("signedIn");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("message");
        // A source of 0 stands for no choice and is turned into an empty optional in refusals().
        // Year 9 does not exist in the book and must get the same message.
        QTest::newRow("none chosen") << 2 << 0 << "Select correct financial year.";
        QTest::newRow("no such year") << 2 << 9 << "Select correct financial year.";
        QTest::newRow("the same year") << 2 << 2 << "Opening balances cannot be imported to the same financial year.";
        QTest::newRow("a later year") << 1 << 2 << "Opening balances can only be imported from an earlier financial year.";
    }

    void refusals()
    {
        QFETCH(int, signedIn);
        QFETCH(int, source);
        QFETCH(QString, message);
        Fixture f;
        // The year signed in is the one an import would write to, so the state decides which year
        // the source is compared with.
        shell::AppState state = signedIn == 2 ? f.yearTwo() : f.state;
        YearImport import(f.db(), state);
        const std::optional<int> chosen = source ? std::optional<int>(source) : std::nullopt;
        const Outcome checked = import.checkSource(chosen);
        QVERIFY(checked);
        QCOMPARE(checked->title, QStringLiteral("Financial Year"));
        QCOMPARE(checked->text, message);
        // The imports repeat the check themselves, so calling one without checkSource() is refused
        // with the same text. The "none chosen" row is skipped because the imports take a plain
        // year number.
        if (source) {
            QCOMPARE(import.importAccounts(source)->text, message);
            QCOMPARE(import.importStock(source)->text, message);
        }
        const qint64 target = openingVoucherOf(f.db(), signedIn);
        // The refusals wrote nothing: year 1 still has its five typed lines and the opening
        // voucher of year 2 is still empty.
        QCOMPARE(f.ledger(target).size(), signedIn == 1 ? 5 : 0);
    }

    // The question before a carry names what the signed-in year's opening
    // voucher holds already, typed or carried, which the carry replaces: its
    // balances with its open invoices and bills; its stock at every location.
    void questionsNameWhatIsReplaced()
    {
        Fixture f;
        shell::AppState two = f.yearTwo();
        YearImport import(f.db(), two);
        // Year 2 holds nothing yet, so the question has no second paragraph about what is
        // replaced.
        QCOMPARE(import.accountsQuestion().title, QStringLiteral("Import Confirmation"));
        QCOMPARE(import.accountsQuestion().text, QStringLiteral("Are you sure, you want to import accounts balances?"));
        QCOMPARE(import.stockQuestion().text, QStringLiteral("Are you sure, you want to import items balances?"));

        OpeningAccounts a(f.db(), two);
        a.load();
        Fixture::type(a, 0, "12001002", "", "");
        QVERIFY(!a.save());
        // Row 0 this time, since Moon & Co is the only account typed into year 2.
        OpeningDocuments invoices(f.db(), two, SettlementSide::Invoices, a, 0);
        invoices.load();
        QVERIFY(invoices.acceptEdit(0, DocCol::NumberCol, QStringLiteral("8")));
        QVERIFY(invoices.acceptEdit(0, DocCol::DateCol, QStringLiteral("02-07-2027")));
        QVERIFY(invoices.acceptEdit(0, DocCol::AmountCol, QStringLiteral("45")));
        QVERIFY(!invoices.save());
        // One of each checks the singular wording, "1 balance" and "1 open invoice or bill".
        QCOMPARE(import.accountsQuestion().text,
                 QStringLiteral("Are you sure, you want to import accounts balances?\n\nThis replaces the 1 balance and "
                                "1 open invoice or bill already entered in this year's opening balances."));
        QVERIFY(!import.importAccounts(1));
        // Six is year 1's five accounts plus the line for its result, though no journal was
        // posted. The two documents are invoice 5 and bill B-9; the typed invoice 8 is gone,
        // otherwise there would be three.
        QCOMPARE(import.accountsQuestion().text,
                 QStringLiteral("Are you sure, you want to import accounts balances?\n\nThis replaces the 6 balances and "
                                "2 open invoices and bills already entered in this year's opening balances."));

        OpeningStock s(f.db(), two);
        s.load(Yard);
        // Only the item code is typed. A line without a quantity can be saved and counts as
        // entered stock in the question.
        QVERIFY(s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
        QVERIFY(!s.save());
        QCOMPARE(import.stockQuestion().text,
                 QStringLiteral("Are you sure, you want to import items balances?\n\nThis replaces the 1 item line of "
                                "opening stock already entered at Yard."));
        QVERIFY(!import.importStock(1));
        // The import has rewritten the lines behind this model, so it is reloaded before more is
        // typed. Row 0 at Yard is now the carried A-1, which is why B-2 goes into row 1.
        s.reload();
        QVERIFY(s.stock.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
        QVERIFY(!s.save());
        // One carried line at the main store, and the carried A-1 plus the typed B-2 at Yard. With
        // more than one location the text gives a count for each.
        QCOMPARE(import.stockQuestion().text,
                 QStringLiteral("Are you sure, you want to import items balances?\n\nThis replaces the 3 item lines of "
                                "opening stock already entered: 1 at Main Store and 2 at Yard."));
    }

    // Carrying stock ---------------------------------------------------------------------------

    // Per item and location, at the source year's year-end cost; twice gives
    // one set; services and items that never moved are left out.
    void stock()
    {
        Fixture f;
        shell::AppState two = f.yearTwo();
        const qint64 target = openingVoucherOf(f.db(), 2);
        // A line typed in the new year before the import goes with it.
        OpeningStock typed(f.db(), two);
        typed.load(Main);
        QVERIFY(typed.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
        QVERIFY(typed.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1")));
        QVERIFY(!typed.save());
        YearImport import(f.db(), two);
        // Each pass must leave the same two rows. The first also has to remove the typed B-2 line,
        // the second the rows of the first.
        for (int n = 0; n < 2; ++n) {
            QVERIFY(!import.importStock(1));
            // Both locations are valued at the one cost of 43 for the whole item, not at their own
            // 40 and 46: 10 x 43 = 430 each, 860 together.
            QCOMPARE(f.stock(target), (QStringList{"1 A-1 10.00 43.00 430.00 1", "1 A-1 10.00 43.00 430.00 2"}));
        }
        // Carrying stock adds no ledger lines; the inventory balance arrives with the accounts
        // import below.
        QCOMPARE(f.ledger(target), QStringList{});
        // The accounts import values the opening inventory alike.
        QVERIFY(!import.importAccounts(1));
        QVERIFY(f.ledger(target).contains(QStringLiteral("50001001 Opening Inventory 860.00 -")));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Clearing a year ----------------------------------------------------------------------------

    // Only the closing-stock voucher and the bills of material stay, with a
    // new, empty opening voucher; the other year is untouched.
    void clearing()
    {
        Fixture f;
        QVERIFY(f.journal(QStringLiteral("12001002"), QStringLiteral("40001001"), QStringLiteral("500")));
        // Inserted directly as a bare header of type 95 in year 1, without any lines, to show that
        // clearing keeps it. The number returned is used to recognise it afterwards.
        const qint64 bom = f.db().insert(QStringLiteral("Transactions"),
                                         {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                                          QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("Cancel"),
                                          QStringLiteral("InvLedger")},
                                         {1, 1, QStringLiteral("2026-08-01"), 95, 1, 0, 1}, QStringLiteral("TranNo"));
        shell::AppState two = f.yearTwo();
        // Done before the clearing so that year 2 has ledger and ageing rows to lose. With an
        // empty year 2 the checks at the end would prove nothing.
        QVERIFY(!YearImport(f.db(), two).importAccounts(1));
        // Both numbers are read before clearing: the opening voucher must come back under a
        // different one, while the closing-stock voucher must keep its own.
        const qint64 oldOpening = openingVoucherOf(f.db(), 1);
        const qint64 closing =
            f.db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND TranType = 51")).toLongLong();
        const int otherYear = f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocFYID = 2"));
        QCOMPARE(clearTransactionsQuestion().title, QStringLiteral("Confirmation"));
        // The second pass clears a year that is already cleared and must again leave exactly three
        // vouchers. Sorting by TranType fixes their places: 11, 51, 95. The first is checked by
        // type alone because its number changes.
        for (int n = 0; n < 2; ++n) {
            QVERIFY(!clearYear(f.db(), f.state));
            const auto left = f.db().rows(QStringLiteral("SELECT TranNo, TranType FROM Transactions WHERE FYID = 1 ORDER BY TranType"));
            QCOMPARE(left.count(), 3);
            QCOMPARE(left.value(0, u"TranType").toInt(), 11);
            QCOMPARE(left.value(1, u"TranNo").toLongLong(), closing);
            QCOMPARE(left.value(2, u"TranNo").toLongLong(), bom);
        }
        const qint64 opening = openingVoucherOf(f.db(), 1);
        QVERIFY(opening != oldOpening);
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {opening});
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        // The new opening voucher is dated before the year's own documents, on the day before 1
        // July 2026.
        QCOMPARE(h.value(u"TranDate").toString().left(10), QStringLiteral("2026-06-30"));
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Opening Balance"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {opening}), 0);
        // Counted by year and not by voucher, so rows left behind by deleted vouchers would show
        // up here too.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE DocFYID = 1")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE FYID = 1")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE FYID = 1")), 0);
        // The closing-stock voucher keeps its two ledger lines, not just its header.
        QCOMPARE(f.ledger(closing).size(), 2);
        // The other year keeps its documents and its carried rows.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocFYID = 2")), otherYear);
        // The invoice carried into year 2 stays, although the year 1 row it came from has been
        // deleted.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE FYID = 2")), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Printing by range --------------------------------------------------------------------------

    void rangeChecks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // The first row has a bad start and the second a bad end, so both fields are covered.
        QTest::newRow("empty") << "" << "3" << "The document no. must be a numeric.";
        QTest::newRow("letters") << "1" << "x" << "The document no. must be a numeric.";
        QTest::newRow("reversed") << "4" << "3" << "The last document no. must not be less than the first.";
        // Equal numbers are a valid range, of a single voucher.
        QTest::newRow("equal") << "3" << "3" << "";
    }

    void rangeChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        VoucherRange r;
        r.tranType = 41;
        r.selection = VoucherRange::Selection::Serials;
        r.serialFrom = from;
        r.serialTo = to;
        const Outcome o = r.check();
        QCOMPARE(o ? o->text : QString(), message);
        if (o)
            QCOMPARE(o->title, QStringLiteral("Invalid Document No."));
        // Only the serial range is checked.
        r.selection = VoucherRange::Selection::AllRecords;
        // The serials are still those of the data row, three of which are invalid, so it is the
        // selection alone that turns the check off.
        QVERIFY(!r.check());
    }

    void rangeDocuments()
    {
        Fixture f;
        QList<qint64> saved;
        // The four vouchers take document numbers 1 to 4 in year 1, and the second is cancelled.
        for (int n = 0; n < 4; ++n)
            saved << f.journal(QStringLiteral("10001001"), QStringLiteral("40001001"), QStringLiteral("10"), n == 1);
        // Moves only the fourth voucher to October, because journal() dates them all 1 September.
        f.db().exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"), {QStringLiteral("2026-10-05"), saved[3]});
        VoucherRange r;
        r.tranType = 41;
        // No selection has been set yet, and the default takes in all vouchers of the type in the
        // given year.
        QCOMPARE(r.documents(f.db(), 1), saved); // cancelled ones too
        QCOMPARE(r.documents(f.db(), 2), QList<qint64>{});
        r.selection = VoucherRange::Selection::Serials;
        r.serialFrom = QStringLiteral("2");
        r.serialTo = QStringLiteral("3");
        // Serials are matched against the document number within the year, not TranNo, and both
        // ends are included.
        QCOMPARE(r.documents(f.db(), 1), (QList<qint64>{saved[1], saved[2]}));
        r.serialFrom = r.serialTo = QStringLiteral("4");
        QCOMPARE(r.documents(f.db(), 1), QList<qint64>{saved[3]});
        r.selection = VoucherRange::Selection::Dates;
        // The range starts on the very day of the fourth voucher, so the first date is included.
        // The last date may lie beyond the end of year 1.
        r.dateFrom = QDate(2026, 10, 5);
        r.dateTo = QDate(2027, 12, 31);
        QCOMPARE(r.documents(f.db(), 1), QList<qint64>{saved[3]});
        // The same date at both ends selects that whole day, here the first three vouchers.
        r.dateFrom = QDate(2026, 9, 1);
        r.dateTo = QDate(2026, 9, 1);
        QCOMPARE(r.documents(f.db(), 1), (QList<qint64>{saved[0], saved[1], saved[2]}));
        // A type with no vouchers gives an empty list.
        r.tranType = 39;
        QCOMPARE(r.documents(f.db(), 1), QList<qint64>{});
    }

    // An operator denied the view right of journal vouchers is offered every
    // type but those.
    void rangeSkipsADeniedType()
    {
        Fixture f;
        // The full count is taken first, so that the eleven below can be put down to the denial.
        QCOMPARE(viewableVoucherTypes(f.db(), f.state).size(), 12);
        f.denyOperator(124);
        const QList<VoucherPrintType> offered = viewableVoucherTypes(f.db(), f.state);
        QCOMPARE(offered.size(), 11);
        for (const VoucherPrintType& t : offered)
            QVERIFY(t.tranType != 41);
        // The remaining types still begin with purchase vouchers after one has been left out.
        QCOMPARE(offered.first().caption, QStringLiteral("Purchase Vouchers"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the full definition.
KAVRI_GUILESS_TEST_MAIN(YearEndTest)
#include "tst_yearend.moc"
