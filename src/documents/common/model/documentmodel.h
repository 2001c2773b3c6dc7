#pragma once

#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"
#include "platform/db/rowset.h"
#include "platform/core/failure.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

namespace kavri::db {
class Db;
class Transaction;
}

namespace kavri::shell {
struct AppState;
struct LineCopies;
}

namespace kavri::documents {

class ItemLines;

// What a save locks (on PostgreSQL) before it makes again the checks that
// another save can change: a party's open invoices and bills, a product's
// recipe, one document (the source of a conversion, a document deleted).
enum class LockSpace { Party = 1, Product = 2, Document = 3 };

// What a conversion wrote: the new document's type, key and number.
struct ConvertedDocument {
    int tranType = 0;
    qint64 tranNo = 0;
    QString docNo;
};

// The kind a saved document of the type belongs to: the variant of the type
// it is (a point-of-sale invoice among the sale invoices), else the type.
// Each kind is opened and saved in its own window.
const DocumentType& documentKind(db::Db& db, const DocumentType& type, qint64 tranNo);

// The skeleton every document model shares: a new document with the next
// number, opening a saved one, the header fields its type describes (reset,
// read and written from that description), the number and date checks,
// browsing the year's documents, saving the header, lines, ledger lines and
// ageing rows in one transaction, and deleting. Each document states only
// its own checks, rows and figures.
class DocumentModel {
public:
    DocumentModel(db::Db& db, shell::AppState& state, const DocumentType& type);
    virtual ~DocumentModel() = default;

    db::Db& db() const { return db_; }
    shell::AppState& state() const { return state_; }
    const DocumentType& type() const { return type_; }
    int tranType() const { return type_.tranType; }

    bool adding() const { return adding_; }
    // The key of the document shown: 0 while a new one is entered.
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

    // The header fields of the type, by member name (an unknown name throws
    // std::logic_error).
    QVariant field(QStringView member) const;
    QString text(QStringView member) const;
    double amount(QStringView member) const;
    void setField(QStringView member, const QVariant& value);
    // A value the user typed or picked: stored, marked as modified, and
    // handed to the document (fieldEdited), which may compute from it.
    void edit(QStringView member, const QVariant& value);

    // The entries a choice field offers (id and name), and the id of the name
    // a choice field shows: 0 for an empty text, nothing for a text that
    // matches no entry.
    const db::RowSet& choices(ChoiceList list) const;
    std::optional<qint64> choiceId(QStringView member) const;
    QString choiceName(ChoiceList list, qint64 id) const;

    // Fills the fields this type shares by name with another document, as a
    // conversion does (references only a conversion writes are left alone).
    void copyFieldsFrom(const DocumentModel& source);

    // A new document: the next number, today's date, every field reset.
    void newDocument();
    // A saved document of the series and year; refused with "Record Not
    // Found" (the model then keeps what it had).
    Outcome open(qint64 tranNo);
    // The document shown, read again as stored (Cancel): the edits go.
    Outcome reload() { return adding_ ? (newDocument(), Outcome()) : open(tranNo_); }

    qint64 nextNumber() const;
    // The save's checks in order; the first refusal stops the save. Every
    // document begins with checkNumberAndDate.
    virtual Outcome validate() const { return checkNumberAndDate(); }
    // A question the save asks before it writes (title and text); No stops it.
    virtual std::optional<Failure> saveQuestion() const { return std::nullopt; }
    // The checks every save begins with: a document of this kind (a
    // point-of-sale invoice opened among the sale invoices is saved only by
    // its own window, whose rules post it), no line without an item that
    // holds a figure (checkLinesWithoutItem), the number free in the series,
    // the date inside the year, the number a number.
    Outcome checkNumberAndDate() const;
    // The fields its refusals name: the serial number and the date, which
    // every document has in its own boxes.
    static inline const QString NumberField = QStringLiteral("docNo");
    static inline const QString DateField = QStringLiteral("date");
    // A refusal naming the lines: the cursor goes to the window's grid of lines.
    static inline const QString LinesField = QStringLiteral("lines");
    Outcome checkOwnKind() const;
    // Every line without an item of the document's item grids holds
    // nothing: such a line is never written, so its figures would make
    // totals that are not those of the lines kept. The refusal is the
    // grid's own ("Select Inventory Item"), naming the lines.
    Outcome checkLinesWithoutItem() const;
    Outcome checkNumberFree() const;

    bool hasDocuments() const;
    // The document before or after the one shown, by number; the first or
    // last one when there is none further. The last one while adding.
    std::optional<qint64> previousTranNo() const;
    std::optional<qint64> nextTranNo() const;

    // Writes the document in one transaction: all of its rows, or none;
    // refused, writing nothing, for a document not of this kind or with a
    // line without an item that holds a figure (checkLinesWithoutItem). A
    // new document whose number was left as proposed takes the next free
    // number inside the transaction, so counters saving at once never clash.
    // The checks that another save can change are made again inside it
    // (checkInsideSave, after lockForSave), so that of two saves at once the
    // second sees the first. The refusal carries the reason (one of those
    // checks, a duplicate number typed, unbalanced ledger lines, a refusal of
    // the database).
    Outcome post();
    // After a save that took another number than the one proposed (another
    // counter saved under that one meanwhile): the sentence that says so,
    // naming both numbers; none after any other save.
    std::optional<Failure> renumberedNote() const;

    // Deleting: refused while adding, when the year holds no document, and
    // while another document stands on the one shown (standingOnIt); a type
    // may refuse more.
    virtual Outcome checkDelete() const;
    QString deleteQuestion() const;
    // Deletes the document shown in one transaction, asking again inside it,
    // after its locks, whether another document stands on it; the refusal
    // names the cause.
    Outcome remove();
    // The first document that stands on the one shown, in a sentence: a
    // receipt, payment or return that settles it ("Cash Payment No. 4
    // settles this purchase bill."), or a document made from it that its
    // conversion reference names ("Purchase Bill No. 7 was made from this
    // purchase order.").
    Outcome standingOnIt() const;

    static Failure recordNotFound();

protected:
    // What a document adds to the described fields: its own reset, what it
    // reads besides the header (its lines), what it computes when a field is
    // edited, and the rows it writes.
    virtual void resetDocument() {}
    virtual void readDocument(const db::RowSet& /*header*/) {}
    virtual void fieldEdited(QStringView /*member*/) {}
    // Writes the document's own lines with its copies (shell::lineCopiesOf,
    // read once for every row of the save).
    virtual void writeLines(qint64 /*tranNo*/, const shell::LineCopies& /*copies*/) {}
    virtual QList<LedgerLine> ledgerLines() const { return {}; }
    // The item lines of the document's grids, none for a document without.
    virtual QList<const ItemLines*> itemLineSets() const { return {}; }
    virtual QList<AgeingRow> ageingRows() const { return {}; }
    // The header row as the description gives it, with the common columns.
    virtual HeaderRow headerRow() const;
    // The checks that another save can change (what is still open on an
    // invoice or bill, one recipe per product), made again inside the save's
    // transaction after lockForSave has taken the locks that keep a second
    // such save out; SQLite's transactions hold the one write lock already.
    // Also asked when a save hits a unique index, to name the cause.
    virtual void lockForSave(db::Transaction& /*tx*/) const {}
    virtual Outcome checkInsideSave() const { return std::nullopt; }
    // Locks the open documents of parties, each once, in one order.
    static void lockParties(db::Transaction& tx, QList<qint64> partyCodes);
    // The document's stored number while editing it (for the duplicate check).
    qint64 storedDocNo() const { return storedDocNo_; }
    int inventoryFlag() const;

private:
    QString seriesCondition() const;
    QVariantList seriesParams() const;
    QString browseCondition() const;
    QVariantList browseParams() const;
    bool takesProposedNumber() const;
    void resetFields();
    void readFields(const db::RowSet& header);
    void loadChoices();
    void keepStoredChoice(ChoiceList list, qint64 id);
    QVariant columnValue(const HeaderField& f) const;
    Failure duplicateNumber() const;
    Failure uniqueViolation() const;
    qint64 writeHeader(shell::LineCopies& copies);
    void writeRows(qint64 tranNo, const QList<LedgerLine>& ledger, const shell::LineCopies& copies);
    Outcome settledBy() const;
    Outcome convertedInto() const;

    db::Db& db_;
    shell::AppState& state_;
    const DocumentType& type_;
    QHash<QString, QVariant> fields_;
    QHash<int, db::RowSet> choices_;
    bool adding_ = true;
    bool modified_ = false;
    qint64 tranNo_ = 0;
    qint64 storedDocNo_ = 0;
    QString proposedNo_;
    QString renumberedFrom_; // the number proposed, when the last save took another
    const DocumentType* kind_ = nullptr;
};

} // namespace kavri::documents
