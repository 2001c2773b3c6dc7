/*
 * Tests what the report windows share in filtering: refusing a ticked filter without a valid
 * choice, turning choices into SQL conditions, listing what can be chosen, and proposing a period.
 * Refusals need only a list of choices, while conditions and lists run against a FilteredBook,
 * built anew for each run so that no test sees another's rows. Its four invoices are spread over
 * parties, employees and dates so that each filter keeps a different, predictable set. The
 * expected numbers in the data rows depend on that constructor, so the two must be changed
 * together.
 */
#include "platform/db/dialect.h"
#include "reports/common/filters.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using reports::Choice;
using reports::Command;
using reports::Filter;
using reports::FilterKind;

namespace {

// Leaves the choice's last value empty. A period needs it as its end day, so the rows that narrow
// by period write the Choice out in full.
Choice ticked(FilterKind kind, bool valid, const QVariant& value = {})
{
    return Choice{kind, true, valid, value, {}};
}

// A book with a few documents of parties in two regions and sub types, by
// two employees of two departments.
struct FilteredBook : test::SignedInBook {
    // Invoices 1 and 4 belong to party 12001002, 2 and 3 to 12001003; employee 1 made 1 and 3,
    // employee 2 made 2 and 4.
    FilteredBook()
    {
        auto& d = db();
        d.exec(QStringLiteral("INSERT INTO regions1 (Region1ID, Region1Name) VALUES (2, 'North'), (3, 'South')"));
        d.exec(QStringLiteral("INSERT INTO regions2 (Region2ID, Region2Name, Region1ID) VALUES"
                              " (2, 'Hills', 2), (3, 'Coast', 3), (4, 'Lakes', 2)"));
        // Ali has no department, so he must appear in the list of employees but add no blank entry
        // to the list of departments.
        d.exec(QStringLiteral("INSERT INTO Employees (EmpID, EmpName, Department) VALUES"
                              " (1, 'Sara', 'Sales'), (2, 'Omar', 'Stores'), (3, 'Ali', NULL)"));
        test::addParty(d, 12001002, QStringLiteral("Ali Traders"));
        test::addParty(d, 12001003, QStringLiteral("Hill Stores"));
        // Only this party is placed in North and its sub region Lakes, so filters on those ids
        // keep invoices 2 and 3.
        d.exec(QStringLiteral("UPDATE AccLevel3 SET Region1ID = 2, Region2ID = 4 WHERE AccCode = 12001003"));
        // Naming std::tuple in the first entry fixes the element type for the others, which are
        // plain braces. Invoice 2 alone is stored with a time of day, for the test of a period's
        // last day.
        for (const auto& [no, party, emp, date] :
             {std::tuple{1, 12001002, 1, "2026-08-01"}, {2, 12001003, 2, "2026-08-15 17:30:00"},
              {3, 12001003, 1, "2026-08-16"}, {4, 12001002, 2, "2026-09-01"}})
            d.insert(QStringLiteral("Transactions"),
                     {QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("DocNo"),
                      QStringLiteral("TranDate"), QStringLiteral("PartyCode2"), QStringLiteral("EmpID")},
                     {32, 1, no, QString::fromLatin1(date), party, emp});
    }

    // The numbers of the sale invoices the filters keep.
    QList<int> kept(const QList<Filter>& filters, const QList<Choice>& choices)
    {
        // The condition's text follows the 32 directly, so it must bring its own leading space and
        // AND, and be empty when nothing is ticked. Its values travel apart from the text, in
        // params. The aliases t, a and e are the ones the filters' columns name, and the left
        // joins keep an invoice whose party or employee has no row.
        const reports::Condition c = reports::filterConditions(filters, choices);
        const db::RowSet rows = db().rows(QStringLiteral("SELECT t.DocNo FROM Transactions t"
                                                         " LEFT JOIN AccLevel3 a ON a.AccCode = t.PartyCode2"
                                                         " LEFT JOIN Employees e ON e.EmpID = t.EmpID"
                                                         " WHERE t.TranType = 32%1 ORDER BY t.DocNo")
                                              .arg(c.sql),
                                          c.params);
        QList<int> numbers;
        for (int i = 0; i < rows.count(); ++i)
            numbers << rows.value(i, 0).toInt();
        return numbers;
    }
};

// The last text of each entry is the column its condition tests. It must use an alias that the
// query in kept() defines, or the statement fails.
const QList<Filter> SaleFilters = {
    {FilterKind::CustomerType, 2, QStringLiteral("Customer Type"), QStringLiteral("a.Level2ID")},
    {FilterKind::Party, 0, QStringLiteral("Customer"), QStringLiteral("t.PartyCode2")},
    {FilterKind::Region, 6, QStringLiteral("Main Region"), QStringLiteral("a.Region1ID")},
    {FilterKind::SubRegion, 7, QStringLiteral("Sub Region"), QStringLiteral("a.Region2ID")},
    {FilterKind::Department, 5, QStringLiteral("Department"), QStringLiteral("e.Department")},
    {FilterKind::Employee, 1, QStringLiteral("Employee"), QStringLiteral("t.EmpID")},
    {FilterKind::Period, 3, QStringLiteral("Period From"), QStringLiteral("t.TranDate")},
};

} // namespace

// Lets QtTest carry a list of choices as a data column. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(QList<kavri::reports::Choice>)

class FiltersTest : public QObject {
    Q_OBJECT

private slots:
    // The first ticked filter without a valid choice refuses, in the one
    // order of every report window and in the command's wording.
    void theFirstInvalidFilterRefuses_data()
    {
        QTest::addColumn<QList<Choice>>("choices");
        // The command travels as an int, which QtTest can store without a further declaration, and
        // is cast back before the call.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title"); // empty: nothing refused
        QTest::addColumn<QString>("text");
        const auto print = int(Command::Print);
        const auto view = int(Command::Display);
        const auto excel = int(Command::Export);
        QTest::newRow("party, view") << QList<Choice>{ticked(FilterKind::Party, false)} << view << "Invalid Party"
                                     << "Select a valid party to view report";
        // The party, employee and category texts follow the command and say print here. The
        // customer type, vendor type, sub region and department rows below also pass Print, yet
        // expect the word view.
        QTest::newRow("party, print") << QList<Choice>{ticked(FilterKind::Party, false)} << print << "Invalid Party"
                                      << "Select a valid party to print report";
        QTest::newRow("party, export reads as view")
            << QList<Choice>{ticked(FilterKind::Party, false)} << excel << "Invalid Party"
            << "Select a valid party to view report";
        QTest::newRow("customer type, print says view")
            << QList<Choice>{ticked(FilterKind::CustomerType, false)} << print << "Invalid Customer Type"
            << "Select a valid customer type to view report";
        QTest::newRow("vendor type") << QList<Choice>{ticked(FilterKind::VendorType, false)} << print
                                     << "Invalid Vendor Type" << "Select a valid vendor type to view report";
        QTest::newRow("employee, print") << QList<Choice>{ticked(FilterKind::Employee, false)} << print
                                         << "Invalid Employee" << "Select a valid employee to print report";
        // A sub region is refused in the words of a region, so the text alone does not tell which
        // of the two failed.
        QTest::newRow("sub region") << QList<Choice>{ticked(FilterKind::SubRegion, false)} << print << "Invalid Region"
                                    << "Select a valid region to view report";
        QTest::newRow("sector") << QList<Choice>{ticked(FilterKind::Sector, false)} << view << "Invalid Sector"
                                << "Select a valid sector to view report";
        QTest::newRow("department") << QList<Choice>{ticked(FilterKind::Department, false)} << print
                                    << "Invalid Department" << "Select a valid department to view report";
        QTest::newRow("category, print") << QList<Choice>{ticked(FilterKind::Category, false)} << print
                                         << "Invalid Category" << "Select a valid item category to print report";
        QTest::newRow("sub-category") << QList<Choice>{ticked(FilterKind::SubCategory, false)} << view
                                      << "Invalid Category" << "Select a valid sub item category to view report";
        // All three choices are invalid and the customer type comes last in the list, yet it is
        // the one reported: the order of the kinds decides, not the order of the choices.
        QTest::newRow("the type before the party, whatever the order given")
            << QList<Choice>{ticked(FilterKind::Employee, false), ticked(FilterKind::Party, false),
                             ticked(FilterKind::CustomerType, false)}
            << view << "Invalid Customer Type" << "Select a valid customer type to view report";
        QTest::newRow("categories first, the employee last")
            << QList<Choice>{ticked(FilterKind::Employee, false), ticked(FilterKind::Region, false),
                             ticked(FilterKind::SubCategory, false)}
            << view << "Invalid Category" << "Select a valid sub item category to view report";
        // The choice is invalid as well as unticked, so only the missing tick can let it pass.
        QTest::newRow("an unticked filter is not tested")
            << QList<Choice>{Choice{FilterKind::Party, false, false, {}, {}}} << view << "" << "";
        QTest::newRow("valid choices pass") << QList<Choice>{ticked(FilterKind::Party, true, 12001002),
                                                             ticked(FilterKind::Employee, true, 1)}
                                            << view << "" << "";
        // Marked invalid on purpose: a period passes whatever its valid flag says.
        QTest::newRow("a period is never refused") << QList<Choice>{ticked(FilterKind::Period, false)} << print << ""
                                                   << "";
        QTest::newRow("a ledger's account is its report's to refuse")
            << QList<Choice>{ticked(FilterKind::Account, false)} << view << "" << "";
    }

    void theFirstInvalidFilterRefuses()
    {
        QFETCH(QList<Choice>, choices);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto refusal = reports::checkFilters(choices, Command(command));
        // Compared before the texts, so a refusal that fails to come is an error and does not
        // merely skip the checks below.
        QCOMPARE(refusal.has_value(), !title.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->failure.title, title);
            QCOMPARE(refusal->failure.text, text);
        }
    }

    // Each ticked filter keeps the documents that pass it; unticked ones keep
    // everything whatever they hold.
    void tickedFiltersNarrowTheRows_data()
    {
        QTest::addColumn<QList<Choice>>("choices");
        QTest::addColumn<QList<int>>("kept");
        // The choice is valid and names a party with two invoices, so all four numbers show that
        // an unticked filter adds no condition.
        QTest::newRow("nothing ticked") << QList<Choice>{Choice{FilterKind::Party, false, true, 12001003, {}}}
                                        << QList<int>{1, 2, 3, 4};
        QTest::newRow("a party") << QList<Choice>{ticked(FilterKind::Party, true, 12001003)} << QList<int>{2, 3};
        QTest::newRow("an employee") << QList<Choice>{ticked(FilterKind::Employee, true, 1)} << QList<int>{1, 3};
        // STORES has to match the stored Stores, the department of employee 2, who made invoices 2
        // and 4.
        QTest::newRow("a department, letter case aside")
            << QList<Choice>{ticked(FilterKind::Department, true, QStringLiteral("STORES"))} << QList<int>{2, 4};
        QTest::newRow("a region and its sub region")
            << QList<Choice>{ticked(FilterKind::Region, true, 2), ticked(FilterKind::SubRegion, true, 4)}
            << QList<int>{2, 3};
        // From 2 to 15 August drops invoice 1 (1 August) and invoice 3 (16 August). Invoice 2 is
        // stored as 2026-08-15 17:30:00, which sorts after the bare 2026-08-15, so a plain
        // comparison with the last day would lose it.
        QTest::newRow("a period: a document stored with a time of day counts on its day")
            << QList<Choice>{Choice{FilterKind::Period, true, true, QDate(2026, 8, 2), QDate(2026, 8, 15)}}
            << QList<int>{2};
        // Invoices 4 and 1 are dated exactly on the two bounds, but no date is both on or after 1
        // September and on or before 1 August.
        QTest::newRow("a period that ends before it starts keeps nothing")
            << QList<Choice>{Choice{FilterKind::Period, true, true, QDate(2026, 9, 1), QDate(2026, 8, 1)}}
            << QList<int>{};
        // The party keeps 2 and 3, the employee 1 and 3, August 1, 2 and 3; only invoice 3 passes
        // all of them.
        QTest::newRow("every filter at once")
            << QList<Choice>{ticked(FilterKind::Party, true, 12001003), ticked(FilterKind::Employee, true, 1),
                             Choice{FilterKind::Period, true, true, QDate(2026, 8, 1), QDate(2026, 8, 31)}}
            << QList<int>{3};
    }

    void tickedFiltersNarrowTheRows()
    {
        QFETCH(QList<Choice>, choices);
        QFETCH(QList<int>, kept);
        FilteredBook b;
        // All seven filters are passed each time; those without a ticked choice must leave the
        // query as it is.
        QCOMPARE(b.kept(SaleFilters, choices), kept);
    }

    // The lists the filters choose from, in their order.
    void theChoiceLists()
    {
        FilteredBook b;
        // Reads the text column of a kind's list. The second argument is the parent's chosen
        // value, such as the region whose sub regions are wanted.
        const auto texts = [&](FilterKind kind, const QVariant& of = {}) {
            const db::RowSet rows = reports::choiceRows(b.db(), kind, of);
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << rows.value(i, u"Shown").toString();
            return out;
        };
        // Ordered by name, not by id: Sara has id 1 but comes last.
        QCOMPARE(texts(FilterKind::Employee), (QStringList{"Ali", "Omar", "Sara"}));
        QCOMPARE(texts(FilterKind::Department), (QStringList{"Sales", "Stores"}));
        QCOMPARE(texts(FilterKind::Region), (QStringList{"None", "North", "South"}));
        // Coast belongs to region 3 and is left out. Without a region, as in the next check, the
        // list is empty instead of showing every sub region.
        QCOMPARE(texts(FilterKind::SubRegion, 2), (QStringList{"Hills", "Lakes"}));
        QCOMPARE(texts(FilterKind::SubRegion), QStringList());
        QCOMPARE(texts(FilterKind::CustomerType), QStringList{QStringLiteral("Cash Customers")});
        QCOMPARE(texts(FilterKind::VendorType), QStringList{QStringLiteral("Cash Vendors")});
        // Added only now, so that the category lists below have an HW entry to find.
        test::addItem(b.db(), QStringLiteral("A-1"), QStringLiteral("Bolt"), 1, QStringLiteral("Pcs"),
                      QStringLiteral("HW"));
        QVERIFY(texts(FilterKind::Category).contains(QStringLiteral("HW")));
        // The Service category must not be offered, however its name is written.
        QVERIFY(!texts(FilterKind::Category).contains(QStringLiteral("Service"), Qt::CaseInsensitive));
        // The parent is given as hw while the item was added under HW, so the match on the parent
        // ignores letter case.
        QCOMPARE(texts(FilterKind::SubCategory, QStringLiteral("hw")), QStringList{QStringLiteral("HW")});
    }

    // Every kind of filter is one row of the table of kinds: a control under
    // its design's name, a parent that is itself a kind, a refusal worded for
    // both commands or none, and a list (where it has one) that both engines
    // read. A stock location is refused in the stock windows' words.
    void everyKindIsOneRow()
    {
        FilteredBook b;
        QList<FilterKind> seen;
        for (const reports::FilterDescription& d : reports::filterDescriptions()) {
            // A kind described twice would make the lookup by kind ambiguous; the control's name
            // in the message tells which row is at fault.
            QVERIFY2(!seen.contains(d.kind), qPrintable(d.controlName));
            seen << d.kind;
            QCOMPARE(reports::describeFilter(d.kind).controlName, d.controlName);
            QVERIFY(!d.controlName.isEmpty());
            if (d.parent)
                QCOMPARE(reports::describeFilter(*d.parent).kind, *d.parent);
            // With the next check: the title and the two texts are either all present or all
            // empty, since a refusal with only some of them would show a blank message.
            QCOMPARE(d.view.isEmpty(), d.title.isEmpty());
            QCOMPARE(d.print.isEmpty(), d.title.isEmpty());
            const db::RowSet rows = reports::choiceRows(b.db(), d.kind);
            // Even a kind without a list answers with these two columns and no rows. Lower case is
            // needed because PostgreSQL folds unquoted column names.
            QCOMPARE(rows.columns().join(QLatin1Char(',')).toLower(), QStringLiteral("shown,kept"));
            QVERIFY(d.list.isEmpty() ? rows.count() == 0 : d.list.contains(QStringLiteral(" AS Kept")));
        }
        // Finds kinds that have no row at all, which the loop over the rows cannot notice. It
        // walks the numbers from 0 to Brand, so a kind numbered after Brand is checked only once
        // this bound is moved.
        for (int kind = 0; kind <= int(FilterKind::Brand); ++kind)
            QVERIFY2(seen.contains(FilterKind(kind)), qPrintable(QString::number(kind)));
        QCOMPARE(reports::choiceRows(b.db(), FilterKind::Location).value(0, u"Shown").toString(), QStringLiteral("Main Store"));
        QCOMPARE(reports::choiceRows(b.db(), FilterKind::Brand).value(0, u"Shown").toString(), QStringLiteral("None"));
        // The location's text mentions neither viewing nor printing, unlike those in the refusal
        // table above.
        const auto refusal = reports::checkFilters({ticked(FilterKind::Location, false)}, Command::Print);
        QVERIFY(refusal);
        QCOMPARE(refusal->failure.title, QStringLiteral("Invalid Location"));
        QCOMPARE(refusal->failure.text, QStringLiteral("Select a correct location of inventory."));
        // Brand has no refusal wording, so even a ticked, invalid choice passes.
        QVERIFY(!reports::checkFilters({ticked(FilterKind::Brand, false)}, Command::Display));
    }

    // A report proposes today inside the signed-in year, else the whole year;
    // the day it stands on is today, or the year's last day.
    void theProposedPeriod_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The signed-in year runs from 1 July 2026 to 30 June 2027. A day inside it is proposed as
        // both ends of the period.
        QTest::newRow("inside the year") << QDate(2026, 10, 9) << QDate(2026, 10, 9) << QDate(2026, 10, 9);
        QTest::newRow("its last day") << QDate(2027, 6, 30) << QDate(2027, 6, 30) << QDate(2027, 6, 30);
        QTest::newRow("after it") << QDate(2028, 1, 1) << QDate(2026, 7, 1) << QDate(2027, 6, 30);
        // One day before the year starts is already outside, so the whole year is proposed, just
        // as for a day after its end.
        QTest::newRow("before it") << QDate(2026, 6, 30) << QDate(2026, 7, 1) << QDate(2027, 6, 30);
    }

    void theProposedPeriod()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        test::SignedInBook b;
        const reports::Period p = reports::proposedPeriod(b.state, today);
        QCOMPARE(p.from, from);
        QCOMPARE(p.to, to);
        // The expected end serves for the report's day too: today when inside the year, otherwise
        // 30 June 2027, even when today lies before the year.
        QCOMPARE(reports::reportDay(b.state, today), to);
        QCOMPARE(reports::periodLine(p), QStringLiteral("For The Period From  %1  To  %2")
                                             .arg(from.toString(QStringLiteral("MMMM dd, yyyy")),
                                                  to.toString(QStringLiteral("MMMM dd, yyyy"))));
    }
};

KAVRI_GUILESS_TEST_MAIN(FiltersTest)
#include "tst_filters.moc"
