#include "layouts/layouts.h"
#include "platform/db/dberror.h"
#include "platform/report/code39.h"
#include "platform/report/layoutfile.h"
#include "platform/report/pager.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/text.h"
#include "platform/report/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "platform/core/format.h"
#include "support/pdftext.h"
#include "support/printedpages.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QPrinter>
#include <QtTest>

#include <filesystem>

using kavri::db::RowSet;
using kavri::test::placesAndTexts;
namespace report = kavri::report;

namespace {

// A ledger-like layout: a group per account with its lines, sums per account
// and for the report, page numbers in the page footer.
const char* const LedgerLayout = R"json({
  "name": "Ledger", "title": "Ledgers", "width": 9000,
  "margins": { "left": 1000, "right": 1000, "top": 500, "bottom": 500 },
  "reportHeader": { "name": "Section4", "height": 600, "controls": [
    { "name": "CoName", "left": 0, "top": 0, "width": 9000, "height": 400, "font": { "size": 14.25, "bold": true } } ] },
  "pageHeader": { "name": "Section2", "height": 300, "controls": [
    { "name": "Caption", "caption": "Description", "left": 0, "top": 0, "width": 3000, "height": 285 } ] },
  "groups": [ {
    "header": { "name": "Section6", "height": 400, "keepTogether": true, "controls": [
      { "type": "box", "name": "Band", "left": 0, "top": 0, "width": 9000, "height": 300, "back": "#E0E0E0" },
      { "type": "field", "name": "AccName", "column": "accname", "left": 100, "top": 0, "width": 5000, "height": 300 } ] },
    "footer": { "name": "Section7", "height": 300, "controls": [
      { "type": "sum", "name": "GroupDebit", "column": "debit", "format": "#,##0.00;(#,##0.00)",
        "align": "right", "left": 6000, "top": 0, "width": 1500, "height": 285 },
      { "type": "count", "name": "GroupLines", "column": "debit", "left": 7600, "top": 0, "width": 1000, "height": 285 } ] }
  } ],
  "detail": { "name": "Section1", "member": "lines", "height": 300, "controls": [
    { "type": "field", "name": "Desc", "column": "desc", "canGrow": true, "left": 0, "top": 0, "width": 3000, "height": 285 },
    { "type": "field", "name": "Debit", "column": "debit", "format": "#,##0.00;(#,##0.00)", "align": "right",
      "left": 6000, "top": 0, "width": 1500, "height": 285 },
    { "type": "field", "name": "When", "column": "trandate", "format": "dd-MM-yyyy", "left": 3100, "top": 0,
      "width": 1200, "height": 285 } ] },
  "pageFooter": { "name": "Section3", "height": 400, "controls": [
    { "type": "line", "name": "Rule", "left": 0, "top": 50, "width": 9000, "height": 0 },
    { "name": "DateLbl", "caption": "Date %d", "left": 0, "top": 100, "width": 2000, "height": 240 },
    { "name": "PageLbl", "caption": "Page  %p  of  %P", "align": "centre", "left": 3500, "top": 100,
      "width": 2000, "height": 240 } ] },
  "reportFooter": { "name": "Section5", "height": 400, "controls": [
    { "name": "TtlLbl", "caption": "Totals", "left": 0, "top": 0, "width": 2000, "height": 285 },
    { "type": "sum", "name": "ReportDebit", "column": "debit", "format": "#,##0.00;(#,##0.00)", "align": "right",
      "left": 6000, "top": 0, "width": 1500, "height": 285 },
    { "type": "count", "name": "ReportLines", "column": "debit", "left": 7600, "top": 0, "width": 1000, "height": 285 } ] }
})json";

RowSet lines(const QList<QVariantList>& values)
{
    RowSet r({QStringLiteral("Desc"), QStringLiteral("Debit"), QStringLiteral("TranDate")});
    for (const QVariantList& v : values)
        r.addRow(v);
    r.acceptChanges();
    return r;
}

RowSet accounts(const QList<std::pair<QString, RowSet>>& list)
{
    RowSet r({QStringLiteral("AccName"), QStringLiteral("Lines")});
    for (const auto& [name, children] : list)
        r.addRow({name, QVariant::fromValue(children)});
    r.acceptChanges();
    return r;
}

RowSet manyLines(int n)
{
    QList<QVariantList> values;
    for (int i = 1; i <= n; ++i)
        values.append({QStringLiteral("line %1").arg(i), i, QStringLiteral("2024-03-05")});
    return lines(values);
}

report::Report ledger(RowSet data)
{
    report::Report r;
    r.layout = report::parseLayout(LedgerLayout, QStringLiteral("ledger"));
    r.data = std::move(data);
    r.printDate = QDate(2024, 3, 5);
    return r;
}

const report::Item& only(const report::Page& page, const QString& name)
{
    const report::Item* item = page.find(name);
    if (!item)
        throw std::runtime_error("no item " + name.toStdString());
    return *item;
}

QList<const report::Item*> all(const report::PageModel& model, const QString& name)
{
    QList<const report::Item*> found;
    for (const report::Page& page : model.pages) {
        for (const report::Item& item : page.items) {
            if (item.name == name)
                found.append(&item);
        }
    }
    return found;
}

bool ownersAlone(const QString& file)
{
    namespace fs = std::filesystem;
    return fs::status(QFile::encodeName(file).toStdString()).permissions() == (fs::perms::owner_read | fs::perms::owner_write);
}

// The ledger layout without its group: the lines as the detail's rows.
report::Report flatLedger(RowSet data)
{
    report::Report r = ledger(std::move(data));
    r.layout.groups.clear();
    r.layout.detailMember.clear();
    return r;
}

// The rows handed over `size` at a time, as a print reads them from the
// database; `read` counts the batches handed over.
report::RowBatches inBatches(const RowSet& rows, int size, int* read = nullptr)
{
    return [rows, size, read](const report::BatchVisit& visit) {
        for (int first = 0; first < rows.count(); first += size) {
            RowSet batch(rows.columns());
            for (int i = first; i < std::min(rows.count(), first + size); ++i)
                batch.addRow(rows.rowValues(i));
            batch.acceptChanges();
            if (read)
                ++*read;
            if (!visit(batch, std::min(rows.count(), first + size), rows.count()))
                return false;
        }
        return true;
    };
}

// The rows handed over `size` at a time as inBatches does, the book lost
// after `given` batches of each of the first `lost` reads: a server that
// goes away while a long print is laid out, and comes back. `reads` counts
// the reads begun.
report::RowBatches lostPartWay(const RowSet& rows, int size, int given, int lost, int* reads)
{
    const report::RowBatches batches = inBatches(rows, size);
    return [batches, given, lost, reads](const report::BatchVisit& visit) {
        const bool losing = ++*reads <= lost;
        int handed = 0;
        return batches([&](const RowSet& batch, int done, int total) {
            if (losing && handed++ == given)
                throw kavri::db::DbError(kavri::db::DbError::Kind::Lost,
                                         QStringLiteral("server closed the connection unexpectedly"));
            return visit(batch, done, total);
        });
    };
}

// Asks the user what the script answers, noting the preview's page count as
// it reads behind the question.
struct AnsweringUser : kavri::MessageRecorder {
    std::function<void()> asked;

    using MessageRecorder::confirm;
    bool confirm(const QString& title, const QString& text, Icon icon) override
    {
        if (asked)
            asked();
        return MessageRecorder::confirm(title, text, icon);
    }
};

QString shownCount(const QWidget& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("pageCount"))->text();
}

bool canPrintOrSave(const QWidget& preview)
{
    return preview.findChild<QAction*>(QStringLiteral("print"))->isEnabled()
           || preview.findChild<QAction*>(QStringLiteral("saveAsPdf"))->isEnabled();
}

// Lines whose descriptions now and then need two lines, so that pages break
// at different rows than a plain count gives.
RowSet mixedLines(int n)
{
    QList<QVariantList> values;
    for (int i = 1; i <= n; ++i) {
        const QString desc = i % 7 == 0 ? QStringLiteral("line %1 with a description long enough to take two lines").arg(i)
                                        : QStringLiteral("line %1").arg(i);
        values.append({desc, i % 5 == 0 ? QVariant() : QVariant(i * 1.25), QStringLiteral("2024-03-05")});
    }
    return lines(values);
}

RowSet manyAccounts(int n)
{
    QList<std::pair<QString, RowSet>> list;
    for (int a = 1; a <= n; ++a)
        list.append({QStringLiteral("Account %1").arg(a), mixedLines(a % 6 == 0 ? 0 : a * 9 % 50)});
    return accounts(list);
}

// The same accounts as one row per line carrying its account, and a row
// without a line for an account without lines.
RowSet flattened(const RowSet& accounts)
{
    RowSet flat({QStringLiteral("AccName"), QStringLiteral("Line"), QStringLiteral("Desc"), QStringLiteral("Debit"),
                 QStringLiteral("TranDate")});
    for (int a = 0; a < accounts.count(); ++a) {
        const RowSet lines = accounts.value(a, u"Lines").value<RowSet>();
        const QVariant name = accounts.value(a, u"AccName");
        if (lines.isEmpty())
            flat.addRow({name, QVariant(), QVariant(), QVariant(), QVariant()});
        for (int i = 0; i < lines.count(); ++i)
            flat.addRow({name, i + 1, lines.value(i, u"Desc"), lines.value(i, u"Debit"), lines.value(i, u"TranDate")});
    }
    flat.acceptChanges();
    return flat;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void brokenLayoutsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{ \"name\": ") << "ledger: ";
        QTest::newRow("misspelt key") << QByteArray(R"({ "detail": { "hieght": 10 } })")
                                      << "ledger.detail: unknown key \"hieght\".";
        QTest::newRow("unknown control type")
            << QByteArray(R"({ "detail": { "controls": [ { "type": "chart" } ] } })")
            << "ledger.detail.controls[0]: \"type\" cannot be chart.";
        QTest::newRow("bad colour") << QByteArray(R"({ "detail": { "controls": [ { "back": "greyish" } ] } })")
                                    << "ledger.detail.controls[0]: \"back\" is not a colour: greyish.";
        QTest::newRow("field without column")
            << QByteArray(R"({ "detail": { "controls": [ { "type": "field", "name": "x" } ] } })")
            << "ledger.detail.controls[0]: a field or sum needs a \"column\".";
        QTest::newRow("grouped detail without member")
            << QByteArray(R"({ "groups": [ { } ], "detail": { } })")
            << "ledger: every inner group and the detail of a grouped layout name their member.";
        QTest::newRow("height as text") << QByteArray(R"({ "detail": { "height": "290" } })")
                                        << "ledger.detail: \"height\" must be a number.";
    }

    void brokenLayoutsAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            report::parseLayout(json, QStringLiteral("ledger"));
            QFAIL("the layout was accepted");
        } catch (const report::LayoutError& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }

    void everyLayoutOfTheProgramLoads()
    {
        const QStringList files = kavri::layouts::all();
        QVERIFY(files.contains(QStringLiteral(":/layouts/accounts/AccList.json")));
        for (const QString& file : files) {
            const report::Layout layout = report::loadLayout(file);
            QCOMPARE(file.section(QLatin1Char('/'), -1), layout.name + QStringLiteral(".json"));
            QVERIFY2(!layout.title.isEmpty(), qPrintable(file));
        }
    }

    void fieldFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped amount") << QVariant(1234.5) << "#,##0.00;(#,##0.00)" << "1,234.50";
        QTest::newRow("negative amount") << QVariant(-12.0) << "0.00;(0.00)" << "(12.00)";
        QTest::newRow("amount stored as text") << QVariant(QStringLiteral("99.5")) << "0.00" << "99.50";
        QTest::newRow("null amount prints blank") << QVariant() << "#,##0.00;(#,##0.00)" << "";
        QTest::newRow("document number") << QVariant(17.0) << "0" << "17";
        QTest::newRow("whole number as stored") << QVariant(12001) << "" << "12001";
        QTest::newRow("decimal as stored") << QVariant(2.75) << "" << "2.75";
        QTest::newRow("ISO date text") << QVariant(QStringLiteral("2024-03-05")) << "dd-MM-yyyy" << "05-03-2024";
        QTest::newRow("printed date") << QVariant(QDate(2024, 3, 5)) << "mmmm dd, yyyy" << "March 05, 2024";
        QTest::newRow("date with time") << QVariant(QStringLiteral("2024-03-05 14:30:00")) << "d-M-yyyy"
                                        << "5-3-2024";
        QTest::newRow("text in a number format") << QVariant(QStringLiteral("n/a")) << "0.00" << "n/a";
        QTest::newRow("text in a date format") << QVariant(QStringLiteral("soon")) << "dd-MM-yy" << "soon";
    }

    void fieldFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(report::formatValue(value, format), text);
    }

    void groupsAndDetailsPrintInOrder()
    {
        const RowSet data = accounts({{"Cash", lines({{"opening", 100, "2024-03-01"}, {"sale", 50.25, "2024-03-02"}})},
                                      {"Bank", lines({})},
                                      {"Sales", lines({{"cash sale", QVariant(), "2024-03-03"}})}});
        const report::PageModel model = ledger(data).pages();
        QCOMPARE(model.pages.size(), 1);
        QStringList order;
        for (const report::Item& item : model.pages[0].items) {
            if (!item.text.isEmpty() && item.name != QLatin1String("DateLbl") && item.name != QLatin1String("PageLbl"))
                order << item.name + QLatin1Char('=') + item.text;
        }
        QCOMPARE(order, (QStringList{"Caption=Description",
                                     "AccName=Cash", "Desc=opening", "Debit=100.00", "When=01-03-2024",
                                     "Desc=sale", "Debit=50.25", "When=02-03-2024",
                                     "GroupDebit=150.25", "GroupLines=2",
                                     "AccName=Bank", "GroupDebit=0.00", "GroupLines=0",
                                     "AccName=Sales", "Desc=cash sale", "When=03-03-2024",
                                     "GroupDebit=0.00", "GroupLines=0",
                                     "TtlLbl=Totals", "ReportDebit=150.25", "ReportLines=2"}));
    }

    void sectionsFollowOneAnotherDownThePage()
    {
        const report::PageModel model = ledger(accounts({{"Cash", lines({{"a", 1, ""}, {"b", 2, ""}})}})).pages();
        const report::Page& page = model.pages[0];
        QCOMPARE(only(page, "Caption").rect, QRect(1000, 500 + 600, 3000, 285));
        QCOMPARE(only(page, "AccName").rect.top(), 500 + 600 + 300);
        const QList<const report::Item*> desc = all(model, "Desc");
        QCOMPARE(desc[0]->rect.top(), 1400 + 400);
        QCOMPARE(desc[1]->rect.top(), 1400 + 400 + 300);
        QCOMPARE(only(page, "GroupDebit").rect.top(), 1400 + 400 + 600);
        QCOMPARE(only(page, "TtlLbl").rect.top(), 1400 + 400 + 600 + 300);
        QCOMPARE(only(page, "DateLbl").rect.top(), 16838 - 500 - 400 + 100);
        QCOMPARE(model.paper, QSize(11906, 16838));
    }

    void aCanGrowFieldPushesTheNextItemDown()
    {
        const QString longText = QStringLiteral("a description long enough to need several lines in a column "
                                                "three thousand twips wide, so that its band grows");
        report::Report r = ledger(accounts({{"Cash", lines({{longText, 1, ""}, {"short", 2, ""}})}}));
        // Something below the growing text in the same band moves down with it.
        r.layout.detail.controls.append(r.layout.detail.controls[1]);
        r.layout.detail.controls.last().name = QStringLiteral("Under");
        r.layout.detail.controls.last().top = 285;
        r.layout.detail.height = 600;
        const report::PageModel model = r.pages();

        const QList<const report::Item*> desc = all(model, "Desc");
        const QList<const report::Item*> under = all(model, "Under");
        const int grown = desc[0]->rect.height();
        QVERIFY2(desc[0]->lines.size() >= 3, qPrintable(desc[0]->lines.join('|')));
        QVERIFY(grown > 285);
        QCOMPARE(desc[0]->lines.join(QLatin1Char(' ')), longText);
        QCOMPARE(under[0]->rect.top(), desc[0]->rect.top() + grown);
        QCOMPARE(all(model, "Debit")[0]->rect.top(), desc[0]->rect.top()); // beside it: stays
        QCOMPARE(desc[1]->rect.top(), desc[0]->rect.top() + 600 + (grown - 285));
        QCOMPARE(desc[1]->rect.height(), 285);
        QCOMPARE(under[1]->rect.top(), desc[1]->rect.top() + 285);
    }

    void aTextThatDoesNotGrowKeepsItsBox()
    {
        report::Report r = ledger(accounts({{"Cash", lines({{QString(200, QLatin1Char('x')), 1, ""}})}}));
        r.layout.detail.controls[0].canGrow = false;
        const report::PageModel model = r.pages();
        const report::Item* desc = all(model, "Desc")[0];
        QCOMPARE(desc->rect.height(), 285);
        QCOMPARE(desc->lines.size(), 1);
        QCOMPARE(all(model, "AccName").size(), 1);
    }

    void pageNumbersWhenTheReportSpansPages()
    {
        const report::PageModel model = ledger(accounts({{"Cash", manyLines(120)}})).pages();
        QCOMPARE(model.pages.size(), 3);
        QCOMPARE(model.texts("PageLbl"), (QStringList{"Page  1  of  3", "Page  2  of  3", "Page  3  of  3"}));
        QCOMPARE(model.texts("DateLbl"), QStringList(3, QStringLiteral("Date 05-03-2024")));
        QCOMPARE(model.texts("CoName").size(), 1);
        QCOMPARE(model.texts("Caption").size(), 3);
        QCOMPARE(model.texts("Desc").size(), 120);
        QCOMPARE(model.pages[2].texts("ReportDebit"), QStringList{"7,260.00"});
        // No band runs into the page footer.
        for (const report::Page& page : model.pages) {
            for (const report::Item& item : page.items) {
                if (item.section != QLatin1String("Section3"))
                    QVERIFY(item.rect.bottom() < 16838 - 500 - 400);
            }
        }
    }

    void aGroupHeaderThatKeepsTogetherGoesOverWithItsFirstLine()
    {
        // 44 lines fill the first page almost to its foot: the next header has
        // room for itself but not for its first line.
        const report::PageModel model =
            ledger(accounts({{"Cash", manyLines(44)}, {"Bank", manyLines(2)}})).pages();
        const QList<const report::Item*> names = all(model, "AccName");
        QCOMPARE(names.size(), 2);
        QCOMPARE(model.pages[1].texts("AccName"), QStringList{"Bank"});
        QCOMPARE(model.pages[0].texts("GroupDebit").size(), 1);

        report::Report loose = ledger(accounts({{"Cash", manyLines(44)}, {"Bank", manyLines(2)}}));
        loose.layout.groups[0].header.keepTogether = false;
        QCOMPARE(loose.pages().pages[0].texts("AccName"), (QStringList{"Cash", "Bank"}));
    }

    void aPageBreakAfterEachGroup()
    {
        report::Report r = ledger(accounts({{"Cash", manyLines(2)}, {"Bank", manyLines(1)}, {"Sales", manyLines(1)}}));
        r.layout.section(u"section7").pageBreakAfter = true;
        const report::PageModel model = r.pages();
        QCOMPARE(model.pages.size(), 4);
        QCOMPARE(model.pages[0].texts("AccName"), QStringList{"Cash"});
        QCOMPARE(model.pages[2].texts("AccName"), QStringList{"Sales"});
        QCOMPARE(model.pages[3].texts("ReportDebit"), QStringList{"5.00"});
        QCOMPARE(model.texts("PageLbl").last(), QStringLiteral("Page  4  of  4"));
    }

    void startUpChangesCaptionsVisibilityAndPlaces()
    {
        report::Report r = ledger(accounts({{"Cash", manyLines(1)}}));
        r.layout.setCaption(u"coname", QStringLiteral("Kavri Traders"));
        r.layout.setVisible(u"Caption", false);
        r.layout.control(u"Section5", u"TtlLbl").left = 500;
        r.layout.margins.top = 1000;
        r.layout.orientation = report::Orientation::Landscape;
        const report::PageModel model = r.pages();
        const report::Page& page = model.pages[0];
        QCOMPARE(only(page, "CoName").text, QStringLiteral("Kavri Traders"));
        QCOMPARE(only(page, "CoName").rect.top(), 1000);
        QVERIFY(!page.find("Caption"));
        QCOMPARE(only(page, "TtlLbl").rect.left(), 1500);
        QCOMPARE(model.paper, QSize(16838, 11906));
        QCOMPARE(model.pageLayout.orientation(), QPageLayout::Landscape);
        QVERIFY_THROWS_EXCEPTION(report::LayoutError, r.layout.control(u"NoSuchLabel"));
    }

    void aFieldReadsItsGroupRow()
    {
        report::Report r = ledger(accounts({{"Cash", manyLines(1)}}));
        report::Control name = r.layout.groups[0].header.controls[1];
        name.name = QStringLiteral("AccAgain");
        r.layout.detail.controls.append(name);
        QCOMPARE(r.pages().texts("AccAgain"), QStringList{"Cash"});
    }

    void aColumnTheRowsDoNotHaveIsAnError()
    {
        report::Report r = ledger(accounts({{"Cash", manyLines(1)}}));
        r.layout.control(u"Debit").column = QStringLiteral("credit");
        QVERIFY_THROWS_EXCEPTION(report::LayoutError, r.pages());
    }

    void noRowsStillPrintsTheHeadingsAndZeroTotals()
    {
        const report::PageModel model = ledger(accounts({})).pages();
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(model.texts("ReportDebit"), QStringList{"0.00"});
        QCOMPARE(model.texts("PageLbl"), QStringList{"Page  1  of  1"});
    }

    void aRollIsAsLongAsItsContent()
    {
        report::Report r = ledger(accounts({{"Cash", manyLines(80)}}));
        r.layout.paper = report::Paper::Roll80;
        r.layout.pageFooter.height = 0;
        r.layout.pageFooter.controls.clear();
        const report::PageModel model = r.pages();
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(model.paper.width(), 4535);
        const int content = 600 + 300 + 400 + 80 * 300 + 300 + 400;
        QCOMPARE(model.paper.height(), 500 + content + 500);
        QCOMPARE(qRound(model.pageLayout.pageSize().size(QPageSize::Millimeter).width()), 80);
    }

    void aLayoutRenderedToPdfHoldsItsTexts()
    {
        QTemporaryDir dir;
        report::Report r = ledger(accounts({{"Cash in Hand", manyLines(60)}}));
        r.layout.setCaption(u"CoName", QStringLiteral("Kavri Traders"));
        const QString file = dir.filePath(QStringLiteral("ledger.pdf"));
        QVERIFY(!report::writePdf(r.pages(), file));
        const QString text = kavri::test::pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext could not read the file");
        QVERIFY(text.contains(QLatin1String("Kavri Traders")));
        QVERIFY(text.contains(QLatin1String("Cash in Hand")));
        QVERIFY(text.contains(QLatin1String("line 60")));
        QVERIFY(text.contains(QLatin1String("1,830.00")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Page\\s+2\\s+of\\s+2"))));
        QVERIFY(text.contains(QLatin1String("Date 05-03-2024")));
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
    }

    // A subject line prints underlined: the flag is read and printed.
    void anUnderlinedTextPrintsUnderlined()
    {
        report::Report r;
        r.layout = report::parseLayout(R"json({"name": "Subject", "width": 9000,
          "pageHeader": {"name": "Section2", "height": 300, "controls": [
            {"name": "SubjLbl", "caption": "Offer", "left": 0, "top": 0, "width": 3000, "height": 285,
             "font": {"size": 12, "bold": true, "underline": true}},
            {"name": "Plain", "caption": "Plain", "left": 3000, "top": 0, "width": 3000, "height": 285,
             "font": {"size": 12, "bold": true}}]}})json",
                                       QStringLiteral("subject"));
        const report::PageModel model = r.pages();
        const report::Item& subject = only(model.pages.at(0), QStringLiteral("SubjLbl"));
        const report::Item& plain = only(model.pages.at(0), QStringLiteral("Plain"));
        QVERIFY(subject.font.underline);
        QVERIFY(report::printFont(subject.font).underline());
        QVERIFY(!report::printFont(plain.font).underline()); // the same face otherwise, made apart
    }

    void aPdfThatCannotBeWrittenSaysWhy()
    {
        QTemporaryDir dir;
        const kavri::Outcome failed =
            report::writePdf(ledger(accounts({})).pages(), dir.filePath(QStringLiteral("missing/out.pdf")));
        QVERIFY(failed);
        QCOMPARE(failed->title, QStringLiteral("Cannot Save"));
        QVERIFY(failed->text.startsWith(QStringLiteral("The PDF file could not be saved as ")));
    }

    void aPictureShowsOnlyWhenItsFileExists()
    {
        QTemporaryDir dir;
        const QString logoFile = dir.filePath(report::LogoFile);
        report::Report r = ledger(accounts({}));
        report::Control logo;
        logo.kind = report::ControlKind::Picture;
        logo.name = QStringLiteral("Logo");
        logo.width = 2592;
        logo.height = 1584;
        r.layout.reportHeader.controls.append(logo);

        QVERIFY(!report::loadPicture(r.layout.control(u"Logo"), logoFile));
        QVERIFY(r.pages().pages[0].find("Logo")->picture.isNull());

        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(logoFile, "JPG"));
        QVERIFY(report::loadPicture(r.layout.control(u"Logo"), logoFile));
        const report::PageModel model = r.pages();
        QCOMPARE(model.pages[0].find("Logo")->picture.size(), QSize(300, 100));

        const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
        QVERIFY(!report::writePdf(model, pdf));
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished());
        const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3); // two heading lines and the logo
        QVERIFY(rows[2].contains(QRegularExpression(QStringLiteral("\\b300\\s+100\\b"))));
    }

    void code39BarsFollowTheirPatterns()
    {
        // "*" is narrow bar, wide space, narrow bar, narrow space, wide bar,
        // narrow space, wide bar, narrow space, narrow bar.
        const QList<QRectF> bars = report::code39Bars(QStringLiteral("*"), QRectF(0, 0, 1000, 400), 10);
        QCOMPARE(bars.size(), 5);
        QCOMPARE(bars[0], QRectF(425, 0, 10, 400));
        QCOMPARE(bars[1].left() - bars[0].right(), 30.0);
        QCOMPARE(bars[2].width(), 30.0);
        QCOMPARE(bars[3].width(), 30.0);
        QCOMPARE(bars[4].right(), 425.0 + 15 * 10);

        const QList<QRectF> code = report::code39Bars(QStringLiteral("*ab-1*"), QRectF(0, 0, 500, 400), 10);
        QCOMPARE(code.size(), 6 * 5);
        QVERIFY(code.first().left() > -0.001 && code.last().right() < 500.001); // narrowed to fit its frame
        QVERIFY(report::code39Bars(QStringLiteral("#"), QRectF(0, 0, 1000, 400), 10).isEmpty());
    }

    // Printed to a file through the preview's own print button (the print
    // dialog's "Print to File"), the PDF is its owner's alone too.
    void thePreviewsPrintToAFileIsItsOwnersAlone()
    {
        kavri::MessageRecorder messages;
        report::ReportPreview preview(ledger(accounts({{"Cash in Hand", manyLines(3)}})).pages(), messages);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        preview.printOn(printer);
        const auto perms = QFileInfo(file).permissions();
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner));
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                           | QFileDevice::WriteOther)));
        QVERIFY(kavri::test::pdfText(file).contains(QLatin1String("Cash in Hand")));
    }

    // A print that reads its rows a batch at a time prints the same pages as
    // the whole rows at once, whatever the batch.
    void batchesPrintTheSamePagesAsTheWholeRows_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("batch");
        QTest::newRow("lines, one at a time") << false << 1;
        QTest::newRow("lines, 7 at a time") << false << 7;
        QTest::newRow("lines, more than a page") << false << 75;
        QTest::newRow("accounts, one at a time") << true << 1;
        QTest::newRow("accounts, 4 at a time") << true << 4;
        QTest::newRow("accounts, page breaks after each") << true << 3;
    }

    void batchesPrintTheSamePagesAsTheWholeRows()
    {
        QFETCH(bool, grouped);
        QFETCH(int, batch);
        const RowSet rows = grouped ? manyAccounts(23) : mixedLines(400);
        report::Report whole = grouped ? ledger(rows) : flatLedger(rows);
        if (QByteArray(QTest::currentDataTag()).contains("page breaks"))
            whole.layout.section(u"section7").pageBreakAfter = true;
        report::Report streamed = whole;
        streamed.data = RowSet();
        streamed.batches = inBatches(rows, batch);

        const report::PageModel expected = whole.pages();
        QVERIFY(expected.pages.size() > 3);
        QCOMPARE(placesAndTexts(streamed.pages()), placesAndTexts(expected));

        QList<report::Page> oneByOne;
        QVERIFY(streamed.eachPage([&](report::Page page, int number) {
            oneByOne.append(std::move(page));
            return number == oneByOne.size();
        }));
        QCOMPARE(*streamed.pageCount, int(expected.pages.size()));
        report::PageModel laid = expected;
        laid.pages = oneByOne;
        QCOMPARE(placesAndTexts(laid), placesAndTexts(expected));
    }

    // Groups broken where their key changes, from rows that carry them, print
    // the same pages as the groups read from chapters.
    void groupsBrokenByTheirKeysPrintAsChapters_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<bool>("breakAfter");
        QTest::newRow("one at a time") << 1 << false;
        QTest::newRow("more than a page") << 80 << false;
        QTest::newRow("page breaks after each") << 13 << true;
    }

    void groupsBrokenByTheirKeysPrintAsChapters()
    {
        QFETCH(int, batch);
        QFETCH(bool, breakAfter);
        const RowSet shaped = manyAccounts(23);
        report::Report chapters = ledger(shaped);
        chapters.layout.section(u"section7").pageBreakAfter = breakAfter;
        report::Report broken = chapters;
        broken.data = RowSet();
        broken.batches = inBatches(flattened(shaped), batch);
        broken.groupKeys = QStringList{QStringLiteral("AccName")};
        broken.detailColumn = QStringLiteral("Line");
        const report::PageModel expected = chapters.pages();
        QVERIFY(expected.pages.size() > 3);
        QVERIFY(expected.texts("GroupDebit").contains(QStringLiteral("0.00")));
        QCOMPARE(placesAndTexts(broken.pages()), placesAndTexts(expected));
    }

    // Each page's "Page N of M" is right when the pages are handed on one at
    // a time (M counted first), and the footers hold the sums of their rows.
    void streamedPagesNumberTheirCountAndSumTheirRows()
    {
        const RowSet rows = manyAccounts(17);
        report::Report r = ledger(RowSet());
        r.batches = inBatches(rows, 2);
        QStringList numbers;
        QStringList groupSums;
        QString total;
        QVERIFY(r.eachPage([&](report::Page page, int) {
            numbers << page.texts("PageLbl");
            groupSums << page.texts("GroupDebit");
            if (!page.texts("ReportDebit").isEmpty())
                total = page.texts("ReportDebit").constFirst();
            return true;
        }));
        const int pages = int(numbers.size());
        QVERIFY(pages > 3);
        for (int p = 0; p < pages; ++p)
            QCOMPARE(numbers[p], QStringLiteral("Page  %1  of  %2").arg(p + 1).arg(pages));

        double all = 0;
        QStringList expected;
        for (int a = 0; a < rows.count(); ++a) {
            const RowSet lines = rows.value(a, u"Lines").value<RowSet>();
            double sum = 0;
            for (int i = 0; i < lines.count(); ++i)
                sum += lines.value(i, u"Debit").toDouble();
            expected << kavri::fmt::number(sum, QStringLiteral("#,##0.00;(#,##0.00)"));
            all += sum;
        }
        QCOMPARE(groupSums, expected);
        QCOMPARE(total, kavri::fmt::number(all, QStringLiteral("#,##0.00;(#,##0.00)")));
    }

    // A sum the caller gives (from SQL) prints in place of the rows' sum.
    void aReportTotalMayBeGiven()
    {
        report::Report r = flatLedger(RowSet());
        r.batches = inBatches(mixedLines(30), 4);
        r.totals.insert(QStringLiteral("reportdebit"), 1234.5);
        QCOMPARE(r.pages().texts("ReportDebit"), QStringList{"1,234.50"});
    }

    // A PDF is written a page at a time, its owner's alone; stopped half way,
    // nothing stands under its name and no part of it is left beside.
    void aPdfWrittenPageByPageIsItsOwnersOrNothing()
    {
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        QVERIFY(!report::writePdf(ledger(accounts({{"Cash", manyLines(60)}})).pages(), whole));
        QVERIFY(ownersAlone(whole));

        int read = 0;
        report::Report r = flatLedger(RowSet());
        r.batches = inBatches(mixedLines(600), 50, &read);
        const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
        QVERIFY(report::writePdf(r, streamed).done());
        QVERIFY(ownersAlone(streamed));
        const QString text = kavri::test::pdfText(streamed);
        QCOMPARE(text.count(QLatin1Char('\f')), *r.pageCount);
        QVERIFY(text.contains(QStringLiteral("line 600")));

        read = 0;
        const QString stopped = dir.filePath(QStringLiteral("stopped.pdf"));
        const report::PdfWritten cancelled =
            report::writePdf(r, stopped, [](int done, int) { return done < 200; });
        QVERIFY(cancelled.cancelled);
        QVERIFY(!cancelled.failed);
        QCOMPARE(read, 4);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"streamed.pdf", "whole.pdf"}));
    }

    // The preview of a print read in batches shows its first page while the
    // rest are laid out behind it, and closing it stops the reading.
    void thePreviewLaysOutBehindItsFirstPageAndStopsWhenClosed()
    {
        kavri::MessageRecorder messages;
        kavri::WindowHost host;
        int read = 0;
        const RowSet rows = mixedLines(3000);
        report::Report r = flatLedger(RowSet());
        r.batches = inBatches(rows, 100, &read);
        int firstShown = 0;
        bool finished = false;
        int turned = -1;
        QString total;
        host.setModalRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
            bool closed = false;
            // The user reads the first page and turns it while the rest are
            // laid out, then closes the preview.
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, preview, [&] {
                if (preview->laidOut() < 2 || closed)
                    return;
                firstShown = read;
                if (preview->findChild<QSpinBox*>(QStringLiteral("pageBox"))->value() != 1)
                    return;
                QTest::keyClick(preview, Qt::Key_PageDown);
                turned = preview->currentPage();
                total = preview->findChild<QLabel*>(QStringLiteral("pageCount"))->text();
                closed = true;
                preview->reject();
            });
            user.start(0);
            preview->show();
            finished = QTest::qWaitFor([&] { return closed && !preview->isVisible(); }, 10000);
            return int(QDialog::Rejected);
        });
        r.countPages();
        const int counted = read;
        QCOMPARE(counted, 30);
        read = 0;
        report::showPreview(host, r, messages);
        QVERIFY(finished);
        QCOMPARE(total, QStringLiteral(" of %1 ").arg(*r.pageCount));
        QVERIFY(*r.pageCount > 40);
        QCOMPARE(turned, 1);
        QVERIFY2(firstShown < 30, qPrintable(QString::number(firstShown)));
        QVERIFY2(read < 30, qPrintable(QString::number(read)));
        QVERIFY(messages.shown().isEmpty());
    }

    // A print not counted first shows its first page at once, reading "of
    // ..." for the number of pages until its last page is laid out; then the
    // page shown and every page read the number, and the pages are those of
    // the print counted first.
    void thePreviewOfAPrintNotCountedFillsInItsNumberOfPages()
    {
        kavri::MessageRecorder messages;
        kavri::WindowHost host;
        int read = 0;
        const RowSet rows = mixedLines(1500);
        report::Report r = flatLedger(RowSet());
        r.batches = inBatches(rows, 100, &read);
        QString firstFooter;
        int readAtFirst = -1;
        QString lastFooter;
        QStringList previewed;
        const auto footer = [](const report::Page& page) {
            for (const report::Item& item : page.items)
                if (item.name == QLatin1String("PageLbl"))
                    return item.text;
            return QString();
        };
        host.setModalRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, preview, [&] {
                if (readAtFirst < 0 && preview->laidOut() > 0) {
                    readAtFirst = read;
                    firstFooter = footer(preview->pageAt(0));
                }
            });
            user.start(0);
            preview->show();
            if (!QTest::qWaitFor([&] { return preview->complete(); }, 20000))
                return int(QDialog::Rejected);
            lastFooter = footer(preview->pageAt(0));
            previewed = placesAndTexts(preview->pages());
            return int(QDialog::Rejected);
        });
        report::showPreview(host, r, messages);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY2(readAtFirst >= 0 && readAtFirst < 15, qPrintable(QString::number(readAtFirst)));
        report::Report counted = flatLedger(rows);
        const report::PageModel expected = counted.pages();
        QVERIFY(expected.pages.size() > 20);
        QCOMPARE(firstFooter, QStringLiteral("Page  1  of  ..."));
        QCOMPARE(lastFooter, QStringLiteral("Page  1  of  %1").arg(expected.pages.size()));
        QCOMPARE(previewed, placesAndTexts(expected));
    }

    // A print whose rows the book stopped giving (the server lost part way)
    // said so in a box titled with the report's name, then read "of 12
    // (laying out)" for good, its Print and Save as PDF never enabled, also
    // once the server was back. It says where it stopped and why, and asks
    // whether to lay it out again: Yes lays it out again from its first page
    // (again if the book is still away), No closes the preview; while it asks,
    // nothing reads as being laid out, and a part is never printable.
    void aPrintTheBookStopsShortIsLaidOutAgainOrClosed_data()
    {
        QTest::addColumn<int>("lost");
        QTest::addColumn<QList<kavri::Messages::Answer>>("answers");
        QTest::addColumn<bool>("whole");
        using A = kavri::Messages::Answer;
        QTest::newRow("laid out again") << 1 << QList<A>{A::Yes} << true;
        QTest::newRow("still away, then back") << 2 << QList<A>{A::Yes, A::Yes} << true;
        QTest::newRow("closed") << 1 << QList<A>{A::No} << false;
        QTest::newRow("still away, then closed") << 2 << QList<A>{A::Yes, A::No} << false;
    }

    void aPrintTheBookStopsShortIsLaidOutAgainOrClosed()
    {
        QFETCH(int, lost);
        QFETCH(QList<kavri::Messages::Answer>, answers);
        QFETCH(bool, whole);
        AnsweringUser user;
        for (kavri::Messages::Answer a : answers)
            user.answer(a);
        kavri::WindowHost host;
        int reads = 0;
        const RowSet rows = mixedLines(600);
        report::Report r = flatLedger(RowSet());
        r.batches = lostPartWay(rows, 50, 3, lost, &reads);
        QStringList countsAsked;
        bool printableAsked = false;
        bool ended = false;
        bool closed = false;
        QString countAtEnd;
        bool printableAtEnd = false;
        QStringList previewed;
        host.setModalRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
            user.asked = [&] {
                countsAsked << shownCount(*preview);
                printableAsked = printableAsked || canPrintOrSave(*preview);
            };
            preview->show();
            ended = QTest::qWaitFor([&] { return preview->complete() || !preview->isVisible(); }, 20000);
            closed = !preview->isVisible();
            countAtEnd = shownCount(*preview);
            printableAtEnd = canPrintOrSave(*preview);
            if (preview->complete())
                previewed = placesAndTexts(preview->pages());
            return preview->result();
        });
        report::showPreview(host, r, user);
        QVERIFY(ended);
        const report::PageModel expected = flatLedger(rows).pages();
        const int pagesBefore = int(expected.pages.size()) * 150 / 600; // the pages of the first 150 rows
        QCOMPARE(user.shown().size(), lost);
        for (const kavri::MessageRecorder::Shown& asked : user.shown()) {
            QCOMPARE(asked.kind, kavri::MessageRecorder::Shown::Kind::Confirm);
            QCOMPARE(asked.title, QStringLiteral("Cannot Print"));
            const QRegularExpression said(QStringLiteral(
                "^The print stopped after page (\\d+), before its end\\. The database server does not answer.*"
                "\\n\\nLay the print out again\\? No closes the preview\\.$"), QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch match = said.match(asked.text);
            QVERIFY2(match.hasMatch(), qPrintable(asked.text));
            QVERIFY2(std::abs(match.captured(1).toInt() - pagesBefore) <= 1, qPrintable(asked.text));
        }
        QCOMPARE(countsAsked.size(), lost);
        for (const QString& count : countsAsked)
            QVERIFY2(count.endsWith(QLatin1String(" (stopped) ")), qPrintable(count));
        QVERIFY(!printableAsked);
        QCOMPARE(reads, whole ? lost + 1 : lost);
        QCOMPARE(closed, !whole);
        QCOMPARE(printableAtEnd, whole);
        if (whole) {
            QCOMPARE(countAtEnd, QStringLiteral(" of %1 ").arg(expected.pages.size()));
            QCOMPARE(previewed, placesAndTexts(expected));
        }
    }

    // A PDF asked of a print the book stops short is not written, the
    // failure said; asked again once the book is back, it is written whole
    // (the pass that failed was not the end of the print).
    void aPdfOfAPrintTheBookStopsShortIsWrittenWholeOrNot()
    {
        QTemporaryDir dir;
        kavri::MessageRecorder messages;
        int reads = 0;
        const RowSet rows = mixedLines(300);
        report::Report r = flatLedger(RowSet());
        r.batches = lostPartWay(rows, 50, 2, 1, &reads);
        report::ReportPreview preview(r, messages);
        const QString file = dir.filePath(QStringLiteral("ledger.pdf"));
        QVERIFY(!preview.writeTo(file));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Cannot Print"));
        QVERIFY2(messages.last().text.startsWith(QLatin1String("The print stopped after page ")), qPrintable(messages.last().text));
        QVERIFY(!preview.complete());
        QVERIFY(preview.writeTo(file));
        QCOMPARE(kavri::test::pdfText(file).count(QLatin1Char('\f')), flatLedger(rows).pages().pages.size());
        QCOMPARE(reads, 2);
    }

    // PageDown and PageUp turn the pages (with Ctrl, to the last and the
    // first) wherever the focus is in the preview: on the page number it
    // opens with, on the page, or on the window.
    void thePageKeysTurnThePagesWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("the page number") << QStringLiteral("pageBox");
        QTest::newRow("the page") << QStringLiteral("page");
        QTest::newRow("the window") << QString();
    }

    void thePageKeysTurnThePagesWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        kavri::MessageRecorder messages;
        report::ReportPreview preview(ledger(accounts({{"Cash", manyLines(150)}})).pages(), messages);
        preview.show();
        QWidget* target = &preview;
        if (focus == u"pageBox")
            target = preview.findChild<QSpinBox*>(QStringLiteral("pageBox"));
        else if (focus == u"page")
            target = preview.findChild<QScrollArea*>();
        QVERIFY(target);
        const int last = int(preview.pages().pages.size()) - 1;
        QVERIFY(last >= 3);
        QTest::keyClick(target, Qt::Key_PageDown);
        QCOMPARE(preview.currentPage(), 1);
        QTest::keyClick(target, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(preview.currentPage(), last);
        QTest::keyClick(target, Qt::Key_PageUp);
        QCOMPARE(preview.currentPage(), last - 1);
        QTest::keyClick(target, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(preview.currentPage(), 0);
        QCOMPARE(preview.findChild<QSpinBox*>(QStringLiteral("pageBox"))->value(), 1);
    }

    void thePreviewIsTitledByItsLayoutAndOpensMaximised_data()
    {
        QTest::addColumn<bool>("inBatches");
        QTest::newRow("rows laid out first") << false;
        QTest::newRow("rows read in batches") << true;
    }

    void thePreviewIsTitledByItsLayoutAndOpensMaximised()
    {
        QFETCH(bool, inBatches);
        kavri::MessageRecorder messages;
        kavri::WindowHost host;
        QString title;
        bool maximised = false;
        bool canSave = false;
        int pages = 0;
        host.setModalRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
            if (!preview)
                return int(QDialog::Rejected);
            title = preview->windowTitle();
            maximised = preview->windowState().testFlag(Qt::WindowMaximized);
            canSave = preview->findChild<QAction*>(QStringLiteral("saveAsPdf")) != nullptr;
            pages = int(preview->pages().pages.size());
            return int(QDialog::Rejected);
        });
        const RowSet rows = accounts({{"Cash", manyLines(60)}});
        report::Report r = ledger(inBatches ? RowSet() : rows);
        if (inBatches)
            r.batches = ::inBatches(rows, 7);
        report::showPreview(host, r, messages);
        QCOMPARE(host.opened(), QStringList{"Ledger"});
        QCOMPARE(title, QStringLiteral("Ledgers"));
        QVERIFY(maximised);
        QVERIFY(canSave);
        QCOMPARE(pages, 2);
    }
};

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
