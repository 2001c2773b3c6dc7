#pragma once

#include "platform/db/db.h"

#include <memory>

namespace kavri::shell {

QString schemaScript();
QString seedScript();
// The named views of the documents, one per type.
QString viewsScript();

// Opens the book the configuration names, gives a new one its tables and
// first rows, and keeps it up (keepUp). Throws db::DbError when the database
// cannot be opened.
std::unique_ptr<db::Db> openBook(const db::DbConfig& config, const QString& connectionName = {});
// What every start does to a book, in one transaction: what an older book
// lacks (upkeep.sql) and the named views of the documents, written again.
void keepUp(db::Db& book);

} // namespace kavri::shell
