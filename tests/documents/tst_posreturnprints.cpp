#include "documents/common/model/amountinwords.h"
#include "documents/common/window/voucherprint.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/posreturnprints.h"
#include "documents/pos_return/salereturn.h"
#include "documents/sale_invoice/saleinvoice.h"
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

// Where a control of the receipt's footer printed, from the footer's top
// (known by its first rule, which never moves).
int footerTop(const report::PageModel& model, const QString& name)
{
    // Counts from Line2, which itself measures 144, so the result doesn't depend on how many item
    // lines stand above the footer. Receipts with one line and with two can be compared on the
    // same scale.
    return item(model, name).rect.top() - item(model, "Line2").rect.top() + 144;
}

// The keys are control names and the values their printings joined with a bar, so 1|2 stands for
// two items. Controls missing from texts aren't checked. The first mismatch by default returns
// from this helper only, with the name, the found text and the expected one in the message; the
// calling test goes on.
void verifyTexts(const report::PageModel& model, const Texts& texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QVERIFY2(joined(model, it.key()) == it.value(),
                 qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
}

} // namespace

// The till receipt of a counter sale and the credit note of a sale return,
// as their windows print them after the save.
class PosReturnPrintsTest : public QObject {
    Q_OBJECT

    // Two items and a customer; a counter sale and a sale return being typed.
    struct Fixture : test::TestSession {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            // Both documents are made after the lists are reloaded, so that state knows the new
            // items and the customer by then.
            sale = std::make_unique<PosInvoice>(db(), state);
            sale->newDocument();
            // A fixed date, since the receipt is compared with 10-08-2026.
            sale->date = QDate(2026, 8, 10);
            // Not started here: typicalReturn calls newDocument on it once the invoice it refers
            // to has been saved.
            creditNote = std::make_unique<SaleReturn>(db(), state);
        }
        // Enters the item code first, then the quantity and the discount rate. An empty discRate
        // leaves the discount column unedited. A refused edit fails the test and by default skips
        // the rest of this line.
        void line(ItemDocument& d, int row, const QString& code, const QString& qty, const QString& discRate = {})
        {
            QVERIFY(d.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            QVERIFY(d.acceptEdit(row, ItemDocument::QuantityCol, qty));
            if (!discRate.isEmpty())
                QVERIFY(d.acceptEdit(row, ItemDocument::DiscRateCol, discRate));
        }
        // Called after line, to replace the rate that came with the item: A-1 brings 100, and
        // typicalReturn makes it 617.25.
        void rate(ItemDocument& d, int row, const QString& value)
        {
            QVERIFY(d.acceptEdit(row, ItemDocument::RateCol, value));
        }
        // post runs only when validate has nothing to refuse; an Outcome that tests true carries
        // the reason. A refusal is only logged as a warning here, so it is for the test to check
        // the number that comes back.
        static qint64 save(DocumentModel& d)
        {
            if (Outcome o = d.validate())
                qWarning("refused: %s", qPrintable(o->text));
            else if (Outcome o = d.post())
                qWarning("not posted: %s", qPrintable(o->text));
            return d.LastSavedTranNo;
        }
        // Anchor bolt 1.5 x 100 = 150, Bracket 2 x 50 = 100 less 5% = 95;
        // additional discount 10 and carriage 20: gross total 235, net total
        // 255; 300 tendered, 45 change.
        qint64 typicalSale()
        {
            line(*sale, 0, QStringLiteral("A-1"), QStringLiteral("1.5"));
            line(*sale, 1, QStringLiteral("B-2"), QStringLiteral("2"), QStringLiteral("5"));
            sale->edit(u"discount", 10.0);
            sale->edit(u"carriage", 20.0);
            // The net total is 255 by now, so 300 leaves the 45 that prints as the balance.
            sale->setTendered(300);
            return save(*sale);
        }
        // A credit sale of Star Traders (5 Anchor bolts at 100), then a
        // return of 2 at 617.25 less 10% against it, 100 paid back.
        qint64 typicalReturn(bool cancelled = false)
        {
            // The invoice is saved before the return is started, because the return looks it up by
            // number. In a fresh session it gets number 1.
            SaleInvoice invoice(db(), state);
            invoice.newDocument();
            invoice.date = QDate(2026, 8, 10);
            invoice.setPartyCode(QStringLiteral("12001002"));
            // The invoice is for 20 bolts at 1,000, so both the quantity and the amount of the
            // return stay well within it.
            line(invoice, 0, QStringLiteral("A-1"), QStringLiteral("20"));
            rate(invoice, 0, QStringLiteral("1000"));
            save(invoice);
            auto& r = *creditNote;
            r.newDocument();
            r.date = QDate(2026, 8, 20);
            r.setPartyCode(QStringLiteral("12001002"));
            r.edit(u"invoiceNo", QStringLiteral("1"));
            // Runs after the customer and the invoice number are set, as it looks up the invoice
            // they point to. The note prints that invoice's date, 10-08-2026, which is never typed
            // into the return.
            r.ReturnSourceLookup();
            r.edit(u"remarks", QStringLiteral("Two bolts were bent"));
            line(r, 0, QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("10"));
            rate(r, 0, QStringLiteral("617.25"));
            r.edit(u"received", 100.0);
            // Set before the save, so the note is posted as cancelled and doesn't have to be
            // opened again to show it.
            r.cancelled = cancelled;
            return save(r);
        }
        // Lays out the sale as it stands in memory, so it also works for one that hasn't been
        // saved, as the tests on total rows and on a short tender use it.
        report::PageModel receipt() { return tillReceipt(state, *sale, sale->lines.keptRowSet()).pages(); }
        report::PageModel note(const QString& logo = {})
        {
            // Without a logo argument the path names a file that no test creates in the temporary
            // directory, so the note prints without a picture.
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            return creditNoteReport(state, *creditNote, creditNote->lines.keptRowSet(), file).pages();
        }

        // Pointers, because the documents can only be made in the constructor body, after the
        // lists are reloaded. As members they are destroyed before the session they were built on.
        std::unique_ptr<PosInvoice> sale;
        std::unique_ptr<SaleReturn> creditNote;
        QTemporaryDir dir;
    };

    // The amount is spelled by the same AmountInWords the application has, so this checks which
    // amount is spelled and the words around it. The PDF test compares a piece of the spelling
    // itself.
    static QString words(double amount) { return QStringLiteral("Rupees ") + AmountInWords(amount) + QStringLiteral(" only."); }

private slots:
    // ---- the till receipt

    void theReceiptAsPrinted()
    {
        Fixture f;
        QVERIFY(f.typicalSale() > 0);
        const report::PageModel model = f.receipt();
        QCOMPARE(model.title, QStringLiteral("Sale Invoice"));
        QCOMPARE(model.pages.size(), 1);
        verifyTexts(model, {
            {"CoName", "My Business"}, {"CoAdd", "Main Road"}, {"INo", "Serial"}, {"DocNo", "1"},
            {"IDt", "Date"}, {"TranDate", "10-08-2026"}, {"PartyLbl", "To: M/s"}, {"PartyName", "Walk-in Customer"},
            {"Label2", "S.No"}, {"Label13", "Particulars"}, {"Label3", "Qty"}, {"Lbl5", "Rate"}, {"Lbl1", "Amount"},
            {"Text1", "1|2"}, {"Text18", "Anchor bolt|Bracket"},
            {"Text29", "1.5|2"}, // a whole quantity whole, a fraction with its decimals
            {"Text30", "100.00|50.00"}, {"Text31", "150.00|100.00"}, // gross amounts: discounts are summed below
            {"TLbl", "Totals  Rs."}, {"Function1", "250.00"},
            {"TLbl1", "Discount  Rs."}, {"T1", "(15.00)"},
            {"TLbl3", "Carriage & Freight  Rs."}, {"T3", "20.00"},
            {"TLbl4", "Net Total  Rs."}, {"T4", "255.00"},
            {"TLbl5", "Received  Rs."}, {"T5", "300.00"},
            {"TLbl6", "Balance  Rs."}, {"T6", "45.00"},
            {"PrintByLbl", "Prepared By: Admin"}});
        // A control that doesn't apply is absent from the page, not merely empty. The e-mail line
        // is left off the receipt but printed on the credit note.
        QVERIFY(!prints(model, "CLbl"));
        QVERIFY(!prints(model, "CoEMail"));
        // Each row follows the one above it: 576 + 3 x 285, then 144 more.
        QCOMPARE(footerTop(model, "T5"), 1575);
        QCOMPARE(footerTop(model, "PrintByLbl"), 2289);
    }

    // The received row starts at 720 when none of the three rows above it prints, and moves down
    // 285 for each one that does: one row gives 1005, two give 1290.
    void emptyTotalRowsCloseUp_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<QStringList>("rows");  // of the discount, carriage and net total rows, those printed
        QTest::addColumn<int>("received");      // top of the received row in the footer
        // The net total equals the sum of the lines, 100.00, so it isn't repeated in a row of its
        // own.
        QTest::newRow("nothing but the lines") << "100" << 0.0 << 0.0 << QStringList{} << 720;
        // 100 - 10 + 10 is 100 again, so the net total row drops out even though the two rows that
        // led to it print.
        QTest::newRow("discount and carriage, net equal to the lines") << "100" << 10.0 << 10.0
            << QStringList{"T1", "T3"} << 1290;
        // 99.60 shows a net total of 100.00: the row prints.
        QTest::newRow("a net total rounded from the lines") << "99.6" << 0.0 << 0.0 << QStringList{"T4"} << 1005;
        // The net total of 105 differs from the lines' 100, so its row prints. The position is the
        // same as with discount and carriage, which is why the rows are compared by name too.
        QTest::newRow("carriage alone") << "100" << 0.0 << 5.0 << QStringList{"T3", "T4"} << 1290;
    }

    void emptyTotalRowsCloseUp()
    {
        // The types must be those given to addColumn, or QFETCH stops the test. The rate is a
        // string because it is typed into the cell through acceptEdit.
        QFETCH(QString, rate);
        QFETCH(double, discount);
        QFETCH(double, carriage);
        QFETCH(QStringList, rows);
        QFETCH(int, received);
        Fixture f;
        f.line(*f.sale, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.sale->acceptEdit(0, ItemDocument::RateCol, rate));
        f.sale->edit(u"discount", discount);
        f.sale->edit(u"carriage", carriage);
        f.sale->setTendered(500);
        const report::PageModel model = f.receipt();
        QStringList printed;
        // The names are tried in the order used in the data rows, since the lists are compared
        // element by element.
        for (const QString& name : {QStringLiteral("T1"), QStringLiteral("T3"), QStringLiteral("T4")})
            if (prints(model, name))
                printed << name;
        QCOMPARE(printed, rows);
        QCOMPARE(footerTop(model, "T5"), received);
        // The caption has to move up together with its figure, and the rows below must keep their
        // distance from it.
        QCOMPARE(footerTop(model, "TLbl5"), received);
        QCOMPARE(footerTop(model, "T6"), received + 285);
        QCOMPARE(footerTop(model, "PrintByLbl"), received + 285 + 285 + 144);
    }

    // 2 x 100 = 200 against 150 tendered leaves -50, which prints in parentheses after a leading
    // blank.
    void aShortTenderShowsTheChangeInParentheses()
    {
        Fixture f;
        f.line(*f.sale, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.sale->setTendered(150);
        QCOMPARE(joined(f.receipt(), "T6"), QStringLiteral(" (50.00)"));
    }

    void aCancelledSaleIsMarked()
    {
        Fixture f;
        const qint64 t = f.typicalSale();
        // The flag is changed in the database behind the model's back, so the sale is opened again
        // before it is printed.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {t});
        QVERIFY(!f.sale->open(t));
        const report::PageModel model = f.receipt();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(joined(model, "T5"), QStringLiteral("255.00")); // a saved sale was received in full
        QCOMPARE(joined(model, "T6"), QStringLiteral("0.00"));
    }

    // The receipt goes to the printer by itself and then shows; closing it
    // releases the lines it printed.
    void theReceiptPrintsThroughThePreview()
    {
        Fixture f;
        QVERIFY(f.typicalSale() > 0);
        QList<report::PageModel> shown;
        QList<bool> rowsHeld;
        // The runner takes the place of showing the dialog. It runs while the print call is still
        // under way, the one moment at which the rows should be open, and returns Rejected as if
        // the window had been closed.
        f.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog))
                shown << preview->pages();
            rowsHeld << f.state.PrintRst.isOpen();
            return int(QDialog::Rejected);
        });
        printTillReceipt(f.session, *f.sale);
        QCOMPARE(f.windows.opened(), QStringList{"Invoice7"});
        QCOMPARE(f.state.PrintTranType, 32);
        // One entry for each dialog that ran, so this shows both that there was just one and that
        // the rows were open during it. The next check shows that they were released afterwards.
        QCOMPARE(rowsHeld, QList<bool>{true});
        QVERIFY(!f.state.PrintRst.isOpen());
        QCOMPARE(shown[0].texts("Text18"), (QStringList{"Anchor bolt", "Bracket"}));
    }

    // ---- the credit note

    void theCreditNoteAsPrinted()
    {
        Fixture f;
        QVERIFY(f.typicalReturn() > 0);
        // The line columns keep 1,111.05, while the gross total is rounded to 1,111.00 and the
        // figures below it and the words start from there: 1,111 less the 100 paid back is 1,011.
        // Unlike on the receipt, a discount or carriage of zero still prints its row as 0.00, and
        // a whole quantity prints as 2.00.
        const report::PageModel model = f.note();
        QCOMPARE(model.title, QStringLiteral("Sale Return / Credit Note"));
        QCOMPARE(model.pages.size(), 1);
        // 2 x 617.25 = 1234.50 less 10% = 1111.05: gross total 1111
        verifyTexts(model, {
            {"CoName", "My Business"}, {"CoEMail", "E-Mail: "}, {"VLabel", "CREDIT NOTE"},
            {"INo", "Serial No."}, {"DocNo", "1"}, {"IDt", "Date"}, {"TranDate", "20-08-2026"},
            {"PartyLbl", "From: M/s"}, {"PartyName", "Star Traders"}, {"Label6", "Address"}, {"PartyAdd", "Mall Road"},
            {"Label1", "Telephone"}, {"PartyTel", "042-111"}, {"Label10", "Terms of Payment"}, {"Nature", "30 days"},
            {"D1", "Sale Invoice No."}, {"D1Txt", "1"}, {"D2", "Sale Invoice Date"}, {"D1DtTxt", "10-08-2026"},
            {"Label5", "Description"}, {"DescLbl", "Two bolts were bent"},
            {"Label2", "S. No."}, {"Label13", "Particulars"}, {"Label3", "Quantity"}, {"Lbl5", "Rate"},
            {"Lbl1", "Gross Amount"}, {"Lbl3", "Discount"}, {"Lbl2", "Net Amount"},
            {"Text1", "1"}, {"Text18", "Anchor bolt"}, {"Text29", "2.00"}, {"Text37", "Pcs"}, {"Text30", "617.25"},
            {"Text31", "1,234.50"}, {"Text33", "123.45"}, {"Text36", "1,111.05"},
            {"TLbl", "Totals  Rs."}, {"Function1", "1,234.50"}, {"Function2", "123.45"}, {"Function3", "1,111.05"},
            {"Label15", "Amount in Words :"}, {"WrdsLbl", words(1111)},
            {"TLbl1", "Additional Discount  Rs."}, {"T1", "0.00"},
            {"TLbl2", "Gross Total  Rs."}, {"T2", "1,111.00"},
            {"TLbl3", "Carriage & Freight  Rs."}, {"T3", "0.00"},
            {"TLbl4", "Net Total  Rs."}, {"T4", "1,111.00"},
            {"TLbl5", "Amount Paid  Rs."}, {"T5", "100.00"},
            {"TLbl6", "Balance  Rs."}, {"T6", "1,011.00"},
            {"Label17", "Authorized Signatures"}, {"PrintByLbl", "Prepared By: Admin"}});
        QVERIFY(!prints(model, "CLbl"));
    }

    void aCancelledCreditNoteIsMarked()
    {
        Fixture f;
        QVERIFY(f.typicalReturn(true) > 0);
        const report::PageModel model = f.note();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        // Measured from HeadLine, which counts as 1584, so the mark is expected 2880 below that
        // rule.
        QCOMPARE(item(model, "CLbl").rect.top() - item(model, "HeadLine").rect.top() + 1584, 4464);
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
        Fixture f;
        QVERIFY(f.typicalReturn());
        // Both cases pass the same path; what differs is whether a file exists there. The
        // directory is new for each case, so a picture from the first can't reach the second.
        const QString file = f.dir.filePath(QStringLiteral("mylogo.jpg"));
        if (logo) {
            QImage picture(120, 80, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QVERIFY(picture.save(file, "JPG"));
        }
        const report::PageModel model = f.note(file);
        // The Logo item is on the page in both cases, and only its picture is null when the file
        // is missing.
        QCOMPARE(!item(model, "Logo").picture.isNull(), logo);
        for (const QString& name : {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                    QStringLiteral("CoEMail")}) {
            const report::Item& line = item(model, name);
            // The logo takes 2592 from the left of the lines, and their width shrinks by as much:
            // 3292 + 7488 and 700 + 10080 both end at 10780.
            QCOMPARE(line.rect.left(), 700 + (logo ? 2592 : 0));
            QCOMPARE(line.rect.width(), logo ? 7488 : 10080);
            QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
        }
    }

    void theCreditNoteShowsAsAPreview()
    {
        Fixture f;
        QVERIFY(f.typicalReturn() > 0);
        QList<bool> rowsHeld;
        // Notes whether the rows are open while the preview shows. As for the receipt, a single
        // true means one dialog with its rows held, and they must be closed once the call returns.
        f.windows.setModalRunner([&](QDialog&) {
            rowsHeld << f.state.PrintRst.isOpen();
            return int(QDialog::Rejected);
        });
        printCreditNote(f.session, *f.creditNote);
        QCOMPARE(f.windows.opened(), QStringList{"SReturn"});
        QCOMPARE(f.state.PrintTranType, 35);
        QCOMPARE(rowsHeld, QList<bool>{true});
        QVERIFY(!f.state.PrintRst.isOpen());
    }

    // pdftotext gives the blanks between words as one.
    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("print"); // 0 the receipt, 1 the credit note, 2 the note's voucher
        QTest::addColumn<QStringList>("texts");
        // The expected captions have one blank where the page model has two, as in Discount Rs.,
        // because they are compared with what pdftotext gives back.
        QTest::newRow("Invoice7") << 0
            << QStringList{"My Business", "To: M/s", "Walk-in Customer", "Anchor bolt", "1.5", "Discount Rs.",
                           "(15.00)", "Net Total Rs.", "255.00", "Received Rs.", "300.00", "Balance Rs.", "45.00",
                           "Prepared By: Admin"};
        QTest::newRow("SReturn") << 1
            << QStringList{"CREDIT NOTE", "From: M/s", "Star Traders", "Sale Invoice No.", "Sale Invoice Date",
                           "10-08-2026", "Two bolts were bent", "1,234.50", "Amount Paid Rs.", "1,011.00",
                           "Rupees one thousand"};
        QTest::newRow("Voucher2 of the note") << 2
            << QStringList{"SALE RETURN VOUCHER", "Sale Returns", "Cash in Hand", "Star Traders", "1,111.00"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, print);
        QFETCH(QStringList, texts);
        // Checked before the fixture is built, so a machine without the program skips the data
        // rows without setting up a session.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        report::PageModel model;
        if (print == 0) {
            QVERIFY(f.typicalSale() > 0);
            model = f.receipt();
        } else {
            // The note is saved for both remaining prints, since the voucher's rows are fetched by
            // the number of the posted transaction.
            const qint64 t = f.typicalReturn();
            QVERIFY(t > 0);
            if (print == 1) {
                model = f.note();
            } else {
                // voucherReport is given no rows of its own, so they have to be in state.PrintRst
                // before it is called.
                f.state.PrintRst = voucherRows(f.db(), f.state, {t});
                model = voucherReport(f.state, tran::SaleReturn).pages();
            }
        }
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // writePdf gives back something that tests true on failure, so the text is read only from
        // a file that was written.
        QVERIFY(!report::writePdf(model, file));
        const QString text = test::pdfText(file);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }
};

KAVRI_TEST_MAIN(PosReturnPrintsTest)

#include "tst_posreturnprints.moc"
