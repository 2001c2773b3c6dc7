#include "inventory/itemlookup.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::inventory {

namespace {

QString classCondition(ItemClass c)
{
    return c == ItemClass::Services ? QStringLiteral("lower(CatID) = 'service'")
                                    : QStringLiteral("lower(CatID) <> 'service'");
}

const QString ItemDisplay = QStringLiteral("ItemCode || '  (' || COALESCE(ItemName, '') || ')'");

} // namespace

db::RowSet itemLookupRows(db::Db& db, ItemClass c, const QString& typed)
{
    QString sql = QStringLiteral("SELECT ItemCode, ItemName, %1 AS InvItem FROM StockLevel3 WHERE (%2)")
                      .arg(ItemDisplay, classCondition(c));
    QVariantList params;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND lower(%1) LIKE lower(?) ESCAPE '\\'").arg(ItemDisplay);
        params << db::sql::containsPattern(typed);
    }
    sql += QStringLiteral(" ORDER BY ItemCode");
    return db.rows(sql, params);
}

int findItem(shell::AppState& state, const QString& typed)
{
    return state.itemRow(typed);
}

accounts::CodeList itemCodes(ItemClass c)
{
    accounts::CodeList list;
    list.rows = [c](db::Db& db, const QString& typed) { return itemLookupRows(db, c, typed); };
    list.codeColumn = QStringLiteral("ItemCode");
    list.nameColumn = QStringLiteral("ItemName");
    list.shownColumn = QStringLiteral("InvItem");
    list.find = findItem;
    list.shared = [](const shell::AppState& state) -> const db::RowSet& { return state.ItemsRst; };
    list.numbers = false;
    return list;
}

} // namespace kavri::inventory
