#pragma once

#include "documents/common/ageingfigures.h"
#include "documents/common/itemdocument.h"

#include <optional>

namespace kavri::documents {

// A sale invoice (document type 32; point-of-sale invoices share its series):
// the customer and income account, the totals of its lines with the
// additional discount, carriage and amount received, the checks of a save
// and what it posts: the ledger lines (cash, customer, income, carriage) and
// the receivable. Its header fields are described in the table of document
// types; amounts are numbers, never the text of a box.
class SaleInvoice : public ItemDocument {
public:
    static constexpr qint64 WalkInCustomerAcc = 12001001;
    static constexpr qint64 CashInHandAcc = 10001001;
    static constexpr qint64 SalesAcc = 40001001;
    static constexpr qint64 CarriageOutwardsAcc = 60001001;

    SaleInvoice(db::Db& db, shell::AppState& state);

    // InvTypeList: 0 "P.O.S. Invoice", 1 "Sale Invoice", 2 "Service Invoice".
    int invoiceType() const;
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

    // The save's checks in order, then the credit-limit question (asked
    // when the invoice would take the customer past his limit).
    Outcome validate() const override;
    // A receivable that receipts or returns settle is not cancelled, moved or
    // deleted, nor owed below what they settled.
    Outcome checkDelete() const override;
    std::optional<QString> creditLimitQuestion() const;
    std::optional<Failure> saveQuestion() const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;

private:
    AgeingKey key() const;
    SettledDocument settledDocument() const;
    void showParty(const QString& code);
    void showIncome(const QString& code);

    bool partyNameLocked_ = true;
    double storedBalance_ = 0;
    AgeingKey storedKey_;
    Totals totals_;
};

} // namespace kavri::documents
