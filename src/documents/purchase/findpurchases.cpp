#include "documents/purchase/findpurchases.h"

#include "documents/common/model/documenttypes.h"

#include "platform/core/format.h"

namespace kavri::documents {

namespace {

using K = FindEntry::Kind;

// The columns both windows begin and end with.
GridColumn numberColumn()
{
    return sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, Qt::AlignCenter);
}

GridColumn dateColumn()
{
    return sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, Qt::AlignCenter, {},
                       QStringLiteral("dd-MM-yyyy"));
}

GridColumn amountColumn()
{
    return sizedColumn(QStringLiteral("TrAmount"), QStringLiteral("        Amount"), 1500, Qt::AlignRight, fmt::GridAmount);
}

FindEntry entry(const char* caption, const char* column, K kind, const char* missing)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(column), kind, QString::fromUtf8(missing)};
}

} // namespace

FindSpec findPurchasesSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseBill));
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Terms of Payment", "Nature", K::Pattern, "Give terms of payment to find."),
        entry("Vendor Invoice No.", "D1", K::Pattern, "Give vendor invoice no. to find."),
        entry("Vendor Invoice Date", "D1Date", K::Pattern, "Give vendor invoice date to find."),
        entry("Purchase Order No.", "D2", K::Pattern, "Give purchase order no. to find."),
        entry("Purchase Order Date", "D2Date", K::Pattern, "Give purchase order date to find."),
        entry("Vendor Name", "Text1", K::Contains, "Give vendor name to find."),
        entry("Amount", "TrAmount", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    s.columns = {numberColumn(),
                 dateColumn(),
                 sizedColumn(QStringLiteral("D1"), QStringLiteral("Vendor Invoice No."), 1500, centre),
                 sizedColumn(QStringLiteral("D1Date"), QStringLiteral("Invoice Date"), 1050, centre),
                 sizedColumn(QStringLiteral("D2"), QStringLiteral("        P. O. No."), 1500, centre),
                 sizedColumn(QStringLiteral("D2Date"), QStringLiteral("  P. O. Date"), 1050, centre),
                 sizedColumn(QStringLiteral("Text1"), QStringLiteral("Vendor"), 3225, left),
                 sizedColumn(QStringLiteral("Nature"), QStringLiteral("Terms of Payment"), 1545, left),
                 amountColumn(),
                 statusColumn(QStringLiteral("    Status"), 1005)};
    return s;
}

FindSpec findPReturnsSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseReturn));
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Terms of Payment", "Nature", K::Pattern, "Give terms of payment to find."),
        entry("Purchase No.", "D2", K::Pattern, "Give purchase no. to find."),
        entry("Purchase Date", "D2Date", K::Pattern, "Give purchase date to find."),
        entry("Vendor Name", "Text1", K::Contains, "Give vendor name to find."),
        entry("Amount", "TrAmount", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    s.columns = {numberColumn(),
                 dateColumn(),
                 sizedColumn(QStringLiteral("D1"), QStringLiteral("Vendor Invoice No."), 1500, centre),
                 sizedColumn(QStringLiteral("D2Date"), QStringLiteral("Purchase Date"), 1245, centre),
                 sizedColumn(QStringLiteral("Text1"), QStringLiteral("Vendor"), 3615, left),
                 sizedColumn(QStringLiteral("Nature"), QStringLiteral("Terms of Payment"), 2505, left),
                 amountColumn(),
                 statusColumn(QStringLiteral("    Status"), 1005)};
    return s;
}

} // namespace kavri::documents
