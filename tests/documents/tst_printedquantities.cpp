// Every printed document shows a line's quantity as the counter typed it: a
// whole quantity whole, a fraction with its decimals, on every layout that a
// document type prints.

#include "documents/common/model/documenttypes.h"
#include "layouts/layouts.h"
#include "platform/report/layoutfile.h"
#include "platform/report/values.h"

#include <QSet>
#include <QtTest>

using namespace kavri;

namespace {

// The columns of a document's lines that hold a quantity: what comes in or
// goes out, and the production's output and materials.
const QSet<QString> QuantityColumns = {QStringLiteral("stockin"), QStringLiteral("stockout"), QStringLiteral("qty"),
                                       QStringLiteral("qtyout")};

// The compiled-in file of a layout, by its name.
QString fileOf(const QString& name)
{
    for (const QString& file : layouts::all())
        if (file.endsWith(QLatin1Char('/') + name + QStringLiteral(".json")))
            return file;
    return {};
}

} // namespace

class PrintedQuantitiesTest : public QObject {
    Q_OBJECT

private slots:
    void everyDocumentLayoutPrintsQuantitiesAsTyped_data()
    {
        QTest::addColumn<QString>("layout");
        QSet<QString> seen;
        for (const documents::DocumentType& type : documents::documentTypes())
            for (const QString& layout : type.layouts)
                if (!seen.contains(layout)) {
                    seen.insert(layout);
                    QTest::newRow(qPrintable(layout)) << layout;
                }
        // The counter's receipt and the A5 invoices among them.
        for (const char* layout : {"Invoice7", "Invoice02", "Invoice6"})
            QVERIFY(seen.contains(QLatin1String(layout)));
    }

    // Each field or sum of a line's quantity prints 2 as "2", 1.5 as "1.5",
    // and a large one grouped, a negative one in parentheses.
    void everyDocumentLayoutPrintsQuantitiesAsTyped()
    {
        QFETCH(QString, layout);
        const QString file = fileOf(layout);
        QVERIFY2(!file.isEmpty(), qPrintable(layout));
        const report::Layout designed = report::loadLayout(file);
        for (const report::Section* section : designed.sections()) {
            for (const report::Control& c : section->controls) {
                if ((c.kind != report::ControlKind::Field && c.kind != report::ControlKind::Sum)
                    || !QuantityColumns.contains(c.column.toLower()))
                    continue;
                const QByteArray where = (layout + QLatin1Char(' ') + c.name).toUtf8();
                QVERIFY2(report::formatValue(2.0, c.format) == QStringLiteral("2"), where);
                QVERIFY2(report::formatValue(1.5, c.format) == QStringLiteral("1.5"), where);
                QVERIFY2(report::formatValue(0.25, c.format) == QStringLiteral("0.25"), where);
                QVERIFY2(report::formatValue(12500.75, c.format) == QStringLiteral("12,500.75"), where);
                QVERIFY2(report::formatValue(-3.0, c.format) == QStringLiteral("(3)"), where);
            }
        }
    }
};

QTEST_GUILESS_MAIN(PrintedQuantitiesTest)
#include "tst_printedquantities.moc"
