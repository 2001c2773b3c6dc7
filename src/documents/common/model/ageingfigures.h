#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// The key that groups the ageing rows of one receivable (AgingDr) or payable
// (AgingCr): the document's number, for a payable the vendor's own invoice
// number too, its date and party, in a year.
struct AgeingKey {
    qint64 docNo = 0;
    QString vendorInvNo;
    QDate date;
    qint64 party = 0;
    int fyid = 0;
};

// What the rows of a receivable or payable owe (TrAmount) and settle
// (TotPayment), over the documents that are not cancelled, one document's own
// rows left out (0: none), so that a document being edited sees what the
// others did.
struct AgeingFigures {
    double owed = 0;
    double settled = 0;
    double open() const;
};
AgeingFigures receivableFigures(db::Db& db, const AgeingKey& key, qint64 leaveOutTranNo = 0);
AgeingFigures payableFigures(db::Db& db, const AgeingKey& key, qint64 leaveOutTranNo = 0);

// An invoice or bill that other documents (receipts, payments, returns) have
// settled keeps the key they found it by, stays in force, and owes at least
// what they settled (its delete is refused by the document skeleton). The refusals
// name it ("Purchase bill", "bill"), the documents that settle it ("returns
// or payments") and what of its key must stay ("number, date, vendor and
// vendor invoice number").
struct SettledDocument {
    QString what;
    QString noun;
    QString others;
    QString keyWords;
    AgeingKey stored;
    double settled = 0;
};
Outcome keepSettledWhole(const SettledDocument& document, const AgeingKey& now, bool cancelled, double owedNow);

} // namespace kavri::documents
