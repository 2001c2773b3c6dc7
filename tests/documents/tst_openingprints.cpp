/*
 * Enters opening balances for three accounts and opening stock for two locations in a test
 * session, then builds the two opening reports from the saved data and compares the text they
 * print. Each test makes its own Fixture, which saves the documents through their models and looks
 * up the voucher by which the reports get their rows. A report is laid out into a page model,
 * whose items are read back by control name. The last test writes the accounts report to a PDF and
 * reads its text again. The fixture's steps keep an order: master data, list reload, documents,
 * voucher.
 */
#include "documents/common/model/itemdocument.h"
#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingprints.h"
#include "documents/journal/openingstock.h"
#include "documents/journal/openingvoucher.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "support/pdftext.h"
#include "support/testsession.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Col = DoubleEntryLines::Column;

// Puts the texts of all items called name into one string, so a single comparison covers how many
// there are, their order and their wording.
QString joined(const report::PageModel& model, const QString& name)
{
    return model.texts(name).join(QLatin1Char('|'));
}

} // namespace

// The printed opening balances: the accounts' (AccOB) grouped by main type
// and sub type, the stock of a location (InvOB) grouped by category.
class OpeningPrintsTest : public QObject {
    Q_OBJECT

    // Opening balances of cash 1,500, Moon & Co 250 and Star Traders 1,750
    // (a credit); Anchor bolt 10 at 40 and Bracket 2 at 12.5 in the main
    // store, Anchor bolt 1 at Yard.
    struct Fixture : test::TestSession {
        // QVERIFY by default leaves the constructor with a plain return, so after a refused save
        // the remaining steps don't run and voucher keeps its 0.
        Fixture()
        {
            test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Star Traders"));
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"), QStringLiteral("FIX"));
            // An UPDATE changes only rows that are already there, so the costs are set after the
            // items are added. They give the printed values: 10 x 40 = 400 and 2 x 12.5 = 25.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5 WHERE ItemCode = 'B-2'"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {2, QStringLiteral("Yard")});
            // The rows above went straight into the database, so the session's lists are read
            // again before the two models are built on its state.
            reloadLists();
            OpeningAccounts a(db(), state);
            a.load();
            // The debits of 1,500 + 250 match the credit of 1,750. An empty string marks the side
            // that a line doesn't use.
            const QList<std::tuple<const char*, const char*, const char*>> lines = {
                {"10001001", "1500", ""}, {"12001002", "250", ""}, {"21001002", "", "1750"}};
            for (int i = 0; i < lines.size(); ++i) {
                const auto& [code, debit, credit] = lines[i];
                a.lines.acceptEdit(i, Col::AccCodeCol, QString::fromLatin1(code));
                // Tests the first character: in an empty string that is the closing zero, and the
                // column is then left unedited.
                if (*debit)
                    a.lines.acceptEdit(i, Col::DebitCol, QString::fromLatin1(debit));
                if (*credit)
                    a.lines.acceptEdit(i, Col::CreditCol, QString::fromLatin1(credit));
            }
            // The result of save tests true when the save is refused, so success is the negated
            // result.
            QVERIFY(!a.save());
            OpeningStock s(db(), state);
            s.load(1);
            s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
            s.stock.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2"));
            s.stock.acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("2"));
            QVERIFY(!s.save());
            // The same model is loaded again for location 2, and its rows start from 0 once more.
            // The bolt entered here must stay out of the report on location 1, where it would
            // change the A-1 row or add another.
            s.load(2);
            s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"));
            QVERIFY(!s.save());
            // Looked up after the saves, as both reports are asked for the rows of this voucher.
            voucher = openingVoucherOf(db(), 1);
        }
        qint64 voucher = 0;
        QTemporaryDir dir;
    };

private slots:
    // Each main type holds one sub type with one account here, so the same three amounts are
    // expected at both group levels.
    void accounts()
    {
        Fixture f;
        const report::PageModel pages = accountsOpeningReport(f.state, accountsOpeningRows(f.db(), f.state, f.voucher)).pages();
        QCOMPARE(joined(pages, QStringLiteral("ReportDate")), QStringLiteral("As On Jul 01, 2026"));
        QCOMPARE(joined(pages, QStringLiteral("Type")), QStringLiteral("Cash|Customers|Suppliers"));
        // Balances print without a sign and Status tells the side: the suppliers' credit is
        // 1,750.00 here and Credit in the next check.
        QCOMPARE(joined(pages, QStringLiteral("Bal")), QStringLiteral("1,500.00|250.00|1,750.00"));
        QCOMPARE(joined(pages, QStringLiteral("Status")), QStringLiteral("Debit|Debit|Credit"));
        QCOMPARE(joined(pages, QStringLiteral("l2accname")), QStringLiteral("Cash|Cash Customers|Cash Vendors"));
        QCOMPARE(joined(pages, QStringLiteral("L2Bal")), QStringLiteral("1,500.00|250.00|1,750.00"));
        QCOMPARE(joined(pages, QStringLiteral("accname")), QStringLiteral("Cash in Hand|Moon & Co|Star Traders"));
        // One total is the debits, 1,500 + 250, the other the single credit. As they are equal,
        // these two checks don't tell which control holds which side.
        QCOMPARE(joined(pages, QStringLiteral("Function1")), QStringLiteral("1,750.00"));
        QCOMPARE(joined(pages, QStringLiteral("Function2")), QStringLiteral("1,750.00"));
        // A caption can print more than once, so section keeps the text before the first bar and
        // only that printing is compared.
        QCOMPARE(joined(pages, QStringLiteral("Lbl1")).section(QLatin1Char('|'), 0, 0), QStringLiteral("Debit Rs."));
        QCOMPARE(joined(pages, QStringLiteral("TtlLbl")), QStringLiteral("Totals  Rs."));
        QCOMPARE(joined(pages, QStringLiteral("PrintByLbl")).section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("Printed By: ") + f.state.CurrentUserName);
    }

    void stock()
    {
        Fixture f;
        // The rows are chosen by location number 1, while the name in the heading is the one
        // passed in here.
        const report::PageModel pages = stockOpeningReport(f.state, stockOpeningRows(f.db(), f.state, f.voucher, 1),
                                                           QStringLiteral("Main Store"))
                                            .pages();
        QCOMPARE(joined(pages, QStringLiteral("LocLbl")), QStringLiteral("Inventory Location: Main Store"));
        QCOMPARE(joined(pages, QStringLiteral("Text3")), QStringLiteral("FIX|GEN")); // by category
        // Bracket comes first although its code sorts after A-1, because category FIX comes before
        // GEN.
        QCOMPARE(joined(pages, QStringLiteral("Text6")), QStringLiteral("B-2|A-1"));
        QCOMPARE(joined(pages, QStringLiteral("Text8")), QStringLiteral("25.00|400.00"));
        // With one item in each category the category totals equal the item values, and 25 + 400
        // gives the grand total.
        QCOMPARE(joined(pages, QStringLiteral("Function6")), QStringLiteral("25.00|400.00"));
        QCOMPARE(joined(pages, QStringLiteral("Function1")), QStringLiteral("425.00"));
        QCOMPARE(joined(pages, QStringLiteral("TtlLbl")), QStringLiteral("Total Value of Opening Inventory  Rs."));
    }

    void pdf()
    {
        // pdftotext is an outside program, searched for on the PATH. Without it the test is
        // skipped before any data is set up.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        const QString file = f.dir.filePath(QStringLiteral("ob.pdf"));
        QVERIFY(!report::writePdf(
            accountsOpeningReport(f.state, accountsOpeningRows(f.db(), f.state, f.voucher)).pages(), file));
        const QString text = test::pdfText(file);
        for (const QString& expected : {QStringLiteral("Accounts Opening Balances"), QStringLiteral("Star Traders"),
                                        QStringLiteral("Acc Code"), QStringLiteral("Credit Rs.")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        // The pattern takes any run of blanks or line breaks between the caption and the two
        // figures, since that spacing depends on how pdftotext renders the columns.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Totals\\s+Rs\\.\\s+1,750.00\\s+1,750.00"))), qPrintable(text));
    }
};

// The Q_OBJECT class is declared in this .cpp file, so its moc output is included after it, where
// the class is complete.
KAVRI_TEST_MAIN(OpeningPrintsTest)
#include "tst_openingprints.moc"
