#include "documents/purchase_order/findpurchaseorders.h"

#include "documents/common/model/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

using K = FindEntry::Kind;

GridColumn status()
{
    return statusColumn(QStringLiteral("    Status"), 1005);
}

// The entries both windows begin with.
QList<FindEntry> numberAndDate()
{
    return {{QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
            {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}}};
}

FindEntry vendorName()
{
    return {QStringLiteral("Vendor Name"), QStringLiteral("Text1"), K::Contains, QStringLiteral("Give vendor name to find.")};
}

} // namespace

FindSpec findPurchaseOrdersSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseOrder));
    s.entries = numberAndDate();
    s.entries << vendorName()
              << FindEntry{QStringLiteral("Amount"), QStringLiteral("TrAmount"), K::Number, QStringLiteral("Give amount to find.")};
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 sizedColumn(QStringLiteral("D1Date"), QStringLiteral("Date Required"), 1500, centre),
                 sizedColumn(QStringLiteral("Text1"), QStringLiteral("Vendor"), 4425, left),
                 sizedColumn(QStringLiteral("Nature"), QStringLiteral("Terms of Payment"), 1545, left),
                 sizedColumn(QStringLiteral("TrAmount"), QStringLiteral("        Amount"), 1500, right, fmt::GridAmount),
                 status()};
    return s;
}

FindSpec findInwardGatePassesSpec()
{
    FindSpec s = findSpecOf(documentType(tran::InwardGatePass));
    s.entries = numberAndDate();
    s.entries << FindEntry{QStringLiteral("Purchase Order No."), QStringLiteral("D2"), K::Contains,
                           QStringLiteral("Give purchase order no. to find.")}
              << vendorName()
              << FindEntry{QStringLiteral("Vehicle"), QStringLiteral("Text7"), K::Contains,
                           QStringLiteral("Give vehicle description to find.")}
              << FindEntry{QStringLiteral("Driver"), QStringLiteral("Text8"), K::Contains,
                           QStringLiteral("Give driver name to find.")};
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 sizedColumn(QStringLiteral("D2"), QStringLiteral("        P.O. No."), 1515, centre),
                 sizedColumn(QStringLiteral("D2Date"), QStringLiteral("   P.O. Date"), 1200, centre),
                 sizedColumn(QStringLiteral("Text1"), QStringLiteral("Vendor"), 3495, left),
                 sizedColumn(QStringLiteral("Text7"), QStringLiteral("Vehicle"), 2505, left),
                 sizedColumn(QStringLiteral("Text8"), QStringLiteral("Driver"), 2505, left),
                 status()};
    return s;
}

} // namespace kavri::documents
