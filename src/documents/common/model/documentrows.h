#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct LineCopies;
}

namespace kavri::documents {

// The 47 header columns every document writes, in their order.
const QStringList& headerColumns();

// A header row as a document writes it: each column of headerColumns() with
// its value. Columns a document leaves out are written empty (texts) or 0.
class HeaderRow {
public:
    HeaderRow();
    void set(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    // The values in column order, for an add.
    QVariantList values() const;
    // For an update: every column but those named (UserAdded and TimeAdded
    // always, and references only a conversion writes).
    QPair<QStringList, QVariantList> updateColumns(const QStringList& kept) const;

private:
    QVariantList values_;
};

// One ledger line: a debit or a credit, never both; the other column stays
// empty. An amount of 0 is written as 0 on its side. A line that names an
// account without an amount (a journal line left without one) has no side:
// both columns stay empty.
struct LedgerLine {
    enum class Side { Debit, Credit, None };
    qint64 accCode = 0;
    QString accName;
    QString desc;
    Side side = Side::Debit;
    double amount = 0;

    static LedgerLine debit(qint64 acc, const QString& name, const QString& desc, double amount)
    {
        return {acc, name, desc, Side::Debit, amount};
    }
    static LedgerLine credit(qint64 acc, const QString& name, const QString& desc, double amount)
    {
        return {acc, name, desc, Side::Credit, amount};
    }
};

// One row of AgingDr (receivables) or AgingCr (payables, with VendorInvNo).
struct AgeingRow {
    bool payable = false;
    qint64 docNo = 0;
    QString vendorInvNo;
    QDate tranDate;
    qint64 docNo2 = 0;
    QDate tranDate2;
    qint64 partyCode = 0;
    int tranType = 0;
    double trAmount = 0;
    double returned = 0;
    double payment = 0;
    // The withholding-tax rate: 0 on a document's own row, a settlement's
    // rate as typed (empty when none was given).
    std::optional<double> whTaxRate = 0.0;
    double whTax = 0;
    double discount = 0;
    double advanceAdjusted = 0;
    double totPayment = 0;
    int fyid = 0;
};

// Writes a document's computed rows anew: its ledger lines (in the order
// given) and its ageing rows replace whatever the document wrote before.
void replaceLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines);
void replaceAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows);
void replaceLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines, const shell::LineCopies& copies);
void replaceAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows, const shell::LineCopies& copies);
// Adds ledger lines or ageing rows to a document, beside those it has (a
// document written for the first time has none), with the document's
// copies (linecopies.h): read here, or once for both by the caller.
void addLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines);
void addAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows);
void addLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines, const shell::LineCopies& copies);
void addAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows, const shell::LineCopies& copies);

// Debits less credits of a set of ledger lines, in cents.
double ledgerDifference(const QList<LedgerLine>& lines);

} // namespace kavri::documents
