#pragma once

#include "documents/common/model/itemlineeditor.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

struct AgeingRow;

// Which open documents a receipt or payment settles: sale invoices (AgingDr,
// types 11, 31, 32; a document is known by its number) or purchase bills
// (AgingCr, types 11, 21, 22; known by the vendor's invoice number, the bill
// keeping its own number beside it).
enum class SettlementSide { Invoices, Bills };

// The open documents of a party in a year: one row per document whose group
// of ageing rows (its own row and every row that settles or returns against
// it, of documents not cancelled) is open for more than nothing. A group is
// the whole key: number, date, party and year, and for bills the vendor's
// invoice number too, so two bills that share a vendor invoice number (or
// have none) stay two bills. Rows settle (TotPayment) against their group.
// Columns: TranNo, DocNo, VendorInvNo (bills), TranDate, PartyCode, TrAmounts,
// Returns, Payments, WHTaxs, AdvAdjs, Discounts, TotPayments, BalAmt; by date,
// then by number (bills: by vendor invoice number). `leavingOut` names a
// voucher whose stored rows are not counted (the voucher being saved again).
// The groups' sums are those the book keeps (ReceivableBalances,
// PayableBalances), so the party's settled documents are never read.
// `numbers`, when given, keeps to the documents of those numbers (a save
// checks the ones it settles, however many the party has open).
db::RowSet openDocuments(db::Db& db, SettlementSide side, qint64 partyCode, int fyid, qint64 leavingOut = 0,
                         const QList<qint64>& numbers = {});

// The settlement rows of a receipt or payment as its grid edits them: 50 rows,
// blank while they name no document. Each filled row splits the amount
// credited (debited) to the party for one document into money (cash or
// cheque), withholding tax, advance adjusted and discount: money = total -
// tax - advance - discount after every accepted edit.
class SettlementLines {
public:
    static constexpr int Rows = 50;
    static constexpr double LargestEntry = 99999999;
    enum Column { InvoiceNoCol, DateCol, CashCol, RateCol, TaxCol, AdvanceCol, DiscountCol, TotalCol, PartyCol, DocNoCol,
                  ColumnCount };

    struct Row {
        bool filled = false; // names a document
        QString key;         // the invoice number (bills: the vendor's, which may be empty)
        qint64 docNo = 0;    // the document's own number
        QDate date;
        qint64 partyCode = 0;
        std::optional<double> rate; // withholding-tax rate in percent; may stay empty
        double cash = 0, tax = 0, advance = 0, discount = 0, total = 0;
        bool isBlank() const { return !filled; }
    };
    struct Sums {
        double cash = 0, tax = 0, advance = 0, discount = 0, total = 0;
    };

    // moneyCaption: the caption of the money column (" Cash Received for Amt.").
    SettlementLines(SettlementSide side, const QString& moneyCaption);
    SettlementLines(const SettlementLines&) = delete;
    SettlementLines& operator=(const SettlementLines&) = delete;
    SettlementSide side() const { return side_; }
    bool bills() const { return side_ == SettlementSide::Bills; }
    // Whether a typed vendor invoice number may be a pattern: a * or % at its
    // end stands for any run of characters, one at each end for any text
    // around it. Off: the number typed is the number sought.
    void setKeyPatterns(bool on) { keyPatterns_ = on; }

    // A new voucher: every row blank. A saved one: its rows in their order,
    // then blank rows.
    void clear();
    void load(db::Db& db, qint64 tranNo);

    int count() const { return int(rows_.size()); }
    const Row& row(int row) const { return rows_.at(row); }
    bool isBlank(int row) const { return rows_.at(row).isBlank(); }
    QList<int> keptRows() const;
    // What a cell shows and what its editor starts from.
    QVariant value(int row, int column) const;

    // The grid's columns with the captions of the side.
    const QList<ItemGridColumn>& columns() const { return columns_; }
    // Whether a cell may be typed into; the date never, the cash with a
    // message, the amounts of a blank row with the column's message.
    CellRefusal canEdit(int row, int column) const;
    // Takes a typed value or refuses it silently. An invoice number is looked
    // up among the party's open documents (`open`, as openDocuments gives
    // them): the row takes the document with its open balance as money and
    // total, the deductions 0, its rate kept.
    bool acceptEdit(int row, int column, const QString& text, const db::RowSet& open);
    // Why acceptEdit refuses a typed invoice number or amount, in words, so
    // that nothing typed vanishes unexplained: an invoice number that names
    // no open document of the party, a rate above 100, an amount above the
    // largest the grid takes. None where the grid refuses without a word
    // (the date and money cells, a text that is no number, which the
    // editing contract words).
    std::optional<Failure> refusal(int row, int column, const QString& text) const;
    // Writes an open document into a row (a pick), whatever the row held.
    void fill(int row, const db::RowSet& open, int openRow);
    // Whether a row but `exceptRow` settles the open document (its whole key).
    bool settles(const db::RowSet& open, int openRow, int exceptRow = -1) const;
    void removeLine(int row);

    Sums sums() const;
    // The numbers of the settled documents in row order, each followed by ", ".
    QString settledList() const;
    // The settlement rows a save writes for the voucher: kept rows only.
    QList<AgeingRow> ageingRows(qint64 voucherNo, const QDate& voucherDate, qint64 partyCode, int tranType,
                                int fyid) const;

private:
    bool acceptInvoiceNo(int row, const QString& text, const db::RowSet& open);
    void computeCash(int row);
    void taxFromRate(int row);
    void pad();

    SettlementSide side_;
    QList<ItemGridColumn> columns_;
    bool keyPatterns_ = false;
    QList<Row> rows_;
};

} // namespace kavri::documents
