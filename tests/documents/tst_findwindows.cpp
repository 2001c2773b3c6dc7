#include "documents/adjustments/findstockdocuments.h"
#include "documents/bank_voucher/findbankvouchers.h"
#include "documents/cash_voucher/findcashvouchers.h"
#include "documents/common/model/documenttypes.h"
#include "documents/common/window/findwindow.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/dispatch/finddispatch.h"
#include "documents/journal/generaljournal.h"
#include "documents/pos_return/findposreturns.h"
#include "documents/production/productionfinds.h"
#include "documents/purchase/findpurchases.h"
#include "documents/purchase_order/findpurchaseorders.h"
#include "documents/quotation_order/findorders.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/findsales.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "support/postdocument.h"
#include "support/testsession.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace kavri;
using namespace kavri::documents;

namespace {

// Every find window of the documents, by the name its type gives it.
const QList<std::pair<QString, std::function<FindSpec()>>>& findWindows()
{
    static const QList<std::pair<QString, std::function<FindSpec()>>> windows = {
        {"FindSalesSimple", findSalesSpec},
        {"FindSalesPOS", findSalesPOSSpec},
        {"FindSReturns", findSReturnsSpec},
        {"FindPurchasesSimple", findPurchasesSpec},
        {"FindPReturns", findPReturnsSpec},
        {"FindPO", findPurchaseOrdersSpec},
        {"FindIGP", findInwardGatePassesSpec},
        {"FindQuotations", [] { return findOrdersSpec(documentType(tran::Quotation)); }},
        {"FindSO", [] { return findOrdersSpec(documentType(tran::SaleOrder)); }},
        {"FindDC", [] { return findDispatchSpec(documentType(tran::DeliveryChallan)); }},
        {"FindOGP", [] { return findDispatchSpec(documentType(tran::OutwardGatePass)); }},
        {"FindAddAdjustments", [] { return findStockDocumentsSpec(documentType(tran::AddAdjustment)); }},
        {"FindReduceAdjustments", [] { return findStockDocumentsSpec(documentType(tran::ReduceAdjustment)); }},
        {"FindTransfers", [] { return findStockDocumentsSpec(documentType(tran::Transfer)); }},
        {"FindProduction", findProductionSpec},
        {"FindBillMaterial", findBillOfMaterialSpec},
        {"FindGJV", findJournalSpec},
        {"FindCashReceipts", [] { return findCashVoucherSpec(tran::CashReceipt); }},
        {"FindCashPayments", [] { return findCashVoucherSpec(tran::CashPayment); }},
        {"FindBankReceipts", [] { return findBankVoucherSpec(tran::BankReceipt); }},
        {"FindBankPayments", [] { return findBankVoucherSpec(tran::BankPayment); }},
    };
    return windows;
}

// The names the rows of a find carry: each selected column by its name or
// the name it is given.
QStringList listedNames(const FindModel& model)
{
    QStringList names;
    for (const QString& part : model.query({}, QStringLiteral("DocNo")).columns.split(u',')) {
        QString name = part.trimmed().section(u' ', -1);
        name = name.section(u'.', -1).remove(u'"');
        names << name.toLower();
    }
    return names;
}

// Three quotations of one customer, numbered 1 to 3, each with an invoice
// reference (Text11), a total and an employee of its own, so that each of
// them orders the three differently.
void saveThreeQuotations(test::TestSession& s)
{
    test::addItem(s.db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
    test::addParty(s.db(), 12001002, QStringLiteral("Star Traders"));
    for (const char* name : {"Aslam", "Bilal"})
        s.db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                      {QString::fromLatin1(name), 0}, QStringLiteral("EmpID"));
    s.reloadLists();
    const struct {
        const char* invoiceRef;
        const char* quantity;
        const char* employee;
    } quotations[] = {{"Invoice No. 7", "2", "Aslam"}, {"Invoice No. 12", "3", ""}, {"", "1", "Bilal"}};
    for (const auto& q : quotations) {
        QuotationOrder d(s.db(), s.state, QuotationOrder::Kind::Quotation);
        d.newDocument();
        d.date = QDate(2026, 8, 10);
        d.setPartyCode(QStringLiteral("12001002"));
        d.edit(u"invoiceRef", QString::fromLatin1(q.invoiceRef));
        d.edit(u"employee", QString::fromLatin1(q.employee));
        QVERIFY(d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(d.acceptEdit(0, ItemDocument::QuantityCol, QString::fromLatin1(q.quantity)));
        QVERIFY(test::postedOrWarned(d));
    }
}

// The example of the documents' guide: a challan's vehicle as an entry and a
// grid column of its find window, as src/documents/README.md writes them.
struct GuideExample {
    FindEntry entry;
    GridColumn column;
};

GuideExample guideExample()
{
    using K = FindEntry::Kind;
    const auto left = Qt::AlignLeft;
    return {
#include "findexample.inc"
    };
}

// Two challans of one customer: No. 1 goes on vehicle LEA-1234, No. 2 on KHI-77.
void saveTwoChallans(test::TestSession& s)
{
    test::addItem(s.db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
    test::addParty(s.db(), 12001002, QStringLiteral("Star Traders"));
    s.reloadLists();
    for (const char* vehicle : {"LEA-1234", "KHI-77"}) {
        DispatchDocument d(s.db(), s.state, DispatchDocument::Kind::DeliveryChallan);
        d.newDocument();
        d.date = QDate(2026, 8, 10);
        d.setPartyCode(QStringLiteral("12001002"));
        d.edit(u"vehicle", QString::fromLatin1(vehicle));
        QVERIFY(d.acceptEdit(0, DispatchDocument::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(d.acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("1")));
        QVERIFY(test::postedOrWarned(d));
    }
}

// The texts of a column of a grid, row by row.
QStringList shownColumn(const QTableView& grid, int column)
{
    QStringList shown;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        shown << grid.model()->index(row, column).data().toString().trimmed();
    return shown;
}

} // namespace

// The find windows name the fields of their types, as the binder and the
// views do, and each name is taken to its column in one place.
class FindWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void everyTypeWithAFindWindowIsHere()
    {
        QStringList named;
        for (const auto& [name, spec] : findWindows())
            named << name;
        for (const DocumentType& t : documentTypes())
            if (!t.findWindow.isEmpty())
                QVERIFY2(named.contains(t.findWindow), qPrintable(t.findWindow));
    }

    // Each entry searches and each grid column shows a column the find
    // reads, on both engines.
    void eachFindWindowReadsFieldsOfItsType_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < findWindows().size(); ++i)
            QTest::newRow(qPrintable(findWindows()[i].first)) << i;
    }

    void eachFindWindowReadsFieldsOfItsType()
    {
        QFETCH(int, index);
        test::TestSession s;
        const FindSpec spec = findWindows()[index].second();
        FindModel model(s.db(), spec.types, spec.entries, s.state.CurrentFYID, spec.variantColumn, spec.variantValue);
        QCOMPARE(model.type().findWindow, findWindows()[index].first);
        const QStringList listed = listedNames(model);
        for (const HeaderField& f : model.type().fields)
            QVERIFY2(listed.contains(f.column.toLower()), qPrintable(f.member + QStringLiteral(" is not listed")));
        for (const GridColumn& c : spec.columns) {
            const QString column = findColumn(model.type(), c.column);
            QVERIFY2(listed.contains(column.toLower()), qPrintable(c.column + QStringLiteral(" is not listed")));
        }
        for (const QString& sort : spec.sortColumns)
            QVERIFY2(listed.contains(findColumn(model.type(), sort).toLower()), qPrintable(sort));
        for (int e = 0; e < model.entries().size(); ++e) {
            std::unique_ptr<db::KeysetRows> rows;
            QVERIFY(!model.search(e, QStringLiteral("1"), s.state.FYStartDate, rows));
            QCOMPARE(rows->count(), 0);
        }
        FindWindow window(s.session, spec);
        QCOMPARE(window.rowCount(), 0);
    }

    void aNameIsAFieldOfTheTypeAColumnEveryDocumentHasOrAMaster_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::newRow("a challan's vehicle") << tran::DeliveryChallan << "vehicle" << "Text7";
        QTest::newRow("an inward gate pass's order") << tran::InwardGatePass << "orderNo" << "D2";
        QTest::newRow("a bill of material's product") << tran::BillOfMaterial << "productName" << "Text2";
        QTest::newRow("a cash receipt's sales tax") << tran::CashReceipt << "salesTax" << "Tax1";
        QTest::newRow("the number") << tran::DeliveryChallan << "DocNo" << "DocNo";
        QTest::newRow("the cancel tick") << tran::Journal << "Cancel" << "Cancel";
        QTest::newRow("an employee") << tran::Quotation << "EmpName" << "EmpName";
        QTest::newRow("a location") << tran::Transfer << "LocationToName" << "LocationToName";
    }

    void aNameIsAFieldOfTheTypeAColumnEveryDocumentHasOrAMaster()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, column);
        QCOMPARE(findColumn(documentType(type), name), column);
    }

    // A generic column or a misspelt member is a fault of the find window,
    // refused when its model or window is made, never a search that finds
    // nothing.
    void aNameThatIsNoFieldOfTheTypeIsRefused()
    {
        const DocumentType& challan = documentType(tran::DeliveryChallan);
        try {
            findColumn(challan, QStringLiteral("Text7"));
            QFAIL("a generic column was taken");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("The find window FindDC names Text7, which is no field of Delivery Challans."));
        }
        QVERIFY_THROWS_EXCEPTION(std::logic_error, findColumn(challan, QStringLiteral("vehicel")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, findColumn(documentType(tran::SaleInvoice), QStringLiteral("vehicle")));

        test::TestSession s;
        FindSpec entry = findDispatchSpec(challan);
        entry.entries[4].column = QStringLiteral("Text7");
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 FindModel(s.db(), entry.types, entry.entries, s.state.CurrentFYID));
        FindSpec column = findDispatchSpec(challan);
        column.columns[5].column = QStringLiteral("vehicel");
        QVERIFY_THROWS_EXCEPTION(std::logic_error, FindWindow(s.session, column));
        FindSpec sort = findBillOfMaterialSpec();
        sort.sortColumns[1] = QStringLiteral("Text1");
        QVERIFY_THROWS_EXCEPTION(std::logic_error, FindWindow(s.session, sort));
    }

    // A grid column and a sort column may name any field of the type (a
    // quotation's invoice reference is kept in Text11, its total is a number),
    // or a master the list shows: each shows its value and sorts the list.
    void aGridColumnOrASortColumnMayNameAnyField_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("the number") << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("a field in Text11") << 1 << QStringList{"3", "2", "1"};
        QTest::newRow("an amount") << 2 << QStringList{"3", "1", "2"};
        QTest::newRow("an employee") << 3 << QStringList{"2", "1", "3"};
    }

    void aGridColumnOrASortColumnMayNameAnyField()
    {
        QFETCH(int, section);
        QFETCH(QStringList, numbers);
        test::TestSession s;
        saveThreeQuotations(s);
        FindSpec spec = findOrdersSpec(documentType(tran::Quotation));
        spec.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885),
                        sizedColumn(QStringLiteral("invoiceRef"), QStringLiteral("Invoice No."), 1500),
                        sizedColumn(QStringLiteral("total"), QStringLiteral("Amount"), 1500, Qt::AlignRight, fmt::GridAmount),
                        sizedColumn(QStringLiteral("EmpName"), QStringLiteral("Employee"), 2000),
                        sizedColumn(QStringLiteral("partyCode"), QStringLiteral("Code"), 1000)};
        spec.sortColumns = {QStringLiteral("DocNo"), QStringLiteral("invoiceRef"), QStringLiteral("total"),
                            QStringLiteral("EmpName")};
        FindWindow window(s.session, spec);
        QCOMPARE(shownColumn(*window.TranGrid, 1), (QStringList{"Invoice No. 7", "Invoice No. 12", ""}));
        QCOMPARE(shownColumn(*window.TranGrid, 2), (QStringList{"200.00", "300.00", "100.00"}));
        QCOMPARE(shownColumn(*window.TranGrid, 3), (QStringList{"Aslam", "", "Bilal"}));
        QCOMPARE(shownColumn(*window.TranGrid, 4), (QStringList{"12001002", "12001002", "12001002"}));
        emit window.TranGrid->horizontalHeader()->sectionClicked(section);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(shownColumn(*window.TranGrid, 0), numbers);
    }

    // The guide's example, as it is written there: its column shows each
    // challan's vehicle, its entry finds a challan by part of it, and an empty
    // value is refused with the entry's words.
    void theGuidesExampleListsAndFinds()
    {
        test::TestSession s;
        saveTwoChallans(s);
        const GuideExample example = guideExample();
        FindSpec spec = findSpecOf(documentType(tran::DeliveryChallan));
        spec.entries = {example.entry};
        spec.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885), example.column};
        FindWindow window(s.session, spec);
        QCOMPARE(shownColumn(*window.TranGrid, 1), (QStringList{"LEA-1234", "KHI-77"}));
        window.ValueBox->setText(QStringLiteral("lea"));
        window.FindBttn_Click();
        QCOMPARE(shownColumn(*window.TranGrid, 0), QStringList{"1"});
        window.ValueBox->clear();
        window.FindBttn_Click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Give vehicle description to find."));
        QCOMPARE(shownColumn(*window.TranGrid, 0), QStringList{"1"});
    }

    // The point-of-sale invoices' find reads the variant's fields.
    void aVariantsFindReadsTheVariant()
    {
        const FindSpec spec = findSalesPOSSpec();
        QCOMPARE(listedType(spec.types, spec.variantValue).window, QStringLiteral("SaleInvoicesPOS"));
        QCOMPARE(listedType(findSalesSpec().types, {}).window, QStringLiteral("SaleInvoicesSimple"));
    }
};

KAVRI_TEST_MAIN(FindWindowsTest)
#include "tst_findwindows.moc"
