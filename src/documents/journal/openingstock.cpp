/*
 * Holds one location's opening stock lines between reading them and writing them back. load
 * settles the location and the year's voucher, edits and importItems change the lines and raise
 * modified_, and save writes them under the voucher and lowers the flag again.
 */
#include "documents/journal/openingstock.h"

#include "documents/journal/openingvoucher.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/linecopies.h"

namespace kavri::documents {

OpeningStock::OpeningStock(db::Db& db, shell::AppState& state)
    : stock(state, ItemLines::Direction::In, StockLines::Rate::Cost), db_(db), state_(state)
{
    locations_ = db_.rows(QStringLiteral("SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName"));
    // Both hooks capture this, so the object must stay where it was built. Only a change of the
    // lines raises modified_; a request for new totals is passed on without counting as an edit.
    stock.changed = [this] {
        modified_ = true;
        if (changed)
            changed();
    };
    stock.totalsAsked = [this] {
        if (changed)
            changed();
    };
}

QString OpeningStock::locationName() const
{
    for (int i = 0; location_ && i < locations_.count(); ++i)
        if (locations_.value(i, u"LocationID").toLongLong() == *location_)
            return locations_.value(i, u"LocationName").toString();
    return {};
}

void OpeningStock::load(std::optional<qint64> locationId)
{
    location_ = locationId;
    // locationName looks up location_, so that is set first; an id outside the list finds no name
    // and becomes no location.
    if (location_ && locationName().isEmpty())
        location_.reset();
    voucher_ = openingVoucherOf(db_, state_.CurrentFYID);
    const int catalogue = db_.scalar(QStringLiteral("SELECT COUNT(ItemCode) FROM StockLevel3")).toInt();
    stock.lines.clear(db_);
    stock.lines.setPadding(catalogue + ItemLines::Rows);
    if (voucher_ != 0 && location_)
        stock.lines.load(db_, voucher_, *location_);
    // Lowered last, so a change reported while the lines are filled does not count as an edit.
    modified_ = false;
}

Outcome OpeningStock::save()
{
    if (!location_)
        return cannotSave(QStringLiteral("Select a correct location of inventory."));
    if (Outcome held = stock.lines.checkNothingWithoutItem())
        return held;
    if (Outcome refused = savedOrRefused(db_, [this] {
            // The lines need a voucher number to be stored under, so the voucher is found or made
            // first.
            voucher_ = ensureOpeningVoucher(db_, state_);
            stock.lines.write(db_, voucher_, *location_, 0);
            shell::refreshLineCopies(db_, voucher_);
        }))
        return refused;
    modified_ = false;
    return std::nullopt;
}

int OpeningStock::lastFilledRow() const
{
    const QList<int> kept = stock.lines.keptRows();
    return kept.isEmpty() ? -1 : kept.last();
}

void OpeningStock::importItems()
{
    // COALESCE keeps items without a category: a null compared with Service would give null and
    // drop them.
    const db::RowSet items = db_.rows(QStringLiteral("SELECT ItemCode, ItemName, Unit, PurchasePrice FROM StockLevel3 "
                                                     "WHERE lower(COALESCE(CatID, '')) <> lower(?) ORDER BY ItemCode"),
                                      {QStringLiteral("Service")});
    // With lines held down to row 4 and 30 items, the import fills rows 5 to 34 and the padding
    // becomes 35 + ItemLines::Rows.
    int row = lastFilledRow() + 1;
    stock.lines.setPadding(row + items.count() + ItemLines::Rows);
    for (int i = 0; i < items.count(); ++i, ++row) {
        stock.lines.fillItem(row, items.value(i, u"ItemCode").toString(), items.value(i, u"ItemName").toString(),
                             items.value(i, u"Unit").toString(), items.value(i, u"PurchasePrice").toDouble());
        stock.lines.computeLine(row);
    }
    modified_ = modified_ || items.count() > 0;
    if (changed)
        changed();
}

int OpeningStock::findNext(const QString& text, int current) const
{
    if (text.isEmpty())
        return -1;
    // With 10 rows and current 6, rows 7 to 9 are tried, then 0 to 6, so the current row is found
    // again when it alone matches.
    const auto matches = [&](int row) {
        return !stock.lines.isBlank(row)
               && stock.lines.value(row, QStringLiteral("ItemName")).toString().contains(text, Qt::CaseInsensitive);
    };
    for (int row = current + 1; row < stock.lines.count(); ++row)
        if (matches(row))
            return row;
    for (int row = 0; row <= current && row < stock.lines.count(); ++row)
        if (matches(row))
            return row;
    return -1;
}

} // namespace kavri::documents
