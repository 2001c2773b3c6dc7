/*
 * Posts a small dispatch document, turns it into a report and checks the laid-out page by control
 * name: texts, positions, margins and, through a PDF, the extracted words. Each run builds its own
 * Fixture, so database, state and document are never shared between rows. The usual path is to
 * build the document, save it, adjust the session state if needed, then ask for the report or its
 * page model. The last test goes straight to the print's start instead, with captions the layout
 * lacks.
 */
#include "documents/dispatch/dispatchdocument.h"
#include "documents/dispatch/dispatchprints.h"
#include "documents/common/window/documentprint.h"
#include "layouts/layouts.h"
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

using Kind = DispatchDocument::Kind;

} // namespace

// The printed challan (DeliveryChallan) and gate pass (OGP).
class DispatchPrintsTest : public QObject {
    Q_OBJECT

    // A saved document for Star Traders: Anchor bolt 1234.5 Pcs with two
    // serials, Bracket taken back 2 Doz packed in a carton.
    struct Fixture : test::TestSession {
        // Order matters here: the items and party go into the database first, then the lists are
        // reloaded, and only then is the document created, so it starts from lists that hold the
        // codes entered below.
        explicit Fixture(Kind kind)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            document = std::make_unique<DispatchDocument>(db(), state, kind);
            auto& d = *document;
            d.newDocument();
            // A fixed date keeps the print independent of the day the test runs; it is expected
            // back as 10-08-2026, day first.
            d.date = QDate(2026, 8, 10);
            d.setPartyCode(QStringLiteral("12001002"));
            d.edit(u"orderNo", QStringLiteral("PO-77"));
            d.edit(u"orderDate", QStringLiteral("01-08-2026"));
            d.edit(u"supplyTime", QStringLiteral("10:30"));
            d.edit(u"vehicle", QStringLiteral("LHR 5531"));
            d.edit(u"driver", QStringLiteral("Aslam"));
            d.edit(u"remarks", QStringLiteral("Handle with care"));
            // Only the gate pass gets a challan number and date. They feed the D2Txt and D2DtTxt
            // expectations, and D2Txt is expected to be absent from the challan.
            if (kind == Kind::OutwardGatePass) {
                d.edit(u"challanNo", QStringLiteral("DC-5"));
                d.edit(u"challanDate", QStringLiteral("05-08-2026"));
            }
            d.acceptEdit(0, DispatchDocument::ItemCodeCol, QStringLiteral("A-1"));
            d.acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("1234.5"));
            d.setProductSerials(0, QStringLiteral("SN-1001"));
            d.acceptEdit(1, DispatchDocument::ItemCodeCol, QStringLiteral("B-2"));
            // The negative quantity covers goods taken back: -2 is expected on paper as (2.00),
            // while 1234.5 in the row above becomes 1,234.50.
            d.acceptEdit(1, DispatchDocument::QuantityCol, QStringLiteral("-2"));
            d.acceptEdit(1, DispatchDocument::PackingCol, QStringLiteral("1 carton"));
        }
        bool save() { return postedOrWarned(*document); }
        report::Report printed(const QString& logo = {})
        {
            // Without a logo argument the path names a file in the fixture's own temporary
            // directory that such tests never create, which gives the print without a logo.
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            // The report is built from the state and the kept rows as they are at this call, so a
            // test must change settings or the document before calling it.
            return dispatchReport(state, *document, document->lines.keptRowSet(), file);
        }
        report::PageModel pages(const QString& logo = {}) { return printed(logo).pages(); }
        QString logoFile() { return redLogo(dir); }

        // Created in the constructor body because it needs the reloaded lists. As a member it is
        // destroyed before the TestSession base, whose db() and state it was given.
        std::unique_ptr<DispatchDocument> document;
        QTemporaryDir dir;
    };

private slots:
    void eachLayoutPrintsTheDocument_data()
    {
        // The kind travels as a plain int and is cast back in the test, since QFETCH must name the
        // very type the column was added with.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("absent");
        // Keys are control names. For a control repeated on each row the values are joined with a
        // bar in row order, so "|1 carton" means the first row has no packing text and the second
        // has.
        const Texts common = {{"DocNo", "1"}, {"TranDate", "10-08-2026"}, {"PartyName", "Star Traders"},
                              {"PartyAdd", "Mall Road"}, {"PartyTel", "042-111"}, {"D1Txt", "PO-77"},
                              {"D1DtTxt", "01-08-2026"}, {"SupLbl", "10:30"}, {"VehLbl", "LHR 5531"},
                              {"DriverLbl", "Aslam"}, {"RemLbl", "Handle with care"},
                              {"Text1", "1|2"}, {"Text18", "Anchor bolt|Bracket"}, {"Text29", "1,234.50|(2.00)"},
                              {"Text37", "Pcs|Doz"}, {"Text31", "|1 carton"},
                              {"PrintByLbl", "Prepared By: Admin"}, {"CoName", "My Business"}, {"CoAdd", "Main Road"}};
        Texts challan = common;
        challan.insert("VLabel", "DELIVERY CHALLAN");
        Texts gatePass = common;
        gatePass.insert("VLabel", "OUTWARDS GATE PASS");
        gatePass.insert("D2Txt", "DC-5");
        gatePass.insert("D2DtTxt", "05-08-2026");
        gatePass.insert("Label7", "Vehicle Description :");
        // No prices, item codes, serials, locations, jobs or references.
        const QStringList none = {"CLbl", "Text30", "Function1", "WrdsLbl", "Text2"};
        QTest::newRow("DeliveryChallan") << int(Kind::DeliveryChallan) << "DeliveryChallan" << "Delivery Challan"
                                         << challan << (none + QStringList{"D2Txt"});
        // The gate pass uses the shorter absent list because it does print D2Txt, with the challan
        // number DC-5.
        QTest::newRow("OGP") << int(Kind::OutwardGatePass) << "OGP" << "Outwards Gate Pass" << gatePass << none;
    }

    void eachLayoutPrintsTheDocument()
    {
        QFETCH(int, kind);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(Texts, texts);
        QFETCH(QStringList, absent);
        // The braces are needed: with parentheses, Fixture f(Kind(kind)) would be parsed as the
        // declaration of a function.
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        const report::Report r = f.printed();
        QCOMPARE(r.layout.name, layout);
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, title);
        QCOMPARE(model.pages.size(), 1);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        for (const QString& name : absent)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed"));
        // The fixture leaves the print setting alone, so both layouts are expected to keep the top
        // margin of 300.
        QCOMPARE(r.layout.margins.top, 300);
    }

    void cancelledDocumentIsMarked_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("DeliveryChallan") << int(Kind::DeliveryChallan);
        QTest::newRow("OGP") << int(Kind::OutwardGatePass);
    }

    void cancelledDocumentIsMarked()
    {
        QFETCH(int, kind);
        Fixture f{Kind(kind)};
        // Set before saving, so the document is posted as cancelled. The uncancelled prints expect
        // CLbl to be absent, so together the two tests cover both cases.
        f.document->cancelled = true;
        QVERIFY(f.save());
        const report::PageModel model = f.pages();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
    }

    // The challan's print setting; the gate pass prints its header whatever it says.
    void challanFormats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("top");       // the page's top margin
        QTest::addColumn<bool>("header");   // logo, business lines and bar printed
        QTest::addColumn<QString>("name");  // the business name printed
        QTest::newRow("challan on the business header") << int(Kind::DeliveryChallan) << 1 << 300 << true << "My Business";
        QTest::newRow("challan on the own letterhead") << int(Kind::DeliveryChallan) << 2 << 2400 << false << "";
        QTest::newRow("challan with another setting") << int(Kind::DeliveryChallan) << 7 << 300 << true << "";
        // Format 2 would move the challan to 2400 and drop its header; the same value here must
        // change nothing.
        QTest::newRow("gate pass whatever the setting") << int(Kind::OutwardGatePass) << 2 << 300 << true << "My Business";
    }

    void challanFormats()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(int, top);
        QFETCH(bool, header);
        QFETCH(QString, name);
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        // The settings are changed after the save and before the report is built. The margin of
        // 2400 is set for every row, but only the challan with format 2 may use it; the others
        // must stay at 300.
        f.state.DCFormat = format;
        f.state.DCTopMargin = 2400;
        // A real logo file is supplied in every row, so when Logo is not printed the setting is
        // the cause and not a missing picture.
        const report::Report r = f.printed(f.logoFile());
        QCOMPARE(r.layout.margins.top, top);
        const report::PageModel model = r.pages();
        for (const QString& control : {QStringLiteral("Logo"), QStringLiteral("HeadLine")})
            QCOMPARE(prints(model, control), header);
        QCOMPARE(joined(model, "CoName"), name);
        // The title, customer and reference boxes keep their places in the page header.
        QCOMPARE(item(model, "DocNo").rect.top(), top + 1872);
        // The offset is measured from the top margin, so the box moves with it: 300 + 2592 = 2892
        // under the business header, 2400 + 2592 = 4992 on the letterhead.
        QCOMPARE(item(model, "PartyName").rect.top(), top + 2592);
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
        Fixture f{Kind::DeliveryChallan};
        QVERIFY(f.save());
        const report::PageModel model = f.pages(logo ? f.logoFile() : QString());
        const report::Item& line = item(model, "CoName");
        // With a logo the name starts 2592 further right, at 3592, and is narrowed to 7485, so it
        // ends at 11077, almost where the full-width line does (1000 + 10080 = 11080).
        QCOMPARE(line.rect.left(), 1000 + (logo ? 2592 : 0));
        QCOMPARE(line.rect.width(), logo ? 7485 : 10080);
        QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
    }

    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("DeliveryChallan") << int(Kind::DeliveryChallan)
            << QStringList{"DELIVERY CHALLAN", "Serial No.", "10-08-2026", "To: M/s", "Star Traders", "Purchase Order No.",
                           "PO-77", "Time of Supply", "Vehicle Description", "LHR 5531", "Particulars", "Packing Detail",
                           "Anchor bolt", "1,234.50", "(2.00)", "1 carton", "Remarks :", "Handle with care",
                           "Authorized Signatures", "Receiver's Signatures", "Prepared By: Admin"};
        QTest::newRow("OGP") << int(Kind::OutwardGatePass)
            << QStringList{"OUTWARDS GATE PASS", "Delivery Challan No.", "DC-5", "Delivery Challan Date", "05-08-2026",
                           "Vehicle Description :", "Driver Name :", "Aslam", "Receiver's Signatures"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        // The text is read back with an external tool, so each row is skipped, not failed, where
        // that tool is not on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // A result that tests as true counts as a failure to write, hence the negation; the text
        // is extracted only after this passes.
        QVERIFY(!report::writePdf(f.pages(), file));
        const QString text = test::pdfText(file);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        // 123,450.00 is 1234.5 at the item's 100, so neither rate nor amount may leak into the
        // print, nor may the item code. These are substring searches over the whole text, so new
        // fixture values must not happen to contain them.
        for (const QString& price : {QStringLiteral("100.00"), QStringLiteral("123,450.00"), QStringLiteral("A-1")})
            QVERIFY2(!text.contains(price), qPrintable(price + " printed"));
    }

    // A caption for a label the layout does not have is a fault of the
    // print, refused as it starts with the caption and the layout named,
    // before anything is set; never a box printed empty.
    void aCaptionForNoControlIsRefusedWhenThePrintStarts()
    {
        Fixture f{Kind::DeliveryChallan};
        report::Report r = layouts::load(QStringLiteral("dispatch"), QStringLiteral("DeliveryChallan"));
        const QString docNo = r.layout.control(u"DocNo").caption;
        DocumentPrint print;
        print.values = {{QStringLiteral("DocNo"), QStringLiteral("7")}, {QStringLiteral("VehLbI"), QStringLiteral("LHR 5531")}};
        try {
            DocumentReportInit(r, f.state, print, f.document->lines.keptRowSet(), {});
            // QFAIL records the failure and returns from the test, so reaching this line can't
            // pass as a refusal.
            QFAIL("the print started");
        } catch (const report::LayoutError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("The print sets the caption VehLbI, which the layout DeliveryChallan has no control of."));
        }
        // The caption still equals the one read before the call, which proves the refusal came
        // before DocNo was set to 7.
        QCOMPARE(r.layout.control(u"DocNo").caption, docNo);
        // The bad value is cleared first, so the second exception can come only from the total
        // caption.
        print.values = {};
        print.totalCaptions = {{QStringLiteral("TLbI"), QStringLiteral("Total  ")}};
        QVERIFY_THROWS_EXCEPTION(report::LayoutError,
                                 DocumentReportInit(r, f.state, print, f.document->lines.keptRowSet(), {}));
    }
};

// The moc include that follows is required because the Q_OBJECT class is defined in this source
// file and not in a header.
KAVRI_TEST_MAIN(DispatchPrintsTest)
#include "tst_dispatchprints.moc"
