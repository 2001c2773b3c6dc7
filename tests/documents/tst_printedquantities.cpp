// Every printed document shows a line's quantity in its layout's own format:
// two decimals with thousands separators on the A4 and A5 landscape pages,
// the challans, gate passes, orders, adjustments and returns, and plain two
// decimals on the production's page. The till receipt and the narrow and A5
// portrait invoices print whole quantities plainly; a fraction there keeps
// its decimals, as rounding it to a whole number would print a wrong figure.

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

const QString Grouped = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Plain = QStringLiteral("#,##0.00");
const QString WholeOrFraction = QStringLiteral("0.##;(0.##)");

// Each field or sum of a quantity on a document's layout, with its format.
struct PrintedQuantity {
    const char* layout;
    const char* control;
    const QString& format;
};

const QList<PrintedQuantity>& printedQuantities()
{
    static const QList<PrintedQuantity> all = {
        {"Invoice", "Text29", Grouped},
        {"Invoice0", "Text29", Grouped},
        {"Invoice01", "Text29", Grouped},
        {"Invoice02", "Text29", WholeOrFraction},
        {"Invoice6", "Text29", WholeOrFraction},
        {"Invoice7", "Text29", WholeOrFraction},
        {"PurchaseBill", "Quantity", Grouped},
        {"PReturn", "Quantity", Grouped},
        {"SReturn", "Text29", Grouped},
        {"InvOB", "Text4", Grouped},
        {"InvOB", "Function2", Grouped},
        {"AddInvAdjustment", "Text29", Grouped},
        {"RedInvAdjustment", "Text29", Grouped},
        {"InvTransfer", "Text29", Grouped},
        {"ProdAssembly", "qty", Plain},
        {"ProdAssembly", "qtyout", Plain},
        {"Quotation", "Text29", Grouped},
        {"SaleOrder", "Text29", Grouped},
        {"DeliveryChallan", "Text29", Grouped},
        {"OGP", "Text29", Grouped},
        {"PurchaseOrder", "Text29", Grouped},
        {"IGP", "Text29", Grouped},
    };
    return all;
}

// The compiled-in file of a layout, by its name.
QString fileOf(const QString& name)
{
    for (const QString& file : layouts::all())
        if (file.endsWith(QLatin1Char('/') + name + QStringLiteral(".json")))
            return file;
    return {};
}

// The layouts that the document types print, each once.
QStringList documentLayouts()
{
    QStringList names;
    for (const documents::DocumentType& type : documents::documentTypes())
        for (const QString& layout : type.layouts)
            if (!names.contains(layout))
                names << layout;
    return names;
}

// "Layout Control" of every field or sum of a quantity on a layout.
QStringList quantityControls(const QString& layout)
{
    QStringList found;
    const report::Layout designed = report::loadLayout(fileOf(layout));
    for (const report::Section* section : designed.sections())
        for (const report::Control& c : section->controls)
            if ((c.kind == report::ControlKind::Field || c.kind == report::ControlKind::Sum)
                && QuantityColumns.contains(c.column.toLower()))
                found << layout + QLatin1Char(' ') + c.name;
    return found;
}

} // namespace

class PrintedQuantitiesTest : public QObject {
    Q_OBJECT

private slots:
    void eachQuantityPrintsInItsLayoutsFormat_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("format");
        for (const PrintedQuantity& q : printedQuantities())
            QTest::addRow("%s %s", q.layout, q.control) << q.layout << q.control << q.format;
    }

    void eachQuantityPrintsInItsLayoutsFormat()
    {
        QFETCH(QString, layout);
        QFETCH(QString, control);
        QFETCH(QString, format);
        const QString file = fileOf(layout);
        QVERIFY2(!file.isEmpty(), qPrintable(layout));
        report::Layout designed = report::loadLayout(file);
        const report::Control* c = designed.find(control);
        QVERIFY2(c, qPrintable(control));
        QCOMPARE(c->format, format);
    }

    // The table above names every quantity that a document's layout prints.
    void everyPrintedQuantityIsNamed()
    {
        QStringList named;
        for (const PrintedQuantity& q : printedQuantities())
            named << QString::fromLatin1(q.layout) + QLatin1Char(' ') + QString::fromLatin1(q.control);
        QStringList printed;
        for (const QString& layout : documentLayouts())
            printed << quantityControls(layout);
        named.sort();
        printed.sort();
        QCOMPARE(printed, named);
    }

    // How each format prints a quantity: none rounds a fraction away.
    void theFormatsPrintQuantities_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("printed");
        QTest::newRow("grouped, whole") << Grouped << 2.0 << "2.00";
        QTest::newRow("grouped, fraction") << Grouped << 2.75 << "2.75";
        QTest::newRow("grouped, large") << Grouped << 12500.75 << "12,500.75";
        QTest::newRow("grouped, negative") << Grouped << -3.0 << "(3.00)";
        QTest::newRow("plain, whole") << Plain << 2.0 << "2.00";
        QTest::newRow("plain, large") << Plain << 1250.5 << "1,250.50";
        QTest::newRow("whole or fraction, whole") << WholeOrFraction << 2.0 << "2";
        QTest::newRow("whole or fraction, fraction") << WholeOrFraction << 2.75 << "2.75";
        QTest::newRow("whole or fraction, half") << WholeOrFraction << 1.5 << "1.5";
        QTest::newRow("whole or fraction, large") << WholeOrFraction << 1250.0 << "1250";
        QTest::newRow("whole or fraction, negative") << WholeOrFraction << -3.0 << "(3)";
    }

    void theFormatsPrintQuantities()
    {
        QFETCH(QString, format);
        QFETCH(double, quantity);
        QFETCH(QString, printed);
        QCOMPARE(report::formatValue(quantity, format), printed);
    }
};

QTEST_GUILESS_MAIN(PrintedQuantitiesTest)
#include "tst_printedquantities.moc"
