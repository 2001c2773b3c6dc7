#pragma once

#include "documents/common/documentrows.h"
#include "platform/ui/failure.h"

#include <QDate>
#include <QList>

#include <optional>

namespace kavri::db {
class Db;
class RowSet;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// Which documents share one series of numbers, and how refusals name it.
struct Series {
    QList<int> types;         // TranType values numbered together
    QString name;             // "Sale Invoices": "This Serial No. already exists in Sale Invoices. ..."
    bool acrossYears = false; // bills of material: one series for every year
};

// The skeleton every document model shares: a new document with the next
// number, opening a saved one, the number and date checks, browsing the
// year's documents, saving the header, lines, ledger lines and ageing rows in
// one transaction, and deleting. Each document states only its own fields,
// checks and rows.
class DocumentModel {
public:
    DocumentModel(db::Db& db, shell::AppState& state, int tranType, Series series);
    virtual ~DocumentModel() = default;

    db::Db& db() const { return db_; }
    shell::AppState& state() const { return state_; }
    int tranType() const { return tranType_; }

    bool adding() const { return adding_; }
    qint64 tranNo() const { return tranNo_; }
    qint64 LastSavedTranNo = 0;
    qint64 PrintTranNo = 0;

    // What the user typed since the document was started or opened.
    bool modified() const { return modified_; }
    void setModified(bool modified = true) { modified_ = modified; }

    // The number and date of the document, as typed.
    QString docNo;
    QDate date;
    bool cancelled = false;

    // A new document: the next number, today's date, every field reset.
    void newDocument();
    // A saved document of the series and year; refused with "Record Not
    // Found" (the model then keeps what it had).
    Outcome open(qint64 tranNo);

    qint64 nextNumber() const;
    // The checks every save begins with: the number free in the series, the
    // date inside the year, the number a number.
    Outcome checkNumberAndDate() const;
    Outcome checkNumberFree() const;

    bool hasDocuments() const;
    // The document before or after the one shown, by number; the first or
    // last one when there is none further. The last one while adding.
    std::optional<qint64> previousTranNo() const;
    std::optional<qint64> nextTranNo() const;

    // Writes the document in one transaction: all of its rows, or none. The
    // refusal carries the reason (a duplicate number, unbalanced ledger
    // lines, a refusal of the database).
    Outcome post();

    // Deleting: refused while adding or when the year holds no document.
    Outcome checkDelete() const;
    QString deleteQuestion() const;
    void remove();

    static Failure recordNotFound();

protected:
    virtual void resetDocument() = 0;
    virtual void readDocument(const db::RowSet& header) = 0;
    virtual HeaderRow headerRow() const = 0;
    // Header columns an update leaves as stored (references only a conversion writes).
    virtual QStringList keptOnUpdate() const { return {}; }
    virtual void writeLines(qint64 /*tranNo*/) {}
    virtual QList<LedgerLine> ledgerLines() const { return {}; }
    virtual QList<AgeingRow> ageingRows() const { return {}; }
    // The document's stored number while editing it (for the duplicate check).
    qint64 storedDocNo() const { return storedDocNo_; }
    // Common columns of the header: number, date, type, year, users, times, cancel.
    void fillCommonHeader(HeaderRow& row) const;

private:
    QString seriesCondition() const;
    QVariantList seriesParams() const;
    qint64 writeHeader();

    db::Db& db_;
    shell::AppState& state_;
    int tranType_;
    Series series_;
    bool adding_ = true;
    bool modified_ = false;
    qint64 tranNo_ = 0;
    qint64 storedDocNo_ = 0;
};

} // namespace kavri::documents
