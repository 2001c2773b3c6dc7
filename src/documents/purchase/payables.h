#pragma once

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// The key that groups the AgingCr rows of one payable: the bill's number,
// the vendor's own invoice number, the bill's date and the vendor, in a year.
struct PayableKey {
    qint64 docNo = 0;
    QString vendorInvNo;
    QDate date;
    qint64 party = 0;
    int fyid = 0;
};

// What the rows of a payable owe (TrAmount) and settle (TotPayment), over the
// documents that are not cancelled, one document's own rows left out (0:
// none), so that a document being edited sees what the others did.
struct PayableFigures {
    double owed = 0;
    double settled = 0;
    double open() const;
};
PayableFigures payableFigures(db::Db& db, const PayableKey& key, qint64 leaveOutTranNo = 0);

} // namespace kavri::documents
