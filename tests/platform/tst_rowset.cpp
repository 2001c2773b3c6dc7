/*
 * Exercises an in-memory table: cursor movement, searching, sorting, filtering, cloning and change
 * tracking. Tests that need rows take a fresh set from items(), move or edit it, then read values
 * back by row number or column name. Qt Test runs a slot ending in _data first, and the slot of
 * the same name then runs once per table row, reading it through QFETCH. Row numbers are
 * zero-based and follow the order in which items() adds the rows until a sort, filter or removal
 * changes it.
 */
#include "platform/db/rowset.h"

#include <QtTest>

using kavri::db::RowSet;

class RowSetTest : public QObject {
    Q_OBJECT

    static RowSet items()
    {
        // The values mix upper and lower case, contain _ and %, and include a null name, because
        // the search and sort tests depend on those cases.
        RowSet r({QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Qty")});
        r.addRow({QStringLiteral("B-2"), QStringLiteral("bolt"), 5});
        r.addRow({QStringLiteral("a_1"), QStringLiteral("Anchor"), 12});
        r.addRow({QStringLiteral("A%1"), QStringLiteral("anchor plate"), 3});
        r.addRow({QStringLiteral("C-3"), QVariant(), 40});
        // Accepting the four additions gives each test a set with no pending changes. The cursor
        // then goes to row 0, since searches begin at the cursor.
        r.acceptChanges();
        r.moveFirst();
        return r;
    }

private slots:
    void cursorMovesAndStops()
    {
        RowSet r = items();
        QCOMPARE(r.count(), 4);
        QVERIFY(!r.eof() && !r.bof());
        // One step past the last row reaches eof, and one step before the first reaches bof.
        // Neither position holds a row, so reading a value there throws.
        r.moveLast();
        r.moveNext();
        QVERIFY(r.eof());
        r.moveFirst();
        r.movePrevious();
        QVERIFY(r.bof());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, r.value(u"ItemCode"));
    }

    void findMatchesNumbersAndTextsWithoutCase()
    {
        RowSet r = items();
        QVERIFY(r.find(u"qty", 12));
        QCOMPARE(r.value(u"ItemCode").toString(), QStringLiteral("a_1"));
        r.moveFirst();
        QVERIFY(r.find(u"ItemCode", QStringLiteral("C-3")));
        r.moveFirst();
        // A text must match as a whole: "ANCHOR" stops at row 1, "Anchor", and "anchor plate"
        // would not do. A failed search leaves the cursor at eof, so callers must reposition it
        // before reading.
        QVERIFY(r.find(u"ItemName", QStringLiteral("ANCHOR")));
        QCOMPARE(r.position(), 1);
        QVERIFY(!r.find(u"ItemCode", QStringLiteral("Z")));
        QVERIFY(r.eof());
    }

    void findStartsAtTheCurrentRow()
    {
        RowSet r = items();
        // B-2 is in row 0, behind the cursor, and the search does not wrap round to it.
        r.moveTo(2);
        QVERIFY(!r.find(u"ItemCode", QStringLiteral("B-2")));
    }

    void findLikeTakesOnlyPercentAsWildcard_data()
    {
        QTest::addColumn<QString>("pattern");
        // Holds the ItemCode of the row expected to match, whichever column is searched. An empty
        // text means that no row matches.
        QTest::addColumn<QString>("found");
        QTest::newRow("prefix") << "anch%" << "a_1";
        QTest::newRow("inside") << "%PLATE%" << "A%1";
        QTest::newRow("underscore literal") << "a_%" << "a_1";
        QTest::newRow("underscore not a wildcard") << "B_2" << "";
        QTest::newRow("exact") << "bolt" << "B-2";
    }

    void findLikeTakesOnlyPercentAsWildcard()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, found);
        RowSet r = items();
        // Picks the searched column from the pattern itself: a leading lower-case a together with
        // an underscore means ItemCode, anything else ItemName. So "a_%" looks through the codes,
        // while "anch%" looks through the names. A new data row has to fit this rule.
        const QString column = pattern.startsWith(QLatin1Char('a')) && pattern.contains(QLatin1Char('_'))
                                   ? QStringLiteral("ItemCode") : QStringLiteral("ItemName");
        const bool hit = r.findLike(column == QLatin1String("ItemCode") ? u"ItemCode" : u"ItemName", pattern);
        QCOMPARE(hit, !found.isEmpty());
        if (hit)
            QCOMPARE(r.value(u"ItemCode").toString(), found);
    }

    void sortFilterAndBookmark()
    {
        RowSet r = items();
        r.sort(QStringLiteral("qty desc"));
        QCOMPARE(r.value(0, u"ItemCode").toString(), QStringLiteral("C-3"));
        // The order is now null, Anchor, anchor plate, bolt, so row 2 is the item A%1.
        r.sort(QStringLiteral("ItemName asc, ItemCode asc"));
        QVERIFY(r.value(0, u"ItemName").isNull()); // nulls first
        QCOMPARE(r.value(1, u"ItemName").toString(), QStringLiteral("Anchor"));
        r.moveTo(2);
        // The bookmark belongs to the row, not to its number. The filter keeps quantities 5, 12
        // and 40 and hides this row with its 3, so the jump fails until the filter is cleared.
        const auto mark = r.bookmark();
        r.setFilter([](const kavri::db::RowRef& row) { return row[u"Qty"].toInt() > 4; });
        QCOMPARE(r.count(), 3);
        QVERIFY(!r.gotoBookmark(mark)); // "anchor plate" is filtered out
        r.clearFilter();
        QVERIFY(r.gotoBookmark(mark));
        QCOMPARE(r.value(u"ItemCode").toString(), QStringLiteral("A%1"));
    }

    void cloneSharesRowsNotCursor()
    {
        RowSet r = items();
        RowSet c = r.clone();
        // Moving the clone leaves the original at row 0, yet a value written through the clone
        // shows up in row 3 of the original.
        c.moveLast();
        QCOMPARE(r.position(), 0);
        c.setValue(u"ItemName", QStringLiteral("clamp"));
        QCOMPARE(r.value(3, u"ItemName").toString(), QStringLiteral("clamp"));
    }

    void editsAreTracked()
    {
        RowSet r = items();
        QVERIFY(!r.hasChanges());
        r.moveTo(1);
        // The first list names the columns and the second gives their values in the same order.
        r.updateRow({QStringLiteral("Qty")}, {13});
        QVERIFY(r.state(1) == RowSet::RowState::Changed);
        r.removeRow();
        QCOMPARE(r.count(), 3);
        // The cursor moves to the new row, and columns that were not named stay null. With one row
        // removed and one added, the count returns to 4.
        r.addRow({QStringLiteral("ItemCode")}, {QStringLiteral("D")});
        QVERIFY(r.state(r.position()) == RowSet::RowState::Added);
        QVERIFY(r.value(u"Qty").isNull());
        r.acceptChanges();
        QVERIFY(!r.hasChanges());
        QCOMPARE(r.count(), 4);
    }

    void columnsAreFoundWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("column");
        QTest::newRow("as declared") << QStringLiteral("ItemName") << 1;
        QTest::newRow("lower case") << QStringLiteral("itemcode") << 0;
        QTest::newRow("upper case") << QStringLiteral("QTY") << 2;
        QTest::newRow("beyond ASCII") << QStringLiteral("MENGE\u00DC") << 3;
        QTest::newRow("beyond ASCII, lowered") << QStringLiteral("menge\u00FC") << 3;
        // A name must match in full; a part of a name or an empty one gives -1, as an unknown
        // column does.
        QTest::newRow("a prefix only") << QStringLiteral("Item") << -1;
        QTest::newRow("empty") << QString() << -1;
    }

    void columnsAreFoundWhateverTheirCase()
    {
        QFETCH(QString, name);
        QFETCH(int, column);
        const RowSet r({QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Qty"),
                        QStringLiteral("Menge\u00DC")});
        QCOMPARE(r.columnIndex(name), column);
    }

    void rowsAddedFromOneListAreEditedApart()
    {
        RowSet r = items();
        // Copies of a Qt list share their data until one is written to. Both new rows, 4 and 5,
        // come from this one list, so the edit of row 4 must reach neither row 5 nor the list
        // itself.
        const QVariantList blank(r.columns().size());
        r.addRow(blank);
        r.addRow(blank);
        r.setValue(4, u"ItemCode", QStringLiteral("E-5"));
        QCOMPARE(r.value(4, u"ItemCode").toString(), QStringLiteral("E-5"));
        QVERIFY(r.value(5, u"ItemCode").isNull());
        QVERIFY(blank.at(0).isNull());
    }

    void unknownColumnIsAnError()
    {
        RowSet r = items();
        // The cursor is on a valid row here, so the exception comes from the column name; a cursor
        // off the rows gives std::out_of_range instead.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.value(u"NoSuch"));
        QVERIFY(!RowSet().isOpen());
    }
};

QTEST_GUILESS_MAIN(RowSetTest)
#include "tst_rowset.moc"
