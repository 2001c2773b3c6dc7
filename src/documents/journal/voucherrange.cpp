/*
 * Decides which vouchers can be printed by range and finds their keys. The fixed type list is
 * narrowed by the user's view rights for the dialog, and a VoucherRange built from the dialog's
 * choices is first checked, then turned into one query on Transactions. check() must pass before
 * documents() runs, since the latter relies on the serials being numbers.
 */
#include "documents/journal/voucherrange.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/rights.h"

#include <QRegularExpression>

namespace kavri::documents {

namespace {

bool isWholeNumber(const QString& text)
{
    // At most nine digits, so the later toLongLong cannot overflow. Leading zeros are accepted:
    // "007" counts as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text.trimmed()).hasMatch();
}

Failure invalidNumber(const QString& text)
{
    return {QStringLiteral("Invalid Document No."), text};
}

} // namespace

const QList<VoucherPrintType>& printableVoucherTypes()
{
    static const QList<VoucherPrintType> types = {
        {tran::PurchaseBill, QStringLiteral("Purchase Vouchers")},
        {tran::PurchaseReturn, QStringLiteral("Purchase Return Vouchers")},
        {tran::BankPayment, QStringLiteral("Bank Payment Vouchers")},
        {tran::CashPayment, QStringLiteral("Cash Payment Vouchers")},
        {tran::SaleInvoice, QStringLiteral("Sale Vouchers")},
        {tran::SaleReturn, QStringLiteral("Sale Return Vouchers")},
        {tran::BankReceipt, QStringLiteral("Bank Receipt Vouchers")},
        {tran::CashReceipt, QStringLiteral("Cash Receipt Vouchers")},
        {tran::Journal, QStringLiteral("General Journal Vouchers")},
        {tran::Production, QStringLiteral("Production Vouchers")},
        {tran::AddAdjustment, QStringLiteral("Add Inventory Adjustment Vouchers")},
        {tran::ReduceAdjustment, QStringLiteral("Reduce Inventory Adjustment Vouchers")},
    };
    return types;
}

QList<VoucherPrintType> viewableVoucherTypes(db::Db& db, const shell::AppState& state)
{
    // The order of the full list is kept, so the dialog's first button is the first type the user
    // may view.
    const shell::Rights rights(db, state);
    QList<VoucherPrintType> out;
    for (const VoucherPrintType& t : printableVoucherTypes())
        if (rights.allowed(documentType(t.tranType).viewRight))
            out << t;
    return out;
}

Outcome VoucherRange::check() const
{
    if (selection != Selection::Serials)
        return std::nullopt;
    if (!isWholeNumber(serialFrom) || !isWholeNumber(serialTo))
        return invalidNumber(QStringLiteral("The document no. must be a numeric."));
    // Compared as numbers, since as text "10" would sort before "9". Equal ends pass and select a
    // single number.
    if (serialTo.trimmed().toLongLong() < serialFrom.trimmed().toLongLong())
        return invalidNumber(QStringLiteral("The last document no. must not be less than the first."));
    return std::nullopt;
}

QList<qint64> VoucherRange::documents(db::Db& db, int fyid) const
{
    QString sql = QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ?");
    QVariantList params = {tranType, fyid};
    if (selection == Selection::Dates) {
        // The end is the day after dateTo, exclusive, so a TranDate with a time on the last day
        // still counts: up to 30 June means before 1 July.
        sql += QStringLiteral(" AND TranDate >= ? AND TranDate < ?");
        params << db::sql::isoDate(dateFrom) << db::sql::isoDate(dateTo.addDays(1));
    } else if (selection == Selection::Serials) {
        sql += QStringLiteral(" AND DocNo >= ? AND DocNo <= ?");
        params << serialFrom.trimmed().toLongLong() << serialTo.trimmed().toLongLong();
    }
    // TranNo settles the order of documents that share a number.
    const db::RowSet rows = db.rows(sql + QStringLiteral(" ORDER BY DocNo, TranNo"), params);
    QList<qint64> keys;
    for (int i = 0; i < rows.count(); ++i)
        keys << rows.value(i, u"TranNo").toLongLong();
    return keys;
}

} // namespace kavri::documents
