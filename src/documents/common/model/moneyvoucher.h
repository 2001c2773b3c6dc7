#pragma once

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/linetable.h"
#include "documents/common/model/pettylines.h"
#include "documents/common/model/settlement.h"

#include <memory>

namespace kavri::documents {

// What differs between the money vouchers beyond their direction (cash or
// cheque): the words of the postings and refusals, the caption of the
// settlement grid's money column, the main type a money account must have,
// and whether a typed bill number may be a pattern.
struct MoneyVoucherWording {
    QString summaryOpening;      // "Cash Rec ": the amount summary starts with it, the currency code and the money
    QString partyLineOpening;    // "Cash Rcvd - Invoices ": the start of the party line's description
    QString moneyWord;           // "cash received": how refusals name a row's money part
    QString moneyAccountMissing; // "Select correct cash account."
    QString moneyColumn;         // " Cash Received for Amt.": the settlement grid's money column
    int moneyMainType = 0;       // the money account's main type (110 banks); 0 takes any account
    bool billPatterns = false;   // a typed bill number may end in * or % (SettlementLines::setKeyPatterns)
};

// A receipt or payment of money (cash and bank vouchers): in settlement mode
// it names a party and settles the party's open invoices (receipts) or bills
// (payments) row by row, with an advance on top; in petty mode it holds free
// ledger lines against the money account. It computes the totals the window
// shows, checks a save in its order and posts the ledger lines and the
// settlement rows. The money account is the type's PartyCode2 field, its name
// the Text2 field; an account of another main type than the wording names
// gets no name, so the save refuses it.
class MoneyVoucher : public DocumentModel {
public:
    static constexpr qint64 TaxDeductedAcc = 14001001;      // receipts: "Advance Income Tax Deducted"
    static constexpr qint64 TaxOfPartiesAcc = 22001001;     // payments: "Income Tax Deducted of Other Parties"
    static constexpr qint64 DiscountGivenAcc = 60001002;    // receipts: "Discount Given to Parties"
    static constexpr qint64 DiscountEarnedAcc = 40001003;   // payments: "Discount Earned"
    static constexpr qint64 WalkInCustomerAcc = 12001001;
    static constexpr qint64 CashVendorAcc = 21001001;

    MoneyVoucher(db::Db& db, shell::AppState& state, const DocumentType& type, MoneyVoucherWording wording);
    ~MoneyVoucher() override;

    bool receipt() const { return receipt_; }
    SettlementSide side() const { return settlement.side(); }

    SettlementLines settlement;
    PettyLines pettyLines;
    // The open documents of the party last found (the grid looks typed
    // numbers up in them).
    db::RowSet PendingRst;

    // Settlement (false) or petty (true) mode; a new voucher keeps the mode.
    bool pettyMode() const { return pettyMode_; }
    void setPettyMode(bool petty);

    QString partyCode() const { return text(u"partyCode"); }
    QString partyName() const { return text(u"partyName"); }
    QString moneyCode() const { return text(moneyCodeMember_); }
    QString moneyName() const { return text(moneyNameMember_); }
    const QString& moneyCodeMember() const { return moneyCodeMember_; }
    const QString& moneyNameMember() const { return moneyNameMember_; }
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    void setMoneyCode(const QString& code) { edit(moneyCodeMember_, code); }
    // "1249.50 Dr", "0.00": the year's balance of the party and of the money account.
    QString partyBalanceShown = QStringLiteral("0.00");
    QString moneyBalanceShown = QStringLiteral("0.00");

    // The grids' edits, each followed by the totals.
    bool acceptSettlementEdit(int row, int column, const QString& text);
    void pickDocument(int row, const db::RowSet& open, int openRow);
    void removeSettlementRow(int row);
    bool acceptPettyEdit(int row, int column, const QString& text);
    void pickPettyAccount(int row, const QString& code, const QString& name);
    void removePettyLine(int row);
    // The two grids' view of the rows and lines, through the edits above.
    LineTable& settlementTable() { return *settlementTable_; }
    LineTable& pettyTable() { return *pettyTable_; }

    // The totals under the grids (TotalValue2 and ComputePettyTotal).
    struct Totals {
        double advance = 0;         // AdvTxt, AdvTtl
        double cash = 0;            // Amt: the advance and the cash of the rows
        double tax = 0, advanceAdjusted = 0, discount = 0;
        double toParty = 0;         // Amt2Party: the advance and the totals of the rows
        double pettyTotal = 0;      // TAmt
        QString words;              // the currency name, the words of Amt2Party, " only."
        QString pettyWords;         // the same of TAmt
    };
    const Totals& totals() const { return totals_; }
    void TotalValue2() { computeTotals(); }
    // The words of the mode shown.
    QString shownWords() const { return pettyMode_ ? totals_.pettyWords : totals_.words; }

    // The save's checks in their order; the first refusal stops the save.
    Outcome validate() const override;
    // The last settlement row whose document belongs to another party, or -1.
    int otherPartyRow() const;
    // "Sale Invoice No. " or "Purchase Invoice No. ".
    QString invoiceWords() const;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;
    HeaderRow headerRow() const override;
    // What is open on the settled documents, read again inside the save
    // under the party's lock.
    void lockForSave(db::Transaction& tx) const override;
    Outcome checkInsideSave() const override;

private:
    void computeTotals();
    void findParty(bool takeEmployee);
    void findMoneyAccount();
    QString settlementNature() const;
    QString pettyNature() const;
    Outcome checkSettlementRows() const;
    bool settlesDocuments() const;
    Outcome checkOpenBalances() const;
    QString amountSummary() const;
    QList<LedgerLine> settlementLedger() const;
    QList<LedgerLine> pettyLedger() const;

    MoneyVoucherWording wording_;
    bool receipt_;
    QString moneyCodeMember_;
    QString moneyNameMember_;
    bool pettyMode_ = false;
    Totals totals_;
    std::unique_ptr<LineTable> settlementTable_;
    std::unique_ptr<LineTable> pettyTable_;
};

} // namespace kavri::documents
