#pragma once

#include "platform/core/failure.h"
#include "platform/db/pagedrows.h"

#include <QDate>
#include <QList>

#include <memory>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

struct DocumentType;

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
    QString column;  // what it searches, named as findColumn() takes it: "vehicle", "DocNo", "EmpName"
    Kind kind = Kind::Pattern;
    QString missing; // "Give serial no. to find."
};

// The column a find window's entry or grid column reads, from the name it
// gives: a header field of the type by its member, as the binder and the
// type's view name it ("vehicle" is a challan's Text7); a column every
// document has (DocNo, TranDate, Cancel); or a master's the list shows
// (EmpName, LocationName, LocationToName, AddedBy, EditedBy). Any other name
// (a generic column such as "Text7", or a misspelt member) is a fault of the
// find window, thrown as std::logic_error naming the name and the type.
QString findColumn(const DocumentType& type, const QString& name);

// The description of the documents a find lists: its first type's, or the
// variant's that the variant value names (the point-of-sale invoices).
const DocumentType& listedType(const QList<int>& types, const QString& variantValue);

// Which documents a find window lists: all of them, or those of one entry
// and one value (its condition and bound value).
struct FindSelection {
    QString condition; // " AND lower(t.Text1) LIKE lower(?)"; empty for every document
    QVariantList params;
    bool readsMasters = false; // the condition reads a master's column (an employee's name)
};

// The rows of a find window: the year's documents of its types, narrowed by
// one entry and one value. Letters compare without regard to case; in a
// pattern "%" and "_" typed by the user are the wildcards they are in SQL,
// and the typed text always reaches the statement as a bound value. Masters
// that are gone hide no document. Each row holds the columns every document
// has and the column of every field of its type (whichever a grid column
// names), and names its employee (EmpName), the location the goods leave or
// are kept at (LocationName) and the one they enter (LocationToName), and its
// adding and editing users.
//
// The rows are read a page at a time by key (db::KeysetRows), in the order of
// the document number or of a column a header sorts by (its date, a product,
// an amount, an employee's name), then the number: a window opens on the
// first page of a year of documents, not on the whole year.
class FindModel {
public:
    // A year of 0 lists the documents of every year. With a variant column,
    // only the documents whose column holds the value (the point-of-sale
    // invoices among the sale invoices). Each entry's name is taken to its
    // column here (findColumn), so a name that is none throws at once.
    FindModel(db::Db& db, QList<int> types, QList<FindEntry> entries, int fyid, QString variantColumn = {},
              QString variantValue = {});
    const QList<FindEntry>& entries() const { return entries_; }
    const DocumentType& type() const { return type_; }
    // The documents an entry and a value select (the date for a date
    // entry), or the refusal titled "Cannot Find".
    Outcome select(int entry, const QString& value, const QDate& date, FindSelection& selection) const;
    // The documents of a selection (every one by default), in the order of a
    // column as findColumn() gives it: "DocNo", "TranDate", a field's column
    // ("Text1", "TrAmount") or a master's name ("EmpName"). Throws db::DbError.
    std::unique_ptr<db::KeysetRows> rows(const FindSelection& selection = {},
                                         const QString& orderColumn = QStringLiteral("DocNo")) const;
    // select(), then rows() in the number's order.
    Outcome search(int entry, const QString& value, const QDate& date, std::unique_ptr<db::KeysetRows>& rows) const;
    // The statement of a selection in an order, for the benchmarks' plans.
    db::KeysetQuery query(const FindSelection& selection, const QString& orderColumn) const;

private:
    db::Db& db_;
    const DocumentType& type_;
    QList<int> types_;
    QList<FindEntry> entries_;
    int fyid_;
    QString variantColumn_;
    QString variantValue_;
};

} // namespace kavri::documents
