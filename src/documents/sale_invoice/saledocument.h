#pragma once

#include "documents/common/itemdocument.h"

namespace kavri::documents {

// What the documents of the sale side share (sale invoices, point-of-sale
// invoices, sale returns): the customer with his details, credit limit and
// year balance, the income account and its name, and the totals of the lines
// with the additional discount, carriage and cash. Each document states its
// checks and postings. The header fields are described in the table of
// document types; amounts are numbers, never the text of a box.
class SaleDocument : public ItemDocument {
public:
    static constexpr qint64 WalkInCustomerAcc = 12001001;
    static constexpr qint64 CashInHandAcc = 10001001;
    static constexpr qint64 CarriageOutwardsAcc = 60001001;

    QString partyCode() const { return text(u"partyCode"); }
    QString partyName() const { return text(u"partyName"); }
    bool walkIn() const { return partyCode().trimmed() == QString::number(WalkInCustomerAcc); }

    // The customer: name, address, telephone, terms, credit limit and
    // employee from the shared account list, and the year balance.
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    void setIncomeCode(const QString& code) { edit(u"incomeCode", code); }
    QString incomeName;
    bool partyNameLocked() const { return partyNameLocked_; }
    double PartyCreditLimit = 0;
    double PartyBalanceAmount = 0;
    QString partyBalanceShown = QStringLiteral("0.00");

    // The totals as the window shows them; the net total, balance and words
    // are header fields too (netTotal, balance, words).
    struct Totals {
        double grossTotal = 0, discounts = 0, netOfDiscounts = 0; // GrTot, Disc, TExc
        double gTotal = 0, netTotal = 0, balance = 0;             // GTotal, NetTotal, Balance
        QString words;                                            // AmtWords, with the currency name
    };
    const Totals& totals() const { return totals_; }
    void ComputeTotals() { computeTotals(); }

protected:
    SaleDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                 ItemLines::Direction direction = ItemLines::Direction::Out);

    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;
    // Whether the cash box always takes the whole net total: the walk-in
    // customer pays on the spot and keeps no balance.
    virtual bool receivesNetTotal() const { return walkIn(); }

    // Nothing is saved that the boxes and the amount in words cannot show
    // (the refusal names the document: "invoice", "credit note").
    Outcome checkAmountsFit(const QString& noun) const;
    // "Customer - (item - 5Pcs @Rs.100 =Rs.500) ": the description of the
    // income and carriage lines.
    QString namedNarrative() const;

private:
    void showParty(const QString& code);
    void showIncome(const QString& code);

    bool partyNameLocked_ = true;
    Totals totals_;
};

} // namespace kavri::documents
