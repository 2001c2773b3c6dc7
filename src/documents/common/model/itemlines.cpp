/*
 * Holds the item lines of one document as a set of StockFlow rows, padded with blank rows for the
 * grid, and writes them back. Lines come in through load() or clear(), are changed cell by cell
 * with computeLine() bringing the amounts up to date, and go out through write(), which then takes
 * the stored rows with their keys as the new lines. The direction decides which of StockIn and
 * StockOut holds the quantity. Deletions wait in removed_ until the next write. writeMirror() adds
 * the same lines on the opposite side and belongs after write(), whose serials it reads.
 */
#include "documents/common/model/itemlines.h"

#include "platform/db/db.h"
#include "platform/core/money.h"
#include "shell/linecopies.h"

#include <algorithm>

namespace kavri::documents {

namespace {

// A cell's number; an empty cell counts 0.
double numberIn(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The columns a line is written with, its document's copies last.
const QStringList& writtenColumns()
{
    // The value lists in write() and writeMirror() are filled by position: a column added or moved
    // here must be added or moved in both, with the copies kept at the end.
    static const QStringList columns =
        QStringList{"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut", "Unit", "Rate", "GrossAmt",
                    "DiscRate", "DiscAmt", "ItemValue", "Packing", "ProductSerials", "Packs", "PackPcs", "LocationID",
                    "JobID"}
        + shell::LineCopies::stockColumns();
    return columns;
}

// Rows of StockFlow in the order of their line numbers.
db::RowSet inSerialOrder(const db::RowSet& rows)
{
    QList<std::pair<qint64, int>> order;
    // The row index is the second half of each pair, so rows with the same serial keep the order
    // they came in.
    for (int i = 0; i < rows.count(); ++i)
        order.append({rows.value(i, u"Serial").toLongLong(), i});
    std::sort(order.begin(), order.end());
    db::RowSet sorted(rows.columns());
    for (const auto& [serial, i] : order)
        sorted.addRow(rows.rowValues(i));
    sorted.acceptChanges();
    return sorted;
}

} // namespace

ItemLines::ItemLines(Direction direction, Scope scope) : direction_(direction), scope_(scope) {}

QString ItemLines::quantityColumn() const
{
    return direction_ == Direction::Out ? QStringLiteral("StockOut") : QStringLiteral("StockIn");
}

QString ItemLines::otherColumn() const
{
    return direction_ == Direction::Out ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
}

void ItemLines::setPadding(int rows)
{
    // A negative count is taken as 0. Raising the padding adds blank rows at once; lowering it
    // removes none.
    padding_ = std::max(rows, 0);
    pad();
}

void ItemLines::clear(db::Db& db)
{
    rows_ = db.emptyRows(QStringLiteral("StockFlow"));
    // A key left here would make the next write delete a row of the document held before. The
    // location is dropped for a like reason: the reload after a write would still filter by it.
    removed_.clear();
    location_.reset();
    pad();
}

void ItemLines::load(db::Db& db, qint64 tranNo, std::optional<qint64> locationId)
{
    // With OwnSide only rows with a quantity in this direction's column are read, which keeps out
    // the rows that writeMirror() stores under the same TranNo.
    const QString ownSide = scope_ == Scope::OwnSide ? QStringLiteral(" AND %1 IS NOT NULL").arg(quantityColumn()) : QString();
    const QString atLocation = locationId ? QStringLiteral(" AND LocationID = ?") : QString();
    QVariantList params = {tranNo};
    if (locationId)
        params << *locationId;
    // Kept for write(), whose reload must show the same location's lines as this one.
    location_ = locationId;
    take(db.rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ?%1%2 ORDER BY Serial").arg(ownSide, atLocation),
                 params));
}

void ItemLines::take(db::RowSet stored)
{
    rows_ = std::move(stored);
    removed_.clear();
    for (int i = 0; i < rows_.count(); ++i) {
        // A row stored only on the opposite side is shown as a negative quantity: StockIn 3 in an
        // outgoing document reads -3. The opposite column keeps its value in memory, and write()
        // puts null there when the line is saved.
        if (rows_.value(i, quantityColumn()).isNull() && !rows_.value(i, otherColumn()).isNull())
            rows_.setValue(i, quantityColumn(), -rows_.value(i, otherColumn()).toDouble());
    }
    rows_.acceptChanges();
    pad();
}

void ItemLines::pad()
{
    // Without an open row set there are no columns to size a blank row by; the rows are padded
    // when clear() or take() has filled the set.
    if (!rows_.isOpen())
        return;
    // The blank rows share one list of empty cells until a cell of theirs is
    // typed into: padding a document after its save allocates nothing per row.
    const QVariantList blank(rows_.columns().size());
    while (rows_.count() < padding_)
        rows_.addRow(blank);
    rows_.moveFirst();
}

bool ItemLines::isBlank(int row) const
{
    return itemCode(row).isEmpty();
}

Failure ItemLines::selectItem(const QString& what)
{
    return {QStringLiteral("Select Inventory Item"),
            QStringLiteral("Select inventory item before entering %1. If you want to enter a service, then give "
                           "'Service' in Item Code Column.")
                .arg(what)};
}

Outcome ItemLines::checkNothingWithoutItem() const
{
    // The cells in the grid's order, each with the word of its message; an
    // amount comes of a quantity.
    const QList<std::pair<QString, const char*>> cells = {
        {QStringLiteral("ItemName"), "description"},  {quantityColumn(), "quantity"},
        {QStringLiteral("Rate"), "rate"},             {QStringLiteral("DiscRate"), "discount rate"},
        {QStringLiteral("DiscAmt"), "discount amount"}, {QStringLiteral("Packing"), "packing details"},
        {QStringLiteral("GrossAmt"), "quantity"},     {QStringLiteral("ItemValue"), "quantity"}};
    QList<int> positions;
    // The positions are found once, ahead of the loop, instead of by name for eight cells of every
    // row.
    for (const auto& cell : cells)
        positions << rows_.requireColumn(cell.first);
    const int code = rows_.requireColumn(u"ItemCode");
    for (int row = 0; row < rows_.count(); ++row) {
        if (!rows_.value(row, code).toString().isEmpty())
            continue;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QVariant v = rows_.value(row, positions[i]);
            const bool text = v.typeId() == QMetaType::QString;
            // Only a real entry counts: text that is not empty, or a number other than 0. A row
            // without an item whose quantity is 0 passes, while one with 5 is refused with the
            // word "quantity". The first such cell, by row and then by grid order, decides the
            // message.
            if (text ? !v.toString().isEmpty() : numberIn(v) != 0.0)
                return selectItem(QString::fromLatin1(cells[i].second));
        }
    }
    return std::nullopt;
}

QString ItemLines::itemCode(int row) const
{
    return rows_.value(row, u"ItemCode").toString();
}

double ItemLines::quantity(int row) const
{
    return number(row, quantityColumn());
}

double ItemLines::number(int row, const QString& column) const
{
    return numberIn(rows_.value(row, column));
}

QVariant ItemLines::value(int row, const QString& column) const
{
    return rows_.value(row, column);
}

void ItemLines::setValue(int row, const QString& column, const QVariant& value)
{
    rows_.setValue(row, column, value);
}

// Replaces the item and starts its quantity and discount amount at 0. The gross and net amounts,
// discount rate, packing and serials are not touched, so computeLine() has to follow, and a
// discount rate already on the row applies to the new item.
void ItemLines::fillItem(int row, const QString& code, const QString& name, const QString& unit, double rate)
{
    setValue(row, QStringLiteral("ItemCode"), code);
    setValue(row, QStringLiteral("ItemName"), name);
    setValue(row, quantityColumn(), 0.0);
    setValue(row, QStringLiteral("Unit"), unit);
    setValue(row, QStringLiteral("Rate"), rate);
    setValue(row, QStringLiteral("DiscAmt"), 0.0);
}

void ItemLines::copyFrom(const ItemLines& source)
{
    int row = 0;
    for (int from : source.keptRows()) {
        for (const char* column : {"ItemCode", "ItemName", "ProductSerials", "Unit", "Rate", "GrossAmt", "DiscRate",
                                   "DiscAmt", "ItemValue", "Packing"})
            setValue(row, QString::fromLatin1(column), source.value(from, QString::fromLatin1(column)));
        // The quantity is copied apart from the other columns because the source may run in the
        // other direction: an outgoing 5 arrives in StockIn of an incoming set. FlowId is not
        // copied, so the source's stored rows are not claimed by these lines.
        setValue(row, quantityColumn(), source.quantity(from));
        ++row;
    }
}

void ItemLines::removeLine(int row)
{
    const QVariant flow = rows_.value(row, u"FlowId");
    // Only a stored line has a key to delete by. One added since the last save just leaves the
    // set, with nothing to do in the database.
    if (!flow.isNull())
        removed_ << flow.toLongLong();
    rows_.moveTo(row);
    rows_.removeRow();
    pad();
}

void ItemLines::computeLine(int row)
{
    // The three amounts build on each other in this order. For 3 at 33.50 the gross is 100.50, a
    // rate of 10 % gives a discount of 10.05, and the net is 90.45. Without a rate the typed
    // DiscAmt stays and is taken off as it is.
    const double gross = roundMoney(quantity(row) * number(row, QStringLiteral("Rate")));
    setValue(row, QStringLiteral("GrossAmt"), gross);
    const QVariant rate = value(row, QStringLiteral("DiscRate"));
    if (!rate.isNull() && !rate.toString().isEmpty())
        setValue(row, QStringLiteral("DiscAmt"), roundMoney(rate.toDouble() / 100.0 * gross));
    setValue(row, QStringLiteral("ItemValue"), roundMoney(gross - number(row, QStringLiteral("DiscAmt"))));
}

QList<int> ItemLines::keptRows() const
{
    QList<int> kept;
    for (int i = 0; i < rows_.count(); ++i)
        if (!isBlank(i))
            kept << i;
    return kept;
}

db::RowSet ItemLines::keptRowSet() const
{
    // The copy leaves out the blank rows but keeps all columns, so FlowId and Serial go with each
    // line.
    db::RowSet kept(rows_.columns());
    for (int row : keptRows())
        kept.addRow(rows_.rowValues(row));
    kept.acceptChanges();
    kept.moveFirst();
    return kept;
}

double ItemLines::sum(const QString& column) const
{
    const int c = rows_.requireColumn(column);
    double total = 0;
    for (int i = 0; i < rows_.count(); ++i)
        total += numberIn(rows_.value(i, c));
    // Rounded once, after adding, so that small binary errors do not pile up in the total. Blank
    // rows are added too and count 0 where their cell is empty.
    return roundMoney(total);
}

void ItemLines::write(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId)
{
    write(db, tranNo, locationId, jobId, shell::lineCopiesOf(db, tranNo));
}

void ItemLines::write(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId, const shell::LineCopies& lineCopies)
{
    // The lines as typed come back if the save does not go through: their
    // keys of rows rolled back, or their removals, must not reach the next.
    db.onRollback(lifetime_, [this, typed = rows_, removed = removed_] {
        rows_ = typed;
        removed_ = removed;
    });
    for (qint64 flow : std::as_const(removed_))
        db.remove(QStringLiteral("StockFlow"), QStringLiteral("FlowId = ?"), {flow});
    // Read before the list is emptied: after a deletion the lines are reloaded from the table
    // instead of taken from the insert.
    const bool noneStored = removed_.isEmpty();
    removed_.clear();
    const QVariantList& copies = lineCopies.stock;
    QList<QVariantList> added;
    int serial = 0;
    for (int i = 0; i < rows_.count(); ++i) {
        const QVariant flow = rows_.value(i, u"FlowId");
        if (isBlank(i)) {
            // A row that lost its item code but was stored before is deleted, or the old line
            // would stay in the document.
            if (!flow.isNull())
                db.remove(QStringLiteral("StockFlow"), QStringLiteral("FlowId = ?"), {flow});
            continue;
        }
        // A negative quantity stays in the document's own column, so that
        // quantities and values net in every report.
        const QVariant q = roundMoney(quantity(i));
        // The opposite column gets null and not 0, because the IS NOT NULL conditions in load()
        // and writeMirror() tell the two sides apart by it.
        const QVariant out = direction_ == Direction::Out ? q : QVariant();
        const QVariant in = direction_ == Direction::In ? q : QVariant();
        const QVariant discRate = value(i, QStringLiteral("DiscRate"));
        // The order is that of writtenColumns(). The serial counts only lines with an item, so
        // kept rows 0, 2 and 5 are stored as 1, 2 and 3 and no gap is left by blank rows.
        QVariantList values = {tranNo, ++serial, itemCode(i), value(i, QStringLiteral("ItemName")), in, out,
                               value(i, QStringLiteral("Unit")), roundMoney(number(i, QStringLiteral("Rate"))),
                               roundMoney(number(i, QStringLiteral("GrossAmt"))),
                               discRate.toString().isEmpty() ? QVariant() : discRate,
                               roundMoney(number(i, QStringLiteral("DiscAmt"))),
                               roundMoney(number(i, QStringLiteral("ItemValue"))), value(i, QStringLiteral("Packing")),
                               value(i, QStringLiteral("ProductSerials")), 1, 1, locationId, jobId};
        values += copies;
        // New lines are collected for a single insert, while stored ones are updated in place and
        // so keep their FlowId.
        if (flow.isNull())
            added << values;
        else
            db.update(QStringLiteral("StockFlow"), writtenColumns(), values, QStringLiteral("FlowId = ?"), {flow});
    }
    if (noneStored && !added.isEmpty() && added.size() == keptRows().size()) {
        // Every line is new: the rows the insert gives back are the lines
        // as stored, with their keys, without reading them again.
        take(inSerialOrder(db.insertRowsReturning(QStringLiteral("StockFlow"), writtenColumns(), added)));
        // take() has already replaced the rows and padded them, so the general insert and reload
        // below must not run as well.
        return;
    }
    db.insertRows(QStringLiteral("StockFlow"), writtenColumns(), added);
    load(db, tranNo, location_); // the lines as stored, with their keys
}

void ItemLines::writeMirror(db::Db& db, qint64 tranNo, qint64 locationId, qint64 jobId,
                            const shell::LineCopies& lineCopies) const
{
    // With the other scope load() would read the mirrors back as extra lines with negative
    // quantities.
    Q_ASSERT(scope_ == Scope::OwnSide);
    // The old mirrors are deleted and written anew, so calling this again does not double them.
    // The document's own lines have null in that column and are not touched.
    db.remove(QStringLiteral("StockFlow"), QStringLiteral("TranNo = ? AND %1 IS NOT NULL").arg(otherColumn()), {tranNo});
    const QVariantList& copies = lineCopies.stock;
    QList<QVariantList> mirrors;
    for (int i : keptRows()) {
        // Amounts and serials are taken from the rows as they stand, so write() has to come first:
        // it leaves the stored lines here, with their Serial, Packs and PackPcs.
        const QVariant q = value(i, quantityColumn());
        // The sides are swapped: an outgoing 5 gives StockIn 5 at the location passed in, and
        // StockOut stays null.
        const QVariant out = direction_ == Direction::Out ? QVariant() : q;
        const QVariant in = direction_ == Direction::Out ? q : QVariant();
        QVariantList values = {tranNo, value(i, QStringLiteral("Serial")), itemCode(i), value(i, QStringLiteral("ItemName")),
                               in, out};
        for (const char* column : {"Unit", "Rate", "GrossAmt", "DiscRate", "DiscAmt", "ItemValue"})
            values << value(i, QString::fromLatin1(column));
        // The null stands in the place of Packing, which the mirror does not carry; leaving it out
        // would shift each later value by one column.
        values << QVariant() << value(i, QStringLiteral("ProductSerials")) << value(i, QStringLiteral("Packs"))
               << value(i, QStringLiteral("PackPcs")) << locationId << jobId;
        mirrors << values + copies;
    }
    db.insertRows(QStringLiteral("StockFlow"), writtenColumns(), mirrors);
}

} // namespace kavri::documents
