#pragma once

#include "documents/common/model/tradedocument.h"

namespace kavri::documents {

// What a purchase bill and a purchase return share: the vendor with his
// details and year balance, the expense account and its name, the totals of
// the lines with the additional discount, carriage and cash, and the checks
// of a save in their order. Each of the two words some checks its own way,
// adds the checks of its references and states its postings. The header
// fields are described in the table of document types; amounts are numbers,
// never the text of a box.
class PurchaseDocument : public TradeDocument {
public:
    static constexpr qint64 CashPurchaseAcc = 21001001;
    static constexpr qint64 CashInHandAcc = 10001001;
    static constexpr qint64 CarriageInwardsAcc = 50001004;

    bool cashVendor() const { return partyCode().trimmed() == QString::number(CashPurchaseAcc); }
    // The vendor's invoice number as it is stored (cut to its column).
    QString vendorInvoiceNo() const;
    // The refusal of a bill without the vendor's invoice number.
    static Failure noVendorInvoiceNo()
    {
        return cannotSave(QStringLiteral("Select correct vendor invoice number.")).naming(QStringLiteral("vendorInvoiceNo"));
    }

    // The vendor: name, address, telephone and terms from the shared account
    // list, and his balance in the year.
    void setExpenseCode(const QString& code) { edit(u"expenseCode", code); }
    const QString& expenseName = accountName(); // IncomeAcc

    // The save's checks in their order; the first refusal stops the save.
    Outcome validate() const override;

protected:
    // The words a type gives the checks it words its own way.
    struct SaveTexts {
        QString vendor;      // no valid vendor
        QString cashVendor;  // the cash vendor left with a balance
        QString cashAbove;   // more cash than the net total
        QString noun;        // "bill", "debit note"
        QString cash;        // "amount paid", "amount received"
    };
    PurchaseDocument(db::Db& db, shell::AppState& state, const DocumentType& type, ItemLines::Direction direction,
                     SaveTexts texts);

    // The checks of a type's own references: after the number and date, after
    // the vendor, and last of all.
    virtual Outcome checkReference() const { return std::nullopt; }
    virtual Outcome checkReferenceParty() const { return std::nullopt; }
    virtual Outcome checkSettlement() const { return std::nullopt; }
    // The bill named and what is open on it are read again inside the save.
    Outcome checkInsideSave() const override;

    // The vendor's balance in the year.
    void showParty(const QString& code) override;

    // The cash that changed hands and what stays on the vendor's account, as
    // the postings read them: never below zero.
    double cash() const;
    double owed() const;

private:
    SaveTexts texts_;
};

} // namespace kavri::documents
