/*
 * Checks the printed production note from voucher entry to finished page. Each test builds a
 * fixture that fills a database with items and a party, enters a voucher and posts it, then turns
 * it into a report. Two tests compare the text of named controls in the page model, and the third
 * writes the pages to a PDF and reads the text back. The voucher has to be posted before printing,
 * because the note's rows are fetched from the database by transaction number.
 */
#include "documents/common/model/itemdocument.h"
#include "documents/production/production.h"
#include "documents/production/productionprint.h"
#include "platform/report/painter.h"
#include "support/pdftext.h"
#include "support/postdocument.h"
#include "support/testsession.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;
using namespace kavri::test;

namespace {

using Texts = QMap<QString, QString>; // control name, its text (every printing joined by "|")

// Empty printings keep their place between the bars, so "|2.00|3.00" means three printings with
// the first one blank. A control with no printings and one printed once with empty text both give
// an empty string; use prints() to tell them apart.
QString joined(const report::PageModel& model, const QString& name)
{
    return model.texts(name).join(QLatin1Char('|'));
}

// Looks for the control itself on the pages, whatever its text, and stops at the first page that
// has it.
bool prints(const report::PageModel& model, const QString& name)
{
    return std::any_of(model.pages.begin(), model.pages.end(),
                       [&](const report::Page& p) { return p.find(name) != nullptr; });
}

} // namespace

// The printed production and assembly note (ProdAssembly).
class ProductionPrintTest : public QObject {
    Q_OBJECT

    // A saved voucher of 5 pumps: Anchor bolt 3 at 40 and Bracket 2 Doz at
    // 12.5 (entered first), labour 1500, overhead 25, outsourcing 30 to Steel
    // Works; remarks "Batch 7"; dated 5 March 2027.
    struct Fixture : test::TestSession {
        // With outsourced false, both the charge and the party stay unset, so the cost falls from
        // 1700 to 1670 and the product rate from 340.00 to 334.00.
        explicit Fixture(bool cancelled = false, bool outsourced = true)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
            // These updates need the stock rows to exist already, since an UPDATE that matches no
            // row changes nothing. The costs set here are the rates the note prints: 3 x 40 = 120
            // and 2 x 12.5 = 25, giving 145 of material.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5 WHERE ItemCode = 'B-2'"));
            test::addParty(db(), 21000001, QStringLiteral("Steel Works"));
            // Runs after the items and the party are stored and before the voucher is created,
            // whose edits refer to them by code and name.
            reloadLists();
            d = std::make_unique<Production>(db(), state);
            d->newDocument();
            d->date = QDate(2027, 3, 5);
            d->cancelled = cancelled;
            d->edit(u"remarks", QStringLiteral("Batch 7"));
            d->edit(u"labour", 1500.0);
            d->edit(u"overheads", 25.0);
            if (outsourced) {
                d->edit(u"outsourcing", 30.0);
                d->edit(u"outsourceParty", QStringLiteral("Steel Works"));
            }
            d->components.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("B-2"));
            d->components.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"));
            d->components.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            d->components.acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("3"));
            d->product.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("P-1"));
            d->product.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("5"));
            // The rate is derived from the total cost, so the components and charges must be
            // entered first: 1700 / 5 gives "340.00". Changing any of them later would leave the
            // product's value out of step with the cost.
            d->product.acceptEdit(0, ItemDocument::RateCol, QString::number(d->totalCost() / 5, 'f', 2));
            postedOrWarned(*d);
        }
        // Combines the voucher object in memory with rows read back from the database under its
        // PrintTranNo.
        report::Report printed() { return productionNote(state, *d, productionNoteRows(db(), d->PrintTranNo)); }
        // Created in the constructor body because the master data has to be in place first. As a
        // member of the derived struct it is destroyed before the TestSession base whose database
        // and state it was given.
        std::unique_ptr<Production> d;
        // Holds the PDF and is deleted with its contents when the fixture goes out of scope.
        QTemporaryDir dir;
    };

private slots:
    // Two components and one product: three lines, the product first, then
    // the components by quantity; each fills its own side.
    void printsTheVoucher()
    {
        Fixture f;
        // The number is the key for fetching the note's rows, so it is checked before printing.
        QVERIFY(f.d->PrintTranNo > 0);
        const report::Report r = f.printed();
        QCOMPARE(r.layout.name, QStringLiteral("ProdAssembly"));
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, QStringLiteral("Production and Assembly Note"));
        QCOMPARE(model.pages.size(), 1);
        // 120 + 25 + 1500 + 25 + 30 = 1700 = 5 x 340.
        const Texts texts = {
            {"CoName", "My Business"}, {"VLabel", "PRODUCTION & ASSEMBLY NOTE"}, {"DocNo", "1"},
            {"TranDate", "05-03-2027"}, {"LocTxt", "Main Store"}, {"RemLbl", "Batch 7"},
            {"ItemCode", "P-1|B-2|A-1"}, {"itemname", "Pump|Bracket|Anchor bolt"},
            {"qty", "|2.00|3.00"}, {"unit", "|Doz|Pcs"}, {"rate", "|12.50|40.00"},
            {"grossamt", "|25.00|120.00"}, {"qtyout", "5.00||"}, {"unitout", "Pcs||"}, {"rateout", "340.00||"},
            {"grossamtout", "1,700.00||"}, {"MatSum", "145.00"}, {"LabLbl", "1,500.00"}, {"FOHLbl", "25.00"},
            {"OSLbl", "30.00"}, {"OSParty", "Steel Works"}, {"ValSum", "1,700.00"},
            {"PLbl", "Total Value of Goods Manufactured  Rs."}, {"PrintByLbl", "Admin"},
            {"Label18", "Prepared By"}, {"Label19", "Verified By"}, {"Label20", "Approved By"}};
        // The bars line up across controls: the product fills the first place of the "out" columns
        // and leaves the input columns blank, and the components do the reverse. QVERIFY2 leaves
        // the test at the first mismatch, and its message names the control.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        // The cancelled label must be absent altogether, which an empty joined() result could not
        // prove.
        QVERIFY(!prints(model, QStringLiteral("CLbl")));
        QCOMPARE(r.layout.orientation, report::Orientation::Landscape);
    }

    void cancelledAndWithoutParty()
    {
        Fixture f(true, false);
        const report::PageModel model = f.printed().pages();
        QCOMPARE(joined(model, QStringLiteral("CLbl")), QStringLiteral("CANCELLED"));
        // Without outsourcing the party is blank, while the amount still prints as a zero.
        QCOMPARE(joined(model, QStringLiteral("OSParty")), QString());
        QCOMPARE(joined(model, QStringLiteral("OSLbl")), QStringLiteral("0.00"));
    }

    void pdfText()
    {
        // Checked before the fixture is built, so a machine without the tool skips the test with
        // no database work.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        const QString file = f.dir.filePath(QStringLiteral("note.pdf"));
        // The check passes when the result of writePdf converts to false.
        QVERIFY(!report::writePdf(f.printed().pages(), file));
        // simplified() turns every run of whitespace into one space, so the expected phrases don't
        // depend on column gaps or line breaks. That is why "Rs." is followed by a single space
        // below, though the label in the page model ends with "Manufactured  Rs.".
        const QString text = test::pdfText(file).simplified();
        for (const char* expected : {"PRODUCTION & ASSEMBLY NOTE", "PARTICULARS", "INPUTS", "PRODUCTION OUTPUT",
                                     "Material Cost 145.00", "Factory Labour 1,500.00", "Factory Overheads 25.00",
                                     "Outsourcing Party: Steel Works 30.00",
                                     "Total Value of Goods Manufactured Rs. 1,700.00", "Remarks : Batch 7"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QString::fromLatin1(expected) + " not in " + text));
        // Extracted text has no control names, so the row order is checked by position: product
        // first, then the two components.
        QVERIFY(text.indexOf(QLatin1String("Pump")) < text.indexOf(QLatin1String("Bracket")));
        QVERIFY(text.indexOf(QLatin1String("Bracket")) < text.indexOf(QLatin1String("Anchor bolt")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
KAVRI_TEST_MAIN(ProductionPrintTest)
#include "tst_productionprint.moc"
