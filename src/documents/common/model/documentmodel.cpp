/*
 * Holds one document in memory and carries it between the Transactions table and the header fields
 * that its DocumentType describes. newDocument() or open() sets the whole state, edit() changes a
 * field and marks the document modified, and post() writes header, lines, ledger and ageing rows
 * in one transaction. The steps that differ by document, such as readDocument, lockForSave,
 * checkInsideSave and writeLines, are called at fixed points of these flows. Numbers come from the
 * type's series, browsing follows the same series or one variant of it, and remove() deletes only
 * what no other document stands on.
 */
#include "documents/common/model/documentmodel.h"

#include "platform/core/clock.h"
#include "documents/common/model/documentconversion.h"
#include "documents/common/model/itemlines.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/yeardates.h"
#include "shell/appstate.h"
#include "shell/linecopies.h"

#include <QDateTime>

#include <algorithm>
#include <stdexcept>

namespace kavri::documents {

namespace {

// Where the entries of a choice list come from: the offered ones, and any
// one by its id (a stored entry that is no longer offered).
struct ChoiceSource {
    const char* offered;
    const char* byId;
};

// Each offered query must name its columns id and name, since choiceName and choiceId read them
// so; each byId query gives just the name for one id. Both must build the same text, for a job "12
// (Boiler)", so that a stored entry looks like an offered one. The account lists repeat their
// filter in byId, which leaves a stored code outside it without a name.
ChoiceSource sourceOf(ChoiceList list)
{
    switch (list) {
    case ChoiceList::Jobs:
        return {"SELECT JobID AS id, CAST(JobNo AS TEXT) || ' (' || COALESCE(JobDesc, '') || ')' AS name FROM Jobs"
                " WHERE COALESCE(Status, 0) = 0 ORDER BY JobNo",
                "SELECT CAST(JobNo AS TEXT) || ' (' || COALESCE(JobDesc, '') || ')' FROM Jobs WHERE JobID = ?"};
    case ChoiceList::Employees:
        return {"SELECT EmpID AS id, EmpName AS name FROM Employees WHERE COALESCE(Status, 0) = 0 ORDER BY EmpName",
                "SELECT EmpName FROM Employees WHERE EmpID = ?"};
    case ChoiceList::Locations:
        return {"SELECT LocationID AS id, LocationName AS name FROM StockLocation ORDER BY LocationName",
                "SELECT LocationName FROM StockLocation WHERE LocationID = ?"};
    case ChoiceList::ProductionAccounts:
        return {"SELECT AccCode AS id, AccName AS name FROM AccLevel3 WHERE AccCode IN (50001002, 50001007, 50001008)"
                " ORDER BY AccCode",
                "SELECT AccName FROM AccLevel3 WHERE AccCode = ? AND AccCode IN (50001002, 50001007, 50001008)"};
    case ChoiceList::Parties:
        return {"SELECT AccCode AS id, AccName AS name FROM AccLevel3 WHERE Level1ID IN (120, 210) ORDER BY AccCode",
                "SELECT AccName FROM AccLevel3 WHERE AccCode = ? AND Level1ID IN (120, 210)"};
    case ChoiceList::None:
        break;
    }
    return {nullptr, nullptr};
}

// The value a field has before anything is typed or read: the type's initial value if there is
// one, else zero for figures. Codes and choices start as text, because the model holds them as
// they are shown and columnValue turns them into numbers.
QVariant emptyValue(const HeaderField& f)
{
    if (f.initial.isValid())
        return f.initial;
    switch (f.kind) {
    case FieldKind::Amount: return 0.0;
    case FieldKind::Whole: return qint64(0);
    default: return QString();
    }
}

} // namespace

// Finds which variant of a type a stored document is, by comparing the variant's column as text
// with the value that marks it. A type that is itself a variant is returned as it is, and so is a
// plain type when no variant matches. open() keeps the address of the result, so it must refer to
// a lasting entry and not to a temporary.
const DocumentType& documentKind(db::Db& db, const DocumentType& type, qint64 tranNo)
{
    if (!type.variantColumn.isEmpty())
        return type;
    for (const DocumentType& variant : documentTypes()) {
        if (variant.tranType != type.tranType || variant.variantColumn.isEmpty())
            continue;
        const QVariant stored = db.scalar(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                              .arg(db::sql::column(variant.variantColumn)),
                                          {tranNo});
        if (!stored.isNull() && stored.toString() == variant.variantValue)
            return variant;
    }
    return type;
}

// Only the fields get their starting values here, so that field() finds them; number, date and
// choices come with newDocument() or open().
DocumentModel::DocumentModel(db::Db& db, shell::AppState& state, const DocumentType& type)
    : db_(db), state_(state), type_(type), kind_(&type)
{
    resetFields();
}

Failure DocumentModel::recordNotFound()
{
    return {QStringLiteral("Record Not Found"),
            QStringLiteral("Last saved record not found. You may have deleted it or you may not have saved any record yet.")};
}

// Header fields -----------------------------------------------------------------------------

QVariant DocumentModel::field(QStringView member) const
{
    // An unknown member is a programming error and throws, so a misspelt name does not pass for an
    // empty field.
    const auto it = fields_.constFind(member.toString());
    if (it == fields_.constEnd())
        throw std::logic_error("no header field " + member.toString().toStdString() + " on document type "
                               + std::to_string(type_.tranType));
    return *it;
}

QString DocumentModel::text(QStringView member) const
{
    return field(member).toString();
}

double DocumentModel::amount(QStringView member) const
{
    return field(member).toDouble();
}

// Sets a value without marking the document modified, which suits filling by code; edit() is the
// way for a user's change.
void DocumentModel::setField(QStringView member, const QVariant& value)
{
    const HeaderField* f = type_.field(member);
    if (!f)
        throw std::logic_error("no header field " + member.toString().toStdString() + " on document type "
                               + std::to_string(type_.tranType));
    fields_[f->member] = value;
}

void DocumentModel::edit(QStringView member, const QVariant& value)
{
    setField(member, value);
    modified_ = true;
    // Called last, so that what reacts to the change already reads the new value and the modified
    // mark.
    fieldEdited(member);
}

// Takes over the fields both types have by the same member name. Fixed fields keep the target's
// own value, and so do those kept on update, which a save of an existing document leaves alone.
void DocumentModel::copyFieldsFrom(const DocumentModel& source)
{
    for (const HeaderField& f : type_.fields) {
        if (f.kind == FieldKind::Fixed || f.keptOnUpdate || !source.type_.field(f.member))
            continue;
        fields_[f.member] = source.fields_.value(f.member);
    }
}

void DocumentModel::resetFields()
{
    fields_.clear();
    for (const HeaderField& f : type_.fields)
        if (!fields_.contains(f.member))
            fields_.insert(f.member, emptyValue(f));
}

void DocumentModel::readFields(const db::RowSet& h)
{
    // Fields that are not read below, the fixed ones, keep the initial value set here.
    resetFields();
    QStringList read;
    for (const HeaderField& f : type_.fields) {
        // As in resetFields, the first column listed for a member is the one that counts.
        if (f.kind == FieldKind::Fixed || read.contains(f.member))
            continue;
        read << f.member;
        const QVariant stored = h.value(f.column);
        switch (f.kind) {
        case FieldKind::Amount: fields_[f.member] = stored.toDouble(); break;
        case FieldKind::Whole: fields_[f.member] = stored.toLongLong(); break;
        case FieldKind::Code:
            // A code of 0 or NULL is shown as blank, and columnValue saves a blank as 0 again; 45
            // becomes "45".
            fields_[f.member] = stored.isNull() || stored.toLongLong() == 0 ? QString() : QString::number(stored.toLongLong());
            break;
        case FieldKind::Choice:
            // Must come before choiceName: an entry no longer offered would otherwise be shown as
            // blank and saved back as 0.
            keepStoredChoice(f.choice, stored.toLongLong());
            fields_[f.member] = choiceName(f.choice, stored.toLongLong());
            break;
        default: fields_[f.member] = stored.toString(); break;
        }
    }
}

const db::RowSet& DocumentModel::choices(ChoiceList list) const
{
    static const db::RowSet none;
    const auto it = choices_.constFind(int(list));
    return it == choices_.constEnd() ? none : *it;
}

// Reads each list the type uses once, even if several fields share it. It also drops the entries
// that keepStoredChoice added for the previous document, so it has to run before readFields adds
// those of the next.
void DocumentModel::loadChoices()
{
    choices_.clear();
    for (const HeaderField& f : type_.fields)
        if (f.kind == FieldKind::Choice && !choices_.contains(int(f.choice)))
            choices_.insert(int(f.choice), db_.rows(QString::fromLatin1(sourceOf(f.choice).offered)));
}

// A stored job or employee is shown, and saved again, even when the list no
// longer offers it.
void DocumentModel::keepStoredChoice(ChoiceList list, qint64 id)
{
    if (id == 0 || !choiceName(list, id).isEmpty())
        return;
    const QString name = db_.scalar(QString::fromLatin1(sourceOf(list).byId), {id}).toString();
    if (!name.isEmpty())
        choices_[int(list)].addRow({QStringLiteral("id"), QStringLiteral("name")}, {id, name});
}

QString DocumentModel::choiceName(ChoiceList list, qint64 id) const
{
    const db::RowSet& rows = choices(list);
    // An id that is not in the list gives an empty name, which keepStoredChoice takes as the sign
    // to look it up.
    for (int i = 0; i < rows.count(); ++i)
        if (rows.value(i, u"id").toLongLong() == id)
            return rows.value(i, u"name").toString();
    return {};
}

// Tells two cases apart: 0 means nothing is chosen, or the type has no such field, while no value
// means the typed name is not in the list. Names are compared without regard to case, and the
// first match wins if two entries read alike.
std::optional<qint64> DocumentModel::choiceId(QStringView member) const
{
    const HeaderField* f = type_.field(member);
    if (!f)
        return qint64(0); // a type without the list (a quotation has no job)
    const QString shown = text(member);
    if (shown.isEmpty())
        return qint64(0);
    const db::RowSet& rows = choices(f->choice);
    for (int i = 0; i < rows.count(); ++i)
        if (rows.value(i, u"name").toString().compare(shown, Qt::CaseInsensitive) == 0)
            return rows.value(i, u"id").toLongLong();
    return std::nullopt;
}

// Numbering and browsing ------------------------------------------------------------------

QString DocumentModel::seriesCondition() const
{
    // Two types numbered by year give "TranType IN (?, ?) AND FYID = ?". seriesParams must supply
    // its values in just this order, so the two methods have to change together.
    QStringList marks;
    for (int i = 0; i < type_.numberedWith.size(); ++i)
        marks << QStringLiteral("?");
    QString sql = QStringLiteral("TranType IN (%1)").arg(marks.join(QStringLiteral(", ")));
    if (!type_.acrossYears)
        sql += QStringLiteral(" AND FYID = ?");
    return sql;
}

// The documents this model opens and browses: the series of the year, or
// only its variant where the type is one (the point-of-sale invoices among
// the sale invoices).
QString DocumentModel::browseCondition() const
{
    if (type_.variantColumn.isEmpty())
        return seriesCondition();
    return seriesCondition() + QStringLiteral(" AND %1 = ?").arg(db::sql::column(type_.variantColumn));
}

// The variant's value comes last, as its condition does in browseCondition; callers put their own
// values before or after, wherever their question mark stands.
QVariantList DocumentModel::browseParams() const
{
    QVariantList params = seriesParams();
    if (!type_.variantColumn.isEmpty())
        params << type_.variantValue;
    return params;
}

QVariantList DocumentModel::seriesParams() const
{
    QVariantList params;
    for (int t : type_.numberedWith)
        params << t;
    if (!type_.acrossYears)
        params << state_.CurrentFYID;
    return params;
}

void DocumentModel::newDocument()
{
    adding_ = true;
    tranNo_ = 0;
    storedDocNo_ = 0;
    kind_ = &type_;
    // The number is only a proposal and reserves nothing. Keeping it in proposedNo_ lets the save
    // see whether the user changed it.
    docNo = proposedNo_ = QString::number(nextNumber());
    renumberedFrom_.clear();
    date = kavri::today();
    cancelled = false;
    loadChoices();
    resetFields();
    resetDocument();
    // Cleared at the end, so that nothing set while the blank document was built counts as the
    // user's change.
    modified_ = false;
}

Outcome DocumentModel::open(qint64 tranNo)
{
    // The browse condition is part of the lookup, so a key from another series, year or variant is
    // refused like a missing one. The refusal comes before any member changes, and the document
    // loaded until now stays intact.
    const auto header = db_.rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ? AND ") + browseCondition(),
                                 QVariantList{tranNo} + browseParams());
    if (header.isEmpty())
        return recordNotFound();
    adding_ = false;
    tranNo_ = tranNo;
    kind_ = &documentKind(db_, type_, tranNo);
    storedDocNo_ = header.value(u"DocNo").toLongLong();
    docNo = QString::number(storedDocNo_);
    // An opened document has no proposed number, so its own number is kept when it is saved.
    proposedNo_.clear();
    renumberedFrom_.clear();
    date = db::sql::dateFrom(header.value(u"TranDate"));
    cancelled = header.value(u"Cancel").toInt() != 0;
    loadChoices();
    readFields(header);
    readDocument(header);
    modified_ = false;
    return std::nullopt;
}

// One more than the highest number in the series: 1 for an empty series, 6 after 1, 2 and 5, since
// gaps are not filled. Two callers can get the same number unless they hold the lock that post()
// takes.
qint64 DocumentModel::nextNumber() const
{
    return db_.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM Transactions WHERE ") + seriesCondition(),
                      seriesParams())
        .toLongLong();
}

// A new document whose number the user left as proposed takes the next free
// one when it is saved.
bool DocumentModel::takesProposedNumber() const
{
    return adding_ && !proposedNo_.isEmpty() && docNo.trimmed() == proposedNo_;
}

Failure DocumentModel::duplicateNumber() const
{
    if (type_.seriesInDuplicateRefusal)
        return cannotSave(QStringLiteral("This Serial No. already exists in %1. Saving this would create duplicate values.")
                              .arg(type_.series))
            .naming(NumberField);
    return cannotSave(QStringLiteral("This Serial No. already exists. Saving this would create duplicate values."))
        .naming(NumberField);
}

// Looks up a typed number in the series. A text that is not a number passes here, because
// checkNumberAndDate refuses it with its own message, and so does the number the document is
// already stored under: No. 12 saved again as 12 is free, but changed to 15 it is looked up.
// Another save can still take the number afterwards, which post() learns from the unique index.
Outcome DocumentModel::checkNumberFree() const
{
    bool numeric = false;
    const qint64 number = docNo.trimmed().toLongLong(&numeric);
    if (!numeric || takesProposedNumber() || (!adding_ && number == storedDocNo_))
        return std::nullopt;
    const int taken = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE DocNo = ? AND ") + seriesCondition(),
                                 QVariantList{number} + seriesParams())
                          .toInt();
    if (taken == 0)
        return std::nullopt;
    return duplicateNumber();
}

// A document of another kind of the type is posted by its own kind's rules.
Outcome DocumentModel::checkOwnKind() const
{
    // The address is compared: kind_ points elsewhere only if open() found the document to be a
    // variant of the plain type.
    if (kind_ == &type_)
        return std::nullopt;
    return cannotSave(QStringLiteral("This is %1. Open it in the %2 window to change it.")
                          .arg(withArticle(kind_->noun), kind_->caption));
}

Outcome DocumentModel::checkLinesWithoutItem() const
{
    for (const ItemLines* lines : itemLineSets())
        if (Outcome held = lines->checkNothingWithoutItem())
            return held->naming(LinesField);
    return std::nullopt;
}

// Gives the first refusal in a fixed order: kind, lines, number taken, date, number format.
// naming() attaches the field that the refusal is about. The year limits the date only for types
// that are numbered within a year.
Outcome DocumentModel::checkNumberAndDate() const
{
    if (Outcome other = checkOwnKind())
        return other;
    if (Outcome held = checkLinesWithoutItem())
        return held;
    if (Outcome taken = checkNumberFree())
        return taken;
    if (!type_.acrossYears) {
        if (Outcome outside = checkDateInYear(date, state_.FYStartDate, state_.FYEndDate))
            return outside->naming(DateField);
    }
    bool numeric = false;
    const qint64 number = docNo.trimmed().toLongLong(&numeric);
    // Zero and negative numbers are refused with the same message as text.
    if (!numeric || number <= 0)
        return cannotSave(QStringLiteral("Serial number must be a numeric figure.")).naming(NumberField);
    return std::nullopt;
}

bool DocumentModel::hasDocuments() const
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ") + browseCondition(), browseParams())
               .toInt() > 0;
}

// Steps by DocNo, not by key, from the number the document is stored under, so a number typed but
// not saved has no effect. With 3, 5 and 9 in the series, 5 leads to 3, and 3 leads to itself
// because the first one is the fallback. A document being added leads to the last one.
std::optional<qint64> DocumentModel::previousTranNo() const
{
    const QString pick = QStringLiteral("SELECT TranNo FROM Transactions WHERE %1 %2 ORDER BY DocNo %3 LIMIT 1");
    if (!adding_) {
        const QVariant before = db_.scalar(pick.arg(browseCondition(), QStringLiteral("AND DocNo < ?"),
                                                    QStringLiteral("DESC")),
                                           browseParams() << storedDocNo_);
        if (!before.isNull())
            return before.toLongLong();
        const QVariant first = db_.scalar(pick.arg(browseCondition(), QString(), QStringLiteral("ASC")), browseParams());
        return first.isNull() ? std::nullopt : std::optional<qint64>(first.toLongLong());
    }
    const QVariant last = db_.scalar(pick.arg(browseCondition(), QString(), QStringLiteral("DESC")), browseParams());
    return last.isNull() ? std::nullopt : std::optional<qint64>(last.toLongLong());
}

// Mirrors previousTranNo: the next higher number, or the last document again when there is none
// higher. A document being added has no next one.
std::optional<qint64> DocumentModel::nextTranNo() const
{
    if (adding_)
        return std::nullopt;
    const QString pick = QStringLiteral("SELECT TranNo FROM Transactions WHERE %1 %2 ORDER BY DocNo %3 LIMIT 1");
    const QVariant after = db_.scalar(pick.arg(browseCondition(), QStringLiteral("AND DocNo > ?"), QStringLiteral("ASC")),
                                      browseParams() << storedDocNo_);
    if (!after.isNull())
        return after.toLongLong();
    const QVariant last = db_.scalar(pick.arg(browseCondition(), QString(), QStringLiteral("DESC")), browseParams());
    return last.isNull() ? std::nullopt : std::optional<qint64>(last.toLongLong());
}

// Saving ------------------------------------------------------------------------------------

int DocumentModel::inventoryFlag() const
{
    // Two kinds of type have a fixed answer, 1 or 0; the others take over the setting that the
    // application state holds for their kind of document.
    switch (type_.stock) {
    case StockFlag::NeverMoves: return 1;
    case StockFlag::AlwaysMoves: return 0;
    case StockFlag::Invoice: return state_.InvLedgerInvoice;
    case StockFlag::Challan: return state_.InvLedgerDC;
    case StockFlag::GatePassOut: return state_.InvLedgerOGP;
    case StockFlag::GatePassIn: return state_.InvLedgerIGP;
    case StockFlag::Purchase: return state_.InvLedgerPurchase;
    }
    return 0;
}

// The way back from readFields, from what is shown to what is stored. Text that is no number
// becomes 0 for a code, and a choice that matches no entry becomes 0 as well, so a save that
// should refuse such input has to check it beforehand.
QVariant DocumentModel::columnValue(const HeaderField& f) const
{
    const QVariant v = f.kind == FieldKind::Fixed ? f.initial : fields_.value(f.member);
    switch (f.kind) {
    case FieldKind::Text: {
        const QString t = v.toString();
        return f.length > 0 ? t.left(f.length) : t; // cut to fit, never refused
    }
    case FieldKind::Code: return v.toString().trimmed().toLongLong();
    case FieldKind::Amount: return roundMoney(v.toDouble());
    case FieldKind::Whole: return v.toLongLong();
    case FieldKind::Choice: return choiceId(f.member).value_or(0);
    case FieldKind::Fixed: return v;
    }
    return v;
}

HeaderRow DocumentModel::headerRow() const
{
    HeaderRow row;
    // A number that cannot be read becomes 0 here, so the format must have been checked before the
    // row is built.
    const qint64 number = docNo.trimmed().toLongLong();
    const QString now = db::sql::isoDateTime(QDateTime::currentDateTime());
    row.set(QStringLiteral("DocNo"), number);
    row.set(QStringLiteral("DocNo2"), number);
    row.set(QStringLiteral("TranDate"), date);
    row.set(QStringLiteral("TranType"), type_.tranType);
    row.set(QStringLiteral("FYID"), state_.CurrentFYID);
    row.set(QStringLiteral("UserAdded"), state_.CurrentUserID);
    row.set(QStringLiteral("TimeAdded"), now);
    row.set(QStringLiteral("UserEdited"), state_.CurrentUserID);
    row.set(QStringLiteral("TimeEdited"), now);
    row.set(QStringLiteral("Cancel"), cancelled ? 1 : 0);
    row.set(QStringLiteral("InvLedger"), inventoryFlag());
    for (const HeaderField& f : type_.fields)
        row.set(f.column, columnValue(f));
    return row;
}

// The header's row added or changed, giving back the copies its lines take
// (linecopies.h) in the same round trip.
qint64 DocumentModel::writeHeader(shell::LineCopies& copies)
{
    const HeaderRow row = headerRow();
    const QString returning = QStringLiteral(" RETURNING TranNo, ") + shell::lineCopiesReturned();
    if (adding_) {
        const db::RowSet written = db_.rows(QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)")
                                                    .arg(db::sql::columnList(headerColumns()),
                                                         db::sql::placeholders(int(headerColumns().size())))
                                                + returning,
                                            row.values());
        // Without a key the lines could not be attached to a header; the throw makes post() report
        // a refusal.
        if (written.isEmpty())
            throw db::DbError(db::DbError::Kind::Other, QStringLiteral("No key was returned for a new document"));
        copies = shell::lineCopiesFrom(written);
        return written.value(0, u"TranNo").toLongLong();
    }
    // Columns kept on update are left out of the SET list. They may have been written straight to
    // the row since this document was opened, as saveConverted does with a reference, and the
    // older value in memory must not overwrite that.
    QStringList kept;
    for (const HeaderField& f : type_.fields)
        if (f.keptOnUpdate)
            kept << f.column;
    const auto [columns, values] = row.updateColumns(kept);
    QStringList sets;
    for (const QString& c : columns)
        sets << db::sql::column(c) + QStringLiteral(" = ?");
    const db::RowSet written =
        db_.rows(QStringLiteral("UPDATE Transactions SET %1 WHERE TranNo = ?").arg(sets.join(QStringLiteral(", "))) + returning,
                 values + QVariantList{tranNo_});
    copies = shell::lineCopiesFrom(written);
    return tranNo_;
}

void DocumentModel::writeRows(qint64 tranNo, const QList<LedgerLine>& ledger, const shell::LineCopies& copies)
{
    // Every row the save writes takes the copies of the header just
    // written.
    writeLines(tranNo, copies);
    // A document saved for the first time has no rows to replace: its save
    // spares the statements that would find nothing to remove or refresh.
    if (adding_) {
        addLedgerLines(db_, tranNo, ledger, copies);
        addAgeingRows(db_, tranNo, ageingRows(), copies);
        return;
    }
    replaceLedgerLines(db_, tranNo, ledger, copies);
    replaceAgeingRows(db_, tranNo, ageingRows(), copies);
    shell::refreshLineCopies(db_, tranNo);
}

// Writes the document as a whole or not at all. Only the kind and the lines without an item are
// checked again before the transaction; validate() is the caller's task, as in
// DocumentWindow::SaveTransaction and saveConverted.
Outcome DocumentModel::post()
{
    if (Outcome other = checkOwnKind())
        return other;
    if (Outcome held = checkLinesWithoutItem())
        return held;
    // Each failure below puts this number back, so the user sees what was typed and a retry still
    // recognises the proposal as untouched.
    const QString typedNo = docNo;
    renumberedFrom_.clear();
    try {
        auto tx = db_.transaction();
        // Has to be remembered now, because docNo no longer equals proposedNo_ once a different
        // number is drawn.
        const bool proposed = takesProposedNumber();
        if (proposed) {
            // The lock comes before the number is read. Otherwise two saves could both find 41 as
            // the highest number and both take 42.
            tx.serialize(type_.numberedWith.first());
            docNo = QString::number(nextNumber());
        }
        lockForSave(tx);
        // Runs after the locks, so what it reads about the locked records is not changed by
        // another save that takes the same locks.
        if (Outcome refused = checkInsideSave()) {
            tx.rollback();
            docNo = typedNo;
            return refused;
        }
        const QList<LedgerLine> ledger = ledgerLines();
        // Stops before the first write; the message gives the size of the difference without its
        // sign.
        if (const double diff = ledgerDifference(ledger); diff != 0.0) {
            tx.rollback();
            docNo = typedNo;
            return cannotSave(QStringLiteral("The ledger entries of this document do not balance: the debits and credits "
                                             "differ by %1. Nothing was saved.")
                                  .arg(fmt::number(std::abs(diff), fmt::BoxAmountGrouped)));
        }
        shell::LineCopies copies;
        const qint64 tranNo = writeHeader(copies);
        writeRows(tranNo, ledger, copies);
        tx.commit();
        // The model takes on its saved state only after the commit, so a failed one leaves a new
        // document new and an edited one modified.
        LastSavedTranNo = PrintTranNo = tranNo;
        adding_ = false;
        tranNo_ = tranNo;
        storedDocNo_ = docNo.trimmed().toLongLong();
        // If 42 was proposed and 43 drawn, 42 is kept for renumberedNote; a number the user typed
        // is not reported.
        if (proposed && docNo != proposedNo_)
            renumberedFrom_ = proposedNo_;
        proposedNo_.clear();
        modified_ = false;
    } catch (const db::DbError& e) {
        docNo = typedNo;
        if (e.isUniqueViolation())
            return uniqueViolation();
        return cannotSave(e);
    }
    return std::nullopt;
}

std::optional<Failure> DocumentModel::renumberedNote() const
{
    if (renumberedFrom_.isEmpty())
        return std::nullopt;
    return Failure{type_.properNoun() + QStringLiteral(" Saved"),
                   QStringLiteral("No. %1, the number proposed, was taken by another save meanwhile; this %2 was saved "
                                  "as No. %3.")
                       .arg(renumberedFrom_, type_.noun, docNo)};
}

// A unique index refused the save: the check it holds too (one recipe per
// product) names the cause, else the number is taken.
Failure DocumentModel::uniqueViolation() const
{
    try {
        // By now the transaction in post() has ended, so the check reads the stored rows and can
        // find the one that got in the way.
        if (Outcome cause = checkInsideSave())
            return *cause;
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    return duplicateNumber();
}

void DocumentModel::lockParties(db::Transaction& tx, QList<qint64> partyCodes)
{
    // Sorting gives saves a common lock order: one with parties 7 and 3 and one with 3 and 7 both
    // lock 3 first, so neither holds what the other waits for. unique() also needs the sorted
    // list, as it drops only neighbouring duplicates. Code 0 stands for no party and is not
    // locked.
    std::sort(partyCodes.begin(), partyCodes.end());
    partyCodes.erase(std::unique(partyCodes.begin(), partyCodes.end()), partyCodes.end());
    for (qint64 party : partyCodes)
        if (party != 0)
            tx.serialize(int(LockSpace::Party), party);
}

// Deleting ----------------------------------------------------------------------------------

Outcome DocumentModel::checkDelete() const
{
    // Asked before the user confirms; remove() repeats the last part under its locks, because
    // other documents may be saved in between.
    if (adding_)
        return Failure{QStringLiteral("No Record Found"), QStringLiteral("Select a record to be deleted.")};
    if (!hasDocuments())
        return Failure{QStringLiteral("No Record Found"), QStringLiteral("There is no record to be deleted.")};
    return standingOnIt();
}

Outcome DocumentModel::standingOnIt() const
{
    if (Outcome settled = settledBy())
        return settled;
    return convertedInto();
}

// An invoice or bill: the receipts, payments and returns whose ageing rows
// join its own (its whole key), of documents in force.
Outcome DocumentModel::settledBy() const
{
    // Types that settle others share the key of the documents they settle, so the join below would
    // find those and wrongly block the delete.
    if (type_.has(Settlements))
        return std::nullopt;
    for (const LineKind side : {Receivable, Payable}) {
        if (!type_.has(side))
            continue;
        const bool payable = side == Payable;
        // m is this document's own ageing row and o a row of another document with the same key. A
        // receipt against invoice 17 carries DocNo 17 in its ageing row but its own TranNo, which
        // is how the join finds it. The earliest such document is named in the refusal.
        const QString sql = QStringLiteral(
            "SELECT t.TranType, t.DocNo FROM %1 m JOIN %1 o ON o.DocNo = m.DocNo AND o.TranDate = m.TranDate"
            " AND o.PartyCode = m.PartyCode AND o.FYID = m.FYID%2"
            " JOIN Transactions t ON t.TranNo = o.TranNo"
            " WHERE m.TranNo = ? AND o.TranNo <> m.TranNo AND COALESCE(t.Cancel, 0) = 0"
            " ORDER BY t.TranDate, t.TranNo LIMIT 1")
            .arg(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"),
                 payable ? QStringLiteral(" AND COALESCE(o.VendorInvNo, '') = COALESCE(m.VendorInvNo, '')") : QString());
        const auto other = db_.rows(sql, {tranNo_});
        if (!other.isEmpty())
            return cannotDelete(QStringLiteral("%1 No. %2 settles this %3.")
                                    .arg(documentType(other.value(u"TranType").toInt()).properNoun())
                                    .arg(other.value(u"DocNo").toLongLong())
                                    .arg(type_.noun));
    }
    return std::nullopt;
}

// A source: a document of a kind it converts into that was made from it
// (madeFromSource). Of the references of older conversions only one that
// conversions alone write counts (a sale invoice's challan number is typed as
// well).
Outcome DocumentModel::convertedInto() const
{
    for (const Conversion& c : type_.conversions) {
        const HeaderField* f = type_.field(c.reference);
        // Read from the row and not from the model, which may be older. For a reference that a
        // user can type, stored stays empty and madeFromSource goes by the links alone.
        const QString stored = f && f->keptOnUpdate
            ? db_.scalar(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?").arg(db::sql::column(f->column)),
                         {tranNo_})
                  .toString()
            : QString();
        if (const auto number = madeFromSource(db_, tranNo_, state_.CurrentFYID, c.targetType, stored, c.referenceLabel))
            return cannotDelete(QStringLiteral("%1 No. %2 was made from this %3.")
                                    .arg(documentType(c.targetType).properNoun())
                                    .arg(*number)
                                    .arg(type_.noun));
    }
    return std::nullopt;
}

QString DocumentModel::deleteQuestion() const
{
    // Names the stored number, since the one in the form may have been changed without saving.
    return QStringLiteral("Are you sure, you want to delete this transaction, Serial No. %1? Deleting this transaction "
                          "will remove all the ledger entries in accounts relating to this transaction.")
        .arg(storedDocNo_);
}

// The document is locked, and the parties of its ageing rows, so that no
// receipt, return or conversion comes to stand on it while it goes.
Outcome DocumentModel::remove()
{
    try {
        auto tx = db_.transaction();
        // saveConverted takes this same lock on its source, so a conversion and a delete of one
        // document run one after the other.
        tx.serialize(int(LockSpace::Document), tranNo_);
        QList<qint64> parties;
        const auto rows = db_.rows(QStringLiteral("SELECT PartyCode FROM AgingDr WHERE TranNo = ?"
                                                  " UNION SELECT PartyCode FROM AgingCr WHERE TranNo = ?"),
                                   {tranNo_, tranNo_});
        for (int i = 0; i < rows.count(); ++i)
            parties << rows.value(i, u"PartyCode").toLongLong();
        lockParties(tx, parties);
        // The check made before the user's confirmation may be out of date; here, with document
        // and parties locked, its answer holds until the commit.
        if (Outcome refused = standingOnIt()) {
            tx.rollback();
            return refused;
        }
        db_.remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {tranNo_});
        // The model still holds the deleted document's key and fields afterwards, so the caller
        // has to start or open another one.
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
    return std::nullopt;
}

} // namespace kavri::documents
