/*
 * Posts bank receipts and payments in a test session and checks what their printed forms say:
 * settlement note, petty note and ledger voucher. The Fixture holds the chain: voucher() saves one
 * and returns its transaction number, then note() or ledgerVoucher() puts the print type and the
 * queried rows into the shared session state, and the report built from that state gives a page
 * model whose items are looked up by name. Each run of a test makes its own Fixture, so numbers
 * and balances start afresh. The last tests send the same prints to a PDF and through the preview
 * dialog.
 */
#include "documents/bank_voucher/bankvoucher.h"
#include "documents/common/window/moneynotes.h"
#include "documents/common/window/voucherprint.h"
#include "documents/purchase/purchasebill.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "support/pdftext.h"
#include "support/testsession.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

// Looks at the first page only and turns a missing item, or a report without pages, into an empty
// string. A wrong item name therefore shows up as a failed comparison instead of a null
// dereference, but a comparison with an empty string cannot tell a blank item from an absent one.
QString textOf(const report::PageModel& model, const QString& name)
{
    const report::Item* item = model.pages.isEmpty() ? nullptr : model.pages[0].find(name);
    return item ? item->text : QString();
}

} // namespace

// A slot with a _data partner runs once for each row of it, so receipts and payments pass through
// the same checks.
class BankVoucherPrintsTest : public QObject {
    Q_OBJECT

    // Sale invoice 1 (1000.00) of Star Traders and bill V-100 (800.00) of
    // Delta Supplies; City Bank.
    struct Fixture : test::TestSession {
        // The item and the accounts go into the database before reloadLists(), and the documents
        // that refer to them by code are made after it. The prices give the amounts the tests
        // count on: 10 bolts sold at 100 make 1000.00 and 10 bought at 80 make 800.00, both above
        // the 600 that a voucher settles.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), 11001001, QStringLiteral("City Bank"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
            reloadLists();
            state.CurrentUserName = QStringLiteral("Admin");
            state.InvLedgerPurchase = 0;
            SaleInvoice inv(db(), state);
            inv.newDocument();
            inv.date = QDate(2026, 8, 10);
            inv.setPartyCode(QStringLiteral("12001002"));
            inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("10"));
            inv.ComputeTotals();
            PurchaseBill bill(db(), state);
            bill.newDocument();
            bill.date = QDate(2026, 8, 3);
            bill.setPartyCode(QStringLiteral("21001002"));
            bill.edit(u"vendorInvoiceNo", QStringLiteral("V-100"));
            bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            bill.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
            bill.ComputeTotals();
            // An Outcome tests true when it carries a problem, so post() runs only if validate()
            // found none. A refusal is just logged and the fixture carries on; look for this
            // warning first when a later comparison fails.
            for (DocumentModel* d : {static_cast<DocumentModel*>(&inv), static_cast<DocumentModel*>(&bill)})
                if (Outcome o = d->validate(); o || (o = d->post()))
                    qWarning("not saved: %s", qPrintable(o->text));
        }
        // A voucher settling the direction's document with tax 50 and
        // discount 20 (or, petty, two lines), by cheque CHQ-5521 dated
        // "15/09/2026", drawn on Habib Bank (receipts).
        qint64 voucher(int type, bool petty = false, bool cancel = false)
        {
            BankVoucher v(db(), state, type);
            v.newDocument();
            v.date = QDate(2026, 9, 3);
            v.setMoneyCode(QStringLiteral("11001001"));
            v.edit(u"chequeNo", QStringLiteral("CHQ-5521"));
            v.edit(u"chequeDate", QStringLiteral("15/09/2026"));
            if (type == tran::BankReceipt)
                v.edit(u"drawnOn", QStringLiteral("Habib Bank"));
            v.edit(u"remarks", QStringLiteral("September instalment"));
            if (petty) {
                v.setPettyMode(true);
                v.acceptPettyEdit(0, PettyLines::AccCodeCol, QStringLiteral("50001002"));
                v.acceptPettyEdit(0, PettyLines::AmountCol, QStringLiteral("300"));
                v.acceptPettyEdit(0, PettyLines::DescCol, QStringLiteral("Paper and ink"));
                v.acceptPettyEdit(1, PettyLines::AccCodeCol, QStringLiteral("60001001"));
                v.acceptPettyEdit(1, PettyLines::AmountCol, QStringLiteral("125.50"));
            } else {
                const bool receipt = type == tran::BankReceipt;
                v.setPartyCode(receipt ? QStringLiteral("12001002") : QStringLiteral("21001002"));
                using C = SettlementLines::Column;
                // A receipt names the sale invoice by its document number, a payment names the
                // bill by the vendor's own number, entered above as vendorInvoiceNo.
                v.acceptSettlementEdit(0, C::InvoiceNoCol, receipt ? QStringLiteral("1") : QStringLiteral("V-100"));
                // The total is what the document is relieved of, with tax and discount included.
                // Cash is the remainder: 600 - 50 - 20 = 530, which the notes print as Amt1.
                v.acceptSettlementEdit(0, C::TotalCol, QStringLiteral("600"));
                v.acceptSettlementEdit(0, C::TaxCol, QStringLiteral("50"));
                v.acceptSettlementEdit(0, C::DiscountCol, QStringLiteral("20"));
            }
            v.cancelled = cancel;
            if (Outcome o = v.validate(); o || (o = v.post()))
                qWarning("voucher not saved: %s", qPrintable(o->text));
            // The row queries of both print helpers take this transaction number, not the document
            // number an operator sees.
            return v.LastSavedTranNo;
        }
        // The state has to be filled first, because receiptNoteReport() is given nothing but the
        // state and the petty flag. The flag must match the way the voucher was entered, since it
        // picks the query as well as the layout.
        report::PageModel note(int type, qint64 tranNo, bool petty)
        {
            state.PrintTranType = type;
            state.PrintRst = petty ? pettyNoteRows(db(), state, tranNo, type) : settlementNoteRows(db(), state, tranNo, type);
            return receiptNoteReport(state, petty).pages();
        }
        // Hands its rows over through the state in the same way. voucherRows() takes a list of
        // transactions, here a list of one.
        report::PageModel ledgerVoucher(int type, qint64 tranNo)
        {
            state.PrintTranType = type;
            state.PrintRst = voucherRows(db(), state, {tranNo});
            return voucherReport(state, type).pages();
        }
        // Holds the PDF of pdfOfEachPrint() and is removed with its contents when the fixture is
        // destroyed.
        QTemporaryDir dir;
    };

private slots:
    // The note names the cheque; its "Drawn On" line is the drawee bank of a
    // receipt and the bank account a payment is drawn on.
    void settlementNotes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("texts"); // VLabel, PartyName, NatureLbl, AmtLbl, party, drawn on, settled
        // The settled documents print as a list with a comma and a blank after each number, so a
        // single one still ends in both.
        QTest::newRow("receipt") << int(tran::BankReceipt)
            << QStringList{"RECEIPT NOTE", "Received From:", "Receipt Type:", "Amount Received Rs.", "Star Traders",
                           "Habib Bank", "1, "};
        QTest::newRow("payment") << int(tran::BankPayment)
            << QStringList{"PAYMENT NOTE", "Payment To:", "Payment Type:", "Amount Paid Rs.", "Delta Supplies", "City Bank",
                           "V-100, "};
    }

    void settlementNotes()
    {
        QFETCH(int, type);
        QFETCH(QStringList, texts);
        Fixture f;
        const report::PageModel model = f.note(type, f.voucher(type), false);
        QCOMPARE(model.pages.size(), 1);
        // Matched with the texts column by index: the two lists must stay equally long and in the
        // same order.
        const QStringList names = {"VLabel", "PartyName", "NatureLbl", "AmtLbl", "Text4", "Text9", "Text17"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(textOf(model, names[i]), texts[i]);
        QCOMPARE(textOf(model, "Text14"), QStringLiteral("Cheque"));
        QCOMPARE(textOf(model, "Text5"), QStringLiteral("CHQ-5521"));
        QCOMPARE(textOf(model, "Text8"), QStringLiteral("15/09/2026"));
        // The parts of the settlement: 530.00 cash, 50.00 tax and 20.00 discount make 600.00. The
        // amount in words further down spells that total, not the cash.
        QCOMPARE(textOf(model, "Amt1"), QStringLiteral("530.00"));
        QCOMPARE(textOf(model, "Amt2"), QStringLiteral("50.00"));
        QCOMPARE(textOf(model, "Amt6"), QStringLiteral("20.00"));
        QCOMPARE(textOf(model, "Amt7"), QStringLiteral("600.00"));
        QVERIFY(!model.pages[0].find(QStringLiteral("Amt5"))); // no advance adjusted: no row
        QCOMPARE(textOf(model, "Text10"), QStringLiteral("Rupees six hundred and 00/100 only."));
        QCOMPARE(textOf(model, "Text7"), QString());
        // A second voucher in the same fixture, entered like the first but cancelled, carries the
        // mark that is blank on the first.
        QCOMPARE(textOf(f.note(type, f.voucher(type, false, true), false), "Text7"), QStringLiteral("CANCELLED"));
    }

    void pettyNotes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("drawnOn");
        QTest::newRow("receipt") << int(tran::BankReceipt) << "RECEIPT NOTE" << "Habib Bank";
        QTest::newRow("payment") << int(tran::BankPayment) << "PAYMENT NOTE" << "City Bank";
    }

    // One line per petty line, never the bank's.
    void pettyNotes()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, drawnOn);
        Fixture f;
        const report::PageModel model = f.note(type, f.voucher(type, true), true);
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(textOf(model, "VLabel"), title);
        // texts() gathers the items of one name, one per printed line, so these lists fix the
        // number and the order of the lines too. The account names belong to codes 50001002 and
        // 60001001, which the fixture does not add itself.
        QCOMPARE(model.pages[0].texts("Text4"), (QStringList{"Purchases", "Carriage & Freight Outwards"}));
        QCOMPARE(model.pages[0].texts("Text6"), (QStringList{"300.00", "125.50"}));
        // The second line was entered without a description and prints the voucher's remarks
        // instead.
        QCOMPARE(model.pages[0].texts("Text11"), (QStringList{"Paper and ink", "September instalment"}));
        // 300.00 + 125.50.
        QCOMPARE(textOf(model, "Text13"), QStringLiteral("425.50"));
        QCOMPARE(textOf(model, "Text5"), QStringLiteral("CHQ-5521"));
        QCOMPARE(textOf(model, "Text9"), drawnOn);
        QCOMPARE(textOf(model, "Text14"), QStringLiteral("Cheque"));
    }

    // The ledger voucher under the bank's title: debits first, the largest first.
    void ledgerVouchers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("accounts");
        // On a receipt the bank (530), the tax (50) and the discount (20) are debits, and the
        // customer's 600 is the one credit. A payment turns this round: the vendor is debited with
        // 600, then come the credits of bank, tax and discount.
        QTest::newRow("receipt") << int(tran::BankReceipt) << "BANK RECEIPT VOUCHER"
                                 << QStringList{"11001001", "14001001", "60001002", "12001002"};
        QTest::newRow("payment") << int(tran::BankPayment) << "BANK PAYMENT VOUCHER"
                                 << QStringList{"21001002", "11001001", "22001001", "40001003"};
    }

    void ledgerVouchers()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QStringList, accounts);
        Fixture f;
        const report::PageModel model = f.ledgerVoucher(type, f.voucher(type));
        QCOMPARE(model.pages.size(), 1);
        const report::Page& page = model.pages[0];
        // Comparing with a list of one also proves that the item occurs once on the page; the same
        // goes for the totals and labels below.
        QCOMPARE(page.texts("VLabel"), QStringList{title});
        QCOMPARE(page.texts("Text10"), accounts);
        QCOMPARE(page.texts("Function1"), QStringList{"600.00"});
        QCOMPARE(page.texts("Function2"), QStringList{"600.00"});
        QCOMPARE(page.texts("DrLbl"), QStringList{"Debit (Rs.)"});
        // Comes from CurrentUserName, set in the fixture.
        QCOMPARE(page.texts("PrintByLbl"), QStringList{"Admin"});
    }

    // pdftotext gives the blanks between words as one.
    void pdfOfEachPrint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("texts");
        const int r = tran::BankReceipt, p = tran::BankPayment;
        QTest::newRow("receipt note") << r << "RecPay"
            << QStringList{"RECEIPT NOTE", "Received From:", "Star Traders", "Cheque", "CHQ-5521", "15/09/2026", "Habib Bank",
                           "Amount Received Rs.", "530.00", "With-holding Tax Deducted Rs.", "50.00", "Total Rs.", "600.00",
                           "Rupees six hundred and 00/100 only."};
        // "V-100," is expected without the blank that follows it in the note, since a trailing
        // blank cannot be relied on in extracted text.
        QTest::newRow("payment note") << p << "RecPay"
            << QStringList{"PAYMENT NOTE", "Payment To:", "Delta Supplies", "City Bank", "V-100,", "Amount Paid Rs.",
                           "530.00", "Discount Rs.", "20.00"};
        // 425.50 in words: the whole rupees are spelled out, the rest is given as hundredths.
        QTest::newRow("petty payment note") << p << "RecPayPetty"
            << QStringList{"PAYMENT NOTE", "Purchases", "Paper and ink", "125.50", "Total Rs.", "425.50",
                           "Rupees four hundred twenty-five and 50/100 only."};
        QTest::newRow("bank receipt voucher") << r << "Voucher1"
            << QStringList{"BANK RECEIPT VOUCHER", "City Bank", "Advance Income Tax Deducted", "Discount Given to Parties",
                           "600.00", "Checked By"};
        QTest::newRow("bank payment voucher") << p << "Voucher1"
            << QStringList{"BANK PAYMENT VOUCHER", "Delta Supplies", "Income Tax Deducted of Other Parties",
                           "Discount Earned", "600.00", "Approved By"};
    }

    void pdfOfEachPrint()
    {
        QFETCH(int, type);
        QFETCH(QString, layout);
        QFETCH(QStringList, texts);
        // Asked before the fixture is built, so a machine without the tool skips at once.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        // The layout name decides both how the voucher is entered and which helper prints it:
        // RecPayPetty means petty lines and note(), RecPay a settlement and note(), Voucher1 a
        // settlement and ledgerVoucher().
        const bool petty = layout == QLatin1String("RecPayPetty");
        const qint64 t = f.voucher(type, petty);
        const report::PageModel model = layout == QLatin1String("Voucher1") ? f.ledgerVoucher(type, t) : f.note(type, t, petty);
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // The result tests true on failure, hence the negation.
        QVERIFY(!report::writePdf(model, file));
        const QString text = test::pdfText(file);
        // A miss puts the whole extracted text into the failure message, because the PDF itself is
        // gone once the fixture is destroyed.
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }

    // Through the preview: the notes and the voucher of both directions.
    void printsThroughThePreview()
    {
        Fixture f;
        const qint64 receipt = f.voucher(tran::BankReceipt);
        const qint64 payment = f.voucher(tran::BankPayment, true);
        QStringList titles;
        // Takes the place of running each dialog: it reads the title from the first page while the
        // preview exists, then answers Rejected, so nobody has to close a window. A dialog of
        // another kind adds no title, which the comparison of titles would show. The list is
        // captured by reference and must outlive the prints below.
        f.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog))
                titles << preview->pages().pages[0].texts("VLabel");
            return int(QDialog::Rejected);
        });
        printNote(f.session, tran::BankReceipt, receipt, false);
        printNote(f.session, tran::BankPayment, payment, true);
        // The petty payment is printed a second time, as a ledger voucher, so three prints come
        // from two vouchers.
        printVoucher(f.session, tran::BankPayment, {payment});
        QCOMPARE(f.windows.opened(), (QStringList{"RecPay", "RecPayPetty", "Voucher1"}));
        QCOMPARE(titles, (QStringList{"RECEIPT NOTE", "PAYMENT NOTE", "BANK PAYMENT VOUCHER"}));
        // The rows travel through the shared state and must not be left open there after the last
        // preview.
        QVERIFY(!f.state.PrintRst.isOpen());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, as done below.
KAVRI_TEST_MAIN(BankVoucherPrintsTest)

#include "tst_bankvoucherprints.moc"
