/*
 * Checks the list that documentTypes() returns, row by row, without opening a database. Most tests
 * share addTypeRows(), which hands over only a row's index, and typeAt() turns that index back
 * into the row. The tests that start from a type number go through documentType() instead.
 * Expected values come from headerColumns(), from seed.sql read as plain text, and from numbers
 * written out in the tests.
 */
#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <stdexcept>

using namespace kavri::documents;

// The table of document types: every type is there, and each row describes
// columns, rights and conversions the program really has.
class DocumentTypesTest : public QObject {
    Q_OBJECT

    // The right numbers the book's userrights rows hold.
    static QSet<int> seededRights()
    {
        // The path is compiled in, so the source tree must be present when the test runs. Each
        // failure here yields an empty set, which windowsHaveSeededRights reports before it looks
        // up a right.
        QFile file(QStringLiteral(KAVRI_SOURCE_DIR "/src/shell/seed.sql"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        const QString sql = QString::fromUtf8(file.readAll());
        const qsizetype from = sql.indexOf(QLatin1String("INSERT INTO userrights"), 0, Qt::CaseInsensitive);
        if (from < 0)
            return {};
        // Only the first such statement is read, up to the first ");" after it. The cut drops the
        // last row's closing bracket, which the pattern below does not need.
        const QString rows = sql.mid(from, sql.indexOf(QLatin1String(");"), from) - from);
        QSet<int> rights;
        // A row that begins (58, 'abc' gives 58. A bracketed list of column names has no digit
        // after its bracket and is passed over.
        static const QRegularExpression row(QStringLiteral("\\((\\d+),\\s*'"));
        for (const QRegularExpressionMatch& m : row.globalMatch(rows))
            rights.insert(m.captured(1).toInt());
        return rights;
    }

    // One data row per row of the table.
    static void addTypeRows()
    {
        QTest::addColumn<int>("index");
        const QList<DocumentType>& types = documentTypes();
        for (int i = 0; i < types.size(); ++i) {
            const DocumentType& t = types[i];
            // Rows may share a tranType, so the number alone would not tell them apart in the
            // output; a row without a window shows its series instead. The index is passed for the
            // same reason: a type number could not reach each row.
            const QString name = QStringLiteral("%1 %2").arg(t.tranType).arg(t.window.isEmpty() ? t.series : t.window);
            QTest::newRow(qPrintable(name)) << i;
        }
    }

    // Gives the row itself and not a copy, because windowsNameOneRow compares addresses.
    static const DocumentType& typeAt(int index) { return documentTypes().at(index); }

private slots:
    void everyTypeIsDescribed_data()
    {
        QTest::addColumn<int>("tranType");
        // Written out by hand, since a loop over the table could not notice a type the table
        // lacks.
        const QList<int> overview = {11, 20, 21, 22, 25, 28, 29, 30, 31, 32, 35, 38,
                                     39, 41, 42, 43, 45, 47, 51, 91, 92, 93, 94, 95};
        for (int type : overview)
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void everyTypeIsDescribed()
    {
        QFETCH(int, tranType);
        // A missing type shows as std::out_of_range, turned below into a failure of this data row
        // rather than an exception leaving the test.
        try {
            const DocumentType& t = documentType(tranType);
            QCOMPARE(t.tranType, tranType);
            QVERIFY(!t.series.isEmpty());
            QVERIFY(t.numberedWith.contains(tranType));
        } catch (const std::out_of_range&) {
            QFAIL("the type has no row");
        }
    }

    void typesAreInTypeOrder()
    {
        const QList<DocumentType>& types = documentTypes();
        // Equal neighbours are allowed, for types with several windows: 22, 22, 25 passes and 25,
        // 22 fails.
        for (int i = 1; i < types.size(); ++i)
            QVERIFY2(types[i - 1].tranType <= types[i].tranType, qPrintable(QString::number(types[i].tranType)));
    }

    void fieldsNameHeaderColumnsTheModelDoesNotWrite_data() { addTypeRows(); }

    void fieldsNameHeaderColumnsTheModelDoesNotWrite()
    {
        QFETCH(int, index);
        static const QStringList common = {"DocNo",     "DocNo2",     "TranDate",   "TranType", "FYID",     "UserAdded",
                                           "TimeAdded", "UserEdited", "TimeEdited", "Cancel",   "InvLedger"};
        for (const HeaderField& f : typeAt(index).fields) {
            QVERIFY2(headerColumns().contains(f.column), qPrintable(f.column));
            QVERIFY2(!common.contains(f.column), qPrintable(f.column));
            QVERIFY2(!f.member.isEmpty(), qPrintable(f.column));
        }
    }

    // Every text of a document keeps at most the 255 characters of its
    // column, so that its box takes no more and a built text is cut to it.
    void everyTextKeepsNoMoreThanItsColumn_data() { addTypeRows(); }

    void everyTextKeepsNoMoreThanItsColumn()
    {
        QFETCH(int, index);
        for (const HeaderField& f : typeAt(index).fields)
            if (f.kind == FieldKind::Text)
                QVERIFY2(f.length > 0 && f.length <= 255, qPrintable(QStringLiteral("%1: %2").arg(f.member).arg(f.length)));
    }

    void noColumnIsDescribedTwice_data() { addTypeRows(); }

    void noColumnIsDescribedTwice()
    {
        QFETCH(int, index);
        QSet<QString> seen;
        for (const HeaderField& f : typeAt(index).fields) {
            // Compared in lower case, so Text7 and text7 count as one column. The set starts empty
            // for each row, so different rows may use the same column.
            QVERIFY2(!seen.contains(f.column.toLower()), qPrintable(f.column));
            seen.insert(f.column.toLower());
        }
    }

    void fieldsSharingAMemberShareAKind_data() { addTypeRows(); }

    void fieldsSharingAMemberShareAKind()
    {
        QFETCH(int, index);
        QHash<QString, FieldKind> kinds;
        for (const HeaderField& f : typeAt(index).fields) {
            // One member may fill several columns, provided that each of its fields has the same
            // kind.
            if (kinds.contains(f.member))
                QVERIFY2(kinds.value(f.member) == f.kind, qPrintable(f.member));
            kinds.insert(f.member, f.kind);
        }
    }

    void choicesNameAListAndFixedFieldsAValue_data() { addTypeRows(); }

    void choicesNameAListAndFixedFieldsAValue()
    {
        QFETCH(int, index);
        for (const HeaderField& f : typeAt(index).fields) {
            // Holds in both directions: a Choice without a list fails, and so does any other kind
            // that names one.
            QVERIFY2((f.kind == FieldKind::Choice) == (f.choice != ChoiceList::None), qPrintable(f.column));
            if (f.kind == FieldKind::Fixed)
                QVERIFY2(f.initial.isValid(), qPrintable(f.column));
        }
    }

    void windowsHaveSeededRights_data() { addTypeRows(); }

    void windowsHaveSeededRights()
    {
        QFETCH(int, index);
        // Static, so seed.sql is read once for all data rows.
        static const QSet<int> rights = seededRights();
        QVERIFY(!rights.isEmpty());
        const DocumentType& t = typeAt(index);
        // A row without a window must not name a find window either, and its rights are not
        // checked.
        if (t.window.isEmpty()) {
            QVERIFY(t.findWindow.isEmpty());
            return;
        }
        QVERIFY2(rights.contains(t.openRight), qPrintable(QString::number(t.openRight)));
        QVERIFY2(rights.contains(t.viewRight), qPrintable(QString::number(t.viewRight)));
        QVERIFY2(rights.contains(t.browsingRight()), qPrintable(QString::number(t.browsingRight())));
        QVERIFY(!t.caption.isEmpty());
        QVERIFY(!t.title.isEmpty());
    }

    // Purchase bills browse under "Browse Purchase Bills" and are found
    // under "Find Purchase Bills"; other types browse under their view right.
    void browsingRights_data()
    {
        QTest::addColumn<int>("tranType");
        QTest::addColumn<int>("browse");
        QTest::addColumn<int>("view");
        QTest::newRow("purchase bill") << 22 << 58 << 59;
        QTest::newRow("purchase return") << 25 << 62 << 62;
        QTest::newRow("sale invoice") << 32 << 94 << 94;
    }

    void browsingRights()
    {
        QFETCH(int, tranType);
        QFETCH(int, browse);
        QFETCH(int, view);
        QCOMPARE(documentType(tranType).browsingRight(), browse);
        QCOMPARE(documentType(tranType).viewRight, view);
    }

    void voucherTitlesGoWithTheirLayouts_data() { addTypeRows(); }

    void voucherTitlesGoWithTheirLayouts()
    {
        QFETCH(int, index);
        // A variant window without a voucher button keeps its type's title:
        // vouchers are printed by type.
        const DocumentType& t = typeAt(index);
        // The row found by type number alone decides whether the titles are needed, even when t is
        // another window of that type.
        const DocumentType& main = documentType(t.tranType);
        QCOMPARE(!t.voucherTitle.isEmpty(), main.layouts.contains(QStringLiteral("Voucher2")));
        QCOMPARE(!t.ledgerVoucherTitle.isEmpty(), main.layouts.contains(QStringLiteral("Voucher1")));
        if (t.layouts.contains(QStringLiteral("Voucher2")))
            QVERIFY(!t.voucherTitle.isEmpty());
    }

    void windowsNameOneRow_data() { addTypeRows(); }

    void windowsNameOneRow()
    {
        QFETCH(int, index);
        const DocumentType& t = typeAt(index);
        // If two rows named the same window, the lookup could return only one of them, and the
        // other's address would not match.
        if (!t.window.isEmpty())
            QCOMPARE(documentTypeOfWindow(t.window), &t);
    }

    void conversionsReachDescribedTypes_data() { addTypeRows(); }

    void conversionsReachDescribedTypes()
    {
        QFETCH(int, index);
        // An empty set needs no check of its own here: the first conversion's right would then
        // fail the lookup.
        static const QSet<int> rights = seededRights();
        for (const Conversion& c : typeAt(index).conversions) {
            try {
                // The target type must have a row, and that row must have a window.
                QVERIFY2(!documentType(c.targetType).window.isEmpty(), qPrintable(QString::number(c.targetType)));
            } catch (const std::out_of_range&) {
                QFAIL(qPrintable(QStringLiteral("no type %1").arg(c.targetType)));
            }
            QVERIFY2(rights.contains(c.right), qPrintable(QString::number(c.right)));
            QVERIFY(!c.caption.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(DocumentTypesTest)
#include "tst_documenttypes.moc"
