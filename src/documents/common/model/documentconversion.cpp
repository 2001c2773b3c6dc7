#include "documents/common/model/documentconversion.h"

#include "platform/core/clock.h"
#include "platform/core/yeardates.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

Outcome saveConverted(DocumentModel& target, const BackReference& reference, const SaveQuestionAnswer& answer,
                      ConvertedDocument* made)
{
    if (Outcome refused = target.validate())
        return refused;
    if (const auto question = target.saveQuestion(); question && !(answer && answer(*question)))
        return std::nullopt;
    db::Db& db = target.db();
    try {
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

QString withArticle(const QString& noun)
{
    const bool vowel = !noun.isEmpty() && QStringLiteral("aeiou").contains(noun.front().toLower());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + noun;
}

Outcome refuseConversion(const DocumentModel& source, int targetType, const BackReference& reference)
{
    const QString noun = source.type().noun;
    if (source.cancelled)
        return cannotSave(QStringLiteral("This %1 is cancelled. A cancelled %1 cannot be converted.").arg(noun));
    const shell::AppState& st = source.state();
    const HeaderField* kept = source.type().fieldOfColumn(reference.column);
    const QString stored = kept ? source.text(kept->member) : QString();
    if (namesSavedDocument(source.db(), st.CurrentFYID, targetType, stored, reference.label))
        return cannotSave(QStringLiteral("This %1 has already been converted into %2.")
                              .arg(noun, withArticle(documentType(targetType).noun)));
    return checkDateInYear(kavri::today(), st.FYStartDate, st.FYEndDate);
}

bool namesSavedDocument(db::Db& db, int fyid, int targetType, const QString& reference, const QString& label)
{
    if (!reference.startsWith(label))
        return false;
    bool numeric = false;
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
