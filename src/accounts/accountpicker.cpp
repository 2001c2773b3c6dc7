/*
 * Reads the accounts with their sub and main types in one joined query, ordered by account code.
 * The joins are inner, so an account whose sub type or main type is absent does not appear.
 */
#include "accounts/accountpicker.h"

#include "platform/db/db.h"

namespace kavri::accounts {

db::RowSet accountPickerRows(db::Db& db, int mode)
{
    QString sql = QStringLiteral(
        "SELECT a3.AccCode, CAST(a3.AccCode AS TEXT) || '  ' || COALESCE(a3.AccName, '') AS AccL3,"
        " a1.TypeID, CAST(a1.TypeID AS TEXT) || '  ' || COALESCE(a1.Type, '') AS AccL1,"
        " a2.Level2ID, CAST(a2.Level2ID AS TEXT) || '  ' || COALESCE(a2.L2AccName, '') AS AccL2"
        " FROM AccLevel1 a1 JOIN AccLevel2 a2 ON a1.TypeID = a2.TypeID JOIN AccLevel3 a3 ON a2.Level2ID = a3.Level2ID");
    QVariantList params;
    // Any other mode adds no condition and so lists every account.
    if (mode == 110 || mode == 120 || mode == 210) {
        sql += QStringLiteral(" WHERE a1.TypeID = ?");
        params << mode;
    }
    sql += QStringLiteral(" ORDER BY a3.AccCode");
    return db.rows(sql, params);
}

} // namespace kavri::accounts
