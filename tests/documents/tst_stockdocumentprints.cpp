/*
 * Builds an add adjustment, a reduce adjustment or a transfer with known figures, saves it, lays
 * it out as a report and checks the printed texts, the places of chosen controls and the text of a
 * PDF. Each data row makes its own Fixture, which holds a session, one document and a temporary
 * directory. Control runs from the edits in the constructor through save() to printed() or
 * pages(), which hand the kept lines to stockDocumentReport(). The cancelled mark has to be set
 * before save(), so that the stored and the printed document agree.
 */
#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/stockprints.h"
#include "documents/adjustments/transfer.h"
#include "documents/common/model/itemdocument.h"
#include "platform/report/painter.h"
#include "support/pdftext.h"
#include "support/postdocument.h"
#include "support/printedpages.h"
#include "support/testsession.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::item;
using test::joined;
using test::postedOrWarned;
using test::prints;
using test::redLogo;
using test::Texts;

// Data rows carry this as a plain int, the type named in addColumn(), and the test casts it back
// with Doc(doc).
enum Doc { Add, Reduce, Move };

} // namespace

// The printed add adjustment (AddInvAdjustment), reduce adjustment
// (RedInvAdjustment) and transfer (InvTransfer).
class StockDocumentPrintsTest : public QObject {
    Q_OBJECT

    // A saved document: Anchor bolt 1234.5 Pcs at 40, Bracket taken back
    // 2 Doz at 12.5; an adjustment at Yard, a transfer from the main store to
    // Yard; remarks "Counted at year end".
    struct Fixture : test::TestSession {
        explicit Fixture(Doc doc)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // Adjustments take their rate from ValuationCost2 and transfers from PurchasePrice.
            // With the same value in both columns, one set of expected rates and amounts serves
            // all three layouts.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 40 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5, PurchasePrice = 12.5 WHERE ItemCode = 'B-2'"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {2, QStringLiteral("Yard")});
            // The prices and the location were written straight to the database, so the shared
            // lists are loaded again before a document looks up A-1 or Yard in them.
            reloadLists();
            if (doc == Move)
                document = std::make_unique<Transfer>(db(), state);
            else
                document = std::make_unique<Adjustment>(db(), state, doc == Add ? Adjustment::Kind::Add
                                                                                 : Adjustment::Kind::Reduce);
            auto& d = *document;
            d.newDocument();
            d.date = QDate(2026, 8, 5);
            d.edit(u"remarks", QStringLiteral("Counted at year end"));
            // A transfer keeps the from-location that newDocument() gave it, which prints as Main
            // Store; an adjustment has a single location to set.
            d.edit(doc == Move ? u"locationTo" : u"location", QStringLiteral("Yard"));
            // The item goes in before the quantity, because a quantity is refused on a line
            // without an item. The results of these edits are not checked here; a refused one
            // would show up as a wrong printed text.
            d.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            d.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1234.5"));
            d.stock.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2"));
            // Below zero on purpose: it prints in parentheses, as (2.00) with the amount (25.00),
            // and lowers the total.
            d.stock.acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("-2"));
        }
        // A transfer with a line taken back is refused now; one saved before
        // that rule still prints, so it is written without the save's checks.
        bool save()
        {
            // An Outcome that holds something is a refusal, so an empty one means the document was
            // written. The transfer goes to post() directly, since validate() would refuse its
            // line of -2.
            if (document->tranType() != tran::Transfer)
                return postedOrWarned(*document);
            const Outcome refused = document->post();
            return !refused;
        }
        report::Report printed(const QString& logo = {})
        {
            // Without a logo the report still gets a path, that of a none.jpg in the fixture's own
            // temporary directory, where this code puts no such file. The header then prints
            // without a picture.
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            return stockDocumentReport(state, *document, document->stock.lines.keptRowSet(), file);
        }
        report::PageModel pages(const QString& logo = {}) { return printed(logo).pages(); }
        QString logoFile() { return redLogo(dir); }

        // Built on the db() and state of the base class. Members are destroyed before the base, so
        // the document is gone before the session it works on.
        std::unique_ptr<StockDocument> document;
        QTemporaryDir dir;
    };

private slots:
    void eachLayoutPrintsTheDocument_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("absent");
        // 1234.5 x 40 - 2 x 12.5 = 49,355.00
        const Texts common = {{"DocNo", "1"}, {"TranDate", "05-08-2026"}, {"RemLbl", "Counted at year end"},
                              {"WrdsLbl", "Rupees forty-nine thousand, three hundred fifty-five and 00/100 only."},
                              {"TLbl", "Total  Rs."}, {"Function1", "49,355.00"},
                              {"Text1", "1|2"}, {"Text18", "Anchor bolt|Bracket"}, {"Text29", "1,234.50|(2.00)"},
                              {"Text37", "Pcs|Doz"}, {"Text30", "40.00|12.50"}, {"Text31", "49,380.00|(25.00)"},
                              {"PrintByLbl", "Admin"}, {"CoName", "My Business"}, {"CoAdd", "Main Road"},
                              {"Label10", "Prepared By"}, {"Label4", "Verified By"}, {"Label11", "Approved By"}};
        // The rows build on each other: reduce starts as a copy of add, and inserting VLabel again
        // replaces the heading. The transfer starts from common instead, as it prints two
        // locations under other control names.
        Texts add = common;
        add.insert("VLabel", "ADD INVENTORY ADJUSTMENT");
        add.insert("LocTxt", "Yard");
        add.insert("Label1", "Location");
        Texts reduce = add;
        reduce.insert("VLabel", "REDUCE INVENTORY ADJUSTMENT");
        Texts move = common;
        move.insert("VLabel", "INVENTORY TRANSFER");
        move.insert("Label6", "Transfer From");
        move.insert("LocTxtFrom", "Main Store");
        move.insert("Label1", "Transfer To");
        move.insert("LocTxtTo", "Yard");
        // CLbl is expected to be absent in all three rows because it carries the cancelled mark
        // and none of these documents is cancelled.
        QTest::newRow("AddInvAdjustment") << int(Add) << "AddInvAdjustment" << "Add Inventory Adjustment" << add
                                          << QStringList{"CLbl", "LocTxtFrom", "LocTxtTo"};
        QTest::newRow("RedInvAdjustment") << int(Reduce) << "RedInvAdjustment" << "Reduce Inventory Adjustment"
                                          << reduce << QStringList{"CLbl", "LocTxtFrom"};
        QTest::newRow("InvTransfer") << int(Move) << "InvTransfer" << "Inventory Transfer" << move
                                     << QStringList{"CLbl", "LocTxt"};
    }

    void eachLayoutPrintsTheDocument()
    {
        QFETCH(int, doc);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(Texts, texts);
        QFETCH(QStringList, absent);
        // The braces matter: with round ones, Fixture f(Doc(doc)) would declare a function taking
        // a Doc instead of creating an object.
        Fixture f{Doc(doc)};
        QVERIFY(f.save());
        const report::Report r = f.printed();
        QCOMPARE(r.layout.name, layout);
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, title);
        QCOMPARE(model.pages.size(), 1);
        // joined() gives the texts of one control with a bar between them, so a control repeated
        // for both item lines reads "Pcs|Doz" and a single one has no bar.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        for (const QString& name : absent)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed"));
    }

    // The quantity column is the document's own: stock in for an add, stock
    // out for a reduce and for a transfer's out-lines; the title and the
    // "Serial" caption sit where the design puts them.
    void placesOfEachLayout_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("numberTop");
        QTest::addColumn<int>("titleLeft");
        QTest::addColumn<int>("serialAlign");
        // The two positions are offsets inside the margins, which the test adds itself. For this
        // row DocNo is expected at 300 + 2448 = 2748 from the top and VLabel at 1000 + 4320 = 5320
        // from the left.
        QTest::newRow("AddInvAdjustment") << int(Add) << "stockin" << 2448 << 4320 << int(report::Align::Left);
        QTest::newRow("RedInvAdjustment") << int(Reduce) << "stockout" << 2448 << 4320 << int(report::Align::Centre);
        QTest::newRow("InvTransfer") << int(Move) << "stockout" << 1872 << 5616 << int(report::Align::Centre);
    }

    void placesOfEachLayout()
    {
        QFETCH(int, doc);
        QFETCH(QString, quantity);
        QFETCH(int, numberTop);
        QFETCH(int, titleLeft);
        QFETCH(int, serialAlign);
        Fixture f{Doc(doc)};
        QVERIFY(f.save());
        report::Report r = f.printed();
        // Compared in lower case, so the spelling of the column name in the design does not
        // matter, only which stock column it is.
        QCOMPARE(r.layout.control(u"Text29").column.toLower(), quantity);
        const report::PageModel model = r.pages();
        QCOMPARE(item(model, "DocNo").rect.top(), 300 + numberTop);
        QCOMPARE(item(model, "VLabel").rect.left(), 1000 + titleLeft);
        QCOMPARE(int(item(model, "Label2").align), serialAlign);
        // Confirms the 300 that the expected top of DocNo was built on.
        QCOMPARE(r.layout.margins.top, 300);
    }

    void cancelledDocumentIsMarked_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("AddInvAdjustment") << int(Add);
        QTest::newRow("RedInvAdjustment") << int(Reduce);
        QTest::newRow("InvTransfer") << int(Move);
    }

    void cancelledDocumentIsMarked()
    {
        QFETCH(int, doc);
        Fixture f{Doc(doc)};
        f.document->cancelled = true;
        QVERIFY(f.save());
        const report::PageModel model = f.pages();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
    }

    void logoOrCentredHeader_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::newRow("with a logo") << true;
        QTest::newRow("without a logo") << false;
    }

    void logoOrCentredHeader()
    {
        QFETCH(bool, logo);
        Fixture f{Move};
        QVERIFY(f.save());
        const report::PageModel model = f.pages(logo ? f.logoFile() : QString());
        const report::Item& line = item(model, "CoName");
        // With a logo the company name starts at 1000 + 2592 = 3592 and is right-aligned in a
        // width of 7485, leaving room on the left. Without one it is centred over the full 10080
        // from the margin.
        QCOMPARE(line.rect.left(), 1000 + (logo ? 2592 : 0));
        QCOMPARE(line.rect.width(), logo ? 7485 : 10080);
        QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
    }

    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QStringList>("texts");
        const QStringList common = {"Serial No.", "05-08-2026", "Particulars", "Quantity", "Rate", "Amount",
                                    "Anchor bolt", "1,234.50", "(2.00)", "49,380.00", "(25.00)",
                                    "49,355.00", "Amount in Words :", "forty-nine thousand, three hundred fifty-five",
                                    "Remarks :", "Counted at year end", "Prepared By", "Verified By", "Approved By",
                                    "Admin", "My Business"};
        QTest::newRow("AddInvAdjustment") << int(Add) << common + QStringList{"ADD INVENTORY ADJUSTMENT", "Location", "Yard"};
        QTest::newRow("RedInvAdjustment") << int(Reduce) << common + QStringList{"REDUCE INVENTORY ADJUSTMENT", "Yard"};
        QTest::newRow("InvTransfer") << int(Move)
            << common + QStringList{"INVENTORY TRANSFER", "Transfer From", "Main Store", "Transfer To", "Yard"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, doc);
        QFETCH(QStringList, texts);
        // The check needs an external program found through the PATH. Where it is missing the row
        // is skipped, not failed, before a fixture is built.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f{Doc(doc)};
        QVERIFY(f.save());
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // writePdf() hands back something to report when it fails, so an empty result is the good
        // case.
        QVERIFY(!report::writePdf(f.pages(f.logoFile()), file));
        const QString text = test::pdfText(file);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        // The caption and the figure are separate controls, and the amount of space between them
        // in the extracted text is not fixed. The pattern therefore accepts whitespace of whatever
        // length, while the loop above looks for exact substrings.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total\\s+Rs\\.\\s+49,355.00"))), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("CANCELLED")), "CANCELLED printed");
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class,
// as done below; without it the meta-object code would be missing at link time.
KAVRI_TEST_MAIN(StockDocumentPrintsTest)
#include "tst_stockdocumentprints.moc"
