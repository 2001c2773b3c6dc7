/*
 * Saves a document made from another one and keeps the trace between the two. refuseConversion is
 * the early check on the loaded source; saveConverted then checks the target, takes a lock on the
 * source, repeats the check on the stored row and writes target, back-reference and link in one
 * transaction. Both checks rest on madeFromSource, which looks in ConversionLinks first and falls
 * back to the number written in the source's reference text.
 */
#include "documents/common/model/documentconversion.h"

#include "platform/core/clock.h"
#include "platform/core/yeardates.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

namespace kavri::documents {

namespace {

Failure alreadyConverted(const DocumentType& source, int targetType)
{
    return cannotSave(QStringLiteral("This %1 has already been converted into %2.")
                          .arg(source.noun, withArticle(documentType(targetType).noun)));
}

Failure cancelledSource(const DocumentType& source)
{
    return cannotSave(QStringLiteral("This %1 is cancelled. A cancelled %1 cannot be converted.").arg(source.noun));
}

} // namespace

BackReference backReference(const DocumentModel& source, int targetType)
{
    const Conversion& conversion = source.type().conversionInto(targetType);
    // A type without the reference field gives an empty column name.
    const HeaderField* field = source.type().field(conversion.reference);
    return {source.tranType(), source.tranNo(), field ? field->column : QString(), conversion.referenceLabel};
}

Outcome saveConverted(DocumentModel& target, const BackReference& reference, const SaveQuestionAnswer& answer,
                      ConvertedDocument* made)
{
    if (Outcome refused = target.validate())
        return refused;
    // With no answer callback the question counts as answered No. That returns without a refusal,
    // so a caller tells it from a save by made being left untouched.
    if (const auto question = target.saveQuestion(); question && !(answer && answer(*question)))
        return std::nullopt;
    db::Db& db = target.db();
    try {
        auto tx = db.transaction();
        // This check must come before the posting, since it takes the lock that makes a second
        // conversion of the same source wait and then find the first one.
        Outcome refused = convertibleNow(tx, reference, target.tranType(), target.state().CurrentFYID);
        if (!refused)
            refused = target.post();
        if (refused) {
            tx.rollback();
            return refused;
        }
        // The number is read after post(), which may have replaced a proposed number that was
        // taken meanwhile. With the label "Invoice No. " and a final number 18, the source gets
        // "Invoice No. 18".
        db.update(QStringLiteral("Transactions"), {reference.column}, {reference.label + target.docNo},
                  QStringLiteral("TranNo = ?"), {reference.sourceTranNo});
        linkConversion(db, reference.sourceTranNo, target.LastSavedTranNo);
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    // Filled in after the commit, so a save that failed reports no document.
    if (made)
        *made = {target.tranType(), target.LastSavedTranNo, target.docNo};
    return std::nullopt;
}

QString withArticle(const QString& noun)
{
    const bool vowel = !noun.isEmpty() && QStringLiteral("aeiou").contains(noun.front().toLower());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + noun;
}

Outcome refuseConversion(const DocumentModel& source, int targetType)
{
    if (source.cancelled)
        return cancelledSource(source.type());
    const shell::AppState& st = source.state();
    const Conversion& conversion = source.type().conversionInto(targetType);
    // text() throws for a member the type does not have, hence the test for the field first.
    const QString stored = source.type().field(conversion.reference) ? source.text(conversion.reference) : QString();
    if (madeFromSource(source.db(), source.tranNo(), st.CurrentFYID, targetType, stored, conversion.referenceLabel))
        return alreadyConverted(source.type(), targetType);
    return checkDateInYear(kavri::today(), st.FYStartDate, st.FYEndDate);
}

Outcome convertibleNow(db::Transaction& tx, const BackReference& reference, int targetType, int fyid)
{
    // The lock precedes the read; a row read before it could be cancelled or converted by another
    // save in between. DocumentModel::remove takes the same lock, so a source cannot be deleted
    // through it during its conversion.
    tx.serialize(int(LockSpace::Document), reference.sourceTranNo);
    db::Db& db = tx.db();
    const auto stored = db.rows(QStringLiteral("SELECT Cancel, %1 AS Reference FROM Transactions WHERE TranNo = ?")
                                    .arg(db::sql::column(reference.column)),
                                {reference.sourceTranNo});
    if (stored.isEmpty())
        return DocumentModel::recordNotFound();
    const DocumentType& source = documentType(reference.sourceType);
    if (stored.value(u"Cancel").toInt() != 0)
        return cancelledSource(source);
    if (madeFromSource(db, reference.sourceTranNo, fyid, targetType, stored.value(u"Reference").toString(),
                       reference.label))
        return alreadyConverted(source, targetType);
    return std::nullopt;
}

namespace {

// "?, ?" and the types of the target's series.
QString seriesMarks(int targetType, QVariantList& params)
{
    // Appends the types to params, so the caller must already have added the values of the
    // question marks that stand before the IN list.
    const QList<int>& series = documentType(targetType).numberedWith;
    for (int type : series)
        params << type;
    return db::sql::placeholders(series.size());
}

// The document of the target's series that an older conversion's reference
// names, among those the book held before it kept links.
std::optional<qint64> namedBeforeLinks(db::Db& db, int fyid, int targetType, const QString& reference,
                                       const QString& label)
{
    if (label.isEmpty() || !reference.startsWith(label))
        return std::nullopt;
    // The rest after the label must be a number as a whole: "Invoice No. 17" gives 17, while
    // "Invoice No. 17A" names no document.
    bool numeric = false;
    const qint64 number = reference.mid(label.size()).trimmed().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    // Documents from this key on are judged by their links alone, so a matching number in the
    // reference text does not count for them. A stored form that is not a number reads as 0.
    const qint64 firstLinked = shell::storedForm(db, QStringLiteral("ConversionLinks")).toLongLong();
    QVariantList params = {number, fyid, firstLinked};
    const QString marks = seriesMarks(targetType, params);
    const int saved = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE DocNo = ? AND FYID = ?"
                                               " AND TranNo < ? AND TranType IN (%1)").arg(marks),
                                params)
                          .toInt();
    return saved > 0 ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

std::optional<qint64> madeFromSource(db::Db& db, qint64 sourceTranNo, int fyid, int targetType,
                                     const QString& reference, const QString& label)
{
    // The result is the document's DocNo, not its TranNo; of several linked documents the one with
    // the lowest TranNo is given.
    QVariantList params = {sourceTranNo};
    const QString marks = seriesMarks(targetType, params);
    // The source's links first, then their documents by key: without
    // planner statistics SQLite read every document of the target's types
    // instead (20 ms a conversion on a book of a million documents). SQLite
    // keeps the tables of a CROSS JOIN in their order; a server plans it as
    // any join.
    const QVariant linked = db.scalar(QStringLiteral("SELECT t.DocNo FROM ConversionLinks l"
                                                     " CROSS JOIN Transactions t"
                                                     " WHERE t.TranNo = l.TargetTranNo AND l.SourceTranNo = ?"
                                                     " AND t.TranType IN (%1)"
                                                     " ORDER BY t.TranNo LIMIT 1").arg(marks),
                                      params);
    if (!linked.isNull())
        return linked.toLongLong();
    return namedBeforeLinks(db, fyid, targetType, reference, label);
}

void linkConversion(db::Db& db, qint64 sourceTranNo, qint64 targetTranNo)
{
    // Must run after the target is posted, because its key does not exist before.
    db.insert(QStringLiteral("ConversionLinks"), {QStringLiteral("SourceTranNo"), QStringLiteral("TargetTranNo")},
              {sourceTranNo, targetTranNo});
}

} // namespace kavri::documents
