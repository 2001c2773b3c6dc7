#include "documents/bank_voucher/findbankvouchers.h"

#include "documents/common/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

FindSpec findBankVoucherSpec(int tranType)
{
    using K = FindEntry::Kind;
    const bool receipt = tranType == tran::BankReceipt;
    FindSpec s = findSpecOf(documentType(tranType));
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {receipt ? QStringLiteral("Customer Name") : QStringLiteral("Vendor Name"), QStringLiteral("Text1"), K::Contains,
         receipt ? QStringLiteral("Give customer name to find.") : QStringLiteral("Give vendor name to find.")},
        {QStringLiteral("Bank"), QStringLiteral("Text2"), K::Contains, QStringLiteral("Give cash or bank name to find.")},
        {QStringLiteral("Cheque No."), QStringLiteral("D1"), K::Contains, QStringLiteral("Give cheque no. to find.")},
        {QStringLiteral("With-holding Tax"), QStringLiteral("Carriage"), K::Number,
         QStringLiteral("Give with-holding tax amount to find.")},
        {QStringLiteral("Sales Tax"), QStringLiteral("Tax1"), K::Number, QStringLiteral("Give sales tax amount to find.")},
        {QStringLiteral("Discount"), QStringLiteral("Discount"), K::Number, QStringLiteral("Give discount amount to find.")},
        {receipt ? QStringLiteral("Amount Received") : QStringLiteral("Amount Paid"), QStringLiteral("Received"), K::Number,
         receipt ? QStringLiteral("Give amount received to find.") : QStringLiteral("Give amount paid to find.")},
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    const GridColumn status = statusColumn(QStringLiteral("   Status"), 900);
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1095, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 sizedColumn(QStringLiteral("Text1"), receipt ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2400, left),
                 sizedColumn(QStringLiteral("Text2"), QStringLiteral("Bank Account"), 2000, left),
                 sizedColumn(QStringLiteral("D1"), QStringLiteral("     Cheque No."), 1300, left),
                 sizedColumn(QStringLiteral("D1Date"), QStringLiteral(" Cheque Dt."), 1100, left),
                 sizedColumn(QStringLiteral("Carriage"), QStringLiteral("   W.H. Tax"), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("AdditionalTax"), QStringLiteral("    Adv. Adj."), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("Discount"), QStringLiteral("   Discount"), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("Received"), receipt ? QStringLiteral("  Amount Rec.") : QStringLiteral(" Amount Paid"),
                             1300, right, fmt::GridAmount),
                 status};
    return s;
}

} // namespace kavri::documents
