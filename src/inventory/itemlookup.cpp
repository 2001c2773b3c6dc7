/*
 * Describes to the shared code lookup how items are found, filtered and shown, with one
 * description for stock items and one for services.
 */
#include "inventory/itemlookup.h"

#include "shell/appstate.h"

namespace kavri::inventory {

namespace {

QString classCondition(ItemClass c)
{
    // An item whose CatID is NULL meets neither condition, since comparing NULL is never true in
    // SQL.
    return c == ItemClass::Services ? QStringLiteral("lower(CatID) = 'service'")
                                    : QStringLiteral("lower(CatID) <> 'service'");
}

// Code P1 with name Bolt shows as "P1  (Bolt)". Without COALESCE a NULL name would make the whole
// text NULL.
const QString ItemDisplay = QStringLiteral("ItemCode || '  (' || COALESCE(ItemName, '') || ')'");

} // namespace

int findItem(shell::AppState& state, const QString& typed)
{
    return state.itemRow(typed);
}

accounts::CodeList itemCodes(ItemClass c)
{
    return {QStringLiteral("StockLevel3"), classCondition(c), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
            QStringLiteral("InvItem"), ItemDisplay, findItem,
            [](const shell::AppState& state) -> const db::RowSet& { return state.ItemsRst; }, false};
}

} // namespace kavri::inventory
