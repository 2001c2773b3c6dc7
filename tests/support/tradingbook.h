#pragma once

#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/pos_return/salereturn.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "support/settlementtyping.h"
#include "support/signedinbook.h"

#include <functional>
#include <memory>

// A book where Star Traders buys anchor bolts at 100.00 and Delta Supplies
// sells them at 80.00, and the documents between them typed as a person
// types them, by any counter (a connection and its signed-in state).
namespace kavri::test {

inline constexpr qint64 StarTraders = 12001002;
inline constexpr qint64 DeltaSupplies = 21001002;
inline constexpr qint64 CityBank = 11001001;

struct TradingBook : SignedInBook {
    TradingBook()
    {
        addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
        addParty(db(), CityBank, QStringLiteral("City Bank"));
        addParty(db(), StarTraders, QStringLiteral("Star Traders"));
        addParty(db(), DeltaSupplies, QStringLiteral("Delta Supplies"));
        reloadLists();
        state.InvLedgerPurchase = 0;
    }
};

struct Counter {
    db::Db& db;
    shell::AppState& state;
};

// Called between a save's checks and its writing: where a race lets another
// save in.
using Checked = std::function<void()>;

// The checks, `checked`, the save; `made` receives the document's key.
inline Outcome saveTyped(documents::DocumentModel& d, const Checked& checked, qint64* made)
{
    if (Outcome refused = d.validate())
        return refused;
    if (checked)
        checked();
    if (Outcome refused = d.post())
        return refused;
    if (made)
        *made = d.LastSavedTranNo;
    return std::nullopt;
}

inline void typeLine(documents::ItemDocument& d, const QString& qty)
{
    d.acceptEdit(0, documents::ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    d.acceptEdit(0, documents::ItemDocument::QuantityCol, qty);
    d.recomputeTotals();
}

// A sale invoice of Star Traders (qty x 100.00, nothing received) or a
// purchase bill of Delta Supplies on his invoice V-1 (qty x 80.00, unpaid).
inline Outcome saleInvoice(Counter c, const QDate& date, const QString& qty, qint64* made = nullptr)
{
    documents::SaleInvoice d(c.db, c.state);
    d.newDocument();
    d.date = date;
    d.setPartyCode(QString::number(StarTraders));
    typeLine(d, qty);
    return saveTyped(d, {}, made);
}

inline Outcome purchaseBill(Counter c, const QDate& date, const QString& qty, qint64* made = nullptr)
{
    documents::PurchaseBill d(c.db, c.state);
    d.newDocument();
    d.date = date;
    d.setPartyCode(QString::number(DeltaSupplies));
    d.edit(u"vendorInvoiceNo", QStringLiteral("V-1"));
    typeLine(d, qty);
    return saveTyped(d, {}, made);
}

// A receipt from Star Traders (cash 39, bank 38) settling `amount` of his
// invoice `invoiceNo`, or a payment to Delta Supplies (cash 29, bank 28) of
// his bill `invoiceNo` (the vendor's number).
inline Outcome settlement(Counter c, int type, const QDate& date, const QString& invoiceNo, const QString& amount,
                          const Checked& checked = {}, qint64* made = nullptr)
{
    using namespace documents;
    const bool cash = type == tran::CashReceipt || type == tran::CashPayment;
    const bool receipt = type == tran::CashReceipt || type == tran::BankReceipt;
    std::unique_ptr<MoneyVoucher> v;
    if (cash)
        v = std::make_unique<CashVoucher>(c.db, c.state, type);
    else
        v = std::make_unique<BankVoucher>(c.db, c.state, type);
    v->newDocument();
    v->date = date;
    v->setMoneyCode(cash ? QStringLiteral("10001001") : QString::number(CityBank));
    v->setPartyCode(QString::number(receipt ? StarTraders : DeltaSupplies));
    if (!typeSettlement(*v, 0, {invoiceNo, amount}))
        return cannotSave(invoiceNo + QStringLiteral(" is not open to settle"));
    return saveTyped(*v, checked, made);
}

// A return of `qty` anchor bolts against sale invoice 1 (35) or purchase
// bill 1 (25), all of it off the party's account.
inline Outcome goodsReturn(Counter c, int type, const QDate& date, const QString& qty, const Checked& checked = {},
                           qint64* made = nullptr)
{
    using namespace documents;
    const auto typeReturn = [&](auto& r, QStringView number, qint64 party) {
        r.newDocument();
        r.date = date;
        r.setPartyCode(QString::number(party));
        r.edit(number, QStringLiteral("1"));
        r.ReturnSourceLookup();
        typeLine(r, qty);
        return saveTyped(r, checked, made);
    };
    if (type == tran::SaleReturn) {
        SaleReturn r(c.db, c.state);
        return typeReturn(r, u"invoiceNo", StarTraders);
    }
    PurchaseReturn r(c.db, c.state);
    return typeReturn(r, u"billNo", DeltaSupplies);
}

} // namespace kavri::test
