/*
 * Checks cell addresses and the .xlsx files that a Workbook writes. Each saving test works in its
 * own temporary folder, which is deleted when the test ends. The helpers read a saved file back
 * without the spreadsheet code: part() unpacks one entry of the archive, and cellXml() and
 * sharedStrings() pick pieces out of its XML. save() returns an Outcome that is empty on success
 * and holds a title and text on failure, so !save() means that the file was written.
 */
#include "platform/spreadsheet/workbook.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace sheet = kavri::spreadsheet;

class SpreadsheetTest : public QObject {
    Q_OBJECT

    // One part of an .xlsx file (a zip archive), as text.
    static QString part(const QString& file, const QString& name)
    {
        QProcess unzip;
        // With -p, unzip writes the entry to standard output, so nothing is unpacked to disk. The
        // program must be installed where the tests run.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        // A program that fails to start, takes too long or reports an error gives an empty text,
        // which the callers then see as missing content.
        if (!unzip.waitForFinished() || unzip.exitCode() != 0)
            return {};
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    // The XML of one cell of the first worksheet.
    static QString cellXml(const QString& sheetXml, const QString& address)
    {
        // The quote after the address keeps A1 from also matching A10. A cell that is not found
        // gives an empty text, so a contains() check on it fails.
        const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(address));
        return cell.match(sheetXml).captured(0);
    }

    static QStringList sharedStrings(const QString& file)
    {
        QStringList strings;
        // Collects the strings in file order, which is the order that text cells refer to by
        // index. The XML is not decoded, so an & in a cell comes back as &amp;.
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("<t[^>]*>([^<]*)</t>")).globalMatch(part(file, "xl/sharedStrings.xml"));
        while (it.hasNext())
            strings << it.next().captured(1);
        return strings;
    }

    static QStringList filesIn(const QString& folder)
    {
        // Hidden files are listed too, so that a leftover temporary file whose name starts with a
        // dot would be noticed. Folders are left out.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void cellAddresses_data()
    {
        QTest::addColumn<QString>("address");
        // Rows and columns count from zero, so B7 is row 6, column 1. A pair of -1 marks an
        // address that must be refused.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 0 << 0;
        QTest::newRow("B7") << "B7" << 6 << 1;
        QTest::newRow("lower case") << "c12" << 11 << 2;
        QTest::newRow("Z1") << "Z1" << 0 << 25;
        // Column letters count without a zero digit: AA is 1 * 26 + 1 = 27, which is index 26,
        // directly after Z at 25.
        QTest::newRow("AA1") << "AA1" << 0 << 26;
        // The last cell an .xlsx sheet can have: XFD is 24 * 676 + 6 * 26 + 4 = 16384, so index
        // 16383.
        QTest::newRow("XFD1048576") << "XFD1048576" << 1048575 << 16383;
        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("no row") << "A" << -1 << -1;
        QTest::newRow("no column") << "12" << -1 << -1;
        QTest::newRow("row 0") << "A0" << -1 << -1;
        QTest::newRow("leading zero") << "A01" << -1 << -1;
        QTest::newRow("range") << "A1:B2" << -1 << -1;
        QTest::newRow("four letters") << "AAAA1" << -1 << -1;
    }

    void cellAddresses()
    {
        QFETCH(QString, address);
        QFETCH(int, row);
        QFETCH(int, column);
        const auto cell = sheet::parseCell(address);
        QCOMPARE(cell.has_value(), row >= 0);
        if (cell) {
            QCOMPARE(cell->row, row);
            QCOMPARE(cell->column, column);
            // Builds the address again from the expected numbers. The result is in capitals, so
            // c12 is compared as C12.
            QCOMPARE(sheet::columnName(column) + QString::number(row + 1), address.toUpper());
        }
    }

    void aWorkbookHoldsItsValuesStylesAndWidths()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ledger.xlsx"));
        sheet::Workbook book;
        book.setColumnWidth(u"A:A", 12);
        book.setColumnWidth(u"B:C", 30);
        book.set(u"A1", QStringLiteral("Trial Balance & Ledger"), sheet::CellStyle().inBold().inColour(sheet::Blue));
        book.set(u"B3", 1250.5, sheet::CellStyle().withFormat(QStringLiteral("#,##0.00;(#,##0.00)")));
        book.set(u"C3", -7);
        // No style is given, yet the cell must show as a date; the dd-mm-yyyy format looked for in
        // the styles below comes from the workbook itself.
        book.set(u"A4", QDate(2024, 3, 5));
        // This form takes a zero-based row and column, so 4, 1 is the cell B5.
        book.set(4, 1, QStringLiteral("second text"));
        QVERIFY(!book.save(file));

        const QString xml = part(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!xml.isEmpty(), "the workbook does not open as an .xlsx archive");
        QCOMPARE(sharedStrings(file), (QStringList{"Trial Balance &amp; Ledger", "second text"}));
        // Type s marks a cell whose value is an index into the shared strings and not the text
        // itself.
        QVERIFY(cellXml(xml, "A1").contains(QLatin1String("t=\"s\"")));
        QVERIFY(cellXml(xml, "B3").contains(QLatin1String("<v>1250.5</v>")));
        QVERIFY(cellXml(xml, "C3").contains(QLatin1String("<v>-7</v>")));
        QVERIFY(cellXml(xml, "A4").contains(QLatin1String("<v>45356</v>"))); // 5 March 2024 as a spreadsheet date
        // Index 1 in the shared strings, which is "second text".
        QVERIFY(cellXml(xml, "B5").contains(QLatin1String("<v>1</v>")));
        // The stored width is a little larger than the one asked for, 12.7 and a bit for 12, so
        // the pattern leaves the remaining digits open. The range B:C is written as one entry per
        // column.
        QVERIFY(xml.contains(QRegularExpression(QStringLiteral("<col min=\"1\" max=\"1\" width=\"12\\.7"))));
        QVERIFY(xml.contains(QRegularExpression(QStringLiteral("<col min=\"2\" max=\"2\" width=\"30\\.7"))));
        QVERIFY(xml.contains(QRegularExpression(QStringLiteral("<col min=\"3\" max=\"3\" width=\"30\\.7"))));

        const QString styles = part(file, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains(QLatin1String("formatCode=\"#,##0.00;(#,##0.00)\"")));
        QVERIFY(styles.contains(QLatin1String("formatCode=\"dd-mm-yyyy\"")));
        QVERIFY(styles.contains(QLatin1String("<b/>")));
        // The colour is written as alpha, red, green, blue: fully opaque, with only blue set.
        QVERIFY(styles.contains(QLatin1String("rgb=\"FF0000FF\"")));
    }

    void savingAgainReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("book.xlsx"));
        sheet::Workbook first;
        first.set(u"A1", QStringLiteral("first"));
        QVERIFY(!first.save(file));
        sheet::Workbook second;
        second.set(u"A1", QStringLiteral("second"));
        QVERIFY(!second.save(file));
        QCOMPARE(sharedStrings(file), QStringList{"second"});
        // The replaced file must leave no backup or temporary copy beside the new one.
        QCOMPARE(filesIn(dir.path()), QStringList{"book.xlsx"});
    }

    void aFailedWriteSaysWhyAndLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("book.xlsx"));
        sheet::Workbook good;
        good.set(u"A1", QStringLiteral("kept"));
        QVERIFY(!good.save(file));

        sheet::Workbook tooLong;
        // An .xlsx cell holds at most 32767 characters, so 40000 make the write fail although the
        // folder and the path are fine.
        tooLong.set(u"A1", QString(40000, QLatin1Char('x')));
        const kavri::Outcome failed = tooLong.save(file);
        QVERIFY(failed);
        QCOMPARE(failed->title, QStringLiteral("Cannot Export"));
        QVERIFY(failed->text.startsWith(QStringLiteral("The spreadsheet could not be saved as ")));
        QVERIFY(failed->text.contains(QStringLiteral("book.xlsx")));
        // The earlier file must survive the failed save with its old content, and no half-written
        // file may remain. Saving straight over the target would break this.
        QCOMPARE(filesIn(dir.path()), QStringList{"book.xlsx"});
        QCOMPARE(sharedStrings(file), QStringList{"kept"});
    }

    void aFolderThatIsNotThereIsRefused()
    {
        QTemporaryDir dir;
        sheet::Workbook book;
        book.set(u"A1", 1);
        const kavri::Outcome failed = book.save(dir.filePath(QStringLiteral("missing/book.xlsx")));
        QVERIFY(failed);
        QVERIFY(failed->text.endsWith(QStringLiteral("The folder does not exist.")));
    }

    void aFolderInTheWayIsRefusedWithoutLeftovers()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("book.xlsx")));
        // The inner folder makes book.xlsx a folder that is not empty, so it cannot simply be
        // removed or replaced by a file.
        QDir(dir.filePath(QStringLiteral("book.xlsx"))).mkdir(QStringLiteral("inside"));
        sheet::Workbook book;
        book.set(u"A1", 1);
        QVERIFY(book.save(dir.filePath(QStringLiteral("book.xlsx"))));
        // The listing holds files only, so the book.xlsx folder does not appear, and an empty list
        // means that no temporary file was left.
        QCOMPARE(filesIn(dir.path()), QStringList{});
    }

    void aWrongAddressIsAProgrammingError()
    {
        sheet::Workbook book;
        // Malformed addresses throw instead of returning an Outcome, because they are mistakes in
        // the calling code and not something to report to the user. A column range that runs
        // backwards, such as C:A, counts as malformed too.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, book.set(u"1A", 1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, book.setColumnWidth(u"C:A", 10));
    }
};

QTEST_GUILESS_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
