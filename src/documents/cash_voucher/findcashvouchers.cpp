/*
 * Describes the window in which saved cash vouchers are found: settings derived from the document
 * type, then the search entries and the grid columns.
 */
#include "documents/cash_voucher/findcashvouchers.h"

#include "documents/common/model/documenttypes.h"
#include "documents/common/window/moneyvouchers.h"
#include "platform/core/format.h"

namespace kavri::documents {

FindSpec findCashVoucherSpec(int tranType)
{
    const bool receipt = tranType == tran::CashReceipt;
    FindSpec s = findSpecOf(documentType(tranType));
    // The cashName given to the search entries is also the key of the Cash Account column below,
    // so rename the two together.
    s.entries = moneyVoucherFindEntries(receipt, QStringLiteral("Cash Account"), QStringLiteral("cashName"), false);
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    const GridColumn status = statusColumn(QStringLiteral("   Status"), 900);
    // Receipts and payments read the same keys and differ in two captions. A payment's amount also
    // comes from the key received, shown as Amount Paid.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1095, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 sizedColumn(QStringLiteral("partyName"), receipt ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 3495, left),
                 sizedColumn(QStringLiteral("cashName"), QStringLiteral("Cash Account"), 2835, left),
                 sizedColumn(QStringLiteral("withholdingTax"), QStringLiteral("    W.H. Tax"), 1200, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("advanceAdjusted"), QStringLiteral("     Adv. Adj."), 1200, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("discount"), QStringLiteral("    Discount"), 1200, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("received"), receipt ? QStringLiteral("     Amount Rec.") : QStringLiteral("    Amount Paid"),
                             1500, right, fmt::GridAmount),
                 status};
    return s;
}

} // namespace kavri::documents
