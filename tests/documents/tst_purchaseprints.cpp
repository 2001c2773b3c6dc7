/*
 * Builds a purchase bill and a debit note through their document classes, without any window, and
 * checks how they print. The fixture fills and saves a document, pages lays it out from memory,
 * and the tests look up the texts, positions and fonts of the laid out items by name. Vouchers
 * take another way: their rows are read back by transaction number into the shared PrintRst, and
 * the report is laid out from there. The last tests send the same documents through the preview
 * and into PDF files. A debit note needs its bill saved first, which typicalReturn sees to.
 */
#include "documents/common/model/amountinwords.h"
#include "documents/common/window/voucherprint.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchaseprints.h"
#include "documents/purchase/purchasereturn.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "support/pdftext.h"
#include "support/printedpages.h"
#include "support/testsession.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::item;
using test::joined;
using test::prints;
using test::Texts;

} // namespace

class PurchasePrintsTest : public QObject {
    Q_OBJECT

    // A bill of Sky Suppliers: Anchor bolt 2 x 80 = 160, Bracket 3 x 40 = 120
    // less 10% = 108; additional discount 8, carriage -18, paid 100: gross
    // total 260, net total 242, balance 142. A debit note against it: 1
    // Anchor bolt back at 80, 30 refunded.
    struct Fixture : test::TestSession {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // Gives the rates the prints expect: 100 x 0.8 = 80 for the bolt and 50 x 0.8 = 40 for
            // the bracket.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = SellingPrice * 0.8"));
            test::addParty(db(), 21001002, QStringLiteral("Sky Suppliers"));
            reloadLists();
            bill = std::make_unique<PurchaseBill>(db(), state);
            // The bill is started here and not in typicalBill, so that a test can add lines of its
            // own before typicalBill fills rows 0 and 1 and saves. The debit note is only started
            // in typicalReturn, once its bill exists.
            bill->newDocument();
            // A fixed date, since the prints are compared with it as text.
            bill->date = QDate(2026, 8, 10);
            debitNote = std::make_unique<PurchaseReturn>(db(), state);
        }
        // The item code goes in before the quantity and the discount rate, in the order a user
        // fills a line. A refused edit ends this helper and marks the test as failed, but the
        // caller goes on.
        void line(ItemDocument& d, int row, const QString& code, const QString& qty, const QString& discRate = {})
        {
            QVERIFY(d.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            QVERIFY(d.acceptEdit(row, ItemDocument::QuantityCol, qty));
            if (!discRate.isEmpty())
                QVERIFY(d.acceptEdit(row, ItemDocument::DiscRateCol, discRate));
        }
        // Returns the transaction number of the saved bill, which the callers check before they
        // look at a print. Rows other than 0 and 1 are left as they were found.
        qint64 typicalBill(bool cancelled = false)
        {
            auto& b = *bill;
            b.setPartyCode(QStringLiteral("21001002"));
            b.edit(u"vendorInvoiceNo", QStringLiteral("INV-9"));
            b.edit(u"vendorInvoiceDate", QStringLiteral("05-08-2026"));
            b.edit(u"orderNo", QStringLiteral("12"));
            b.edit(u"orderDate", QStringLiteral("01-08-2026"));
            line(b, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            line(b, 1, QStringLiteral("B-2"), QStringLiteral("3"), QStringLiteral("10"));
            b.edit(u"discount", 8.0);
            // A negative carriage lowers the total: 260 - 18 = 242. It also makes the print show
            // the figure in brackets.
            b.edit(u"carriage", -18.0);
            b.edit(u"received", 100.0);
            b.cancelled = cancelled;
            return save(b);
        }
        // Saves the typical bill first, because the note refers to it as bill 1. The cancelled
        // flag goes to the note only; the bill beneath it is saved as a valid one.
        qint64 typicalReturn(bool cancelled = false)
        {
            typicalBill();
            auto& r = *debitNote;
            r.newDocument();
            r.date = QDate(2026, 8, 20);
            r.setPartyCode(QStringLiteral("21001002"));
            r.edit(u"billNo", QStringLiteral("1"));
            // Must follow the bill number, which it looks up. The vendor invoice number and both
            // dates are not set anywhere in this method, yet the print shows INV-9, 05-08-2026 and
            // 10-08-2026: they come from the bill.
            r.ReturnSourceLookup();
            r.edit(u"remarks", QStringLiteral("Two bolts were bent"));
            line(r, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            // For a debit note this is the money refunded: 80 - 30 leaves the printed balance of
            // 50.
            r.edit(u"received", 30.0);
            r.cancelled = cancelled;
            return save(r);
        }
        // Computes the totals before the document is checked and posted. An Outcome that tests
        // true carries the reason of a refusal, so each step runs only when the one before it
        // raised nothing. A refusal is only logged here; the callers notice it by the number
        // returned.
        static qint64 save(PurchaseDocument& d)
        {
            d.ComputeTotals();
            if (Outcome o = d.validate())
                qWarning("refused: %s", qPrintable(o->text));
            else if (Outcome o = d.post())
                qWarning("not posted: %s", qPrintable(o->text));
            return d.LastSavedTranNo;
        }
        // Prints from the document in memory, so an edit made after the save shows without another
        // save. Without a logo the path names a file that is not written in the temporary
        // directory, which gives the centred header.
        report::PageModel pages(const PurchaseDocument& d, const QString& logo = {})
        {
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            return purchaseReport(state, d, d.lines.keptRowSet(), file).pages();
        }
        // voucherReport is handed only the state and the type, so the rows have to be in PrintRst
        // before it is called.
        report::PageModel voucher(qint64 tranNo, int type)
        {
            state.PrintRst = voucherRows(db(), state, {tranNo});
            return voucherReport(state, type).pages();
        }

        // Both documents are built on the database and state of the TestSession base. Being
        // members of the derived struct they are destroyed before that base, so they do not
        // outlive what they were given.
        std::unique_ptr<PurchaseBill> bill;
        std::unique_ptr<PurchaseReturn> debitNote;
        // Holds the logo and the PDF files, and is removed together with the fixture.
        QTemporaryDir dir;
    };

    // Uses the program's own AmountInWords, so a comparison with it proves which amount is printed
    // and where, not the spelling of the words. The PDF test checks a few of those as plain text.
    static QString words(double amount) { return QStringLiteral("Rupees ") + AmountInWords(amount) + QStringLiteral(" only."); }

private slots:
    void theBillAsPrinted()
    {
        Fixture f;
        QVERIFY(f.typicalBill() > 0);
        const report::PageModel model = f.pages(*f.bill);
        QCOMPARE(model.title, QStringLiteral("Purchase Bill"));
        QCOMPARE(model.pages.size(), 1);
        // Each key is the name of an item on the page; an item printed once per line has its texts
        // joined with a bar, in the order of the lines. The column totals are 160 + 120 = 280
        // gross, 0 + 12 = 12 discount and 160 + 108 = 268 net. From there the foot runs 268 - 8 =
        // 260, 260 - 18 = 242 and 242 - 100 = 142, and the words give the 242, not the balance.
        const Texts texts{
            {"CoName", "My Business"}, {"CoAdd", "Main Road"}, {"CoEMail", "E-Mail: "},
            {"VLabel", "PURCHASE INVOICE"}, {"NoLbl", "Purchase No."}, {"DocNo", "1"},
            {"DateLbl", "Purchase Date"}, {"TranDate", "10-08-2026"},
            {"PLbl1", "From: M/s"}, {"PartyName", "Sky Suppliers"}, {"PartyAdd", "Mall Road"}, {"PartyTel", "042-111"},
            {"RLbl1", "Terms of Payment"}, {"Nature", "30 days"},
            {"RLbl2", "Vendor Invoice No."}, {"D1Txt", "INV-9"},
            {"RLbl3", "Vendor Invoice Date"}, {"D1DtTxt", "05-08-2026"},
            {"RLbl4", "Purchase Order No."}, {"D2Txt", "12"},
            {"RLbl5", "Purchase Order Date"}, {"D2DtTxt", "01-08-2026"},
            {"H1", "S. No."}, {"H2", "Particulars"}, {"H3", "Quantity"}, {"H4", "Rate"}, {"H5", "Gross Amount"},
            {"H6", "Discount"}, {"H7", "Net Amount"},
            {"Serial", "1|2"}, {"ItemName", "Anchor bolt|Bracket"}, {"Quantity", "2.00|3.00"}, {"Unit", "Pcs|Doz"},
            {"Rate", "80.00|40.00"}, {"GrossAmt", "160.00|120.00"}, {"DiscAmt", "0.00|12.00"},
            {"ItemValue", "160.00|108.00"},
            {"TLbl", "Totals  Rs."}, {"Function1", "280.00"}, {"Function2", "12.00"}, {"Function3", "268.00"},
            {"TLbl1", "Additional Discount  Rs."}, {"T1", "8.00"},
            {"TLbl2", "Gross Total  Rs."}, {"T2", "260.00"},
            {"TLbl3", "Carriage & Freight  Rs."}, {"T3", " (18.00)"},
            {"TLbl4", "Net Total  Rs."}, {"T4", "242.00"},
            {"TLbl5", "Amount Paid  Rs."}, {"T5", "100.00"},
            {"TLbl6", "Balance  Rs."}, {"T6", "142.00"},
            {"WordsCap", "Amount in Words :"}, {"WrdsLbl", words(242)},
            {"SignCap", "Authorized Signatures"}, {"PrintByLbl", "Prepared By: Admin"}};
        // Goes item by item so that a failure names the item with both texts; the first mismatch
        // ends the test.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        // Neither the cancelled stamp nor the description is printed on this bill, which is not
        // cancelled and has no remarks.
        QVERIFY(!prints(model, "CLbl"));
        QVERIFY(!prints(model, "DescLbl"));
    }

    void theDebitNoteAsPrinted()
    {
        Fixture f;
        QVERIFY(f.typicalReturn() > 0);
        const report::PageModel model = f.pages(*f.debitNote);
        QCOMPARE(model.title, QStringLiteral("Purchase Return / Debit Note"));
        // Names only the items that matter for a note. The D2 items, which hold the purchase order
        // on a bill, hold the purchase number and date here, and the labels beside them change to
        // match. The words give the full 80, not the 50 left after the refund.
        const Texts texts{
            {"VLabel", "DEBIT NOTE"}, {"NoLbl", "Serial No."}, {"DocNo", "1"}, {"DateLbl", "Date"},
            {"TranDate", "20-08-2026"}, {"PLbl1", "To: M/s"}, {"PartyName", "Sky Suppliers"},
            {"RLbl2", "Purchase No."}, {"D2Txt", "1"}, {"RLbl3", "Purchase Date"}, {"D2DtTxt", "10-08-2026"},
            {"RLbl4", "Vendor Invoice No."}, {"D1Txt", "INV-9"},
            {"RLbl5", "Vendor Invoice Date"}, {"D1DtTxt", "05-08-2026"},
            {"DescCap", "Description"}, {"DescLbl", "Two bolts were bent"},
            {"ItemName", "Anchor bolt"}, {"Quantity", "1.00"}, {"Rate", "80.00"}, {"ItemValue", "80.00"},
            {"Function3", "80.00"}, {"T2", "80.00"}, {"T4", "80.00"},
            {"TLbl5", "Amount Received  Rs."}, {"T5", "30.00"}, {"TLbl6", "Balance  Rs."}, {"T6", "50.00"},
            {"WrdsLbl", words(80)}, {"PrintByLbl", "Prepared By: Admin"}};
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        QVERIFY(!prints(model, "CLbl"));
        // The description pushes the column heads down as it grows.
        QVERIFY(item(model, "H1").rect.top() > item(model, "DescLbl").rect.bottom());
    }

    void aVendorInvoiceDateThatIsNoDatePrintsAsTyped()
    {
        Fixture f;
        QVERIFY(f.typicalReturn() > 0);
        // The note is already saved, and this edit changes only the document in memory, which is
        // what pages prints from.
        f.debitNote->edit(u"vendorInvoiceDate", QStringLiteral("early August"));
        QCOMPARE(joined(f.pages(*f.debitNote), "D1DtTxt"), QStringLiteral("early August"));
        // A text that can be read as a date is turned into the day-month-year form of the other
        // dates, while early August above had to stay as it was.
        f.debitNote->edit(u"vendorInvoiceDate", QStringLiteral("2026-08-05"));
        QCOMPARE(joined(f.pages(*f.debitNote), "D1DtTxt"), QStringLiteral("05-08-2026"));
    }

    void cancelledDocumentsAreMarked_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<int>("top"); // of the stamp in the page header
        QTest::newRow("bill") << false << 3456;
        QTest::newRow("debit note") << true << 3744;
    }

    void cancelledDocumentsAreMarked()
    {
        QFETCH(bool, returns);
        QFETCH(int, top);
        Fixture f;
        // For a note only the note itself is cancelled, so the stamp must come from its own flag
        // and not from that of its bill.
        const qint64 t = returns ? f.typicalReturn(true) : f.typicalBill(true);
        QVERIFY(t > 0);
        const report::PageModel model = returns ? f.pages(*f.debitNote) : f.pages(*f.bill);
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        // The stamp is measured from the head line and not from the edge of the paper, then moved
        // by 1584 to compare with the expected top. For the bill the stamp is 3456 - 1584 = 1872
        // below the head line, for the note 3744 - 1584 = 2160.
        QCOMPARE(item(model, "CLbl").rect.top() - item(model, "HeadLine").rect.top() + 1584, top);
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
    }

    void logoOrCentredHeader_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<bool>("logo");
        QTest::newRow("bill with a logo") << false << true;
        QTest::newRow("bill without a logo") << false << false;
        QTest::newRow("debit note with a logo") << true << true;
        QTest::newRow("debit note without a logo") << true << false;
    }

    void logoOrCentredHeader()
    {
        QFETCH(bool, returns);
        QFETCH(bool, logo);
        Fixture f;
        // A document that was not saved gives no transaction number, and a 0 fails here before
        // anything is laid out.
        QVERIFY(returns ? f.typicalReturn() : f.typicalBill());
        const QString file = f.dir.filePath(QStringLiteral("mylogo.jpg"));
        // The same path is passed in both cases, but the picture is written only in one. The rows
        // without a logo thus also check that a path to a file that does not exist gives the
        // centred header and not a failure.
        if (logo) {
            QImage picture(120, 80, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QVERIFY(picture.save(file, "JPG"));
        }
        const report::PageModel model = returns ? f.pages(*f.debitNote, file) : f.pages(*f.bill, file);
        QCOMPARE(!item(model, "Logo").picture.isNull(), logo);
        for (const QString& name : {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                    QStringLiteral("CoEMail")}) {
            const report::Item& line = item(model, name);
            // With a logo the company lines start at 1000 + 2592 = 3592 and are 7488 wide, ending
            // at 11080. Without one they start at 1000 and are 10080 wide, which ends at 11080 as
            // well: the logo takes its room from the left and the right edge stays put.
            QCOMPARE(line.rect.left(), 1000 + (logo ? 2592 : 0));
            QCOMPARE(line.rect.width(), logo ? 7488 : 10080);
            QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
        }
    }

    void longBillsRepeatTheirHeader()
    {
        Fixture f;
        // Fills rows 2 to 59, which is 58 lines; typicalBill then adds rows 0 and 1 and saves all
        // 60. The filling has to come first, because typicalBill saves the document as its last
        // step.
        for (int row = 2; row < 60; ++row)
            f.line(*f.bill, row, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.typicalBill() > 0);
        const report::PageModel model = f.pages(*f.bill);
        QVERIFY(model.pages.size() > 1);
        QCOMPARE(model.texts("ItemName").size(), 60);
        // The heading, the vendor and the column heads must stand once on every page, while the
        // totals and the preparer's name below are counted over the whole print and may appear
        // only once.
        for (const report::Page& page : model.pages) {
            QCOMPARE(page.texts("VLabel"), QStringList{"PURCHASE INVOICE"});
            QCOMPARE(page.texts("PartyName"), QStringList{"Sky Suppliers"});
            QCOMPARE(page.texts("H2"), QStringList{"Particulars"});
        }
        QCOMPARE(model.texts("T4").size(), 1);
        QCOMPARE(model.texts("PrintByLbl").size(), 1);
    }

    void vouchersOfPurchases_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("total");
        // The debits are 260 for the goods and the 100 paid to the vendor, 360 in all. The credits
        // are 242 owed to the vendor, 100 in cash and 18 for the carriage, again 360. The vendor's
        // account therefore comes twice, once on each side.
        QTest::newRow("bill") << false << "PURCHASE VOUCHER" << "50001002|21001002|21001002|10001001|50001004"
                              << "360.00";
        // The debits are 80 to the vendor and the 30 refunded in cash, together 110. The credits
        // are 80 for the goods returned and 30 to the vendor, again 110.
        QTest::newRow("debit note") << true << "PURCHASE RETURN VOUCHER" << "21001002|10001001|50001003|21001002"
                                    << "110.00";
    }

    // Debits first from the largest, then the credits from the largest.
    void vouchersOfPurchases()
    {
        QFETCH(bool, returns);
        QFETCH(QString, title);
        QFETCH(QString, accounts);
        QFETCH(QString, total);
        Fixture f;
        const qint64 t = returns ? f.typicalReturn() : f.typicalBill();
        // typicalReturn gives the number of the note and not of its bill, so the type passed here
        // has to follow the same flag.
        const report::PageModel model = f.voucher(t, returns ? tran::PurchaseReturn : tran::PurchaseBill);
        QCOMPARE(joined(model, "VLabel"), title);
        QCOMPARE(joined(model, "acccode"), accounts);
        // The two functions are the debit and the credit total, and a voucher has to balance, so
        // both are held against the same figure.
        QCOMPARE(joined(model, "Function1"), total);
        QCOMPARE(joined(model, "Function2"), total);
    }

    void printsThroughThePreview_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::newRow("bill") << false;
        QTest::newRow("debit note") << true;
    }

    void printsThroughThePreview()
    {
        QFETCH(bool, returns);
        Fixture f;
        QVERIFY(returns ? f.typicalReturn() : f.typicalBill());
        QList<report::PageModel> shown;
        QList<bool> rowsHeld, maximised;
        // Takes the place of showing the dialog, so the pages, the window state and the print rows
        // can be looked at while the preview counts as open.
        f.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
                shown << preview->pages();
                maximised << preview->windowState().testFlag(Qt::WindowMaximized);
            }
            // Noted for each dialog, preview or not. The one-entry list expected below therefore
            // also proves that printing opened a single dialog.
            rowsHeld << f.state.PrintRst.isOpen();
            return int(QDialog::Rejected);
        });
        // The two documents are of different classes, and the conditional needs one common type.
        // Casting one side to the base makes both a reference to PurchaseDocument, with no copy
        // made.
        const PurchaseDocument& d = returns ? static_cast<const PurchaseDocument&>(*f.debitNote) : *f.bill;
        printPurchaseDocument(f.session, d);
        QCOMPARE(f.windows.opened(), QStringList{returns ? "PReturn" : "PurchaseBill"});
        QCOMPARE(f.state.PrintTranType, returns ? 25 : 22);
        QCOMPARE(rowsHeld, QList<bool>{true});
        // One entry also means that the dialog was a preview whose pages were kept, so shown has
        // the first element read below.
        QCOMPARE(maximised, QList<bool>{true});
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(shown[0].title, returns ? QStringLiteral("Purchase Return / Debit Note") : QStringLiteral("Purchase Bill"));
    }

    // pdftotext gives the blanks between words as one.
    void pdfOfEachLayout_data()
    {
        // The odd numbers stand for prints that need the debit note; the choice of the document to
        // save rests on that, so a row added here has to keep to it.
        QTest::addColumn<int>("print"); // 0 the bill, 1 the debit note, 2 the bill's voucher, 3 the note's
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("PurchaseBill") << 0
            << QStringList{"PURCHASE INVOICE", "Sky Suppliers", "From: M/s", "Vendor Invoice No.", "INV-9",
                           "Gross Amount", "Amount Paid Rs.", "Net Total Rs.", "242.00", "(18.00)", "Rupees two hundred"};
        QTest::newRow("PReturn") << 1
            << QStringList{"DEBIT NOTE", "To: M/s", "Purchase No.", "Two bolts were bent", "Amount Received Rs.",
                           "50.00", "Rupees eighty"};
        QTest::newRow("Voucher2 of the bill") << 2
            << QStringList{"PURCHASE VOUCHER", "Debit (Rs.)", "Credit (Rs.)", "Carriage & Freight Inwards", "260.00"};
        QTest::newRow("Voucher2 of the note") << 3
            << QStringList{"PURCHASE RETURN VOUCHER", "Purchase Returns", "Cash in Hand", "80.00"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, print);
        QFETCH(QStringList, texts);
        // The text is read back with an outside program; where it is missing the test is skipped,
        // not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        // 1 and 3 save the debit note, which saves its bill as well, and 0 and 2 save the bill
        // alone. The number returned belongs to the document that is printed.
        const qint64 t = print % 2 == 1 ? f.typicalReturn() : f.typicalBill();
        QVERIFY(t > 0);
        report::PageModel model;
        if (print == 0)
            model = f.pages(*f.bill);
        else if (print == 1)
            model = f.pages(*f.debitNote);
        else
            model = f.voucher(t, print == 2 ? tran::PurchaseBill : tran::PurchaseReturn);
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // writePdf answers with something that tests true when it fails, hence the negation.
        QVERIFY(!report::writePdf(model, file));
        const QString text = test::pdfText(file);
        // The expected texts have a single blank where the layout has two: the item reads Amount
        // Paid, two blanks, Rs., and is looked for with one.
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }
};

// As the class is declared in a source file, its moc output is included after this line.
KAVRI_TEST_MAIN(PurchasePrintsTest)

#include "tst_purchaseprints.moc"
