/*
 * Saves a document made from another one and writes a reference to it into the source, and tells
 * whether such a reference leads to a saved document. A reference is a label followed by the new
 * number, so both functions must be given the same label.
 */
#include "documents/common/documentconversion.h"

#include "platform/db/db.h"

namespace kavri::documents {

Outcome saveConverted(DocumentModel& target, const BackReference& reference, const SaveQuestionAnswer& answer,
                      ConvertedDocument* made)
{
    if (Outcome refused = target.validate())
        return refused;
    // A declined question, or one with no answer function to ask, ends without a refusal just as
    // success does; made stays untouched, which lets the caller tell the two apart.
    if (const auto question = target.saveQuestion(); question && !(answer && answer(*question)))
        return std::nullopt;
    db::Db& db = target.db();
    try {
        // Opened before post() so that the new document and the reference in its source belong to
        // one unit.
        auto tx = db.transaction();
        if (Outcome refused = target.post()) {
            tx.rollback();
            return refused;
        }
        db.update(QStringLiteral("Transactions"), {reference.column}, {reference.label + target.docNo},
                  QStringLiteral("TranNo = ?"), {reference.sourceTranNo});
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    if (made)
        *made = {target.tranType(), target.LastSavedTranNo, target.docNo};
    return std::nullopt;
}

bool namesSavedDocument(db::Db& db, int fyid, int targetType, const QString& reference, const QString& label)
{
    if (!reference.startsWith(label))
        return false;
    bool numeric = false;
    // With the label "Inv. " the reference "Inv. 12" gives 12, while "Inv. 12a" is not a number
    // and counts as naming nothing.
    const qint64 number = reference.mid(label.size()).trimmed().toLongLong(&numeric);
    if (!numeric)
        return false;
    QStringList marks;
    QVariantList params = {number, fyid};
    for (int type : documentType(targetType).numberedWith) {
        marks << QStringLiteral("?");
        params << type;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE DocNo = ? AND FYID = ? AND TranType IN (%1)")
                         .arg(marks.join(QStringLiteral(", "))),
                     params)
               .toInt()
           > 0;
}

} // namespace kavri::documents
