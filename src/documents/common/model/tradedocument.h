#pragma once

#include "documents/common/model/itemdocument.h"

namespace kavri::documents {

// What the trade documents of both sides share (sale invoices and returns,
// purchase bills and returns): the party's code, name and details from the
// shared account list, his balance as the party frame shows it, the account
// the lines' value posts to (income or expense, by the side) with its name,
// the totals of the lines with the additional discount, carriage and cash,
// and the narrative of their postings. Each side adds what it shows of its
// party, and its checks.
class TradeDocument : public ItemDocument {
public:
    QString partyCode() const { return text(u"partyCode"); }
    QString partyName() const { return text(u"partyName"); }
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    // The name of the account the lines' value posts to (IncomeAcc).
    const QString& accountName() const { return accountName_; }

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
    TradeDocument(db::Db& db, shell::AppState& state, const DocumentType& type, ItemLines::Direction direction,
                  Trade trade);

    void computeTotals() override;
    // A code of the chart fills the party's details; any other code empties
    // them, unless the shared list is not there to tell. The account's code
    // shows its name.
    void fieldEdited(QStringView member) override;
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    // What the side shows of the party whose code is typed: his balance, his
    // credit limit.
    virtual void showParty(const QString& code) = 0;
    // Whether the cash box always takes the whole net total.
    virtual bool receivesNetTotal() const { return false; }
    // "Party - (item - 5Pcs @Rs.100 =Rs.500) ": the description of the
    // account and carriage lines.
    QString namedNarrative() const;

private:
    void showAccount();

    Totals totals_;
    QString accountName_;
};

} // namespace kavri::documents
