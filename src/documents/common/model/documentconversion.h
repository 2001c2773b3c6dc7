#pragma once

#include "documents/common/model/documentmodel.h"

#include <functional>

namespace kavri::documents {

// A question a save asks (its title and text); true to go on.
using SaveQuestionAnswer = std::function<bool(const Failure& question)>;

// The reference a conversion leaves in its source document: the source, the
// column of its row and the label before the new document's number ("Invoice
// No. " and 17 give "Invoice No. 17").
struct BackReference {
    int sourceType = 0;
    qint64 sourceTranNo = 0;
    QString column;
    QString label;
};

// The reference of a conversion the source's type allows, as the table of
// document types describes it.
BackReference backReference(const DocumentModel& source, int targetType);

// Saves a document that a conversion has filled as a person would have typed
// it: its own checks first (the first refusal comes back and nothing is
// written), then its save question (answered No, nothing is written and made
// stays empty), then, in one transaction, the source checked again as stored
// (convertibleNow), the target's posting and the source's back-reference.
// made receives the new document's type, key and number.
Outcome saveConverted(DocumentModel& target, const BackReference& reference, const SaveQuestionAnswer& answer,
                      ConvertedDocument* made);

// Why a document is not converted into the target type: a cancelled one,
// one already converted into that kind (its back-reference of the kind still
// names a saved document), or a conversion dated today when today lies
// outside the signed-in year. Asked before the source is saved for a
// conversion, and again by the conversion itself.
Outcome refuseConversion(const DocumentModel& source, int targetType);

// The same read again as stored, inside a conversion's transaction, after the
// lock that keeps a second conversion of the source out: a source deleted,
// cancelled or converted into the kind since is refused, so that two
// conversions made at once convert it once.
Outcome convertibleNow(db::Transaction& tx, const BackReference& reference, int targetType, int fyid);

// A type's noun with its article: "a sale invoice", "an outward gate pass".
QString withArticle(const QString& noun);

// The number of the document of the target's kind that a conversion made
// from the source, while it stands: a document linked to the source by its
// key (a conversion links the two in its save), or, for a conversion made
// before the book kept links, the saved document of the target's series in
// the year that the source's reference names ("Invoice No. 17" after the
// label "Invoice No. "), among those the book held then. An empty reference
// reads the links alone.
std::optional<qint64> madeFromSource(db::Db& db, qint64 sourceTranNo, int fyid, int targetType,
                                     const QString& reference = {}, const QString& label = {});

// Links the document a conversion made to its source; in the conversion's
// transaction.
void linkConversion(db::Db& db, qint64 sourceTranNo, qint64 targetTranNo);

} // namespace kavri::documents
