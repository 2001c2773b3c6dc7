#include "documents/purchase_order/purchaseorder.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadSetting purchaseOrderLetterhead()
{
    return {QStringLiteral("POF"), QStringLiteral("POTM"), &shell::AppState::POFormat, &shell::AppState::POTopMargin};
}

PurchaseOrder::PurchaseOrder(db::Db& db, shell::AppState& state)
    : GoodsDocument(db, state, documentType(tran::PurchaseOrder), Trade::Purchase, Priced::Yes, Rounding::Cents)
{
}

// New and opened documents --------------------------------------------------------------------

void PurchaseOrder::resetDocument()
{
    setField(u"conditions", defaultConditions(db()));
    GoodsDocument::resetDocument();
}

// Every save writes the business's default location of the day, on the
// header and on each line.
void PurchaseOrder::readDocument(const db::RowSet& header)
{
    setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
    GoodsDocument::readDocument(header);
}

// The default terms and conditions ------------------------------------------------------------

QString PurchaseOrder::defaultConditions(const db::Db& db)
{
    return db.scalar(QStringLiteral("SELECT termspo FROM businessinfo")).toString();
}

Outcome PurchaseOrder::saveDefaultConditions()
{
    const QString conditions = text(u"conditions");
    return savedOrRefused(db(), [&] {
        db().update(QStringLiteral("businessinfo"), {QStringLiteral("termspo")}, {conditions}, QStringLiteral("1 = 1"));
    });
}

} // namespace kavri::documents
