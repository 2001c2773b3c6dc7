#pragma once

#include "platform/db/dbconfig.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The statements of this program are written once and run on SQLite and on
// PostgreSQL. The old books were kept by a Jet engine; its dialect is
// translated by these rules, everywhere the program builds SQL:
//
//  - Dates are ISO texts ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss") and reach a
//    statement as bound parameters made by isoDate(); never #MM-dd-yyyy#
//    literals. ISO texts compare and sort as dates.
//  - Yes/no columns hold 0 and 1. Jet's true was -1: test "<> 0" or "= 0",
//    never "= -1" or "= 1".
//  - Jet's `like` without a wildcard was a case-insensitive equality:
//    write textEquals("CatID") ("lower(CatID) = lower(?)"). A search for typed
//    text inside a column is containsClause() with containsPattern(): %, _ and
//    \ that the user typed stand for themselves.
//  - IIf(c, a, b) is CASE WHEN c THEN a ELSE b END; IsNull(x, 0) and
//    IIf(IsNull(x), 0, x) are COALESCE(x, 0); `&` is `||`.
//  - A select-list alias is never reused later in the same list: repeat the
//    expression, or select from a derived table that names it.
//  - "UPDATE T SET T.C = v" is "UPDATE T SET C = ?"; "delete * from T" is
//    "DELETE FROM T".
//  - Every value is a bound parameter (?), never spliced into the text.
//  - Column names that are SQL words (Desc, Default, Return) are written in
//    lower case between double quotes: "desc", "default", "return". Other
//    names are written bare, in any case.
//  - No engine-specific function: COALESCE, CASE, ||, lower, abs, SUM, COUNT,
//    MIN, MAX, standard joins, LIMIT at the end of a SELECT.
//  - A table that SQLite must read through one index whatever its
//    statistics say (a shop's book has none) is named with indexedBy().
namespace kavri::db::sql {

QString isoDate(const QDate& date);
QString isoDateTime(const QDateTime& when);
QDate dateFrom(const QVariant& stored);

// The column name as it must stand in SQL text.
QString column(const QString& name);
QString columnList(const QStringList& names);
// "?, ?, ?": a mark for each of `count` bound values.
QString placeholders(qsizetype count);

// " INDEXED BY index" after a table on SQLite, where the planner's plain
// estimates take another index for as cheap; nothing on PostgreSQL, whose
// server keeps its statistics.
QString indexedBy(Engine engine, const QString& index);

// "lower(col) = lower(?)": equality without regard to case, bound value.
QString textEquals(const QString& columnName);
// "lower(col) LIKE lower(?) ESCAPE '\'" with containsPattern(typed) bound.
QString containsClause(const QString& columnName);
QString containsPattern(const QString& typed);
QString startsWithPattern(const QString& typed);

// The schema script as the engine wants it: SQLite's text stands as written;
// for PostgreSQL the few type words are substituted.
QString translateScript(const QString& script, Engine engine);

} // namespace kavri::db::sql
