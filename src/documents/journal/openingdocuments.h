#pragma once

#include "documents/common/model/linetable.h"
#include "documents/common/model/settlement.h"

#include <QDate>

#include <functional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

class OpeningAccounts;

// One party's open documents at the start of the year, on a line of the
// accounts' opening balances: a customer's open sale invoices (AgingDr rows
// of the opening voucher, known by their number) or a vendor's open bills
// (AgingCr rows, known by the vendor's invoice number; their own number is
// 1). The grid offers 100 rows of number, date and open amount; a row needs
// its number before its date, and both before its amount, and keeps them
// while it holds an amount. Their total is the party's opening balance:
// saving writes the rows and that total on the party's line (the debit of a
// customer, the credit of a vendor) in one transaction; the other lines of
// the opening balances, and their unsaved edits, are left as they are.
class OpeningDocuments : public LineTable {
public:
    static constexpr int Rows = 100;
    static constexpr double Largest = 99999999;
    static constexpr int VendorNoLength = 250;
    enum Column { NumberCol, DateCol, AmountCol, ColumnCount };

    struct Row {
        QString number; // the invoice number, or the vendor's invoice number
        QDate date;
        std::optional<double> amount;
        bool isBlank() const { return number.isEmpty(); }
    };

    // The party of the accounts' line `row`, whose open invoices (Invoices)
    // or bills (Bills) these are.
    OpeningDocuments(db::Db& db, const shell::AppState& state, SettlementSide side, OpeningAccounts& accounts, int row);

    std::function<void()> changed;
    // Hears why a typed value was refused, where the refusal says why.
    std::function<void(const Failure&)> refused;

    SettlementSide side() const { return side_; }
    bool bills() const { return side_ == SettlementSide::Bills; }
    qint64 partyCode() const { return party_; }
    QString partyName() const { return partyName_; }

    // The party's rows of the opening voucher, in the order they were saved.
    void load();
    const Row& row(int row) const { return rows_.at(row); }
    // The open amounts of the rows that are kept: those with a number and a date.
    double total() const;
    // The rows with a number and a date, the others dropped, and the total on
    // the party's line, in one transaction; the refusal names the cause and
    // leaves the line as it was.
    Outcome save();
    // After a save: what it cleared on the other side of the party's line
    // (a customer's credit, a vendor's debit), if it held anything.
    std::optional<Failure> clearedNote() const { return cleared_; }

    // LineTable
    const QList<ItemGridColumn>& columns() const override;
    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, int column) const override;
    bool isBlank(int row) const override { return rows_.at(row).isBlank(); }
    CellRefusal canEdit(int row, int column) const override;
    // A number (a whole number up to 99999999; a vendor's invoice number any
    // text up to 250 characters), a date, an amount up to 99999999 either
    // side of zero; anything else is refused. An emptied cell is taken, but
    // for the number and date of a row that holds an amount: that refusal
    // says so.
    bool acceptEdit(int row, int column, const QString& text) override;
    // An invoice number that is no whole number up to 99999999 is refused
    // with a message naming the column; the grid keeps the text typed.
    std::optional<Failure> refusal(int row, int column, const QString& text) const override;
    void removeLine(int row) override;
    void recompute() override;

private:
    bool kept(const Row& r) const { return !r.isBlank() && r.date.isValid(); }
    bool takesNumber(const QString& text) const;
    QList<AgeingRow> ageingRows() const;
    void writeRows(qint64 voucher);
    void pad();
    void notify();

    db::Db& db_;
    const shell::AppState& state_;
    SettlementSide side_;
    OpeningAccounts& accounts_;
    int accountsRow_;
    std::optional<Failure> cleared_;
    qint64 party_ = 0;
    QString partyName_;
    QList<Row> rows_;
};

// A date typed into a grid cell: "dd-MM-yyyy" and its shorter and slashed
// forms, or an ISO date; invalid when it is none of them.
QDate parseTypedDate(const QString& text);

} // namespace kavri::documents
