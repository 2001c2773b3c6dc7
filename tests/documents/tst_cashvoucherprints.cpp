/*
 * Tests the printed forms of cash vouchers, from the saved voucher to the finished page. A Fixture
 * opens a test session with two sale invoices, saves settlement or petty vouchers through
 * CashVoucher, then puts the document type and the print rows into the shared session state, from
 * which the report builders make a page model. The tests look up controls in that model by name
 * and compare texts and positions; one goes on to a PDF read back as text, another runs the print
 * functions with their dialogs intercepted. The order is fixed: a voucher is posted before its
 * rows are read, and the state is filled before the report is built.
 */
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/window/moneynotes.h"
#include "documents/common/window/voucherprint.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/money.h"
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

// A page number past the end gives nullptr, as does a name the page does not have, so a test can
// ask whether a control was printed without checking the page count first.
const report::Item* printed(const report::PageModel& model, const QString& name, int page = 0)
{
    return model.pages.size() > page ? model.pages[page].find(name) : nullptr;
}

// A control that is missing and one printed with no text both come back as an empty string. Where
// the difference matters, as for the collapsing amount rows, ask printed() instead.
QString textOf(const report::PageModel& model, const QString& name, int page = 0)
{
    const report::Item* item = printed(model, name, page);
    return item ? item->text : QString();
}

// The texts printed under a name that say something.
QStringList shown(const report::Page& page, const QString& name)
{
    // The texts can hold blanks, such as the debit cell of a credit line. An empty QString equals
    // null and empty strings alike, so both go; the order of the rest stays.
    QStringList out = page.texts(name);
    out.removeAll(QString());
    return out;
}

// Uses the program's own AmountInWords, so the tests that call this check the wording around the
// amount and which amount is spelled. The PDF test writes the words out, 1200 as "Rupees one
// thousand, two hundred and 00/100", and so covers the conversion itself.
QString words(double amount)
{
    return QStringLiteral("Rupees ") + AmountInWords(amount) + QStringLiteral(" only.");
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from the one with its name plus _data,
// where there is one. The tests build their own Fixture, once per data row, so the first voucher
// is number 1 again and nothing depends on what another test saved.
class CashVoucherPrintsTest : public QObject {
    Q_OBJECT

    // Sale invoices 1 (1000.00) and 2 (500.00) of Star Traders.
    struct Fixture : test::TestSession {
        // Price 100 times the quantities 10 and 5 gives the totals 1000.00 and 500.00. The item
        // and the party are stored before reloadLists(), and the invoices that use their codes
        // come after it. The user name set here is the one the prints show in PrintByLbl.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            state.CurrentUserName = QStringLiteral("Admin");
            for (const QString& qty : {QStringLiteral("10"), QStringLiteral("5")}) {
                SaleInvoice inv(db(), state);
                inv.newDocument();
                inv.date = QDate(2026, 8, 10);
                inv.setPartyCode(QStringLiteral("12001002"));
                inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
                inv.acceptEdit(0, SaleInvoice::QuantityCol, qty);
                inv.ComputeTotals();
                // An Outcome that holds something is a refusal with its text. It only gives a
                // warning here and the set-up goes on, so look for this line first when later
                // figures are off.
                if (Outcome o = inv.post())
                    qWarning("invoice not saved: %s", qPrintable(o->text));
            }
        }
        // A receipt settling invoice 1 with cash, tax, advance adjusted and
        // discount as given, with remarks.
        qint64 receipt(const QString& tax, const QString& adjusted, const QString& discount, bool cancel = false)
        {
            CashVoucher v(db(), state, tran::CashReceipt);
            v.newDocument();
            v.date = QDate(2026, 9, 3);
            v.setMoneyCode(QStringLiteral("10001001"));
            v.setPartyCode(QStringLiteral("12001002"));
            v.edit(u"remarks", QStringLiteral("September instalment"));
            using C = SettlementLines::Column;
            // The invoice number goes in first, since a row without one refuses amounts. Invoice 1
            // keeps its full 1000.00 and invoice 2 is cut from 500.00 to 200, so the party is
            // credited with 1,200.00 whatever the deductions are.
            v.acceptSettlementEdit(0, C::InvoiceNoCol, QStringLiteral("1"));
            v.acceptSettlementEdit(1, C::InvoiceNoCol, QStringLiteral("2"));
            v.acceptSettlementEdit(1, C::TotalCol, QStringLiteral("200"));
            // The three deductions fall on row 0 and come off the cash, not off the total: with
            // 50, 100 and 30 the cash is 1200 - 180 = 1,020.00.
            v.acceptSettlementEdit(0, C::TaxCol, tax);
            v.acceptSettlementEdit(0, C::AdvanceCol, adjusted);
            v.acceptSettlementEdit(0, C::DiscountCol, discount);
            v.cancelled = cancel;
            // post() runs only when validate() returned nothing, because || stops at the first
            // refusal; o then holds whichever of the two came.
            if (Outcome o = v.validate(); o || (o = v.post()))
                qWarning("receipt not saved: %s", qPrintable(o->text));
            return v.LastSavedTranNo;
        }
        // Saves three account lines, 100 + 250.50 + 49.50 = 400.00. They are ordered neither by
        // code nor by amount, which lets the tests tell the order of entry, kept by the note, from
        // the sorted order of the ledger voucher.
        qint64 petty(int type)
        {
            CashVoucher v(db(), state, type);
            v.newDocument();
            v.date = QDate(2026, 9, 4);
            v.setMoneyCode(QStringLiteral("10001001"));
            v.setPettyMode(true);
            v.edit(u"remarks", QStringLiteral("Sundries"));
            const QList<std::pair<QString, QString>> lines = {{"50001002", "100"}, {"40001001", "250.50"}, {"60001001", "49.50"}};
            for (int i = 0; i < lines.size(); ++i) {
                v.acceptPettyEdit(i, PettyLines::AccCodeCol, lines[i].first);
                v.acceptPettyEdit(i, PettyLines::AmountCol, lines[i].second);
            }
            // Only the first line gets a description of its own; the other two print the voucher's
            // remarks in its place.
            v.acceptPettyEdit(0, PettyLines::DescCol, QStringLiteral("Paper and ink"));
            if (Outcome o = v.validate(); o || (o = v.post()))
                qWarning("petty voucher not saved: %s", qPrintable(o->text));
            return v.LastSavedTranNo;
        }
        // receiptNoteReport() gets neither type nor rows as arguments, so both go into the state
        // before it is called. The type may differ from the one the voucher was saved under, which
        // gives other captions over the same voucher.
        report::PageModel note(int type, qint64 tranNo, bool petty)
        {
            state.PrintTranType = type;
            state.PrintRst = petty ? pettyNoteRows(db(), state, tranNo, type)
                                   : documents::settlementNoteRows(db(), state, tranNo, type);
            return receiptNoteReport(state, petty).pages();
        }
        report::PageModel voucher(int type, const QList<qint64>& tranNos)
        {
            state.PrintTranType = type;
            state.PrintRst = voucherRows(db(), state, tranNos);
            return voucherReport(state, type).pages();
        }
        // Holds the PDF; the directory and its contents are deleted together with the Fixture.
        QTemporaryDir dir;
    };

private slots:
    // The rows of amounts that are 0 take no room: the next one stands in
    // their place; the total shows only when it differs from the cash.
    void noteRowsCollapse_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("adjusted");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("rows");     // amount controls printed, top to bottom
        QTest::addColumn<QStringList>("amounts");  // their texts
        QTest::newRow("cash only") << "0" << "0" << "0" << QStringList{"Amt1"} << QStringList{"1,200.00"};
        QTest::newRow("tax") << "50" << "0" << "0" << QStringList{"Amt1", "Amt2", "Amt7"}
                             << QStringList{"1,150.00", "50.00", "1,200.00"};
        QTest::newRow("advance adjusted in the tax's place") << "0" << "250" << "0" << QStringList{"Amt1", "Amt5", "Amt7"}
                                                             << QStringList{"950.00", "250.00", "1,200.00"};
        QTest::newRow("discount under the cash") << "0" << "0" << "30" << QStringList{"Amt1", "Amt6", "Amt7"}
                                                 << QStringList{"1,170.00", "30.00", "1,200.00"};
        // All five rows in use: 1,020.00 + 50.00 + 100.00 + 30.00 = 1,200.00.
        QTest::newRow("all three") << "50" << "100" << "30" << QStringList{"Amt1", "Amt2", "Amt5", "Amt6", "Amt7"}
                                   << QStringList{"1,020.00", "50.00", "100.00", "30.00", "1,200.00"};
    }

    void noteRowsCollapse()
    {
        QFETCH(QString, tax);
        QFETCH(QString, adjusted);
        QFETCH(QString, discount);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, amounts);
        Fixture f;
        const qint64 t = f.receipt(tax, adjusted, discount);
        QVERIFY(t > 0);
        const report::PageModel model = f.note(tran::CashReceipt, t, false);
        QCOMPARE(model.pages.size(), 1);
        const QStringList all = {"Amt1", "Amt2", "Amt5", "Amt6", "Amt7"};
        // The cash row is printed in every case, so its top serves as the starting point for the
        // rows under it.
        const int first = printed(model, "Amt1")->rect.top();
        // A row of 0 must be absent as a control, not merely blank, so presence is compared for
        // all five names and not just for the expected ones.
        for (const QString& name : all)
            QCOMPARE(printed(model, name) != nullptr, rows.contains(name));
        // The step is 288 whichever controls are in use. With only a discount, Amt1 stands at
        // first, Amt6 at first + 288 and Amt7 at first + 576.
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(textOf(model, rows[i]), amounts[i]);
            QCOMPARE(printed(model, rows[i])->rect.top(), first + 288 * i); // one under the other
        }
        QCOMPARE(textOf(model, "VLabel"), QStringLiteral("RECEIPT NOTE"));
        QCOMPARE(model.title, QStringLiteral("RECEIPT NOTE"));
        QCOMPARE(textOf(model, "PartyName"), QStringLiteral("Received From:"));
        QCOMPARE(textOf(model, "NatureLbl"), QStringLiteral("Receipt Type:"));
        QCOMPARE(textOf(model, "AmtLbl"), QStringLiteral("Amount Received Rs."));
        QCOMPARE(textOf(model, "Text4"), QStringLiteral("Star Traders"));
        QCOMPARE(textOf(model, "Text14"), QStringLiteral("Cash"));
        // The list puts a comma and a blank after each number, the last one included.
        QCOMPARE(textOf(model, "Text17"), QStringLiteral("1, 2, "));
        QCOMPARE(textOf(model, "Text3"), QStringLiteral("September instalment"));
        QCOMPARE(textOf(model, "Text2"), QStringLiteral("1"));
        QCOMPARE(textOf(model, "Text1"), QStringLiteral("3-9-2026"));
        // The words spell the total credited to the party, even where the cash is less, as in the
        // tax case with 1,150.00.
        QCOMPARE(textOf(model, "Text10"), words(1200));
        QCOMPARE(textOf(model, "NatureType"), QStringLiteral("Cheque No.")); // captions without a cheque
        QCOMPARE(textOf(model, "Text5"), QString());
        QCOMPARE(textOf(model, "PrintByLbl"), QStringLiteral("Admin"));
        QCOMPARE(textOf(model, "CoName"), QStringLiteral("My Business"));
        // Building the pages leaves the rows in the state; letting them go belongs to the print
        // functions, tested in notesPrintThroughThePreview().
        QVERIFY(!f.state.PrintRst.isEmpty());
    }

    void paymentAndCancelledNotes()
    {
        Fixture f;
        const qint64 t = f.receipt(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), true);
        // The voucher was saved as a receipt. The captions follow the type handed to note(), so
        // one voucher is enough for both kinds of wording.
        report::PageModel model = f.note(tran::CashPayment, t, false);
        QCOMPARE(textOf(model, "VLabel"), QStringLiteral("PAYMENT NOTE"));
        QCOMPARE(textOf(model, "PartyName"), QStringLiteral("Payment To:"));
        QCOMPARE(textOf(model, "NatureLbl"), QStringLiteral("Payment Type:"));
        QCOMPARE(textOf(model, "AmtLbl"), QStringLiteral("Amount Paid Rs."));
        QCOMPARE(textOf(model, "Text7"), QStringLiteral("CANCELLED"));
        model = f.note(41, t, false); // no money type: the layout's own captions
        QCOMPARE(textOf(model, "VLabel"), QString());
        // Without the colon: this is the text of the layout, where a receipt's caption reads
        // "Received From:".
        QCOMPARE(textOf(model, "PartyName"), QStringLiteral("Received From"));
    }

    void pettyNotes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("petty receipt") << int(tran::CashReceipt) << "RECEIPT NOTE";
        QTest::newRow("petty payment") << int(tran::CashPayment) << "PAYMENT NOTE";
    }

    void pettyNotes()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        Fixture f;
        const qint64 t = f.petty(type);
        const report::PageModel model = f.note(type, t, true);
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(textOf(model, "VLabel"), title);
        // The three lists run in parallel, one entry per line, in the order the lines were
        // entered.
        QCOMPARE(model.pages[0].texts("Text4"), (QStringList{"Purchases", "Sales", "Carriage & Freight Outwards"}));
        QCOMPARE(model.pages[0].texts("Text6"), (QStringList{"100.00", "250.50", "49.50"}));
        QCOMPARE(model.pages[0].texts("Text11"), (QStringList{"Paper and ink", "Sundries", "Sundries"}));
        QCOMPARE(textOf(model, "Text13"), QStringLiteral("400.00"));
        QCOMPARE(textOf(model, "TLbl"), QStringLiteral("Total Rs."));
        QCOMPARE(textOf(model, "AmtLbl"), QStringLiteral("Amount Rs."));
        QCOMPARE(textOf(model, "Text10"), words(400));
        QCOMPARE(textOf(model, "Text3"), QStringLiteral("Sundries"));
        // Each line's narration stands under its name, above the next line.
        const auto& items = model.pages[0].items;
        QList<int> nameTops, narrationTops;
        for (const report::Item& i : items) {
            if (i.name == QLatin1String("Text4"))
                nameTops << i.rect.top();
            // What is kept here is the bottom edge, top plus height, so comparing it with the top
            // of the next name shows that the two do not overlap.
            if (i.name == QLatin1String("Text11"))
                narrationTops << i.rect.top() + i.rect.height();
        }
        // Guards the indexes below, as a failed QCOMPARE leaves the test. The comparison of Text11
        // above has already shown that there are three narrations.
        QCOMPARE(nameTops.size(), 3);
        QVERIFY(narrationTops[0] <= nameTops[1]);
        QVERIFY(narrationTops[1] <= nameTops[2]);
    }

    // The ledger voucher: debits first, the largest first, then the credits;
    // one page per voucher of a range, each with its totals.
    void ledgerVoucherOfARange()
    {
        Fixture f;
        // The cash is 1200 - 50 - 20 = 1,130.00. With the tax and the discount it makes debits of
        // 1,200.00, equal to the party's single credit.
        const qint64 settled = f.receipt(QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("20"));
        const qint64 petty = f.petty(tran::CashReceipt);
        // The petty voucher was saved second but is handed over first, which shows that the pages
        // do not follow the order of the list.
        const report::PageModel model = f.voucher(tran::CashReceipt, {petty, settled});
        QCOMPARE(model.pages.size(), 2);
        QCOMPARE(model.title, QStringLiteral("Voucher"));
        QCOMPARE(model.pages[0].texts("Text2"), QStringList{"1"}); // by number
        QCOMPARE(model.pages[0].texts("Text10"), (QStringList{"10001001", "14001001", "60001002", "12001002"}));
        QCOMPARE(shown(model.pages[0], "Text5"), (QStringList{"1,130.00", "50.00", "20.00"}));
        QCOMPARE(shown(model.pages[0], "Text6"), QStringList{"1,200.00"});
        QCOMPARE(model.pages[0].texts("Function1"), QStringList{"1,200.00"});
        QCOMPARE(model.pages[0].texts("Function2"), QStringList{"1,200.00"});
        QCOMPARE(model.pages[0].texts("Text8"), QStringList{words(1200)});
        // Cash is debited with 400.00, then the credits run by amount: 250.50, 100.00, 49.50.
        QCOMPARE(model.pages[1].texts("Text10"), (QStringList{"10001001", "40001001", "50001002", "60001001"}));
        QCOMPARE(model.pages[1].texts("Function2"), QStringList{"400.00"});
        // The first row is the cash account, which has no description of its own and carries the
        // voucher's remarks.
        QCOMPARE(model.pages[1].texts("Text9").first(), QStringLiteral("Sundries"));
        for (const report::Page& page : model.pages) {
            QCOMPARE(page.texts("VLabel"), QStringList{"CASH RECEIPT VOUCHER"});
            QCOMPARE(page.texts("DrLbl"), QStringList{"Debit (Rs.)"});
            QCOMPARE(page.texts("CrLbl"), QStringList{"Credit (Rs.)"});
            QCOMPARE(page.texts("PrintByLbl"), QStringList{"Admin"});
        }
        // Saved as a receipt, printed as a payment: the heading goes by the type passed in.
        QCOMPARE(f.voucher(tran::CashPayment, {petty}).pages[0].texts("VLabel"), QStringList{"CASH PAYMENT VOUCHER"});
        QCOMPARE(voucherLayout(tran::CashReceipt), QStringLiteral("Voucher1"));
        QCOMPARE(voucherLayout(tran::Journal), QStringLiteral("Voucher1"));
        QCOMPARE(voucherLayout(tran::SaleInvoice), QStringLiteral("Voucher2"));
    }

    void labelsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("RecPay") << "RecPay";
        QTest::newRow("RecPayPetty") << "RecPayPetty";
        QTest::newRow("Voucher1") << "Voucher1";
    }

    void labelsShowTheirWholeText()
    {
        QFETCH(QString, layout);
        Fixture f;
        // The receipt has all three deductions and is cancelled, so the labels that print only in
        // those cases are checked too.
        const qint64 t = layout == QLatin1String("RecPayPetty") ? f.petty(tran::CashPayment)
                                                                : f.receipt(QStringLiteral("50"), QStringLiteral("100"),
                                                                            QStringLiteral("30"), true);
        const report::PageModel model = layout == QLatin1String("Voucher1") ? f.voucher(tran::CashPayment, {t})
                                                                            : f.note(tran::CashPayment, t,
                                                                                     layout == QLatin1String("RecPayPetty"));
        for (const report::Item& label : model.pages[0].items) {
            if (label.kind != report::ControlKind::Label)
                continue;
            // The lines are what the layout made of the label's text. Joining them with a blank
            // and simplifying both sides evens out line breaks and runs of blanks, so what fails
            // is text left out or a word split in two.
            QVERIFY2(label.lines.join(QLatin1Char(' ')).simplified() == label.text.simplified(),
                     qPrintable(label.name + " shows " + label.lines.join(QLatin1Char('/')) + " of " + label.text));
        }
    }

    // pdftotext gives the blanks between words as one.
    void pdfOfEachLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("RecPay") << "RecPay"
            << QStringList{"RECEIPT NOTE", "Received From:", "Star Traders", "Against Invoices", "1, 2,",
                           "Amount Received Rs.", "1,130.00", "With-holding Tax Deducted Rs.", "50.00", "Discount Rs.",
                           "20.00", "Total Rs.", "1,200.00", "Rupees one thousand, two hundred and 00/100",
                           "Prepared By", "Received By", "Approved By"};
        QTest::newRow("RecPayPetty") << "RecPayPetty"
            << QStringList{"RECEIPT NOTE", "Purchases", "Paper and ink", "250.50", "Total Rs.", "400.00",
                           "Rupees four hundred and 00/100 only."};
        QTest::newRow("Voucher1") << "Voucher1"
            << QStringList{"CASH RECEIPT VOUCHER", "Debit (Rs.)", "Credit (Rs.)", "Advance Income Tax Deducted",
                           "Discount Given to Parties", "1,200.00", "Checked By"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, texts);
        // Checked before the Fixture is built, so a machine without the tool skips the row at
        // little cost instead of failing it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        const bool petty = layout == QLatin1String("RecPayPetty");
        const qint64 t = petty ? f.petty(tran::CashReceipt)
                               : f.receipt(QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("20"));
        const report::PageModel model = layout == QLatin1String("Voucher1") ? f.voucher(tran::CashReceipt, {t})
                                                                            : f.note(tran::CashReceipt, t, petty);
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // writePdf() returns something only when it fails, so the negation means the file was
        // written.
        QVERIFY(!report::writePdf(model, file));
        const QString text = test::pdfText(file);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }

    // Through the preview: the type and the rows handed over, released after.
    void notesPrintThroughThePreview()
    {
        Fixture f;
        const qint64 t = f.receipt(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        // Within this test the list hides the helper function shown().
        QList<report::PageModel> shown;
        QList<bool> rowsHeld;
        // Called where a dialog would be run. It notes the pages and whether the rows are still
        // open at that moment, then answers as if the dialog had been closed. It refers to the
        // local lists, so it must not be called after the test has returned.
        f.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog))
                shown << preview->pages();
            rowsHeld << f.state.PrintRst.isOpen();
            return int(QDialog::Rejected);
        });
        printNote(f.session, tran::CashReceipt, t, false);
        // The petty voucher is saved while the arguments are worked out, before printNote()
        // starts.
        printNote(f.session, tran::CashPayment, f.petty(tran::CashPayment), true);
        printVoucher(f.session, tran::CashReceipt, {t});
        QCOMPARE(f.windows.opened(), (QStringList{"RecPay", "RecPayPetty", "Voucher1"}));
        QCOMPARE(rowsHeld, (QList<bool>{true, true, true}));
        // Only the rows are released; the type of the last print stays in the state, as the next
        // check shows.
        QVERIFY(!f.state.PrintRst.isOpen());
        QCOMPARE(f.state.PrintTranType, int(tran::CashReceipt));
        QCOMPARE(shown[1].title, QStringLiteral("PAYMENT NOTE"));
        QCOMPARE(shown[2].pages[0].texts("VLabel"), QStringList{"CASH RECEIPT VOUCHER"});
    }
};

KAVRI_TEST_MAIN(CashVoucherPrintsTest)

#include "tst_cashvoucherprints.moc"
