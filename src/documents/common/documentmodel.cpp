/*
 * Carries a document through its life in the Transactions table: numbering, opening, browsing,
 * checking, saving and deleting, with derived classes supplying their own fields and rows through
 * virtual calls. The adding_ flag decides the path: a new document is inserted, and from then on
 * it is updated under its tranNo_ like an opened one. Queries by number share seriesCondition()
 * and seriesParams(), which must stay in step. post() checks the ledger balance but does not
 * repeat the number and date checks, so these have to run before it.
 */
#include "documents/common/documentmodel.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/format.h"
#include "platform/ui/money.h"
#include "platform/ui/yeardates.h"
#include "shell/appstate.h"
#include "shell/linecopies.h"

#include <QDateTime>

namespace kavri::documents {

DocumentModel::DocumentModel(db::Db& db, shell::AppState& state, int tranType, Series series)
    : db_(db), state_(state), tranType_(tranType), series_(std::move(series))
{
}

Failure DocumentModel::recordNotFound()
{
    return {QStringLiteral("Record Not Found"),
            QStringLiteral("Last saved record not found. You may have deleted it or you may not have saved any record yet.")};
}

QString DocumentModel::seriesCondition() const
{
    // Two types numbered by year give "TranType IN (?, ?) AND FYID = ?". The values of
    // seriesParams() follow the same order, types first and the year last.
    QStringList marks;
    for (int i = 0; i < series_.types.size(); ++i)
        marks << QStringLiteral("?");
    QString sql = QStringLiteral("TranType IN (%1)").arg(marks.join(QStringLiteral(", ")));
    if (!series_.acrossYears)
        sql += QStringLiteral(" AND FYID = ?");
    return sql;
}

QVariantList DocumentModel::seriesParams() const
{
    QVariantList params;
    for (int t : series_.types)
        params << t;
    if (!series_.acrossYears)
        params << state_.CurrentFYID;
    return params;
}

void DocumentModel::newDocument()
{
    adding_ = true;
    tranNo_ = 0;
    storedDocNo_ = 0;
    docNo = QString::number(nextNumber());
    date = QDate::currentDate();
    cancelled = false;
    resetDocument();
    // Cleared after resetDocument(), so that a derived class setting its fields does not leave a
    // fresh document marked as changed.
    modified_ = false;
}

Outcome DocumentModel::open(qint64 tranNo)
{
    // TranNo alone would find a transaction of another kind; the added condition refuses one
    // outside the series or, for a yearly series, outside the current year.
    const auto header = db_.rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ? AND ") + seriesCondition(),
                                 QVariantList{tranNo} + seriesParams());
    if (header.isEmpty())
        return recordNotFound();
    adding_ = false;
    tranNo_ = tranNo;
    storedDocNo_ = header.value(u"DocNo").toLongLong();
    docNo = QString::number(storedDocNo_);
    date = db::sql::dateFrom(header.value(u"TranDate"));
    cancelled = header.value(u"Cancel").toInt() != 0;
    readDocument(header);
    modified_ = false;
    return std::nullopt;
}

qint64 DocumentModel::nextNumber() const
{
    // Gaps below the highest number are not refilled: with 1, 2 and 5 stored the next is 6, and an
    // empty series starts at 1. The number is not reserved, so it can be taken before this
    // document is saved.
    return db_.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM Transactions WHERE ") + seriesCondition(),
                      seriesParams())
        .toLongLong();
}

Outcome DocumentModel::checkNumberFree() const
{
    bool numeric = false;
    const qint64 number = docNo.trimmed().toLongLong(&numeric);
    // Text that is no number passes here and is refused by checkNumberAndDate(). A saved document
    // may keep its own number: its stored row would otherwise count as a duplicate and block
    // saving it again.
    if (!numeric || (!adding_ && number == storedDocNo_))
        return std::nullopt;
    const int taken = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE DocNo = ? AND ") + seriesCondition(),
                                 QVariantList{number} + seriesParams())
                          .toInt();
    if (taken == 0)
        return std::nullopt;
    return cannotSave(QStringLiteral("This Serial No. already exists in %1. Saving this would create duplicate values.")
                          .arg(series_.name));
}

Outcome DocumentModel::checkNumberAndDate() const
{
    if (Outcome taken = checkNumberFree())
        return taken;
    // A series that runs across years is not tied to the current one, so its dates are not held to
    // that range.
    if (!series_.acrossYears) {
        if (Outcome outside = checkDateInYear(date, state_.FYStartDate, state_.FYEndDate))
            return outside;
    }
    bool numeric = false;
    const qint64 number = docNo.trimmed().toLongLong(&numeric);
    // Zero, negative figures, text and numbers too large for 64 bits all end here.
    if (!numeric || number <= 0)
        return cannotSave(QStringLiteral("Serial number must be a numeric figure."));
    return std::nullopt;
}

bool DocumentModel::hasDocuments() const
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ") + seriesCondition(), seriesParams())
               .toInt() > 0;
}

std::optional<qint64> DocumentModel::previousTranNo() const
{
    const QString pick = QStringLiteral("SELECT TranNo FROM Transactions WHERE %1 %2 ORDER BY DocNo %3 LIMIT 1");
    // Browsing starts from the stored number, not from what is typed in docNo. With 3, 5 and 9
    // stored, 5 leads to 3, and 3 leads to itself; a new document leads to 9. An empty series
    // gives no value.
    if (!adding_) {
        const QVariant before = db_.scalar(pick.arg(seriesCondition(), QStringLiteral("AND DocNo < ?"),
                                                    QStringLiteral("DESC")),
                                           seriesParams() << storedDocNo_);
        if (!before.isNull())
            return before.toLongLong();
        const QVariant first = db_.scalar(pick.arg(seriesCondition(), QString(), QStringLiteral("ASC")), seriesParams());
        return first.isNull() ? std::nullopt : std::optional<qint64>(first.toLongLong());
    }
    const QVariant last = db_.scalar(pick.arg(seriesCondition(), QString(), QStringLiteral("DESC")), seriesParams());
    return last.isNull() ? std::nullopt : std::optional<qint64>(last.toLongLong());
}

std::optional<qint64> DocumentModel::nextTranNo() const
{
    if (adding_)
        return std::nullopt;
    const QString pick = QStringLiteral("SELECT TranNo FROM Transactions WHERE %1 %2 ORDER BY DocNo %3 LIMIT 1");
    // The stored number is appended last because its placeholder follows those of the series
    // condition.
    const QVariant after = db_.scalar(pick.arg(seriesCondition(), QStringLiteral("AND DocNo > ?"), QStringLiteral("ASC")),
                                      seriesParams() << storedDocNo_);
    if (!after.isNull())
        return after.toLongLong();
    // At the end of the series its last document is returned again, so browsing stops there and
    // does not wrap round to the first.
    const QVariant last = db_.scalar(pick.arg(seriesCondition(), QString(), QStringLiteral("DESC")), seriesParams());
    return last.isNull() ? std::nullopt : std::optional<qint64>(last.toLongLong());
}

void DocumentModel::fillCommonHeader(HeaderRow& row) const
{
    // Text that is no number would become 0 here without complaint, so the number check must come
    // before saving.
    const qint64 number = docNo.trimmed().toLongLong();
    // Taken once, so that a new document carries the same time as added and as edited.
    const QString now = db::sql::isoDateTime(QDateTime::currentDateTime());
    row.set(QStringLiteral("DocNo"), number);
    row.set(QStringLiteral("DocNo2"), number);
    row.set(QStringLiteral("TranDate"), date);
    row.set(QStringLiteral("TranType"), tranType_);
    row.set(QStringLiteral("FYID"), state_.CurrentFYID);
    row.set(QStringLiteral("UserAdded"), state_.CurrentUserID);
    row.set(QStringLiteral("TimeAdded"), now);
    row.set(QStringLiteral("UserEdited"), state_.CurrentUserID);
    row.set(QStringLiteral("TimeEdited"), now);
    row.set(QStringLiteral("Cancel"), cancelled ? 1 : 0);
}

qint64 DocumentModel::writeHeader()
{
    const HeaderRow row = headerRow();
    if (adding_)
        return db_.insert(QStringLiteral("Transactions"), headerColumns(), row.values(), QStringLiteral("TranNo"));
    // The row is found by tranNo_, so a changed docNo renumbers the same document and does not
    // create a second one.
    const auto [columns, values] = row.updateColumns(keptOnUpdate());
    db_.update(QStringLiteral("Transactions"), columns, values, QStringLiteral("TranNo = ?"), {tranNo_});
    return tranNo_;
}

Outcome DocumentModel::post()
{
    // The entries are built and balanced before the transaction starts, so an uneven document
    // writes nothing. Debits of 500 against credits of 450 are refused with a difference of 50.
    // The comparison is with exact zero, so any rounding has to happen inside ledgerDifference().
    const QList<LedgerLine> ledger = ledgerLines();
    if (const double diff = ledgerDifference(ledger); diff != 0.0)
        return cannotSave(QStringLiteral("The ledger entries of this document do not balance: the debits and credits "
                                         "differ by %1. Nothing was saved.")
                              .arg(fmt::number(std::abs(diff), fmt::BoxAmountGrouped)));
    try {
        auto tx = db_.transaction();
        // The header comes first because the lines, ledger entries and ageing rows are stored
        // under the TranNo it returns.
        const qint64 tranNo = writeHeader();
        writeLines(tranNo);
        replaceLedgerLines(db_, tranNo, ledger);
        replaceAgeingRows(db_, tranNo, ageingRows());
        shell::refreshLineCopies(db_, tranNo);
        tx.commit();
        // The model changes only after the commit. If a statement before it throws, a new document
        // still counts as new and a second try inserts it again, instead of updating a row that
        // was rolled back.
        LastSavedTranNo = PrintTranNo = tranNo;
        adding_ = false;
        tranNo_ = tranNo;
        storedDocNo_ = docNo.trimmed().toLongLong();
        modified_ = false;
    } catch (const db::DbError& e) {
        // Another session can take the number between checkNumberFree() and this write; the
        // database then reports the duplicate, and the user sees the same message as from the
        // check.
        if (e.isUniqueViolation())
            return cannotSave(QStringLiteral("This Serial No. already exists in %1. Saving this would create duplicate values.")
                                  .arg(series_.name));
        return cannotSave(QStringLiteral("The document could not be saved, and nothing of it was written: %1")
                              .arg(e.message()));
    }
    return std::nullopt;
}

Outcome DocumentModel::checkDelete() const
{
    if (adding_)
        return Failure{QStringLiteral("No Record Found"), QStringLiteral("Select a record to be deleted.")};
    if (!hasDocuments())
        return Failure{QStringLiteral("No Record Found"), QStringLiteral("There is no record to be deleted.")};
    return std::nullopt;
}

QString DocumentModel::deleteQuestion() const
{
    // Names the stored number, because docNo may hold an edit that was not saved.
    return QStringLiteral("Are you sure, you want to delete this transaction, Serial No. %1? Deleting this transaction "
                          "will remove all the ledger entries in accounts relating to this transaction.")
        .arg(storedDocNo_);
}

void DocumentModel::remove()
{
    // The model keeps its fields and tranNo_ after this, so the caller has to open another
    // document or start a new one. Unlike in post(), a DbError is not turned into a refusal here.
    db_.remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {tranNo_});
}

} // namespace kavri::documents
