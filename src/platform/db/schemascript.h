#pragma once

#include <QString>
#include <QStringList>

namespace kavri::db {

class Db;

// Splits a script at the semicolons that end statements; semicolons inside
// quoted texts and comments do not count. Comments are dropped.
QStringList splitStatements(const QString& script);

// The tables whose key is an auto-number, from the CREATE TABLE statements of
// a schema script, with the key column: {"Transactions", "TranNo"}, ...
QList<QPair<QString, QString>> autoNumberColumns(const QString& schemaScript);

// Creates the schema and its seed rows in one transaction when the database
// has no table named probeTable yet. Returns true when it created them.
bool createIfEmpty(Db& db, const QString& schemaScript, const QString& seedScript,
                   const QString& probeTable);

} // namespace kavri::db
