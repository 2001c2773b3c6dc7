#include "documents/adjustments/findstockdocuments.h"

#include "documents/common/documenttypes.h"

namespace kavri::documents {

namespace {

GridColumn column(const QString& name, const QString& caption, int twips, Qt::Alignment align)
{
    GridColumn c;
    c.column = name;
    c.caption = caption;
    c.widthTwips = twips;
    c.alignment = align;
    return c;
}

GridColumn amountColumn()
{
    GridColumn c = column(QStringLiteral("TrAmount"), QStringLiteral("        Amount"), 1500, Qt::AlignRight);
    c.numberFormat = QStringLiteral("0.00;(0.00)");
    return c;
}

GridColumn statusColumn(const QString& caption, int twips)
{
    GridColumn c = column(QStringLiteral("Cancel"), caption, twips, Qt::AlignCenter);
    c.display = [](const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Cancelled") : QString(); };
    return c;
}

} // namespace

FindSpec findStockDocumentsSpec(const DocumentType& type)
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(type);
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("TrAmount"), K::Number, QStringLiteral("Give amount to find.")},
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    GridColumn date = column(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, centre);
    date.dateFormat = QStringLiteral("dd-MM-yyyy");
    const GridColumn number = column(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre);
    if (type.tranType == tran::Transfer) {
        s.columns = {number, date, column(QStringLiteral("desc"), QStringLiteral("Remarks"), 5385, left),
                     column(QStringLiteral("LocationName"), QStringLiteral("Transfer From Location"), 1995, left),
                     column(QStringLiteral("LocationToName"), QStringLiteral("Transfer To Location"), 1995, left),
                     amountColumn(), statusColumn(QStringLiteral("         Status"), 1500)};
        return s;
    }
    const QString status = type.tranType == tran::AddAdjustment ? QStringLiteral("     Status") : QStringLiteral("    Status");
    s.columns = {number, date, column(QStringLiteral("desc"), QStringLiteral("Remarks"), 6105, left),
                 column(QStringLiteral("LocationName"), QStringLiteral("Inventory Location"), 2760, left),
                 amountColumn(), statusColumn(status, 1005)};
    return s;
}

} // namespace kavri::documents
