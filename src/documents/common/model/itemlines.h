#pragma once

#include "platform/core/failure.h"
#include "platform/db/lifetime.h"
#include "platform/db/rowset.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct LineCopies;
}

namespace kavri::documents {

// The item lines of a document as its grid edits them: StockFlow rows padded
// with blank rows to a fixed count. A line is blank while its item code is
// empty; blank lines are never written, and hold nothing (no figure, no
// text), so that a document's totals are those of the lines it keeps.
// Quantities live in the document's own direction (StockOut for what
// leaves, StockIn for what comes), negative ones too, so that quantities and
// values net in every report.
//
// A document whose stored lines go both ways (a transfer's mirror lines)
// keeps each side apart with Scope::OwnSide: its lines are then only the
// stored lines with a quantity in their own direction's column.
class ItemLines {
public:
    enum class Direction { Out, In };
    enum class Scope { AllLines, OwnSide };
    static constexpr int Rows = 500;

    explicit ItemLines(Direction direction = Direction::Out, Scope scope = Scope::AllLines);

    // The rows the lines are padded to: Rows, unless the holder needs more
    // blank rows (the opening stock offers a row for every catalogue item).
    void setPadding(int rows);
    int padding() const { return padding_; }

    // A new document: every row blank.
    void clear(db::Db& db);
    // The stored lines of a document in line order, then blank rows; with a
    // location, only the lines kept at that location (the opening stock of
    // one location), which a later write reads back the same way.
    void load(db::Db& db, qint64 tranNo, std::optional<qint64> locationId = std::nullopt);

    db::RowSet& rows() { return rows_; }
    const db::RowSet& rows() const { return rows_; }
    int count() const { return rows_.count(); }
    QString quantityColumn() const;

    bool isBlank(int row) const;
    // The refusal of what is typed on a line without an item, titled
    // "Select Inventory Item", for the cell of what was typed: "quantity",
    // "rate", "description", ...
    static Failure selectItem(const QString& what);
    // The refusal of the first line without an item that holds a figure
    // other than zero or a text, for the cell that holds it; none when every
    // such line holds nothing.
    Outcome checkNothingWithoutItem() const;
    QString itemCode(int row) const;
    double quantity(int row) const;
    double number(int row, const QString& column) const; // 0 when empty
    QVariant value(int row, const QString& column) const;
    void setValue(int row, const QString& column, const QVariant& value);
    // Fills a line from an item of the catalogue: code, name, unit and rate,
    // quantity and discount 0; the discount rate stays as it was.
    void fillItem(int row, const QString& code, const QString& name, const QString& unit, double rate);
    // Takes the kept lines of another document, in their order, as new lines
    // (a conversion): item, quantity, prices, discounts, packing and serials.
    void copyFrom(const ItemLines& source);
    // Removes a line (a stored one is deleted at the next write) and keeps
    // the number of rows.
    void removeLine(int row);

    // Gross amount, discount and net amount of a line from its quantity, rate
    // and discount rate (an empty rate keeps the discount as it is).
    void computeLine(int row);

    QList<int> keptRows() const;
    // A copy of the kept lines, in line order: what a printed document lists.
    db::RowSet keptRowSet() const;
    double sum(const QString& column) const;

    // Writes the kept lines in one batch: line numbers from 1, the document
    // and its location and job on each; stored lines are updated in place,
    // new ones added, cleared or removed ones deleted.
    // With the copies of the document that the save read for every row.
    void write(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId);
    void write(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId, const shell::LineCopies& copies);
    // Writes the other side of every kept line anew, after write(): the same
    // line number, item, quantity (in the other column), prices and serials
    // at another location and job; the packing stays with the line itself.
    // The mirror lines written before go first. Only for OwnSide lines.
    void writeMirror(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId,
                     const shell::LineCopies& copies) const;

private:
    QString otherColumn() const;
    // The stored lines read (or given back by their insert), in line order:
    // the lines the model holds, then blank rows.
    void take(db::RowSet stored);
    void pad();
    Direction direction_;
    Scope scope_;
    int padding_ = Rows;
    std::optional<qint64> location_;
    db::RowSet rows_;
    QList<qint64> removed_;
    db::Lifetime lifetime_; // a write's rollback step restores these lines only while they live
};

} // namespace kavri::documents
