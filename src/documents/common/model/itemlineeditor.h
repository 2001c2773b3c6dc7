#pragma once

#include "documents/common/model/itemlines.h"
#include "platform/core/failure.h"

#include <QString>

#include <optional>

namespace kavri::documents {

// Whether a grid cell may enter editing, and the message when it may not;
// a cell refused for two reasons says both, one after the other. After the
// message the cursor goes to the column of the row that the message names
// (cursorTo); where that column takes the value the cell would have held (a
// computed amount and the total it comes from), what was typed goes there too.
struct CellRefusal {
    bool refused = false;
    std::optional<Failure> message;
    std::optional<Failure> followUp = std::nullopt;
    int cursorTo = -1;
    bool typingFollows = false;
};

// One column of an item grid: its caption as stored, the line column it
// shows, its display format, width (twips) and alignment, whether it shows,
// whether its cells are ever typed into (Enter passes over those that are
// not), the most characters a cell takes, how a typed cell is read and the
// largest figure it takes.
struct ItemGridColumn {
    // Text, or a number read through the one parser (NumberOrEmpty: an
    // emptied cell is taken too). ByFormat: a number where the column has a
    // number format, text otherwise.
    enum class Entry { ByFormat, Text, Number, NumberOrEmpty };

    QString caption;
    QString column;
    QString format; // e.g. "0.00;(0.00)"; empty for text
    int widthTwips = 1000;
    Qt::Alignment align = Qt::AlignLeft;
    bool hidden = false;
    bool editable = true;
    int length = 0;
    Entry entry = Entry::ByFormat;
    double largest = 0; // the largest figure a number cell takes; 0: the largest amount

    // How the cells of the column are read, ByFormat settled.
    Entry reading() const
    {
        if (entry != Entry::ByFormat)
            return entry;
        const bool numberFormat = format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
        return editable && numberFormat ? Entry::Number : Entry::Text;
    }
};

// The item stock box of the pick list: the highlighted item's balance and
// its latest lines of the document's trade (sales or purchases).
struct ItemHistory {
    QString balance;  // "12.5 Pcs"
    QString party;    // the party's name, or "All Parties"
    db::RowSet rows;  // DocNo, TranDate, Text1, StockIn, StockOut, Rate, GrossAmt
};

// How the stock box's history grid heads its document number and party, and
// which quantity column it shows.
struct ItemHistoryColumns {
    QString number = QStringLiteral(" Inv. No.");
    QString party = QStringLiteral("Customer");
    QString quantity = QStringLiteral("StockOut");
};

// What a document with item lines offers its grid: the lines, their columns,
// the rules of each cell, and the figures its stock box shows. Each document
// states its own columns, rules and messages.
class ItemLineEditor {
public:
    virtual ~ItemLineEditor() = default;
    virtual ItemLines& itemLines() = 0;
    virtual const QList<ItemGridColumn>& gridColumns() const = 0;
    virtual int itemCodeColumn() const { return 0; }
    virtual int descriptionColumn() const { return 2; }
    virtual CellRefusal canEdit(int row, int column) const = 0;
    // Applies a typed value, or refuses it, silently but for a value typed
    // on a line without an item, which the document refuses as the grid
    // does ("Select Inventory Item"); that message, or a warning that does
    // not refuse (a short balance), comes back through message.
    virtual bool acceptEdit(int row, int column, const QString& text, std::optional<Failure>* message) = 0;
    virtual void pickItem(int row, const QString& itemCode) = 0;
    virtual void removeLine(int row) = 0;
    virtual void setProductSerials(int row, const QString& serials) = 0;
    virtual ItemHistory itemHistory(const QString& itemCode) const = 0;
    // The catalogue price an item is entered at, which the stock box shows.
    virtual QString priceColumn() const { return QStringLiteral("SellingPrice"); }
    // Whether the item list has the stock box beside it, and how its history reads.
    virtual bool hasStockBox() const { return true; }
    // Whether the stock box shows the item's latest lines under its figures
    // (the counter's shows the stock in hand, price, category and
    // description only).
    virtual bool showsItemHistory() const { return true; }
    // Whether the description cell has the button of the product-serial panel.
    virtual bool hasProductSerials() const { return true; }
    virtual ItemHistoryColumns historyColumns() const { return {}; }
    // Runs after the totals changed (a deleted line, Escape in the grid).
    virtual void recomputeTotals() = 0;
};

} // namespace kavri::documents
