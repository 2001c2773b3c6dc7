/*
 * Builds the description that the find window of sale invoices works from. It starts from the
 * general one for the document type and replaces two lists: the fields a user can search by and
 * the columns of the result grid. Both lists refer to the same invoice fields by name, and the
 * grid adds a status column that has no search entry.
 */
#include "documents/sale_invoice/findsales.h"

#include "documents/common/model/documenttypes.h"

#include "platform/core/format.h"

namespace kavri::documents {

FindSpec findSalesSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::SaleInvoice));
    // The kind decides how the input is matched. The order and challan dates are matched by
    // pattern, like the terms and the reference numbers, while TranDate is searched as a date and
    // is the one entry without a prompt text.
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Terms of Payment"), QStringLiteral("terms"), K::Pattern, QStringLiteral("Give terms of payment to find.")},
        {QStringLiteral("Purchase Order No."), QStringLiteral("orderNo"), K::Pattern, QStringLiteral("Give purchase order no. to find.")},
        {QStringLiteral("Purchase Order Date"), QStringLiteral("orderDate"), K::Pattern, QStringLiteral("Give purchase order date to find.")},
        {QStringLiteral("Delivery Challan No."), QStringLiteral("challanNo"), K::Pattern, QStringLiteral("Give delivery challan no. to find.")},
        {QStringLiteral("Delivery Challan Date"), QStringLiteral("challanDate"), K::Pattern, QStringLiteral("Give delivery challan date to find.")},
        {QStringLiteral("Customer Name"), QStringLiteral("partyName"), K::Contains, QStringLiteral("Give customer name to find.")},
        {QStringLiteral("Amount"), QStringLiteral("netTotal"), K::Number, QStringLiteral("Give amount to find.")},
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    const GridColumn status = statusColumn(QStringLiteral("    Status"), 1005);
    // TranDate is the one date column with a date format; orderDate and challanDate get none, in
    // line with their search by pattern. A column added here becomes searchable through an entry
    // of its own above.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 sizedColumn(QStringLiteral("orderNo"), QStringLiteral("        P. O. No."), 1500, centre),
                 sizedColumn(QStringLiteral("orderDate"), QStringLiteral("  P. O. Date"), 1050, centre),
                 sizedColumn(QStringLiteral("challanNo"), QStringLiteral("        D. C. No."), 1500, centre),
                 sizedColumn(QStringLiteral("challanDate"), QStringLiteral("  D. C. Date"), 1050, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Customer"), 3225, left),
                 sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 1545, left),
                 sizedColumn(QStringLiteral("netTotal"), QStringLiteral("        Amount"), 1500, right, fmt::GridAmount),
                 status};
    return s;
}

} // namespace kavri::documents
