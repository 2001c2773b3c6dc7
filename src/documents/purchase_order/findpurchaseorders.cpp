/*
 * Describes the find windows of purchase orders and inward gate passes as data: which fields can
 * be searched and which columns the result grid shows. Each spec starts from findSpecOf() for its
 * document type, then gets its own entries and columns. The helpers hold what both have in common,
 * so a change there reaches both windows.
 */
#include "documents/purchase_order/findpurchaseorders.h"

#include "documents/common/model/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

using K = FindEntry::Kind;

// Both column lists end with this column, so its caption and size are kept in one place.
GridColumn status()
{
    return statusColumn(QStringLiteral("    Status"), 1005);
}

// The entries both windows begin with.
QList<FindEntry> numberAndDate()
{
    // The second string is the field searched and the last one the hint; the date entry leaves its
    // hint empty.
    return {{QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
            {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}}};
}

FindEntry vendorName()
{
    return {QStringLiteral("Vendor Name"), QStringLiteral("partyName"), K::Contains, QStringLiteral("Give vendor name to find.")};
}

} // namespace

FindSpec findPurchaseOrdersSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseOrder));
    // Entries keep the order in which they are added: serial number, date, vendor, amount. Each
    // searched field is also a column below, so a user can see the value that matched.
    s.entries = numberAndDate();
    s.entries << vendorName()
              << FindEntry{QStringLiteral("Amount"), QStringLiteral("total"), K::Number, QStringLiteral("Give amount to find.")};
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    // TranDate and total are given a display format; deliveryDate is passed without one.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 sizedColumn(QStringLiteral("deliveryDate"), QStringLiteral("Date Required"), 1500, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Vendor"), 4425, left),
                 sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 1545, left),
                 sizedColumn(QStringLiteral("total"), QStringLiteral("        Amount"), 1500, right, fmt::GridAmount),
                 status()};
    return s;
}

FindSpec findInwardGatePassesSpec()
{
    FindSpec s = findSpecOf(documentType(tran::InwardGatePass));
    s.entries = numberAndDate();
    // The order number is searched as contained text, unlike the gate pass's own DocNo, which is
    // searched as a number. A part of the order number is therefore enough.
    s.entries << FindEntry{QStringLiteral("Purchase Order No."), QStringLiteral("orderNo"), K::Contains,
                           QStringLiteral("Give purchase order no. to find.")}
              << vendorName()
              << FindEntry{QStringLiteral("Vehicle"), QStringLiteral("vehicle"), K::Contains,
                           QStringLiteral("Give vehicle description to find.")}
              << FindEntry{QStringLiteral("Driver"), QStringLiteral("driver"), K::Contains,
                           QStringLiteral("Give driver name to find.")};
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    // orderDate is shown beside orderNo but has no search entry; the Date entry looks at TranDate,
    // the gate pass's own date.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 sizedColumn(QStringLiteral("orderNo"), QStringLiteral("        P.O. No."), 1515, centre),
                 sizedColumn(QStringLiteral("orderDate"), QStringLiteral("   P.O. Date"), 1200, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Vendor"), 3495, left),
                 sizedColumn(QStringLiteral("vehicle"), QStringLiteral("Vehicle"), 2505, left),
                 sizedColumn(QStringLiteral("driver"), QStringLiteral("Driver"), 2505, left),
                 status()};
    return s;
}

} // namespace kavri::documents
