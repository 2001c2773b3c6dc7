/*
 * Builds nested row sets from related queries and checks which children end up under which parent.
 * chart() describes three levels, rows() runs them against a TestBook database, and chapter()
 * opens the child rows of one parent row, so a test walks down one level at a time. The later
 * tests use attach(), which joins two row sets made in memory and needs no database. Expected
 * codes and names come from the seed data of the TestBook, so a change to that data means changing
 * these lists too.
 */
#include "platform/db/db.h"
#include "platform/shaping/shape.h"
#include "support/testbook.h"

#include <QtTest>

using kavri::db::RowSet;
namespace shaping = kavri::shaping;

class ShapingTest : public QObject {
    Q_OBJECT

    // The chart of accounts in three levels, as the account list reads it.
    static shaping::Shape chart(const QString& mainTypes = QStringLiteral("SELECT * FROM AccLevel1 ORDER BY TypeID"),
                                const QVariantList& params = {})
    {
        // The defaults read the whole top level. A test can pass a narrower query, with its values
        // bound to the ? marks in order.
        shaping::Shape shape(mainTypes, params);
        // The last two arguments name the column in the parent rows and the column in the child
        // rows that must hold related values.
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM AccLevel2 ORDER BY Level2ID"), {},
                     QStringLiteral("TypeID"), QStringLiteral("TypeID"));
        // Hangs below level2, not below the top level: its chapters are opened from level2 rows
        // through Level2ID. The order of the two append calls therefore matters.
        shape.append(QStringLiteral("level3"), QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"), {},
                     QStringLiteral("Level2ID"), QStringLiteral("Level2ID"));
        return shape;
    }

    static QStringList column(const RowSet& rows, const QString& name)
    {
        // Values are turned into text, so one list comparison covers codes stored as numbers as
        // well as names. A null value reads as an empty string.
        QStringList values;
        for (int i = 0; i < rows.count(); ++i)
            values << rows.value(i, name).toString();
        return values;
    }

    static int rowOf(const RowSet& rows, const QString& name, const QVariant& value)
    {
        for (int i = 0; i < rows.count(); ++i) {
            // Uses the row set's own comparison rather than matching text, so a plain 500 can be
            // looked up in a database column. The first match wins, and -1 means that there is
            // none.
            if (RowSet::compare(rows.value(i, name), value) == 0)
                return i;
        }
        return -1;
    }

private slots:
    void threeLevelsOfTheSeedChart()
    {
        kavri::test::TestBook book;
        const RowSet types = chart().rows(book.db());

        QCOMPARE(column(types, QStringLiteral("TypeID")),
                 (QStringList{"100", "110", "120", "130", "140", "210", "220", "320", "400", "500", "600"}));
        // Building the chapters must leave the cursor of the result on its first row.
        QCOMPARE(types.position(), 0);

        // Type 500 has three groups. Row 0, group 50001, leads to eight accounts and row 2,
        // Factory Overhead, to a single one, which shows that each group gets just its own
        // accounts.
        const RowSet purchases = shaping::chapter(types, rowOf(types, "TypeID", 500), u"level2");
        QCOMPARE(column(purchases, QStringLiteral("Level2ID")), (QStringList{"50001", "50002", "50003"}));
        QCOMPARE(column(purchases, QStringLiteral("L2AccName")),
                 (QStringList{"Purchases & Inventory", "Labour", "Factory Overhead"}));

        const RowSet inventory = shaping::chapter(purchases, 0, u"level3");
        QCOMPARE(column(inventory, QStringLiteral("AccCode")),
                 (QStringList{"50001001", "50001002", "50001003", "50001004", "50001005", "50001006", "50001007",
                              "50001008"}));
        QCOMPARE(shaping::chapter(purchases, 2, u"level3").count(), 1);
    }

    void aParentWithoutChildrenHasAnEmptyChapter()
    {
        kavri::test::TestBook book;
        const RowSet types = chart().rows(book.db());
        const RowSet banks = shaping::chapter(types, rowOf(types, "TypeID", 110), u"level2");
        QCOMPARE(banks.count(), 1);
        const RowSet accounts = shaping::chapter(banks, 0, u"level3");
        // A parent without children still gets an open row set with its columns and no rows, so
        // callers can read the count and the columns without a special case.
        QVERIFY(accounts.isOpen());
        QCOMPARE(accounts.count(), 0);
        QVERIFY(accounts.hasColumn(u"AccName"));
    }

    void parametersNarrowALevelAndChildrenWithoutParentAreLeftOut()
    {
        kavri::test::TestBook book;
        // Only the top query is narrowed. The level2 and level3 queries still select everything,
        // and rows whose parent is not in the result appear in no chapter.
        const RowSet one = chart(QStringLiteral("SELECT * FROM AccLevel1 WHERE TypeID = ?"), {400}).rows(book.db());
        QCOMPARE(one.count(), 1);
        const RowSet income = shaping::chapter(one, 0, u"level2");
        QCOMPARE(column(income, QStringLiteral("Level2ID")), QStringList{"40001"});
        QCOMPARE(column(shaping::chapter(income, 0, u"level3"), QStringLiteral("AccName")),
                 (QStringList{"Sales", "Sale Returns", "Discount Earned"}));
    }

    void newRowsAppearInTheNextShape()
    {
        kavri::test::TestBook book;
        // The row goes in before rows() runs the queries. Its Level2ID 11001 places it in the bank
        // group, whose chapter is otherwise empty, so it is the one account found there.
        book.db().insert(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {11001001, QStringLiteral("City Bank"), 110, 11001});
        const RowSet types = chart().rows(book.db());
        const RowSet banks = shaping::chapter(types, rowOf(types, "TypeID", 110), u"level2");
        QCOMPARE(column(shaping::chapter(banks, 0, u"level3"), QStringLiteral("AccName")), QStringList{"City Bank"});
    }

    void relatedValues_data()
    {
        QTest::addColumn<QVariant>("parentKey");
        QTest::addColumn<QVariant>("childKey");
        QTest::addColumn<bool>("related");
        QTest::newRow("same whole numbers") << QVariant(120) << QVariant(qint64(120)) << true;
        // Numbers relate by value, not by type: an int 120 matches both a 64-bit 120 and a decimal
        // 120.0.
        QTest::newRow("whole and decimal number") << QVariant(120) << QVariant(120.0) << true;
        QTest::newRow("different numbers") << QVariant(120) << QVariant(121) << false;
        QTest::newRow("same texts") << QVariant(QStringLiteral("Service")) << QVariant(QStringLiteral("Service"))
                                    << true;
        // Relating is stricter than RowSet::find, which ignores case: here Service and service are
        // different keys.
        QTest::newRow("texts differ in case") << QVariant(QStringLiteral("Service"))
                                              << QVariant(QStringLiteral("service")) << false;
        // A text is not converted to a number for the match, so codes with leading zeros stay
        // distinct.
        QTest::newRow("text 01 is not number 1") << QVariant(1) << QVariant(QStringLiteral("01")) << false;
        // Two nulls do not match each other either, as in an SQL join.
        QTest::newRow("null relates to nothing") << QVariant() << QVariant() << false;
    }

    void relatedValues()
    {
        QFETCH(QVariant, parentKey);
        QFETCH(QVariant, childKey);
        QFETCH(bool, related);
        RowSet parents({QStringLiteral("Code")});
        parents.addRow({parentKey});
        RowSet children({QStringLiteral("ParentCode"), QStringLiteral("Name")});
        children.addRow({childKey, QStringLiteral("child")});
        // The column names and the chapter name are written in another case than where they were
        // declared, so every data row also checks that these lookups ignore case.
        const RowSet shaped = shaping::attach(parents, QStringLiteral("kids"), QStringLiteral("code"), children,
                                              QStringLiteral("parentcode"));
        // One parent and one child exist, so the count is 1 if the keys relate and 0 if not.
        QCOMPARE(shaping::chapter(shaped, 0, u"KIDS").count(), related ? 1 : 0);
    }

    void aMissingRelatedColumnIsRefused()
    {
        // Neither set has rows, so the refusal must come from checking the column names and not
        // from comparing values.
        RowSet parents({QStringLiteral("Code")});
        RowSet children({QStringLiteral("Name")});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 shaping::attach(parents, QStringLiteral("kids"), QStringLiteral("Code"), children,
                                                 QStringLiteral("ParentCode")));
    }
};

KAVRI_GUILESS_TEST_MAIN(ShapingTest)
#include "tst_shaping.moc"
