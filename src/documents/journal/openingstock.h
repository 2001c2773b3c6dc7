#pragma once

#include "documents/common/model/stocklines.h"
#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <functional>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::documents {

// The opening stock of the signed-in year at one location: the item lines of
// the year's opening voucher kept there, in the stock grid of the
// adjustments (a quantity in at the item's cost). The grid offers a row for
// every row of the catalogue and 500 more; after "Import Items", the lines
// then held and 500 more. A save writes the location's lines in one
// transaction; the lines of other locations stay as they are.
class OpeningStock {
public:
    OpeningStock(db::Db& db, shell::AppState& state);

    StockLines stock;
    // Hears of every change of the lines, after the model has noted it.
    std::function<void()> changed;

    // The stock locations offered: LocationID, LocationName by name.
    const db::RowSet& locations() const { return locations_; }
    // The location whose lines are shown; none while the box names no location.
    std::optional<qint64> location() const { return location_; }
    QString locationName() const;
    qint64 voucher() const { return voucher_; }
    bool modified() const { return modified_; }

    // The lines kept at a location, as stored, padded; the edits go. A
    // location that is none of the list's shows no lines and saves nothing.
    void load(std::optional<qint64> locationId);
    // Reads the lines of the location shown again.
    void reload() { load(location_); }
    // Refused while no location is chosen ("Select a correct location of
    // inventory.") and while a line without an item holds a figure (the
    // grid's "Select Inventory Item"); otherwise the location's lines in one
    // transaction, read back as stored.
    Outcome save();
    // Appends every item of the catalogue that is no service, at its
    // purchase price and quantity 0, after the lines held (which stay, with
    // any edits); nothing is written until the next save.
    void importItems();
    double total() const { return stock.total(); }

    // The next line after `current` whose item name holds the text, letter
    // case aside, wrapping to the top; -1 when no line does.
    int findNext(const QString& text, int current) const;

private:
    int lastFilledRow() const;

    db::Db& db_;
    shell::AppState& state_;
    db::RowSet locations_;
    std::optional<qint64> location_;
    qint64 voucher_ = 0;
    bool modified_ = false;
};

} // namespace kavri::documents
