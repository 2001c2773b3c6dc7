/*
 * Builds the search description of one stock document type: the entries a user can search by and
 * the columns of the result list. findSpecOf supplies the base, the four entries are the same for
 * every type, and the columns branch on whether the type is a transfer. StockDocumentWindow hands
 * the result to openFind.
 */
#include "documents/adjustments/findstockdocuments.h"

#include "documents/common/model/documenttypes.h"

namespace kavri::documents {

namespace {

// Shared by both column sets so that totals read alike in them. The second half of the pattern is
// for negative amounts, so -12.5 reads (12.50).
GridColumn amountColumn()
{
    return sizedColumn(QStringLiteral("total"), QStringLiteral("        Amount"), 1500, Qt::AlignRight,
                       QStringLiteral("0.00;(0.00)"));
}

} // namespace

FindSpec findStockDocumentsSpec(const DocumentType& type)
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(type);
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Remarks"), QStringLiteral("remarks"), K::Contains, QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), QStringLiteral("total"), K::Number, QStringLiteral("Give amount to find.")},
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    GridColumn date = sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, centre);
    date.dateFormat = QStringLiteral("dd-MM-yyyy");
    const GridColumn number = sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre);
    // A transfer leaves here with seven columns, two of them locations; other types go on to the
    // six-column set with one location and a wider remarks column.
    if (type.tranType == tran::Transfer) {
        s.columns = {number, date, sizedColumn(QStringLiteral("remarks"), QStringLiteral("Remarks"), 5385, left),
                     sizedColumn(QStringLiteral("LocationName"), QStringLiteral("Transfer From Location"), 1995, left),
                     sizedColumn(QStringLiteral("LocationToName"), QStringLiteral("Transfer To Location"), 1995, left),
                     amountColumn(), statusColumn(QStringLiteral("         Status"), 1500)};
        return s;
    }
    // Just the padding of the caption differs: five leading blanks for an add adjustment, four
    // otherwise.
    const QString status = type.tranType == tran::AddAdjustment ? QStringLiteral("     Status") : QStringLiteral("    Status");
    s.columns = {number, date, sizedColumn(QStringLiteral("remarks"), QStringLiteral("Remarks"), 6105, left),
                 sizedColumn(QStringLiteral("LocationName"), QStringLiteral("Inventory Location"), 2760, left),
                 amountColumn(), statusColumn(status, 1005)};
    return s;
}

} // namespace kavri::documents
