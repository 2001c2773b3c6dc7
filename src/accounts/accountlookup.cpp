#include "accounts/accountlookup.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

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

int findAccount(const db::RowSet& accounts, const QString& typed)
{
    if (!isPlainNumber(typed) || !accounts.isOpen())
        return -1;
    const qint64 code = typed.toLongLong();
    const int col = accounts.columnIndex(u"AccCode");
    for (int i = 0; i < accounts.count(); ++i)
        if (accounts.value(i, col).toLongLong() == code)
            return i;
    return -1;
}

int findItem(const db::RowSet& items, const QString& typed)
{
    if (typed.isEmpty() || !items.isOpen())
        return -1;
    const int col = items.columnIndex(u"ItemCode");
    for (int i = 0; i < items.count(); ++i)
        if (items.value(i, col).toString().compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace kavri::accounts
