/*
 * Checks how a purchase order and an inward gate pass come out on paper. The Fixture fills in one
 * of the two documents, the test saves it, and the report built from the document in memory is
 * examined as a page model or as text taken from a PDF. Most tests run once for each document type
 * through their data functions, and the type passed to the Fixture decides which document and
 * which report are used. Print settings are read when the report is built, so a test may change
 * them after the save.
 */
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/purchase_order/purchaseorderprints.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "support/pdftext.h"
#include "support/postdocument.h"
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
using test::postedOrWarned;
using test::prints;
using test::redLogo;
using test::Texts;

} // namespace

// The printed purchase order (PurchaseOrder) and inward gate pass (IGP).
class PurchaseOrderPrintsTest : public QObject {
    Q_OBJECT

    // A saved document of Sky Suppliers: Anchor bolt 1234.5 Pcs at 100.25,
    // Bracket taken back 2 Doz at 40 packed in a carton; 123,719.63 gross.
    struct Fixture : test::TestSession {
        // Prices are set on the stock records because no rate is typed for the lines; the printed
        // rates 100.25 and 40.00 come from there. The lists are reloaded once items, prices and
        // the party exist.
        explicit Fixture(int type)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 100.25 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 40 WHERE ItemCode = 'B-2'"));
            test::addParty(db(), 21001002, QStringLiteral("Sky Suppliers"));
            reloadLists();
            state.FYStartDate = QDate(2025, 7, 1);
            // Exactly one of the two owners is filled, and a type other than the purchase order
            // gives a gate pass. From here on, a null order is what marks the gate pass, both for
            // the fields set below and for the report chosen in printed().
            if (type == tran::PurchaseOrder) {
                order = std::make_unique<PurchaseOrder>(db(), state);
                document = order.get();
            } else {
                gatePass = std::make_unique<InwardGatePass>(db(), state);
                document = gatePass.get();
            }
            auto& d = *document;
            // Starts the new document before any field is set, so that the values below belong to
            // it. Its date lies in the financial year that begins on 1 July 2025.
            d.newDocument();
            d.date = QDate(2026, 3, 5);
            d.edit(u"partyCode", QStringLiteral("21001002"));
            d.edit(u"remarks", QStringLiteral("Unload at gate 2"));
            if (order) {
                d.edit(u"deliveryDate", QStringLiteral("end of March"));
                d.edit(u"conditions", QStringLiteral("Goods are inspected on arrival.\nPayment after 30 days."));
            } else {
                d.edit(u"orderNo", QStringLiteral("PO-77"));
                d.edit(u"orderDate", QStringLiteral("01-03-2026"));
                d.edit(u"challanNo", QStringLiteral("DC-5"));
                d.edit(u"challanDate", QStringLiteral("04-03-2026"));
                d.edit(u"supplyTime", QStringLiteral("10:30:00"));
                d.edit(u"vehicle", QStringLiteral("LHR-778"));
                d.edit(u"driver", QStringLiteral("Karim"));
            }
            d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            d.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1234.5"));
            d.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2"));
            // The minus marks goods taken back. It prints in brackets, as (2.00), and makes the
            // line's amount -2 x 40 = -80.
            d.acceptEdit(1, ItemDocument::QuantityCol, QStringLiteral("-2"));
            d.acceptEdit(1, ItemDocument::PackingCol, QStringLiteral("1 carton"));
        }
        bool save() { return postedOrWarned(*document); }
        // Without a logo it passes a path in the temporary folder where no file has been written,
        // so the report finds no picture. The lines come from the document in memory and not from
        // a query.
        report::Report printed(const QString& logo = {})
        {
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            const db::RowSet lines = document->lines.keptRowSet();
            return order ? purchaseOrderReport(state, *order, lines, file)
                         : inwardGatePassReport(state, *gatePass, lines, file);
        }
        report::PageModel pages(const QString& logo = {}) { return printed(logo).pages(); }
        QString logoFile() { return redLogo(dir); }

        // Both documents are given the database and state of the TestSession base; as members of
        // the derived struct they are destroyed before it.
        std::unique_ptr<PurchaseOrder> order;
        std::unique_ptr<InwardGatePass> gatePass;
        // Points to whichever document is owned above and owns nothing itself.
        ItemDocument* document = nullptr;
        QTemporaryDir dir;
    };

private slots:
    void eachLayoutPrintsTheDocument_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("absent");
        // A bar separates the values that one control prints on successive lines, so "1|2" stands
        // for two item lines. The party's address and telephone and the business name are not set
        // in this Fixture but come with the shared test support, so a change there shows up here.
        const Texts common = {{"DocNo", "1"}, {"TranDate", "05-03-2026"}, {"PartyName", "Sky Suppliers"},
                              {"PartyAdd", "Mall Road"}, {"PartyTel", "042-111"}, {"Text1", "1|2"},
                              {"Text18", "Anchor bolt|Bracket"}, {"Text29", "1,234.50|(2.00)"}, {"Text37", "Pcs|Doz"},
                              {"PrintByLbl", "Prepared By: Admin"}, {"CoName", "My Business"}, {"CoAdd", "Main Road"}};
        Texts order = common;
        order.insert("VLabel", "PURCHASE ORDER");
        order.insert("INo", "P. O. No.");
        order.insert("IDt", "P. O. Date");
        order.insert("PartyLbl", "To: M/s");
        order.insert("Nature", "30 days");
        order.insert("D2", "To Be Delivered on");
        order.insert("D1DtTxt", "end of March");
        order.insert("Text30", "100.25|40.00");
        // 1234.5 x 100.25 = 123,758.625, which prints as 123,758.63, and the returned brackets
        // take off 80.00.
        order.insert("Text31", "123,758.63|(80.00)");
        // The printed total is the layout's own sum of the printed amounts,
        // the order's total to the cent.
        order.insert("Function1", "123,678.63");
        order.insert("TLbl", "Total  Rs.");
        order.insert("WrdsLbl", "Rupees one hundred twenty-three thousand, six hundred seventy-eight and 63/100 only.");
        order.insert("Label4", "Terms & Condtions :");
        order.insert("TermsLbl", "Goods are inspected on arrival.\nPayment after 30 days.");
        Texts gatePass = common;
        gatePass.insert("VLabel", "INWARDS GATE PASS");
        gatePass.insert("INo", "Serial No.");
        gatePass.insert("PartyLbl", "From: M/s");
        gatePass.insert("D1Txt", "PO-77");
        gatePass.insert("D1DtTxt", "01-03-2026");
        gatePass.insert("D2Txt", "DC-5");
        gatePass.insert("D2DtTxt", "04-03-2026");
        gatePass.insert("SupLbl", "10:30:00");
        // The same control that prints the amount on the order holds the packing on the gate pass.
        // The first line has no packing, hence nothing before the bar.
        gatePass.insert("Text31", "|1 carton");
        gatePass.insert("VehLbl", "LHR-778");
        gatePass.insert("DriverLbl", "Karim");
        gatePass.insert("RemLbl", "Unload at gate 2");
        gatePass.insert("Label14", "Receiver's Signatures");
        // The type is cast to int because QtTest requires each value to have exactly the type of
        // its column.
        QTest::newRow("PurchaseOrder") << int(tran::PurchaseOrder) << "PurchaseOrder" << "Purchase Order" << order
                                       << QStringList{"CLbl", "SupLbl", "VehLbl"};
        QTest::newRow("IGP") << int(tran::InwardGatePass) << "IGP" << "Inwards Gate Pass" << gatePass
                             << QStringList{"CLbl", "Text30", "Function1", "WrdsLbl", "TermsLbl"};
    }

    void eachLayoutPrintsTheDocument()
    {
        QFETCH(int, type);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(Texts, texts);
        QFETCH(QStringList, absent);
        Fixture f(type);
        QVERIFY(f.save());
        const report::Report r = f.printed();
        QCOMPARE(r.layout.name, layout);
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, title);
        QCOMPARE(model.pages.size(), 1);
        // Stops at the first control that differs and names it with both texts, since a bare
        // comparison inside a loop would not say which control was wrong.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        for (const QString& name : absent)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed"));
        QCOMPARE(r.layout.margins.top, 300);
    }

    void cancelledDocumentIsMarked_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("PurchaseOrder") << int(tran::PurchaseOrder);
        QTest::newRow("IGP") << int(tran::InwardGatePass);
    }

    void cancelledDocumentIsMarked()
    {
        QFETCH(int, type);
        Fixture f(type);
        // Set before the save, so the mark belongs to the saved document. The same label is on the
        // list of absent controls for documents that are not cancelled.
        f.document->cancelled = true;
        QVERIFY(f.save());
        const report::PageModel model = f.pages();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
    }

    // The order's print setting; the gate pass prints its header whatever it says.
    void printFormats_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("top");      // the page's top margin
        QTest::addColumn<bool>("header");  // logo and bar printed
        QTest::addColumn<QString>("name"); // the business name printed
        QTest::newRow("order on the business header") << int(tran::PurchaseOrder) << 1 << 300 << true << "My Business";
        // Setting 2 leaves out logo, bar and name and starts the page at the margin chosen by the
        // user, which makes room for preprinted paper.
        QTest::newRow("order on the own letterhead") << int(tran::PurchaseOrder) << 2 << 2400 << false << "";
        // Setting 7 stands for any value other than the two above: the usual margin, logo and bar
        // remain, but the business name is left out.
        QTest::newRow("order with another setting") << int(tran::PurchaseOrder) << 7 << 300 << true << "";
        QTest::newRow("gate pass whatever the setting") << int(tran::InwardGatePass) << 2 << 300 << true << "My Business";
    }

    void printFormats()
    {
        QFETCH(int, type);
        QFETCH(int, format);
        QFETCH(int, top);
        QFETCH(bool, header);
        QFETCH(QString, name);
        Fixture f(type);
        QVERIFY(f.save());
        // The margin of 2400 is set for every row, although only the order with setting 2 may use
        // it; the others have to stay at 300.
        f.state.POFormat = format;
        f.state.POTopMargin = 2400;
        // A real logo file is passed, so a missing logo can only be the work of the print setting.
        const report::Report r = f.printed(f.logoFile());
        QCOMPARE(r.layout.margins.top, top);
        const report::PageModel model = r.pages();
        for (const QString& control : {QStringLiteral("Logo"), QStringLiteral("HeadLine")})
            QCOMPARE(prints(model, control), header);
        QCOMPARE(joined(model, "CoName"), name);
        // Everything else prints in its place, the prices and terms included.
        QCOMPARE(item(model, "PartyName").rect.top(), top + 2592);
        if (type == tran::PurchaseOrder)
            QCOMPARE(joined(model, "Function1"), QStringLiteral("123,678.63"));
    }

    void logoOrCentredHeader_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("logo");
        QTest::newRow("order with a logo") << int(tran::PurchaseOrder) << true;
        QTest::newRow("order without a logo") << int(tran::PurchaseOrder) << false;
        QTest::newRow("gate pass with a logo") << int(tran::InwardGatePass) << true;
        QTest::newRow("gate pass without a logo") << int(tran::InwardGatePass) << false;
    }

    void logoOrCentredHeader()
    {
        QFETCH(int, type);
        QFETCH(bool, logo);
        Fixture f(type);
        QVERIFY(f.save());
        const report::PageModel model = f.pages(logo ? f.logoFile() : QString());
        const report::Item& line = item(model, "CoName");
        // With a logo the business name starts 2592 further right, at 3592, and is narrower and
        // right-aligned to leave the picture its place. Without one it is centred over the full
        // width of 10080 from 1000.
        QCOMPARE(line.rect.left(), 1000 + (logo ? 2592 : 0));
        QCOMPARE(line.rect.width(), logo ? 7485 : 10080);
        QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
    }

    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("hidden");
        // The last list names what must not appear: the item code, which neither layout prints,
        // the cancelled mark, and the packing, which belongs to the gate pass. These are plain
        // substring searches, so a hidden text must not be part of any wording that is meant to
        // print.
        QTest::newRow("PurchaseOrder") << int(tran::PurchaseOrder)
            << QStringList{"My Business", "PURCHASE ORDER", "P. O. No.", "P. O. Date", "05-03-2026", "To: M/s",
                           "Sky Suppliers", "Terms of Payment", "30 days", "To Be Delivered on", "end of March",
                           "Serial", "Particulars", "Quantity", "Rate", "Amount", "Anchor bolt", "1,234.50", "(2.00)",
                           "100.25", "123,758.63", "(80.00)", "Total Rs.", "123,678.63", "Amount in Words :",
                           "seventy-eight and 63/100 only.", "Terms & Condtions :", "Goods are inspected on arrival.",
                           "Payment after 30 days.", "Authorized Signatures", "Prepared By: Admin"}
            << QStringList{"A-1", "CANCELLED", "1 carton"};
        QTest::newRow("IGP") << int(tran::InwardGatePass)
            << QStringList{"INWARDS GATE PASS", "Serial No.", "From: M/s", "Purchase Order No.", "PO-77",
                           "Purchase Order Date", "Delivery Challan No.", "DC-5", "Delivery Challan Date",
                           "Time of Supply", "10:30:00", "Packing Detail", "1 carton", "1,234.50",
                           "Vehicle Description :", "LHR-778", "Driver Name :", "Karim", "Remarks :",
                           "Unload at gate 2", "Authorized Signatures", "Receiver's Signatures", "Prepared By: Admin"}
            << QStringList{"A-1", "CANCELLED", "100.25", "Total"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, type);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, hidden);
        // The text is read back with an external program; where it is not installed the row is
        // skipped and not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f(type);
        QVERIFY(f.save());
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // A result that tests false means the file was written.
        QVERIFY(!report::writePdf(f.pages(), file));
        // Turns line breaks and runs of blanks into single spaces, so a phrase is found even if
        // the PDF text breaks it over lines. That is why "Total Rs." is expected with one space
        // here, while the layout's own text has two.
        const QString text = test::pdfText(file).simplified();
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        for (const QString& absent : hidden)
            QVERIFY2(!text.contains(absent), qPrintable(absent + " printed"));
    }
};

KAVRI_TEST_MAIN(PurchaseOrderPrintsTest)
#include "tst_purchaseorderprints.moc"
