#pragma once

#include "platform/db/db.h"

#include <memory>

namespace kavri::shell {

QString schemaScript();
QString seedScript();

// Opens the book the configuration names and gives a new one its tables and
// first rows. Throws db::DbError when the database cannot be opened.
std::unique_ptr<db::Db> openBook(const db::DbConfig& config, const QString& connectionName = {});

} // namespace kavri::shell
