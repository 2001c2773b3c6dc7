#pragma once

#include "platform/db/rowset.h"
#include "platform/core/failure.h"

#include <QDate>
#include <QList>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// One searchable entry of a find window: its caption, the column it
// searches, how, and the refusal when the value will not do.
struct FindEntry {
    enum class Kind {
        Number,   // equal to the number typed
        Date,     // equal to the date picked
        Pattern,  // like the text typed: "Cash" finds "cash", "Cash%" what begins with it
        Contains, // the text typed anywhere
    };
    QString caption;
    QString column;  // a column of Transactions, or a master's the list shows (EmpName, AddedBy, EditedBy)
    Kind kind = Kind::Pattern;
    QString missing; // "Give serial no. to find."
};

// The rows of a find window: the year's documents of its types, narrowed by
// one entry and one value. Letters compare without regard to case; in a
// pattern "%" and "_" typed by the user are the wildcards they are in SQL,
// and the typed text always reaches the statement as a bound value. Masters
// that are gone hide no document. Each row names its employee (EmpName), the
// location the goods leave or are kept at (LocationName) and the one they
// enter (LocationToName), and its adding and editing users.
class FindModel {
public:
    // A year of 0 lists the documents of every year. With a variant column,
    // only the documents whose column holds the value (the point-of-sale
    // invoices among the sale invoices).
    FindModel(db::Db& db, QList<int> types, QList<FindEntry> entries, int fyid, QString variantColumn = {},
              QString variantValue = {});
    const QList<FindEntry>& entries() const { return entries_; }
    db::RowSet all() const;
    // The rows for an entry and a value (the date for a date entry), or the
    // refusal titled "Cannot Find".
    Outcome search(int entry, const QString& value, const QDate& date, db::RowSet& rows) const;

private:
    QString baseSql(const QString& condition) const;
    QVariantList baseParams() const;

    db::Db& db_;
    QList<int> types_;
    QList<FindEntry> entries_;
    int fyid_;
    QString variantColumn_;
    QString variantValue_;
};

} // namespace kavri::documents
