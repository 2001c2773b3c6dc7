#pragma once

#include "documents/common/model/itemlineeditor.h"
#include "documents/common/model/itemlines.h"

#include <functional>

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// The item lines of the stock documents and the rules of their grid: add and
// reduce adjustments, transfers, and the opening stock of a year. Whoever
// holds them (a document, the opening-stock window) shows them in an
// ItemGrid and writes them with `lines`.
//
// The grid shows Item Code, Description, Quantity, Unit, Rate and Amount;
// the discount, value and packing columns are kept on the lines but never
// shown, and there is no stock box. A typed item code is the catalogue's
// code matched whole without regard to case (inactive items too); a picked
// or typed item fills its name and unit, quantity 0 and its rate: the cost
// (ValuationCost2) or, for a transfer, the purchase price, as the book holds
// it when the item is chosen. Quantities and
// rates are numbers up to 99999999, zero and below zero included; the grid
// never looks at the stock in hand. A line's amount is its quantity times
// its rate; the total is the sum of the amounts.
//
// The holder hears of every change of the lines through `changed` (it
// marks its work modified and shows its total again), and of Escape in the
// grid through `totalsAsked` (its total shown again, nothing changed).
class StockLines : public ItemLineEditor {
public:
    enum class Rate { Cost, PurchasePrice };

    StockLines(shell::AppState& state, ItemLines::Direction direction, Rate rate,
               ItemLines::Scope scope = ItemLines::Scope::AllLines);

    ItemLines lines;
    std::function<void()> changed;
    std::function<void()> totalsAsked;

    // The sum of the lines' amounts.
    double total() const;

    ItemLines& itemLines() override { return lines; }
    const QList<ItemGridColumn>& gridColumns() const override;
    CellRefusal canEdit(int row, int column) const override;
    bool acceptEdit(int row, int column, const QString& text, std::optional<Failure>* message = nullptr) override;
    void pickItem(int row, const QString& itemCode) override;
    void removeLine(int row) override;
    void setProductSerials(int row, const QString& serials) override;
    ItemHistory itemHistory(const QString& itemCode) const override;
    QString priceColumn() const override;
    bool hasStockBox() const override { return false; }
    void recomputeTotals() override;

private:
    void lineChanged(int row);

    shell::AppState& state_;
    Rate rate_;
};

} // namespace kavri::documents
