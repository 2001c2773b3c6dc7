#pragma once

#include <QString>

#include <optional>

namespace kavri::reports {

// Which lines a report lists: ledger lines (the account ledger, the journal)
// or item lines (the stock ledger, product serials). A line of the year's
// opening voucher opens the opening-balance window of its side.
enum class LineSide { Ledger, Stock };

// What opening the document behind a report's row does: the window that
// shows it and the view right its type needs; the opening voucher only
// brings its opening-balance window up (`openingBalances`), which shows the
// signed-in year's voucher by itself.
struct DrillTarget {
    QString window;
    int viewRight = 0;
    bool openingBalances = false;

    friend bool operator==(const DrillTarget&, const DrillTarget&) = default;
};

// Where a row of a document type leads, from the table of document types:
// the types whose documents a window shows and that post to the books (ledger
// lines, or item lines that move stock; on the stock side, item lines only).
// None for the others: the closing-stock voucher (51), the types no window
// writes (21, 31), and quotations, orders and bills of material, which move
// nothing; a row of them opens nothing.
std::optional<DrillTarget> drillTarget(int tranType, LineSide side);

} // namespace kavri::reports
