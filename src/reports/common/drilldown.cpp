#include "reports/common/drilldown.h"

#include "documents/common/model/documenttypes.h"

#include <stdexcept>

namespace kavri::reports {

using documents::DocumentType;

namespace {

// Whether a row of the type opens its document: in a list of documents any
// type does; a line, where its type posts to the books on that side.
bool opensFrom(const DocumentType& type, LineSide side)
{
    if (side == LineSide::Document)
        return true;
    const bool itemLines = type.has(documents::ItemsIn) || type.has(documents::ItemsOut);
    const bool movesStock = itemLines && type.stock != documents::StockFlag::NeverMoves;
    if (side == LineSide::Stock)
        return movesStock;
    return movesStock || type.has(documents::LedgerLines);
}

// The opening voucher's window on each side.
const DocumentType* openingWindow(LineSide side)
{
    return documents::documentTypeOfWindow(side == LineSide::Stock ? u"OpeningBalancesInv" : u"OpeningBalancesAcc");
}

} // namespace

std::optional<DrillTarget> drillTarget(int tranType, LineSide side)
{
    if (tranType == documents::tran::OpeningBalance) {
        const DocumentType* opening = openingWindow(side);
        if (!opening)
            return std::nullopt;
        return DrillTarget{opening->window, opening->viewRight, true};
    }
    try {
        const DocumentType& type = documents::documentType(tranType);
        if (type.window.isEmpty() || !opensFrom(type, side))
            return std::nullopt;
        return DrillTarget{type.window, type.viewRight, false};
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace kavri::reports
