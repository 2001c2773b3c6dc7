/*
 * Builds the pieces of SQL text that report queries are put together from, and the date bounds and
 * zero test that go with them. The joins and subqueries take a master's table and key from
 * tableOf, so a master is described in one place. Names and expressions are pasted into the text
 * as given or through db::sql::column; they must come from code, while dates are meant to be bound
 * as values.
 */
#include "reports/common/reportsql.h"

#include "documents/common/model/documenttypes.h"
#include "platform/core/money.h"
#include "platform/db/dialect.h"

#include <QMap>

namespace kavri::reports {

namespace {

struct MasterTable {
    const char* table;
    const char* key;
};

// DocumentType leaves the switch and shares the final return, which also gives the function a
// result on every path.
MasterTable tableOf(Master master)
{
    switch (master) {
    case Master::Account:
        return {"AccLevel3", "AccCode"};
    case Master::AccountType:
        return {"AccLevel1", "TypeID"};
    case Master::AccountGroup:
        return {"AccLevel2", "Level2ID"};
    case Master::Item:
        return {"StockLevel3", "ItemCode"};
    case Master::Location:
        return {"StockLocation", "LocationID"};
    case Master::User:
        return {"Users", "UserID"};
    case Master::DocumentType:
        break;
    }
    return {"TranType", "TranType"};
}

} // namespace

QString masterJoin(Master master, const QString& alias, const QString& keyColumn)
{
    // One arg call puts in all the texts at once, so a percent sign inside an argument is not
    // taken for a placeholder.
    const MasterTable t = tableOf(master);
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4")
        .arg(QLatin1String(t.table), alias, QLatin1String(t.key), keyColumn);
}

// The subquery names its table m, so keyColumn should carry the outer row's own alias, as in
// s.AccCode.
QString masterValue(Master master, const QString& column, const QString& keyColumn)
{
    const MasterTable t = tableOf(master);
    return QStringLiteral("(SELECT m.%1 FROM %2 m WHERE m.%3 = %4)")
        .arg(db::sql::column(column), QLatin1String(t.table), QLatin1String(t.key), keyColumn);
}

// The aliases g and m are fixed here. Grouping by AccCode with the master column AccName gives
// SELECT g.*, m.AccName; with no master columns just g.* is selected.
QString namedByCode(const QString& grouped, const QString& codeColumn, Master master,
                    const QStringList& masterColumns)
{
    QStringList named;
    for (const QString& c : masterColumns)
        named << QStringLiteral("m.") + db::sql::column(c);
    return QStringLiteral("SELECT g.*%1 FROM (%2) g%3")
        .arg(named.isEmpty() ? QString() : QStringLiteral(", ") + named.join(QStringLiteral(", ")), grouped,
             masterJoin(master, QStringLiteral("m"), QStringLiteral("g.") + codeColumn));
}

QString documentParty(const QString& alias)
{
    QMap<QString, QStringList> typesOf; // by the column that holds the code
    // Types that keep the party in the same column share one WHEN; a type without a partyCode
    // field adds none and so falls through to NULL.
    for (int type : documents::documentTranTypes())
        if (const documents::HeaderField* party = documents::documentType(type).field(u"partyCode"))
            typesOf[party->column] << QString::number(type);
    QString cases;
    for (auto it = typesOf.cbegin(); it != typesOf.cend(); ++it)
        cases += QStringLiteral(" WHEN %1.TranType IN (%2) THEN %1.%3").arg(alias, it.value().join(QStringLiteral(", ")), it.key());
    return QStringLiteral("CASE") + cases + QStringLiteral(" END");
}

QString numeric(const QString& expression)
{
    return QStringLiteral("CAST(%1 AS BIGINT)").arg(expression);
}

QString ofJoinedRow(const QString& key, const QString& value)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE %2 END").arg(key, value);
}

// Each figure is rounded by itself and nothing is added up, so 5 and -5 still show the row, while
// 0.004 alone does not. An empty list gives false.
bool anythingToShow(std::initializer_list<double> figures)
{
    for (double f : figures)
        if (roundMoney(f) != 0.0)
            return true;
    return false;
}

QString DateBounds::before(const QDate& day)
{
    return db::sql::isoDate(day);
}

// For June 30, 2027 the bound is July 1, so a line stored as 2027-06-30 14:05 sorts below it and
// is counted.
QString DateBounds::through(const QDate& day)
{
    return db::sql::isoDate(day.addDays(1));
}

// Written as text because QDate has no year 0.
QString DateBounds::first()
{
    return QStringLiteral("0000-01-01");
}

QString DateBounds::last()
{
    return QStringLiteral("9999-12-31");
}

} // namespace kavri::reports
