/*
 * Gives quotations and sale orders what sets them apart from other goods documents, chosen by the
 * kind handed to the constructor. The reset and read overrides set one field and then hand over to
 * GoodsDocument for the rest. The default terms live in businessinfo: a new quotation reads them
 * from there, and saveDefaultConditions writes the shown ones back.
 */
#include "documents/quotation_order/quotationorder.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting quotationLetterhead()
{
    return {QStringLiteral("QF"), QStringLiteral("QTM"), &shell::AppState::QuotationFormat,
            &shell::AppState::QuotationTopMargin, 11};
}

// The base is built before kind_, so type and rounding are taken from the argument; isQuotation()
// has no valid answer until the base constructor has returned.
QuotationOrder::QuotationOrder(db::Db& db, shell::AppState& state, Kind kind)
    : GoodsDocument(db, state, typeOf(kind), Trade::Sale, Priced::Yes,
                    kind == Kind::Quotation ? Rounding::Whole : Rounding::Cents),
      kind_(kind)
{
}

const DocumentType& QuotationOrder::typeOf(Kind kind)
{
    return documentType(kind == Kind::Quotation ? tran::Quotation : tran::SaleOrder);
}

// New and opened documents --------------------------------------------------------------------

void QuotationOrder::resetDocument()
{
    if (isQuotation())
        setField(u"conditions", conditionsToKeep(defaultConditions(db())));
    GoodsDocument::resetDocument();
}

// Every save writes the business's default location of the day, on the
// header and on each line.
void QuotationOrder::readDocument(const db::RowSet& header)
{
    setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
    GoodsDocument::readDocument(header);
}

// Saving ----------------------------------------------------------------------------------------

Outcome QuotationOrder::checkReference() const
{
    // An empty Outcome means no objection, so a quotation passes without a reference.
    return isQuotation() ? std::nullopt : checkCustomerOrderRef(text(u"orderNo"));
}

Outcome QuotationOrder::checkCustomerOrderRef(const QString& reference)
{
    // A reference of spaces alone counts as empty.
    if (reference.trimmed().isEmpty())
        return cannotSave(QStringLiteral("Select a correct sale order customer reference no.")).naming(QStringLiteral("orderNo"));
    return std::nullopt;
}

// The default terms and conditions ------------------------------------------------------------

// Terms and conditions are cut to what their column keeps.
QString QuotationOrder::conditionsToKeep(const QString& conditions) const
{
    // A text within the length comes back whole.
    return conditions.left(type().field(u"conditions")->length);
}

QString QuotationOrder::defaultConditions(const db::Db& db)
{
    return db.scalar(QStringLiteral("SELECT termsquote FROM businessinfo")).toString();
}

Outcome QuotationOrder::saveDefaultConditions()
{
    const QString conditions = conditionsToKeep(text(u"conditions"));
    return savedOrRefused(db(), [&] {
        // The condition 1 = 1 updates every row; defaultConditions reads without a filter too, so
        // both treat businessinfo as a single record.
        db().update(QStringLiteral("businessinfo"), {QStringLiteral("termsquote")}, {conditions}, QStringLiteral("1 = 1"));
    });
}

} // namespace kavri::documents
