/*
 * Describes the find window for quotations and sale orders as data: the entries a user can search
 * by and the columns of the result grid. It starts from the specification common to the document
 * type, then replaces the entries and columns with its own. Both kinds share the beginning and end
 * of each list and differ only in the middle, so the order of the appends is the order on the
 * screen.
 */
#include "documents/quotation_order/findorders.h"

#include "documents/common/model/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

FindSpec findOrdersSpec(const DocumentType& type)
{
    using K = FindEntry::Kind;
    // Every type other than a quotation gets the sale order's entries and columns.
    const bool quotation = type.tranType == tran::Quotation;
    FindSpec s = findSpecOf(type);
    s.entries = {{QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
                 {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}}};
    // Appended between the date and the customer name, so a sale order offers five entries and a
    // quotation four.
    if (!quotation)
        s.entries << FindEntry{QStringLiteral("Customer Order Ref. No."), QStringLiteral("orderNo"), K::Contains,
                               QStringLiteral("Give customer order ref. no. name to find.")};
    s.entries << FindEntry{QStringLiteral("Customer Name"), QStringLiteral("partyName"), K::Contains,
                           QStringLiteral("Give customer name to find.")}
              << FindEntry{QStringLiteral("Amount"), QStringLiteral("total"), K::Number,
                           QStringLiteral("Give amount to find.")};
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    const GridColumn status = statusColumn(QStringLiteral("    Status"), 1005);
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong)};
    // Either branch adds four columns between the two before it and the two after it, which makes
    // eight for both kinds. validTill and deliveryDate are given no format, unlike TranDate.
    if (quotation)
        s.columns << sizedColumn(QStringLiteral("validTill"), QStringLiteral("   Valid Till"), 1200, centre)
                  << sizedColumn(QStringLiteral("partyName"), QStringLiteral("Customer"), 4005, left)
                  << sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 1545, left)
                  << sizedColumn(QStringLiteral("EmpName"), QStringLiteral("Employee"), 2970, left);
    else
        s.columns << sizedColumn(QStringLiteral("orderNo"), QStringLiteral("Customer Order Ref. No."), 1995, centre)
                  << sizedColumn(QStringLiteral("deliveryDate"), QStringLiteral("Date To Be Delivered"), 1755, centre)
                  << sizedColumn(QStringLiteral("partyName"), QStringLiteral("Customer"), 4425, left)
                  << sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 1545, left);
    // The amount and status close the grid for both kinds, so a new column for one kind belongs in
    // its branch above.
    s.columns << sizedColumn(QStringLiteral("total"), QStringLiteral("        Amount"), 1500, right, fmt::GridAmount) << status;
    return s;
}

} // namespace kavri::documents
