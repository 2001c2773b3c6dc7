#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// The document types whose accounting vouchers print by range, in the
// order the print dialog offers them, with the caption of each option.
struct VoucherPrintType {
    int tranType;
    QString caption;
};
const QList<VoucherPrintType>& printableVoucherTypes();
// Those of them whose documents the signed-in user may view: a voucher of a
// type whose view right is denied never prints by range.
QList<VoucherPrintType> viewableVoucherTypes(db::Db& db, const shell::AppState& state);

// Which documents of a type print: all of the year's, those dated in a
// range, or those numbered in a range (both ends included).
struct VoucherRange {
    enum class Selection { AllRecords, Dates, Serials };
    int tranType = 0;
    Selection selection = Selection::AllRecords;
    QDate dateFrom, dateTo;
    QString serialFrom, serialTo;

    // A serial range needs two numbers, the second not below the first.
    Outcome check() const;
    // The keys of the documents of the signed-in year that print, by number;
    // cancelled ones too.
    QList<qint64> documents(db::Db& db, int fyid) const;
};

} // namespace kavri::documents
