/*
 * Sets up the shared goods document as an unpriced purchase-side document with whole rounding.
 */
#include "documents/purchase_order/inwardgatepass.h"

namespace kavri::documents {

InwardGatePass::InwardGatePass(db::Db& db, shell::AppState& state)
    : GoodsDocument(db, state, documentType(tran::InwardGatePass), Trade::Purchase, Priced::No, Rounding::Whole)
{
}

} // namespace kavri::documents
