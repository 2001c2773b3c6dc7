#include "documents/production/productionfinds.h"

#include "documents/common/model/documenttypes.h"

namespace kavri::documents {

namespace {

GridColumn amountColumn(const QString& caption)
{
    return sizedColumn(QStringLiteral("TrAmount"), caption, 1500, Qt::AlignRight, QStringLiteral("0.00;(0.00)"));
}

} // namespace

FindSpec findProductionSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::Production));
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Outsource Party"), QStringLiteral("Text4"), K::Contains,
         QStringLiteral("Give outsource party to find.")},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("TrAmount"), K::Number, QStringLiteral("Give amount to find.")},
    };
    GridColumn date = sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, Qt::AlignCenter);
    date.dateFormat = QStringLiteral("dd-MM-yyyy");
    const GridColumn status = statusColumn(QStringLiteral("     Status"), 1005);
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, Qt::AlignCenter), date,
                 sizedColumn(QStringLiteral("Text4"), QStringLiteral("Outsource Party"), 2760),
                 sizedColumn(QStringLiteral("desc"), QStringLiteral("Remarks"), 5385),
                 amountColumn(QStringLiteral("     Amount")), status};
    return s;
}

FindSpec findBillOfMaterialSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::BillOfMaterial));
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give combination no. to find.")},
        {QStringLiteral("Product Code"), QStringLiteral("Text1"), K::Contains, QStringLiteral("Give product code to find.")},
        {QStringLiteral("Product Name"), QStringLiteral("Text2"), K::Contains, QStringLiteral("Give product name to find.")},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("TrAmount"), K::Number, QStringLiteral("Give amount to find.")},
    };
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Combination No."), 1400, Qt::AlignCenter),
                 sizedColumn(QStringLiteral("Text1"), QStringLiteral(" Product Code"), 1800),
                 sizedColumn(QStringLiteral("Text2"), QStringLiteral("Product Name"), 3600),
                 sizedColumn(QStringLiteral("desc"), QStringLiteral("Remarks"), 3600),
                 amountColumn(QStringLiteral("        Amount"))};
    s.sortColumns = {QStringLiteral("DocNo"), QStringLiteral("Text1"), QStringLiteral("Text2")};
    s.sortHint = QStringLiteral("Click on column header to sort by serial or product");
    return s;
}

} // namespace kavri::documents
