/*
 * Types a small sale invoice into a test book, posts it, lays it out as report pages and compares
 * the text, place and font of the printed controls with the expected ones. The fixture carries the
 * data: line() or typical() fill the invoice, save() totals, checks and posts it, then pages() or
 * voucher() build the page model. An invoice print takes the invoice object as it stands, while a
 * voucher print reads the posted rows back by transaction number. Both go through the shared
 * session state, so settings such as the top margin must be in place before the print is built.
 * The closing tests run the same prints through the preview window and a PDF file.
 */
#include "documents/common/model/amountinwords.h"
#include "documents/common/window/voucherprint.h"
#include "documents/sale_invoice/invoiceprints.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/core/money.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/shaping/shape.h"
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

// Where a control printed, from the top of its band: the band's top is known
// by a control that never moves.
int topIn(const report::PageModel& model, const QString& name, const QString& anchor, int anchorTop)
{
    // Taking the difference cancels the page margin and everything above the band, so both
    // controls must print in the same band of one page. With anchorTop 144, a caption standing 432
    // below the anchor gives 432 + 144 = 576, its top within the band.
    return item(model, name).rect.top() - item(model, anchor).rect.top() + anchorTop;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two must be renamed together. The tests build a Fixture of their own, so
// neither document numbers nor print settings carry over from one to the next.
class InvoicePrintsTest : public QObject {
    Q_OBJECT

    // A book with two items and a customer, and a sale invoice being typed:
    // Anchor bolt 2 x 100 = 200 with two serials, Bracket 3 x 50 = 150 less
    // 10% = 135; additional discount 10, carriage 40, received 100: gross
    // total 325, net total 365, balance 265.
    struct Fixture : test::TestSession {
        // The items and the customer are stored and the lists reloaded before the invoice exists,
        // so the codes typed later can be found. A-1 is given no unit and prints as Pcs, while B-2
        // is given Doz. The fixed date is the 10-08-2026 that the prints are compared with.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            invoice = std::make_unique<SaleInvoice>(db(), state);
            invoice->newDocument();
            invoice->date = QDate(2026, 8, 10);
        }
        // Types one row through the same edit call for each column. The code goes first because it
        // brings the item's own rate, which is why typical() gets 100.00 and 50.00 without typing
        // a rate. An empty discRate leaves that column untouched. A failed QVERIFY leaves only
        // this helper: the failure is recorded, but the calling test runs on.
        void line(int row, const QString& code, const QString& qty, const QString& discRate = {})
        {
            QVERIFY(invoice->acceptEdit(row, SaleInvoice::ItemCodeCol, code));
            QVERIFY(invoice->acceptEdit(row, SaleInvoice::QuantityCol, qty));
            if (!discRate.isEmpty())
                QVERIFY(invoice->acceptEdit(row, SaleInvoice::DiscRateCol, discRate));
        }
        // Only fills the invoice; nothing is totalled or posted until save(), so a test can still
        // change a field such as cancelled or invoiceType in between. The 10 on row 1 is a rate,
        // 10% of 150 = 15, whereas the invoice discount of 10 is an amount. Layouts with a single
        // discount row therefore print 15 + 10 = 25.
        void typical()
        {
            auto& inv = *invoice;
            inv.setPartyCode(QStringLiteral("12001002"));
            inv.edit(u"orderNo", QStringLiteral("PO-77"));
            inv.edit(u"orderDate", QStringLiteral("01-08-2026"));
            inv.edit(u"challanNo", QStringLiteral("DC-5"));
            inv.edit(u"challanDate", QStringLiteral("05-08-2026"));
            inv.edit(u"remarks", QStringLiteral("Urgent delivery"));
            line(0, QStringLiteral("A-1"), QStringLiteral("2"));
            inv.setProductSerials(0, QStringLiteral("SN-1001, SN-1002"));
            line(1, QStringLiteral("B-2"), QStringLiteral("3"), QStringLiteral("10"));
            inv.edit(u"discount", parseAmount(QStringLiteral("10")));
            inv.edit(u"carriage", parseAmount(QStringLiteral("40")));
            inv.edit(u"received", parseAmount(QStringLiteral("100")));
        }
        // Returns the transaction number that the voucher prints need. A refusal is only logged,
        // since QVERIFY can't be used in a function that returns a value, so callers that depend
        // on the posting check for a result above zero.
        qint64 save()
        {
            // Totals come first, so that the check and the posting work with the amounts of the
            // latest edits.
            invoice->ComputeTotals();
            if (Outcome o = invoice->validate())
                qWarning("refused: %s", qPrintable(o->text));
            if (Outcome o = invoice->post())
                qWarning("not posted: %s", qPrintable(o->text));
            return invoice->LastSavedTranNo;
        }
        // Builds the report without laying out its pages, for tests that look at the layout's name
        // or margins. The format is left in the state afterwards, and a format without a layout
        // throws from invoiceReport().
        report::Report printed(int format, const QString& logo = {})
        {
            state.InvoiceFormat = format;
            // Nothing writes none.jpg into the temporary folder, so by default the invoice prints
            // as for a business without a logo.
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            return invoiceReport(state, *invoice, invoicePrintLines(*invoice), file);
        }
        report::PageModel pages(int format, const QString& logo = {}) { return printed(format, logo).pages(); }
        // Prints whatever was posted under these numbers. The type is passed on its own and sets
        // the title, so one transaction can be printed under different voucher titles.
        report::PageModel voucher(const QList<qint64>& tranNos, int type = tran::SaleInvoice)
        {
            // The rows must be in the state before voucherReport() runs, because it is handed only
            // the state and the type.
            state.PrintRst = voucherRows(db(), state, tranNos);
            return voucherReport(state, type).pages();
        }

        // Held by pointer so that it can be made in the constructor body, once the items, the
        // customer and the lists are ready.
        std::unique_ptr<SaleInvoice> invoice;
        // Holds the logo and PDF files of one test and is removed together with the fixture, so a
        // logo written by one test can't appear in another.
        QTemporaryDir dir;
    };

    // The whole sentence as printed, with the prefix and the closing "only." around the amount in
    // words.
    static QString words(double amount) { return QStringLiteral("Rupees ") + AmountInWords(amount) + QStringLiteral(" only."); }

private slots:
    void layoutOfEachFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("layout");
        // Adding ten to a format keeps its layout: 1 and 11 both give Invoice, 7 and 17 both give
        // Invoice6. The entries with an empty name are the gaps between and around the valid
        // numbers, including 5 and 15, and 0 as the unset value.
        const QList<std::pair<int, QString>> table = {
            {1, "Invoice"},   {11, "Invoice"},   {2, "Invoice0"},  {12, "Invoice0"}, {3, "Invoice01"},
            {13, "Invoice01"}, {4, "Invoice02"}, {14, "Invoice02"}, {6, "Invoice6"},  {7, "Invoice6"},
            {16, "Invoice6"},  {17, "Invoice6"}, {0, ""},          {5, ""},          {8, ""},
            {10, ""},          {15, ""},         {18, ""}};
        for (const auto& [format, layout] : table)
            QTest::addRow("%d", format) << format << layout;
    }

    void layoutOfEachFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, layout);
        QCOMPARE(invoiceLayoutName(format), layout);
        // An unknown format has an empty layout name, and building a report from it must throw
        // instead of falling back to some other layout.
        if (layout.isEmpty()) {
            Fixture f;
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.printed(format));
        }
    }

    // Texts maps a control's name to what it prints, with the values of successive lines joined by
    // a bar. The absent list names controls that the layout leaves out, which a comparison of
    // texts alone wouldn't show.
    void eachLayoutPrintsTheInvoice_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("absent");
        // The words spell the net total of 365, not the balance of 265, in the layouts that print
        // them.
        const QString net = words(365);
        // Here the line discounts have a column and the additional discount has its own row: 350 -
        // 15 = 335, 335 - 10 = 325, 325 + 40 = 365 and 365 - 100 = 265. Text2 ends in a bar
        // because the second line has no serials and prints an empty text.
        QTest::newRow("A4") << 1 << "Invoice"
            << Texts{{"CoEMail", "E-Mail: "}, {"VLabel", "SALE INVOICE"}, {"Nature", "30 days"},
                     {"PartyAdd", "Mall Road"}, {"PartyTel", "042-111"}, {"D1Txt", "PO-77"}, {"D1DtTxt", "01-08-2026"},
                     {"D2Txt", "DC-5"}, {"D2DtTxt", "05-08-2026"},
                     {"Label3", "Quantity"}, {"Lbl1", "Gross Amount"}, {"Lbl3", "Discount"}, {"Lbl2", "Net Amount"},
                     {"Text1", "1|2"}, {"Text18", "Anchor bolt|Bracket"}, {"Text29", "2.00|3.00"}, {"Text37", "Pcs|Doz"},
                     {"Text30", "100.00|50.00"}, {"Text31", "200.00|150.00"}, {"Text33", "0.00|15.00"},
                     {"Text36", "200.00|135.00"}, {"Text2", "SN-1001, SN-1002|"},
                     {"TLbl", "Totals  Rs."}, {"Function1", "350.00"}, {"Function2", "15.00"}, {"Function3", "335.00"},
                     {"TLbl1", "Additional Discount  Rs."}, {"T1", "10.00"}, {"TLbl2", "Gross Total  Rs."}, {"T2", "325.00"},
                     {"TLbl3", "Carriage & Freight  Rs."}, {"T3", "40.00"}, {"TLbl4", "Net Total  Rs."}, {"T4", "365.00"},
                     {"TLbl5", "Amount Received  Rs."}, {"T5", "100.00"}, {"TLbl6", "Balance  Rs."}, {"T6", "265.00"},
                     {"WrdsLbl", net}, {"Label17", "Authorized Signatures"}}
            << QStringList{};
        // Without a discount column the line discount has to show up in the totals: T1 is 15 + 10
        // = 25, which takes the 350 before discount straight to 325.
        QTest::newRow("A4 without discount") << 2 << "Invoice0"
            << Texts{{"CoEMail", "E-Mail: "}, {"VLabel", "SALE INVOICE"}, {"D1Txt", "PO-77"},
                     {"Label3", "Quantity"}, {"Lbl5", "Rate"}, {"Lbl1", "Amount"},
                     {"Text29", "2.00|3.00"}, {"Text31", "200.00|150.00"}, {"Text2", "SN-1001, SN-1002|"},
                     {"TLbl", "Totals  Rs."}, {"Function1", "350.00"},
                     {"TLbl1", "Discount  Rs."}, {"T1", "25.00"}, {"T2", "325.00"}, {"T3", "40.00"}, {"T4", "365.00"},
                     {"T5", "100.00"}, {"T6", "265.00"}, {"WrdsLbl", net}}
            << QStringList{"Lbl3", "Lbl2", "Text33", "Text36", "Function2", "Function3"};
        // T holds the total before discount and T1 is in parentheses: 350 - 25 + 40 = 365. The
        // amount received and the balance have no rows on this layout.
        QTest::newRow("A5 landscape") << 3 << "Invoice01"
            << Texts{{"VLabel", "SALE INVOICE"}, {"INo", "Invoice No."}, {"PartyLbl", "To: M/s"},
                     {"Label3", "Quantity"}, {"Lbl5", "Rate"}, {"Lbl1", "Amount"},
                     {"Text29", "2.00|3.00"}, {"Text37", "Pcs|Doz"}, {"Text30", "100.00|50.00"},
                     {"Text31", "200.00|150.00"}, {"Text2", "SN-1001, SN-1002|"},
                     {"TLbl", "Totals  Rs."}, {"T", "350.00"}, {"TLbl1", "Discount  Rs."}, {"T1", "(25.00)"},
                     {"TLbl3", "Carriage & Freight  Rs."}, {"T3", "40.00"}, {"TLbl4", "Net Total  Rs."}, {"T4", "365.00"},
                     {"WrdsLbl", net}, {"Label1", "Received By"}}
            << QStringList{"CoEMail", "Logo", "PartyAdd", "D1Txt", "Text33", "Text36", "T5", "T6"};
        // Quantities print without decimals when they are whole, so 2 and 3 appear here where the
        // A4 layouts print 2.00 and 3.00.
        QTest::newRow("A5 portrait") << 4 << "Invoice02"
            << Texts{{"INo", "Serial"}, {"IDt", "Date"}, {"Label2", "S.No"}, {"Label3", "Qty"}, {"Lbl1", "Amount"},
                     {"Text29", "2|3"}, {"Text30", "100.00|50.00"}, {"Text31", "200.00|150.00"},
                     {"TLbl", "Totals  Rs."}, {"T", "350.00"}, {"T1", "(25.00)"}, {"T3", "40.00"}, {"T4", "365.00"},
                     {"WrdsLbl", net}, {"Label1", "Received By"}}
            << QStringList{"CoEMail", "Logo", "VLabel", "Text37", "Text2", "Text33"};
        // Format 7 is used because it prints no discount under the lines, so Text33 belongs in the
        // absent list. Format 6, with the same layout, does print it.
        QTest::newRow("receipt") << 7 << "Invoice6"
            << Texts{{"INo", "Serial"}, {"Label13", "Particulars"}, {"Label3", "Qty"},
                     {"Text1", "1|2"}, {"Text29", "2|3"}, {"Text30", "100.00|50.00"}, {"Text31", "200.00|150.00"},
                     {"TLbl", "Totals  Rs."}, {"Function1", "350.00"}, {"TLbl1", "Discount  Rs."}, {"T1", "(25.00)"},
                     {"T3", "40.00"}, {"TLbl4", "Net Total  Rs."}, {"T4", "365.00"},
                     {"SoftLbl", "Thank you for your business."}}
            << QStringList{"CoEMail", "Logo", "VLabel", "WrdsLbl", "Label15", "Label1", "Text2", "Text33", "Text37"};
    }

    // Checks what the layouts have in common first, then the texts of the row, then the controls
    // that must be missing.
    void eachLayoutPrintsTheInvoice()
    {
        QFETCH(int, format);
        QFETCH(QString, layout);
        QFETCH(Texts, texts);
        QFETCH(QStringList, absent);
        Fixture f;
        f.typical();
        // Without this check a refused invoice would show up only as a confusing mismatch in one
        // of the texts below.
        QVERIFY(f.save() > 0);
        const report::Report r = f.printed(format);
        QCOMPARE(r.layout.name, layout);
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, QStringLiteral("Sale Invoice"));
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(joined(model, "CoName"), QStringLiteral("My Business"));
        QCOMPARE(joined(model, "CoAdd"), QStringLiteral("Main Road"));
        QCOMPARE(joined(model, "CoTel"), QStringLiteral("Tel: "));
        QCOMPARE(joined(model, "DocNo"), QStringLiteral("1"));
        QCOMPARE(joined(model, "TranDate"), QStringLiteral("10-08-2026"));
        QCOMPARE(joined(model, "PartyName"), QStringLiteral("Star Traders"));
        QCOMPARE(joined(model, "PrintByLbl"), QStringLiteral("Prepared By: Admin"));
        // The cancelled mark must stay away from a valid invoice; cancelledInvoiceIsMarked()
        // covers the opposite case.
        QVERIFY(!prints(model, "CLbl"));
        // The message names the control with both its texts, since a plain comparison inside the
        // loop wouldn't tell which entry failed.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        for (const QString& name : absent)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed"));
    }

    void cancelledInvoiceIsMarked_data()
    {
        // One format per layout is enough: 1, 2, 3, 4 and 6 reach the five different layouts.
        QTest::addColumn<int>("format");
        for (int format : {1, 2, 3, 4, 6})
            QTest::addRow("%s", qPrintable(invoiceLayoutName(format))) << format;
    }

    void cancelledInvoiceIsMarked()
    {
        QFETCH(int, format);
        Fixture f;
        f.typical();
        // Set before save(), so the invoice is posted as cancelled and not merely shown that way.
        f.invoice->cancelled = true;
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(format);
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
        QVERIFY(item(model, "CLbl").font.bold);
        // Cancelling adds the mark but leaves the amounts as they were, so the net total is still
        // 350 - 25 + 40 = 365.
        QCOMPARE(joined(model, "T4"), QStringLiteral("365.00"));
    }

    void logoOrCentredHeader_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("logo"); // "picture", "missing", "unreadable"
        QTest::addColumn<bool>("printed");
        // Only these two layouts have a logo; the A5 layouts and the receipt list it among their
        // absent controls.
        for (int format : {1, 2}) {
            const QString name = invoiceLayoutName(format);
            QTest::addRow("%s with a logo", qPrintable(name)) << format << "picture" << true;
            QTest::addRow("%s without a logo", qPrintable(name)) << format << "missing" << false;
            QTest::addRow("%s with a logo that is no picture", qPrintable(name)) << format << "unreadable" << false;
        }
    }

    void logoOrCentredHeader()
    {
        QFETCH(int, format);
        QFETCH(QString, logo);
        QFETCH(bool, printed);
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        // The path is handed over in all three cases. In the "missing" case no file is written
        // there, so the print has to cope with a path that leads nowhere.
        const QString file = f.dir.filePath(QStringLiteral("mylogo.jpg"));
        if (logo == QLatin1String("picture")) {
            QImage picture(120, 80, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QVERIFY(picture.save(file, "JPG"));
        } else if (logo == QLatin1String("unreadable")) {
            // The file has a picture's name but not its content. It closes at the end of this
            // block, so the text is on disk before the report tries to load it.
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a picture");
        }
        const report::PageModel model = f.pages(format, file);
        // The picture itself decides, not the existence of the file: an unreadable file must give
        // the same header as a missing one.
        QCOMPARE(!item(model, "Logo").picture.isNull(), printed);
        for (const QString& name : {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                    QStringLiteral("CoEMail")}) {
            const report::Item& line = item(model, name);
            // With a logo the header lines start 2592 further right, at 3592, and are
            // right-aligned in a width of 7485. Without one they start at 1000 and are centred
            // over the full 10080.
            QCOMPARE(line.rect.left(), 1000 + (printed ? 2592 : 0));
            QCOMPARE(line.rect.width(), printed ? 7485 : 10080);
            QCOMPARE(line.align, printed ? report::Align::Right : report::Align::Centre);
        }
    }

    void ownLetterhead_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("numberTop"); // of the invoice number in its layout
        QTest::addColumn<QStringList>("header");
        const QStringList a4 = {"CoName", "CoAdd", "CoTel", "CoEMail", "Logo", "HeadLine"};
        const QStringList a5 = {"CoName", "CoAdd", "CoTel", "HeadLine"};
        // Formats 11 to 14 are formats 1 to 4 on the business's own stationery. The A5 layouts
        // have no e-mail line or logo to suppress, so their header list is shorter.
        QTest::newRow("A4") << 11 << 1872 << a4;
        QTest::newRow("A4 without discount") << 12 << 1872 << a4;
        QTest::newRow("A5 landscape") << 13 << 1152 << a5;
        QTest::newRow("A5 portrait") << 14 << 1008 << a5;
    }

    // Prints each layout twice: once on the letterhead, where the header is left out and the
    // invoice number is placed from the configured margin, and once plain, where the same number
    // is placed below the printed business name.
    void ownLetterhead()
    {
        QFETCH(int, format);
        QFETCH(int, numberTop);
        QFETCH(QStringList, header);
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        // The margin is read when the report is built, so it can be set after the invoice has been
        // posted.
        f.state.InvoiceTopMargin = 2400;
        const QString file = f.dir.filePath(QStringLiteral("mylogo.jpg"));
        // A real picture is supplied so that the missing Logo proves it was left out, not that
        // there was none to print.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file, "JPG"));
        const report::PageModel model = f.pages(format, file);
        for (const QString& name : header)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed on the own letterhead"));
        // The header's space is kept although nothing prints there: on A4 the number stands at
        // 2400 + 1872 = 4272.
        QCOMPARE(item(model, "DocNo").rect.top(), 2400 + numberTop);
        // Takes the first of possibly several totals, because the deep margin can push a line to a
        // second page and the A5 layouts print their totals on each page.
        QCOMPARE(model.texts("T4").constFirst(), QStringLiteral("365.00"));
        // The same format without the letterhead prints the header from the design's top margin.
        const report::PageModel plain = f.pages(format - 10, file);
        QCOMPARE(joined(plain, "CoName"), QStringLiteral("My Business"));
        // Measured from the business name, which stands at the top of the header, so the
        // comparison doesn't depend on the design's own top margin.
        QCOMPARE(item(plain, "DocNo").rect.top() - item(plain, "CoName").rect.top(), numberTop);
    }

    // A deep top margin could use up the space for the lines altogether. The report must then give
    // up part of its bottom margin so that at least one line fits on a page.
    void letterheadMarginLeavesRoomForALine()
    {
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        // With the design's bottom margin of 8800 this would leave 16838 - 4000 - 8800 = 4038,
        // less than the 5196 needed. The bottom margin therefore shrinks to 16838 - 4000 - 5196 =
        // 7642.
        f.state.InvoiceTopMargin = 4000;
        const report::Report r = f.printed(13);
        QCOMPARE(r.layout.margins.top, 4000);
        // 2580 page header, 2301 page footer and a line of 315 need 5196.
        QCOMPARE(r.layout.margins.bottom, 16838 - 4000 - 5196);
        const report::PageModel model = r.pages();
        // Both lines must come out once each and in order, even if there is room for only one on a
        // page.
        QCOMPARE(model.texts("Text18"), (QStringList{"Anchor bolt", "Bracket"}));
        // This layout repeats its totals on each page, so each page is expected to hold both a
        // line and T4, and the totals must not run into the line.
        for (const report::Page& page : model.pages)
            QVERIFY(page.find("T4")->rect.top() >= page.find("Text18")->rect.bottom());
        // A margin that leaves room keeps the design's bottom margin.
        f.state.InvoiceTopMargin = 1440;
        // With 1440 the space is 16838 - 1440 - 8800 = 6598, more than the 5196 needed, so nothing
        // is taken from the bottom margin.
        QCOMPARE(f.printed(13).layout.margins.bottom, 8800);
        QCOMPARE(f.printed(14).layout.margins.bottom, 5500);
    }

    // The receipt prints its business header whatever the format; 6 and 16
    // print each line's discount, 7 and 17 do not.
    void receiptFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("lineDiscounts");
        QTest::newRow("6") << 6 << true;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("16") << 16 << true;
        QTest::newRow("17") << 17 << false;
    }

    void receiptFormats()
    {
        QFETCH(int, format);
        QFETCH(bool, lineDiscounts);
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        // Set to a value that would be noticed: if the receipt followed the letterhead margin, its
        // business name would start at 3000 and not at 200.
        f.state.InvoiceTopMargin = 3000;
        const report::PageModel model = f.pages(format);
        QCOMPARE(joined(model, "CoName"), QStringLiteral("My Business"));
        QCOMPARE(item(model, "CoName").rect.top(), 200);
        QCOMPARE(item(model, "Line3").rect.top(), 200 + 864);
        // With the discount column each discounted line prints its discount under it.
        QCOMPARE(joined(model, "Text33"), lineDiscounts ? QStringLiteral("|Discount (15.00)") : QString());
        // The total discount is the same with and without the discount texts: 15 from the bracket
        // line and 10 from the invoice.
        QCOMPARE(joined(model, "T1"), QStringLiteral("(25.00)"));
        // The search results below are dereferenced directly. The comparison of Text33 above has
        // already stopped the test if no discount text was printed.
        if (lineDiscounts) {
            // Under the amount of its line, on the line's lower edge.
            const report::Item& discount = *std::find_if(model.pages[0].items.begin(), model.pages[0].items.end(),
                                                         [](const report::Item& i) {
                                                             return i.name == QLatin1String("Text33") && !i.text.isEmpty();
                                                         });
            const report::Item& amount = *std::find_if(model.pages[0].items.begin(), model.pages[0].items.end(),
                                                       [](const report::Item& i) { return i.text == QLatin1String("150.00"); });
            // The two controls share a right edge, so the discount lines up with the 150.00 it is
            // taken from.
            QCOMPARE(discount.rect.top(), amount.rect.top() + 291);
            QCOMPARE(discount.rect.right(), amount.rect.right());
            QVERIFY(discount.font.italic);
        }
    }

    void serviceInvoice_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("quantities");
        // A service has no quantity or rate to show, so the first three layouts drop those columns
        // and change their title. The A5 portrait and receipt layouts have no title and keep the
        // columns, hence the empty text and true.
        QTest::newRow("A4") << 1 << "SERVICE INVOICE" << false;
        QTest::newRow("A4 without discount") << 2 << "SERVICE INVOICE" << false;
        QTest::newRow("A5 landscape") << 3 << "SERVICE INVOICE" << false;
        QTest::newRow("A5 portrait") << 4 << "" << true;
        QTest::newRow("receipt") << 6 << "" << true;
    }

    void serviceInvoice()
    {
        QFETCH(int, format);
        QFETCH(QString, title);
        QFETCH(bool, quantities);
        Fixture f;
        f.typical();
        // Type 2 is the service invoice. It is typed before save(), so the posted invoice and the
        // print agree.
        f.invoice->edit(u"invoiceType", QStringLiteral("2"));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(format);
        QCOMPARE(joined(model, "VLabel"), title);
        for (const QString& name : {QStringLiteral("Label3"), QStringLiteral("Lbl5"), QStringLiteral("Text29"),
                                    QStringLiteral("Text30")})
            QVERIFY2(prints(model, name) == quantities, qPrintable(name));
        // The unit is missing in all five cases: the first three layouts hide it for a service,
        // and the other two don't print it at all.
        QVERIFY(!prints(model, "Text37"));
        // The heading stays as it is for a sale, where only the A4 layout with discount columns
        // tells gross from net.
        QCOMPARE(joined(model, "Lbl1"), format == 1 ? QStringLiteral("Gross Amount") : QStringLiteral("Amount"));
        QCOMPARE(joined(model, "Text31"), QStringLiteral("200.00|150.00"));
        if (format == 1)
            QCOMPARE(joined(model, "Lbl2"), QStringLiteral("Net Amount"));
    }

    // Type 0 differs from type 2 in that it keeps the ordinary sale title on the three layouts
    // that print a title.
    void pointOfSaleInvoiceIsASaleInvoice()
    {
        Fixture f;
        f.typical();
        f.invoice->edit(u"invoiceType", QStringLiteral("0"));
        // Paid in full, so the balance is 365 - 365 = 0 and must still print, as 0.00.
        f.invoice->edit(u"received", parseAmount(QStringLiteral("365")));
        QVERIFY(f.save() > 0);
        for (int format : {1, 2, 3})
            QCOMPARE(joined(f.pages(format), "VLabel"), QStringLiteral("SALE INVOICE"));
        QCOMPARE(joined(f.pages(1), "T6"), QStringLiteral("0.00"));
    }

    void invoice0DiscountRows_data()
    {
        QTest::addColumn<QString>("discRate");
        QTest::addColumn<QString>("additional");
        QTest::addColumn<QString>("discount"); // empty: the discount and gross total rows are left out
        // The four rows cover both sources of the discount: 10% of the bracket's 150 is 15.00, the
        // additional discount is 10.00, and together they are 25.00.
        QTest::newRow("no discount") << "" << "0" << "";
        QTest::newRow("line discounts only") << "10" << "0" << "15.00";
        QTest::newRow("additional discount only") << "" << "10" << "10.00";
        QTest::newRow("both") << "10" << "10" << "25.00";
    }

    // The Invoice0 footer leaves out the discount and gross total rows when there is nothing to
    // deduct. The rows below must then move up and the box around them must shrink by the same
    // amount.
    void invoice0DiscountRows()
    {
        QFETCH(QString, discRate);
        QFETCH(QString, additional);
        QFETCH(QString, discount);
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(1, QStringLiteral("B-2"), QStringLiteral("3"), discRate);
        f.invoice->edit(u"discount", parseAmount(additional));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(2);
        QCOMPARE(joined(model, "Function1"), QStringLiteral("350.00")); // the lines before discount
        QCOMPARE(joined(model, "TLbl"), QStringLiteral("Totals  Rs."));
        // Rows are measured from the box, whose own top in the footer is 864; that is why 864 is
        // subtracted from the footer positions below.
        const int box = item(model, "TBox").rect.top();
        if (discount.isEmpty()) {
            for (const QString& name : {QStringLiteral("TLbl1"), QStringLiteral("T1"), QStringLiteral("TLbl2"),
                                        QStringLiteral("T2")})
                QVERIFY2(!prints(model, name), qPrintable(name));
            // Two rows of 288 are gone: 2160 - 576 = 1584. Carriage moves up to 1008, where the
            // discount caption stands otherwise, and the balance moves from 2592 to 2016.
            QCOMPARE(item(model, "TBox").rect.height(), 1584);
            QCOMPARE(item(model, "TLbl3").rect.top() - box, 1008 - 864);
            QCOMPARE(item(model, "TLbl4").rect.top() - box, 1296 - 864);
            QCOMPARE(item(model, "T5").rect.top() - box, 1728 - 864);
            QCOMPARE(item(model, "TLbl6").rect.top() - box, 2016 - 864);
            // With no discount and no carriage the net total equals the 350.00 of the lines, yet
            // this layout still prints its row.
            QCOMPARE(joined(model, "T4"), QStringLiteral("350.00"));
        } else {
            QCOMPARE(joined(model, "T1"), discount);
            QCOMPARE(item(model, "TBox").rect.height(), 2160);
            QCOMPARE(item(model, "TLbl1").rect.top() - box, 1008 - 864);
            QCOMPARE(item(model, "TLbl6").rect.top() - box, 2592 - 864);
        }
    }

    void slipTotalRows_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("rate");     // of the bracket
        QTest::addColumn<QString>("discRate");
        QTest::addColumn<QString>("carriage");
        QTest::addColumn<Texts>("rows");       // row caption's control, its top in the footer
        // The three slip layouts share one rule: a total row prints only when it has something to
        // say, and the rows that do print close up at steps of 285 from 576, giving 576, 861 and
        // 1146.
        for (int format : {3, 4, 6}) {
            const QString name = invoiceLayoutName(format);
            QTest::addRow("%s, no discount and no carriage", qPrintable(name))
                << format << "" << "" << "0" << Texts{};
            QTest::addRow("%s, discount and no carriage", qPrintable(name))
                << format << "" << "10" << "0" << Texts{{"TLbl1", "576"}, {"TLbl4", "861"}};
            QTest::addRow("%s, carriage and no discount", qPrintable(name))
                << format << "" << "" << "40" << Texts{{"TLbl3", "576"}, {"TLbl4", "861"}};
            // The discount of 15 and the carriage of 15 cancel out, so the net total is again 350.
            // It would only repeat the first total and is left out, although both other rows
            // print.
            QTest::addRow("%s, discount offset by carriage", qPrintable(name))
                << format << "" << "10" << "15" << Texts{{"TLbl1", "576"}, {"TLbl3", "861"}};
            // At a rate of 50.25 the lines come to 200 + 150.75 = 350.75. The net total row then
            // prints although there is neither discount nor carriage.
            QTest::addRow("%s, a gross total with a fraction", qPrintable(name))
                << format << "50.25" << "" << "0" << Texts{{"TLbl4", "576"}};
            QTest::addRow("%s, every row", qPrintable(name))
                << format << "" << "10" << "40" << Texts{{"TLbl1", "576"}, {"TLbl3", "861"}, {"TLbl4", "1146"}};
        }
    }

    void slipTotalRows()
    {
        QFETCH(int, format);
        QFETCH(QString, rate);
        QFETCH(QString, discRate);
        QFETCH(QString, carriage);
        QFETCH(Texts, rows);
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(1, QStringLiteral("B-2"), QStringLiteral("3"), discRate);
        // Typed after line(), because entering the item code sets the rate to the item's own 50.
        if (!rate.isEmpty())
            QVERIFY(f.invoice->acceptEdit(1, SaleInvoice::RateCol, rate));
        f.invoice->edit(u"carriage", parseAmount(carriage));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(format);
        // Line2 stands at the top of the A5 footer and 144 below the receipt's.
        const int lineTop = format == 3 ? 0 : 144;
        QCOMPARE(joined(model, "TLbl"), QStringLiteral("Totals  Rs."));
        // Caption and value are checked as a pair, both for being printed and for their height, so
        // a row can't leave one half behind.
        for (const QString& caption : {QStringLiteral("TLbl1"), QStringLiteral("TLbl3"), QStringLiteral("TLbl4")}) {
            // Drops the first four letters of the caption's name: TLbl3 gives "3", and so the
            // value's name T3.
            const QString value = QStringLiteral("T") + caption.mid(4);
            QCOMPARE(prints(model, caption), rows.contains(caption));
            QCOMPARE(prints(model, value), rows.contains(caption));
            if (rows.contains(caption)) {
                QCOMPARE(topIn(model, caption, "Line2", lineTop), rows.value(caption).toInt());
                QCOMPARE(topIn(model, value, "Line2", lineTop), rows.value(caption).toInt());
            }
        }
        // The receipt has no fixed length, so its closing lines move with the last total row. On
        // the A5 layouts they keep a fixed place.
        if (format == 6) {
            // The closing lines follow the last row.
            int last = 576;
            // Starts at 576 for a receipt without further rows. With all three rows it ends at
            // 1146 + 285 = 1431, which puts the "Prepared By" line at 1575 and the thanks at 1932.
            for (const QString& top : rows)
                last = std::max(last, top.toInt() + 285);
            QCOMPARE(topIn(model, "PrintByLbl", "Line2", 144), last + 144);
            QCOMPARE(topIn(model, "SoftLbl", "Line2", 144), last + 144 + 285 + 72);
        } else {
            // Both values are 2016 below Line2, which itself stands at 0 on the landscape layout
            // and at 144 on the portrait one.
            QCOMPARE(topIn(model, "PrintByLbl", "Line2", lineTop), format == 3 ? 2016 : 2160);
        }
    }

    void amountFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<Texts>("texts");
        QTest::newRow("A4") << 1
            << Texts{{"Function1", "12,500.00"}, {"T1", "1,250.00"}, {"T2", "11,250.00"}, {"Text29", "2.75|1.00"}};
        QTest::newRow("A5 landscape") << 3
            << Texts{{"T", "12,500.00"}, {"T1", "(1,250.00)"}, {"T4", "11,250.00"}, {"Text29", "2.75|1.00"}};
        // This layout mixes two forms: the total before discount has a thousands separator, the
        // discount and net total have none. The quantity 2.75 keeps its decimals while the whole 1
        // drops them.
        QTest::newRow("A5 portrait") << 4
            << Texts{{"T", "12,500.00"}, {"T1", "(1250.00)"}, {"T4", "11250.00"}, {"Text29", "2.75|1"}};
        QTest::newRow("receipt") << 7
            << Texts{{"Function1", "12500.00"}, {"T1", "(1250.00)"}, {"T4", "11250.00"}, {"Text29", "2.75|1"}};
    }

    // 2.75 x 4000 and 1 x 1500 less 1250: 12500 before and 11250 after the discount.
    void amountFormats()
    {
        QFETCH(int, format);
        QFETCH(Texts, texts);
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2.75"));
        // The typed rate replaces the item's 100: 2.75 x 4000 = 11000, and with the 1500 of the
        // next line the total passes a thousand, so separators become visible.
        QVERIFY(f.invoice->acceptEdit(0, SaleInvoice::RateCol, QStringLiteral("4000")));
        f.line(1, QStringLiteral("B-2"), QStringLiteral("1"));
        QVERIFY(f.invoice->acceptEdit(1, SaleInvoice::RateCol, QStringLiteral("1500")));
        f.invoice->edit(u"discount", parseAmount(QStringLiteral("1250")));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(format);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
    }

    void negativeBalancePrintsInParentheses()
    {
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        // The window shows a balance below zero when the customer paid more.
        f.invoice->edit(u"received", parseAmount(QStringLiteral("1500")));
        // Totalled by hand because this edit comes after save(). The print takes the invoice
        // object and not the posted copy, so the new balance of 365 - 1500 = -1135 is what
        // appears.
        f.invoice->ComputeTotals();
        // The leading blank is part of the printed text.
        QCOMPARE(joined(f.pages(1), "T6"), QStringLiteral(" (1,135.00)"));
    }

    void productSerialsGrowTheLine()
    {
        Fixture f;
        f.typical();
        // A third line without serials gives two gaps to compare: the one below the line with
        // serials and the one below a plain line.
        f.line(2, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.save() > 0);
        // Only the layouts that print serials are checked; the A5 portrait and the receipt leave
        // Text2 out.
        for (int format : {1, 2, 3}) {
            const report::PageModel model = f.pages(format);
            QList<int> lineTops;
            for (const report::Item& i : model.pages[0].items)
                if (i.name == QLatin1String("Text1"))
                    lineTops << i.rect.top();
            QCOMPARE(lineTops.size(), 3);
            // The design height of a line. The second line has to fall back to exactly this, so
            // growth on one line doesn't carry over to the next.
            const int plain = format == 3 ? 315 : 310;
            QVERIFY(lineTops[1] - lineTops[0] > plain); // grown for the serials
            QCOMPARE(lineTops[2] - lineTops[1], plain);
            const report::Item& text2 = item(model, "Text2");
            QCOMPARE(text2.text, QStringLiteral("SN-1001, SN-1002"));
            QVERIFY(text2.font.italic);
            // The serials go below the item's name and not beside or over it.
            QVERIFY(text2.rect.top() >= item(model, "Text18").rect.bottom());
        }
    }

    void longInvoicesRepeatTheirHeader_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("totalsOnEveryPage");
        QTest::addColumn<QString>("netTotal");
        // The A4 layouts print their totals once, the A5 layouts on each page. Only the portrait
        // layout writes the net total without a separator.
        QTest::newRow("A4") << 1 << false << "6,165.00";
        QTest::newRow("A4 without discount") << 2 << false << "6,165.00";
        QTest::newRow("A5 landscape") << 3 << true << "6,165.00";
        QTest::newRow("A5 portrait") << 4 << true << "6165.00";
    }

    void longInvoicesRepeatTheirHeader()
    {
        QFETCH(int, format);
        QFETCH(bool, totalsOnEveryPage);
        QFETCH(QString, netTotal);
        Fixture f;
        f.typical();
        // Adds 58 lines of 1 x 100 to the two typical ones: 350 + 5800 = 6150, less 25, plus 40,
        // gives the net total of 6165.
        for (int row = 2; row < 60; ++row)
            f.line(row, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(format);
        QVERIFY(model.pages.size() > 1);
        // Exactly 60 names over all pages means that no line was lost or printed twice at a page
        // break.
        QCOMPARE(model.texts("Text18").size(), 60);
        for (const report::Page& page : model.pages) {
            QCOMPARE(page.texts("CoName"), QStringList{"My Business"});
            QCOMPARE(page.texts("DocNo"), QStringList{"1"});
            QCOMPARE(page.texts("PartyName"), QStringList{"Star Traders"});
        }
        // Invoices of more than one page tell the two kinds of footer apart, as the check above
        // makes sure there is a second page.
        const int expectedTotals = totalsOnEveryPage ? int(model.pages.size()) : 1;
        QCOMPARE(model.texts("T4").size(), expectedTotals);
        QCOMPARE(model.texts("PrintByLbl").size(), expectedTotals);
        // Where the totals repeat, they are those of the whole invoice and not a sum of the page.
        for (const QString& shown : model.texts("T4"))
            QCOMPARE(shown, netTotal);
    }

    void receiptIsOneStrip()
    {
        Fixture f;
        f.typical();
        // The same 60 lines that fill several pages on the other layouts must come out here on a
        // single page with one header.
        for (int row = 2; row < 60; ++row)
            f.line(row, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.save() > 0);
        const report::PageModel model = f.pages(6);
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(model.texts("CoName").size(), 1);
        QCOMPARE(model.texts("T4"), QStringList{"6165.00"});
        QVERIFY(item(model, "T4").rect.top() > item(model, "Text31").rect.top());
    }

    // ---- the accounting voucher

    void voucherPrintsTheLedgerLines()
    {
        // The sale is posted as two pairs of entries. The customer owes 365 against sales of 325
        // and carriage of 40, and the 100 received is debited to cash and credited back to the
        // customer.
        Fixture f;
        f.typical();
        const qint64 t = f.save();
        QVERIFY(t > 0);
        const report::PageModel model = f.voucher({t});
        QCOMPARE(model.title, QStringLiteral("Voucher"));
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(joined(model, "CoName"), QStringLiteral("My Business"));
        QCOMPARE(joined(model, "CoAdd"), QStringLiteral("Main Road"));
        QCOMPARE(joined(model, "VLabel"), QStringLiteral("SALE VOUCHER"));
        QCOMPARE(joined(model, "DocNo"), QStringLiteral("1"));
        QCOMPARE(joined(model, "TranDate"), QStringLiteral("10-08-2026"));
        QCOMPARE(joined(model, "Desc"), QStringLiteral("Urgent delivery"));
        QCOMPARE(joined(model, "CStatus"), QString());
        QCOMPARE(joined(model, "DrLbl"), QStringLiteral("Debit (Rs.)"));
        QCOMPARE(joined(model, "CrLbl"), QStringLiteral("Credit (Rs.)"));
        // Debits first from the largest, then credits from the largest.
        QCOMPARE(model.texts("acccode"), (QStringList{"12001002", "10001001", "40001001", "12001002", "60001001"}));
        QCOMPARE(model.texts("accname"), (QStringList{"Star Traders", "Cash in Hand", "Sales", "Star Traders",
                                                      "Carriage & Freight Outwards"}));
        QCOMPARE(model.texts("Debit"), (QStringList{"365.00", "100.00", "", "", ""}));
        QCOMPARE(model.texts("Credit"), (QStringList{"", "", "325.00", "100.00", "40.00"}));
        // The columns add up to 365 + 100 = 465 and 325 + 100 + 40 = 465, so the voucher balances.
        QCOMPARE(joined(model, "Function1"), QStringLiteral("465.00"));
        QCOMPARE(joined(model, "Function2"), QStringLiteral("465.00"));
        // The words give the invoice's net total of 365, not the column total of 465, which also
        // counts the payment.
        QCOMPARE(joined(model, "wordsamt"), words(365));
        QCOMPARE(joined(model, "PrintByLbl"), QStringLiteral("Admin"));
        QVERIFY(!prints(model, "Logo"));
        QVERIFY(!prints(model, "CoEMail"));
    }

    void voucherLeavesOutLinesWithoutAmount()
    {
        Fixture f;
        f.typical();
        const qint64 t = f.save();
        // Adds a ledger row with a debit of zero, after the posting, since the invoice itself
        // wouldn't be expected to produce one.
        f.db().insert(QStringLiteral("SubTransactions"),
                      {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Debit")},
                      {t, 10001001, QStringLiteral("Cash in Hand"), 0.0});
        // This row sets neither debit nor credit, so the filter has to handle a row where no
        // amount was given as well as one with zero.
        f.db().insert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("AccCode")},
                      {t, 10001001});
        const db::RowSet rows = voucherRows(f.db(), f.state, {t});
        QCOMPARE(rows.count(), 1);
        // The result has one row per voucher, with its ledger lines nested under ChildCmd. Five of
        // the seven stored lines remain.
        QCOMPARE(shaping::chapter(rows, 0, u"ChildCmd").count(), 5);
        const report::PageModel model = f.voucher({t});
        QCOMPARE(model.texts("acccode").size(), 5);
        QCOMPARE(joined(model, "Function1"), QStringLiteral("465.00"));
    }

    void cancelledVoucherIsMarked()
    {
        Fixture f;
        f.typical();
        f.invoice->cancelled = true;
        const qint64 t = f.save();
        const report::PageModel model = f.voucher({t});
        const report::Item& mark = item(model, "CStatus");
        QCOMPARE(mark.text, QStringLiteral("CANCELLED"));
        QCOMPARE(mark.font.size, 36.0);
        // The mark shares the height of the description, so it must not be taken for a row of its
        // own.
        QCOMPARE(mark.rect.top(), item(model, "Desc").rect.top());
        QCOMPARE(model.texts("acccode").size(), 5); // its lines and totals still print
        QCOMPARE(joined(model, "Function2"), QStringLiteral("465.00"));
    }

    // The numbers are written out and not taken from named constants, so the test also pins their
    // meaning. An unlisted type such as 94 gives an empty title, not an error.
    void voucherTitles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("22") << 22 << "PURCHASE VOUCHER";
        QTest::newRow("25") << 25 << "PURCHASE RETURN VOUCHER";
        QTest::newRow("32") << 32 << "SALE VOUCHER";
        QTest::newRow("35") << 35 << "SALE RETURN VOUCHER";
        QTest::newRow("42") << 42 << "PRODUCTION VOUCHER";
        QTest::newRow("45") << 45 << "ADD INVENTORY ADJUSTMENT VOUCHER";
        QTest::newRow("47") << 47 << "REDUCE INVENTORY ADJUSTMENT VOUCHER";
        QTest::newRow("94, no voucher") << 94 << "";
        QTest::newRow("41, the ledger voucher") << 41 << "GENERAL JOURNAL VOUCHER";
    }

    void voucherTitles()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QCOMPARE(voucherTitle(type), title);
        Fixture f;
        f.typical();
        const qint64 t = f.save();
        // The fixture's sale is printed under each type: only the title follows the type, and the
        // stored transaction isn't asked for its own.
        QCOMPARE(joined(f.voucher({t}, type), "VLabel"), title);
    }

    void voucherRunsOverARange()
    {
        Fixture f;
        f.typical();
        const qint64 first = f.save();
        f.invoice->newDocument();
        f.invoice->date = QDate(2026, 8, 11);
        // This party was not added by the fixture. Its sale is debited straight to the cash
        // account 10001001, so the second voucher has two lines where the first has five.
        f.invoice->setPartyCode(QStringLiteral("12001001"));
        f.line(0, QStringLiteral("B-2"), QStringLiteral("4"));
        f.invoice->edit(u"remarks", QStringLiteral("Counter sale"));
        const qint64 second = f.save();
        QVERIFY(second > first);
        // The numbers are given in reverse and one of them doesn't exist. The print sorts them,
        // skips the unknown one and starts a page for each voucher.
        const report::PageModel model = f.voucher({second, first, 999999});
        QCOMPARE(model.pages.size(), 2);
        QCOMPARE(model.texts("DocNo"), (QStringList{"1", "2"})); // by number
        QCOMPARE(model.texts("Desc"), (QStringList{"Urgent delivery", "Counter sale"}));
        QCOMPARE(model.pages[0].texts("acccode").size(), 5);
        QCOMPARE(model.pages[1].texts("acccode"), (QStringList{"10001001", "40001001"}));
        // Totals start afresh for each voucher: 4 x 50 = 200 here, without the 465 of the page
        // before.
        QCOMPARE(model.pages[1].texts("Function1"), QStringList{"200.00"});
        QCOMPARE(model.pages[1].texts("wordsamt"), QStringList{words(200)});
        for (const report::Page& page : model.pages) {
            QCOMPARE(page.texts("CoName"), QStringList{"My Business"});
            QCOMPARE(page.texts("VLabel"), QStringList{"SALE VOUCHER"});
            QCOMPARE(page.texts("PrintByLbl"), QStringList{"Admin"});
            QCOMPARE(page.texts("Function1"), page.texts("Function2"));
        }
        // An empty list selects nothing; it must not be taken as a wish for all vouchers.
        QCOMPARE(voucherRows(f.db(), f.state, {}).count(), 0);
    }

    // Every label shows its whole text: no caption is cut by its box.
    void labelsShowTheirWholeText_data()
    {
        QTest::addColumn<int>("format"); // 0: the voucher
        for (int format : {1, 2, 3, 4, 6})
            QTest::addRow("%s", qPrintable(invoiceLayoutName(format))) << format;
        QTest::newRow("Voucher2") << 0;
    }

    void labelsShowTheirWholeText()
    {
        QFETCH(int, format);
        Fixture f;
        f.typical();
        // Cancelled so that the large mark is printed as well and has to fit its box like the
        // other texts.
        f.invoice->cancelled = true;
        const qint64 t = f.save();
        const report::PageModel model = format == 0 ? f.voucher({t}) : f.pages(format);
        for (const report::Item& label : model.pages[0].items) {
            if (label.kind != report::ControlKind::Label)
                continue;
            // lines holds the text as it was broken to fit the box. Joining the lines and evening
            // out the blanks makes a wrapped caption pass, while one that lost words fails.
            QVERIFY2(label.lines.join(QLatin1Char(' ')).simplified() == label.text.simplified(),
                     qPrintable(label.name + " shows " + label.lines.join(QLatin1Char('/')) + " of " + label.text));
        }
    }

    // ---- the prints through the preview

    void printsThroughThePreview()
    {
        Fixture f;
        f.typical();
        QVERIFY(f.save() > 0);
        QList<report::PageModel> shown;
        QList<bool> rowsHeld, maximised;
        // The runner takes the place of showing the dialog and waiting for the user. It looks at
        // the preview while it is open and then closes it as if it had been dismissed.
        f.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
                shown << preview->pages();
                maximised << preview->windowState().testFlag(Qt::WindowMaximized);
            }
            // Noted while the dialog is open, since the rows have to stay available for as long as
            // the preview is shown.
            rowsHeld << f.state.PrintRst.isOpen();
            return int(QDialog::Rejected);
        });
        f.state.InvoiceFormat = 2;
        // Reset first, so that the 32 found afterwards must have been set by the print itself. The
        // same is done before the voucher.
        f.state.PrintTranType = 0;
        printInvoice(f.session, *f.invoice);
        QCOMPARE(f.windows.opened(), QStringList{"Invoice0"});
        QCOMPARE(f.state.PrintTranType, 32);
        QCOMPARE(rowsHeld, QList<bool>{true});
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(shown[0].title, QStringLiteral("Sale Invoice"));
        QCOMPARE(shown[0].texts("Text18"), (QStringList{"Anchor bolt", "Bracket"}));

        f.state.PrintTranType = 0;
        // Uses the number the invoice keeps for printing, so no transaction number has to be
        // carried over from save().
        printVoucher(f.session, tran::SaleInvoice, {f.invoice->PrintTranNo});
        QCOMPARE(f.windows.opened(), (QStringList{"Invoice0", "Voucher2"}));
        QCOMPARE(f.state.PrintTranType, 32);
        QCOMPARE(rowsHeld, (QList<bool>{true, true}));
        QVERIFY(!f.state.PrintRst.isOpen());
        QCOMPARE(shown[1].title, QStringLiteral("Voucher"));
        QCOMPARE(joined(shown[1], "VLabel"), QStringLiteral("SALE VOUCHER"));

        f.state.InvoiceFormat = 5; // no layout: nothing is shown
        // invoiceReport() throws for this format, but the print command ends quietly: the list of
        // opened windows still has two entries and the runner adds no third.
        printInvoice(f.session, *f.invoice);
        QCOMPARE(f.windows.opened().size(), 2);
        QCOMPARE(maximised, (QList<bool>{true, true}));
    }

    // pdftotext gives the blanks between words as one.
    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("format"); // 0: the voucher
        QTest::addColumn<QStringList>("texts");
        // These texts are searched for within the whole page text, not control by control. The
        // captions have two blanks before "Rs." on the page model but only one here.
        QTest::newRow("Invoice") << 1
            << QStringList{"SALE INVOICE", "Star Traders", "Gross Amount", "Net Total Rs.", "365.00", "Rupees three"};
        QTest::newRow("Invoice0") << 2 << QStringList{"SALE INVOICE", "Discount Rs.", "25.00", "Balance Rs.", "265.00"};
        QTest::newRow("Invoice01") << 3 << QStringList{"SALE INVOICE", "(25.00)", "Received By", "Prepared By: Admin"};
        QTest::newRow("Invoice02") << 4 << QStringList{"Serial", "Qty", "Net Total Rs.", "365.00"};
        QTest::newRow("Invoice6") << 6 << QStringList{"Anchor bolt", "Discount (15.00)", "365.00", "Thank you"};
        QTest::newRow("Voucher2") << 0
            << QStringList{"SALE VOUCHER", "Debit (Rs.)", "Credit (Rs.)", "Carriage & Freight Outwards", "465.00"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, format);
        QFETCH(QStringList, texts);
        // The PDF is read back with an external program, so the test is skipped and not failed on
        // a machine that lacks it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f;
        f.typical();
        const qint64 t = f.save();
        const report::PageModel model = format == 0 ? f.voucher({t}) : f.pages(format);
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // writePdf() returns something that is true only on failure, hence the negation.
        QVERIFY(!report::writePdf(model, file));
        const QString text = test::pdfText(file);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included here, after the class it refers to. Without that include the program doesn't link.
KAVRI_TEST_MAIN(InvoicePrintsTest)

#include "tst_invoiceprints.moc"
