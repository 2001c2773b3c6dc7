#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The rules every report's query keeps, written once:
//  - No row vanishes for a missing master row: masters (accounts, users,
//    locations, items, document types) are reached with LEFT JOINs, so a line
//    whose master row is gone is still listed and counted (masterJoin).
//  - Rows with anything to show are shown: a balance report keeps every row
//    with a figure that is not zero once rounded to cents, whichever figure
//    it is (anythingToShow).
//  - One party is one row: summaries group by the party's code in a grouped
//    derived table and take the name from the master afterwards, never from
//    the texts copied into documents (namedByCode).
//  - Numbers sort as numbers: document numbers and codes are ordered as
//    whole numbers, never as text (numeric).
//  - Dates are cut off as the ledger lines store them: ISO texts, possibly
//    with a time of day (DateBounds).
namespace kavri::reports {

enum class Master {
    Account,      // AccLevel3 by AccCode
    AccountType,  // AccLevel1 by TypeID
    AccountGroup, // AccLevel2 by Level2ID
    Item,         // StockLevel3 by ItemCode
    Location,     // StockLocation by LocationID
    User,         // Users by UserID
    DocumentType, // TranType by TranType
};

// "LEFT JOIN AccLevel3 a ON a.AccCode = g.AccCode": the master under an
// alias, joined on its key to a column of the rows.
QString masterJoin(Master master, const QString& alias, const QString& keyColumn);

// "(SELECT m.AccName FROM AccLevel3 m WHERE m.AccCode = s.AccCode)": one
// column of the master of a row, NULL when it is gone. A page of lines read
// in its index's order with LIMIT keeps that order only without a join: on
// PostgreSQL the plan a prepared page query settles on hashed the join and
// sorted every later line of the account for each page.
QString masterValue(Master master, const QString& column, const QString& keyColumn);

// The grouped rows of a derived table (one row per code, `codeColumn` its
// code) with columns of their master: "SELECT g.*, a.AccName ... FROM
// (grouped) g LEFT JOIN AccLevel3 a ON a.AccCode = g.codeColumn".
QString namedByCode(const QString& grouped, const QString& codeColumn, Master master,
                    const QStringList& masterColumns);

// "CASE WHEN t.TranType IN (28, 29, ...) THEN t.PartyCode WHEN ... END":
// the code of a document's party, in the column its type keeps it in (the
// table of document types), NULL for a type without a party. For a list of
// documents of several types; `alias` is the Transactions row's.
QString documentParty(const QString& alias);

// A document number or code ordered as a whole number.
QString numeric(const QString& expression);

// "CASE WHEN s.Serial IS NULL THEN NULL ELSE ... END": a value of a row a
// LEFT JOIN reached, NULL where it reached none (`key`, the row's key, null).
QString ofJoinedRow(const QString& key, const QString& value);

// Whether any of a row's figures is not zero once rounded to cents.
bool anythingToShow(std::initializer_list<double> figures);

// Bounds for the dates of lines, as bound values: a line dated on or before
// a day is dated before the next day's first moment, so that a date stored
// with a time of day still counts on its day.
struct DateBounds {
    static QString before(const QDate& day);  // lines dated before `day`: DocDate < before(day)
    static QString through(const QDate& day); // lines dated on or before `day`: DocDate < through(day)
    static QString first();                   // before every date
    static QString last();                    // after every date
};

} // namespace kavri::reports
