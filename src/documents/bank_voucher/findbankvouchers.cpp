#include "documents/bank_voucher/findbankvouchers.h"

#include "documents/common/documenttypes.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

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

} // namespace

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
    GridColumn status = column(QStringLiteral("Cancel"), QStringLiteral("   Status"), 900, centre);
    status.display = [](const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Cancelled") : QString(); };
    s.columns = {column(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 column(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1095, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 column(QStringLiteral("Text1"), receipt ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2400, left),
                 column(QStringLiteral("Text2"), QStringLiteral("Bank Account"), 2000, left),
                 column(QStringLiteral("D1"), QStringLiteral("     Cheque No."), 1300, left),
                 column(QStringLiteral("D1Date"), QStringLiteral(" Cheque Dt."), 1100, left),
                 column(QStringLiteral("Carriage"), QStringLiteral("   W.H. Tax"), 1000, right, fmt::GridAmount),
                 column(QStringLiteral("AdditionalTax"), QStringLiteral("    Adv. Adj."), 1000, right, fmt::GridAmount),
                 column(QStringLiteral("Discount"), QStringLiteral("   Discount"), 1000, right, fmt::GridAmount),
                 column(QStringLiteral("Received"), receipt ? QStringLiteral("  Amount Rec.") : QStringLiteral(" Amount Paid"),
                        1300, right, fmt::GridAmount),
                 status};
    return s;
}

} // namespace kavri::documents
