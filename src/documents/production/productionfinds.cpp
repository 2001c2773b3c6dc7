/*
 * Describes two searches as data for the find window: one over production vouchers, one over bills
 * of material. Each description starts from findSpecOf for its document type, then gets the
 * entries a user can search by and the columns of the result list. No query runs here. Entries and
 * columns refer to the same members by their string names, so renaming a member means changing it
 * in both lists.
 */
#include "documents/production/productionfinds.h"

#include "documents/common/model/documenttypes.h"

namespace kavri::documents {

namespace {

// The part of the format after the semicolon is for negative amounts: 1234.5 reads 1234.50 and
// -1234.5 reads (1234.50), with no thousands separator.
GridColumn amountColumn(const QString& member, const QString& caption)
{
    return sizedColumn(member, caption, 1500, Qt::AlignRight, QStringLiteral("0.00;(0.00)"));
}

} // namespace

FindSpec findProductionSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::Production));
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Outsource Party"), QStringLiteral("outsourceName"), K::Contains,
         QStringLiteral("Give outsource party to find.")},
        {QStringLiteral("Remarks"), QStringLiteral("remarks"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("goodsManufactured"), K::Number, QStringLiteral("Give amount to find.")},
    };
    // The date column is made ahead of the list because its format is set on the finished column,
    // after sizedColumn returns.
    GridColumn date = sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, Qt::AlignCenter);
    date.dateFormat = QStringLiteral("dd-MM-yyyy");
    const GridColumn status = statusColumn(QStringLiteral("     Status"), 1005);
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, Qt::AlignCenter), date,
                 sizedColumn(QStringLiteral("outsourceName"), QStringLiteral("Outsource Party"), 2760),
                 sizedColumn(QStringLiteral("remarks"), QStringLiteral("Remarks"), 5385),
                 amountColumn(QStringLiteral("goodsManufactured"), QStringLiteral("     Amount")), status};
    return s;
}

FindSpec findBillOfMaterialSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::BillOfMaterial));
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give combination no. to find.")},
        {QStringLiteral("Product Code"), QStringLiteral("productCode"), K::Contains, QStringLiteral("Give product code to find.")},
        {QStringLiteral("Product Name"), QStringLiteral("productName"), K::Contains, QStringLiteral("Give product name to find.")},
        {QStringLiteral("Remarks"), QStringLiteral("remarks"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("total"), K::Number, QStringLiteral("Give amount to find.")},
    };
    // Unlike the production list, this one has no date or status column.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Combination No."), 1400, Qt::AlignCenter),
                 sizedColumn(QStringLiteral("productCode"), QStringLiteral(" Product Code"), 1800),
                 sizedColumn(QStringLiteral("productName"), QStringLiteral("Product Name"), 3600),
                 sizedColumn(QStringLiteral("remarks"), QStringLiteral("Remarks"), 3600),
                 amountColumn(QStringLiteral("total"), QStringLiteral("        Amount"))};
    // These are the members of the first three columns. Sorting starts from a click on a header,
    // so a member named here needs a column above; remarks and total are not among them.
    s.sortColumns = {QStringLiteral("DocNo"), QStringLiteral("productCode"), QStringLiteral("productName")};
    s.sortHint = QStringLiteral("Click on column header to sort by serial or product");
    return s;
}

} // namespace kavri::documents
