/*
 * Reads a list of stock items, lets one kind of setting be changed across it, and writes the
 * changed rows back as a whole or not at all. rows remembers the values it read in read_, and save
 * uses them to notice that another user has changed an item meanwhile. The list given to save
 * should therefore be the one read last. The kind decides the columns, and the margin, valuation
 * and rounding steps change just the rows in memory until save is called.
 */
#include "inventory/bulksettings.h"

#include "inventory/catalogue.h"
#include "platform/db/db.h"
#include "platform/core/money.h"

namespace kavri::inventory {

// The one list of editable columns: the query, the remembered values, the rounding and the update
// all use it. Its order matters, since writeRow matches old values to columns by position.
QStringList BulkSettings::valueColumns() const
{
    switch (kind_) {
    case BulkKind::Reorder: return {QStringLiteral("ReorderLevel")};
    case BulkKind::Prices: return {QStringLiteral("PurchasePrice"), QStringLiteral("SellingPrice")};
    case BulkKind::Valuation: return {QStringLiteral("ValuationType")};
    }
    return {};
}

QString BulkSettings::selectSql() const
{
    const QStringList shown = kind_ == BulkKind::Valuation
        ? QStringList{QStringLiteral("ItemCode"), QStringLiteral("ItemName")}
        : QStringList{QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Unit")};
    // The WHERE clause is always present, so rows can add its filter with a plain AND.
    return QStringLiteral("SELECT %1 FROM StockLevel3 WHERE %2")
        .arg((shown + valueColumns()).join(QStringLiteral(", ")), notServiceSql());
}

db::RowSet BulkSettings::rows(const BulkSelection& selection)
{
    QString sql = selectSql();
    QVariantList params;
    if (selection.by == BulkSelection::By::Category) {
        sql += QStringLiteral(" AND CatID = ?");
        params << selection.key;
    } else if (selection.by == BulkSelection::By::Brand) {
        sql += QStringLiteral(" AND BrandID = ?");
        params << selection.key;
    }
    db::RowSet result = db_.rows(sql + QStringLiteral(" ORDER BY ItemCode"), params);
    // Values of an earlier list are dropped, so read_ describes the latest list alone.
    read_.clear();
    for (int pos = 0; pos < result.count(); ++pos) {
        QVariantList values;
        for (const QString& c : valueColumns())
            values << result.value(pos, c);
        read_.insert(result.value(pos, u"ItemCode").toString(), values);
    }
    return result;
}

db::RowSet BulkSettings::categories() const
{
    return db_.rows(QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE %1 ORDER BY CatName").arg(notServiceSql()));
}

db::RowSet BulkSettings::brands() const
{
    return db_.rows(QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"));
}

bool BulkSettings::acceptedValue(const QString& typed)
{
    bool ok = false;
    const double v = parseAmount(typed, &ok);
    // The limit itself is accepted: 99999999 passes and 100000000 does not.
    return ok && v <= 99999999;
}

Outcome BulkSettings::applyMargin(db::RowSet& rows, const QString& typedMargin)
{
    bool ok = false;
    const double margin = parseAmount(typedMargin, &ok);
    // Refused before the loop, so a margin that cannot be read leaves every price as it was.
    if (!ok)
        return Failure{QStringLiteral("Cannot Update"), QStringLiteral("Enter profit margin in numeric.")};
    for (int pos = 0; pos < rows.count(); ++pos) {
        const double purchase = rows.value(pos, u"PurchasePrice").toDouble();
        // The margin is a percentage added to the purchase price: 200 with a margin of 15 gives
        // 200 * 1.15 = 230. An empty purchase price counts as 0 and gives a selling price of 0.
        rows.setValue(pos, u"SellingPrice", roundMoney(purchase * (1 + margin / 100)));
    }
    return std::nullopt;
}

void BulkSettings::toggleValuation(db::RowSet& rows, int row)
{
    const QVariant v = rows.value(row, u"ValuationType");
    // An item without a valuation type keeps none; otherwise 0 becomes 1 and any other value
    // becomes 0.
    if (v.isNull())
        return;
    rows.setValue(row, u"ValuationType", v.toInt() != 0 ? 0 : 1);
}

void BulkSettings::setValuation(db::RowSet& rows, bool weightedAverage)
{
    for (int pos = 0; pos < rows.count(); ++pos)
        rows.setValue(pos, u"ValuationType", weightedAverage ? 1 : 0);
}

void BulkSettings::roundValues(db::RowSet& rows, int pos) const
{
    // Valuation types are flags and not money, so there is nothing to round.
    if (kind_ == BulkKind::Valuation)
        return;
    for (const QString& c : valueColumns()) {
        const QVariant v = rows.value(pos, c);
        // An empty value stays empty and does not turn into 0.
        if (!v.isNull())
            rows.setValue(pos, c, roundMoney(v.toDouble()));
    }
}

// Updates the item on condition that its columns still hold the values read. If a price was read
// as 50 and someone has since made it 55, the condition "= 50" matches no row and the save is
// refused.
Outcome BulkSettings::writeRow(const db::RowSet& rows, int pos)
{
    const QString code = rows.value(pos, u"ItemCode").toString();
    const QVariantList before = read_.value(code);
    QStringList sets;
    QStringList unchanged = {QStringLiteral("ItemCode = ?")};
    QVariantList values;
    QVariantList where = {code};
    const QStringList columns = valueColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant v = rows.value(pos, columns[i]);
        sets << columns[i] + QStringLiteral(" = ?");
        values << v;
        // In SQL a comparison with NULL by "=" is never true, so an old empty value needs IS NULL
        // and takes no parameter.
        if (before.value(i).isNull()) {
            unchanged << columns[i] + QStringLiteral(" IS NULL");
        } else {
            unchanged << columns[i] + QStringLiteral(" = ?");
            where << before.value(i);
        }
    }
    const QString sql = QStringLiteral("UPDATE StockLevel3 SET %1 WHERE %2")
                            .arg(sets.join(QStringLiteral(", ")), unchanged.join(QStringLiteral(" AND ")));
    // The parameters must follow the order of the question marks: the new values of SET first,
    // then the code and old values of WHERE.
    if (db_.exec(sql, values + where) == 1)
        return std::nullopt;
    // Asked after a failed update just to choose the message: the item is either gone or changed.
    const bool gone =
        db_.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = ?"), {code}).toInt() == 0;
    const QString item = code + QStringLiteral(" (") + rows.value(pos, u"ItemName").toString() + QLatin1Char(')');
    return Failure{QStringLiteral("Cannot Save"),
                   (gone ? QStringLiteral("The item %1 has been deleted by another user.")
                         : QStringLiteral("The item %1 has been changed by another user since this list was read."))
                           .arg(item)
                       + QStringLiteral(" Nothing has been saved; press Cancel to read the items again.")};
}

Outcome BulkSettings::save(db::RowSet& rows)
{
    try {
        auto tx = db_.transaction();
        for (int pos = 0; pos < rows.count(); ++pos) {
            if (rows.state(pos) != db::RowSet::RowState::Changed)
                continue;
            roundValues(rows, pos);
            // One refused row takes back the rows written before it, so the user never gets half a
            // list saved.
            if (Outcome refused = writeRow(rows, pos)) {
                tx.rollback();
                return refused;
            }
        }
    } catch (const db::DbError& e) {
        return cannotSave(e); // nothing written; the grid keeps the typed values
    }
    // The values just saved become the ones to compare with. Without this, a second save of the
    // same item would look for the old values, match nothing and blame another user.
    for (int pos = 0; pos < rows.count(); ++pos) {
        QVariantList values;
        for (const QString& c : valueColumns())
            values << rows.value(pos, c);
        read_.insert(rows.value(pos, u"ItemCode").toString(), values);
    }
    // Clears the changed marks, so the next save skips rows not edited again.
    rows.acceptChanges();
    return std::nullopt;
}

} // namespace kavri::inventory
