#pragma once

#include "documents/common/model/itemlineeditor.h"

namespace kavri::documents {

// The item grid of an order, a challan or a gate pass: wide columns, the
// quantity in the column the document stores it in (StockIn, StockOut). An
// order shows its rate and amount; a challan or gate pass shows the packing
// instead. The discount columns are kept but never shown.
QList<ItemGridColumn> goodsGridColumns(const QString& quantityColumn, bool priced);

} // namespace kavri::documents
