/*
 * Checks what a posted quotation or sale order puts on paper, from the page model down to the text
 * of a PDF. A fixture builds one two-line document of the wanted kind in a test database; the
 * tests save it, turn it into a report and look up the printed controls by name. Apart from the
 * underline test, each test has a _data function whose rows Qt Test feeds to it one at a time,
 * with a new fixture for each row. Items, party and lists must be in place before the document is
 * edited, and print settings must be set before the report is built.
 */
#include "documents/quotation_order/orderprints.h"
#include "documents/quotation_order/quotationorder.h"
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

using Kind = QuotationOrder::Kind;

} // namespace

// The printed quotation (Quotation) and sale order (SaleOrder).
class QuotationOrderPrintsTest : public QObject {
    Q_OBJECT

    // A saved document for Star Traders (contact Mr. Rashid): Anchor bolt
    // 1234.5 Pcs at 100, Bracket taken back 2 Doz at 50.25; 123,349.50 gross.
    struct Fixture : test::TestSession {
        explicit Fixture(Kind kind)
        {
            // No rate is typed below, so the printed rates 100.00 and 50.25 come from the prices
            // given here.
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50.25, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            db().exec(QStringLiteral("UPDATE AccLevel3 SET Contact = 'Mr. Rashid' WHERE AccCode = 12001002"));
            // The contact is written straight into the table, so the lists are reloaded before the
            // document looks the customer up; the quotation is expected to print it in
            // PartyContact.
            reloadLists();
            document = std::make_unique<QuotationOrder>(db(), state, kind);
            auto& d = *document;
            d.newDocument();
            // A fixed date gives a fixed printed text, 05-03-2026, whatever day the test runs. The
            // year start set next lies before it.
            d.date = QDate(2026, 3, 5);
            state.FYStartDate = QDate(2025, 7, 1);
            d.setPartyCode(QStringLiteral("12001002"));
            if (kind == Kind::Quotation) {
                d.edit(u"subject", QStringLiteral("Offer for bolts"));
                d.edit(u"validTill", QStringLiteral("end of March"));
                d.edit(u"conditions", QStringLiteral("Prices firm for 30 days."));
            } else {
                d.edit(u"orderNo", QStringLiteral("PO-77"));
                d.edit(u"deliveryDate", QStringLiteral("20-03-2026"));
            }
            d.acceptEdit(0, QuotationOrder::ItemCodeCol, QStringLiteral("A-1"));
            // 1234.5 x 100 = 123,450.00 and -2 x 50.25 = -100.50, so the gross is 123,349.50. The
            // half unit left in that sum is what tells the quotation's rounded total from the
            // order's exact one.
            d.acceptEdit(0, QuotationOrder::QuantityCol, QStringLiteral("1234.5"));
            d.acceptEdit(1, QuotationOrder::ItemCodeCol, QStringLiteral("B-2"));
            d.acceptEdit(1, QuotationOrder::QuantityCol, QStringLiteral("-2"));
        }
        bool save() { return postedOrWarned(*document); }
        report::Report printed(const QString& logo = {})
        {
            // With no logo given, the path names a file in the fresh temporary folder that the
            // fixture does not create, so the report finds no picture there.
            const QString file = logo.isEmpty() ? dir.filePath(QStringLiteral("none.jpg")) : logo;
            return quotationOrderReport(state, *document, document->lines.keptRowSet(), file);
        }
        report::PageModel pages(const QString& logo = {}) { return printed(logo).pages(); }
        QString logoFile() { return redLogo(dir); }

        // Created in the constructor body, once the records it looks up exist. As a member of the
        // derived struct it is destroyed before the session base whose database and state it was
        // built with.
        std::unique_ptr<QuotationOrder> document;
        QTemporaryDir dir;
    };

private slots:
    void eachLayoutPrintsTheDocument_data()
    {
        // The kind travels through the data table as an int and is cast back when the test builds
        // its fixture.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("absent");
        // A control that repeats for each line has its values joined by a bar in line order:
        // Text29 is 1,234.50 for the first line and (2.00), a negative in brackets, for the
        // second. The texts here hold for both kinds; the two copies below add what differs.
        const Texts common = {{"DocNo", "1"}, {"TranDate", "05-03-2026"}, {"Nature", "30 days"},
                              {"PartyName", "Star Traders"}, {"PartyAdd", "Mall Road"}, {"PartyTel", "042-111"},
                              {"Text1", "1|2"}, {"Text18", "Anchor bolt|Bracket"}, {"Text29", "1,234.50|(2.00)"},
                              {"Text37", "Pcs|Doz"}, {"Text30", "100.00|50.25"}, {"Text31", "123,450.00|(100.50)"},
                              {"TLbl", "Total  Rs."}, {"PrintByLbl", "Prepared By: Admin"},
                              {"CoName", "My Business"}, {"CoAdd", "Main Road"}};
        Texts quotation = common;
        // The total and its words are one amount: the quotation's, in whole units.
        quotation.insert("Function1", "123,350.00");
        // The words follow the rounded total: 123,349.50 becomes 123,350, so they end in 00/100
        // where the order's end in 50/100.
        quotation.insert("WrdsLbl", "Rupees one hundred twenty-three thousand, three hundred fifty and 00/100 only.");
        quotation.insert("PartyContact", "Mr. Rashid");
        quotation.insert("D1DtTxt", "end of March");
        quotation.insert("SubjLbl", "Offer for bolts");
        quotation.insert("TermsLbl", "Prices firm for 30 days.");
        quotation.insert("INo", "Reference. No.");
        quotation.insert("Label4", "Terms & Condtions :");
        Texts order = common;
        order.insert("Function1", "123,349.50");
        order.insert("WrdsLbl", "Rupees one hundred twenty-three thousand, three hundred forty-nine and 50/100 only.");
        order.insert("D1Txt", "PO-77");
        order.insert("D1DtTxt", "20-03-2026");
        order.insert("VLabel", "SALE ORDER");
        order.insert("PartyLbl", "From: M/s");
        // CLbl carries the cancelled mark, which neither of these uncancelled documents may show.
        const QStringList none = {"CLbl", "Text2"};
        // Each row also lists controls that belong to the other layout, so a mix-up of the two
        // layouts fails even when the expected texts are right.
        QTest::newRow("Quotation") << int(Kind::Quotation) << "Quotation" << "Quotation" << quotation
                                   << (none + QStringList{"D1Txt", "VLabel"});
        QTest::newRow("SaleOrder") << int(Kind::SaleOrder) << "SaleOrder" << "Sale Order" << order
                                   << (none + QStringList{"PartyContact", "SubjLbl", "TermsLbl"});
    }

    void eachLayoutPrintsTheDocument()
    {
        QFETCH(int, kind);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        QFETCH(Texts, texts);
        QFETCH(QStringList, absent);
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        const report::Report r = f.printed();
        QCOMPARE(r.layout.name, layout);
        const report::PageModel model = r.pages();
        QCOMPARE(model.title, title);
        QCOMPARE(model.pages.size(), 1);
        // A failed QVERIFY2 returns from the test function, so the first wrong control ends the
        // row; the message gives its name, the text found and the text expected.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QVERIFY2(joined(model, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + joined(model, it.key()) + " instead of " + it.value()));
        for (const QString& name : absent)
            QVERIFY2(!prints(model, name), qPrintable(name + " printed"));
        // The fixture leaves the print setting alone, so this is the margin printed without the
        // own letterhead.
        QCOMPARE(r.layout.margins.top, 300);
    }

    void theSubjectLineIsUnderlined()
    {
        Fixture f{Kind::Quotation};
        QVERIFY(f.save());
        const report::PageModel model = f.pages();
        const report::Item& subject = item(model, QStringLiteral("SubjLbl"));
        QVERIFY(subject.font.underline);
        QCOMPARE(subject.font.size, 12.0);
    }

    void cancelledDocumentIsMarked_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Quotation") << int(Kind::Quotation);
        QTest::newRow("SaleOrder") << int(Kind::SaleOrder);
    }

    void cancelledDocumentIsMarked()
    {
        QFETCH(int, kind);
        Fixture f{Kind(kind)};
        // Set before the save, so that the document is posted as cancelled and not merely marked
        // in memory.
        f.document->cancelled = true;
        QVERIFY(f.save());
        const report::PageModel model = f.pages();
        QCOMPARE(joined(model, "CLbl"), QStringLiteral("CANCELLED"));
        QCOMPARE(item(model, "CLbl").font.size, 27.75);
    }

    // The quotation's print setting; the sale order prints its header whatever it says.
    void printFormats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("top");      // the page's top margin
        QTest::addColumn<bool>("header");  // logo and bar printed
        QTest::addColumn<QString>("name"); // the business name printed
        QTest::newRow("quotation on the business header") << int(Kind::Quotation) << 1 << 300 << true << "My Business";
        // Setting 11 is the one in this table that drops logo, bar and name and takes its top
        // margin from QuotationTopMargin. Setting 7 keeps logo, bar and normal margin but loses
        // the business name.
        QTest::newRow("quotation on the own letterhead") << int(Kind::Quotation) << 11 << 2400 << false << "";
        QTest::newRow("quotation with another setting") << int(Kind::Quotation) << 7 << 300 << true << "";
        QTest::newRow("sale order whatever the setting") << int(Kind::SaleOrder) << 11 << 300 << true << "My Business";
    }

    void printFormats()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(int, top);
        QFETCH(bool, header);
        QFETCH(QString, name);
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        f.state.QuotationFormat = format;
        // The margin is set for each row, so the rows expecting 300 prove that it is ignored
        // unless a quotation uses setting 11.
        f.state.QuotationTopMargin = 2400;
        // A real logo file is passed in each row; a missing Logo control is then due to the
        // setting and not to a missing picture.
        const report::Report r = f.printed(f.logoFile());
        QCOMPARE(r.layout.margins.top, top);
        const report::PageModel model = r.pages();
        for (const QString& control : {QStringLiteral("Logo"), QStringLiteral("HeadLine")})
            QCOMPARE(prints(model, control), header);
        QCOMPARE(joined(model, "CoName"), name);
        // The customer and reference boxes keep their places in the page header.
        QCOMPARE(item(model, "DocNo").rect.top(), top + (Kind(kind) == Kind::Quotation ? 2016 : 1872));
        QCOMPARE(item(model, "PartyName").rect.top(), top + (Kind(kind) == Kind::Quotation ? 2016 : 2592));
    }

    void logoOrCentredHeader_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("logo");
        QTest::newRow("quotation with a logo") << int(Kind::Quotation) << true;
        QTest::newRow("quotation without a logo") << int(Kind::Quotation) << false;
        QTest::newRow("sale order with a logo") << int(Kind::SaleOrder) << true;
        QTest::newRow("sale order without a logo") << int(Kind::SaleOrder) << false;
    }

    void logoOrCentredHeader()
    {
        QFETCH(int, kind);
        QFETCH(bool, logo);
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        const report::PageModel model = f.pages(logo ? f.logoFile() : QString());
        const report::Item& line = item(model, "CoName");
        // With a logo the name starts 2592 further right, at 3592, and is narrowed to 7485, ending
        // at 11077. Without one it spans the 10080 from 1000 and is centred.
        QCOMPARE(line.rect.left(), 1000 + (logo ? 2592 : 0));
        QCOMPARE(line.rect.width(), logo ? 7485 : 10080);
        QCOMPARE(line.align, logo ? report::Align::Right : report::Align::Centre);
    }

    void pdfOfEachLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Quotation") << int(Kind::Quotation)
            << QStringList{"My Business", "To: M/s", "Star Traders", "Attention", "Mr. Rashid", "Reference. No.",
                           "05-03-2026", "Terms of Payment", "30 days", "Valid Till", "end of March", "Offer for bolts",
                           "Particulars", "Quantity", "Rate", "Amount", "Anchor bolt", "1,234.50", "(2.00)",
                           "123,450.00", "(100.50)", "Total Rs.", "123,350.00", "Amount in Words :",
                           "three hundred fifty and 00/100 only.", "Terms & Condtions :", "Prices firm for 30 days.",
                           "Authorized Signatures", "Prepared By: Admin"};
        QTest::newRow("SaleOrder") << int(Kind::SaleOrder)
            << QStringList{"SALE ORDER", "Serial No.", "From: M/s", "Customer Ref. No.", "PO-77", "To Be Delivered on",
                           "20-03-2026", "123,349.50", "forty-nine and 50/100 only.", "Authorized Signatures"};
    }

    void pdfOfEachLayout()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        // The PDF is read back with an external tool; where it is absent the row is reported as
        // skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        Fixture f{Kind(kind)};
        QVERIFY(f.save());
        const QString file = f.dir.filePath(QStringLiteral("print.pdf"));
        // The result of writePdf tells of an error, so success is the value that tests false.
        QVERIFY(!report::writePdf(f.pages(), file));
        // Runs of spaces and line breaks become single spaces. Wrapped text can then be matched,
        // and the label that the page model holds as "Total  Rs." with two spaces is looked for
        // with one.
        const QString text = test::pdfText(file).simplified();
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        // The item code is typed into the first line but has no place on paper; the cancelled mark
        // must stay away from a live document.
        for (const QString& hidden : {QStringLiteral("A-1"), QStringLiteral("CANCELLED")})
            QVERIFY2(!text.contains(hidden), qPrintable(hidden + " printed"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it or the program will not link.
KAVRI_TEST_MAIN(QuotationOrderPrintsTest)
#include "tst_quotationorderprints.moc"
