/*
 * Builds the pick lists of code boxes and resolves typed codes. accountCodes turns a LookupClass
 * into a CodeList, the general lookupRows turns that into one query, and findAccount goes the
 * other way, from typed digits to a row of the shared list.
 */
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
    }
    // Reached only by a value outside the enum; the condition then matches no row.
    return QStringLiteral("1 = 0");
}

// In SQL, joining a null gives null, so COALESCE keeps an account without a name visible and
// searchable by its code.
const QString AccountDisplay = QStringLiteral("CAST(AccCode AS TEXT) || '  ' || COALESCE(AccName, '')");

} // namespace

db::RowSet lookupRows(db::Db& db, const CodeList& list, const QString& typed)
{
    // The brackets around the condition matter: AND binds tighter than OR, so without them a
    // search among Parties would filter main type 210 alone.
    QString sql = QStringLiteral("SELECT %1, %2, %3 AS %4 FROM %5 WHERE (%6)")
                      .arg(list.codeColumn, list.nameColumn, list.display, list.shownColumn, list.table, list.condition);
    QVariantList params;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND lower(%1) LIKE lower(?) ESCAPE '\\'").arg(list.display);
        params << db::sql::containsPattern(typed);
    }
    sql += QStringLiteral(" ORDER BY ") + list.codeColumn;
    return db.rows(sql, params);
}

CodeList accountCodes(LookupClass c)
{
    // The lambda names its return type because it would otherwise return a copy of the list
    // instead of a reference to it.
    return {QStringLiteral("AccLevel3"), classCondition(c), QStringLiteral("AccCode"), QStringLiteral("AccName"),
            QStringLiteral("Account"), AccountDisplay, findAccount,
            [](const shell::AppState& state) -> const db::RowSet& { return state.AccountsRst; }, true};
}

db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed)
{
    return lookupRows(db, accountCodes(c), typed);
}

bool isPlainNumber(const QString& typed)
{
    // Up to 18 digits fit a qint64, so findAccount can convert without overflow.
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

} // namespace kavri::accounts
