#pragma once

#include "documents/common/model/ageingfigures.h"
#include "documents/sale_invoice/saledocument.h"

#include <optional>

namespace kavri::documents {

// A sale invoice (document type 32; point-of-sale invoices share its series):
// the customer and income account, the totals of its lines with the
// additional discount, carriage and amount received, the checks of a save
// and what it posts: the ledger lines (cash, customer, income, carriage) and
// the receivable. Its header fields are described in the table of document
// types; amounts are numbers, never the text of a box.
class SaleInvoice : public SaleDocument {
public:
    static constexpr qint64 SalesAcc = 40001001;

    SaleInvoice(db::Db& db, shell::AppState& state);

    // InvTypeList: 0 "P.O.S. Invoice", 1 "Sale Invoice", 2 "Service Invoice".
    virtual int invoiceType() const;

    // The save's checks in order, then the credit-limit question (asked
    // when the invoice would take the customer past his limit). A receivable
    // that receipts or returns settle is not cancelled or moved, nor owed
    // below what they settled; that check is made again inside the save.
    Outcome validate() const override;
    std::optional<QString> creditLimitQuestion() const;
    std::optional<Failure> saveQuestion() const override;

protected:
    // An invoice of another kind of the series (the point-of-sale invoice).
    SaleInvoice(db::Db& db, shell::AppState& state, const DocumentType& type);

    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;
    // Receipts and returns keep the invoice they settle as they found it.
    Outcome checkSettledWhole() const;
    void lockForSave(db::Transaction& tx) const override;
    Outcome checkInsideSave() const override { return checkSettledWhole(); }

private:
    AgeingKey key() const;
    SettledDocument settledDocument() const;

    double storedBalance_ = 0;
    AgeingKey storedKey_;
};

} // namespace kavri::documents
