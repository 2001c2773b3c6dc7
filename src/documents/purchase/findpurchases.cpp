/*
 * Builds the descriptions of two find windows, one for purchase bills and one for purchase
 * returns. Both public functions start from the spec that findSpecOf() makes for the document
 * type, then replace its search entries and grid columns with lists of their own. The helpers at
 * the top supply the columns the two grids share and turn literals into search entries. Column
 * keys are plain strings, so a misspelt key still compiles.
 */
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
    // The empty {} holds the place where amountColumn() passes its number format; without it the
    // date format would land in the wrong argument.
    return sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1050, Qt::AlignCenter, {},
                       QStringLiteral("dd-MM-yyyy"));
}

GridColumn amountColumn()
{
    return sizedColumn(QStringLiteral("netTotal"), QStringLiteral("        Amount"), 1500, Qt::AlignRight, fmt::GridAmount);
}

FindEntry entry(const char* caption, const char* column, K kind, const char* missing)
{
    // Captions and prompts are decoded as UTF-8 and may hold any letter; the column key is decoded
    // as Latin-1, so keep keys to plain ASCII.
    return {QString::fromUtf8(caption), QString::fromLatin1(column), kind, QString::fromUtf8(missing)};
}

} // namespace

FindSpec findPurchasesSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseBill));
    // The vendor invoice date and the order date are texts in the header, so they are searched as
    // patterns; TranDate is a real date and is searched as one.
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Terms of Payment", "terms", K::Pattern, "Give terms of payment to find."),
        entry("Vendor Invoice No.", "vendorInvoiceNo", K::Pattern, "Give vendor invoice no. to find."),
        entry("Vendor Invoice Date", "vendorInvoiceDate", K::Pattern, "Give vendor invoice date to find."),
        entry("Purchase Order No.", "orderNo", K::Pattern, "Give purchase order no. to find."),
        entry("Purchase Order Date", "orderDate", K::Pattern, "Give purchase order date to find."),
        entry("Vendor Name", "partyName", K::Contains, "Give vendor name to find."),
        entry("Amount", "netTotal", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    // The ten widths add up to 14310; widening one column lengthens the row unless another gives
    // way.
    s.columns = {numberColumn(),
                 dateColumn(),
                 sizedColumn(QStringLiteral("vendorInvoiceNo"), QStringLiteral("Vendor Invoice No."), 1500, centre),
                 sizedColumn(QStringLiteral("vendorInvoiceDate"), QStringLiteral("Invoice Date"), 1050, centre),
                 sizedColumn(QStringLiteral("orderNo"), QStringLiteral("        P. O. No."), 1500, centre),
                 sizedColumn(QStringLiteral("orderDate"), QStringLiteral("  P. O. Date"), 1050, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Vendor"), 3225, left),
                 sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 1545, left),
                 amountColumn(),
                 statusColumn(QStringLiteral("    Status"), 1005)};
    return s;
}

FindSpec findPReturnsSpec()
{
    FindSpec s = findSpecOf(documentType(tran::PurchaseReturn));
    // Entries and columns are separate lists and need not match: billNo can be searched here but
    // has no column, while vendorInvoiceNo has a column but no entry.
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Terms of Payment", "terms", K::Pattern, "Give terms of payment to find."),
        entry("Purchase No.", "billNo", K::Pattern, "Give purchase no. to find."),
        entry("Purchase Date", "billDate", K::Pattern, "Give purchase date to find."),
        entry("Vendor Name", "partyName", K::Contains, "Give vendor name to find."),
        entry("Amount", "netTotal", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    // Without the two order columns the vendor and terms columns are wider than in the bills'
    // grid; the eight widths add up to 13305.
    s.columns = {numberColumn(),
                 dateColumn(),
                 sizedColumn(QStringLiteral("vendorInvoiceNo"), QStringLiteral("Vendor Invoice No."), 1500, centre),
                 sizedColumn(QStringLiteral("billDate"), QStringLiteral("Purchase Date"), 1245, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Vendor"), 3615, left),
                 sizedColumn(QStringLiteral("terms"), QStringLiteral("Terms of Payment"), 2505, left),
                 amountColumn(),
                 statusColumn(QStringLiteral("    Status"), 1005)};
    return s;
}

} // namespace kavri::documents
