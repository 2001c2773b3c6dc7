#include "documents/purchase_order/findpurchaseorders.h"

#include "documents/common/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

using K = FindEntry::Kind;

GridColumn column(const QString& name, const QString& caption, int twips, Qt::Alignment align,
                  const QString& number = {}, const QString& date = {})
{
    GridColumn c;
    c.column = name;
    c.caption = caption;
    c.widthTwips = twips;
    c.alignment = align;
    c.numberFormat = number;
    c.dateFormat = date;
    return c;
}

GridColumn status()
{
    GridColumn c = column(QStringLiteral("Cancel"), QStringLiteral("    Status"), 1005, Qt::AlignCenter);
    c.display = [](const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Cancelled") : QString(); };
    return c;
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
    s.columns = {column(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 column(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 column(QStringLiteral("D1Date"), QStringLiteral("Date Required"), 1500, centre),
                 column(QStringLiteral("Text1"), QStringLiteral("Vendor"), 4425, left),
                 column(QStringLiteral("Nature"), QStringLiteral("Terms of Payment"), 1545, left),
                 column(QStringLiteral("TrAmount"), QStringLiteral("        Amount"), 1500, right, fmt::GridAmount),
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
    s.columns = {column(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 column(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, fmt::GridDateLong),
                 column(QStringLiteral("D2"), QStringLiteral("        P.O. No."), 1515, centre),
                 column(QStringLiteral("D2Date"), QStringLiteral("   P.O. Date"), 1200, centre),
                 column(QStringLiteral("Text1"), QStringLiteral("Vendor"), 3495, left),
                 column(QStringLiteral("Text7"), QStringLiteral("Vehicle"), 2505, left),
                 column(QStringLiteral("Text8"), QStringLiteral("Driver"), 2505, left),
                 status()};
    return s;
}

} // namespace kavri::documents
