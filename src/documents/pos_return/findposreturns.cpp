/*
 * Describes what the find windows for point-of-sale invoices and for sale returns search and show.
 * Each function takes the spec that findSpecOf builds for its document type, replaces the search
 * entries and the grid columns as whole lists, and leaves the rest as it came. Entries and columns
 * are tied to the data by column name, so a renamed data column has to be renamed here too.
 */
#include "documents/pos_return/findposreturns.h"

#include "documents/common/model/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

using K = FindEntry::Kind;

// Both formats are optional. The date format comes last, so a date column passes {} to skip the
// number format.
GridColumn column(const char* name, const char* caption, int twips, Qt::Alignment align, const QString& number = {},
                  const QString& date = {})
{
    return sizedColumn(QString::fromLatin1(name), QString::fromUtf8(caption), twips, align, number, date);
}

// The last text is the prompt for a search with nothing entered; the date entries pass an empty
// one.
FindEntry entry(const char* caption, const char* column, K kind, const char* missing)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(column), kind, QString::fromUtf8(missing)};
}

} // namespace

FindSpec findSalesPOSSpec()
{
    // The same variant that PosInvoice is constructed with, so the window describes the kind of
    // invoice that class handles.
    FindSpec s = findSpecOf(documentVariant(tran::SaleInvoice, u"0"));
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Customer Name", "partyName", K::Contains, "Give customer name to find."),
        entry("Employee", "EmpName", K::Contains, "Give employee name to find."),
        entry("User Login", "EditedBy", K::Contains, "Give user login to find."),
        entry("Amount", "netTotal", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    s.columns = {column("DocNo", "  Serial No.", 1005, centre),
                 column("TranDate", "      Date", 1155, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 column("partyName", "Customer", 3855, left),
                 column("EmpName", "Employee", 2505, left),
                 column("EditedBy", "User Login", 1500, left),
                 column("netTotal", "           Amount", 1695, Qt::AlignRight, fmt::GridAmount),
                 statusColumn(QStringLiteral("      Status"), 1005)};
    return s;
}

FindSpec findSReturnsSpec()
{
    FindSpec s = findSpecOf(documentType(tran::SaleReturn));
    // The invoice date is searched as a pattern, unlike the return's own date, because it is kept
    // as text and need not read as a date. Its grid column has no date format for the same reason.
    s.entries = {
        entry("Serial No.", "DocNo", K::Number, "Give serial no. to find."),
        entry("Date", "TranDate", K::Date, ""),
        entry("Terms of Payment", "terms", K::Pattern, "Give terms of payment to find."),
        entry("Invoice No.", "invoiceNo", K::Pattern, "Give invoice no. to find."),
        entry("Invoice Date", "invoiceDate", K::Pattern, "Give invoice date to find."),
        entry("Customer Name", "partyName", K::Contains, "Give customer name to find."),
        entry("Amount", "netTotal", K::Number, "Give amount to find."),
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    s.columns = {column("DocNo", "Serial No.", 885, centre),
                 column("TranDate", "      Date", 1050, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 column("invoiceNo", "      Invoice No.", 1500, centre),
                 column("invoiceDate", "  Invoice Date", 1245, centre),
                 column("partyName", "Customer", 3615, left),
                 column("terms", "Terms of Payment", 2505, left),
                 column("netTotal", "        Amount", 1500, Qt::AlignRight, fmt::GridAmount),
                 statusColumn(QStringLiteral("    Status"), 1005)};
    return s;
}

} // namespace kavri::documents
