/*
 * Prints the chart of accounts from a new test book and checks what reaches the preview: the texts
 * and their order, places, fonts, page numbers and the PDF made from the pages. Most tests build a
 * Previews, hand its host to the print and then read the pages it kept. The rows travel in
 * state_.AccListRst, which has to be open while a preview shows and closed once the print returns.
 * Book and state are made anew for each test, since some tests change the chart.
 */
#include "accounts/acclist.h"
#include "accounts/listreport.h"
#include "layouts/layouts.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "support/pdftext.h"
#include "support/testbook.h"

#include <QTemporaryDir>
#include <QtTest>

using kavri::shell::AppState;
namespace accounts = kavri::accounts;
namespace layouts = kavri::layouts;
namespace report = kavri::report;

namespace {

// Answers the preview windows as a user closing them would, noting what each
// showed and whether AccListRst was open meanwhile.
struct Previews {
    explicit Previews(const AppState& state)
    {
        // The runner keeps this object's address and a reference to the state, so a Previews must
        // stay where it was built and the state must outlive it.
        host.setModalRunner([this, &state](QDialog& dialog) {
            // Other dialogs give a null pointer here and leave no page, title or window state, but
            // they still add to rowsOpenWhileShown. The lists therefore match by index only while
            // every dialog shown is a report preview.
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
                pages.append(preview->pages());
                titles.append(preview->windowTitle());
                maximised.append(preview->windowState().testFlag(Qt::WindowMaximized));
            }
            rowsOpenWhileShown.append(state.AccListRst.isOpen());
            return int(QDialog::Rejected);
        });
    }

    kavri::WindowHost host;
    kavri::MessageRecorder messages;
    QList<report::PageModel> pages;
    QStringList titles;
    QList<bool> maximised;
    QList<bool> rowsOpenWhileShown;
};

// The texts of the account list's bands and lines, in print order.
QStringList printedChart(const report::PageModel& model)
{
    // Leaves out headings, shapes and footers, so that the result can be compared entry by entry
    // with chartInDatabase, which writes the same names in the same form.
    static const QStringList names{"typeid", "type", "level2id", "l2accname", "acccode", "accname"};
    QStringList texts;
    for (const report::Page& page : model.pages) {
        for (const report::Item& item : page.items) {
            if (names.contains(item.name))
                texts << item.name + QLatin1Char('=') + item.text;
        }
    }
    return texts;
}

// The same, as the chart stands in the database.
QStringList chartInDatabase(kavri::db::Db& db)
{
    QStringList texts;
    // The three nested queries give each main type, then each of its sub types followed by that
    // one's accounts, which is the order the bands must print in.
    const auto types = db.rows(QStringLiteral("SELECT TypeID, Type FROM AccLevel1 ORDER BY TypeID"));
    for (int t = 0; t < types.count(); ++t) {
        texts << "typeid=" + types.value(t, u"TypeID").toString() << "type=" + types.value(t, u"Type").toString();
        const auto subs = db.rows(
            QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ? ORDER BY Level2ID"),
            {types.value(t, u"TypeID")});
        for (int s = 0; s < subs.count(); ++s) {
            // Written before the accounts are looked up, so a sub type without any, such as 11001
            // in the seed chart, is still expected in print.
            texts << "level2id=" + subs.value(s, u"Level2ID").toString()
                  << "l2accname=" + subs.value(s, u"L2AccName").toString();
            const auto accs = db.rows(
                QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE Level2ID = ? ORDER BY AccCode"),
                {subs.value(s, u"Level2ID")});
            for (int a = 0; a < accs.count(); ++a)
                texts << "acccode=" + accs.value(a, u"AccCode").toString()
                      << "accname=" + accs.value(a, u"AccName").toString();
        }
    }
    return texts;
}

// Gives the first match in page order, or null when no page has the name. The pointer leads into
// the model and is good only as long as the model is; the tests read through it at once, so they
// ask for names the chart is known to print.
const report::Item* firstItem(const report::PageModel& model, const QString& name)
{
    for (const report::Page& page : model.pages) {
        if (const report::Item* item = page.find(name))
            return item;
    }
    return nullptr;
}

// Keeps one entry for each printed item, repeats included, so the size of the list tells how often
// a control was printed.
QStringList textsOf(const report::PageModel& model, const QString& name)
{
    return model.texts(name);
}

} // namespace

class AccListTest : public QObject {
    Q_OBJECT

    kavri::test::TestBook* book_ = nullptr;
    // Shared by all tests and holding a pointer into the book's database, so it is set up and
    // cleared together with book_.
    AppState state_;

private slots:
    // Qt Test calls this before every test and every data row, so an account inserted by one is
    // not there for the next.
    void init()
    {
        book_ = new kavri::test::TestBook;
        state_ = AppState();
        state_.KRVTconn = &book_->db();
        state_.BusinessName = QStringLiteral("Kavri Traders");
        state_.CurrentUserName = QStringLiteral("Admin");
    }

    void cleanup()
    {
        // The state goes first: its connection pointer, and any rows a test left open, belong to
        // the database that is deleted next. Qt Test also comes here after a failed check, which
        // leaves the test early.
        state_ = AppState();
        delete book_;
        book_ = nullptr;
    }

    void theSeedChartPrintsItsBandsCodesAndNamesInOrder()
    {
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        QCOMPARE(previews.host.opened(), QStringList{"AccList"});
        QCOMPARE(previews.titles, QStringList{"Chart of Accounts"});
        QCOMPARE(previews.maximised, QList<bool>{true});
        // The comparisons above return from the test when no preview was shown, so the first page
        // model is there to be read.
        const report::PageModel& model = previews.pages[0];
        QCOMPARE(printedChart(model), chartInDatabase(book_->db()));
        // Two empty lists would also be equal, so the counts make sure that the whole seed chart
        // was compared: 11 main types and 21 accounts.
        QCOMPARE(textsOf(model, "typeid").size(), 11);
        QCOMPARE(textsOf(model, "Shape1").size(), 11); // one grey band per main type
        QCOMPARE(textsOf(model, "acccode").size(), 21);
    }

    void theBandsStandWhereTheLayoutPutsThem()
    {
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        const report::PageModel& model = previews.pages[0];
        // Report header from the top margin, then the first main type's band.
        QCOMPARE(firstItem(model, "CoName")->rect, QRect(1200, 300, 9360, 435));
        QCOMPARE(firstItem(model, "CoName")->text, QStringLiteral("Kavri Traders"));
        const report::Item* band = firstItem(model, "Shape1");
        // The top comes to 300 + 850 + 144 = 1294. The type number below shares that top and the
        // height of 285, so it lies on the grey band, 144 in from its left edge.
        QCOMPARE(band->rect, QRect(1200, 300 + 850 + 144, 9360, 285));
        QCOMPARE(band->back, QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(firstItem(model, "typeid")->rect, QRect(1200 + 144, 300 + 850 + 144, 1152, 285));
        QCOMPARE(firstItem(model, "type")->rect.left(), 1200 + 1440);
        QCOMPARE(firstItem(model, "type")->font.colour, QColor(0x80, 0x80, 0x80));
        QCOMPARE(firstItem(model, "level2id")->rect.top(), 300 + 850 + 550);
        // One line of 285 below the sub type: 1700 + 285 = 1985.
        QCOMPARE(firstItem(model, "acccode")->rect.top(), 300 + 850 + 550 + 285);
        QCOMPARE(firstItem(model, "accname")->font.size, 9.0);
        QVERIFY(firstItem(model, "accname")->font.italic);
    }

    void theFooterNumbersThePagesAndNamesTheUser()
    {
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        const report::PageModel& model = previews.pages[0];
        QCOMPARE(model.pages.size(), 2);
        // The total stands on the first page too, so the number of pages has to be known before
        // that page's footer text is final.
        QCOMPARE(textsOf(model, "Label3"), (QStringList{"Page  1  of  2", "Page  2  of  2"}));
        QCOMPARE(textsOf(model, "printbylbl"), QStringList(2, QStringLiteral("Printed By: Admin")));
        QCOMPARE(textsOf(model, "Label2").size(), 2);
        // Only the start is compared, because the rest changes with the day of the run.
        QVERIFY(textsOf(model, "Label2")[0].startsWith(QStringLiteral("Date ")));
        QCOMPARE(model.pages[0].texts("CoName"), QStringList{"Kavri Traders"});
        // The business name belongs to the report header, which prints once, so the second page
        // must not have it.
        QCOMPARE(model.pages[1].texts("CoName"), QStringList{});
        // Measured up from the foot of the page: 16838 - 300 - 390 + 144 = 16292.
        QCOMPARE(model.pages[1].find("Label3")->rect.top(), 16838 - 300 - 390 + 144);
    }

    // The report runtime's guide (src/platform/report/README.md) starts the
    // chart's print as it writes it, compiled here as it stands there: the
    // business named, the main types' frames hidden, the user named lower in
    // the page footer, the preview opened under the layout's name.
    void theRuntimeGuidesExampleStartsTheChartsPrint()
    {
        Previews previews(state_);
        // The rows are opened by hand here, where the other tests leave that to printAccList.
        state_.AccListRst = accounts::accListRows(book_->db(), {});
        // The lines included below are compiled inside this function and find state, host and
        // messages under these names; nothing else here uses them.
        AppState& state = state_;
        kavri::WindowHost& host = previews.host;
        kavri::Messages& messages = previews.messages;
#include "printexample.inc"
        QCOMPARE(previews.host.opened(), QStringList{"AccList"});
        const report::PageModel& model = previews.pages[0];
        QCOMPARE(model.pages[0].texts("CoName"), QStringList{"Kavri Traders"});
        // A hidden control leaves no item at all, where the ordinary print has 11 of these.
        QCOMPARE(textsOf(model, "Shape1"), QStringList{});
        QCOMPARE(textsOf(model, "acccode").size(), 21);
        QCOMPARE(model.pages[0].find("printbylbl")->rect.top(), 16838 - 300 - 390 + 216);
    }

    void theChartButtonsOfThePartyEditors_data()
    {
        // Index 1 prints every sub type of the main type, and those rows pass 0 as the sub code.
        // Index 2 prints only the sub type given in subCode.
        QTest::addColumn<int>("mainType");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("subCode");
        QTest::addColumn<QStringList>("subTypes");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("customers, type frame") << 120 << 1 << 0 << QStringList{"12001"} << QStringList{"12001001"};
        QTest::newRow("suppliers, type frame") << 210 << 1 << 0 << QStringList{"21001"} << QStringList{"21001001"};
        // The sub type's line is expected although no account follows it.
        QTest::newRow("banks without accounts") << 110 << 1 << 0 << QStringList{"11001"} << QStringList{};
        QTest::newRow("every sub type of a main type")
            << 500 << 1 << 0 << QStringList{"50001", "50002", "50003"}
            << QStringList{"50001001", "50001002", "50001003", "50001004", "50001005", "50001006", "50001007",
                           "50001008", "50002001", "50003001"};
        QTest::newRow("party frame: the current sub type only")
            << 500 << 2 << 50002 << QStringList{"50002"} << QStringList{"50002001"};
    }

    void theChartButtonsOfThePartyEditors()
    {
        QFETCH(int, mainType);
        QFETCH(int, index);
        QFETCH(int, subCode);
        QFETCH(QStringList, subTypes);
        QFETCH(QStringList, codes);
        Previews previews(state_);
        accounts::PrintAccountList(state_, mainType, index, subCode, previews.host, previews.messages);
        const report::PageModel& model = previews.pages[0];
        // A single entry shows both that the other main types were left out and that the band was
        // printed once.
        QCOMPARE(textsOf(model, "typeid"), QStringList{QString::number(mainType)});
        QCOMPARE(textsOf(model, "level2id"), subTypes);
        QCOMPARE(textsOf(model, "acccode"), codes);
    }

    void thePrintReleasesItsRowsSoTheNextStartsAfresh()
    {
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        QVERIFY(!state_.AccListRst.isOpen());
        // Added between the two prints, so the second can show it only if it queries the database
        // again instead of using the first one's rows.
        book_->db().insert(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
                           {11001001, QStringLiteral("City Bank"), 110, 11001});
        accounts::PrintAccountList(state_, 110, 1, 0, previews.host, previews.messages);
        QVERIFY(!state_.AccListRst.isOpen());
        // The preview must still have its rows while it is shown; releasing them before the dialog
        // closes would turn an entry to false.
        QCOMPARE(previews.rowsOpenWhileShown, (QList<bool>{true, true}));
        QCOMPARE(textsOf(previews.pages[1], "accname"), QStringList{"City Bank"});
    }

    void aPrintFindingTheRowsStillOpenReplacesThem()
    {
        // Stands for rows left over from a print of main type 120 alone. Were they used again, one
        // type number would be printed instead of 11.
        state_.AccListRst = accounts::accListRows(book_->db(), {120, std::nullopt});
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        QCOMPARE(textsOf(previews.pages[0], "typeid").size(), 11);
        QVERIFY(!state_.AccListRst.isOpen());
    }

    void aLongSubTypeNameMakesItsLineGrow()
    {
        const QString longName = QStringLiteral("Purchases of raw material, packing material, spare parts and "
                                                "consumable stores for the factory and the warehouses");
        book_->db().update(QStringLiteral("AccLevel2"), {"L2AccName"}, {longName}, QStringLiteral("Level2ID = ?"),
                           {50002});
        Previews previews(state_);
        accounts::PrintAccountList(state_, 500, 2, 50002, previews.host, previews.messages);
        const report::PageModel& model = previews.pages[0];
        const report::Item* name = firstItem(model, "l2accname");
        QVERIFY(name->lines.size() >= 2);
        // Joining the lines with single spaces gives the name back only if it was wrapped between
        // words and nothing was cut off.
        QCOMPARE(name->lines.join(QLatin1Char(' ')), longName);
        QVERIFY(name->rect.height() > 285);
        // The account's line has to move down by as much as the name grew, or the two would
        // overlap. The sub type's number on the same line keeps its 285.
        QCOMPARE(firstItem(model, "acccode")->rect.top(), name->rect.top() + name->rect.height());
        QCOMPARE(firstItem(model, "level2id")->rect.height(), 285);
    }

    void listReportInitFillsTheLayoutsOwnLabels()
    {
        report::Report r = accounts::accListReport(state_);
        // Label1 takes its text from the list passed in, while the business and the user come from
        // the state. No print runs here, so the row set handed over is not open.
        accounts::ListReportInit(r, state_, state_.AccListRst, {{QStringLiteral("Label1"), QStringLiteral("Chart")}});
        QCOMPARE(r.layout.control(u"Label1").caption, QStringLiteral("Chart"));
        QCOMPARE(r.layout.control(u"CoName").caption, QStringLiteral("Kavri Traders"));
        QCOMPARE(r.layout.control(u"PrintByLbl").caption, QStringLiteral("Printed By: Admin"));

        kavri::db::RowSet rows = accounts::accListRows(book_->db());
        accounts::ReportTerminate(rows);
        QVERIFY(!rows.isOpen());
    }

    void theListAsAPdfHoldsItsTexts()
    {
        Previews previews(state_);
        accounts::printAccList(state_, {}, previews.host, previews.messages);
        // Removes itself and the PDF when the test ends, also after a failed check.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("AccList.pdf"));
        // The result counts as false when the file was written, hence the negation.
        QVERIFY(!report::writePdf(previews.pages[0], file));
        const QString text = kavri::test::pdfText(file);
        for (const char* expected : {"Kavri Traders", "Chart of Accounts", "Purchases & Cost of Sales",
                                     "10001001", "Cash in Hand", "60001002", "Discount Given to Parties",
                                     "Printed By: Admin"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // Text read back from a PDF may be spaced differently from the label's two blanks, so any
        // run of white space will do.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page\\s+1\\s+of\\s+2"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page\\s+2\\s+of\\s+2"))));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
KAVRI_TEST_MAIN(AccListTest)
#include "tst_acclist.moc"
