#include "accounts/accountlookup.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::accounts {

namespace {

QString classCondition(LookupClass c)
{
    switch (c) {
    case LookupClass::Parties: return QStringLiteral("Level1ID = 120 OR Level1ID = 210");
    case LookupClass::AllAccounts: return QStringLiteral("1 = 1");
    case LookupClass::Banks: return QStringLiteral("Level1ID = 110");
    case LookupClass::Cash: return QStringLiteral("Level1ID = 100");
    case LookupClass::CashAndBanks: return QStringLiteral("Level1ID = 100 OR Level1ID = 110");
    case LookupClass::Income: return QStringLiteral("Level1ID = 400");
    case LookupClass::PurchasesAndCosts: return QStringLiteral("Level1ID = 500");
    case LookupClass::Customers: return QStringLiteral("Level1ID = 120");
    case LookupClass::StockItems: return QStringLiteral("lower(CatID) <> 'service'");
    case LookupClass::Services: return QStringLiteral("lower(CatID) = 'service'");
    }
    return QStringLiteral("1 = 0");
}

const QString AccountDisplay = QStringLiteral("CAST(AccCode AS TEXT) || '  ' || COALESCE(AccName, '')");
const QString ItemDisplay = QStringLiteral("ItemCode || '  (' || COALESCE(ItemName, '') || ')'");

} // namespace

bool isItemClass(LookupClass c)
{
    return c == LookupClass::StockItems || c == LookupClass::Services;
}

db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed)
{
    const bool items = isItemClass(c);
    const QString display = items ? ItemDisplay : AccountDisplay;
    QString sql = items
        ? QStringLiteral("SELECT ItemCode, ItemName, %1 AS InvItem FROM StockLevel3 WHERE (%2)").arg(display, classCondition(c))
        : QStringLiteral("SELECT AccCode, AccName, %1 AS Account FROM AccLevel3 WHERE (%2)").arg(display, classCondition(c));
    QVariantList params;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND lower(%1) LIKE lower(?) ESCAPE '\\'").arg(display);
        params << db::sql::containsPattern(typed);
    }
    sql += items ? QStringLiteral(" ORDER BY ItemCode") : QStringLiteral(" ORDER BY AccCode");
    return db.rows(sql, params);
}

bool isPlainNumber(const QString& typed)
{
    if (typed.isEmpty() || typed.size() > 18)
        return false;
    for (const QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int findAccount(shell::AppState& state, const QString& typed)
{
    return isPlainNumber(typed) ? state.accountRow(typed.toLongLong()) : -1;
}

int findItem(shell::AppState& state, const QString& typed)
{
    return state.itemRow(typed);
}

} // namespace kavri::accounts
