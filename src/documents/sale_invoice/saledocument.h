#pragma once

#include "documents/common/model/tradedocument.h"

namespace kavri::documents {

// What the documents of the sale side share (sale invoices, point-of-sale
// invoices, sale returns): the customer with his details, credit limit and
// year balance, the income account and its name, and the totals of the lines
// with the additional discount, carriage and cash. Each document states its
// checks and postings. The header fields are described in the table of
// document types; amounts are numbers, never the text of a box.
class SaleDocument : public TradeDocument {
public:
    static constexpr qint64 CashInHandAcc = 10001001;
    static constexpr qint64 CarriageOutwardsAcc = 60001001;

    bool walkIn() const { return partyCode().trimmed() == QString::number(WalkInCustomerAcc); }

    // The customer: name, address, telephone, terms, credit limit and
    // employee from the shared account list, and the year balance.
    void setIncomeCode(const QString& code) { edit(u"incomeCode", code); }
    const QString& incomeName = accountName(); // IncomeAcc
    double PartyCreditLimit = 0;
    double PartyBalanceAmount = 0;

protected:
    SaleDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                 ItemLines::Direction direction = ItemLines::Direction::Out);

    // The credit limit, name lock and year balance of the customer typed.
    void showParty(const QString& code) override;
    // The walk-in customer pays on the spot and keeps no balance.
    bool receivesNetTotal() const override { return walkIn(); }

    // Nothing is saved that the boxes and the amount in words cannot show
    // (the refusal names the document: "invoice", "credit note").
    Outcome checkAmountsFit(const QString& noun) const;
};

} // namespace kavri::documents
