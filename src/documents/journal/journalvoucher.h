#pragma once

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/doubleentrylines.h"

namespace kavri::documents {

// A general journal voucher (type 41): free ledger lines, each a debit or a
// credit of any account, saved only when the debits equal the credits. Its
// lines are posted as they stand, one ledger line per line that names an
// account; a line without a description takes the voucher's. TrAmount keeps
// the debit total and WordsAmt its words.
class JournalVoucher : public DocumentModel {
public:
    JournalVoucher(db::Db& db, shell::AppState& state);

    DoubleEntryLines lines;

    double debitTotal() const { return lines.debitTotal(); }
    double creditTotal() const { return lines.creditTotal(); }
    // "There is a difference of ... in totals." while the totals differ, else empty.
    QString differenceText() const;
    // The words the window shows: the currency's name, the words of the
    // debit total and " only.".
    QString wordsShown() const;

    // The number and date, the job and the employee, then the totals: equal,
    // and small enough for their boxes and words.
    Outcome validate() const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    QList<LedgerLine> ledgerLines() const override;

private:
    void computeTotals();
};

// The text shown under ledger lines whose totals differ: "There is a
// difference of " and the currency code, the difference and " in totals.";
// empty when they agree to the cent.
QString ledgerDifferenceText(const QString& currencyCode, double debits, double credits);

} // namespace kavri::documents
