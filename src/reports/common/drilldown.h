#pragma once

#include <QString>

#include <optional>

namespace kavri::reports {

// Which rows a report lists: ledger lines (the account ledger, the journal),
// item lines (the stock ledger, product serials), or documents of any type
// (the registers, the trade reports). A line of the year's opening voucher
// opens the opening-balance window of the accounts, or of the stock on the
// stock side.
enum class LineSide { Ledger, Stock, Document };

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
// on the ledger and stock sides, the types whose documents a window shows and
// that post to the books (ledger lines, or item lines that move stock; on the
// stock side, item lines only), none for the others: the closing-stock
// voucher (51), the types no window writes (21, 31), and quotations, orders
// and bills of material, which move nothing. A list of documents opens every
// type a window shows, those that post nothing too.
std::optional<DrillTarget> drillTarget(int tranType, LineSide side);

} // namespace kavri::reports
