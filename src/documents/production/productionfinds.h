#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// "Find Production & Assembly": the year's production vouchers by serial
// number, date, outsourcing party, remarks or amount.
FindSpec findProductionSpec();
// "Find Bill of Material": the recipes of every year by combination number,
// product code or name, remarks or total cost; sorted by number, product
// code or product name.
FindSpec findBillOfMaterialSpec();

} // namespace kavri::documents
