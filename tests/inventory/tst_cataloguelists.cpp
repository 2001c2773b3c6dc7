/*
 * Prints the inventory catalogue's lists, labels and re-order report from a small test book and
 * checks the text that lands on their pages. A test gets its rows from a function such as
 * stockListRows or labelRows and hands them to print, which runs printCatalogue with a modal
 * runner that copies the preview's pages and closes it. Label bars are checked a second way: the
 * drawn rectangles become wide and narrow elements, which are compared with zint's own symbol and
 * read back as text. The book, the state pointing into it and the open rows are members, so init
 * builds the book before the state and cleanup clears them the other way round.
 */
#include "inventory/cataloguelists.h"
#include "inventoryfixture.h"
#include "layouts/layouts.h"
#include "platform/report/code39.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "support/pdftext.h"
#include "support/testbook.h"

#include <QTemporaryDir>
#include <QtTest>

#include <zint.h>

#include <memory>

using namespace kavri;
using namespace kavri::inventory;
using kavri::test::addCategory;
using kavri::test::addDocument;
using kavri::test::addItem;
using kavri::test::addSubCategory;

namespace {

// Answers the previews as a user closing them would, keeping what each showed.
struct Previews {
    explicit Previews(const db::RowSet& rows)
    {
        // The runner keeps this object's address and a reference to the caller's rows, so a
        // Previews must stay where it was built and the rows must outlive it.
        host.setModalRunner([this, &rows](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
                pages.append(preview->pages());
                titles.append(preview->windowTitle());
            }
            // Noted for any dialog, a preview or not, so an unexpected extra dialog makes this
            // list longer than pages and is caught by the comparison in print.
            rowsOpenWhileShown.append(rows.isOpen());
            return int(QDialog::Rejected);
        });
    }

    WindowHost host;
    MessageRecorder messages;
    QList<report::PageModel> pages;
    QStringList titles;
    QList<bool> rowsOpenWhileShown;
};

// The numbers after the sub category are re-order level, inactive flag, selling price, purchase
// price and brand. So A-1 has level 10, is active, sells at 1250 and belongs to brand 7. Category
// 103 has no items and WASH no services, which tests that empty bands still print; A2 and S2 are
// inactive, which tests which lists leave such items out.
void addFixture(db::Db& db)
{
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (7, 'Stanley')");
    addCategory(db, "101", "Tools");
    addSubCategory(db, "10101", "Hand Tools", "101");
    addSubCategory(db, "10102", "Power Tools", "101");
    addCategory(db, "102", "Paint");
    addSubCategory(db, "10201", "Enamel", "102");
    addCategory(db, "103", "Empty");
    addSubCategory(db, "REP", "Repairs", "Service");
    addSubCategory(db, "WASH", "Washing", "Service");
    addItem(db, {"A-1", "Hammer", "101", "10101", 10, false, 1250, 0, 7});
    addItem(db, {"A2", "Pliers", "101", "10101", 5, true, -5});
    addItem(db, {"D1", "Drill", "101", "10102", 1, false, 4500.5, 0, 7});
    addItem(db, {"P1", "White", "102", "10201", 0, false, 80, 0, 7});
    addItem(db, {"S1", "Fitting", "Service", "REP", 0, false, 150});
    addItem(db, {"S2", "Old Fitting", "Service", "REP", 0, true, 99});
}

// The state keeps a bare pointer to the database, so it may not be used after the book that owns
// the database is deleted.
shell::AppState stateFor(db::Db& db)
{
    shell::AppState state;
    state.KRVTconn = &db;
    state.BusinessName = "Kavri Traders";
    state.CurrentUserName = "Admin";
    state.CurrencyCode = "$";
    state.CurrentFYID = 1;
    return state;
}

// The elements of a row of bars: bar, space, bar ... with true for a wide one.
QList<bool> elementsOfBars(const QList<QRectF>& bars)
{
    // The narrowest bar serves as the unit, since the scale of the drawing is not passed in. The
    // list must not be empty, as first() needs an element, and the bars must run from left to
    // right for the gaps to come out positive.
    double narrow = bars.first().width();
    for (const QRectF& b : bars)
        narrow = std::min(narrow, b.width());
    QList<bool> out;
    for (int i = 0; i < bars.size(); ++i) {
        // Half as wide again as the unit is the dividing line, which leaves room for rounding on
        // both sides. With n bars the result has 2n - 1 elements: the 25 bars of "*A-1*" give 49.
        out << (bars[i].width() > narrow * 1.5);
        if (i + 1 < bars.size())
            out << (bars[i + 1].left() - bars[i].right() > narrow * 1.5);
    }
    return out;
}

// The same of zint's own symbol for a text: runs of one module narrow, of
// more wide.
QList<bool> zintElements(const QString& text)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE39;
    const QByteArray data = text.toLatin1();
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol. A real error gives an
    // empty list, which cannot equal the elements of bars that were drawn.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()))
        >= ZINT_ERROR)
        return {};
    // A row of modules is packed eight to a byte, lowest bit first, so column 10 is bit 2 of byte
    // 1.
    const auto set = [&](int column) { return (symbol->encoded_data[0][column / 8] >> (column % 8)) & 1; };
    QList<bool> out;
    int run = 0;
    for (int column = 0; column < symbol->width; ++column) {
        ++run;
        // A run ends at the last column or where the next module differs. The width test comes
        // first so that no module past the end is read. Modules 1 1 0 1 give wide, narrow, narrow.
        if (column + 1 == symbol->width || set(column + 1) != set(column)) {
            out << (run > 1);
            run = 0;
        }
    }
    return out;
}

// Reads the characters of a row of elements back, each character's pattern
// as zint draws it alone between its start and stop characters.
QString decode(const QList<bool>& elements)
{
    QHash<QList<bool>, QChar> table;
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%")) {
        const QList<bool> e = zintElements(QString(c));
        // One character encoded alone is start, character, stop: 9 + 1 + 9 + 1 + 9 = 29 elements,
        // the ones being the gaps between characters. The character itself therefore sits at 10 to
        // 18 and the start sign at 0 to 8.
        table.insert(e.mid(10, 9), c);
        table.insert(e.mid(0, 9), QLatin1Char('*'));
    }
    QString text;
    // A character takes nine elements and the gap after it one, hence steps of ten. For 49
    // elements the starts are 0, 10, 20, 30 and 40, five characters. A pattern missing from the
    // table reads as a question mark, so a misdrawn character shows up in the comparison.
    for (qsizetype at = 0; at + 9 <= elements.size(); at += 10)
        text += table.value(elements.mid(at, 9), QLatin1Char('?'));
    return text;
}

} // namespace

class CatalogueListsTest : public QObject {
    Q_OBJECT

    test::TestBook* book_ = nullptr;
    shell::AppState state_;
    // Handed to printCatalogue to hold the rows while the preview is up. It lives across tests, so
    // print insists that it is closed again each time.
    db::RowSet listRst_;

    // Prints one layout and returns a copy of the pages its preview showed. The rows are taken by
    // value and moved on, so a caller builds a fresh set for each print.
    report::PageModel print(CatalogueLayout layout, db::RowSet rows)
    {
        Previews previews(listRst_);
        printCatalogue(layout, listRst_, std::move(rows), state_, previews.host, previews.messages);
        // Three rules are held here for all callers: exactly one preview, rows open while it is
        // up, rows closed afterwards. It ends with qFatal because QVERIFY and QCOMPARE return
        // without a value and so cannot be used in a function that returns a model.
        if (previews.pages.size() != 1 || previews.rowsOpenWhileShown != QList<bool>{true} || listRst_.isOpen())
            qFatal("the print did not show its preview once on open rows, or kept its rows");
        return previews.pages.first();
    }

private slots:
    // Qt Test runs this before each test function and each of its data rows, so items that a test
    // adds do not reach the next one.
    void init()
    {
        book_ = new test::TestBook;
        addFixture(book_->db());
        state_ = stateFor(book_->db());
    }

    void cleanup()
    {
        // The state goes first because it points into the book's database.
        state_ = shell::AppState();
        delete book_;
        book_ = nullptr;
    }

    void everyLayoutOfTheAreaLoads()
    {
        // The comparison is on the whole list and its order. A layout added to or taken from the
        // inventory folder needs the same change here.
        const QStringList names = {"BarCodesPrint", "BarCodesPrint2", "InvBelowReorderRep", "StockList1",
                                   "StockList2", "StockList3", "StockList4"};
        QStringList found;
        for (const QString& path : layouts::all())
            if (path.startsWith(":/layouts/inventory/"))
                found << QFileInfo(path).completeBaseName();
        QCOMPARE(found, names);
        for (const QString& name : names)
            QCOMPARE(layouts::load("inventory", name).layout.name, name);
    }

    void theItemList_data()
    {
        QTest::addColumn<QString>("catId");
        QTest::addColumn<QString>("subCatId");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("subCategories");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("counts");
        // The counts are items per category, inactive ones included: 101 holds A-1, A2 and D1, 102
        // holds P1 and 103 none, giving 3, 1, 0. The Service category does not appear at all.
        QTest::newRow("every category") << "" << "" << QStringList{"101", "102", "103"}
                                        << QStringList{"10101", "10102", "10201"}
                                        << QStringList{"A-1", "A2", "D1", "P1"} << QStringList{"3", "1", "0"};
        QTest::newRow("the category frame") << "101" << "" << QStringList{"101"} << QStringList{"10101", "10102"}
                                            << QStringList{"A-1", "A2", "D1"} << QStringList{"3"};
        QTest::newRow("the item frame") << "101" << "10102" << QStringList{"101"} << QStringList{"10102"}
                                        << QStringList{"D1"} << QStringList{"1"};
    }

    void theItemList()
    {
        QFETCH(QString, catId);
        QFETCH(QString, subCatId);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, subCategories);
        QFETCH(QStringList, items);
        QFETCH(QStringList, counts);
        const report::PageModel model = print(CatalogueLayout::StockList1, stockListRows(book_->db(), {catId, subCatId}));
        QCOMPARE(model.title, QStringLiteral("Chart of Inventory Items"));
        QCOMPARE(model.texts("catid"), categories);
        QCOMPARE(model.texts("subcatid"), subCategories);
        QCOMPARE(model.texts("itemcode"), items);
        QCOMPARE(model.texts("ItemCount"), counts);
        QCOMPARE(model.texts("Label4").first(), QStringLiteral("Total Number of Items :-"));
        QCOMPARE(model.texts("CoName"), QStringList{"Kavri Traders"});
        QCOMPARE(model.texts("RptLbl"), QStringList{"Chart of Inventory Items"});
        QCOMPARE(model.texts("PrintByLbl").first(), QStringLiteral("Printed By: Admin"));
    }

    void thePriceList()
    {
        const report::PageModel model = print(CatalogueLayout::StockList2, stockListRows(book_->db(), {"101", ""}));
        QCOMPARE(model.title, QStringLiteral("Inventory Price List"));
        QCOMPARE(model.texts("RptLbl"), QStringList{"Chart of Inventory Items - Price List"});
        QCOMPARE(model.texts("itemcode"), (QStringList{"A-1", "A2", "D1"})); // the inactive one too
        // Amounts print with two decimals and a comma for thousands, and a negative one in
        // brackets, so A2's price of -5 reads (5.00).
        QCOMPARE(model.texts("Sellingprice"), (QStringList{"1,250.00", "(5.00)", "4,500.50"}));
        // Category 101 has three items in two sub categories, which the counts of 3 here and 2
        // below match.
        QCOMPARE(model.texts("CurrLbl"), QStringList(3, "$"));
        QCOMPARE(model.texts("RsLbl"), QStringList(2, "$"));
        QCOMPARE(model.texts("Label5"), QStringList(2, "Price"));
    }

    void theLabels_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("labels");
        QTest::newRow("small label") << int(CatalogueLayout::BarCodesPrint) << 1;
        QTest::newRow("A4 sheet") << int(CatalogueLayout::BarCodesPrint2) << 24;
    }

    void theLabels()
    {
        QFETCH(int, layout);
        QFETCH(int, labels);
        const report::PageModel model =
            print(CatalogueLayout(layout), labelRows(book_->db(), "A-1", state_.CurrencyCode));
        QCOMPARE(model.title, QStringLiteral("Bar Codes"));
        QCOMPARE(model.pages.size(), 1);
        QStringList bars, codes, names, prices;
        // The names are matched by their beginnings so that the same loop collects from the single
        // label and from the sheet of 24. "ItemBarCode" does not begin with "ItemCode", so the
        // bars and the readable codes stay apart.
        for (const report::Item& item : model.pages[0].items) {
            if (item.name.startsWith("ItemBarCode")) {
                bars << item.text;
                QCOMPARE(item.barcode, report::Barcode::Code39);
            }
            if (item.name.startsWith("ItemCode"))
                codes << item.text;
            if (item.name.startsWith("ItemName"))
                names << item.text;
            if (item.name.startsWith("SPrice"))
                prices << item.text;
        }
        // The bar text carries the asterisks that Code 39 uses as start and stop signs; the
        // readable code below does not.
        QCOMPARE(bars, QStringList(labels, "*A-1*"));
        QCOMPARE(codes, QStringList(labels, "A-1"));
        QCOMPARE(names, QStringList(labels, "Hammer"));
        // A label shows the plain figure after the currency sign, without the separators and
        // decimals of the price list's 1,250.00.
        QCOMPARE(prices, QStringList(labels, "$ 1250"));
    }

    void anUnsavedCodePrintsNoLabel()
    {
        const report::PageModel model = print(CatalogueLayout::BarCodesPrint, labelRows(book_->db(), "NEW", "$"));
        // The preview still opens, as print demands, but its page holds no item code.
        QCOMPARE(model.texts("ItemCode"), QStringList{});
    }

    void theLabelFindsTheTypedCodeWithoutCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("as stored") << "P1" << QStringList{"P1"};
        QTest::newRow("small letters") << "p1" << QStringList{"P1"};
        QTest::newRow("mixed") << "a-1" << QStringList{"A-1"};
        // Both signs are wildcards in an SQL LIKE: taken as a pattern, A_1 would find A-1 and P%
        // would find P1. The empty results show that they are matched literally.
        QTest::newRow("underscore is a character") << "A_1" << QStringList{};
        QTest::newRow("percent is a character") << "P%" << QStringList{};
    }

    void theLabelFindsTheTypedCodeWithoutCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        const db::RowSet rows = labelRows(book_->db(), typed, "$");
        QStringList found;
        for (int i = 0; i < rows.count(); ++i) {
            // The code comes back as stored, not as typed, and the bar text is built from that
            // same spelling.
            found << rows.value(i, u"ItemCode").toString();
            QCOMPARE(rows.value(i, u"ItemBarCode").toString(), "*" + found.last() + "*");
        }
        QCOMPARE(found, codes);
    }

    void aLabelsBarsReadBackAsTheItemCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("letters, digits and a dash") << "B-7";
        QTest::newRow("small letters print as capitals") << "ab 12";
        QTest::newRow("every sign") << "$/+%.";
    }

    void aLabelsBarsReadBackAsTheItemCode()
    {
        QFETCH(QString, code);
        addItem(book_->db(), {code, "Labelled", "101", "10101"});
        const report::PageModel model = print(CatalogueLayout::BarCodesPrint, labelRows(book_->db(), code, "$"));
        const report::Item* label = model.pages[0].find("ItemBarCode");
        QVERIFY(label);
        const QList<QRectF> bars = report::code39Bars(label->text, QRectF(label->rect), label->font.size * 20 / 18);
        // This has to come before elementsOfBars, which reads the first bar.
        QVERIFY(!bars.isEmpty());
        // The right side is given one unit more than the left because right() of an integer QRect
        // is left + width - 1. The 0.001 is slack for rounding.
        QVERIFY(bars.first().left() > label->rect.left() - 0.001 && bars.last().right() < label->rect.right() + 1.001);
        const QList<bool> drawn = elementsOfBars(bars);
        QCOMPARE(drawn, zintElements(code)); // zint's own symbol, element for element
        // Reading the bars back shows what a scanner would get. For B-7 the 49 elements split into
        // five characters and give *B-7*; small letters come back as capitals.
        QCOMPARE(decode(drawn), "*" + code.toUpper() + "*");
    }

    void aCodeThatCode39CannotHoldDrawsNoBars()
    {
        // The underscore is not among the characters of Code 39. One such character leaves the
        // whole code without bars, not just a gap in it.
        QVERIFY(report::code39Bars("*A_1*", QRectF(0, 0, 3000, 400), 20).isEmpty());
    }

    void theLabelsPrintToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("labels.pdf");
        const report::PageModel model =
            print(CatalogueLayout::BarCodesPrint2, labelRows(book_->db(), "A-1", state_.CurrencyCode));
        QVERIFY(!report::writePdf(model, pdf));
        const QString printed = test::pdfText(pdf);
        // One name for each of the 24 labels on the sheet.
        QCOMPARE(printed.count("Hammer"), 24);
        QVERIFY(!printed.contains("*A-1*")); // bars, not letters
    }

    void theBrandPriceList()
    {
        // An inactive item of brand 7 is added because the fixture's own inactive item, A2, is not
        // of that brand and so could not show that inactive items are left out.
        addItem(book_->db(), {"Z9", "Retired", "101", "10101", 0, true, 10, 0, 7});
        const report::PageModel model = print(CatalogueLayout::StockList3, brandPriceRows(book_->db(), 7));
        QCOMPARE(model.title, QStringLiteral("Price List"));
        QCOMPARE(model.texts("Text4"), QStringList{"Stanley"});
        QCOMPARE(model.texts("Text1"), (QStringList{"A-1", "D1", "P1"})); // active items of the brand only
        QCOMPARE(model.texts("Text7"), (QStringList{"1,250.00", "4,500.50", "80.00"}));
        QCOMPARE(model.texts("CurrLbl"), QStringList{"$"});
    }

    void theServiceRateList_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("services");
        // WASH has no services but still prints its heading, while S2 is missing because it is
        // inactive.
        QTest::newRow("every category, one without services") << "" << QStringList{"REP", "WASH"} << QStringList{"S1"};
        QTest::newRow("the shown category") << "WASH" << QStringList{"WASH"} << QStringList{};
    }

    void theServiceRateList()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, services);
        const report::PageModel model = print(CatalogueLayout::StockList4, serviceRateRows(book_->db(), category));
        QCOMPARE(model.title, QStringLiteral("Services Rate List"));
        QCOMPARE(model.texts("Text6"), categories);
        QCOMPARE(model.texts("Text1"), services); // the inactive service is left out
        QCOMPARE(model.texts("Text7"), services.isEmpty() ? QStringList{} : QStringList{"150.00"});
    }

    void theBelowReorderPrint()
    {
        // These lines leave A-1 with 4 in hand against a level of 10, and D1 with 9 against a
        // level of 1.
        addDocument(book_->db(), {22}, {{"A-1", 4.0, {}}, {"D1", 9.0, {}}});
        const report::PageModel model =
            print(CatalogueLayout::InvBelowReorderRep, belowReorderPrintRows(book_->db(), 1, false));
        QCOMPARE(model.title, QStringLiteral("Inventory Below Re-Order Level Quantity"));
        QCOMPARE(model.texts("Text9"), (QStringList{"101", "102", "103"})); // a band for every category
        // A-1 is listed because 4 is below 10, and P1 because a balance equal to its level counts
        // too: 0 against 0. D1 is above its level. A2 has nothing in hand against a level of 5 but
        // is inactive, so it is left out.
        QCOMPARE(model.texts("itemcode"), (QStringList{"A-1", "P1"}));
        QCOMPARE(model.texts("tbal"), (QStringList{"4.00", "0.00"}));
        QCOMPARE(model.texts("reorderlevel"), (QStringList{"10.00", "0.00"}));
        QCOMPARE(model.texts("ReportLabel"), QStringList{"Inventory Below Re-Order Level Quantity"});
        QCOMPARE(model.texts("Label10"), QStringList(3, "Balance in Hand"));
        // With the last argument true P1, whose balance and level are both zero, drops out and A-1
        // stays.
        const report::PageModel nonZero =
            print(CatalogueLayout::InvBelowReorderRep, belowReorderPrintRows(book_->db(), 1, true));
        QCOMPARE(nonZero.texts("itemcode"), QStringList{"A-1"});
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output must be included at
// its end.
KAVRI_TEST_MAIN(CatalogueListsTest)
#include "tst_cataloguelists.moc"
